/*
 * Checks how numbers become export text, how CSV lines are quoted and encoded, how tables, single
 * events and spectra are written to files, and how file and folder names are built and cleaned.
 * Most tests fill the shared event list and mission data, call an export that reads them, and
 * compare the written bytes or parsed rows with fixed expectations. The fixture clears the shared
 * state before and after each test and gives it a temporary folder, so globals filled by one test
 * never reach another. Failures to write surface as EExport.
 */
#include "ExportTestUtil.h"
#include "TClientDataSet.h"
#include "uCsvExport.h"
#include "uShockSpectrum.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{

// Non-finite values for the cases where the number texts give empty fields.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Resets on both sides of each test because the exports read globals such as EventList,
// MissionData and VisibleEventIDs; Dir holds the files a test writes.
class ExportFixture : public ::testing::Test
{
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
    TTempDir Dir;
};

// --- Number texts

TEST(NumberText, GeneralFormWithFifteenDigits)
{
    // Doubles get up to 15 significant digits, in exponent form below 0.0001 and from 1E15 up,
    // while 999999999999999 still fits in 15 digits. The float 0.1f widened shows its error as
    // 0.100000001490116; negative zero prints as 0 and non-finite values print nothing.
    const struct {
        double d;
        const char *s;
    } cases[] = {
        {double(0.1f), "0.100000001490116"},
        {0.0001, "0.0001"},
        {0.00009, "9E-5"},
        {0.00001, "1E-5"},
        {2.5e20, "2.5E20"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {12, "12"},
        {0, "0"},
        {-0.0, "0"},
        {-1.5, "-1.5"},
        {0.5, "0.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5e-7, "-2.5E-7"},
        {NaN, ""},
        {Inf, ""},
        {-Inf, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberText(c.d), QString::fromLatin1(c.s)) << c.s;
}

TEST(NumberText, SinglePrecisionTableFieldsWithSevenDigits)
{
    // Single fields keep 7 significant digits: 12345678 needs eight, so it rounds to 1.234568 and
    // takes exponent form.
    const struct {
        float f;
        const char *s;
    } cases[] = {
        {0.1f, "0.1"},      {12345678.0f, "1.234568E7"}, {21.5f, "21.5"}, {-3.25f, "-3.25"},
        {0.00005f, "5E-5"}, {1013.2f, "1013.2"},         {0.0f, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SingleNumberText(c.f), QString::fromLatin1(c.s)) << c.s;
    EXPECT_EQ(SingleNumberText(std::numeric_limits<float>::quiet_NaN()), QString());
}

// SingleNumberValue is the double the 7-digit text of a float reads back as. 16777217 is stored as
// the float 16777216, whose text 1.677722E7 reads back as 16777220; infinity has no text and gives
// NaN.
TEST(NumberText, SingleValueIsTheNumberOfItsText)
{
    const struct {
        float f;
        double d;
    } cases[] = {
        {0.1f, 0.1},
        {21.1f, 21.1},
        {-3.25f, -3.25},
        {12345678.0f, 12345680.0},
        {16777217.0f, 16777220.0},
        {1e10f, 1e10},
        {0.00005f, 0.00005},
        {3.4028235e38f, 3.402823e38},
        {0.0f, 0.0},
        {1013.25f, 1013.25},
        {8.589935e9f, 8.589935e9},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SingleNumberValue(c.f), c.d) << c.f;
    EXPECT_TRUE(std::isnan(SingleNumberValue(std::numeric_limits<float>::infinity())));
    // The quick way and the text agree across the whole range of magnitudes.
    std::uint32_t x = 12345;
    // A fixed-seed linear congruential generator draws 200000 bit patterns with the sign bit
    // cleared, trying magnitudes across the whole exponent range, denormals included; patterns
    // that are not finite are skipped and each value is also checked negated.
    for (int i = 0; i < 200000; ++i) {
        x = x * 1664525u + 1013904223u;
        float f;
        const std::uint32_t bits = x & 0x7FFFFFFFu;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f))
            continue;
        ASSERT_EQ(SingleNumberValue(f), SingleNumberText(f).toDouble()) << f;
        ASSERT_EQ(SingleNumberValue(-f), SingleNumberText(-f).toDouble()) << -f;
    }
}

// NumberValue rounds a double to the 15 digits its text shows: 9.9999999999999995 becomes 10, and
// 5e-324 becomes 4.94065645841247e-324.
TEST(NumberText, DoubleValueIsTheNumberOfItsFifteenDigits)
{
    const struct {
        double in, out;
    } cases[] = {
        {0.1, 0.1},
        {double(0.1f), 0.100000001490116},
        {1.0 / 3.0, 0.333333333333333},
        {2.0 / 3.0, 0.666666666666667},
        {9.9999999999999995, 10.0},
        {-123456789012345.67, -123456789012346.0},
        {1e-300, 1e-300},
        {5e-324, 4.94065645841247e-324},
        {0.0, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberValue(c.in), c.out) << c.in;
    std::uint64_t x = 987654321;
    // The same check for doubles with a 64-bit generator: the value must equal what its own text
    // parses to.
    for (int i = 0; i < 200000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        double d;
        const std::uint64_t bits = x & 0x7FFFFFFFFFFFFFFFull;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d))
            continue;
        ASSERT_EQ(NumberValue(d), NumberText(d).toDouble()) << d;
    }
}

// --- Lines

TEST(CsvLines, EveryFieldQuotedAndFollowedByTheDelimiter)
{
    // A field is wrapped in double quotes with each inner quote doubled, so a comma inside stays
    // part of the field.
    const struct {
        QString in;
        QString out;
    } quote[] = {
        {QStringLiteral("abc"), QStringLiteral("\"abc\"")},
        {QString(), QStringLiteral("\"\"")},
        {QStringLiteral("a\"b"), QStringLiteral("\"a\"\"b\"")},
        {QStringLiteral("\""), QStringLiteral("\"\"\"\"")},
        {QStringLiteral("1,5"), QStringLiteral("\"1,5\"")},
    };
    for (const auto &c : quote)
        EXPECT_EQ(QuoteCsvField(c.in), c.out);

    // Every field, the last included, is followed by a comma and each line ends in CR LF, so a
    // line of one empty field is "", then CR LF.
    TCsvLines lines;
    lines.Add({QStringLiteral("a"), QStringLiteral("b")});
    lines.Add({QString()});
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Text(), QStringLiteral("\"a\",\"b\",\r\n\"\",\r\n"));
}

