// The export commands inside the real main window: dialogs, busy display, messages, files.
#include "support/MainWindowHarness.h"

#include "TChart.h"
#include "TClientDataSet.h"
#include "TDataGrid.h"
#include "TEventsChart.h"
#include "TExports.h"
#include "TLoadedTables.h"
#include "TLoadingPanel.h"
#include "TMainRibbon.h"
#include "TRadialMenu.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "ThreeEventsRecording.h"
#include "uCsvExport.h"

#include "TDocument.h"
#include "TNavigator.h"
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QProcess>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace
{

// An unreadable or missing file gives an empty array, so a failed export shows up as a failed
// count or prefix check rather than a crash.
QByteArray ReadAll(const QString &sPath)
{
    QFile f(sPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test starts from a fresh temporary folder holding the three-event recording, opened through
// the dialog, with the shock view showing event 1 and an empty "out" folder beside it.
class ExportsWindowTest : public testing::Test
{
protected:
    // The order matters: the file must be saved before it is opened, and Exports can only be read
    // once the window has the document. Dialogs.Clear comes last so that index 0 of SaveRequests
    // and Messages belongs to the test, not to the opening.
    void SetUp() override
    {
        // Three events of 40 samples at 1 ms, 2 s apart.
        Path = Dir.filePath(QStringLiteral("three.joltek"));
        SaveThreeEvents(Path, {40, 40, 40});
        ASSERT_EQ(H.OpenThroughDialog(Path), true);
        E = H.Window->Exports;
        H.Window->actSetViewShockExecute();
        H.Window->ShowShockEvent(1);
        Out = Dir.filePath(QStringLiteral("out"));
        QDir().mkpath(Out);
        H.Dialogs.Clear();
    }
    QString OutPath(const QString &sName) const { return Out + QLatin1Char('/') + sName; }

    // Declared first so that it is destroyed last, after the harness that has the recording open;
    // the recording and the export folder both live inside it.
    QTemporaryDir Dir;
    QString Path, Out;
    TMainWindowHarness H;
    // Points into H.Window and is set in SetUp; it is valid only while H lives.
    TExports *E = nullptr;
};

TEST_F(ExportsWindowTest, MenusHoldTheirItemsInOrder)
{
    // Collects the action texts in menu order, so the comparisons below check both which items are
    // there and their order.
    const auto captions = [](QMenu *m) {
        QStringList s;
        for (QAction *a : m->actions())
            s << a->text();
        return s;
    };
    EXPECT_EQ(captions(E->radmnuEventsCopyChart),
              (QStringList{"Copy to Clipboard", "Save as Image", "Export CSV", "Export XLSX"}));
    EXPECT_EQ(captions(E->barbtnEventsCSVSubItem),
              (QStringList{"Peaks Visible CSV Export", "Peaks CSV Export", "Export all to CSV",
                           "Export visible to CSV"}));
    EXPECT_EQ(captions(E->barbtnEventsExcelSubItem),
              (QStringList{"Export visible to XLSX", "Export all to XLSX"}));
    EXPECT_EQ(captions(E->radmnuSelectedShockCopyChart),
              (QStringList{"Print Chart", "Copy to Clipboard", "Save Chart as Image",
                           "Export to CSV", "Export to XLSX"}));
    EXPECT_EQ(
        captions(E->radmnuSensorsCopyChart),
        (QStringList{"Sensors Chart", "Save as Image", "Copy to Clipboard", "Export To XLSX"}));
    for (TRadialMenu *m :
         {E->radmnuTablesExportShock, E->radmnuTablesExportSensors, E->radmnuTablesExportBattery})
        EXPECT_EQ(captions(m), (QStringList{"Export to CSV", "Export to XLSX"}));
    EXPECT_EQ(E->cxButtonSelectedShockCopyChart->toolTip(), "Copy Chart");
}

// Event 1 has 40 samples, so the file holds 40 rows plus the header row: 41 CRLF line ends. Its
// first sample is x = 0.5 * 2 * (0 % 4) = 0, y = 0.25, z = -1, and total = sqrt(0.0625 + 1) =
// 1.0307764064…
TEST_F(ExportsWindowTest, ShownEventCsvAsTheChartShowsIt)
{
    H.Dialogs.QueueSaveFile(OutPath("ev.csv"));
    E->actExportShockToCSVExecute();
    ASSERT_EQ(H.Dialogs.SaveRequests.size(), 1);
    const TFileDialogRequest &r = H.Dialogs.SaveRequests[0];
    EXPECT_EQ(r.sTitle, "Save the Shock Event CSV file");
    EXPECT_EQ(r.sFileName, "Mission-- ID-1.csv");
    EXPECT_EQ(r.sDefaultExt, "csv");
    ASSERT_EQ(r.Filters.size(), 1);
    EXPECT_EQ(r.Filters[0].sPatterns, "*.csv");
    const QByteArray csv = ReadAll(OutPath("ev.csv"));
    EXPECT_EQ(csv.count("\r\n"), 41);
    EXPECT_TRUE(csv.startsWith("\"Time (msec)\",\"X (g)\",\"Y (g)\",\"Z (g)\",\"Total (g)\",\r\n"
                               "\"0\",\"0\",\"0.25\",\"-1\",\"1.03077640640442\",\r\n"));
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());

    // With spectral analysis on: the spectrum file of 64 lines, named after the type.
    H.Window->MainShockPanel->SelectedEvent->swtSpecAnalysis->setChecked(true);
    H.Dialogs.QueueSaveFile(OutPath("spec.csv"));
    E->actExportShockToCSVExecute();
    EXPECT_EQ(H.Dialogs.SaveRequests.last().sFileName, "Mission-- ID-1 Magnitude.csv");
    const QByteArray spec = ReadAll(OutPath("spec.csv"));
    EXPECT_TRUE(spec.startsWith("\"HZ\",\"X\",\"Y\",\"Z\",\"Total\",\r\n"));
    // The spectrum's 64 lines plus its header row give 65 line ends.
    EXPECT_EQ(spec.count("\r\n"), 65);
}

// Nothing is queued, so each of the four save dialogs comes back cancelled. All four requests are
// recorded, but no file is written and no message is shown.
TEST_F(ExportsWindowTest, CancelledDialogsWriteNothing)
{
    E->actExportShockToCSVExecute();
    E->barbtnTablesExportCSVSensorsClick();
    E->barbtnEventsXLSXAllShocksClick();
    E->barbtnEventsSaveChartasJPGClick();
    EXPECT_EQ(H.Dialogs.SaveRequests.size(), 4);
    EXPECT_TRUE(QDir(Out).isEmpty());
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());
}

// The export starts from the overview and must leave the window usable again: shock view checked,
// window enabled, loading panel hidden, main panel in front, bUIBusy cleared. Each event is
// written as its own file in a subfolder named after the mission.
TEST_F(ExportsWindowTest, MultiFileExportEndsInTheShockView)
{
    H.Window->actSetViewOverviewExecute();
    H.Dialogs.QueueFolder(Out);
    E->barbtnEventsCSVAllShocksClick();
    EXPECT_EQ(QDir(OutPath("Mission--")).entryList(QDir::Files),
              (QStringList{"ID-0.csv", "ID-1.csv", "ID-2.csv"}));
    EXPECT_TRUE(H.Window->Ribbon->actSetViewShock->isChecked());
    EXPECT_TRUE(H.Window->isEnabled());
    EXPECT_FALSE(H.Window->pnlLoading->isVisible());
    EXPECT_EQ(H.Window->FrontPage(), H.Window->MainPanel);
    EXPECT_FALSE(bUIBusy);
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());

    // A cancelled folder dialog still ends in the shock view, silently.
    H.Window->actSetViewOverviewExecute();
    // No folder is queued, so the folder dialog is cancelled.
    E->barbtnEventsCSVCalibrationClick();
    EXPECT_TRUE(H.Window->Ribbon->actSetViewShock->isChecked());
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());
}

