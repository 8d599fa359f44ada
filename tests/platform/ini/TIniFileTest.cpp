/*
 * Tests TIniFile, which holds an INI text in memory, loaded from a file or from SetText, answers
 * Read* queries and applies Write*, DeleteKey, EraseSection and Clear to that copy, and writes the
 * file only on UpdateFile or, with write-through on, on each change. Lookups match trimmed section
 * and key names by folded case, the first of duplicated entries wins, and lines not written keep
 * their bytes. The fixture gives every test an empty temporary folder with helpers that put and
 * get raw file bytes. Further cases cover number parsing, per-line decoding, names that cannot be
 * stored, and files that are never overwritten because they were not read whole or are not
 * regular.
 */
#include "TIniFile.h"
#include "support/FileAccessRules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <random>

namespace
{

class TIniFileTest : public ::testing::Test
{
protected:
    // Every name resolves inside FDir, so the tests work only on files in their own temporary
    // folder.
    QString Path(const QString &sName = QStringLiteral("test.ini")) const
    {
        return FDir.filePath(sName);
    }
    // Writes the bytes raw, with no encoding step, so a test can give TIniFile an exact layout
    // such as CRLF endings, a mark or invalid UTF-8. An ASSERT inside this void helper returns
    // only from the helper, and the calling test goes on.
    void Put(const QByteArray &Bytes, const QString &sName = QStringLiteral("test.ini")) const
    {
        QFile File(Path(sName));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        ASSERT_EQ(File.write(Bytes), Bytes.size());
    }
    // Returns "<missing>" instead of an empty array when the file cannot be opened, so a check for
    // an empty file cannot pass when no file exists.
    QByteArray Get(const QString &sName = QStringLiteral("test.ini")) const
    {
        QFile File(Path(sName));
        if (!File.open(QIODevice::ReadOnly))
            return "<missing>";
        return File.readAll();
    }

    // Removed with its content when the fixture is destroyed, so each test starts in a fresh,
    // empty folder.
    QTemporaryDir FDir;
};

// A hand-edited settings file: CRLF, a byte-order mark, comments, blanks around names.
const QByteArray SettingsFile = "\xEF\xBB\xBF"
                                "; written by hand\r\n"
                                "[General Settings]\r\n"
                                "Sync Confirmations=1\r\n"
                                "\r\n"
                                "[ Alarm ]\r\n"
                                "  Temp. Min = -10.5  \r\n"
                                "Temp. Max=abc\r\n"
                                "Active=0\r\n"
                                "[Company]\r\n"
                                "Name=  ACME \"Shock\" Ltd\\Lab  \r\n";

} // namespace

TEST_F(TIniFileTest, MissingFileIsAnEmptyIniAndIsNotCreated)
{
    {
        TIniFile Ini(Path());
        EXPECT_EQ(Ini.ReadString("Company", "Name", "dflt"), "dflt");
        EXPECT_EQ(Ini.ReadInteger("Date", "Date Format", 7), 7);
        EXPECT_TRUE(Ini.ReadSections().isEmpty());
        EXPECT_FALSE(Ini.SectionExists("Company"));
        // The write succeeds on the copy in memory even though no file exists; the check after the
        // block shows that destruction alone writes nothing.
        EXPECT_TRUE(Ini.WriteString("Company", "Name", "x"));
    }
    EXPECT_FALSE(QFile::exists(Path())) << "the destructor must not write";
    // Braces keep this from being parsed as a function declaration. An empty path is accepted and
    // reads as an empty INI.
    TIniFile NoName{QString()};
    EXPECT_TRUE(NoName.ReadSections().isEmpty());
}

TEST_F(TIniFileTest, ReadsCaseInsensitivelyWithTrimmedNamesAndValues)
{
    Put(SettingsFile);
    TIniFile Ini(Path());
    // Sections come back in file order with their names trimmed, so "[ Alarm ]" is listed as
    // "Alarm".
    EXPECT_EQ(Ini.ReadSections(), QStringList({"General Settings", "Alarm", "Company"}));
    EXPECT_EQ(Ini.ReadString("general settings", "SYNC CONFIRMATIONS", ""), "1");
    EXPECT_EQ(Ini.ReadString("ALARM", "temp. min", ""), "-10.5");
    EXPECT_EQ(Ini.ReadFloat("Alarm", "Temp. Min", -4), -10.5);
    // "abc" cannot be parsed, so the default is returned, not zero.
    EXPECT_EQ(Ini.ReadFloat("Alarm", "Temp. Max", 40), 40) << "an unreadable number";
    // Inner quotes and backslashes stay as written; only the blanks around the value are dropped.
    EXPECT_EQ(Ini.ReadString("Company", "Name", ""), "ACME \"Shock\" Ltd\\Lab");
    EXPECT_EQ(Ini.ReadString("Analog Settings", "A1 Name", "A1"), "A1") << "missing section";
    EXPECT_EQ(Ini.ReadString("Alarm", "Acc. Max", "6"), "6") << "missing key";
    // "0" reads as false even though the default is true.
    EXPECT_FALSE(Ini.ReadBool("Alarm", "Active", true));
    EXPECT_TRUE(Ini.ValueExists("alarm", "ACTIVE"));
    EXPECT_FALSE(Ini.ValueExists("alarm", "Passive"));
    EXPECT_TRUE(Ini.SectionExists("COMPANY"));
    // Key names keep their spelling from the file, not the folded form used to look them up.
    EXPECT_EQ(Ini.ReadSection("alarm"), QStringList({"Temp. Min", "Temp. Max", "Active"}));
    // Each pair is rebuilt from the trimmed name and value, so "  Temp. Min = -10.5  " lists as
    // "Temp. Min=-10.5".
    EXPECT_EQ(Ini.ReadSectionValues("Alarm"),
              QStringList({"Temp. Min=-10.5", "Temp. Max=abc", "Active=0"}));
    EXPECT_TRUE(Ini.ReadSection("nothing").isEmpty());
}

