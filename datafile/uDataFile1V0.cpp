#include "uDataFile1V0.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <algorithm>
#include <bit>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <zlib.h>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

static_assert(std::endian::native == std::endian::little,
              "the file's values are little-endian and are copied as they are");

namespace
{

// Windows-1252 at 0x80..0x9F; the five undefined bytes keep their own code points.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr int INPUT_PIECE = 64 * 1024;
#ifdef ARDEVO_SMALL_CHUNKS
// Fuzzing and its test run: tiny chunks and an early helper, so that blocks straddle many
// chunks and every file goes through the helper thread.
constexpr size_t CHUNK_SIZE = 4096;
constexpr size_t CHUNKS = 3;
constexpr int CHUNKS_BEFORE_HELPER = 1;
#else
// Decompressed bytes travel in chunks that hold several whole blocks, so most blocks are
// cut from a chunk without copying.
constexpr size_t CHUNK_SIZE = 256 * 1024;
constexpr size_t CHUNKS = 6;
// Small files are inflated on the caller's thread; from this many chunks on, a helper
// thread inflates ahead while the caller works on the blocks.
constexpr int CHUNKS_BEFORE_HELPER = 4;
#endif

} // namespace

QString AnsiToUnicode(const QByteArray &sAnsi)
{
    QString s(sAnsi.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (qsizetype i = 0; i < sAnsi.size(); ++i) {
        const uchar b = uchar(sAnsi[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return s;
}

QByteArray UnicodeToAnsi(const QString &s)
{
    QByteArray r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            r.append('?');
            ++i;
            continue;
        }
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r.append(char(u));
            continue;
        }
        char c = '?';
        for (int k = 0; k < 32; ++k)
            if (Cp1252High[k] == u) {
                c = char(0x80 + k);
                break;
            }
        r.append(c);
    }
    return r;
}

namespace
{

struct TChunk {
    std::unique_ptr<uchar[]> Data; // made on first use: small files need one or two
    size_t iSize = 0;
};

// Inflates the file into chunks of decompressed bytes. Once the file proves large, a helper
// thread runs the inflater a few chunks ahead of the reader, so that decompression and the
// work on the blocks overlap; the bytes and their order are the same either way.
class TInflatePipe
{
public:
    explicit TInflatePipe(QFile &File) : FFile(File)
    {
        // Raw deflate: the stream's two-byte header and its checksum are checked here, and
        // the checksum is summed by the reader over the chunks it takes, so that the thread
        // that inflates, the slower one, does nothing else.
        if (inflateInit2(&FZ, -MAX_WBITS) != Z_OK)
            throw std::bad_alloc();
        FIn.resize(INPUT_PIECE);
        for (TChunk &c : FChunks)
            FFree.push_back(&c);
    }
    ~TInflatePipe()
    {
        if (FHelper.joinable()) {
            {
                std::lock_guard<std::mutex> l(FLock);
                FStop = true;
            }
            FFreed.notify_all();
            FHelper.join();
        }
        inflateEnd(&FZ);
    }
    TInflatePipe(const TInflatePipe &) = delete;
    TInflatePipe &operator=(const TInflatePipe &) = delete;

    // The next n bytes as one piece, valid until the next call; nullptr when the stream
    // cannot deliver them (then nothing further can be read).
    const uchar *Take(size_t n)
    {
        if (FCur && FCur->iSize - FPos >= n) {
            const uchar *p = FCur->Data.get() + FPos;
            FPos += n;
            return p;
        }
        FSpan.clear();
        if (FCur) {
            FSpan.insert(FSpan.end(), FCur->Data.get() + FPos, FCur->Data.get() + FCur->iSize);
            Release(FCur);
            FCur = nullptr;
        }
        while (FSpan.size() < n) {
            TChunk *c = NextChunk();
            if (!c)
                return nullptr;
            const size_t iNeed = n - FSpan.size();
            if (c->iSize >= iNeed) {
                FCur = c;
                FPos = iNeed;
                if (FSpan.empty())
                    return c->Data.get();
                FSpan.insert(FSpan.end(), c->Data.get(), c->Data.get() + iNeed);
                break;
            }
            FSpan.insert(FSpan.end(), c->Data.get(), c->Data.get() + c->iSize);
            Release(c);
        }
        return FSpan.data();
    }

    // The stream was damaged or cut short, or ended inside the piece asked for (as opposed
    // to ending where a piece ends). Read only after Take has failed.
    bool Broken() const { return FBroken || !FSpan.empty(); }
    // The stream ended whole, but not with the checksum of the data it gave. Read only after
    // Take has failed.
    bool BadChecksum() const { return FBadChecksum; }

private:
    // Fills one chunk; False when nothing follows it (the stream ended, was cut short or is
    // damaged). Bytes after the end of the stream are never looked at.
    bool Inflate(TChunk &c)
    {
        c.iSize = 0;
        if (!c.Data)
            c.Data.reset(new uchar[CHUNK_SIZE]);
        if (!FHeaderRead) {
            FHeaderRead = true;
            uchar head[2];
            if (!TakeInput(head, 2) || !IsZlibHeader(head[0], head[1])) {
                FDone = FBroken = true; // no zlib stream, or one that needs a dictionary
                return false;
            }
        }
        while (c.iSize < CHUNK_SIZE) {
            if (FDone)
                return false;
            if (FZ.avail_in == 0)
                ReadInput();
            FZ.next_out = c.Data.get() + c.iSize;
            FZ.avail_out = uInt(CHUNK_SIZE - c.iSize);
            const int r = inflate(&FZ, Z_NO_FLUSH);
            c.iSize = CHUNK_SIZE - FZ.avail_out;
            if (r == Z_STREAM_END) {
                FDone = true;
                uchar sum[4];
                if (TakeInput(sum, 4)) // big-endian, as zlib writes it
                    FStoredChecksum =
                        uLong(sum[0]) << 24 | uLong(sum[1]) << 16 | uLong(sum[2]) << 8 | sum[3];
                else
                    FBroken = true; // cut short in the checksum
            } else if (r == Z_BUF_ERROR) {
                FDone = FInEof; // no progress without input: the file is cut short
                FBroken = FInEof;
            } else if (r != Z_OK) {
                FDone = true; // damaged data, or zlib out of memory
                FBroken = true;
            }
        }
        return !FDone;
    }

    // The next piece of the file into the input buffer, unless the file has ended.
    void ReadInput()
    {
        if (FInEof)
            return;
        const qint64 n = FFile.read(reinterpret_cast<char *>(FIn.data()), INPUT_PIECE);
        if (n <= 0) {
            FInEof = true;
        } else {
            FZ.next_in = FIn.data();
            FZ.avail_in = uInt(n);
        }
    }

    // The next n bytes of the file that the inflater has not consumed; False when the file
    // ends first.
    bool TakeInput(uchar *pTo, size_t n)
    {
        while (n > 0) {
            if (FZ.avail_in == 0) {
                ReadInput();
                if (FZ.avail_in == 0)
                    return false;
            }
            const size_t k = std::min<size_t>(n, FZ.avail_in);
            std::memcpy(pTo, FZ.next_in, k);
            FZ.next_in += k;
            FZ.avail_in -= uInt(k);
            pTo += k;
            n -= k;
        }
        return true;
    }

    // A zlib header as zlib itself accepts it: deflate with a window of at most 32 KB, the
    // check bits right, no preset dictionary.
    static bool IsZlibHeader(uchar Cmf, uchar Flg)
    {
        return (Cmf & 0x0F) == Z_DEFLATED && (Cmf >> 4) + 8 <= MAX_WBITS &&
               (Cmf * 256u + Flg) % 31 == 0 && !(Flg & 0x20);
    }

    // The reader's side of the checksum: every chunk it takes is summed once; where the
    // stream has ended whole, the sum must match the stored one.
    TChunk *Summed(TChunk *c)
    {
        if (c)
            FChecksum = adler32_z(FChecksum, c->Data.get(), c->iSize);
        else if (!FBroken && FStoredChecksum && *FStoredChecksum != FChecksum)
            FBadChecksum = true;
        return c;
    }

    bool SafeInflate(TChunk &c)
    {
        try {
            return Inflate(c);
        } catch (...) {
            c.iSize = 0;
            FBroken = true;
            return false;
        }
    }

    TChunk *NextChunk() { return Summed(NextInflatedChunk()); }

    TChunk *NextInflatedChunk()
    {
        if (FEnd)
            return nullptr;
        if (!FHelper.joinable()) {
            if (FLast) {
                FEnd = true;
                return nullptr;
            }
            if (FInlineChunks < CHUNKS_BEFORE_HELPER || FNoHelper) {
                TChunk *c = FFree.front();
                FFree.pop_front();
                ++FInlineChunks;
                FLast = !SafeInflate(*c);
                if (c->iSize == 0) {
                    FFree.push_back(c);
                    FEnd = true;
                    return nullptr;
                }
                return c;
            }
            try {
                FHelper = std::thread([this] { RunHelper(); });
            } catch (...) {
                FNoHelper = true; // no thread to be had: inflate here, as for small files
                return NextInflatedChunk();
            }
        }
        std::unique_lock<std::mutex> l(FLock);
        FReadyCv.wait(l, [this] { return !FReady.empty() || FHelperDone; });
        if (FReady.empty()) {
            FEnd = true;
            return nullptr;
        }
        TChunk *c = FReady.front();
        FReady.pop_front();
        return c;
    }

    void Release(TChunk *c)
    {
        if (!FHelper.joinable()) {
            FFree.push_back(c);
            return;
        }
        {
            std::lock_guard<std::mutex> l(FLock);
            FFree.push_back(c);
        }
        FFreed.notify_one();
    }

    void RunHelper()
    {
        for (;;) {
            TChunk *c;
            {
                std::unique_lock<std::mutex> l(FLock);
                FFreed.wait(l, [this] { return FStop || !FFree.empty(); });
                if (FStop)
                    return;
                c = FFree.front();
                FFree.pop_front();
            }
            const bool bMore = SafeInflate(*c);
            {
                std::lock_guard<std::mutex> l(FLock);
                FReady.push_back(c);
                FHelperDone = !bMore;
            }
            FReadyCv.notify_one();
            if (!bMore)
                return;
        }
    }

    QFile &FFile;
    z_stream FZ{};
    std::vector<uchar> FIn;
    bool FInEof = false;
    bool FHeaderRead = false;
    bool FDone = false;
    bool FBroken = false;
    std::optional<uLong> FStoredChecksum; // once the stream has ended whole
    uLong FChecksum = adler32_z(0, nullptr, 0);
    bool FBadChecksum = false;

    TChunk FChunks[CHUNKS];
    TChunk *FCur = nullptr; // the chunk being read, at FPos
    size_t FPos = 0;
    std::vector<uchar> FSpan; // a piece that straddles chunks
    int FInlineChunks = 0;
    bool FNoHelper = false;
    bool FLast = false; // inline: the last chunk was inflated
    bool FEnd = false;

    std::thread FHelper;
    std::mutex FLock;
    std::condition_variable FReadyCv, FFreed;
    std::deque<TChunk *> FFree, FReady;
    bool FStop = false, FHelperDone = false;
};

} // namespace

// The file with its zlib stream.
struct TDataFile::TZip {
    QFile File;
    bool bWriter = false;
    bool bInit = false; // writer: deflate initialised
    bool bClosed = false;
    z_stream Z{};
    std::unique_ptr<TInflatePipe> Pipe; // reader

    ~TZip()
    {
        Pipe.reset(); // stops the helper before the file goes
        if (bInit)
            deflateEnd(&Z);
    }

    void Deflate(const uchar *pData, size_t iCount, int iFlush)
    {
        Z.next_in = const_cast<uchar *>(pData);
        Z.avail_in = uInt(iCount);
        uchar buf[INPUT_PIECE];
        for (;;) {
            Z.next_out = buf;
            Z.avail_out = sizeof buf;
            const int r = deflate(&Z, iFlush);
            if (r == Z_STREAM_ERROR)
                throw EWriteError("Compression failed");
            const qint64 n = qint64(sizeof buf - Z.avail_out);
            if (n > 0 && File.write(reinterpret_cast<const char *>(buf), n) != n)
                throw EWriteError(QStringLiteral("Cannot write \"%1\". %2")
                                      .arg(File.fileName(), File.errorString())
                                      .toStdString());
            if (iFlush == Z_FINISH ? r == Z_STREAM_END : (Z.avail_in == 0 && Z.avail_out != 0))
                break;
        }
    }
};

TDataFile::TDataFile() = default;

TDataFile::~TDataFile()
{
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; writers that care call Close() themselves.
    }
}

