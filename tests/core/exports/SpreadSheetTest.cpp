/*
 * Writes XLSX workbooks into a temporary folder and reads them back to check the exports: the
 * helpers unzip one part of the package and pick cells out of the sheet XML with regular
 * expressions. The fixture tests call ResetSharedState before and after each test, because the
 * exporters read globals such as EventList, MissionData, iSelectedEventID and the visible-event
 * lists. Each test fills those globals or a TClientDataSet, sets the TSpreadSheetContext (date
 * pattern, progress callback, filter flag), calls one Export function and then checks sheet names,
 * cell values and types, rows, columns, styles and how failures behave.
 */
#include "ExportTestUtil.h"
#include "TClientDataSet.h"
#include "uShockSpectrum.h"
#include "uSpreadSheet.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Each test gets its own TTempDir and a fresh context, so files and settings never carry over from
// one test to the next.
class SpreadSheetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests that need a different mission ID, such as "1E5" or one with a control character,
        // overwrite it after this, before they export.
        ResetSharedState();
        MissionData.sID = QStringLiteral("A17");
    }
    void TearDown() override { ResetSharedState(); }
    // Sheets are numbered from 1 in the package; the result is empty when unzip does not finish
    // within 30 s.
    QString Sheet(const QString &sPath, int n)
    {
        return ZipPart(sPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n));
    }
    TTempDir Dir;
    TSpreadSheetContext Ctx;
};

// Two events: the first of three samples 0.5 ms apart, the second of one.
void TwoEvents()
{
    // Sample times are in milliseconds after StartTime, so the first sample at 1000 ms puts
    // 12:00:01.000 into the Start Time cell.
    EventList.StartTime = 45413.5; // 2024-05-01 12:00
    // The second sample has a total of sqrt(3² + 4² + 0²) = 5, which is the sheet's Acceleration
    // max (B2) and the Total in E7.
    AddEvent({{1000.0, 0.1f, 0, 0}, {1000.5, 3, 4, 0}, {1001.0, 0.5f, -2, 0}});
    // Only events 0 and 1 exist, so ID 2 is out of range in the failure test.
    AddEvent({{90000.0, 1, 1, 1}});
}

TEST(SheetNames, CleanedCutAndNeverEmpty)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"Event 7", "Event 7"},
        {"Event 7 Spectral Analysis", "Event 7 Spectral Analysis"},
        {"Mission-a/b:c*d?[e]\\f", "Mission-a_b_c_d__e__f"},
        {"'quoted'", "quoted"},
        {"''", "Sheet"},
        {"", "Sheet"},
        {"Mission-0123456789012345678901234", "Mission-01234567890123456789012"},
        {"history", "Sheet"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanSheetName(c.in), c.out) << c.in.toStdString();
}

