// The sensors chart on its own, bound to a document, over series filled in the test.
#include "TChart.h"
#include "TClientDataSet.h"
#include "TColorGallery.h"
#include "TColorLine.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TPointMarker.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TValueCursor.h"
#include "ToolkitFormat.h"
#include "uGlobalSharedVariables.h"
#include "uLoadCompletion.h"
#include "uOtherSensors.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <thread>

namespace
{

using K = TChannelKind;
using S = TSensorAxisSlot;

// 2024-01-02 00:00 in days.
const double Day0 = 45293.0;
// Keys on the time axis are in days, so an hour is 1/24 and the document window set in SetUp runs
// from Day0 to Day0 + 10/24.
const double Hour = 1.0 / 24;

// Each test gets a fresh document and a shown 1200 × 500 chart bound to it in the Overview view.
// Six series are filled, every sensor is flagged present, and all four axes start on None, so no
// series leaves the parking axis until a test assigns one.
class SensorsChartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Shared globals such as presence flags, analog names and the busy flag are cleared before
        // the chart is built, so no earlier test's values reach its construction.
        ResetSharedState();
        Doc = std::make_unique<TDocument>();
        Chart = std::make_unique<TSensorsChart>();
        Chart->resize(1200, 500);
        Chart->show();
        // The Overview view is checked before binding; the overlay, the invitation and the
        // cursor's grid sync all behave differently outside this view, as the later tests show.
        Chart->actSetViewOverview->setChecked(true);
        Chart->Bind(Doc.get());
        // Raising all eleven presence flags makes every sensor count as present for the combos and
        // for the assignment path.
        for (bool *p :
             {&bTempPresent, &bTempPPresent, &bTempRHPresent, &bPressurePresent, &bRHPresent,
              &bLightPresent, &bBatteryPresent, &bA1Present, &bA2Present, &bA3Present, &bA4Present})
            *p = true;
        // Hourly samples over ten hours: temperature 20 .. 25, pressure 1000 + hour.
        Fill(K::Temp, [](int h) { return 20 + h / 2.0; });
        Fill(K::Pressure, [](int h) { return 1000.0 + h; });
        Fill(K::RH, [](int h) { return 40.0 + h; });
        Fill(K::A1, [](int h) { return 0.5 * h; });
        Fill(K::A2, [](int h) { return 3.0 + h; });
        Fill(K::Battery, [](int) { return 3.6; });
        // The combos are filled before SelectNoneOnAll, so each of the four slots starts on its
        // None entry and the model holds code 0 everywhere.
        Controls().FillCombos(SensorAxisComboItems());
        Controls().SelectNoneOnAll();
        // The window equals the span of the filled samples, hour 0 to hour 10, so the time axis
        // starts synced with the document.
        Doc->SetTimeWindow(Day0, Day0 + 10 * Hour);
        Chart->ChartAllSensors->replot();
    }

    void TearDown() override
    {
        // The chart is destroyed before the document it is bound to, and the shared state is
        // cleared again for the next test.
        Chart.reset();
        Doc.reset();
        ResetSharedState();
    }

    // Writes iCount hourly points h = 0 .. iCount − 1 from Day0; the default 11 gives hour 0
    // through hour 10 inclusive. The true flag tells QCustomPlot the data is already sorted by
    // key, which holds because keys rise with h.
    template <class F> void Fill(K Kind, F Value, int iCount = 11)
    {
        QVector<QCPGraphData> d;
        for (int h = 0; h < iCount; ++h)
            d.append(QCPGraphData(Day0 + h * Hour, Value(h)));
        Chart->SeriesOf(Kind)->data()->set(d, true);
    }

    TSensorAxisControls &Controls() { return *Chart->AxisControls; }
    // Linear search over the chart's channels by kind; a kind with no channel throws
    // std::logic_error, so the test fails instead of getting an invalid reference.
    const TSensorsChart::TChannel &Channel(K Kind)
    {
        for (const auto &c : Chart->Channels())
            if (c.Kind == Kind)
                return c;
        throw std::logic_error("no channel");
    }
    // Goes through the controls as a user's pick would, so the model, series, alarm lines and
    // combos all change through the chart's own assignment path; a code the combo lacks fails the
    // assertion.
    void Assign(S Axis, int iCode) { ASSERT_TRUE(Controls().SelectCode(int(Axis), iCode)); }
    QCPAxis *AxisOf(S Axis) { return Chart->AxisOf(Axis); }

    // Series, lines, combos and the model tell the same story.
    void ExpectConsistent()
    {
        // Parked or assigned, both alarm lines of a channel must sit on the same value axis as its
        // series.
        for (const auto &c : Chart->Channels()) {
            EXPECT_EQ(c.pAlarmMin->Axis(), c.pSeries->valueAxis()) << c.sSensorName.toStdString();
            EXPECT_EQ(c.pAlarmMax->Axis(), c.pSeries->valueAxis()) << c.sSensorName.toStdString();
        }
        QStringList shown;
        // For each slot: the combo shows the model's code; a nonzero code puts exactly one series
        // on that axis and that channel maps to the code; code 0 leaves the axis empty; and no
        // sensor name shows in two combos at once.
        for (int a = 0; a < 4; ++a) {
            const int code = Doc->SensorAxes().Code(S(a));
            EXPECT_EQ(Controls().SelectedCode(a), code) << a;
            int onAxis = 0;
            for (const auto &c : Chart->Channels())
                if (c.pSeries->valueAxis() == AxisOf(S(a))) {
                    ++onAxis;
                    EXPECT_EQ(ChannelInfo(c.Kind).iAxisCode, code) << a;
                }
            EXPECT_EQ(onAxis, code == 0 ? 0 : 1) << a;
            const QString text = Controls().Combo(a)->currentText();
            if (text != QStringLiteral("None")) {
                EXPECT_FALSE(shown.contains(text)) << text.toStdString();
                shown << text;
            }
        }
    }

    std::unique_ptr<TDocument> Doc;
    std::unique_ptr<TSensorsChart> Chart;
};