TEST(CsvLines, WrittenInWindows1252WithoutByteOrderMark)
{
    // Bytes() encodes in Windows-1252 without a byte order mark; a character the code page lacks
    // becomes a question mark.
    TCsvLines lines;
    lines.Add({QStringLiteral("\u20ACuro \u00B0C"), QStringLiteral("\u4E2D")});
    EXPECT_EQ(lines.Bytes(), QByteArray("\"\x80uro \xB0"
                                        "C\",\"?\",\r\n"));
}

// --- Golden files

TEST_F(ExportFixture, SamplesFileGolden)
{
    // Times are written relative to the first sample, 1000.0 giving 0. Total is the length of the
    // X, Y, Z vector: 3 and 4 give 5, 0.5 and -2 give the root of 4.25, 2.06155281280883.
    AddEvent({{1000.0, 0.1f, 0, 0}, {1000.5, 3, 4, 0}, {1001.0, 0.5f, -2, 0}});
    const QString path = Dir.Path(QStringLiteral("e.csv"));
    // The first member of the argument is the event ID; the second picks a spectrum instead of the
    // samples.
    ExportShownEventToCsv({0, false, 0, 0}, path);
    const QByteArray expected = "\"Time (msec)\",\"X (g)\",\"Y (g)\",\"Z (g)\",\"Total (g)\",\r\n"
                                "\"0\",\"0.100000001490116\",\"0\",\"0\",\"0.100000001490116\",\r\n"
                                "\"0.5\",\"3\",\"4\",\"0\",\"5\",\r\n"
                                "\"1\",\"0.5\",\"-2\",\"0\",\"2.06155281280883\",\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(ExportFixture, TableFileGolden)
{
    TClientDataSet t;
    t.AddField(QStringLiteral("ID"), ftInteger);
    t.AddField(QStringLiteral("Name \"A1\""), ftString);
    t.AddField(QStringLiteral("Value"), ftSingle);
    t.AddField(QStringLiteral("Timestamp"), ftDateTime);
    t.AddField(QStringLiteral("Extra"), ftFloat);
    t.CreateDataSet();
    // This display format is not used in the file: date-times are written year-month-day, with the
    // clock only when the time is not midnight.
    t.FieldByName(QStringLiteral("Timestamp"))->SetDisplayFormat(QStringLiteral("dd.mm.yy"));
    t.Append();
    t.Fields(0)->SetAsInteger(1);
    t.Fields(1)->SetAsString(QStringLiteral("He said \"hi\""));
    t.Fields(2)->SetAsFloat(0.1);
    t.Fields(3)->SetAsDateTime(45413.5);
    t.Post();
    t.Append();
    t.Fields(0)->SetAsInteger(2);
    t.Fields(1)->SetAsString(QStringLiteral("\u20ACuro"));
    t.Fields(2)->SetAsFloat(12345678);
    t.Fields(3)->SetAsDateTime(45413.0);
    t.Fields(4)->SetAsFloat(1e-5);
    t.Post();
    // Record 1 is made current to check that the export puts the cursor back.
    t.SetRecNo(1);

    const QString path = Dir.Path(QStringLiteral("t.csv"));
    ExportDataSetToCsv(t, path);
    // The field name's quotes are doubled in the title line, and the null Extra in the first row
    // is an empty field.
    const QByteArray expected =
        "\"ID\",\"Name \"\"A1\"\"\",\"Value\",\"Timestamp\",\"Extra\",\r\n"
        "\"1\",\"He said \"\"hi\"\"\",\"0.1\",\"2024-05-01 12:00:00\",\"\",\r\n"
        "\"2\",\"\x80uro\",\"1.234568E7\",\"2024-05-01\",\"1E-5\",\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    // The user's record stays current.
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.Fields(0)->AsInteger(), 1);
}