// The cursor of the sensors table is moved to record 2 before each export and checked afterwards,
// so both exports must leave the user's current record where it was.
TEST_F(ExportsWindowTest, TableExportsKeepTheUsersRecord)
{
    // The whole file in the navigator window, so that the sensors table holds every row.
    const TTimeWindow &w = H.Window->Document->Window();
    // Widening the navigator window to the whole file and rebuilding the lists fills
    // cldsSensorsGridTemp with every row. That fill is what makes the CSV line count equal
    // RecordCount plus the header.
    H.Window->ApplyNavigatorWindow(w.FFileBeginTime, w.FFileEndTime);
    H.Window->Navigator->RebuildEventLists();
    TClientDataSet *s = H.Window->Tables->cldsSensorsGridTemp;
    ASSERT_GT(s->RecordCount(), 1);
    s->SetRecNo(2);
    H.Dialogs.QueueSaveFile(OutPath("sensors.csv"));
    E->barbtnTablesExportCSVSensorsClick();
    EXPECT_EQ(H.Dialogs.SaveRequests.last().sTitle, "Save the Sensors Grid to CSV file");
    EXPECT_EQ(H.Dialogs.SaveRequests.last().sFileName, "Sensors Mission--.csv");
    EXPECT_EQ(s->RecNo(), 2);
    const QByteArray csv = ReadAll(OutPath("sensors.csv"));
    EXPECT_EQ(csv.count("\r\n"), s->RecordCount() + 1);

    H.Dialogs.QueueSaveFile(OutPath("sensors.xlsx"));
    E->barbtnTablesExportXLSXSensorsClick();
    EXPECT_EQ(s->RecNo(), 2);
    EXPECT_EQ(H.Dialogs.SaveRequests.last().sFileName, "Sensors Mission--.xlsx");
    ASSERT_EQ(H.Dialogs.Messages.size(), 1);
    EXPECT_EQ(H.Dialogs.Messages[0].sText, "Excel sheet created");
    EXPECT_EQ(H.Dialogs.Messages[0].Kind, TMsgKind::Information);
    EXPECT_TRUE(QFile::exists(OutPath("sensors.xlsx")));
}