TEST_F(TIniFileTest, ReadIntegerAcceptsDecimalAndToolkitHexOnly)
{
    struct TCase {
        const char *sValue;
        int iExpected;
    };
    // An unusual default makes every rejected value show as -777 rather than pass for a parsed
    // number.
    const int iDefault = -777;
    // Hex takes a "$", "0x" or "0X" prefix after an optional sign. Hex texts of up to 32 bits wrap
    // into int, so "$FFFFFFFF" reads as -1, while decimal texts beyond the int range, hex beyond
    // 32 bits, fractions, exponents, trailing text and non-ASCII digits give the default.
    const TCase Cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"  12  ", 12},
        {"$1F", 31},
        {"$1f", 31},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", iDefault},
        {"-2147483649", iDefault},
        {"99999999999999999999999", iDefault},
        {"$100000000", iDefault},
        {"12abc", iDefault},
        {"", iDefault},
        {"1.5", iDefault},
        {"1e3", iDefault},
        {"0x", iDefault},
        {"$", iDefault},
        {"-", iDefault},
        {"$G", iDefault},
        {"1 2", iDefault},
        {"\xD9\xA3", iDefault},     // an Arabic-Indic digit three
        {"\xEF\xBC\x91", iDefault}, // a full-width digit one
    };
    // All cases go into one section as K0, K1 and so on, so one load serves the whole table and
    // each key's number leads back to its case.
    QByteArray File = "[S]\n";
    for (int i = 0; i < int(std::size(Cases)); ++i)
        File += "K" + QByteArray::number(i) + "=" + Cases[i].sValue + "\n";
    Put(File);
    TIniFile Ini(Path());
    for (int i = 0; i < int(std::size(Cases)); ++i)
        EXPECT_EQ(Ini.ReadInteger("S", "K" + QString::number(i), iDefault), Cases[i].iExpected)
            << "\"" << Cases[i].sValue << "\"";
}

TEST_F(TIniFileTest, ReadBoolIsAnyNonZeroInteger)
{
    struct TCase {
        const char *sValue;
        bool bWithDefaultFalse;
        bool bWithDefaultTrue;
    };
    // A value counts as true when it parses as a non-zero integer, "$0" included as zero. Text
    // that does not parse, such as "true", "yes" or an empty value, gives the default, so the two
    // columns differ only there.
    const TCase Cases[] = {
        {"1", true, true},      {"0", false, false},  {"2", true, true},
        {"-1", true, true},     {"$0", false, false}, {"true", false, true},
        {"false", false, true}, {"", false, true},    {"yes", false, true},
    };
    QByteArray File = "[S]\n";
    for (int i = 0; i < int(std::size(Cases)); ++i)
        File += "K" + QByteArray::number(i) + "=" + Cases[i].sValue + "\n";
    Put(File);
    TIniFile Ini(Path());
    for (int i = 0; i < int(std::size(Cases)); ++i) {
        const QString sKey = "K" + QString::number(i);
        EXPECT_EQ(Ini.ReadBool("S", sKey, false), Cases[i].bWithDefaultFalse) << Cases[i].sValue;
        EXPECT_EQ(Ini.ReadBool("S", sKey, true), Cases[i].bWithDefaultTrue) << Cases[i].sValue;
    }
    // A missing key gives the default either way.
    EXPECT_TRUE(Ini.ReadBool("S", "missing", true));
    EXPECT_FALSE(Ini.ReadBool("S", "missing", false));
}

TEST_F(TIniFileTest, ReadFloatUsesThePointAndFallsBackOnJunk)
{
    struct TCase {
        const char *sValue;
        double dExpected;
    };
    const double dDefault = 2.5;
    // Only the point separates decimals. Commas, hex, non-finite or overflowing texts and a
    // trailing unit such as " V" give the default.
    const TCase Cases[] = {
        {"-6", -6},        {"2.5", 2.5},        {"1000", 1000},    {"0.1", 0.1},
        {"1E-5", 1e-5},    {"-10.5", -10.5},    {"1,5", dDefault}, {"abc", dDefault},
        {"", dDefault},    {"NAN", dDefault},   {"INF", dDefault}, {"1e999", dDefault},
        {"$10", dDefault}, {"4.5 V", dDefault},
    };
    QByteArray File = "[S]\n";
    for (int i = 0; i < int(std::size(Cases)); ++i)
        File += "K" + QByteArray::number(i) + "=" + Cases[i].sValue + "\n";
    Put(File);
    TIniFile Ini(Path());
    for (int i = 0; i < int(std::size(Cases)); ++i)
        EXPECT_EQ(Ini.ReadFloat("S", "K" + QString::number(i), dDefault), Cases[i].dExpected)
            << "\"" << Cases[i].sValue << "\"";
}

TEST_F(TIniFileTest, WritesPlainLinesWithLf)
{
    // Nothing exists at the path yet, so the whole file comes from the writes below.
    TIniFile Ini(Path());
    // Booleans are stored as 1 and 0.
    EXPECT_TRUE(Ini.WriteBool("General Settings", "Sync Confirmations", true));
    EXPECT_TRUE(Ini.WriteBool("General Settings", "Shock Chart Point Absorption", false));
    EXPECT_TRUE(Ini.WriteInteger("Date", "Date Format", 11));
    EXPECT_TRUE(Ini.WriteString("Company", "Name", "ACME \u00BB Z\u00FCrich"));
    EXPECT_TRUE(Ini.WriteFloat("Alarm", "Acc. Min", -6));
    EXPECT_TRUE(Ini.WriteFloat("Alarm", "Battery Min", 2.5));
    EXPECT_TRUE(Ini.WriteFloat("Alarm", "Light Max", 1000));
    // The float widened to double is written as 36.5999984741211, not 36.6; narrowing the value
    // read back gives 36.6f again, as checked further down.
    EXPECT_TRUE(Ini.WriteFloat("Alarm", "Temp. Max", double(36.6f)));
    EXPECT_TRUE(Ini.UpdateFile()) << Ini.ErrorString().toStdString();
    // Sections appear in the order of their first write, a blank line stands before each added
    // section, lines end in LF and the text is UTF-8.
    EXPECT_EQ(Get(), QByteArray("[General Settings]\n"
                                "Sync Confirmations=1\n"
                                "Shock Chart Point Absorption=0\n"
                                "\n"
                                "[Date]\n"
                                "Date Format=11\n"
                                "\n"
                                "[Company]\n"
                                "Name=ACME \xC2\xBB Z\xC3\xBCrich\n"
                                "\n"
                                "[Alarm]\n"
                                "Acc. Min=-6\n"
                                "Battery Min=2.5\n"
                                "Light Max=1000\n"
                                "Temp. Max=36.5999984741211\n"));

    TIniFile Back(Path());
    EXPECT_EQ(Back.ReadString("Company", "Name", ""), "ACME \u00BB Z\u00FCrich");
    EXPECT_EQ(Back.ReadFloat("Alarm", "Acc. Min", 0), -6);
    EXPECT_EQ(Back.ReadFloat("Alarm", "Temp. Max", 0), 36.5999984741211);
    EXPECT_EQ(float(Back.ReadFloat("Alarm", "Temp. Max", 0)), 36.6f);
    EXPECT_EQ(Back.ReadInteger("Date", "Date Format", 0), 11);
    EXPECT_TRUE(Back.ReadBool("General Settings", "Sync Confirmations", false));
}