TEST_F(SensorsChartTest, AssignmentSequencesKeepSeriesLinesAndCombosTogether)
{
    // Traced: 1 on LeftInner; 4 on LeftOuter, then on RightInner, which empties LeftOuter; 8 on
    // RightOuter, then on LeftInner, which empties RightOuter and parks 1; 5 and then 0 on
    // RightInner; 7 on LeftOuter, then on RightOuter; 1 back on LeftInner twice, the repeat
    // changing nothing; 0 on RightOuter. Only LeftInner = 1 is left.
    const std::vector<std::pair<S, int>> steps = {
        {S::LeftInner, 1},  {S::LeftOuter, 4},  {S::RightInner, 4}, {S::RightOuter, 8},
        {S::LeftInner, 8},  {S::RightInner, 5}, {S::RightInner, 0}, {S::LeftOuter, 7},
        {S::RightOuter, 7}, {S::LeftInner, 1},  {S::LeftInner, 1},  {S::RightOuter, 0}};
    for (const auto &[axis, code] : steps) {
        Assign(axis, code);
        ExpectConsistent();
    }
    EXPECT_EQ(Doc->SensorAxes().Code(S::LeftInner), 1);
    EXPECT_EQ(Doc->SensorAxes().Code(S::LeftOuter), 0);
    EXPECT_EQ(Doc->SensorAxes().Code(S::RightInner), 0);
    EXPECT_EQ(Doc->SensorAxes().Code(S::RightOuter), 0);
}

TEST_F(SensorsChartTest, MovingPressureLeavesTheOldAxisBlankBlackAndAutomatic)
{
    Assign(S::LeftOuter, 4);
    EXPECT_EQ(AxisOf(S::LeftOuter)->label(), QStringLiteral("Pressure (mbar)"));
    EXPECT_EQ(AxisOf(S::LeftOuter)->basePen().color(), QColor(0, 128, 0));
    // Temperature goes to RightInner first, so that moving pressure there both parks temperature
    // and takes pressure off LeftOuter.
    Assign(S::RightInner, 1);
    Assign(S::RightInner, 4);
    const auto &p = Channel(K::Pressure);
    EXPECT_EQ(p.pSeries->valueAxis(), AxisOf(S::RightInner));
    EXPECT_EQ(p.pAlarmMin->Axis(), AxisOf(S::RightInner));
    EXPECT_EQ(Channel(K::Temp).pSeries->valueAxis(), Chart->Axes.Parking);
    EXPECT_EQ(Controls().Combo(int(S::LeftOuter))->currentText(), QStringLiteral("None"));
    // The freed axis gets a single-space label, black base and tick pens, and returns to automatic
    // scaling.
    EXPECT_EQ(AxisOf(S::LeftOuter)->label(), QStringLiteral(" "));
    EXPECT_EQ(AxisOf(S::LeftOuter)->basePen().color(), QColor(Qt::black));
    EXPECT_EQ(AxisOf(S::LeftOuter)->tickPen().color(), QColor(Qt::black));
    EXPECT_TRUE(Chart->ChartAllSensors->IsAxisAutomatic(AxisOf(S::LeftOuter)));
    // Pressure 1000 .. 1010 is 10 wide: no widening, 2 % margins.
    EXPECT_NEAR(AxisOf(S::RightInner)->range().lower, 980, 1e-9);
    // The margins are 2 % of the bounds themselves, not of the span: 1000 × 0.98 = 980 and 1010 ×
    // 1.02 = 1030.2.
    EXPECT_NEAR(AxisOf(S::RightInner)->range().upper, 1030.2, 1e-9);
}

