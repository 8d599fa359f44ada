/*
 * Implements TIniFile as an ordered list of sections, each holding its lines as read, so that
 * anything the program does not change is written back as it was. The constructor calls Load,
 * which checks and reads the file and hands the bytes to SetText. SetText splits and decodes the
 * bytes into lines and passes each to AddLine, which opens sections and marks "Key=Value" lines.
 * Reads look names up by their folded form, and writes edit or insert lines in FSections. Text
 * rebuilds the file bytes from the lines, and UpdateFile writes them unless FReadFailed is set.
 */
#include "TIniFile.h"

#include "ToolkitFormat.h"
#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <limits>

namespace
{

// Trims before folding, as AddLine does with the names it stores, so a folded argument compares
// equal to sNameFolded/sKeyFolded.
QString Folded(const QString &s)
{
    return s.trimmed().toCaseFolded();
}

// A name looked up among the stored folded names. Plain ASCII names (the program's own) are
// compared letter by letter, without building a folded copy: reading and writing the settings
// looks up every key several times.
class TLookupName
{
public:
    // FName is a view into the caller's string, which must outlive this object. One character at
    // or above 0x80 switches the object to comparing against a folded copy.
    explicit TLookupName(const QString &s) : FName(QStringView(s).trimmed())
    {
        for (QChar c : FName)
            if (c.unicode() >= 0x80) {
                FFolded = FName.toString().toCaseFolded();
                FAscii = false;
                break;
            }
    }

    // For ASCII names, only A-Z are lowered, because the stored folded form of an ASCII name
    // differs from it only there. For example, "Temp" matches stored "temp": the lengths are both
    // 4, and 'T' lowers to 't'.
    bool Matches(const QString &sFolded) const
    {
        if (!FAscii)
            return sFolded == FFolded;
        // The length check comes first, so indexing sFolded with FName's indices stays in range.
        if (sFolded.size() != FName.size())
            return false;
        for (qsizetype i = 0; i < FName.size(); ++i) {
            char16_t c = FName[i].unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + (u'a' - u'A'));
            if (sFolded[i].unicode() != c)
                return false;
        }
        return true;
    }

private:
    QStringView FName;
    QString FFolded; // names with other letters: their folded form
    bool FAscii = true;
};

bool HasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// A name with "]" would be cut at that character when the file is read back, and a line break
// would split the header line.
bool IsStorableSection(const QString &sName)
{
    return !sName.isEmpty() && !sName.contains(u']') && !HasLineBreak(sName);
}

// These keys would not read back as the same key. A "=" would split the line earlier, a leading
// "[" would read as a section header, and a leading ";" would read as a comment.
bool IsStorableKey(const QString &sKey)
{
    return !sKey.isEmpty() && !sKey.contains(u'=') && !sKey.startsWith(u'[') &&
           !sKey.startsWith(u';') && !HasLineBreak(sKey);
}