TEST_F(TIniFileTest, UpdateInPlaceKeepsEverythingNotWritten)
{
    // The file has a comment and a key line before any section, a line with no "=", and a
    // "[broken" line with no closing bracket.
    Put("; comment before any section\r\n"
        "stray=before sections\r\n"
        "[Alarm]\r\n"
        "; alarm limits\r\n"
        "Acc. Min = 0\r\n"
        "Acc. Max=6\r\n"
        "no equals sign here\r\n"
        "\r\n"
        "[Colors]\r\n"
        "Acc. X Series=clBlue\r\n"
        "[broken\r\n"
        "\r\n");
    TIniFile Ini(Path());
    // Names in other case reach the existing "Acc. Min" line, which is rewritten in place with its
    // own spelling and without the blanks around "=".
    EXPECT_TRUE(Ini.WriteFloat("ALARM", "acc. min", -1.5));
    // A new key goes after the last non-blank line of its section, here after "no equals sign
    // here" and before the blank line.
    EXPECT_TRUE(Ini.WriteFloat("Alarm", "Temp. Min", -4));
    // "[broken" opens no section, so it counts as a line of Colors and the new key follows it.
    EXPECT_TRUE(Ini.WriteString("Colors", "Acc. Y Series", "clRed"));
    // A section that does not exist yet is added at the end of the file.
    EXPECT_TRUE(Ini.WriteString("Analog Settings", "A1 Name", "A1"));
    EXPECT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(Get(), QByteArray("; comment before any section\n"
                                "stray=before sections\n"
                                "[Alarm]\n"
                                "; alarm limits\n"
                                "Acc. Min=-1.5\n"
                                "Acc. Max=6\n"
                                "no equals sign here\n"
                                "Temp. Min=-4\n"
                                "\n"
                                "[Colors]\n"
                                "Acc. X Series=clBlue\n"
                                "[broken\n"
                                "Acc. Y Series=clRed\n"
                                "\n"
                                "[Analog Settings]\n"
                                "A1 Name=A1\n"));
    // Lines before the first section hold no values.
    EXPECT_EQ(Ini.ReadString("", "stray", "none"), "none");
    // The line before the first header and "[broken" add no section.
    EXPECT_EQ(Ini.ReadSections(), QStringList({"Alarm", "Colors", "Analog Settings"}));
}

TEST_F(TIniFileTest, DuplicatesFirstOneWins)
{
    Put("[A]\n"
        "Key=first\n"
        "key=second\n"
        "Other=1\n"
        "[B]\n"
        "x=1\n"
        "[a]\n"
        "Key=third\n"
        "Late=4\n");
    TIniFile Ini(Path());
    // "key" repeats "Key" in A, and "[a]" repeats A itself. Only the first "Key" and the first
    // block of A count, so "Late" from the repeated block is not found.
    EXPECT_EQ(Ini.ReadString("A", "KEY", ""), "first");
    EXPECT_EQ(Ini.ReadString("A", "Late", "missing"), "missing");
    EXPECT_EQ(Ini.ReadSection("A"), QStringList({"Key", "Other"}));
    EXPECT_EQ(Ini.ReadSectionValues("A"), QStringList({"Key=first", "Other=1"}));
    // The repeated "[a]" header is not listed again.
    EXPECT_EQ(Ini.ReadSections(), QStringList({"A", "B"}));

    // The write changes the first "Key" line, the one reads use.
    EXPECT_TRUE(Ini.WriteString("A", "Key", "new"));
    EXPECT_EQ(Ini.ReadString("A", "Key", ""), "new");

    // Deleting removes every duplicate, so no hidden value comes to light.
    EXPECT_TRUE(Ini.DeleteKey("a", "KEY"));
    EXPECT_FALSE(Ini.ValueExists("A", "Key"));
    EXPECT_EQ(Ini.ReadString("A", "Key", "gone"), "gone");
    // Both blocks of A go, the repeated "[a]" included, since the file left holds only B.
    EXPECT_TRUE(Ini.EraseSection("A"));
    EXPECT_FALSE(Ini.SectionExists("A"));
    EXPECT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(Get(), QByteArray("[B]\nx=1\n"));
}

TEST_F(TIniFileTest, EraseAndDeleteOfMissingNamesChangeNothing)
{
    Put("[A]\nk=1\n");
    TIniFile Ini(Path());
    // Each call names a missing section or key, reports success and leaves the file byte for byte
    // as it was.
    EXPECT_TRUE(Ini.EraseSection("Z"));
    EXPECT_TRUE(Ini.DeleteKey("A", "zz"));
    EXPECT_TRUE(Ini.DeleteKey("Z", "k"));
    EXPECT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(Get(), QByteArray("[A]\nk=1\n"));
}

