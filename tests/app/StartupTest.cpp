// Start-up and shutdown of the main window.

#include "ArdevoVersion.h"
#include "support/MainWindowHarness.h"

#include "JoltekFixture.h"
#include "TBackstageView.h"
#include "TLoadingPanel.h"
#include "TMainBackstage.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TRibbon.h"
#include "TTaskbarProgress.h"
#include "TWelcomePanel.h"
#include "uFrmUserManualIcon.h"
#include "uGlobalSharedVariables.h"
#include "uLoadRules.h"
#include "uWinTools1V4.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Tests the main form's start-up and shutdown through TMainWindowHarness, which builds a
// TZulMainForm and collects dialog requests and messages in h.Dialogs instead of showing them.
// Pure helpers come first: version text, caption, welcome-picture margins and manual captions,
// each checked against a table of cases. Each window test then builds its own harness, and options
// set before construction (the registry FileDir value, the settings folder) steer what start-up
// does. Some checks read the environment: whether the demo file and the doc_shock folder sit
// beside the program, and the available screen size.
TEST(VersionText, MinorAndReleaseGetTwoDigits)
{
    struct Case {
        TFileVersionNumbers v;
        const char *sText;
    };
    // Minor and release are padded to two digits, while wider values keep every digit and major is
    // never padded: {1, 2, 31} gives "1.02.31", {1, 123, 4} gives "1.123.04" and {12, 0, 100}
    // gives "12.00.100".
    const Case cases[] = {
        {{1, 2, 31}, "1.02.31"}, {{2, 10, 5}, "2.10.05"},     {{1, 123, 4}, "1.123.04"},
        {{0, 0, 0}, "0.00.00"},  {{12, 0, 100}, "12.00.100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatVersionText(c.v), QString::fromLatin1(c.sText)) << c.sText;
}

TEST(VersionText, CaptionCarriesVersionAndFileName)
{
    EXPECT_EQ(MainCaption("1.02.31"), "ZUL700 Ardevo v1.02.31");
    // With a file name, the caption gets a space and the name in square brackets after the
    // version.
    EXPECT_EQ(MainCaption("1.02.31", "trip.joltek"), "ZUL700 Ardevo v1.02.31 [trip.joltek]");
}

TEST(WelcomePicture, MarginsFollowThePanelSize)
{
    struct Case {
        QSize panel;
        int iHorizontal, iVertical;
    };
    // The cases agree with left/right margins of about 32.5% of the width and top/bottom margins
    // of 30% of the height, rounded to the nearest pixel: 2 wide gives 0.65 → 1, 5 high gives 1.5
    // → 2, and 1017 high gives 305.1 → 305.
    const Case cases[] = {
        {{1000, 800}, 325, 240},
        {{0, 0}, 0, 0},
        {{2, 5}, 1, 2},
        {{1920, 1017}, 624, 305},
    };
    for (const Case &c : cases) {
        // Each margin pair must be symmetric, and a zero-sized panel gets zero margins.
        const QMargins m = TWelcomePanel::PictureMargins(c.panel);
        EXPECT_EQ(m.left(), c.iHorizontal) << c.panel.width();
        EXPECT_EQ(m.right(), c.iHorizontal);
        EXPECT_EQ(m.top(), c.iVertical) << c.panel.height();
        EXPECT_EQ(m.bottom(), c.iVertical);
    }
}

TEST(WelcomePicture, PanelAppliesItsMarginsOnResize)
{
    TWelcomePanel panel;
    panel.resize(1000, 800);
    // The panel is shown before the first check, so the margins are the ones applied on resize
    // rather than only computed; the second resize to 400×200 gives 130 and 60 from the same
    // ratios.
    panel.show();
    EXPECT_EQ(panel.CurrentPictureMargins(), QMargins(325, 240, 325, 240));
    panel.resize(400, 200);
    EXPECT_EQ(panel.CurrentPictureMargins(), QMargins(130, 60, 130, 60));
}

TEST(MainWindowStartup, CaptionShowsTheProgramVersion)
{
    TMainWindowHarness h;
    // The build's version numbers, minor and release with at least two digits.
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(ARDEVO_VERSION_MAJOR)
                                .arg(ARDEVO_VERSION_MINOR, 2, 10, QLatin1Char('0'))
                                .arg(ARDEVO_VERSION_RELEASE, 2, 10, QLatin1Char('0'));
    // The full caption and ProgramVersionText must both match the version built from the build
    // constants, so the two cannot drift apart.
    EXPECT_EQ(h.Window->windowTitle(), "ZUL700 Ardevo v" + version);
    EXPECT_EQ(TZulMainForm::ProgramVersionText(), version);
}

TEST(MainWindowStartup, OpensInTheWelcomeState)
{
    TMainWindowHarness h;
    TZulMainForm &w = *h.Window;
    // A fresh window fronts the welcome panel, with no loading panel, no taskbar progress and
    // every dock hidden.
    EXPECT_EQ(w.FrontPage(), w.WellcomePanel);
    EXPECT_TRUE(w.pnlLoading->isHidden());
    EXPECT_FALSE(w.dxTaskbarProgress1->Active());
    for (QDockWidget *d : w.Docks->All())
        EXPECT_TRUE(d->isHidden()) << d->objectName().toStdString();
    for (const char *g : {"btngrpNavigator", "btngrpView", "btngrpLayout", "btngrpFiltering"}) {
        // ASSERT ends the test at the first missing group, so isHidden is never called through a
        // null pointer.
        ASSERT_NE(w.Ribbon->Group(g), nullptr) << g;
        EXPECT_TRUE(w.Ribbon->Group(g)->isHidden()) << g;
    }
    EXPECT_FALSE(w.Ribbon->Ribbon()->IsContextVisible(TMainRibbon::CONTEXT_OVERVIEW_TOOLS));
    EXPECT_FALSE(w.Ribbon->Ribbon()->IsContextVisible(TMainRibbon::CONTEXT_SHOCK_TOOLS));
    EXPECT_TRUE(TRibbon::IsItemEnabled(w.Ribbon->dxBarOpenNewFile));
    EXPECT_FALSE(w.IsLoading());
    // "None" is the file name held while nothing is loaded, and every sensor-present flag starts
    // false.
    EXPECT_EQ(sCurrentFileName, "None");
    EXPECT_FALSE(bTempPresent || bRHPresent || bPressurePresent || bLightPresent ||
                 bBatteryPresent || bA1Present || bA4Present);
    // The alarm level starts at 6.0, and the three cursor stopwatches are already started.
    EXPECT_FLOAT_EQ(w.AlarmLevel, 6.0f);
    EXPECT_TRUE(w.EventsCursorStopwatch.isValid());
    EXPECT_TRUE(w.ShockCursorStopwatch.isValid());
    EXPECT_TRUE(w.SensorsCursorStopwatch.isValid());
    // The chart repaint timer runs from start-up with a one-second interval.
    EXPECT_TRUE(w.ChartRepaintTimer->isActive());
    EXPECT_EQ(w.ChartRepaintTimer->interval(), 1000);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    // Where the window system does not maximise, the size it comes back to fits the screen.
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_LE(w.normalGeometry().width(), screen.width());
    EXPECT_LE(w.normalGeometry().height(), screen.height());
    // Start-up must not raise any message through the harness.
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

TEST(MainWindowStartup, NamedPartsCanBeFound)
{
    TMainWindowHarness h;
    const char *names[] = {"actFileOpen",
                           "actFileClose",
                           "actSetViewReport",
                           "actSetViewShock",
                           "actSetViewOverview",
                           "actAlarmSet",
                           "dxBarOpenNewFile",
                           "barbtnlrgOpenDemoFile",
                           "dxBarReport",
                           "dxBarLargeShockView",
                           "dxBarOverview",
                           "barbtnlrgPrint",
                           "barbtnlrgExport",
                           "barbtnlrgPrintOnly",
                           "barbtnlrgExportOnly",
                           "btngrpNavigator",
                           "btngrpView",
                           "btngrpLayout",
                           "btngrpFiltering",
                           "btngrpShock",
                           "btngrpFilter",
                           "btngrpAlarm",
                           "WellcomePanel",
                           "Image1",
                           "pnlLoading",
                           "PnlLoadingMsg",
                           "cxProgressBar1",
                           "dxDockPanelNavigator",
                           "dxDockPanelMissionDetails",
                           "dxDockPanelSensorGridBattery",
                           "dxDockPanelSensorGridTemp",
                           "MainPanel",
                           "ReportPanel",
                           "MainShockPanel",
                           "MainOverviewPanel",
                           "dxRibbonBackstageView1",
                           "bvgcLocations",
                           "bvgcRecentDocuments",
                           "bvgcRecentPaths",
                           "bvgcCurrentFolder",
                           "flwPnlHelpPdfs",
                           "cmbSettingsDefFileFilter",
                           "chboxShockChartPointAbsorption",
                           "chboxLoadAccAlarmFromFile",
                           "tedA1Name",
                           "tedA4Name",
                           "dxBarSpinAlarmAccMin",
                           "dxBarSpinAlarmAccMax",
                           "dxBarSpinAlarmA4Max",
                           "ChartRepaintTimer",
                           "dxTaskbarProgress1"};
    // findChild searches the whole object tree by objectName, so renaming any listed object fails
    // this test even if the code still reaches it through a member.
    for (const char *n : names)
        EXPECT_NE(h.Window->findChild<QObject *>(QString::fromLatin1(n)), nullptr) << n;
}

TEST(MainWindowStartup, ViewActionsAreCheckable)
{
    TMainWindowHarness h;
    // actFilterActive is not in the name list above; like the view actions it must be checkable
    // and start unchecked.
    for (const char *n : {"actSetViewReport", "actSetViewShock", "actSetViewOverview",
                          "actAlarmSet", "actFilterActive"}) {
        QAction *a = h.Window->Ribbon->Action(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_TRUE(a->isCheckable()) << n;
        EXPECT_FALSE(a->isChecked()) << n;
    }
    EXPECT_EQ(h.Window->Ribbon->actFileOpen->text(), "Open File");
    // The ribbon's dxBarOverview is labelled "Sensors", while the action actSetViewOverview is
    // labelled "Overview".
    EXPECT_EQ(h.Window->Ribbon->dxBarOverview->text(), "Sensors");
    EXPECT_EQ(h.Window->Ribbon->actSetViewOverview->text(), "Overview");
}

TEST(MainWindowStartup, DemoButtonShownExactlyWhenTheDemoFileExists)
{
    TMainWindowHarness h;
    // The button's visibility must match the demo file's existence in both directions, so the test
    // passes whether or not the demo file is installed.
    EXPECT_EQ(!h.Window->Ribbon->barbtnlrgOpenDemoFile->isHidden(),
              QFileInfo::exists(TZulMainForm::DemoFilePath()));
}

TEST(MainWindowStartup, UserManualPageListsTheManualsBesideTheProgram)
{
    TMainWindowHarness h;
    const QDir docs(TZulMainForm::ProgramFolder() + "/doc_shock");
    const QStringList files = docs.entryList(QDir::Files, QDir::Name);
    const std::pair<QString, QString> manuals[] = {
        {"ZUL700-Ardevo-Quick-Start.html", "ZUL700 Ardevo Quick Start.html"},
        {"ZUL700-Ardevo-Shock-Statistics.txt", "ZUL700 Ardevo Shock Statistics.txt"},
        {"ZUL700-Ardevo-User-Manual.html", "ZUL700 Ardevo User Manual.html"}};
    // The test requires exactly these three files in doc_shock, sorted by name; any extra or
    // missing file stops it here, before the frames are checked.
    ASSERT_EQ(files, QStringList({manuals[0].first, manuals[1].first, manuals[2].first}));
    const auto frames = h.Window->Backstage->Manuals();
    ASSERT_EQ(frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Frames are named by their index in the sorted list, and each caption is its file name
        // with hyphens replaced by spaces.
        EXPECT_EQ(frames[i]->objectName(), QStringLiteral("frmUserManualIcon_%1").arg(i));
        EXPECT_EQ(QFileInfo(frames[i]->DocumentPath()).fileName(), manuals[i].first);
        EXPECT_EQ(frames[i]->lblFileName->text(), manuals[i].second);
    }
}

TEST(UserManualIcon, CaptionReplacesHyphensAndKeepsTheExtension)
{
    EXPECT_EQ(TfrmUserManualIcon::ManualCaption("ZUL700-Ardevo-Quick-Start.html"),
              "ZUL700 Ardevo Quick Start.html");
    // A name without hyphens is shown unchanged, extension included.
    EXPECT_EQ(TfrmUserManualIcon::ManualCaption("plain.txt"), "plain.txt");
}

TEST(UserManualIcon, ClickHandsTheDocumentToTheSystem)
{
    QString opened;
    auto previous = TfrmUserManualIcon::OpenDocument();
    // OpenDocument() returns a replaceable handler by reference; the stub records the path instead
    // of opening it, and the old handler is put back right after the click so later tests get the
    // previous handler.
    TfrmUserManualIcon::OpenDocument() = [&](const QString &s) { opened = s; };
    TfrmUserManualIcon frame("/opt/x/doc_shock/a-b.txt");
    frame.imgUserManualClick();
    TfrmUserManualIcon::OpenDocument() = previous;
    EXPECT_EQ(opened, "/opt/x/doc_shock/a-b.txt");
    // The frame derives its caption from the path's file name alone, dropping the folder.
    EXPECT_EQ(frame.lblFileName->text(), "a b.txt");
}

// The start folder of the open dialog comes from the maker's registry value.
TEST(MainWindowStartup, OpenDialogStartsInTheRegistryFolder)
{
    TTempDir dir;
    struct Case {
        const char *sName;
        std::optional<QString> sFileDir;
        bool bKeyWithoutValue;
        QString sExpectedFolder;
    };
    const QString programFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    // A missing key, a key without a value and an empty value all fall back to the program folder;
    // a folder is used as given, and a file path yields the folder that holds it.
    const Case cases[] = {
        {"no key", std::nullopt, false, programFolder},
        {"key without FileDir", std::nullopt, true, programFolder},
        {"empty FileDir", QString(), false, programFolder},
        {"folder", dir.Folder(), false, dir.Folder()},
        {"file path", dir.Path("x.joltek"), false, dir.Folder()},
    };
    for (const Case &c : cases) {
        TMainWindowHarness::TOptions o;
        // A fresh harness per case keeps one case's registry setup from reaching the next.
        o.sRegistryFileDir = c.sFileDir;
        o.bRegistryKeyWithoutValue = c.bKeyWithoutValue;
        TMainWindowHarness h(o);
        h.Window->actFileOpenExecute(); // cancelled: no answer queued
        ASSERT_EQ(h.Dialogs.OpenRequests.size(), 1) << c.sName;
        // Both sides go through absolutePath, so the comparison ignores differences in how the
        // same folder is written.
        EXPECT_EQ(QDir(h.Dialogs.OpenRequests[0].sStartFolder).absolutePath(),
                  QDir(c.sExpectedFolder).absolutePath())
            << c.sName;
    }
}

TEST(MainWindowStartup, StartsWithoutASettingsFolder)
{
    TTempDir dir;
    // An ordinary file named "not-a-folder" stands where the settings folder's parent would be, so
    // the folder cannot be created.
    QFile blocker(dir.Path("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TMainWindowHarness::TOptions o;
    o.sSettingsFolder = dir.Path("not-a-folder/settings");
    TMainWindowHarness h(o);
    EXPECT_EQ(h.Window->FrontPage(), h.Window->WellcomePanel);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    h.Window->close();
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    // Start-up and close must both pass without a message, and neither may leave the settings
    // folder behind.
    EXPECT_FALSE(QFileInfo::exists(o.sSettingsFolder));
}

TEST(MainWindowStartup, CloseStopsTheWindowInOrder)
{
    TMainWindowHarness h;
    // close() must be accepted, and it stops the repaint timer.
    EXPECT_TRUE(h.Window->close());
    EXPECT_FALSE(h.Window->isVisible());
    EXPECT_FALSE(h.Window->ChartRepaintTimer->isActive());
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

TEST(MainWindowStartup, BackstageCoversTheWindowAndGoesAway)
{
    TMainWindowHarness h;
    TBackstageView *b = h.Window->Backstage->View();
    EXPECT_FALSE(b->IsShown());
    // Clicking the application button opens the backstage over the whole client area of the
    // window.
    h.Window->Ribbon->Ribbon()->ApplicationButton()->click();
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(b->geometry(), h.Window->rect());
    // The location list offers the recent files first.
    EXPECT_EQ(h.Window->Backstage->bvgcLocations->currentRow(),
              TMainBackstage::LOCATION_RECENT_FILES);
    EXPECT_FALSE(h.Window->Backstage->gbRecentDocumentsPane->isHidden());
    EXPECT_TRUE(h.Window->Backstage->gbRecentPathsPane->isHidden());
    b->HideView();
    EXPECT_FALSE(b->IsShown());
    // The user-manuals button opens the backstage directly on its manuals page, not on the
    // recent-files location shown above.
    h.Window->Ribbon->bbtnLUserManuals->click();
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(b->ActivePage(), h.Window->Backstage->PageUserManuals);
}

} // namespace