TEST_F(SensorsChartTest, FitTakesActiveAlarmLinesAndOnlyFiniteValues)
{
    TAlarmLimits a = Doc->Alarms();
    a[TAlarmPair::Temp] = {0, 30};
    a.bActive = true;
    // With the alarms active, temperature's fit spans its limits 0 .. 30 as well as the data 20 ..
    // 25: 0 × 0.98 = 0 and 30 × 1.02 = 30.6. A range set by this fit is no longer automatic.
    Doc->SetAlarmLimits(a);
    Assign(S::LeftInner, 1);
    EXPECT_NEAR(AxisOf(S::LeftInner)->range().lower, 0, 1e-9);
    EXPECT_NEAR(AxisOf(S::LeftInner)->range().upper, 30.6, 1e-9);
    EXPECT_FALSE(Chart->ChartAllSensors->IsAxisAutomatic(AxisOf(S::LeftInner)));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Light alternates 7 and NaN; with the alarms still active its bounds come from the light
    // alarm limits, and the NaN points do not spoil them.
    Fill(K::Light, [nan](int h) { return h % 2 ? nan : 7.0; });
    Assign(S::RightOuter, 6);
    EXPECT_NEAR(AxisOf(S::RightOuter)->range().lower, 0, 1e-9); // the light alarm's min 0
    EXPECT_NEAR(AxisOf(S::RightOuter)->range().upper, 1020, 1e-9);
    a.bActive = false;
    Doc->SetAlarmLimits(a);
    // Setting None and then the code again re-runs the assignment, which is what refits the axis
    // after the alarm change.
    Assign(S::RightOuter, 0);
    Assign(S::RightOuter, 6);
    // With the alarms off only the finite 7s count; a zero-width span is widened to 2 .. 12, then
    // 2 × 0.98 = 1.96 and 12 × 1.02 = 12.24.
    EXPECT_NEAR(AxisOf(S::RightOuter)->range().lower, 1.96, 1e-9);
    EXPECT_NEAR(AxisOf(S::RightOuter)->range().upper, 12.24, 1e-9);
    // Nothing but NaN counts as an empty series, and the value row shows nothing for it.
    Fill(K::Light, [nan](int) { return nan; });
    Assign(S::RightOuter, 0);
    Assign(S::RightOuter, 6);
    // An all-NaN series is fitted as empty around zero, −5 .. 5, pushed outward by 2 % to −5.1 ..
    // 5.1.
    EXPECT_NEAR(AxisOf(S::RightOuter)->range().lower, -5.1, 1e-9);
    EXPECT_NEAR(AxisOf(S::RightOuter)->range().upper, 5.1, 1e-9);
    // The cursor stands on a time where light has points, yet they are all NaN, so the light value
    // is dropped from the row rather than printed.
    Chart->ChartAllSensorsToolValueCursor->SetXValue(Day0 + 2 * Hour);
    EXPECT_FALSE(Chart->ComputeOverlay().Line().contains(QStringLiteral("nan")));
    EXPECT_FALSE(Chart->ComputeOverlay().Line().contains(QStringLiteral("Light")));
}

TEST_F(SensorsChartTest, AnalogTitlesAreTheUserNamesOfTheLastLoad)
{
    // The analog titles come from these shared globals, which the loader sets, not from the
    // document's options.
    sA1Name = QStringLiteral("Door");
    sA2Name = QStringLiteral("Fuel");
    Assign(S::LeftInner, 8);
    Assign(S::RightInner, 9);
    EXPECT_EQ(AxisOf(S::LeftInner)->label(), QStringLiteral("Door"));
    EXPECT_EQ(AxisOf(S::RightInner)->label(), QStringLiteral("Fuel"));
    EXPECT_EQ(Controls().Combo(0)->currentText(), QStringLiteral("A1"));
    // A new name on the Options page waits for the next load.
    TDisplayOptions o = Doc->Options();
    o.AnalogNames[0] = QStringLiteral("Lid");
    Doc->SetOptions(o);
    Assign(S::LeftInner, 0);
    Assign(S::LeftInner, 8);
    // Re-assigning A1 still reads sA1Name, so the option just stored does not reach the title.
    EXPECT_EQ(AxisOf(S::LeftInner)->label(), QStringLiteral("Door"));
}

TEST_F(SensorsChartTest, ValueRowInFixedOrderWithDots)
{
    // Temperature is assigned before pressure, yet the row lists pressure first: the row's order
    // is fixed by sensor, not by the order of assignment.
    Assign(S::LeftInner, 1);
    Assign(S::RightInner, 4);
    Chart->ChartAllSensors->replot();
    struct TCase {
        double dCursor;
        const char *sLine;
    };
    // At 02:30, halfway between samples, both values come from the 02:00 sample (1002 and 21),
    // while the timestamp shows the cursor's own time.
    const TCase cases[] = {
        {Day0 + 2.5 * Hour,
         "Timestamp: 24-01-02 02:30:00 Pressure (mbar): 1002 Temperature (\u00B0C): 21 Synced"},
        {Day0 + 4 * Hour,
         "Timestamp: 24-01-02 04:00:00 Pressure (mbar): 1004 Temperature (\u00B0C): 22 Synced"},
        // Left of every point: the first shown point.
        {Day0 - 1, "Timestamp: 24-01-01 00:00:00 Pressure (mbar): 1000 Temperature (\u00B0C): 20 "
                   "Synced"},
    };
    for (const TCase &c : cases) {
        Chart->ChartAllSensorsToolValueCursor->SetXValue(c.dCursor);
        const TSensorsOverlay o = Chart->ComputeOverlay();
        EXPECT_EQ(o.Line(), QString::fromUtf8(c.sLine));
        // The line ends with the badge text "Synced", but the pieces hold only the timestamp and
        // the two values, pressure in green left of temperature in red.
        ASSERT_EQ(o.Pieces.size(), 3);
        EXPECT_EQ(o.Pieces[1].Color, QColor(0, 128, 0));
        EXPECT_EQ(o.Pieces[2].Color, QColor(255, 0, 0));
        EXPECT_EQ(o.Pieces[0].TopLeft, QPointF(116, 18));
        EXPECT_LT(o.Pieces[1].TopLeft.x(), o.Pieces[2].TopLeft.x());
        // One dot for each value shown in the row.
        ASSERT_EQ(o.Marks.size(), 2);
    }
    // The dot sits on the point found.
    Chart->ChartAllSensorsToolValueCursor->SetXValue(Day0 + 4 * Hour);
    const TSensorsOverlay o = Chart->ComputeOverlay();
    // Marks[0] is checked against pressure's point, so the first dot belongs to the first value in
    // the row.
    const QPointF p = Chart->SeriesOf(K::Pressure)->coordsToPixels(Day0 + 4 * Hour, 1004);
    EXPECT_NEAR(o.Marks[0].Center.x(), p.x(), 0.01);
    EXPECT_NEAR(o.Marks[0].Center.y(), p.y(), 0.01);
}