QString NotARegularFileReason()
{
    return QStringLiteral("It is not a regular file.");
}

#ifdef Q_OS_UNIX
QByteArray RecordingFileNameOnDisk(const QString &sFileName)
{
    const QByteArray Utf8 = QFile::encodeName(sFileName);
    struct stat St;
    if (::lstat(Utf8.constData(), &St) == 0)
        return Utf8;
    for (const QChar c : sFileName)
        if (c.unicode() > 0xFF)
            return Utf8;
    const QByteArray Latin1 = sFileName.toLatin1();
    return Latin1 != Utf8 && ::lstat(Latin1.constData(), &St) == 0 ? Latin1 : Utf8;
}
#endif

bool RecordingFileExists(const QString &sFileName)
{
#ifdef Q_OS_UNIX
    struct stat St;
    return ::stat(RecordingFileNameOnDisk(sFileName).constData(), &St) == 0 && !S_ISDIR(St.st_mode);
#else
    const QFileInfo Info(sFileName);
    return Info.exists() && !Info.isDir();
#endif
}

std::unique_ptr<TDataFile> TDataFile::CreateLoad(const QString &sFileName)
{
    std::unique_ptr<TDataFile> df(new TDataFile);
    df->ZipStream = std::make_unique<TZip>();
    TZip &zip = *df->ZipStream;
    const auto Refuse = [&](const QString &sReason) {
        return EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(sFileName, sReason),
                           sReason);
    };
    // A pipe would block the open until someone writes to it, a device never ends, a folder
    // has no data: none of them is looked into.