TEST_F(ExportsWindowTest, FailedWorkbookShowsItsErrorAndNoSuccess)
{
    // The folder does not exist, so writing the workbook fails: exactly one error message, no
    // "Excel sheet created", and the window back to enabled in the shock view.
    H.Dialogs.QueueSaveFile(OutPath("missing/folder/x.xlsx"));
    E->barbtnEventsXLSXAllShocksClick();
    ASSERT_EQ(H.Dialogs.Messages.size(), 1);
    EXPECT_EQ(H.Dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_TRUE(H.Window->isEnabled());
    EXPECT_TRUE(H.Window->Ribbon->actSetViewShock->isChecked());

    // A selection that no longer exists: a message, no file, no success.
    H.Dialogs.Clear();
    // The recording only has events 0 to 2, so an ID of 7 selects nothing.
    iSelectedEventID = 7;
    H.Dialogs.QueueSaveFile(OutPath("gone.xlsx"));
    E->barbtnShockSaveChartAsXLSXClick();
    ASSERT_EQ(H.Dialogs.Messages.size(), 1);
    EXPECT_EQ(H.Dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_FALSE(QFile::exists(OutPath("gone.xlsx")));
}

// The chart is resized before each save so the image size can be checked against it. The first
// three bytes FF D8 FF are JPEG's start-of-image marker, proving the data are JPEG even under a
// .png name.
TEST_F(ExportsWindowTest, ChartImagesAreJpegAtTheChartsSize)
{
    TChart *c = E->EventsChart();
    c->resize(523, 211);
    // A typed extension stays; the data are JPEG all the same.
    H.Dialogs.QueueSaveFile(OutPath("events.png"));
    E->barbtnEventsSaveChartasJPGClick();
    EXPECT_EQ(H.Dialogs.SaveRequests.last().sTitle, "Save the chart image");
    EXPECT_EQ(H.Dialogs.SaveRequests.last().sFileName, "Mission--.jpg");
    const QByteArray data = ReadAll(OutPath("events.png"));
    ASSERT_GE(data.size(), 3);
    EXPECT_EQ(data.left(3), QByteArray("\xFF\xD8\xFF"));
    QImageReader reader(OutPath("events.png"));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(523, 211));

    TChart *s = E->SensorsChart();
    s->resize(300, 200);
    H.Dialogs.QueueSaveFile(OutPath("sensors.jpg"));
    E->barbtnSensorsSaveAsJPGClick();
    EXPECT_EQ(QImageReader(OutPath("sensors.jpg")).size(), QSize(300, 200));

    // The selected-event chart: the spectrum chart while spectral analysis is on.
    TSelectedEventPanel *p = H.Window->MainShockPanel->SelectedEvent;
    p->swtSpecAnalysis->setChecked(true);
    EXPECT_EQ(E->SelectedEventChart(), p->chartSpecAnalysis);
    p->chartSpecAnalysis->resize(410, 190);
    // A name without an extension is written as typed, while the proposed name in the request
    // still ends in .jpg.
    H.Dialogs.QueueSaveFile(OutPath("spec"));
    E->barbtnShockSaveChartAsImageClick();
    EXPECT_EQ(H.Dialogs.SaveRequests.last().sFileName, "Mission-- ID-1.jpg");
    EXPECT_EQ(QImageReader(OutPath("spec")).size(), QSize(410, 190));
    p->swtSpecAnalysis->setChecked(false);
    EXPECT_EQ(E->SelectedEventChart(), p->Chart2);
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());

    // A name that cannot be written is reported.
    H.Dialogs.QueueSaveFile(OutPath("nowhere/x.jpg"));
    E->barbtnEventsSaveChartasJPGClick();
    ASSERT_EQ(H.Dialogs.Messages.size(), 1);
    EXPECT_EQ(H.Dialogs.Messages[0].Kind, TMsgKind::Error);
}

// Each copy replaces the clipboard image, so the image's size is read after every copy and must
// match the chart resized just before it.
TEST_F(ExportsWindowTest, ClipboardGetsTheChartAtItsSize)
{
    QClipboard *cb = QGuiApplication::clipboard();
    ASSERT_NE(cb, nullptr);
    TSelectedEventPanel *p = H.Window->MainShockPanel->SelectedEvent;
    p->Chart2->resize(350, 170);
    E->barbtnShockCopyChartToClipboardClick();
    EXPECT_EQ(cb->image().size(), QSize(350, 170));
    E->EventsChart()->resize(333, 144);
    E->barbtnEventsCopyChartToClipboardClick();
    const QImage img = cb->image();
    EXPECT_EQ(img.size(), QSize(333, 144));
    // The background is white.
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
    E->SensorsChart()->resize(222, 111);
    E->barbtnSensorsCopyChartToClipboardClick();
    EXPECT_EQ(cb->image().size(), QSize(222, 111));
}

} // namespace