TEST_F(SensorsChartTest, ASeriesWithNoPointInViewShowsNoValue)
{
    Assign(S::LeftInner, 1);
    Chart->ChartAllSensorsToolValueCursor->SetXValue(Day0 + 2 * Hour);
    EXPECT_TRUE(Chart->ComputeOverlay().Line().contains(QStringLiteral("Temperature")));
    // The same cursor over another span finds nothing: the search follows the span too.
    Doc->SetTimeWindow(Day0 + 20 * Hour, Day0 + 30 * Hour);
    Chart->ChartAllSensors->replot();
    EXPECT_FALSE(Chart->ComputeOverlay().Line().contains(QStringLiteral("Temperature")));
    EXPECT_TRUE(Chart->ComputeOverlay().Marks.isEmpty());
}

TEST_F(SensorsChartTest, InvitationWithoutCursorOrBadgeButTheUnsyncedBandFollows)
{
    QSignalSpy unsynced(Chart.get(), &TSensorsChart::UnsyncedViewChanged);
    Chart->ChartAllSensorsToolValueCursor->SetActive(true);
    // The time axis leaves the document window while no axis has a sensor.
    Chart->ChartAllSensors->xAxis->setRange(Day0 + Hour, Day0 + 2 * Hour);
    Chart->ChartAllSensors->replot();
    const TSensorsOverlay o = Chart->ComputeOverlay();
    // With nothing assigned the overlay is only the invitation: no badge and no value pieces.
    EXPECT_TRUE(o.bInvitation);
    EXPECT_FALSE(o.bBadge);
    EXPECT_TRUE(o.Pieces.isEmpty());
    EXPECT_EQ(o.sInvitation,
              QStringLiteral("Please assign a sensor to axis by clicking on any one of them."));
    const QRect plot = Chart->ChartAllSensors->axisRect()->rect();
    // The invitation box is 560 × 50 px, centred in the plot rectangle with integer division.
    EXPECT_EQ(o.InvitationTopLeft, QPointF(plot.left() + (plot.width() - 560) / 2,
                                           plot.top() + (plot.height() - 50) / 2));
    // The cursor was switched on above, but showing the invitation switches it off.
    EXPECT_FALSE(Chart->ChartAllSensorsToolValueCursor->Active());
    // Leaving the window sends one UnsyncedViewChanged carrying true and the new left edge Day0 +
    // Hour; returning sends one more carrying false.
    ASSERT_EQ(unsynced.count(), 1);
    EXPECT_EQ(unsynced[0][0].toBool(), true);
    EXPECT_DOUBLE_EQ(unsynced[0][1].toDouble(), Day0 + Hour);
    // Back on the window: the band goes.
    Doc->SetTimeWindow(Day0, Day0 + 10 * Hour);
    Chart->ChartAllSensors->replot();
    ASSERT_EQ(unsynced.count(), 2);
    EXPECT_EQ(unsynced[1][0].toBool(), false);
}

TEST_F(SensorsChartTest, BadgeInBothIndicatorStates)
{
    Assign(S::LeftInner, 1);
    Chart->ChartAllSensors->replot();
    const QRect bounds = Chart->ChartAllSensors->viewport();
    TSensorsOverlay o = Chart->ComputeOverlay();
    ASSERT_TRUE(o.bBadge);
    EXPECT_EQ(o.sBadge, QStringLiteral("Synced"));
    EXPECT_EQ(o.iBadgeImage, IMG_SYNCED);
    const double w = QFontMetricsF(o.Font).horizontalAdvance(QStringLiteral("Synced"));
    // The badge is right-aligned to the viewport: both offsets are measured back from its right
    // edge plus the text width, putting the image 16 px left of the text (146 − 130).
    EXPECT_DOUBLE_EQ(o.BadgeImageTopLeft.x(), bounds.right() - w - 146);
    EXPECT_DOUBLE_EQ(o.BadgeTextTopLeft.x(), bounds.right() - w - 130);
    EXPECT_DOUBLE_EQ(o.BadgeTextTopLeft.y(), 18);

    // Toggling hides the indicator, so the action now offers "Show Indicator"; then a 0 .. 5 h
    // range, off the 0 .. 10 h window, makes the badge read "Not Synced" and move up to y 0 with
    // no value row.
    Chart->actSensorsToolsIndicatorExecute();
    EXPECT_EQ(Chart->actSensorsToolsIndicator->text(), QStringLiteral("Show Indicator"));
    Chart->ChartAllSensors->xAxis->setRange(Day0, Day0 + 5 * Hour);
    Chart->ChartAllSensors->replot();
    o = Chart->ComputeOverlay();
    EXPECT_FALSE(o.bValueRow);
    EXPECT_EQ(o.sBadge, QStringLiteral("Not Synced"));
    EXPECT_EQ(o.iBadgeImage, IMG_NOT_SYNCED);
    EXPECT_DOUBLE_EQ(o.BadgeTextTopLeft.y(), 0);
    EXPECT_FALSE(Chart->ChartAllSensorsToolValueCursor->Active());
}

