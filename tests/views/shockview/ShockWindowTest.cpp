// The selected-event area inside the real main window.
#include "support/MainWindowHarness.h"

#include "JoltekFixture.h"
#include "TAxisTitle.h"
#include "TChart.h"
#include "TColorLine.h"
#include "TEventsChart.h"
#include "TOptionsPage.h"
#include "TPointMarker.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "TValueCursor.h"
#include "uEvents.h"

#include <QComboBox>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

constexpr double Start = 45398.25;
// Ms is one millisecond in the day units of Start, since a day holds 86,400,000 ms.
constexpr double Ms = 1.0 / 86400000.0;

// Each test writes a fresh three-event file into a temporary directory and opens it through the
// window's open dialog, so the main window already holds the events when the body runs. Panel then
// points at the selected-event panel the window itself owns.
class ShockWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Three events of 40 samples at 1 ms, 2 s apart, peaks growing with the event.
        TJoltekFixture f;
        f.Creator(QStringLiteral("zul700_fetch.exe")).Start(Start);
        f.Channels({"ACC x", "ACC y", "ACC z"});
        double t = 0;
        for (int e = 0; e < 3; ++e) {
            for (int i = 0; i < 40; ++i) {
                // X of sample i in event e is 0.5 (e + 1) (i mod 4): event 2 peaks at 0.5 · 3 · 3
                // = 4.5 g, and its sample 1 reads 1.5 g, which the first test checks.
                f.Row(t, {0.5 * (e + 1) * (i % 4), 0.25, -1.0});
                t += Ms;
            }
            f.Separator(t);
            t += 2000 * Ms;
        }
        Path = Dir.filePath(QStringLiteral("three.joltek"));
        f.Save(Path);
        // A fatal failure inside SetUp skips the test body, so a file that fails to open never
        // reaches the checks with Panel still null.
        ASSERT_EQ(H.OpenThroughDialog(Path), true);
        Panel = H.Window->MainShockPanel->SelectedEvent;
    }

    QTemporaryDir Dir;
    QString Path;
    TMainWindowHarness H;
    TSelectedEventPanel *Panel = nullptr;
};

TEST_F(ShockWindowTest, TheWindowShowsAnEventAndMarksItOnTheOtherCharts)
{
    // The call goes to the window rather than the panel, which is what also moves the markers on
    // the other charts checked below.
    H.Window->ShowShockEvent(2);
    EXPECT_EQ(iSelectedEventID, 2);
    ASSERT_TRUE(Panel->EventShown());
    EXPECT_EQ(Panel->Series2->data()->size(), 40);
    EXPECT_DOUBLE_EQ(Panel->Series2->data()->at(1)->value, 1.5);

    // Event 2 starts after two events of 40 ms and two gaps of 2 s.
    const double D = Start + 4080 * Ms;
    auto *nav = H.Window->findChild<TPointMarker *>(QStringLiteral("ChartCursorShockNav"));
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->Active());
    EXPECT_DOUBLE_EQ(nav->XValue(), D);
    // The marker's Y is the peak total magnitude: sqrt(4.5² + 0.25² + 1²) = sqrt(21.3125).
    EXPECT_FLOAT_EQ(float(nav->YValue()), 4.6165463f); // |(4.5, 0.25, -1)| g
    auto *line = H.Window->findChild<TColorLine *>(QStringLiteral("ChartLineNav"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Active());
    EXPECT_DOUBLE_EQ(line->Value(), D);
    // The events chart's cursor and time line and the sensors chart's time line follow.
    TEventsChart *events = H.Window->MainShockPanel->EventsChart;
    EXPECT_TRUE(events->Chart1SelectedEventCursor->Active());
    EXPECT_DOUBLE_EQ(events->Chart1SelectedEventCursor->XValue(), D);
    EXPECT_TRUE(events->ChartLineShock->Active());
    EXPECT_DOUBLE_EQ(events->ChartLineShock->Value(), D);
    TColorLine *lineOV = H.Window->MainOverviewPanel->SensorsChart->ChartLineOV;
    EXPECT_TRUE(lineOV->Active());
    EXPECT_DOUBLE_EQ(lineOV->Value(), D);

    // An index beyond the list clears the area and moves no mark.
    H.Window->ShowShockEvent(3);
    EXPECT_FALSE(Panel->EventShown());
    EXPECT_TRUE(Panel->Series2->data()->isEmpty());
    EXPECT_DOUBLE_EQ(nav->XValue(), D);
}