// Returns -1 for anything that is not a hexadecimal digit, which makes ParseInteger fail.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Parses the toolkit's integer texts: optional sign, then decimal digits, or "$" and
// hexadecimal digits (a hexadecimal value is a 32-bit pattern).
bool ParseInteger(const QString &sText, int &iValue)
{
    // "0x1F" becomes "$1F", so both spellings take one path. A sign before "0x" is not moved, so
    // "-0x1F" fails while "-$1F" gives -31.
    QString s = sText;
    if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X'))
        s = u'$' + s.mid(2);
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool bNegative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        bNegative = s[i] == u'-';
        ++i;
    }
    if (i < n && s[i] == u'$') {
        ++i;
        if (i == n)
            return false;
        quint64 uValue = 0;
        for (; i < n; ++i) {
            const int iDigit = HexDigit(s[i]);
            if (iDigit < 0)
                return false;
            uValue = uValue * 16 + static_cast<quint64>(iDigit);
            // The value is checked after each digit, so uValue never passes 32 bits by much.
            // "$100000000" fails.
            if (uValue > 0xFFFFFFFFull)
                return false;
        }
        // The 32 bits are taken as a signed pattern, so "$FFFFFFFF" gives -1, and "-$FFFFFFFF"
        // gives 1 through the negation below.
        const qint32 iPattern = static_cast<qint32>(static_cast<quint32>(uValue));
        iValue = bNegative ? static_cast<int>(-static_cast<qint64>(iPattern)) : iPattern;
        if (bNegative && iPattern == std::numeric_limits<qint32>::min())
            iValue = iPattern; // -(-2^31) wraps back, as 32-bit arithmetic does
        return true;
    }
    if (i == n)
        return false;
    qint64 iAcc = 0;
    for (; i < n; ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
        iAcc = iAcc * 10 + (s[i].unicode() - u'0');
        // One more than INT_MAX is allowed so that "-2147483648" survives until the sign is
        // applied. "2147483648" without a sign is then rejected by the range check below.
        if (iAcc > static_cast<qint64>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (bNegative)
        iAcc = -iAcc;
    if (iAcc > std::numeric_limits<int>::max() || iAcc < std::numeric_limits<int>::min())
        return false;
    iValue = static_cast<int>(iAcc);
    return true;
}

// Windows-1252 at 0x80..0x9F; the five undefined bytes keep their own code points, as the
// data file's texts do.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte becomes exactly one character, so the text has as many characters as the line has
// bytes. Bytes outside 0x80..0x9F keep their Latin-1 code points.
QString FromWindows1252(QByteArrayView Bytes)
{
    QString s(Bytes.size(), Qt::Uninitialized);
    QChar *d = s.data();
    for (qsizetype i = 0; i < Bytes.size(); ++i) {
        const uchar b = uchar(Bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return s;
}

QString Decoded(QByteArrayView Bytes, QStringDecoder::Encoding Encoding)
{
    QStringDecoder Decoder(Encoding, QStringDecoder::Flag::Stateless);
    return Decoder.decode(Bytes);
}

// One line of a file without a UTF-16 mark: UTF-8 when it is valid UTF-8 (then its text
// gives back the same bytes), otherwise Windows-1252 (bUtf8 false).
QString DecodeLine(QByteArrayView Line, bool &bUtf8)
{
    // bUtf8 is true for pure ASCII and valid UTF-8 lines. SetText keeps raw bytes only when it is
    // false, because only then would re-encoding as UTF-8 change the bytes.
    bUtf8 = true;
    qsizetype i = 0;
    while (i < Line.size() && uchar(Line[i]) < 0x80)
        ++i;
    if (i == Line.size())
        return QString::fromLatin1(Line);
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = Utf8.decode(Line);
    // Any invalid UTF-8 sequence sends the whole line to Windows-1252, not just the bad bytes.
    if (!Utf8.hasError())
        return s;
    bUtf8 = false;
    return FromWindows1252(Line);
}

bool IsUtf16(QByteArrayView Bytes)
{
    return Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF");
}

// UTF-16 with its mark, as text: a byte left over at the end of a cut file is half a
// character and goes.
QString DecodeUtf16(QByteArrayView Bytes)
{
    // Precondition: IsUtf16 is true, so there are at least two bytes. The body length is rounded
    // down to even: a 7-byte file gives a 2-byte mark plus 4 body bytes, and the last byte is
    // dropped.
    const QByteArrayView Body = Bytes.sliced(2, (Bytes.size() - 2) & ~qsizetype(1));
    return Decoded(Body, Bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                      : QStringDecoder::Utf16BE);
}

// Calls Line(bytes) for every line of a file without a UTF-16 mark: split at LF, a CR
// before the LF dropped, a UTF-8 mark at the start skipped.
template <class F> void ForEachLine(QByteArrayView Bytes, F &&Line)
{
    // A final line without LF is still passed on, while a trailing LF yields no extra empty line.
    // "a\r\nb\n" gives "a" and "b", and an empty input gives no lines.
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        Bytes = Bytes.sliced(3);
    qsizetype iStart = 0;
    const qsizetype n = Bytes.size();
    while (iStart < n) {
        qsizetype iEnd = Bytes.indexOf('\n', iStart);
        if (iEnd < 0)
            iEnd = n;
        qsizetype iLineEnd = iEnd;
        if (iLineEnd > iStart && Bytes[iLineEnd - 1] == '\r')
            --iLineEnd;
        Line(Bytes.sliced(iStart, iLineEnd - iStart));
        iStart = iEnd + 1;
    }
}

const QString NotARegularFileText = QStringLiteral("It is not a regular file.");

} // namespace

// Lines without a UTF-16 mark are joined with "\n", so CRLF becomes LF and a final line break is
// lost. UTF-16 text comes back as decoded, CRs included.
QString TIniFile::DecodeText(QByteArrayView Bytes)
{
    if (IsUtf16(Bytes))
        return DecodeUtf16(Bytes);
    QString sText;
    bool bFirst = true;
    ForEachLine(Bytes, [&](QByteArrayView Line) {
        if (!bFirst)
            sText += u'\n';
        bFirst = false;
        bool bUtf8 = true;
        sText += DecodeLine(Line, bUtf8);
    });
    return sText;
}

bool TIniFile::IsOtherThanRegularFile(const QString &sFileName)
{
    const QFileInfo Info(sFileName);
    // exists() and isFile() follow links; a link that leads nowhere is still there.
    return (Info.exists() || Info.isSymLink()) && !Info.isFile();
}

// The content is read at once, so a read failure is known before any Write or UpdateFile.
TIniFile::TIniFile(const QString &sFileName) : FFileName(sFileName)
{
    Load();
}

// A missing file and an empty file name both leave an empty ini with ReadFailed false. Only a file
// that is there but unreadable counts as failed.
void TIniFile::Load()
{
    FSections.clear();
    FReadFailed = false;
    FReadError.clear();
    // The reason also goes to FErrorString, so ErrorString reports a failed read before any write.
    const auto Fail = [this](const QString &sWhy) {
        FReadFailed = true;
        FReadError = FErrorString = sWhy;
    };
    if (FFileName.isEmpty())
        return;
    if (IsOtherThanRegularFile(FFileName))
        return Fail(NotARegularFileText);
    QFile File(FFileName);
    if (!File.exists())
        return;
    // MaxFileSize >> 20 converts bytes to whole megabytes: 64 for the 64 MiB limit.
    const QString sTooLarge = QStringLiteral("It is larger than %1 MB.").arg(MaxFileSize >> 20);
    if (File.size() > MaxFileSize)
        return Fail(sTooLarge);
    if (!File.open(QIODevice::ReadOnly))
        return Fail(File.errorString());
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        return Fail(File.errorString());
    // The size is checked before reading and again after, because File.size() was taken before the
    // data was read.
    if (Bytes.size() > MaxFileSize) // it grew while it was read
        return Fail(sTooLarge);
    SetText(Bytes);
}

// The line before the first header is kept in a section whose bHeader is false. It is stored only
// once it holds lines, so a file that starts with a header has no such section.
void TIniFile::AddLine(TSection &Current, QString sText, QByteArray Raw)
{
    TLine Line;
    Line.sText = std::move(sText);
    Line.Raw = std::move(Raw);
    const QString sTrimmed = Line.sText.trimmed();
    // Text after the first "]" is ignored for the name: "[A] x" opens section "A". A "[" line
    // without "]" falls through as a plain line that is neither header nor value.
    if (sTrimmed.startsWith(u'[')) {
        const qsizetype iClose = sTrimmed.indexOf(u']');
        if (iClose > 0) {
            if (Current.bHeader || !Current.Lines.empty())
                FSections.push_back(std::move(Current));
            Current = TSection();
            Current.bHeader = true;
            Current.sName = sTrimmed.mid(1, iClose - 1).trimmed();
            Current.sNameFolded = Current.sName.toCaseFolded();
            Current.Lines.push_back(std::move(Line));
            return;
        }
    } else if (!sTrimmed.startsWith(u';')) {
        // With the line trimmed, iEq > 0 means the key part starts with a non-blank character. A
        // line starting with "=" is therefore kept as a plain line.
        const qsizetype iEq = sTrimmed.indexOf(u'=');
        if (iEq > 0) {
            const QString sKey = sTrimmed.left(iEq).trimmed();
            if (!sKey.isEmpty()) {
                Line.bValue = true;
                Line.sKey = sKey;
                Line.sKeyFolded = sKey.toCaseFolded();
                Line.sValue = sTrimmed.mid(iEq + 1).trimmed();
            }
        }
    }
    Current.Lines.push_back(std::move(Line));
}

// Only FReadFailed is reset. FReadError and FErrorString keep their text, but UpdateFile no longer
// looks at FReadError.
void TIniFile::SetText(QByteArrayView Bytes)
{
    FSections.clear();
    // The content is replaced: what the file held before no longer matters.
    FReadFailed = false;

    TSection Current; // lines before the first section
    if (IsUtf16(Bytes)) {
        const QString sAll = DecodeUtf16(Bytes);
        qsizetype iStart = 0;
        const qsizetype n = sAll.size();
        while (iStart < n) {
            qsizetype iEnd = sAll.indexOf(u'\n', iStart);
            if (iEnd < 0)
                iEnd = n;
            qsizetype iLineEnd = iEnd;
            if (iLineEnd > iStart && sAll[iLineEnd - 1] == u'\r')
                --iLineEnd;
            // UTF-16 lines get no Raw, so Text writes them as UTF-8: a UTF-16 file is rewritten in
            // UTF-8.
            AddLine(Current, sAll.mid(iStart, iLineEnd - iStart), QByteArray());
            iStart = iEnd + 1;
        }
    } else {
        ForEachLine(Bytes, [&](QByteArrayView Line) {
            bool bUtf8 = true;
            QString sText = DecodeLine(Line, bUtf8);
            // The bytes are kept only for lines that were not UTF-8, so that Text returns them
            // unchanged.
            AddLine(Current, std::move(sText), bUtf8 ? QByteArray() : Line.toByteArray());
        });
    }
    // Pushes the last section, which AddLine pushes only when a later header arrives.
    if (Current.bHeader || !Current.Lines.empty())
        FSections.push_back(std::move(Current));
}

// Returns the first match, so of duplicate sections only the first is read.
const TIniFile::TSection *TIniFile::FindSection(const QString &sFolded) const
{
    for (const TSection &S : FSections)
        if (S.bHeader && S.sNameFolded == sFolded)
            return &S;
    return nullptr;
}

// Only the first section of that name is searched, so a key that appears only in a later duplicate
// section is not found.
const TIniFile::TLine *TIniFile::FindLine(const QString &sSection, const QString &sIdent) const
{
    const TLookupName Section(sSection);
    const TSection *S = nullptr;
    for (const TSection &Each : FSections)
        if (Each.bHeader && Section.Matches(Each.sNameFolded)) {
            S = &Each;
            break;
        }
    if (!S)
        return nullptr;
    const TLookupName Key(sIdent);
    for (const TLine &L : S->Lines)
        if (L.bValue && Key.Matches(L.sKeyFolded))
            return &L;
    return nullptr;
}

// Without write-through, a change stays in memory, and the callers report success.
bool TIniFile::Changed()
{
    return FWriteThrough ? UpdateFile() : true;
}

QString TIniFile::ReadString(const QString &sSection, const QString &sIdent,
                             const QString &sDefault) const
{
    const TLine *L = FindLine(sSection, sIdent);
    return L ? L->sValue : sDefault;
}

int TIniFile::ReadInteger(const QString &sSection, const QString &sIdent, int iDefault) const
{
    const TLine *L = FindLine(sSection, sIdent);
    int iValue = 0;
    // A key that is present but does not parse gives iDefault, just like a missing key.
    return L && ParseInteger(L->sValue, iValue) ? iValue : iDefault;
}

bool TIniFile::ReadBool(const QString &sSection, const QString &sIdent, bool bDefault) const
{
    // "2" and "-1" read as true, while "true" fails to parse and gives bDefault.
    return ReadInteger(sSection, sIdent, bDefault ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString &sSection, const QString &sIdent, double dDefault) const
{
    const TLine *L = FindLine(sSection, sIdent);
    double dValue = 0.0;
    return L && ToolkitFormat::TryStrToFloat(L->sValue, dValue) ? dValue : dDefault;
}

bool TIniFile::WriteString(const QString &sSection, const QString &sIdent, const QString &sValue)
{
    // Names are trimmed like the names AddLine reads, so a stored name reads back the same.
    const QString sName = sSection.trimmed();
    const QString sKey = sIdent.trimmed();
    if (!IsStorableSection(sName) || !IsStorableKey(sKey))
        return false;
    QString sText = sValue;
    sText.replace(u'\r', u' ').replace(u'\n', u' ');

    TSection *S = nullptr;
    const TLookupName Section(sName);
    for (TSection &Each : FSections)
        if (Each.bHeader && Section.Matches(Each.sNameFolded)) {
            S = &Each;
            break;
        }
    if (!S) {
        // When the file's last line is not blank, a blank line is added before the new header. A
        // file ending in "x=1" gets "", "[New]", and then the key.
        if (!FSections.empty() && !FSections.back().Lines.empty() &&
            !FSections.back().Lines.back().sText.trimmed().isEmpty())
            FSections.back().Lines.push_back(TLine());
        TSection New;
        New.bHeader = true;
        New.sName = sName;
        New.sNameFolded = sName.toCaseFolded();
        TLine Header;
        Header.sText = u'[' + sName + u']';
        New.Lines.push_back(Header);
        FSections.push_back(std::move(New));
        S = &FSections.back();
    }
    const TLookupName Key(sKey);
    for (TLine &L : S->Lines) {
        if (L.bValue && Key.Matches(L.sKeyFolded)) {
            // The same value again leaves the line as the file has it.
            if (L.sValue != sText) {
                L.sText = L.sKey + u'=' + sText;
                L.sValue = sText.trimmed();
                L.Raw.clear();
            }
            return Changed();
        }
    }
    TLine Line;
    Line.bValue = true;
    Line.sKey = sKey;
    Line.sKeyFolded = sKey.toCaseFolded();
    Line.sText = sKey + u'=' + sText;
    Line.sValue = sText.trimmed();
    // After the section's last line that is not blank, so that a blank line that parts it
    // from the next section stays in place.
    auto It = S->Lines.end();
    // The loop stops after the header, so the header stays first. With "[A]", "x=1", "" the new
    // key goes before the blank line: "[A]", "x=1", "y=2", "".
    while (It != S->Lines.begin() + 1 && (It - 1)->sText.trimmed().isEmpty())
        --It;
    S->Lines.insert(It, std::move(Line));
    return Changed();
}

bool TIniFile::WriteInteger(const QString &sSection, const QString &sIdent, int iValue)
{
    return WriteString(sSection, sIdent, QString::number(iValue));
}

bool TIniFile::WriteBool(const QString &sSection, const QString &sIdent, bool bValue)
{
    return WriteString(sSection, sIdent, bValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteFloat(const QString &sSection, const QString &sIdent, double dValue)
{
    return WriteString(sSection, sIdent, ToolkitFormat::FloatToStr(dValue));
}

// Duplicate keys are listed once, in the spelling of their first line.
QStringList TIniFile::ReadSection(const QString &sSection) const
{
    QStringList Keys;
    const TSection *S = FindSection(Folded(sSection));
    if (!S)
        return Keys;
    QSet<QString> Seen;
    for (const TLine &L : S->Lines) {
        if (L.bValue && !Seen.contains(L.sKeyFolded)) {
            Seen.insert(L.sKeyFolded);
            Keys << L.sKey;
        }
    }
    return Keys;
}

QStringList TIniFile::ReadSections() const
{
    QStringList Names;
    QSet<QString> Seen;
    for (const TSection &S : FSections) {
        if (S.bHeader && !Seen.contains(S.sNameFolded)) {
            Seen.insert(S.sNameFolded);
            Names << S.sName;
        }
    }
    return Names;
}

// Each key appears once, with the value of its first line, which is the one ReadString returns.
QStringList TIniFile::ReadSectionValues(const QString &sSection) const
{
    QStringList Values;
    const TSection *S = FindSection(Folded(sSection));
    if (!S)
        return Values;
    QSet<QString> Seen;
    for (const TLine &L : S->Lines) {
        if (L.bValue && !Seen.contains(L.sKeyFolded)) {
            Seen.insert(L.sKeyFolded);
            Values << L.sKey + u'=' + L.sValue;
        }
    }
    return Values;
}

bool TIniFile::SectionExists(const QString &sSection) const
{
    return FindSection(Folded(sSection)) != nullptr;
}

bool TIniFile::ValueExists(const QString &sSection, const QString &sIdent) const
{
    return FindLine(sSection, sIdent) != nullptr;
}

// Every section with that name goes. When none existed, the result is true and nothing is written.
bool TIniFile::EraseSection(const QString &sSection)
{
    const QString sFolded = Folded(sSection);
    const auto OldSize = FSections.size();
    std::erase_if(FSections,
                  [&sFolded](const TSection &S) { return S.bHeader && S.sNameFolded == sFolded; });
    return FSections.size() == OldSize ? true : Changed();
}

// Lines of the key are removed from every section with that name, not only the first. Comparison
// uses Folded, which for ASCII names agrees with TLookupName.
bool TIniFile::DeleteKey(const QString &sSection, const QString &sIdent)
{
    const QString sSectionFolded = Folded(sSection);
    const QString sKey = Folded(sIdent);
    bool bRemoved = false;
    for (TSection &S : FSections) {
        if (!S.bHeader || S.sNameFolded != sSectionFolded)
            continue;
        bRemoved |= std::erase_if(S.Lines, [&sKey](const TLine &L) {
                        return L.bValue && L.sKeyFolded == sKey;
                    }) > 0;
    }
    return bRemoved ? Changed() : true;
}

// Resetting FReadFailed lets the next UpdateFile replace a file that could not be read.
void TIniFile::Clear()
{
    FSections.clear();
    FReadFailed = false;
}

// Every line, the last included, ends in "\n", and an empty content gives an empty byte array. A
// null Raw means the line is written as UTF-8 text.
QByteArray TIniFile::Text() const
{
    QByteArray Bytes;
    for (const TSection &S : FSections) {
        for (const TLine &L : S.Lines) {
            Bytes += L.Raw.isNull() ? L.sText.toUtf8() : L.Raw;
            Bytes += '\n';
        }
    }
    return Bytes;
}

// The read failure is checked before the node check, so its message takes precedence.
// WriteFileWhole's result counts as success when the error text it returns is empty.
bool TIniFile::UpdateFile()
{
    // Never over a file whose content was not read: what it holds would be lost.
    if (FReadFailed) {
        FErrorString =
            QStringLiteral("The file could not be read and is left as it is. %1").arg(FReadError);
        return false;
    }
    // A pipe or a device is not written to, and a link to one is not replaced by a file.
    if (IsOtherThanRegularFile(FFileName)) {
        FErrorString = NotARegularFileText;
        return false;
    }
    FErrorString = WriteFileWhole(FFileName, Text());
    return FErrorString.isEmpty();
}
