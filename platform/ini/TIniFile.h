#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// A Windows ini file: "[Section]" lines open sections, "Key=Value" lines hold values.
//
// - Section and key names are compared without regard to case; the file's own spelling is
//   kept. Names and values are read with their surrounding blanks removed (a hand-written
//   "Temp. Min = -10.5" reads as key "Temp. Min", value "-10.5"); inner blanks, quotes and
//   backslashes stay as they are: nothing is escaped or unescaped.
// - A duplicate key or section: the first one is the one read and written.
// - The whole file is kept: a rewritten key stays on its line, new keys go at the end of
//   their section, new sections at the end of the file; comments (";" lines), blank lines
//   and lines that are neither sections nor values are written back unchanged. Lines
//   before the first section are kept but hold no values.
// - Read: a byte-order mark for UTF-16 (either order) decodes the whole file as such.
//   Otherwise each line on its own: UTF-8 where the line is valid UTF-8, else Windows-1252,
//   the code page of classic ini files (a UTF-8 mark at the start is skipped). So one line
//   added in an ANSI editor garbles none of the others. CRLF or LF read; UTF-8 without a
//   mark and LF written.
// - Lines the program does not change are written back as they were read, byte for byte
//   (a Windows-1252 line stays Windows-1252). Writing a key the value it already has
//   changes nothing.
// - Only regular files are read and written (a symbolic link to one is fine): a folder, a
//   pipe, a device or a link that leads to none of those is never opened, so that reading
//   cannot block and a write cannot replace the node.
// - A missing file reads as an empty ini. A file that is there but cannot be read whole
//   (not a regular file, no permission, larger than MaxFileSize, a read error) also reads
//   as empty, ReadFailed() is true and ErrorString says why; UpdateFile then leaves that
//   file as it is and fails, unless Clear or SetText replaced the whole content first.
//
// Writes change the copy in memory. UpdateFile writes the whole file at once or leaves the
// old one untouched and returns whether it succeeded; ErrorString then says
// why. Nothing throws. With SetWriteThrough(true) every Write, EraseSection and DeleteKey
// writes the file at once and returns that result. The destructor never writes: a caller
// that wants its changes kept calls UpdateFile.
class TIniFile
{
public:
    // Files above this size are not read (they are not ini files a person or a program
    // keeps; reading one would take several times its size in memory).
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    explicit TIniFile(const QString &sFileName);
    ~TIniFile() = default;
    TIniFile(const TIniFile &) = delete;
    TIniFile &operator=(const TIniFile &) = delete;

    const QString &FileName() const { return FFileName; }

    // The text of a file's bytes by the reading rule above.
    static QString DecodeText(QByteArrayView Bytes);
    // Whether something is there under the name that is not a regular file, nor a link to
    // one: such a file is neither read nor written.
    static bool IsOtherThanRegularFile(const QString &sFileName);

    // The file was there but could not be read whole (see above).
    bool ReadFailed() const { return FReadFailed; }

    bool WriteThrough() const { return FWriteThrough; }
    void SetWriteThrough(bool bWriteThrough) { FWriteThrough = bWriteThrough; }

    // The value, or sDefault when the key is missing. An empty value is a value.
    QString ReadString(const QString &sSection, const QString &sIdent,
                       const QString &sDefault) const;
    // Decimal with an optional sign, or hexadecimal as "$1F" / "0x1F" (up to 32 bits,
    // "$FFFFFFFF" is -1). Anything else, or a number beyond 32 bits, gives iDefault.
    int ReadInteger(const QString &sSection, const QString &sIdent, int iDefault) const;
    // Read as an integer: any value other than 0 is true; "true" is not an integer and
    // gives bDefault.
    bool ReadBool(const QString &sSection, const QString &sIdent, bool bDefault) const;
    // "." as decimal separator (ToolkitFormat::TryStrToFloat); anything else gives dDefault.
    double ReadFloat(const QString &sSection, const QString &sIdent, double dDefault) const;

    // False when the name cannot be stored as a section or key (empty; a section holding
    // "]"; a key holding "=" or starting with "[" or ";"; a line break in either), or when
    // writing through failed. Line breaks in a value are stored as blanks, so that a value
    // never spills into lines of its own.
    bool WriteString(const QString &sSection, const QString &sIdent, const QString &sValue);
    bool WriteInteger(const QString &sSection, const QString &sIdent, int iValue);
    // "1" or "0".
    bool WriteBool(const QString &sSection, const QString &sIdent, bool bValue);
    // The general float text (ToolkitFormat::FloatToStr): -6, 2.5, 1000.
    bool WriteFloat(const QString &sSection, const QString &sIdent, double dValue);

    // Key names of the section in file order.
    QStringList ReadSection(const QString &sSection) const;
    // Section names in file order.
    QStringList ReadSections() const;
    // "Key=Value" of every key of the section in file order.
    QStringList ReadSectionValues(const QString &sSection) const;
    bool SectionExists(const QString &sSection) const;
    bool ValueExists(const QString &sSection, const QString &sIdent) const;

    // Removes every section of that name with all its lines.
    bool EraseSection(const QString &sSection);
    // Removes every line of that key in the section (duplicates included).
    bool DeleteKey(const QString &sSection, const QString &sIdent);
    // Forgets the whole content, so that the next UpdateFile writes a file of new content
    // only (also over a file that could not be read).
    void Clear();

    bool UpdateFile();
    const QString &ErrorString() const { return FErrorString; }

    // The content as the bytes of a file, without the file: SetText replaces it by what a
    // file of these bytes reads as, Text gives what UpdateFile writes. Reading and writing
    // the file go through them.
    void SetText(QByteArrayView Bytes);
    QByteArray Text() const;

private:
    struct TLine {
        QString sText;       // the line as written
        QByteArray Raw;      // a line read as Windows-1252, unchanged since: its bytes
        bool bValue = false; // a "Key=Value" line
        QString sKey;        // value lines: trimmed key as written
        QString sKeyFolded;  // value lines: key for comparing
        QString sValue;      // value lines: trimmed value
    };
    struct TSection {
        bool bHeader = false; // false only for the lines before the first section
        QString sName;
        QString sNameFolded;
        std::vector<TLine> Lines; // the header line first, when there is one
    };

    void Load();
    void AddLine(TSection &Current, QString sText, QByteArray Raw);
    const TSection *FindSection(const QString &sFolded) const;
    const TLine *FindLine(const QString &sSection, const QString &sIdent) const;
    bool Changed();

    QString FFileName;
    QString FErrorString;
    bool FWriteThrough = false;
    bool FReadFailed = false;
    QString FReadError;
    std::vector<TSection> FSections;
};