TEST_F(SpreadSheetFixture, EventSheetLayout)
{
    TwoEvents();
    // Event 0 is the three-sample event, which gives rows 6 to 8.
    iSelectedEventID = 0;
    Ctx.sDateFormat = QStringLiteral("yyyy-mm-dd");
    const QString path = Dir.Path(QStringLiteral("e.xlsx"));
    QStringList progress;
    // The callback gets text, position and maximum; a one-sheet export reports 0/1 before the
    // sheet and 1/1 after it.
    Ctx.Progress = [&](const QString &s, int p, int m) {
        progress << QStringLiteral("%1 %2/%3").arg(s).arg(p).arg(m);
    };
    ExportEventToXlsx(path, Ctx);
    EXPECT_EQ(progress, (QStringList{"Creating Sheet 1 of 1 0/1", "Creating Sheet 1 of 1 1/1"}));
    EXPECT_EQ(SheetNames(path), QStringList{"Event 0"});
    const QString x = Sheet(path, 1);
    ASSERT_FALSE(x.isEmpty());

    // Head: texts, the start as text, the figures as numbers.
    EXPECT_EQ(CellValue(x, "A1"), "Start Time:");
    // The start is written as text in the context's date pattern, with milliseconds, and not as a
    // date serial.
    EXPECT_EQ(CellValue(x, "B1"), "2024-05-01 12:00:01.000");
    EXPECT_TRUE(IsStringCell(x, "B1"));
    EXPECT_EQ(CellValue(x, "D1"), "Event ID:");
    EXPECT_EQ(CellValue(x, "E1"), "0");
    EXPECT_FALSE(IsStringCell(x, "E1"));
    EXPECT_EQ(CellValue(x, "A2"), "Acceleration max:");
    EXPECT_EQ(CellValue(x, "B2"), "5");
    EXPECT_EQ(CellValue(x, "D2"), "IoT total:");
    EXPECT_EQ(CellValue(x, "A3"), "ToT total:");
    EXPECT_EQ(CellValue(x, "D3"), "IoT max:");
    // E3 only has to exist; its value is not pinned down here.
    EXPECT_FALSE(CellXml(x, "E3").isEmpty());
    // The start text is merged over B1:C1, which gives the long date two columns.
    EXPECT_TRUE(x.contains("<mergeCell ref=\"B1:C1\"/>"));

    // Titles and samples.
    EXPECT_EQ(CellValue(x, "A5"), "Time (msec)");
    EXPECT_EQ(CellValue(x, "E5"), "Total (g)");
    // Times are relative to the first sample: 1000, 1000.5 and 1001 ms become 0, 0.5 and 1.
    EXPECT_EQ(CellValue(x, "A6"), "0");
    // Event samples are floats widened to double, so 0.1f shows every digit of its double value,
    // unlike the table export in C3 further down.
    EXPECT_EQ(CellValue(x, "B6"), "0.1000000014901161");
    EXPECT_EQ(CellValue(x, "A7"), "0.5");
    EXPECT_EQ(CellValue(x, "E7"), "5");
    EXPECT_EQ(CellValue(x, "C8"), "-2");
    // Three samples fill rows 6 to 8, and no empty row 9 is written.
    EXPECT_TRUE(CellXml(x, "A9").isEmpty());
    EXPECT_FALSE(x.contains("<row r=\"9\""));

    // Frozen top five rows, row heights (30 and 28 px), five columns of 100 px.
    EXPECT_TRUE(x.contains("ySplit=\"5\"")) << x.toStdString();
    EXPECT_TRUE(x.contains("topLeftCell=\"A6\""));
    EXPECT_TRUE(x.contains("state=\"frozen\""));
    // Heights are in points, at 0.75 per pixel: 30 px gives 22.5 and 28 px gives 21.
    EXPECT_TRUE(x.contains("<row r=\"1\" ht=\"22.5\" customHeight=\"1\""));
    EXPECT_TRUE(x.contains("<row r=\"8\" ht=\"21\" customHeight=\"1\""));
    // Widths are pixels / 7, cut down to a multiple of 1/256: 100 / 7 = 14.2857… gives 3657/256 =
    // 14.28515625.
    EXPECT_TRUE(x.contains("<col min=\"1\" max=\"5\" width=\"14.28515625\" customWidth=\"1\"/>"))
        << x.toStdString();

    // Titles white and bold on blue, numbers with thin black borders, texts 12 point.
    const QString styles = ZipPart(path, QStringLiteral("xl/styles.xml"));
    // Title font: bold, 11 point, white; the fill below is blue and the border thin black.
    EXPECT_TRUE(styles.contains("<b/><sz val=\"11\"/><color rgb=\"FFFFFFFF\"/>"))
        << styles.toStdString();
    EXPECT_TRUE(styles.contains("<fgColor rgb=\"FF0000FF\"/>"));
    EXPECT_TRUE(styles.contains("<sz val=\"12\"/>"));
    EXPECT_TRUE(styles.contains("<left style=\"thin\"><color rgb=\"FF000000\"/></left>"));
}