TEST_F(SensorsChartTest, OverlayOnlyInTheSensorsView)
{
    // A picture taken outside the Sensors view (the report's) carries no invitation.
    const auto darkPixels = [this](bool bView) {
        Chart->actSetViewOverview->setChecked(bView);
        const QImage img = Chart->ChartAllSensors->RenderToImage();
        const TSensorsOverlay o = Chart->ComputeOverlay();
        int n = 0;
        for (int y = int(o.InvitationTopLeft.y()); y < int(o.InvitationTopLeft.y()) + 20; ++y)
            for (int x = int(o.InvitationTopLeft.x()); x < int(o.InvitationTopLeft.x()) + 500; ++x)
                n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(darkPixels(true), 100);
    EXPECT_EQ(darkPixels(false), 0);
}

TEST_F(SensorsChartTest, CursorFollowsTheTablesAndTheBatteryRowWins)
{
    // Rebuilds the table with one Timestamp field and a row per time, then goes to the first row,
    // which is the row the cursor reads.
    const auto fill = [](TClientDataSet *t, std::vector<double> Times) {
        t->Close();
        t->FieldDefs() = TFieldDefs();
        t->AddField(QStringLiteral("Timestamp"), ftDateTime);
        t->CreateDataSet();
        for (double d : Times) {
            t->Append();
            t->FieldByName(QStringLiteral("Timestamp"))->SetAsFloat(d);
            t->Post();
        }
        t->First();
    };
    TClientDataSet *sensors = Doc->Tables()->cldsSensorsGridTemp;
    TClientDataSet *battery = Doc->Tables()->cldsSensorsGridBattery;
    fill(sensors, {Day0 + Hour, Day0 + 2 * Hour});
    fill(battery, {Day0 + 3 * Hour});
    // With battery present, the battery table's current row, hour 3, decides the cursor instead of
    // the sensors table's hour 1.
    bBatteryPresent = true;
    Assign(S::LeftInner, 1);
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + 3 * Hour);
    bBatteryPresent = false;
    Assign(S::LeftInner, 4);
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + Hour);
    // The table's row moved by the program (a window filter, a sort) leaves the cursor; the
    // table's navigation then takes it along.
    sensors->Next();
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + Hour);
    // The sync reads the table's current row, which Next moved to hour 2.
    Chart->SyncSensorsCursorWithGrid();
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + 2 * Hour);

    // An empty table has no row to go to; busy or outside the view nothing moves.
    fill(sensors, {});
    // With no row the cursor keeps hour 2.
    Chart->SyncSensorsCursorWithGrid();
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + 2 * Hour);
    // While busy neither the sync nor an assignment moves the cursor, though the table now stands
    // on hour 9.
    bUIBusy = true;
    fill(sensors, {Day0 + 9 * Hour});
    Chart->SyncSensorsCursorWithGrid();
    Assign(S::LeftInner, 1);
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + 2 * Hour);
    bUIBusy = false;
    // Outside the Overview view the sync does nothing; back in the view it takes the cursor to
    // hour 9.
    Chart->actSetViewOverview->setChecked(false);
    Chart->SyncSensorsCursorWithGrid();
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + 2 * Hour);
    Chart->actSetViewOverview->setChecked(true);
    Chart->SyncSensorsCursorWithGrid();
    EXPECT_DOUBLE_EQ(Chart->ChartAllSensorsToolValueCursor->XValue(), Day0 + 9 * Hour);
}

TEST_F(SensorsChartTest, GalleryChangeRunsTheAssignmentAgain)
{
    Assign(S::RightInner, 5);
    // A narrow range the assignment must replace.
    AxisOf(S::RightInner)->setRange(0, 1); // as a user's zoom would leave it
    Chart->ShowAxisGallery(S::RightInner);
    EXPECT_TRUE(Chart->clrgalSensorsRightAxisI->isVisibleTo(Chart.get()));
    // The gallery opens at a fixed 184 × 154 size.
    EXPECT_EQ(Chart->clrgalSensorsRightAxisI->size(), QSize(184, 154));
    const int yellow = int(Chart->clrgalSensorsRightAxisI->Colors().indexOf(QColor(Qt::yellow)));
    ASSERT_GE(yellow, 0);
    // The pick hides the gallery and re-runs the assignment: the axis keeps RH's own blue, the fit
    // 40 × 0.98 = 39.2 replaces the 0 .. 1 range, and yellow is only stored as that slot's colour
    // option.
    Chart->clrgalSensorsRightAxisI->Pick(yellow);
    EXPECT_FALSE(Chart->clrgalSensorsRightAxisI->isVisibleTo(Chart.get()));
    // The axis keeps its sensor's colour and fit; the choice is kept as the setting.
    EXPECT_EQ(AxisOf(S::RightInner)->basePen().color(), QColor(0, 0, 255));
    EXPECT_NEAR(AxisOf(S::RightInner)->range().lower, 39.2, 1e-9);
    EXPECT_EQ(Doc->Options().SensorsAxisColors[2], QColorToTColor(Qt::yellow));
    // On an empty axis it blanks, blackens and scales automatically.
    Chart->ShowAxisGallery(S::LeftOuter);
    // LeftOuter holds no sensor, so after the pick it is black and automatic.
    Chart->clrgalSensorsLeftAxisII->Pick(yellow);
    EXPECT_EQ(AxisOf(S::LeftOuter)->basePen().color(), QColor(Qt::black));
    EXPECT_TRUE(Chart->ChartAllSensors->IsAxisAutomatic(AxisOf(S::LeftOuter)));
}