TEST_F(TIniFileTest, ValuesAreKeptVerbatim)
{
    TIniFile Ini(Path());
    struct TCase {
        const char *sKey;
        const char *sValue;
        const char *sReadBack;
    };
    // Values are stored verbatim: quotes, "=", backslash escapes, a leading ";" or "[" are kept,
    // and only the outer blanks of "  padded  " are lost.
    const TCase Cases[] = {
        {"Path", "C:\\Data\\ZUL\\file.joltek", "C:\\Data\\ZUL\\file.joltek"},
        {"Quoted", "\"quoted\"", "\"quoted\""},
        {"Equals", "a=b=c", "a=b=c"},
        {"Inner", "a  b", "a  b"},
        {"Semicolon", "; not a comment", "; not a comment"},
        {"Bracket", "[not a section]", "[not a section]"},
        {"Escapes", "\\n\\t%20", "\\n\\t%20"},
        {"Empty", "", ""},
        {"Blanks", "  padded  ", "padded"},
        {"Unicode", "\xE2\x80\x94 \xF0\x9F\x93\x88", "\xE2\x80\x94 \xF0\x9F\x93\x88"},
    };
    for (const TCase &C : Cases)
        ASSERT_TRUE(Ini.WriteString("V", C.sKey, QString::fromUtf8(C.sValue))) << C.sKey;
    // Read first from memory, then from the written file, so both the copy in memory and the
    // stored line keep each value.
    for (const TCase &C : Cases)
        EXPECT_EQ(Ini.ReadString("V", C.sKey, "?").toStdString(), C.sReadBack) << C.sKey;
    ASSERT_TRUE(Ini.UpdateFile());
    TIniFile Back(Path());
    for (const TCase &C : Cases)
        EXPECT_EQ(Back.ReadString("V", C.sKey, "?").toStdString(), C.sReadBack) << C.sKey;
    // An empty value still counts as an existing key.
    EXPECT_TRUE(Back.ValueExists("V", "Empty"));
}

TEST_F(TIniFileTest, NamesThatCannotBeStoredAreRefused)
{
    struct TCase {
        const char *sSection;
        const char *sKey;
    };
    // Refused: empty or blank names, a "]" or a line break in a section name, and in a key name an
    // "=", a leading "[" or ";", or a CR or LF.
    const TCase Cases[] = {
        {"", "Key"},  {"  ", "Key"}, {"a]b", "Key"}, {"a\nb", "Key"}, {"S", ""},     {"S", "   "},
        {"S", "a=b"}, {"S", "[Key"}, {"S", ";Key"},  {"S", "a\rb"},   {"S", "a\nb"},
    };
    TIniFile Ini(Path());
    for (const TCase &C : Cases)
        EXPECT_FALSE(Ini.WriteString(C.sSection, C.sKey, "v")) << C.sSection << "/" << C.sKey;
    // Refused writes leave nothing behind, and UpdateFile writes an empty file, which Get returns
    // as an empty array.
    EXPECT_TRUE(Ini.ReadSections().isEmpty());
    ASSERT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(Get(), QByteArray());
}

// A value never spills into lines of its own, whatever the caller hands in.
TEST_F(TIniFileTest, LineBreaksInValuesCannotInjectSectionsOrKeys)
{
    TIniFile Ini(Path());
    // Line breaks are accepted in values, unlike in names.
    ASSERT_TRUE(Ini.WriteString("Company", "Name", "Evil\r\n[Alarm]\nActive=1"));
    ASSERT_TRUE(Ini.UpdateFile());
    TIniFile Back(Path());
    EXPECT_EQ(Back.ReadSections(), QStringList({"Company"}));
    // Each CR and each LF becomes one space: "\r\n" gives two spaces and the lone "\n" one.
    EXPECT_EQ(Back.ReadString("Company", "Name", ""), "Evil  [Alarm] Active=1");
    EXPECT_FALSE(Back.ValueExists("Alarm", "Active"));
}

TEST_F(TIniFileTest, TrimmedNamesAddressTheSameEntry)
{
    TIniFile Ini(Path());
    // Names are trimmed on writing too, so " Date " and "DATE" reach the same entry.
    ASSERT_TRUE(Ini.WriteString(" Date ", " Date Format ", "3"));
    EXPECT_EQ(Ini.ReadString("Date", "Date Format", ""), "3");
    ASSERT_TRUE(Ini.WriteString("DATE", "date format", "4"));
    // The second write replaces the value but keeps the first spelling, "Date Format", and adds no
    // second key.
    EXPECT_EQ(Ini.ReadSectionValues("date"), QStringList({"Date Format=4"}));
}

TEST_F(TIniFileTest, DestructorNeverWrites)
{
    Put("[A]\nk=1\n");
    {
        TIniFile Ini(Path());
        // A change, an added section and an erasure are all held only in memory and are lost when
        // the object goes away without UpdateFile.
        ASSERT_TRUE(Ini.WriteString("A", "k", "2"));
        ASSERT_TRUE(Ini.WriteString("B", "n", "3"));
        ASSERT_TRUE(Ini.EraseSection("A"));
    }
    EXPECT_EQ(Get(), QByteArray("[A]\nk=1\n"));
}

TEST_F(TIniFileTest, WriteThroughWritesEveryChangeAtOnce)
{
    TIniFile Ini(Path());
    // With write-through on, each change writes the whole file at once, as UpdateFile would.
    Ini.SetWriteThrough(true);
    EXPECT_TRUE(Ini.WriteThrough());
    ASSERT_TRUE(Ini.WriteInteger("A", "k", 1));
    EXPECT_EQ(Get(), QByteArray("[A]\nk=1\n"));
    ASSERT_TRUE(Ini.WriteInteger("A", "m", 2));
    EXPECT_EQ(Get(), QByteArray("[A]\nk=1\nm=2\n"));
    ASSERT_TRUE(Ini.DeleteKey("A", "k"));
    EXPECT_EQ(Get(), QByteArray("[A]\nm=2\n"));
    ASSERT_TRUE(Ini.EraseSection("A"));
    // Erasing the last section leaves an empty file, not a missing one, which would read as
    // "<missing>".
    EXPECT_EQ(Get(), QByteArray());

    TIniFile Nowhere(FDir.filePath("no/such/folder/x.ini"));
    Nowhere.SetWriteThrough(true);
    // The write reports failure because the folder does not exist, yet the change stays in memory.
    EXPECT_FALSE(Nowhere.WriteInteger("A", "k", 1)) << "a failed write is not a success";
    EXPECT_EQ(Nowhere.ReadInteger("A", "k", 0), 1) << "the copy in memory still holds it";
}

TEST_F(TIniFileTest, FailedUpdateIsReportedAndLeavesNoFile)
{
    TIniFile Ini(FDir.filePath("no/such/folder/x.ini"));
    ASSERT_TRUE(Ini.WriteString("A", "k", "1"));
    // UpdateFile creates no missing folders; it returns false and sets ErrorString.
    EXPECT_FALSE(Ini.UpdateFile());
    EXPECT_FALSE(Ini.ErrorString().isEmpty());
    EXPECT_FALSE(QFile::exists(FDir.filePath("no/such/folder/x.ini")));

    ASSERT_TRUE(QDir(FDir.path()).mkdir("adir"));
    // The path names an existing folder: the update fails and the folder stays a folder.
    TIniFile OnFolder(FDir.filePath("adir"));
    ASSERT_TRUE(OnFolder.WriteString("A", "k", "1"));
    EXPECT_FALSE(OnFolder.UpdateFile());
    EXPECT_TRUE(QFileInfo(FDir.filePath("adir")).isDir());
}