// 150 samples 1 ms apart give a 1 kHz rate, so the bars run in steps of 7.8125 Hz up to 500 Hz,
// half that rate: 64 bars on rows 6 to 69.
TEST_F(SpreadSheetFixture, SpectrumSheetHasOneRowPerBar)
{
    EventList.NewEvent();
    for (int i = 0; i < 150; ++i)
        EventList.AddValues(i, float(std::sin(i * 0.3)), 0, 0);
    iSelectedEventID = 0;
    const QString path = Dir.Path(QStringLiteral("s.xlsx"));
    ExportEventSpectrumToXlsx(path, Ctx);
    EXPECT_EQ(SheetNames(path), QStringList{"Event 0 Spectral Analysis"});
    const QString x = Sheet(path, 1);
    EXPECT_EQ(CellValue(x, "A5"), "HZ");
    EXPECT_EQ(CellValue(x, "E5"), "Total");
    EXPECT_EQ(CellValue(x, "A6"), "7.8125");
    EXPECT_EQ(CellValue(x, "A69"), "500");
    EXPECT_TRUE(x.contains("<row r=\"69\""));
    EXPECT_FALSE(x.contains("<row r=\"70\""));
}

// The full export writes one sheet per event in ID order; the visible export follows the order of
// the chosen list and skips IDs that are not events, such as 42.
TEST_F(SpreadSheetFixture, AllAndVisibleEventWorkbooks)
{
    TwoEvents();
    AddEvent({{5, 2, 2, 2}});
    const QString all = Dir.Path(QStringLiteral("all.xlsx"));
    ExportAllEventsToXlsx(all, Ctx);
    EXPECT_EQ(SheetNames(all), (QStringList{"Event 0", "Event 1", "Event 2"}));

    VisibleEventIDs = {2, 0, 42};
    VisibleFilteredEventIDs = {1};
    const QString vis = Dir.Path(QStringLiteral("vis.xlsx"));
    // With the filter off, VisibleEventIDs decides the sheets; with it on, VisibleFilteredEventIDs
    // does.
    Ctx.bFilterActive = false;
    ExportVisibleEventsToXlsx(vis, Ctx);
    EXPECT_EQ(SheetNames(vis), (QStringList{"Event 2", "Event 0"}));
    Ctx.bFilterActive = true;
    ExportVisibleEventsToXlsx(vis, Ctx);
    EXPECT_EQ(SheetNames(vis), (QStringList{"Event 1"}));
}

// A workbook needs at least one sheet, so an empty EventList still gives one sheet, with no rows.
TEST_F(SpreadSheetFixture, NoEventsGiveOneEmptySheet)
{
    const QString path = Dir.Path(QStringLiteral("none.xlsx"));
    ExportAllEventsToXlsx(path, Ctx);
    EXPECT_EQ(SheetNames(path).size(), 1);
    EXPECT_FALSE(Sheet(path, 1).contains("<row"));
}

// The table belongs to pParent, which deletes it. The first row holds formula-like text and a NaN;
// the second is 1.5 s later and holds text that reads as a number.
TClientDataSet *SensorsTable(QObject *pParent)
{
    auto *t = new TClientDataSet(pParent);
    t->AddField(QStringLiteral("ID"), ftInteger);
    t->AddField(QStringLiteral("Timestamp"), ftDateTime);
    t->AddField(QStringLiteral("Temp"), ftSingle);
    t->AddField(QStringLiteral("Note"), ftString);
    t->AddField(QStringLiteral("Dew"), ftFloat);
    t->CreateDataSet();
    // 1.5 / 86400 of a day is 1.5 s, which gives the 12:00:01.500 expected in B4.
    const struct {
        int id;
        double ts;
        float temp;
        const char *note;
        double dew;
    } rows[] = {
        {0, 45413.5, 0.1f, "=SUM(A1:A2)", std::numeric_limits<double>::quiet_NaN()},
        {1, 45413.5 + 1.5 / 86400, 21.5f, "6.4", 3.25},
    };
    for (const auto &r : rows) {
        t->Append();
        t->Fields(0)->SetAsInteger(r.id);
        t->Fields(1)->SetAsDateTime(r.ts);
        t->Fields(2)->SetAsFloat(r.temp);
        t->Fields(3)->SetAsString(QString::fromLatin1(r.note));
        t->Fields(4)->SetAsFloat(r.dew);
        t->Post();
    }
    return t;
}