#ifdef Q_OS_UNIX
    const QByteArray Name = RecordingFileNameOnDisk(sFileName);
    struct stat St;
    if (::stat(Name.constData(), &St) == 0 && !S_ISREG(St.st_mode))
        throw Refuse(NotARegularFileReason());
    const int fd = ::open(Name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Refuse(qt_error_string(errno));
    if (!zip.File.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                       QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Refuse(zip.File.errorString());
    }
    // The name may have been given to something else since it was looked at.
    if (::fstat(fd, &St) != 0 || !S_ISREG(St.st_mode))
        throw Refuse(NotARegularFileReason());
#else
    const QFileInfo Info(sFileName);
    if (Info.exists() && !Info.isFile())
        throw Refuse(NotARegularFileReason());
    zip.File.setFileName(sFileName);
    if (!zip.File.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Refuse(zip.File.errorString());
#endif
    zip.Pipe = std::make_unique<TInflatePipe>(zip.File);
    return df;
}

std::unique_ptr<TDataFile> TDataFile::CreateSaveRaw(const QString &sFileName)
{
    std::unique_ptr<TDataFile> df(new TDataFile);
    df->ZipStream = std::make_unique<TZip>();
    TZip &zip = *df->ZipStream;
    zip.bWriter = true;
    zip.File.setFileName(sFileName);
    if (!zip.File.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw EFOpenError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(sFileName, zip.File.errorString())
                              .toStdString());
    if (deflateInit(&zip.Z, 1) != Z_OK)
        throw std::bad_alloc();
    zip.bInit = true;
    return df;
}

std::unique_ptr<TDataFile> TDataFile::CreateSave(const QString &sFileName)
{
    auto df = CreateSaveRaw(sFileName);
    df->NewBlock(0);
    df->WriteString("BRENNADIX");
    df->WriteWord(1);
    df->WriteWord(0);
    df->WriteBlock();
    return df;
}

void TDataFile::Close()
{
    if (!ZipStream || ZipStream->bClosed)
        return;
    TZip &zip = *ZipStream;
    zip.bClosed = true;
    zip.Pipe.reset();
    if (zip.bWriter) {
        zip.Deflate(nullptr, 0, Z_FINISH);
        if (!zip.File.flush() || zip.File.error() != QFileDevice::NoError)
            throw EWriteError(QStringLiteral("Cannot write \"%1\". %2")
                                  .arg(zip.File.fileName(), zip.File.errorString())
                                  .toStdString());
    }
    zip.File.close();
}

void TDataFile::EmptyPayload()
{
    FOwn.clear();
    FData = nullptr;
    FSize = 0;
    FPos = 0;
    FOwned = true;
}

void TDataFile::MakeOwned()
{
    if (FOwned)
        return;
    FOwn.assign(FData, FData + FSize);
    FData = FOwn.data();
    FOwned = true;
}

bool TDataFile::ReadZipWord(quint16 &wsValue)
{
    const uchar *p = ZipStream->Pipe->Take(2);
    if (!p)
        return false;
    std::memcpy(&wsValue, p, 2);
    return true;
}

void TDataFile::WriteZipWord(quint16 wsValue)
{
    ZipStream->Deflate(reinterpret_cast<const uchar *>(&wsValue), 2, Z_NO_FLUSH);
}

bool TDataFile::ReadBlock()
{
    EmptyPayload();
    if (!ZipStream || ZipStream->bWriter || ZipStream->bClosed)
        return false;
    try {
        quint16 wsType, wsSize;
        if (!ReadZipWord(wsType)) {
            FBrokenOff = ZipStream->Pipe->Broken();
            FChecksumMismatch = ZipStream->Pipe->BadChecksum();
            return false;
        }
        FBlockType = wsType;
        // From here on the stream has begun a block: ending inside it is damage.
        FBrokenOff = true;
        if (!ReadZipWord(wsSize))
            return false;
        if (wsSize == 0)
            return false;
        const uchar *p = ZipStream->Pipe->Take(wsSize);
        if (!p)
            return false;
        FBrokenOff = false;
        FData = p;
        FSize = wsSize;
        FOwned = false;
        return true;
    } catch (...) {
        EmptyPayload();
        FBrokenOff = true;
        return false;
    }
}

bool TDataFile::IsLoadOk()
{
    if (!ReadBlock())
        return false;
    if (BlockType() != 0)
        return false;
    if (BlockSize() != 15)
        return false;
    const QString s = AnsiToUnicode(ReadString());
    return s == QLatin1String("BRENNADIX") || s == QLatin1String("QUORVELIN");
}

void TDataFile::NewBlock(quint16 wsType)
{
    EmptyPayload();
    FBlockType = wsType;
}

void TDataFile::WriteBlock()
{
    if (FSize == 0)
        return;
    if (!ZipStream || !ZipStream->bWriter || ZipStream->bClosed)
        throw EWriteError("The data file is not open for writing");
    if (FSize > MAX_BLOCK_PAYLOAD)
        throw EWriteError("A block payload cannot exceed 65535 bytes");
    WriteZipWord(FBlockType);
    WriteZipWord(quint16(FSize));
    ZipStream->Deflate(FData, size_t(FSize), Z_NO_FLUSH);
    EmptyPayload();
}

void TDataFile::CopyBlock(const TDataFile &DataFile)
{
    std::vector<uchar> copy(DataFile.FData, DataFile.FData + DataFile.FSize);
    FOwn.swap(copy);
    FOwned = true;
    FData = FOwn.data();
    FSize = DataFile.FSize;
    FPos = FSize;
    FBlockType = DataFile.FBlockType;
}

void TDataFile::storeBufStream(QIODevice &stream) const
{
    if (BlockSize() == 0)
        return;
    const qint32 head[2] = {qint32(FBlockType), qint32(FSize)};
    if (stream.write(reinterpret_cast<const char *>(head), sizeof head) != qint64(sizeof head) ||
        stream.write(reinterpret_cast<const char *>(FData), FSize) != FSize)
        throw EWriteError("Stream write error");
}

bool TDataFile::restoreBufStream(QIODevice &stream)
{
    if (stream.bytesAvailable() < 8)
        return false;
    qint32 head[2];
    if (stream.read(reinterpret_cast<char *>(head), sizeof head) != qint64(sizeof head)) {
        NewBlock(FBlockType);
        return false;
    }
    NewBlock(quint16(quint32(head[0]) & 0xFFFFu));
    const qint32 size = head[1];
    // A record larger than any block could have come from nowhere but damage.
    if (size < 0 || size > MAX_BLOCK_PAYLOAD || size > stream.bytesAvailable())
        return false;
    if (size > 0) {
        FOwn.resize(size_t(size));
        if (stream.read(reinterpret_cast<char *>(FOwn.data()), size) != size) {
            EmptyPayload();
            return false;
        }
    }
    FData = FOwn.data();
    FSize = size;
    FPos = size;
    return true;
}

QByteArray TDataFile::ReadString()
{
    QByteArray s(" ");
    const quint16 n = ReadWord();
    if (n != 0) {
        if (FSize - FPos < n) {
            FPos = FSize;
            throw EReadError();
        }
        s = QByteArray(reinterpret_cast<const char *>(FData + FPos), n);
        FPos += n;
    }
    return s;
}

void TDataFile::WriteString(const QByteArray &sData)
{
    if (sData.size() > MAX_BLOCK_PAYLOAD || FPos + 2 + sData.size() > MAX_BLOCK_PAYLOAD)
        throw EWriteError("A block payload cannot exceed 65535 bytes");
    WriteWord(quint16(sData.size()));
    WriteBytes(sData.constData(), int(sData.size()));
}

void TDataFile::WriteBytes(const void *pData, int iCount)
{
    if (iCount <= 0)
        return;
    if (qint64(FPos) + iCount > MAX_BLOCK_PAYLOAD)
        throw EWriteError("A block payload cannot exceed 65535 bytes");
    MakeOwned();
    if (FPos + iCount > FSize)
        FOwn.resize(size_t(FPos + iCount));
    std::memcpy(FOwn.data() + FPos, pData, size_t(iCount));
    FPos += iCount;
    FSize = std::max(FSize, FPos);
    FData = FOwn.data();
}