// The recent lists are written whole: the old content goes, the new one is written at once.
TEST_F(TIniFileTest, ClearThenWriteReplacesTheWholeFile)
{
    Put("[FullPath]\n0=C:\\old.joltek\n1=C:\\older.joltek\n[Pinned]\n0=1\n1=0\n");
    TIniFile Ini(Path());
    // Clear drops the old content, so the written file holds only the entries written after it.
    Ini.Clear();
    EXPECT_TRUE(Ini.ReadSections().isEmpty());
    const QStringList Docs = {"C:\\a\\first.joltek", "C:\\b\\second.zul", "D:\\third.joltek"};
    for (int i = 0; i < Docs.size(); ++i) {
        ASSERT_TRUE(Ini.WriteString("FullPath", QString::number(i), Docs[i]));
        // Only key 1 is pinned, so Pinned reads 0, 1, 0.
        ASSERT_TRUE(Ini.WriteBool("Pinned", QString::number(i), i == 1));
    }
    ASSERT_TRUE(Ini.WriteString("FolderFullPath", "0", "C:\\a"));
    ASSERT_TRUE(Ini.WriteBool("PinnedFolder", "0", false));
    ASSERT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(Get(), QByteArray("[FullPath]\n"
                                "0=C:\\a\\first.joltek\n"
                                "1=C:\\b\\second.zul\n"
                                "2=D:\\third.joltek\n"
                                "\n"
                                "[Pinned]\n"
                                "0=0\n"
                                "1=1\n"
                                "2=0\n"
                                "\n"
                                "[FolderFullPath]\n"
                                "0=C:\\a\n"
                                "\n"
                                "[PinnedFolder]\n"
                                "0=0\n"));
    TIniFile Back(Path());
    EXPECT_EQ(Back.ReadSection("FullPath"), QStringList({"0", "1", "2"}));
    QStringList Read;
    // Reading the keys in ReadSection order gives the documents back in the order they were
    // written.
    for (const QString &sKey : Back.ReadSection("FullPath"))
        Read << Back.ReadString("FullPath", sKey, "");
    EXPECT_EQ(Read, Docs);
    EXPECT_TRUE(Back.ReadBool("Pinned", "1", false));
}

TEST_F(TIniFileTest, KeysKeepTheirFileOrderNotANumericOrAlphabeticOne)
{
    Put("[FullPath]\n10=ten\n2=two\nb=bee\n0=zero\nA=a\n");
    TIniFile Ini(Path());
    // Key order is the file order, not a numeric or alphabetic one.
    EXPECT_EQ(Ini.ReadSection("FullPath"), QStringList({"10", "2", "b", "0", "A"}));
}

TEST_F(TIniFileTest, HostileLinesAreKeptAndNeverMisread)
{
    // Each line is malformed in its own way: an empty or blank key name, a header with no closing
    // bracket, a line with no "=", an empty header, text after "]", tabs around "=", a line of
    // only CRs, and a CR inside a key name.
    Put("[Good]\n"
        "=no key\n"
        "   =also no key\n"
        "[unterminated\n"
        "key only\n"
        "[]\n"
        "k=in unnamed\n"
        "[Next] trailing junk\n"
        "Value=ok\n"
        "[ Spaced ]\n"
        "  Spaced Key\t=\t v \t\n"
        "\r\r\n"
        "cr\ronly=x\n");
    TIniFile Ini(Path());
    // Lines with an empty key name give no key, so Good lists none.
    EXPECT_TRUE(Ini.ReadSection("Good").isEmpty());
    EXPECT_FALSE(Ini.SectionExists("unterminated"));
    // Text after the closing bracket is ignored, so "[Next] trailing junk" still opens Next.
    EXPECT_EQ(Ini.ReadString("Next", "Value", ""), "ok");
    // Tabs count as blanks when names and values are trimmed.
    EXPECT_EQ(Ini.ReadString("Spaced", "Spaced Key", ""), "v");
    // Only LF ends a line: a CR inside a line stays part of the key name, and "cr\ronly" lies in
    // the Spaced section.
    EXPECT_EQ(Ini.ReadString("Spaced", "cr\ronly", ""), "x");
    // "[]" opens a section with an empty name, which the empty name reaches, unlike lines before
    // the first header.
    EXPECT_EQ(Ini.ReadString("", "k", ""), "in unnamed");
    ASSERT_TRUE(Ini.WriteString("Next", "Value", "new"));
    ASSERT_TRUE(Ini.UpdateFile());
    // Only the changed line is rewritten. All others keep their bytes except the one CR before
    // each LF, so "\r\r\n" comes back as "\r\n".
    EXPECT_EQ(Get(), QByteArray("[Good]\n"
                                "=no key\n"
                                "   =also no key\n"
                                "[unterminated\n"
                                "key only\n"
                                "[]\n"
                                "k=in unnamed\n"
                                "[Next] trailing junk\n"
                                "Value=new\n"
                                "[ Spaced ]\n"
                                "  Spaced Key\t=\t v \t\n"
                                "\r\n"
                                "cr\ronly=x\n"));
}

TEST_F(TIniFileTest, BinaryJunkAndHugeLinesNeverCrash)
{
    // A fixed seed makes the 200000 junk bytes the same on every run.
    std::mt19937 Rng(7);
    QByteArray Junk;
    for (int i = 0; i < 200000; ++i)
        Junk += char(Rng() & 0xFF);
    QByteArray File = "[Alarm]\nActive=1\n" + Junk + "\n[Date]\nDate Format=5\n";
    // Next come a 4 MiB value, a header line of 100000 "[" and a line of 100000 "=".
    File += "[Huge]\nLine=" + QByteArray(4 * 1024 * 1024, 'x') + "\n";
    File += "[" + QByteArray(100000, '[') + "\n";
    File += QByteArray(100000, '=') + "\n";
    Put(File);
    TIniFile Ini(Path());
    EXPECT_TRUE(Ini.ReadBool("Alarm", "Active", false));
    EXPECT_EQ(Ini.ReadInteger("Date", "Date Format", 0), 5);
    // The 4 MiB value comes back whole, not cut short.
    EXPECT_EQ(Ini.ReadString("Huge", "Line", "").size(), 4 * 1024 * 1024);
    ASSERT_TRUE(Ini.WriteInteger("Date", "Date Format", 6));
    ASSERT_TRUE(Ini.UpdateFile());
    TIniFile Back(Path());
    EXPECT_EQ(Back.ReadInteger("Date", "Date Format", 0), 6);
    EXPECT_TRUE(Back.ReadBool("Alarm", "Active", false));
}

