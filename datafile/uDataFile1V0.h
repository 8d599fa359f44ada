#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;

// Errors of the byte streams under the data file, named after what failed.
class EReadError : public std::runtime_error
{
public:
    EReadError() : std::runtime_error("Stream read error") {}
};

class EWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EFOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    EFOpenError(const QString &sMessage, const QString &sReason)
        : std::runtime_error(sMessage.toStdString()), sReason(sReason)
    {
    }
    QString sReason; // the system's reason alone, without the file's name
};

// The reason given for a recording path that names a folder, a pipe or a device.
QString NotARegularFileReason();

// File names are UTF-8 on disk. An old 8-bit name that is not valid UTF-8 reaches the
// program as its Latin-1 reading (see the command line); a recording is found under those
// bytes when no file has the UTF-8 name.
#ifdef Q_OS_UNIX
QByteArray RecordingFileNameOnDisk(const QString &sFileName);
#endif
// Whether something other than a folder is there under the recording's name, as above.
bool RecordingFileExists(const QString &sFileName);

// The size field of a block is a Word.
constexpr int MAX_BLOCK_PAYLOAD = 65535;

// Texts in the file are 8-bit, Windows-1252. Bytes that code page leaves undefined map to
// the code points of the same value, so every byte string survives a round trip.
QString AnsiToUnicode(const QByteArray &sAnsi);
// Characters outside the code page become '?'.
QByteArray UnicodeToAnsi(const QString &s);

// A data row's time (days since the recording start) is usable when it lies in
// [0, 36500]; NaN and infinities are not.
inline bool IsValidDayOffset(double x)
{
    return x >= 0.0 && x <= double(36500.0f);
}

// The logger data file: one zlib stream holding a sequence of blocks (Word type, Word size,
// payload). A reader (CreateLoad) hands out one block at a time as a payload buffer and
// reads typed little-endian values from it; a writer (CreateSave) collects a payload and
// compresses it into the file with WriteBlock. A TDataFile made with the default
// constructor has no file: it builds or inspects payloads in memory.
class TDataFile
{
public:
    TDataFile();
    ~TDataFile();
    TDataFile(const TDataFile &) = delete;
    TDataFile &operator=(const TDataFile &) = delete;

    // Opens an existing regular file for reading; nothing is read yet. EFOpenError when the
    // file cannot be opened or is a folder, a pipe or a device.
    static std::unique_ptr<TDataFile> CreateLoad(const QString &sFileName);
    // Creates (or replaces) a file and writes the header block. EFOpenError when the file
    // cannot be created.
    static std::unique_ptr<TDataFile> CreateSave(const QString &sFileName);
    // As CreateSave, but without the header block: for tools that write unusual files.
    static std::unique_ptr<TDataFile> CreateSaveRaw(const QString &sFileName);

    // Writer: finishes the zlib stream and closes the file; EWriteError when the bytes did
    // not reach the disk. The destructor does the same but can only swallow the error.
    void Close();

    // Reads the next block; False when no further whole block exists (end of data, a
    // damaged or truncated stream, a block cut short). Never throws.
    bool ReadBlock();
    // After ReadBlock returned False: the data broke off (a damaged or cut-short stream, a
    // block cut short) instead of ending after a whole block.
    bool DataBrokenOff() const { return FBrokenOff; }
    // After ReadBlock returned False: the stream ended whole, but its checksum does not match
    // the data it gave, so some of the values read may be wrong.
    bool ChecksumMismatch() const { return FChecksumMismatch; }
    // Reads the first block and checks it as the header block.
    bool IsLoadOk();

    void NewBlock(quint16 wsType);
    // Writes the collected payload as one block and empties it; an empty payload writes
    // nothing.
    void WriteBlock();
    void CopyBlock(const TDataFile &DataFile);
    // Plain block record: Int32 type, Int32 size, payload.
    void storeBufStream(QIODevice &stream) const;
    bool restoreBufStream(QIODevice &stream);

    // Typed reads at the payload position; EReadError ("Stream read error") when the
    // payload ends inside the value, the position then being at the payload's end.
    quint16 ReadWord() { return ReadValue<quint16>(); }
    qint16 ReadSmallint() { return ReadValue<qint16>(); }
    qint32 ReadLongint() { return ReadValue<qint32>(); }
    float ReadSingle() { return ReadValue<float>(); }
    double ReadDouble() { return ReadValue<double>(); }
    // Raw 8-bit text; a zero length reads as " ".
    QByteArray ReadString();

    // Typed writes at the payload position. EWriteError when the payload would outgrow
    // what a block can hold.
    void WriteWord(quint16 wsData) { WriteValue(wsData); }
    void WriteSmallint(qint16 isData) { WriteValue(isData); }
    void WriteLongint(qint32 ilData) { WriteValue(ilData); }
    void WriteSingle(float dData) { WriteValue(dData); }
    void WriteDouble(double dData) { WriteValue(dData); }
    void WriteString(const QByteArray &sData);
    void WriteString(const QString &sData) { WriteString(UnicodeToAnsi(sData)); }
    void WriteString(const char *sData) { WriteString(QByteArray(sData)); }
    void WriteBytes(const void *pData, int iCount);

    quint16 BlockType() const { return FBlockType; }
    quint16 BlockSize() const { return quint16(FSize); }
    quint16 BlockPos() const { return quint16(FPos); }

    // Direct view of the current payload, for the parser's row loop.
    const uchar *PayloadData() const { return FData; }
    int PayloadSize() const { return FSize; }
    int PayloadPos() const { return FPos; }
    int Remaining() const { return FSize - FPos; }
    void SetPayloadPos(int iPos) { FPos = iPos < 0 ? 0 : iPos > FSize ? FSize : iPos; }
    QByteArray Payload() const
    {
        return FSize ? QByteArray(reinterpret_cast<const char *>(FData), FSize) : QByteArray();
    }

private:
    struct TZip;

    template <class T> T ReadValue()
    {
        T v;
        if (FSize - FPos < int(sizeof(T))) {
            FPos = FSize;
            throw EReadError();
        }
        std::memcpy(&v, FData + FPos, sizeof(T));
        FPos += int(sizeof(T));
        return v;
    }
    template <class T> void WriteValue(T v) { WriteBytes(&v, int(sizeof(T))); }

    void EmptyPayload();
    void MakeOwned();
    bool ReadZipWord(quint16 &wsValue);
    void WriteZipWord(quint16 wsValue);

    // The payload is either a view into the decompression window (after ReadBlock) or
    // the object's own bytes (while building, after CopyBlock or restoreBufStream). A view
    // stays valid until the next ReadBlock.
    const uchar *FData = nullptr;
    int FSize = 0;
    int FPos = 0;
    bool FOwned = true;
    std::vector<uchar> FOwn;

    std::unique_ptr<TZip> ZipStream;
    quint16 FBlockType = 0;
    bool FBrokenOff = false;
    bool FChecksumMismatch = false;
};