TEST_F(SensorsChartTest, ColourChangesByForm)
{
    Assign(S::RightOuter, 9); // A2
    Assign(S::LeftInner, 1);  // temperature
    // Kept to show that a short-form change leaves A2's alarm lines as they were.
    const QColor oldA2Line = Channel(K::A2).pAlarmMin->Pen().color();
    // What goes on to the navigator: the colours of the sensors on an axis, only.
    std::vector<std::pair<K, QColor>> applied;
    // Records each SensorColorApplied emission in order, to compare with the assigned sensors
    // afterwards.
    QObject::connect(Chart.get(), &TSensorsChart::SensorColorApplied,
                     [&](K Kind, const QColor &Color) { applied.emplace_back(Kind, Color); });
    TDisplayOptions o = Doc->Options();
    o.SensorColors[size_t(K::A2)] = QColorToTColor(QColor(0, 128, 128));
    o.SensorColors[size_t(K::Temp)] = QColorToTColor(QColor(255, 128, 0));
    o.SensorColors[size_t(K::RH)] = QColorToTColor(QColor(1, 2, 3)); // parked
    // Applying the options recolours only sensors on an axis; RH is parked, so it sends nothing
    // here.
    Doc->SetOptions(o);
    // Short form: series and axis, not the lines or the nearest tool.
    EXPECT_EQ(Channel(K::A2).pSeries->pen().color(), QColor(0, 128, 128));
    EXPECT_EQ(AxisOf(S::RightOuter)->basePen().color(), QColor(0, 128, 128));
    EXPECT_EQ(AxisOf(S::RightOuter)->labelColor(), QColor(0, 128, 128));
    EXPECT_EQ(Channel(K::A2).pAlarmMin->Pen().color(), oldA2Line);
    // Long form: everything of the sensor.
    EXPECT_EQ(Channel(K::Temp).pSeries->pen().color(), QColor(255, 128, 0));
    EXPECT_EQ(Channel(K::Temp).pAlarmMax->Pen().color(), QColor(255, 128, 0));
    EXPECT_EQ(Channel(K::Temp).pNearest->Pen().color(), QColor(255, 128, 0));
    EXPECT_EQ(AxisOf(S::LeftInner)->tickPen().color(), QColor(255, 128, 0));
    const std::vector<std::pair<K, QColor>> expected{{K::Temp, QColor(255, 128, 0)},
                                                     {K::A2, QColor(0, 128, 128)}};
    EXPECT_EQ(applied, expected);
    // A parked sensor takes its colour at its next assignment.
    EXPECT_NE(Channel(K::RH).pSeries->pen().color(), QColor(1, 2, 3));
    Assign(S::LeftOuter, 5);
    EXPECT_EQ(Channel(K::RH).pSeries->pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(Channel(K::RH).pAlarmMin->Pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(AxisOf(S::LeftOuter)->basePen().color(), QColor(1, 2, 3));
}

TEST_F(SensorsChartTest, DefaultColoursOfTheSeries)
{
    // Default series colours, checked before any options change.
    EXPECT_EQ(Channel(K::Temp).pSeries->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(Channel(K::Battery).pSeries->pen().color(), QColor(0, 0, 128));
    EXPECT_EQ(Channel(K::A4).pSeries->pen().color(), QColor(0xA6, 0xCA, 0xF0));
}

TEST_F(SensorsChartTest, ToolCaptionsAndNearestTools)
{
    QAction *lock = Chart->actSensorIndicatorMouseLock;
    EXPECT_EQ(lock->text(), QStringLiteral("Lock Indicator"));
    EXPECT_TRUE(Chart->ChartAllSensorsToolValueCursor->FollowMouse());
    // Each call flips the lock; the caption always names the next action, and FollowMouse is off
    // while locked.
    Chart->actSensorIndicatorMouseLockExecute();
    EXPECT_EQ(lock->text(), QStringLiteral("Unlock Indicator"));
    EXPECT_FALSE(Chart->ChartAllSensorsToolValueCursor->FollowMouse());
    Chart->actSensorIndicatorMouseLockExecute();
    EXPECT_EQ(lock->text(), QStringLiteral("Lock Indicator"));

    Assign(S::LeftInner, 1);
    EXPECT_EQ(Chart->actSensorsToolsNearest->text(), QStringLiteral("Show Nearest"));
    // Nearest tools turn on only for sensors on an axis, so the parked RH's tool stays inactive.
    Chart->actSensorsToolsNearestExecute();
    EXPECT_EQ(Chart->actSensorsToolsNearest->text(), QStringLiteral("Hide Nearest"));
    EXPECT_TRUE(Channel(K::Temp).pNearest->Active());
    EXPECT_FALSE(Channel(K::RH).pNearest->Active());
    // Tool names end in a per-sensor suffix; battery's is "Bat".
    EXPECT_EQ(Channel(K::Temp).pNearest->objectName(),
              QStringLiteral("SensorsChartToolNearestTemp"));
    EXPECT_EQ(Channel(K::RH).pNearest->objectName(), QStringLiteral("SensorsChartToolNearestRH"));
    EXPECT_EQ(Channel(K::Battery).pNearest->objectName(),
              QStringLiteral("SensorsChartToolNearestBat"));

    // Point marks show by default after a replot; once hidden the scatter style is none, and the
    // parked RH series is not visible at all.
    Chart->ChartAllSensors->replot();
    EXPECT_FALSE(Channel(K::Temp).pSeries->scatterStyle().isNone());
    Chart->actSensorsToolsPointsExecute();
    EXPECT_EQ(Chart->actSensorsToolsPoints->text(), QStringLiteral("Show Points"));
    Chart->ChartAllSensors->replot();
    EXPECT_TRUE(Channel(K::Temp).pSeries->scatterStyle().isNone());
    EXPECT_FALSE(Channel(K::RH).pSeries->visible());
}

TEST_F(SensorsChartTest, MarksOnlyWhereThePointsStandApart)
{
    // A sample a second over ten hours: far more points than pixels.
    QVector<QCPGraphData> d;
    // 36001 points, one a second over ten hours (i / 86400 days), with values cycling 1000 ..
    // 1006.
    for (int i = 0; i <= 36000; ++i)
        d.append(QCPGraphData(Day0 + i / 86400.0, 1000.0 + i % 7));
    Chart->SeriesOf(K::Pressure)->data()->set(d, true);
    Assign(S::LeftInner, 4);
    Assign(S::RightInner, 1);
    Chart->ChartAllSensors->replot();
    // After a replot the dense pressure series loses its marks, while the eleven-point temperature
    // keeps them.
    EXPECT_TRUE(Channel(K::Pressure).pSeries->scatterStyle().isNone());
    EXPECT_FALSE(Channel(K::Temp).pSeries->scatterStyle().isNone());
    // Zoomed in on a minute, the pressure's points stand apart again.
    Chart->ChartAllSensors->xAxis->setRange(Day0, Day0 + 60 / 86400.0);
    Chart->ChartAllSensors->replot();
    EXPECT_FALSE(Channel(K::Pressure).pSeries->scatterStyle().isNone());
}

TEST_F(SensorsChartTest, HotZonesAtTheAxes)
{
    Assign(S::LeftInner, 1);
    Chart->ChartAllSensors->replot();
    const int p = Chart->ChartAllSensors->AxisPixelPosition(AxisOf(S::LeftInner));
    // The hot zone reaches 5 px outside the left inner axis but not 6; the return is the slot
    // index, −1 for none, and the mouse cursor shape follows it.
    EXPECT_EQ(Chart->ChartAllSensorsMouseMove(QPointF(p - 6, 100)), -1);
    EXPECT_EQ(Chart->ChartAllSensors->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Chart->ChartAllSensorsMouseMove(QPointF(p - 5, 100)), 0);
    EXPECT_EQ(Chart->ChartAllSensors->cursor().shape(), Qt::PointingHandCursor);
    const int r = Chart->ChartAllSensors->AxisPixelPosition(AxisOf(S::RightOuter));
    // On the right outer axis the zone reaches 6 px outside but not 7.
    EXPECT_EQ(Chart->ChartAllSensorsMouseMove(QPointF(r + 6, 100)), 3);
    EXPECT_EQ(Chart->ChartAllSensorsMouseMove(QPointF(r + 7, 100)), -1);
    // The outer axes stand at least 51 px off the inner ones, further where the inner
    // axis's numbers and title need it.
    EXPECT_LE(Chart->ChartAllSensors->AxisPixelPosition(AxisOf(S::LeftOuter)), p - 51);
}

TEST_F(SensorsChartTest, ZoomFollowsTheLocks)
{
    Assign(S::LeftInner, 1);
    Assign(S::LeftOuter, 4);
    Assign(S::RightInner, 5);
    Chart->ChartAllSensors->replot();
    const QCPRange leftOuter = AxisOf(S::LeftOuter)->range();
    const QRect plot = Chart->ChartAllSensors->axisRect()->rect();
    // A 200 × 100 rectangle placed 50 px into the plot from its top-left corner.
    const QRect rect(plot.left() + 50, plot.top() + 50, 200, 100);
    const double rightTop = AxisOf(S::RightInner)->pixelToCoord(rect.top());
    // With both left zoom actions unchecked those axes stay out of the zoom: LeftOuter keeps its
    // range and LeftInner stays automatic, while RightInner's top becomes the rectangle top's
    // coordinate.
    Chart->actSensorsAZoomLeftII->setChecked(false);
    Chart->actSensorsAZoomLeftI->setChecked(false);
    ASSERT_TRUE(Chart->ChartAllSensors->ZoomToPixelRect(rect));
    EXPECT_DOUBLE_EQ(AxisOf(S::LeftOuter)->range().lower, leftOuter.lower);
    EXPECT_DOUBLE_EQ(AxisOf(S::LeftOuter)->range().upper, leftOuter.upper);
    EXPECT_NEAR(AxisOf(S::RightInner)->range().upper, rightTop, 1e-9);
    EXPECT_TRUE(Chart->ChartAllSensors->IsAxisAutomatic(AxisOf(S::LeftInner)));
    EXPECT_EQ(Chart->Axes.FixedRight->range(), QCPRange(0, 20));
    // The zoom also moves the time axis off the window; the undo button puts it back.
    EXPECT_FALSE(Chart->TimeAxisSynced());
    // Undoing puts the time axis back on the window.
    Chart->cxButton3->click();
    EXPECT_TRUE(Chart->TimeAxisSynced());
}

TEST_F(SensorsChartTest, ALoadClearsTheCacheAndParksEverything)
{
    Assign(S::LeftInner, 1);
    Chart->ChartAllSensorsToolValueCursor->SetXValue(Day0 + 10 * Hour);
    // At hour 10 the old temperature series reads 20 + 10/2 = 25.
    EXPECT_TRUE(Chart->ComputeOverlay().Line().contains(QStringLiteral(": 25 ")));
    // A reset parks every series and empties the model; the combos are then refilled and set to
    // None as in SetUp.
    Doc->ResetForNewFile();
    // The new temperature series has three points, hours 0 .. 2, all 5.0.
    Fill(
        K::Temp, [](int) { return 5.0; }, 3);
    bTempPresent = true;
    for (const auto &c : Chart->Channels())
        EXPECT_EQ(c.pSeries->valueAxis(), Chart->Axes.Parking);
    EXPECT_TRUE(Doc->SensorAxes().IsEmpty());
    Controls().FillCombos(SensorAxisComboItems());
    Controls().SelectNoneOnAll();
    // The cursor is still at hour 10, past the new series' last point, yet the row reads 5.
    Assign(S::LeftInner, 1);
    // The same cursor X finds the point of the new series, not the old index.
    EXPECT_TRUE(Chart->ComputeOverlay().Line().contains(QStringLiteral(": 5 ")));
}

// The axis fit reads the value span taken at the load only while the series holds the
// loaded points: a point added in place or a new series is fitted from what it holds.
TEST_F(SensorsChartTest, FitFollowsTheSeriesAfterTheLoad)
{
    TAlarmLimits a = Doc->Alarms();
    a.bActive = false;
    // Alarms off, so the fit comes from the series data alone.
    Doc->SetAlarmLimits(a);
    TSensorList sensors;
    TSensor &light = sensors.Add(QStringLiteral("L"));
    // AddValues takes a millisecond offset: 0, 3600000 = 1 h and 7200000 = 2 h; the NaN at 1 h
    // plays no part in the fit.
    light.AddValues(0, 7.f);
    light.AddValues(3600000, std::numeric_limits<float>::quiet_NaN());
    light.AddValues(7200000, 27.f);
    // BeginLoadSensors comes before LoadSensors; the span taken at the load here is 7 .. 27.
    Chart->BeginLoadSensors(sensors, Day0);
    Chart->LoadSensors(sensors, Day0);
    const auto expectRange = [&](double dLo, double dHi, const char *sWhen) {
        // None and then Light again re-runs the assignment, so each check sees a fresh fit.
        Assign(S::RightOuter, 0);
        Assign(S::RightOuter, 6);
        EXPECT_NEAR(AxisOf(S::RightOuter)->range().lower, dLo, 1e-9) << sWhen;
        EXPECT_NEAR(AxisOf(S::RightOuter)->range().upper, dHi, 1e-9) << sWhen;
    };
    // 7 × 0.98 = 6.86 and 27 × 1.02 = 27.54.
    expectRange(6.86, 27.54, "as loaded");
    Chart->SeriesOf(K::Light)->data()->add(QCPGraphData(Day0 + 5 * Hour, 40));
    // The added 40 raises the top to 40 × 1.02 = 40.8, while the bottom still comes from 7.
    expectRange(6.86, 40.8, "a point added");
    // As many points as loaded: only the points themselves tell the series apart.
    Fill(
        K::Light, [](int) { return 7.0; }, 3);
    // Three constant 7s fit as the constant case, widened to 2 .. 12: 1.96 .. 12.24.
    expectRange(1.96, 12.24, "another series");
}

// The series of a load, made by several threads at once, come out whole and in the chart's
// order, whichever thread made which.
TEST(SensorsChartPoints, SharedJobGivesEverySeriesOnceInOrder)
{
    TSensorList sensors;
    TSensor &rh = sensors.Add(QStringLiteral("RH"));
    rh.AddValues(0, 40.f);
    rh.AddValues(7200000, 42.f);
    TSensor &temp = sensors.Add(QStringLiteral("Temperature"));
    for (int h = 0; h < 3; ++h)
        temp.AddValues(h * 3600000.0, 20.f + float(h));
    // The file lists RH twice: one series, merged by time.
    sensors.Add(QStringLiteral("RH")).AddValues(3600000, 41.f);

    // Twenty runs, so that many interleavings of the threads are tried.
    for (int run = 0; run < 20; ++run) {
        // A fresh job over the same list each run: three helper threads and this thread all call
        // Work, and Take runs only after every helper is joined.
        TSensorsChart::TPointsJob job(sensors, Day0);
        std::vector<std::thread> helpers;
        for (int t = 0; t < 3; ++t)
            helpers.emplace_back([&job] { job.Work(); });
        job.Work();
        for (std::thread &t : helpers)
            t.join();
        const std::vector<TSensorsChart::TSensorPoints> series = job.Take();
        // Two series: Temperature first though RH was added first, and RH's two entries merged by
        // time into 40, 41, 42.
        ASSERT_EQ(series.size(), 2u);
        EXPECT_EQ(series[0].sSensorName, QStringLiteral("Temperature"));
        EXPECT_EQ(series[1].sSensorName, QStringLiteral("RH"));
        for (const auto &s : series) {
            ASSERT_EQ(s.Points.size(), 3);
            const double first = s.sSensorName == QStringLiteral("RH") ? 40 : 20;
            for (int h = 0; h < 3; ++h) {
                // Millisecond offsets become day keys from Day0, so the point h hours in has key
                // Day0 + h × Hour.
                EXPECT_DOUBLE_EQ(s.Points[h].key, Day0 + h * Hour);
                EXPECT_EQ(s.Points[h].value, first + h);
            }
        }
    }
}

} // namespace