// A file the class could not read whole is never written over: its content would be lost.
TEST_F(TIniFileTest, AFileThatCannotBeReadWholeIsLeftAsItIs)
{
    const QByteArray Small = "[A]\nk=1\n";
    const struct {
        const char *sName;
        std::function<void(const QString &)> Make;
    } Cases[] = {
        {"larger than the limit",
         [&](const QString &s) {
             QFile f(s);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(Small);
             // Resizing makes the file one byte larger than TIniFile::MaxFileSize, so the read is
             // refused for its size.
             ASSERT_TRUE(f.resize(TIniFile::MaxFileSize + 1)); // sparse: nothing to write
         }},
        {"a folder", [](const QString &s) { ASSERT_TRUE(QDir().mkdir(s)); }},
    };
    for (const auto &c : Cases) {
        SCOPED_TRACE(c.sName);
        const QString sPath = Path(QString::fromLatin1(c.sName));
        c.Make(sPath);
        const QFileInfo Before(sPath);
        TIniFile Ini(sPath);
        // After the refused read the object reports ReadFailed and an error, and it reads as
        // empty.
        EXPECT_TRUE(Ini.ReadFailed());
        EXPECT_FALSE(Ini.ErrorString().isEmpty());
        EXPECT_FALSE(Ini.SectionExists("A"));
        EXPECT_EQ(Ini.ReadInteger("A", "k", 9), 9);
        // The write to memory still succeeds; only UpdateFile refuses, with an error saying the
        // file is left as it is.
        ASSERT_TRUE(Ini.WriteString("A", "k", "2"));
        EXPECT_FALSE(Ini.UpdateFile());
        EXPECT_TRUE(Ini.ErrorString().contains("left as it is")) << Ini.ErrorString().toStdString();
        const QFileInfo After(sPath);
        // Neither the kind nor the size of the entry changes, and a file keeps its first bytes.
        EXPECT_EQ(After.isDir(), Before.isDir());
        EXPECT_EQ(After.size(), Before.size());
        if (After.isFile()) {
            EXPECT_EQ(Get(QString::fromLatin1(c.sName)).left(Small.size()), Small);
        }
    }
    // Clear says the old content is not wanted: then the file may be replaced.
    const QString sLarge = QStringLiteral("larger than the limit");
    TIniFile Ini(Path(sLarge));
    // After Clear the same oversize file may be replaced by the new content.
    Ini.Clear();
    ASSERT_TRUE(Ini.WriteString("B", "n", "1"));
    EXPECT_TRUE(Ini.UpdateFile()) << Ini.ErrorString().toStdString();
    EXPECT_EQ(Get(sLarge), QByteArray("[B]\nn=1\n"));
}

// Only regular files are read and written: a pipe would block the reading for good, and
// writing would replace a device node or the file a link leads to by a new file.
TEST_F(TIniFileTest, OnlyRegularFilesAreReadAndWritten)
{
    // A FIFO would block a plain open for reading until a writer appears; the constructor must
    // return at once all the same.
    ASSERT_EQ(mkfifo(Path("pipe").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Path("pipe"), Path("link to pipe")));
    // When MakeDeviceNode returns false, a FIFO takes the name "device", so "link to device" still
    // leads to a node that is not a regular file.
    const bool bDevice = MakeDeviceNode(Path("device"));
    if (!bDevice) {
        ASSERT_EQ(mkfifo(Path("device").toLocal8Bit().constData(), 0600), 0);
    }
    ASSERT_TRUE(QFile::link(Path("device"), Path("link to device")));
    // A link to nothing counts as not regular, unlike a path that does not exist at all.
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("link to nothing")));
    for (const char *sName : {"pipe", "link to pipe", "link to device", "link to nothing"}) {
        SCOPED_TRACE(sName);
        const QString sPath = Path(QString::fromLatin1(sName));
        const QFileInfo Before(sPath);
        EXPECT_TRUE(TIniFile::IsOtherThanRegularFile(sPath));
        TIniFile Ini(sPath); // returns at once, also for the pipe
        EXPECT_TRUE(Ini.ReadFailed());
        EXPECT_EQ(Ini.ErrorString(), "It is not a regular file.");
        ASSERT_TRUE(Ini.WriteString("A", "k", "1"));
        EXPECT_FALSE(Ini.UpdateFile());
        // Not even a cleared content goes there.
        Ini.Clear();
        ASSERT_TRUE(Ini.WriteString("A", "k", "1"));
        EXPECT_FALSE(Ini.UpdateFile());
        EXPECT_EQ(Ini.ErrorString(), "It is not a regular file.");
        const QFileInfo After(sPath);
        EXPECT_EQ(After.isSymLink(), Before.isSymLink());
        EXPECT_EQ(After.symLinkTarget(), Before.symLinkTarget());
    }
    // After all the failed updates nothing exists at "nowhere", and the device and pipe keep their
    // kinds, so no write went through any link.
    EXPECT_EQ(NodeKind(Path("nowhere")), 0u);
    EXPECT_EQ(NodeKind(Path("device")), bDevice ? unsigned(S_IFCHR) : unsigned(S_IFIFO));
    EXPECT_EQ(NodeKind(Path("pipe")), unsigned(S_IFIFO));

    // A link to a regular file is read, and written through: the link stays a link.
    Put("[A]\nk=1\n", "target.ini");
    ASSERT_TRUE(QFile::link(Path("target.ini"), Path("link.ini")));
    EXPECT_FALSE(TIniFile::IsOtherThanRegularFile(Path("link.ini")));
    EXPECT_FALSE(TIniFile::IsOtherThanRegularFile(Path("missing.ini")));
    TIniFile Linked(Path("link.ini"));
    EXPECT_FALSE(Linked.ReadFailed());
    EXPECT_EQ(Linked.ReadInteger("A", "k", 0), 1);
    ASSERT_TRUE(Linked.WriteInteger("A", "k", 2));
    // The update writes through the link into target.ini, and link.ini stays a link.
    ASSERT_TRUE(Linked.UpdateFile()) << Linked.ErrorString().toStdString();
    EXPECT_TRUE(QFileInfo(Path("link.ini")).isSymLink());
    EXPECT_EQ(Get("target.ini"), QByteArray("[A]\nk=2\n"));
}