// A large table is written in slices side by side: the lines come out whole and in the
// table's order, each with its own values.
TEST_F(ExportFixture, LargeTableFileKeepsItsOrder)
{
    // Row i holds ID i, value i times 0.5 and a time i minutes after the first.
    TClientDataSet t;
    t.AddField(QStringLiteral("ID"), ftInteger);
    t.AddField(QStringLiteral("Value"), ftSingle);
    t.AddField(QStringLiteral("Timestamp"), ftDateTime);
    t.CreateDataSet();
    const int rows = 70001;
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.Fields(0)->SetAsInteger(i);
        t.Fields(1)->SetAsFloat(i * 0.5);
        t.Fields(2)->SetAsDateTime(45413.0 + i / 1440.0);
        t.Post();
    }
    const QString path = Dir.Path(QStringLiteral("large.csv"));
    ExportDataSetToCsv(t, path);
    // Splitting at LF leaves a CR at the end of every line and one empty piece after the last CR
    // LF.
    const QList<QByteArray> lines = ReadBytes(path).split('\n');
    ASSERT_EQ(lines.size(), rows + 2); // the title line, the rows, and after the last CR LF
    EXPECT_EQ(lines[1], "\"0\",\"0\",\"2024-05-01\",\r");
    EXPECT_EQ(lines[2], "\"1\",\"0.5\",\"2024-05-01 00:01:00\",\r");
    // Row 35000 lies 35000 minutes, that is 24 days, 7 hours and 20 minutes, after the first, with
    // value 17500.
    EXPECT_EQ(lines[35001], "\"35000\",\"17500\",\"2024-05-25 07:20:00\",\r");
    EXPECT_EQ(lines[rows], "\"70000\",\"35000\",\"2024-06-18 14:40:00\",\r");
    EXPECT_EQ(lines[rows + 1], "");
    // Each line must start with its own ID, which catches slices written out of order or mixed
    // together.
    for (int i = 0; i < rows; ++i)
        ASSERT_TRUE(lines[i + 1].startsWith("\"" + QByteArray::number(i) + "\",")) << i;
}