TEST_F(SpreadSheetFixture, TableSheetWithTheMissionLine)
{
    QObject owner;
    TClientDataSet *t = SensorsTable(&owner);
    // The cursor is moved first so that the test can check that the export puts it back on record
    // 2.
    t->SetRecNo(2);
    // "1E5" would read as 100000 in scientific notation; the test requires text.
    MissionData.sID = QStringLiteral("1E5");
    Ctx.sDateFormat = QStringLiteral("dd.mm.yyyy");
    const QString path = Dir.Path(QStringLiteral("t.xlsx"));
    ExportDataSetToXlsx(path, *t, Ctx);
    EXPECT_EQ(t->RecNo(), 2);
    // Table sheets are named "Mission-" followed by the mission ID.
    EXPECT_EQ(SheetNames(path), QStringList{"Mission-1E5"});
    const QString x = Sheet(path, 1);
    EXPECT_EQ(CellValue(x, "A1"), "Mission ID:");
    // The mission ID stays text although it reads as a number.
    EXPECT_EQ(CellValue(x, "B1"), "1E5");
    EXPECT_TRUE(IsStringCell(x, "B1"));
    // Row 1 holds the mission line, row 2 the field names, and the records start at row 3.
    EXPECT_EQ(CellValue(x, "A2"), "ID");
    EXPECT_EQ(CellValue(x, "B2"), "Timestamp");
    EXPECT_EQ(CellValue(x, "A3"), "0");
    EXPECT_EQ(CellValue(x, "B3"), "01.05.2024 12:00:00.000");
    EXPECT_TRUE(IsStringCell(x, "B3"));
    EXPECT_EQ(CellValue(x, "B4"), "01.05.2024 12:00:01.500");
    // A single-precision 0.1 is the number 0.1.
    EXPECT_EQ(CellValue(x, "C3"), "0.1");
    EXPECT_FALSE(IsStringCell(x, "C3"));
    // A text that starts with "=" is a string, never a formula; a number text is a number.
    EXPECT_EQ(CellValue(x, "D3"), "=SUM(A1:A2)");
    EXPECT_TRUE(IsStringCell(x, "D3"));
    EXPECT_FALSE(x.contains("<f>"));
    EXPECT_EQ(CellValue(x, "D4"), "6.4");
    EXPECT_FALSE(IsStringCell(x, "D4"));
    // NaN is an empty cell.
    EXPECT_FALSE(CellXml(x, "E3").isEmpty());
    EXPECT_FALSE(CellXml(x, "E3").contains("<v>"));
    EXPECT_EQ(CellValue(x, "E4"), "3.25");

    // Two rows are frozen here: the mission line and the titles.
    EXPECT_TRUE(x.contains("ySplit=\"2\""));
    EXPECT_TRUE(x.contains("<row r=\"1\" ht=\"22.5\" customHeight=\"1\""));
    EXPECT_TRUE(x.contains("<row r=\"2\" ht=\"21\" customHeight=\"1\""));
    EXPECT_TRUE(x.contains("<row r=\"4\" ht=\"21\" customHeight=\"1\""));
    // 140 px for "Timestamp", 80 px for the others.
    EXPECT_TRUE(x.contains("<col min=\"2\" max=\"2\" width=\"20\" customWidth=\"1\"/>"))
        << x.toStdString();
    EXPECT_TRUE(x.contains("<col min=\"1\" max=\"1\" width=\"11.42578125\" customWidth=\"1\"/>"));
}

