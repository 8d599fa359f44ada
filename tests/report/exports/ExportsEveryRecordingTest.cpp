// Exports of recordings that lack a part (no shock events, no battery channel), started the
// way a user starts them: a click on a panel's "Export Table" button or on the sensors chart's
// "Copy" button, then a click on the menu item.
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include "../../core/exports/ExportTestUtil.h"
#include "TClientDataSet.h"
#include "TDocument.h"
#include "TExports.h"
#include "TLoadedTables.h"
#include "TMainRibbon.h"
#include "TRadialMenu.h"
#include "TTableLinks.h"
#include "uGlobalSharedVariables.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// What the user clicks: a button that opens a menu, and the menu's item.
struct TClickPath {
    const char *sButton;
    const char *sMenu;
    const char *sItem;
    const char *sFile;
    bool bWorkbook;
};

const TClickPath Paths[] = {
    {"btnSensorTableExport", "radmnuTablesExportSensors", "barbtnTablesExportCSVSensors",
     "sensors.csv", false},
    {"btnSensorTableExport", "radmnuTablesExportSensors", "barbtnTablesExportXLSXSensors",
     "sensors.xlsx", true},
    {"btnBatteryTableExport", "radmnuTablesExportBattery", "barbtnTablesExportCSVBattery",
     "battery.csv", false},
    {"btnBatteryTableExport", "radmnuTablesExportBattery", "barbtnTablesExportXLSXBattery",
     "battery.xlsx", true},
    {"btnToolsSensorsChartCopy", "radmnuSensorsCopyChart", "barbtnSensorsExportToXLSX",
     "measurements.xlsx", true},
};

class ExportsEveryRecordingTest : public testing::Test
{
protected:
    void Open(const TTestRecording &r)
    {
        const QString path = r.Save(Dir, QStringLiteral("rec.joltek"));
        ASSERT_EQ(H.OpenThroughDialog(path), true);
        // The whole file in the navigator window: the tables hold every reading.
        const TTimeWindow &w = H.Window->Document->Window();
        H.Window->ApplyNavigatorWindow(w.FFileBeginTime, w.FFileEndTime);
        QDir().mkpath(Dir.Path(QStringLiteral("out")));
        H.Dialogs.Clear();
    }

    // The Sensors view, where the sensors chart and the two tables are.
    void ShowSensorsView()
    {
        ASSERT_TRUE(H.Window->Ribbon->actSetViewOverview->isEnabled());
        H.Window->Ribbon->actSetViewOverview->trigger();
        QCoreApplication::processEvents();
    }

    // Clicks the button and then the item of the menu it opens; the save dialog answers
    // sFile.
    void Click(const TClickPath &p)
    {
        QToolButton *b = H.Window->findChild<QToolButton *>(QString::fromLatin1(p.sButton));
        ASSERT_NE(b, nullptr) << p.sButton;
        auto *menu = H.Window->findChild<TRadialMenu *>(QString::fromLatin1(p.sMenu));
        ASSERT_NE(menu, nullptr) << p.sMenu;
        // The table's dock is shown so that its button can be clicked.
        for (QWidget *w = b; w; w = w->parentWidget())
            if (auto *dock = qobject_cast<QDockWidget *>(w))
                dock->show();
        ASSERT_TRUE(b->isVisible()) << p.sButton;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(20);
        ASSERT_TRUE(menu->isVisible()) << p.sButton << " opened no menu";
        QAction *a = menu->Item(QString::fromLatin1(p.sItem));
        ASSERT_NE(a, nullptr) << p.sItem;
        H.Dialogs.QueueSaveFile(Dir.Path(QStringLiteral("out/") + p.sFile));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QCoreApplication::processEvents();
    }

    // The window is usable, in a view the file has (a workbook ends in sView, a CSV file
    // leaves the Sensors view as it was), with the message of the export's kind and a file
    // that reads back.
    void ExpectDone(const TClickPath &p, const char *sView, int iCsvLines)
    {
        SCOPED_TRACE(std::string(p.sItem));
        EXPECT_TRUE(H.Window->isEnabled());
        EXPECT_FALSE(bUIBusy);
        const char *sNow = p.bWorkbook ? sView : "actSetViewOverview";
        EXPECT_TRUE(H.Window->Ribbon->Action(QString::fromLatin1(sNow))->isChecked()) << sNow;
        const QString file = Dir.Path(QStringLiteral("out/") + p.sFile);
        if (p.bWorkbook) {
            ASSERT_EQ(H.Dialogs.Messages.size(), 1);
            EXPECT_EQ(H.Dialogs.Messages[0].sText, "Excel sheet created");
            EXPECT_EQ(H.Dialogs.Messages[0].Kind, TMsgKind::Information);
            EXPECT_TRUE(ZipPart(file, QStringLiteral("xl/workbook.xml")).contains("<sheet "));
        } else {
            EXPECT_TRUE(H.Dialogs.Messages.isEmpty());
            EXPECT_EQ(int(ParseCsv(QString::fromLatin1(ReadBytes(file))).size()), iCsvLines);
        }
        H.Dialogs.Clear();
    }

    TTempDir Dir;
    TMainWindowHarness H;
};

TTestRecording Readings(bool bBattery, bool bEvents)
{
    TTestRecording r;
    for (int i = 0; i < 5; ++i) {
        r.Channels["T"].push_back({60.0 * i, 20 + i});
        r.Channels["RH"].push_back({60.0 * i, 50});
        if (bBattery)
            r.Channels["BAT"].push_back({60.0 * i, 3.6});
    }
    if (bEvents)
        r.Events = {{30, 7}, {150, 3}};
    return r;
}

} // namespace

// A file without shock events has no Shock view: each export ends in the Sensors view, the
// window usable and the message of its kind shown (a closed all-shocks table once made the
// end of every workbook fail, and the window stayed disabled).
TEST_F(ExportsEveryRecordingTest, WithoutEventsEveryTableExportEndsInTheSensorsView)
{
    Open(Readings(true, false));
    ASSERT_TRUE(bNoShockData);
    ASSERT_FALSE(H.Window->Ribbon->actSetViewShock->isEnabled());
    for (const TClickPath &p : Paths) {
        ShowSensorsView();
        Click(p);
        // Five readings and the title line.
        ExpectDone(p, "actSetViewOverview", 6);
    }
}

// Without a battery channel the battery table stays closed: its files hold no rows but are
// still written and read back, and the exports end as usual in the Shock view.
TEST_F(ExportsEveryRecordingTest, WithoutBatteryTheBatteryExportsWriteEmptyFiles)
{
    Open(Readings(false, true));
    ASSERT_FALSE(H.Window->Tables->cldsSensorsGridBattery->Active());
    for (const TClickPath &p : Paths) {
        ShowSensorsView();
        Click(p);
        const bool bBattery = QByteArray(p.sFile).startsWith("battery");
        ExpectDone(p, "actSetViewShock", bBattery ? 1 : 6);
    }
}