TEST_F(ExportFixture, TableFileFollowsOrderAndFilterAndReadsBack)
{
    TClientDataSet t;
    t.AddField(QStringLiteral("ID"), ftInteger);
    t.AddField(QStringLiteral("Temp"), ftSingle);
    t.CreateDataSet();
    const float temps[] = {20.5f, -3.25f, 7.0f, 30.0f};
    for (int i = 0; i < 4; ++i) {
        t.Append();
        t.Fields(0)->SetAsInteger(i);
        t.Fields(1)->SetAsFloat(temps[i]);
        t.Post();
    }
    // The export follows the active index and filter: descending by temperature and without the
    // -3.25 row, so the IDs come out 3, 0, 2.
    t.AddIndex(QStringLiteral("byTemp"), QStringLiteral("Temp"), ixDescending);
    t.SetIndexName(QStringLiteral("byTemp"));
    t.SetFilter(QStringLiteral("Temp > 0"));
    t.SetFiltered(true);
    t.SetRecNo(2);

    const QString path = Dir.Path(QStringLiteral("f.csv"));
    ExportDataSetToCsv(t, path);
    const auto rows = ParseCsv(QString::fromLatin1(ReadBytes(path)));
    ASSERT_EQ(rows.size(), 4u);
    for (const QStringList &r : rows)
        EXPECT_EQ(r.size(), 3); // two fields and the empty one after the trailing comma
    EXPECT_EQ(rows[0], (QStringList{"ID", "Temp", ""}));
    EXPECT_EQ(rows[1], (QStringList{"3", "30", ""}));
    EXPECT_EQ(rows[2], (QStringList{"0", "20.5", ""}));
    EXPECT_EQ(rows[3], (QStringList{"2", "7", ""}));
    EXPECT_EQ(t.RecNo(), 2);
}

TEST_F(ExportFixture, ClosedOrEmptyTableGivesTheHeaderLine)
{
    // An open but empty table and a closed one both still know their fields and write the title
    // line alone.
    TClientDataSet t;
    t.AddField(QStringLiteral("A"), ftInteger);
    t.CreateDataSet();
    const QString path = Dir.Path(QStringLiteral("empty.csv"));
    ExportDataSetToCsv(t, path);
    EXPECT_EQ(ReadBytes(path), QByteArray("\"A\",\r\n"));
    t.Close();
    ExportDataSetToCsv(t, path);
    EXPECT_EQ(ReadBytes(path), QByteArray("\"A\",\r\n"));
    // A table never built (a file without a battery channel).
    TClientDataSet none;
    ExportDataSetToCsv(none, path);
    // With no fields at all, only the line end is written.
    EXPECT_EQ(ReadBytes(path), QByteArray("\r\n"));
}

// --- Shown event

TEST_F(ExportFixture, ShownEventLeavesOutUnusableTimesAndKeepsChartOrder)
{
    // The NaN-time sample is left out and the rest are sorted by time: 10, 11, 12 become 0, 1, 2
    // with X values 1, 2, 3.
    AddEvent({{10.0, 1, 0, 0}, {12.0, 3, 0, 0}, {NaN, 9, 9, 9}, {11.0, 2, 0, 0}});
    const QString path = Dir.Path(QStringLiteral("o.csv"));
    ExportShownEventToCsv({0, false, 0, 0}, path);
    const auto rows = ParseCsv(QString::fromLatin1(ReadBytes(path)));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][0], "0");
    EXPECT_EQ(rows[2][0], "1");
    EXPECT_EQ(rows[2][1], "2");
    EXPECT_EQ(rows[3][0], "2");
    EXPECT_EQ(rows[3][1], "3");
}