// A settings file far beyond what the program writes (other programs' keys, long lists) is
// read whole and written back with every line in place.
TEST_F(TIniFileTest, ALargeFileIsReadWholeAndKeptLineForLine)
{
    QByteArray File = "[Company]\nName=Acme\n";
    // Sections of 50 keys with 40-letter values are added until the file reaches 20 MiB.
    for (int s = 0; File.size() < 20 * 1024 * 1024; ++s) {
        File += "[Other " + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 50; ++k)
            File += "Key" + QByteArray::number(k) + "=" + QByteArray(40, char('a' + k % 26)) + "\n";
    }
    Put(File);
    TIniFile Ini(Path());
    EXPECT_FALSE(Ini.ReadFailed());
    EXPECT_EQ(Ini.ReadString("Company", "Name", ""), "Acme");
    ASSERT_TRUE(Ini.WriteString("Company", "Name", "Zul"));
    ASSERT_TRUE(Ini.UpdateFile());
    QByteArray Expected = File;
    Expected.replace("Name=Acme\n", "Name=Zul\n");
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both 20 MiB texts.
    EXPECT_TRUE(Get() == Expected);
}

TEST_F(TIniFileTest, ManyKeysStayUsable)
{
    QByteArray File = "[Big]\n";
    for (int i = 0; i < 100000; ++i)
        File += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    Put(File);
    TIniFile Ini(Path());
    // A lookup in other case still finds the last of 100000 keys.
    EXPECT_EQ(Ini.ReadInteger("Big", "key99999", -1), 99999);
    EXPECT_EQ(Ini.ReadSection("Big").size(), 100000);
    EXPECT_EQ(Ini.ReadSectionValues("Big").last(), "Key99999=99999");
}

// Files written by Windows programs: Notepad's UTF-8 and UTF-16 with their marks, plain
// UTF-8, and the ANSI code page of older tools.
TEST_F(TIniFileTest, ReadsTheEncodingsWindowsProgramsWrite)
{
    struct TCase {
        const char *sName;
        QByteArray Bytes;
        QString sExpected;
    };
    const QString sAccented =
        QStringLiteral("C:\\Daten\\Pr\u00FCfung \u00E9t\u00E9 \u20AC\u2013\u0153.joltek");
    // Each case must give the same text. The UTF-16 LE bytes come from the string's own code
    // units: "[FullPath]\r\n0=" has 14 units and the final "\r\n" 2, so the length is 16 plus the
    // path, two bytes each.
    const TCase Cases[] = {
        {"UTF-8 with mark",
         QByteArray("\xEF\xBB\xBF[FullPath]\r\n0=C:\\Daten\\Pr\xC3\xBC"
                    "fung "
                    "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xE2\x80\x93\xC5\x93.joltek\r\n"),
         sAccented},
        {"UTF-8 without mark",
         QByteArray("[FullPath]\n0=C:\\Daten\\Pr\xC3\xBC"
                    "fung "
                    "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xE2\x80\x93\xC5\x93.joltek\n"),
         sAccented},
        {"Windows-1252",
         QByteArray("[FullPath]\r\n0=C:\\Daten\\Pr\xFC"
                    "fung \xE9t\xE9 \x80\x96\x9C.joltek\r\n"),
         sAccented},
        {"UTF-16 LE with mark",
         QByteArray("\xFF\xFE", 2) +
             QByteArray(
                 reinterpret_cast<const char *>(
                     QStringLiteral("[FullPath]\r\n0=").append(sAccented).append(u"\r\n").utf16()),
                 (16 + sAccented.size()) * 2),
         sAccented},
        {"UTF-16 BE with mark",
         QByteArray("\xFE\xFF\0[\0F\0u\0l\0l\0P\0a\0t\0h\0]\0\r\0\n\0"
                    "0\0=\0C\0:\0\\\0\xE9",
                    38),
         QStringLiteral("C:\\\u00E9")},
        // A lone byte of 0x81 (undefined in the code page) keeps its own code point.
        {"Windows-1252, undefined byte",
         QByteArray("[FullPath]\n0=a\x81"
                    "b\n"),
         QStringLiteral("a\u0081b")},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        Put(c.Bytes);
        TIniFile Ini(Path());
        EXPECT_EQ(Ini.ReadString("FullPath", "0", "<none>"), c.sExpected);
        // Each encoding gives exactly one key "0", so no mark or stray byte becomes part of a
        // name.
        EXPECT_EQ(Ini.ReadSection("FullPath"), QStringList{"0"});
    }
}