TEST_F(SpreadSheetFixture, TableDateTimesInEveryDatePattern)
{
    TClientDataSet t;
    t.AddField(QStringLiteral("Timestamp"), ftDateTime);
    t.CreateDataSet();
    // Times are rounded to whole milliseconds before formatting, so a value can roll over into the
    // next day.
    const double days[] = {
        45413.0 + 0.4 / 86400000.0,        // 0.4 ms: still midnight
        45413.0 + 0.6 / 86400000.0,        // 0.6 ms: one millisecond
        45413.0 + 86399999.7 / 86400000.0, // rounds into the next day
        45413.0 + (23 * 3600 + 59 * 60 + 58.123) / 86400.0,
        45414.0,
    };
    for (double d : days) {
        t.Append();
        t.Fields(0)->SetAsDateTime(d);
        t.Post();
    }
    // The first three patterns are the known date choices; any other pattern goes through the
    // general formatter, which in the last case writes the day and month without leading zeros.
    const struct {
        const char *sPattern;
        const char *sTexts[5];
    } cases[] = {
        {"dd.mm.yyyy",
         {"01.05.2024 00:00:00.000", "01.05.2024 00:00:00.001", "02.05.2024 00:00:00.000",
          "01.05.2024 23:59:58.123", "02.05.2024 00:00:00.000"}},
        {"yy-mm-dd",
         {"24-05-01 00:00:00.000", "24-05-01 00:00:00.001", "24-05-02 00:00:00.000",
          "24-05-01 23:59:58.123", "24-05-02 00:00:00.000"}},
        {"mm.dd.yy",
         {"05.01.24 00:00:00.000", "05.01.24 00:00:00.001", "05.02.24 00:00:00.000",
          "05.01.24 23:59:58.123", "05.02.24 00:00:00.000"}},
        // Not one of the date choices: the general formatter.
        {"d/m/yyyy",
         {"1/5/2024 00:00:00.000", "1/5/2024 00:00:00.001", "2/5/2024 00:00:00.000",
          "1/5/2024 23:59:58.123", "2/5/2024 00:00:00.000"}},
    };
    for (const auto &c : cases) {
        Ctx.sDateFormat = QString::fromLatin1(c.sPattern);
        // The same path is reused, so each export replaces the file the previous pattern wrote.
        const QString path = Dir.Path(QStringLiteral("d.xlsx"));
        ExportDataSetToXlsx(path, t, Ctx);
        const QString x = Sheet(path, 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(CellValue(x, QStringLiteral("A%1").arg(i + 3)),
                      QString::fromLatin1(c.sTexts[i]))
                << c.sPattern << " row " << i;
    }
}

// CellValue returns the raw XML text, so the expected values hold the escaped forms.
TEST_F(SpreadSheetFixture, AwkwardTextsGiveAValidWorkbook)
{
    TClientDataSet t;
    t.AddField(QStringLiteral("Name <&>"), ftString);
    t.CreateDataSet();
    for (const QString &v : {QStringLiteral("a\x01"
                                            "b"),
                             QStringLiteral("<x & y>"), QString(40000, QLatin1Char('z')),
                             QStringLiteral("\u00B0C \u20AC")}) {
        t.Append();
        t.Fields(0)->SetAsString(v);
        t.Post();
    }
    // In the sheet name \x02, ":" and "/" each become "_"; in the cell the control character is
    // written in the _x0002_ form.
    MissionData.sID = QStringLiteral("M\x02:1/2");
    const QString path = Dir.Path(QStringLiteral("w.xlsx"));
    ExportDataSetToXlsx(path, t, Ctx);
    EXPECT_EQ(SheetNames(path), QStringList{"Mission-M__1_2"});
    const QString x = Sheet(path, 1);
    EXPECT_EQ(CellValue(x, "A2"), "Name &lt;&amp;&gt;");
    EXPECT_EQ(CellValue(x, "A4"), "&lt;x &amp; y&gt;");
    // 40000 characters are cut to 32767, the limit for one cell's text.
    EXPECT_EQ(CellValue(x, "A5").size(), 32767);
    EXPECT_EQ(CellValue(x, "A6"), "\u00B0C \u20AC");
    // Character 1 from the first record does not appear anywhere in the sheet XML.
    EXPECT_FALSE(x.contains(QChar(1)));
    EXPECT_EQ(CellValue(x, "B1"), "M_x0002_:1/2");
}

TEST_F(SpreadSheetFixture, SensorsWorkbookKeepsAnEmptyBatterySheet)
{
    QObject owner;
    TClientDataSet *t = SensorsTable(&owner);
    // An empty dataset with no fields still gives a "Battery" sheet with no cells.
    TClientDataSet battery; // no battery channel: the table was never built
    const QString path = Dir.Path(QStringLiteral("sensors.xlsx"));
    QStringList progress;
    // The callback joins the text and the position, so "Creating Sheet 1 of 20" is the message
    // "Creating Sheet 1 of 2" at position 0.
    Ctx.Progress = [&](const QString &s, int p, int) { progress << s + QString::number(p); };
    ExportSensorsToXlsx(path, *t, battery, Ctx);
    EXPECT_EQ(progress, (QStringList{"Creating Sheet 1 of 20", "Creating Sheet 2 of 21",
                                     "Creating Sheet 2 of 22"}));
    EXPECT_EQ(SheetNames(path), (QStringList{"Sensors", "Battery"}));
    const QString x = Sheet(path, 1);
    EXPECT_EQ(CellValue(x, "A1"), "ID");
    EXPECT_EQ(CellValue(x, "A2"), "0");
    EXPECT_TRUE(x.contains("ySplit=\"2\""));
    EXPECT_FALSE(Sheet(path, 2).contains("<c "));
}

// Names are compared case-insensitively after cleaning, so "sensors" and "'Sensors'" clash with
// "Sensors" and get " (2)" and " (3)".
TEST_F(SpreadSheetFixture, UniqueSheetNames)
{
    TSpreadSheet book(Dir.Path(QStringLiteral("u.xlsx")));
    book.AddSheet(QStringLiteral("Sensors"));
    book.AddSheet(QStringLiteral("sensors"));
    book.AddSheet(QStringLiteral("'Sensors'"));
    book.AddSheet(QString(40, QLatin1Char('x')));
    // The repeated 40-character name is cut to 27 characters so that " (2)" still fits within 31.
    book.AddSheet(QString(40, QLatin1Char('x')));
    book.Save();
    EXPECT_EQ(SheetNames(Dir.Path(QStringLiteral("u.xlsx"))),
              (QStringList{"Sensors", "sensors (2)", "Sensors (3)", QString(31, QLatin1Char('x')),
                           QString(27, QLatin1Char('x')) + " (2)"}));
}

// Only events 0 and 1 exist; each of -1, 2 and 1000 must throw before anything replaces the
// existing file.
TEST_F(SpreadSheetFixture, FailuresWriteNothingAndKeepTheGoodFile)
{
    TwoEvents();
    const QString good = Dir.Path(QStringLiteral("good.xlsx"));
    WriteBytes(good, "GOOD");
    for (int id : {-1, 2, 1000}) {
        iSelectedEventID = id;
        EXPECT_THROW(ExportEventToXlsx(good, Ctx), EExport);
        EXPECT_THROW(ExportEventSpectrumToXlsx(good, Ctx), EExport);
    }
    EXPECT_EQ(ReadBytes(good), QByteArray("GOOD"));
    // A folder that cannot hold the file.
    EXPECT_THROW(ExportAllEventsToXlsx(good + "/x.xlsx", Ctx), EExport);
    // No temporary file stays behind.
    EXPECT_EQ(QDir(Dir.Folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"good.xlsx"});
}

TEST_F(SpreadSheetFixture, TooManyRowsIsReportedNotWritten)
{
    TClientDataSet t;
    t.AddField(QStringLiteral("A"), ftInteger);
    t.CreateDataSet();
    // Reserve only sets aside room for the rows; the row count is set by the loop.
    t.Reserve(XlsxMaxRows);
    // XlsxMaxRows - 1 records plus the mission line and the title row need one row more than a
    // sheet can hold.
    for (int i = 0; i < XlsxMaxRows - 1; ++i) {
        t.Append();
        t.Fields(0)->SetAsInteger(i);
        t.Post();
    }
    const QString path = Dir.Path(QStringLiteral("big.xlsx"));
    // With the mission line and the titles the sheet would need 1,048,577 rows.
    try {
        ExportDataSetToXlsx(path, t, Ctx);
        ADD_FAILURE() << "no failure";
    } catch (const EExport &e) {
        EXPECT_TRUE(e.Message().contains("1,048,576")) << e.Message().toStdString();
    }
    // The limit is checked before any file is written.
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