TEST_F(ExportFixture, ShownSpectrumHasOneLinePerBar)
{
    std::vector<TEventValue> s;
    EventList.NewEvent();
    for (int i = 0; i < 150; ++i)
        EventList.AddValues(2000.0 + i, float(std::sin(i * 0.3)), 0.25f, 0);
    const QString path = Dir.Path(QStringLiteral("s.csv"));
    ExportShownEventToCsv({0, true, stMagnitude, 0}, path);
    const auto rows = ParseCsv(QString::fromLatin1(ReadBytes(path)));
    // The title line plus 64 bars, bar k at k times 7.8125 Hz, up to bar 64 at 500 Hz, half the
    // sampling rate.
    ASSERT_EQ(rows.size(), 65u);
    EXPECT_EQ(rows[0], (QStringList{"HZ", "X", "Y", "Z", "Total", ""}));
    // 1 ms samples, 128 lines of transform: line k at k / 0.128 s.
    EXPECT_EQ(rows[1][0], "7.8125");
    EXPECT_EQ(rows[64][0], "500");
    for (size_t i = 1; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].size(), 6);
}

TEST_F(ExportFixture, MissingShownEventGivesTheHeaderOnly)
{
    // Only event 0 exists, so IDs -1, 1 and 1000 all miss and each export writes the title line
    // alone, for samples and for spectra.
    AddEvent({{0, 1, 1, 1}});
    const QString path = Dir.Path(QStringLiteral("none.csv"));
    for (int id : {-1, 1, 1000}) {
        ExportShownEventToCsv({id, false, 0, 0}, path);
        EXPECT_EQ(ReadBytes(path),
                  QByteArray("\"Time (msec)\",\"X (g)\",\"Y (g)\",\"Z (g)\",\"Total (g)\",\r\n"));
        ExportShownEventToCsv({id, true, 0, 0}, path);
        EXPECT_EQ(ReadBytes(path), QByteArray("\"HZ\",\"X\",\"Y\",\"Z\",\"Total\",\r\n"));
    }
}

TEST_F(ExportFixture, ShownEventProposedNames)
{
    // The proposed name is the mission part and the event ID; the spectrum type's name is added
    // only when a spectrum is shown.
    MissionData.sID = QStringLiteral("A17");
    EXPECT_EQ(ShownEventBaseName({12, false, stPowerSpec, 0}), "Mission-A17 ID-12");
    EXPECT_EQ(ShownEventBaseName({12, true, stPowerSpec, 0}), "Mission-A17 ID-12 Power Spec");
    EXPECT_EQ(ProposedFileName(ShownEventBaseName({3, true, stCosTerms, 0}), "csv"),
              "Mission-A17 ID-3 Cos. Terms.csv");
}

// --- Names