TEST_F(TIniFileTest, DecodeTextDecidesLineByLine)
{
    // Line ends become LF and a leading mark is dropped. Each line is read as UTF-8 when it is
    // valid and otherwise as Windows-1252, and a trailing odd byte of UTF-16 is dropped.
    const struct {
        const char *sName;
        QByteArray Bytes;
        QString sText;
    } Cases[] = {
        // A line with a byte that is not UTF-8 is Windows-1252 whole, also its UTF-8-looking
        // part ("\xC3\xA9" is then two characters) ...
        {"one line", "\xC3\xA9 \xE9", QStringLiteral("\u00C3\u00A9 \u00E9")},
        // ... and costs the other lines nothing.
        {"lines apart", "\xC3\xA9\r\n\xE9\n\xC3\xBC", QStringLiteral("\u00E9\n\u00E9\n\u00FC")},
        {"UTF-8 only", "\xC3\xA9", QStringLiteral("\u00E9")},
        {"a UTF-8 mark, then a Windows-1252 line", "\xEF\xBB\xBF\xFC\n\xC3\xBC",
         QStringLiteral("\u00FC\n\u00FC")},
        {"empty", "", QString()},
        {"a mark alone", "\xEF\xBB\xBF", QString()},
        {"UTF-16 with an odd byte left over",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         QStringLiteral("a")},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(TIniFile::DecodeText(c.Bytes), c.sText) << c.sName;
}

// A UTF-8 file written by the program with one comment added in an ANSI editor: the other
// lines keep their UTF-8 values, the comment its own bytes.
TEST_F(TIniFileTest, ALineInTheAnsiCodePageGarblesNoOtherAndIsWrittenBackAsItWas)
{
    const QByteArray File = "[Company]\n"
                            "; Gr\xFC\xDF"
                            "e\n"
                            "Name=M\xC3\xBCller\n"
                            "[Analog Settings]\n"
                            "A1 Name=T\xFCr\n"
                            "A2 Name=Fenster\n";
    Put(File);
    TIniFile Ini(Path());
    EXPECT_EQ(Ini.ReadString("Company", "Name", ""), u"M\u00FCller"_qs);
    EXPECT_EQ(Ini.ReadString("Analog Settings", "A1 Name", ""), u"T\u00FCr"_qs);
    // Every value written again as read: the file stays as it was, byte for byte.
    ASSERT_TRUE(Ini.WriteString("Company", "Name", Ini.ReadString("Company", "Name", "")));
    ASSERT_TRUE(Ini.WriteString("Analog Settings", "A1 Name", u"T\u00FCr"_qs));
    ASSERT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(Get(), File);
    // A changed line is written in UTF-8; the others stay.
    ASSERT_TRUE(Ini.WriteString("Analog Settings", "A1 Name", u"T\u00FCre"_qs));
    ASSERT_TRUE(Ini.WriteString("Analog Settings", "A2 Name", u"Fenster \u00D6st"_qs));
    ASSERT_TRUE(Ini.UpdateFile());
    EXPECT_EQ(Get(), QByteArray("[Company]\n"
                                "; Gr\xFC\xDF"
                                "e\n"
                                "Name=M\xC3\xBCller\n"
                                "[Analog Settings]\n"
                                "A1 Name=T\xC3\xBCre\n"
                                "A2 Name=Fenster \xC3\x96st\n"));
    TIniFile Back(Path());
    EXPECT_EQ(Back.ReadString("Company", "Name", ""), u"M\u00FCller"_qs);
    EXPECT_EQ(Back.ReadString("Analog Settings", "A1 Name", ""), u"T\u00FCre"_qs);
}

TEST_F(TIniFileTest, TextInMemoryIsReadAndWrittenAsTheFileIs)
{
    Put(SettingsFile);
    const TIniFile FromFile(Path());
    // An object with no file, fed the same bytes through SetText, must read exactly as the one
    // loaded from disk.
    TIniFile InMemory{QString()};
    InMemory.SetText(SettingsFile);
    // The cast gives both pointers the same type, so the braced list deduces one element type.
    for (const TIniFile *Ini : {&FromFile, static_cast<const TIniFile *>(&InMemory)}) {
        EXPECT_EQ(Ini->ReadString("alarm", "TEMP. MIN", "?"), "-10.5");
        EXPECT_EQ(Ini->ReadSections(), QStringList({"General Settings", "Alarm", "Company"}));
    }
    const QByteArray Written = "; written by hand\n"
                               "[General Settings]\n"
                               "Sync Confirmations=1\n"
                               "\n"
                               "[ Alarm ]\n"
                               "  Temp. Min = -10.5  \n"
                               "Temp. Max=abc\n"
                               "Active=1\n"
                               "[Company]\n"
                               "Name=  ACME \"Shock\" Ltd\\Lab  \n";
    EXPECT_TRUE(InMemory.WriteBool("Alarm", "Active", true));
    // Text gives the content as it would be written: the mark gone, LF endings, and only the
    // Active line changed; nothing reaches the disk.
    EXPECT_EQ(InMemory.Text(), Written);
    EXPECT_FALSE(QFile::exists(Path("again.ini")));

    TIniFile ToFile(Path("again.ini"));
    // Text handed to an object with a path is written out by UpdateFile byte for byte.
    ToFile.SetText(InMemory.Text());
    ASSERT_TRUE(ToFile.UpdateFile());
    EXPECT_EQ(Get("again.ini"), Written);

    // SetText replaces the whole content.
    InMemory.SetText("[Other]\nKey=1\n");
    EXPECT_EQ(InMemory.ReadSections(), QStringList({"Other"}));
    EXPECT_EQ(InMemory.ReadString("Alarm", "Active", "gone"), "gone");
}

TEST_F(TIniFileTest, NamesBeyondAsciiAreFoundByTheirFoldedForm)
{
    TIniFile Ini{QString()};
    Ini.SetText(QString::fromUtf16(u"[Größe]\nÄrger=1\nKey=2\nStraße=3\n").toUtf8());
    const struct {
        const char16_t *sSection;
        const char16_t *sKey;
        const char *sExpected;
    } Cases[] = {
        {u"größe", u"ärger", "1"},     {u"GRÖSSE", u"ÄRGER", "-"}, // ß folds to itself
        {u" GRÖßE ", u" ÄRGER ", "1"}, {u"Größe", u"KEY", "2"},
        {u"Größe", u"\u212Aey", "2"}, // the Kelvin sign folds to "k"
        {u"Größe", u"STRAßE", "3"},    {u"Grösse", u"Key", "-"},
    };
    // A name matches only in the same folded form, so "SS" does not find the "ß", and "Grösse"
    // does not find "Größe", while the Kelvin sign finds "Key".
    for (const auto &c : Cases)
        EXPECT_EQ(Ini.ReadString(QString::fromUtf16(c.sSection), QString::fromUtf16(c.sKey), "-"),
                  QString::fromLatin1(c.sExpected))
            << QString::fromUtf16(c.sSection).toStdString() << " / "
            << QString::fromUtf16(c.sKey).toStdString();
    // The write through other cased names updates "Key" in place, so the section keeps three keys
    // with their first spellings.
    EXPECT_TRUE(Ini.WriteString(u"GRÖßE"_qs, u"\u212AEY"_qs, "4"));
    EXPECT_EQ(Ini.ReadString("Größe", "key", "-"), "4");
    EXPECT_EQ(Ini.ReadSection("Größe"), QStringList({u"Ärger"_qs, "Key", u"Straße"_qs}));
}