TEST_F(ShockWindowTest, ActionsExistOnceAndTheRibbonRunsThem)
{
    // Each action name must resolve to exactly one object in the window tree, so findChild by name
    // returns the panel's own action, as the next two checks confirm.
    for (const char *name : {"actShockShowTotal", "actShockShowEvents", "actShockShowTable",
                             "actShockShowX", "actShockGAxisLock", "actFilterActive"})
        EXPECT_EQ(H.Window->findChildren<QAction *>(QString::fromLatin1(name)).size(), 1) << name;
    EXPECT_EQ(H.Window->findChild<QAction *>(QStringLiteral("actShockShowTotal")),
              Panel->actShockShowTotal);
    EXPECT_EQ(H.Window->findChild<QAction *>(QStringLiteral("actSetViewShock")),
              Panel->actSetViewShock);

    auto *lock = H.Window->findChild<QToolButton *>(QStringLiteral("dxBarShockGAxisLock"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->defaultAction(), Panel->actShockGAxisLock);
    // The ribbon button carries the panel's lock action, so one click unlocks the selected-event
    // chart's value axis, and the button text then offers to lock it again.
    lock->click();
    EXPECT_FALSE(Panel->Chart2->ValueAxisLocked());
    EXPECT_EQ(lock->text(), "Lock Acc. Axis");
}

TEST_F(ShockWindowTest, TheEventsChartFollowsItsActions)
{
    TEventsChart *events = H.Window->MainShockPanel->EventsChart;
    // Switching to the shock view first leaves the events chart visible, so each toggle below
    // flips it from a known state.
    H.Window->actSetViewShockExecute();
    ASSERT_FALSE(events->isHidden());
    Panel->actShockShowEventsExecute();
    EXPECT_TRUE(events->isHidden());
    Panel->actShockShowEventsExecute();
    EXPECT_FALSE(events->isHidden());

    // The events chart's value axis starts locked, and its own G-axis lock action unlocks it.
    ASSERT_TRUE(events->Chart1->ValueAxisLocked());
    Panel->actShockEventsGAxisLockExecute();
    EXPECT_FALSE(events->Chart1->ValueAxisLocked());
}

TEST_F(ShockWindowTest, EventsChartTitleIsCentredOnlyAbove120Pixels)
{
    H.Window->actSetViewShockExecute();
    TEventsChart *events = H.Window->MainShockPanel->EventsChart;
    auto *title = events->Chart1->findChild<TAxisTitle *>();
    ASSERT_NE(title, nullptr);
    // At a height of exactly 120 px the title stays uncentred; one more pixel centres it.
    events->resize(events->width(), 120);
    EXPECT_FALSE(title->Centred());
    events->resize(events->width(), 121);
    EXPECT_TRUE(title->Centred());
}

TEST_F(ShockWindowTest, OverlayUsesTheWindowsPatternsAndStopwatch)
{
    // The panel's cursor timing uses the window's stopwatch object, not one of its own.
    EXPECT_EQ(Panel->CursorStopwatch(), &H.Window->ShockCursorStopwatch);
    H.Window->actSetViewShockExecute();
    H.Window->ShowShockEvent(1);
    Panel->Chart2ToolValueCursor->SetXValue(1.0);
    QComboBox *acc = H.Window->Options->cmbSettingsAccDec;
    const int oneDecimal = acc->findText(QStringLiteral("0.0"));
    ASSERT_GE(oneDecimal, 0);
    // Choosing the "0.0" accuracy in the options page changes the pattern the overlay uses for
    // acceleration, which only shows once the chart is rendered.
    acc->setCurrentIndex(oneDecimal);
    Panel->Chart2->RenderToImage(QSize(800, 300));
    // Text 7 is the X reading: the cursor at 1.0 ms of event 1 stands on sample 1, X = 0.5 · 2 · 1
    // = 1.0 g.
    EXPECT_EQ(Panel->Chart2Overlay().Texts().value(7), "X: 1.0 g ");
    EXPECT_EQ(Panel->Chart2Overlay().Texts().value(0), "Event ID: 1 ");
}

} // namespace