TEST(ExportNames, CleanFileName)
{
    // Reserved characters, path separators and control characters including DEL become
    // underscores, trailing dots and spaces are dropped, and an empty or dots-only name becomes _.
    // Device names such as CON, NUL, COM1 and LPT9 get a leading underscore even with an
    // extension, while COM10 and CONSOLE stay as they are.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"Mission-A17", "Mission-A17"},
        {"Mission-A/B\\C", "Mission-A_B_C"},
        {"a:b*c?d<e>f|g\"h", "a_b_c_d_e_f_g_h"},
        {".", "_"},
        {"..", "_"},
        {"", "_"},
        {"x\ny\tz\x7f", "x_y_z_"},
        {"trail. .", "trail"},
        {"CON", "_CON"},
        {"nul.csv", "_nul.csv"},
        {"COM1", "_COM1"},
        {"lpt9.txt", "_lpt9.txt"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
        {"M.1", "M.1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanFileName(c.in), c.out) << c.in.toStdString();
    // Long names are cut to 120 characters.
    EXPECT_EQ(CleanFileName(QString(200, QLatin1Char('a'))).size(), 120);
}

TEST(ExportNames, ProposedNamesAlwaysEndInTheExtension)
{
    // The extension is added unless the name already ends in it, in any letter case. M.1 still
    // gets .csv because .1 is not the extension.
    const struct {
        QString base, ext, out;
    } cases[] = {
        {"Mission-M.1", "csv", "Mission-M.1.csv"},
        {"Mission-M.1", "xlsx", "Mission-M.1.xlsx"},
        {"Shocks Mission--", "csv", "Shocks Mission--.csv"},
        {"report.CSV", "csv", "report.CSV"},
        {"Mission-../up", "xlsx", "Mission-.._up.xlsx"},
        {"Mission-", "jpg", "Mission-.jpg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProposedFileName(c.base, c.ext), c.out);
}

TEST_F(ExportFixture, MissionFolderNames)
{
    MissionData.bValid = true;
    MissionData.sID = QStringLiteral("A17");
    // Start time 12:30:45 on day 45413; the peak folders write it as the date in the given pattern
    // followed by the clock as hh-nn-ss.
    MissionData.rec_starttime = 45413.0 + (12 * 3600 + 30 * 60 + 45) / 86400.0;
    const QString f = QStringLiteral("yyyy-mm-dd");
    // All and Visible use the plain mission folder; the peak kinds add a Peaks or Calibration
    // prefix and the start time, so each recording gets its own folder.
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::All, f), "Mission-A17");
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::Visible, f), "Mission-A17");
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::Peaks, f), "Peaks-Mission-A17-2024-05-01-12-30-45");
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::PeaksVisible, QStringLiteral("dd.mm.yy")),
              "Calibration-Mission-A17-01.05.24-12-30-45");

    // Without mission data the previous file's start never shows.
    MissionData.bValid = false;
    MissionData.sID = QStringLiteral("-");
    // Invalid mission data leaves the time part as two dashes, so the ID "-" yields four dashes
    // after Peaks-Mission.
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::All, f), "Mission--");
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::Peaks, f), "Peaks-Mission----");

    MissionData.sID = QStringLiteral("../..");
    // ../.. is cleaned to .._.. and its trailing dots dropped, leaving .._, so the folder cannot
    // climb out of the picked one.
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::All, f), "Mission-.._");
}

TEST_F(ExportFixture, SamplesFileNames)
{
    AddEvent({{0, 0, 0, 0}});
    AddEvent({{0, 0, 0, -7.9f}});
    EventList[1].MaxAxis = QStringLiteral("Z-neg");
    EventList[1].MaxSingle = 7.9f;
    // All and Visible name files by ID only, whether or not the event exists. The peak kinds add
    // the peak axis and the peak cut to a whole number, 7.9 giving 7, or None and 0 for an event
    // with no peak axis.
    EXPECT_EQ(SamplesFileName(TCsvEventsKind::All, 1), "ID-1.csv");
    EXPECT_EQ(SamplesFileName(TCsvEventsKind::Visible, 12), "ID-12.csv");
    EXPECT_EQ(SamplesFileName(TCsvEventsKind::Peaks, 1), "ID-1-Z-neg-7.csv");
    EXPECT_EQ(SamplesFileName(TCsvEventsKind::PeaksVisible, 0), "ID-0-None-0.csv");
}

// An infinite peak is named "INF", never 0 as if the event had no peak.
TEST_F(ExportFixture, InfinitePeakIsNamedINF)
{
    const float fInf = std::numeric_limits<float>::infinity();
    AddEvent({{0, fInf, 0, 0}});
    EventList[0].MaxAxis = QStringLiteral("X-pos");
    EventList[0].MaxSingle = fInf;
    EXPECT_EQ(SamplesFileName(TCsvEventsKind::Peaks, 0), "ID-0-X-pos-INF.csv");
    EXPECT_EQ(SamplesFileName(TCsvEventsKind::PeaksVisible, 0), "ID-0-X-pos-INF.csv");
}

// A long mission ID is the only part of a name that is shortened: the event ID, the
// spectrum type and the start text stay whole, and two long IDs stay apart.
TEST_F(ExportFixture, LongMissionIDsShortenOnlyTheIDPart)
{
    const QString sLong = QString(150, QLatin1Char('L'));
    EXPECT_EQ(MissionIDName(QStringLiteral("A/17")), "A_17");
    // Only an overlong ID is shortened: 39 characters are kept, then a tilde and eight characters
    // derived from the whole ID, which differ for these two IDs.
    EXPECT_EQ(MissionIDName(sLong), QString(39, QLatin1Char('L')) + "~89810365");
    EXPECT_EQ(MissionIDName(sLong + "x"), QString(39, QLatin1Char('L')) + "~9317e6a7");

    MissionData.bValid = true;
    MissionData.rec_starttime = 45413.0 + (12 * 3600 + 30 * 60 + 45) / 86400.0;
    MissionData.sID = sLong;
    const QString sCut = QString(39, QLatin1Char('L')) + "~89810365";
    const QString f = QStringLiteral("yyyy-mm-dd");
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::Peaks, f),
              "Peaks-Mission-" + sCut + "-2024-05-01-12-30-45");
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::PeaksVisible, f),
              "Calibration-Mission-" + sCut + "-2024-05-01-12-30-45");
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::All, f), "Mission-" + sCut);
    EXPECT_EQ(ProposedFileName(ShownEventBaseName({12, true, stPowerSpec, 0}), "csv"),
              "Mission-" + sCut + " ID-12 Power Spec.csv");
    EXPECT_EQ(ProposedFileName(ShownEventBaseName({13, false, stPowerSpec, 0}), "csv"),
              "Mission-" + sCut + " ID-13.csv");

    // Another recording of the same long ID and another start: another peaks folder.
    MissionData.rec_starttime += 1.0;
    // A start one day later changes only the date part of the peaks folder.
    EXPECT_EQ(MissionFolderName(TCsvEventsKind::Peaks, f),
              "Peaks-Mission-" + sCut + "-2024-05-02-12-30-45");
}

// --- Multi-file exports

TEST_F(ExportFixture, AllEventsIntoTheMissionFolder)
{
    MissionData.sID = QStringLiteral("A17");
    AddEvent({{5, 1, 0, 0}, {6, 2, 0, 0}});
    AddEvent({{9, 0.5f, 0, 0}});
    QStringList texts;
    QList<int> positions;
    // Each event becomes ID-n.csv in the mission folder, in event order. The progress callback
    // gets a text and the file's position, 0 and 1 here; its third argument is not checked.
    const QStringList files = ExportEventsToCsvFolder(
        TCsvEventsKind::All, Dir.Folder(), "yyyy-mm-dd", false, [&](const QString &s, int p, int) {
            texts << s;
            positions << p;
        });
    const QString folder = Dir.Path(QStringLiteral("Mission-A17"));
    EXPECT_EQ(files, (QStringList{folder + "/ID-0.csv", folder + "/ID-1.csv"}));
    EXPECT_EQ(positions, (QList<int>{0, 1}));
    EXPECT_EQ(texts.value(0), "Creating CSV exports...");
    const auto rows = ParseCsv(QString::fromLatin1(ReadBytes(folder + "/ID-1.csv")));
    ASSERT_EQ(rows.size(), 2u);
    // Event 1's single sample gives time 0 and a Total equal to its X value.
    EXPECT_EQ(rows[1], (QStringList{"0", "0.5", "0", "0", "0.5", ""}));
}

TEST_F(ExportFixture, VisibleEventsFollowTheCardFilterAndSkipStaleIDs)
{
    MissionData.sID = QStringLiteral("V");
    for (int i = 0; i < 4; ++i)
        AddEvent({{double(i), float(i), 0, 0}});
    // IDs 99 and -5 name no event and are skipped, while the visible list's order, 3 then 1, is
    // kept.
    VisibleEventIDs = {3, 1, 99};
    VisibleFilteredEventIDs = {1, -5};
    const QString folder = Dir.Path(QStringLiteral("Mission-V"));
    QStringList off =
        ExportEventsToCsvFolder(TCsvEventsKind::Visible, Dir.Folder(), "yyyy-mm-dd", false);
    EXPECT_EQ(off, (QStringList{folder + "/ID-3.csv", folder + "/ID-1.csv"}));
    const QString peaks = Dir.Path(QStringLiteral("Calibration-Mission-V--"));
    // With the last argument true the IDs come from VisibleFilteredEventIDs, so only event 1 is
    // written. Its Calibration folder's time part is two dashes because the fixture left the
    // mission data invalid.
    QStringList on =
        ExportEventsToCsvFolder(TCsvEventsKind::PeaksVisible, Dir.Folder(), "yyyy-mm-dd", true);
    EXPECT_EQ(on, (QStringList{peaks + "/ID-1-X-pos-1.csv"}));

    // An empty list still makes the folder, which stays empty.
    VisibleEventIDs.clear();
    MissionData.sID = QStringLiteral("E");
    EXPECT_TRUE(ExportEventsToCsvFolder(TCsvEventsKind::Visible, Dir.Folder(), "yyyy-mm-dd", false)
                    .isEmpty());
    EXPECT_TRUE(QFileInfo(Dir.Path("Mission-E")).isDir());
}

TEST_F(ExportFixture, NothingIsWrittenOutsideThePickedFolder)
{
    const QString picked = Dir.Path(QStringLiteral("picked"));
    QDir().mkpath(picked);
    // Parent steps, an absolute path, backslash separators and a device name; each file's
    // canonical path must lie inside the picked folder.
    for (const char *id : {"../..", "..", "/etc/x", "a\\..\\..\\b", "CON"}) {
        MissionData.sID = QString::fromLatin1(id);
        AddEvent({{1, 1, 1, 1}});
        const QStringList files =
            ExportEventsToCsvFolder(TCsvEventsKind::All, picked, "yyyy-mm-dd", false);
        ASSERT_FALSE(files.isEmpty());
        for (const QString &f : files) {
            const QString canon = QFileInfo(f).canonicalFilePath();
            EXPECT_TRUE(canon.startsWith(QFileInfo(picked).canonicalFilePath() + "/"))
                << canon.toStdString();
        }
    }
    // Only folders were made inside the picked one, nothing beside it.
    EXPECT_EQ(QDir(Dir.Folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"picked"});
}

TEST_F(ExportFixture, FailuresAreReportedAndLeaveGoodFilesAlone)
{
    const QString good = Dir.Path(QStringLiteral("good.csv"));
    WriteBytes(good, "GOOD");
    // A path below a file cannot be written.
    EXPECT_THROW(ExportShownEventToCsv({0, false, 0, 0}, good + "/x.csv"), EExport);
    // The failed export leaves the existing file's bytes untouched.
    EXPECT_EQ(ReadBytes(good), QByteArray("GOOD"));
    // A file, or a folder that does not exist, given as the picked folder also throws.
    EXPECT_THROW(ExportEventsToCsvFolder(TCsvEventsKind::All, good, "yyyy-mm-dd", false), EExport);
    EXPECT_THROW(
        ExportEventsToCsvFolder(TCsvEventsKind::All, Dir.Path("nowhere"), "yyyy-mm-dd", false),
        EExport);
    // The mission folder's name is taken by a file.
    MissionData.sID = QStringLiteral("F");
    AddEvent({{1, 1, 1, 1}});
    // A file named like the mission folder stops the folder from being made; the export must throw
    // EExport with a message.
    WriteBytes(Dir.Path(QStringLiteral("Mission-F")), "file");
    try {
        ExportEventsToCsvFolder(TCsvEventsKind::All, Dir.Folder(), "yyyy-mm-dd", false);
        ADD_FAILURE() << "no failure";
    } catch (const EExport &e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

} // namespace
