// The navigator band, the event-ID lists and the events chart in the real main window.
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include "TCardFilterBuilder.h"
#include "TChart.h"
#include "TClientDataSet.h"
#include "TColorBand.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TEventsChart.h"
#include "TLoadedTables.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TPointSeries.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "TValueCursor.h"
#include "uEventPoints.h"
#include "uGlobalSharedVariables.h"

#include "ToolkitFormat.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QImage>
#include <functional>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// Absolute tolerance for band ends. They are built as Start plus seconds times Sec, so exact
// equality with a computed span is not expected.
constexpr double kTol = 1e-9;

// Every test in this fixture starts with the generated recording opened through the harness's file
// dialog and the Shock view selected. Each test then drives the navigator, events chart or main
// window and checks that all views follow.
class NavigatorWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Eleven events 600 s apart; the first three also have close neighbours that merge
        // on the chart. A temperature every 300 s.
        TTestRecording r;
        // Event i sits at 600·i s with peak peaks[i]. Peaks of 6 or more fall at indices 1, 3, 4,
        // 6, 8 and 9, the six events the default 6 g card filter keeps. Index 4 is exactly 6,
        // which the alarm test puts on the limit.
        const double peaks[] = {3, 7, 5, 9, 6, 4, 8, 2, 10, 6.5, 3};
        for (int i = 0; i < 11; ++i)
            r.Events.push_back({600.0 * i, peaks[i]});
        // Temperature samples run every 300 s from 0 to 6000 s, 21 in all, rising 1 per 1000 s.
        // Their span is the 6000 s axis the navigator is expected to cover.
        for (int t = 0; t <= 6000; t += 300)
            r.Channels["T"].push_back({double(t), 20.0 + t / 1000.0});
        Path = r.Save(Dir, "nav.joltek");
        // A fatal failure here ends SetUp, and gtest then skips the test body, so W and Nav are
        // never used while null.
        ASSERT_EQ(H.OpenThroughDialog(Path), true);
        W = H.Window.get();
        Nav = W->Navigator;
        // The Shock view is the starting view. SensorsJumpsPageAZoomedChartOrStepTheBand relies on
        // this to check that the Sensors jump does nothing outside the Overview.
        W->actSetViewShockExecute();
    }

    TBandSpan Band() const { return {Nav->BandStart(), Nav->BandEnd()}; }
    // Every chart shows the band, and the document holds it.
    void ExpectViewsOnBand(const TBandSpan &Band)
    {
        // Equality is exact here. The document window, the navigator and both sensor charts must
        // hold the very same doubles, not merely close ones.
        const TTimeWindow &w = W->Document->Window();
        EXPECT_EQ(w.dStart, Band.dStart);
        EXPECT_EQ(w.dEnd, Band.dEnd);
        EXPECT_EQ(Nav->BandStart(), Band.dStart);
        EXPECT_EQ(Nav->BandEnd(), Band.dEnd);
        TSensorsChart *s = W->MainOverviewPanel->SensorsChart;
        EXPECT_EQ(s->ChartAllSensors->xAxis->range(), QCPRange(Band.dStart, Band.dEnd));
        EXPECT_EQ(s->Chart20->xAxis->range(), QCPRange(Band.dStart, Band.dEnd));
        EXPECT_TRUE(W->MainShockPanel->EventsChart->IsSynced());
    }
    // Only the navigator is compared with tolerance. ExpectViewsOnBand then requires every other
    // view to equal the navigator's values exactly.
    void ExpectBandNear(const TBandSpan &Expected)
    {
        EXPECT_NEAR(Nav->BandStart(), Expected.dStart, kTol);
        EXPECT_NEAR(Nav->BandEnd(), Expected.dEnd, kTol);
        ExpectViewsOnBand(Band());
    }
    static TBandSpan Secs(double dFrom, double dTo)
    {
        // Converts seconds since the recording start into band coordinates. For example,
        // Secs(1000, 2000) is Start + 1000·Sec to Start + 2000·Sec.
        return {Start + dFrom * Sec, Start + dTo * Sec};
    }
    // Goes through the main window's ApplyNavigatorWindow rather than the band tool, so the
    // document, navigator and charts all get the new window.
    void SetWindow(const TBandSpan &Band) { W->ApplyNavigatorWindow(Band.dStart, Band.dEnd); }

    TTempDir Dir;
    QString Path;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
    TNavigator *Nav = nullptr;
};

TEST_F(NavigatorWindow, AxisIsTheDataRange)
{
    const TBandSpan axis = Nav->AxisSpan();
    EXPECT_NEAR(axis.dStart, Start, kTol);
    // The looser tolerance at the far end allows for the larger rounding in 6000 · Sec.
    EXPECT_NEAR(axis.dEnd, Start + 6000 * Sec, 1e-7);
}

TEST_F(NavigatorWindow, StepsMoveTheBandAndEveryView)
{
    // Forward and back step by the band's own width, 1000 s here: 1000..2000 becomes 2000..3000,
    // and two steps back give 0..1000.
    SetWindow(Secs(1000, 2000));
    Nav->actNavFwdExecute();
    ExpectBandNear(Secs(2000, 3000));
    Nav->actNavRwdExecute();
    Nav->actNavRwdExecute();
    ExpectBandNear(Secs(0, 1000));
    // This band is 1300 s wide. A full step forward would reach 7100 s, so the band is held
    // against the axis end with its width kept: 4700..6000.
    SetWindow(Secs(4500, 5800));
    // The ribbon action must land on the same step as calling actNavFwdExecute directly.
    W->Ribbon->Action(QStringLiteral("actNavFwd"))->trigger();
    ExpectBandNear(Secs(4700, 6000));
}

TEST_F(NavigatorWindow, SensorsJumpsPageAZoomedChartOrStepTheBand)
{
    SetWindow(Secs(1000, 2000));
    TChart *sensors = W->MainOverviewPanel->SensorsChart->ChartAllSensors;
    // Not in the Sensors view: nothing.
    Nav->btnToolsNavigatorFwdSensorsClick();
    ExpectBandNear(Secs(1000, 2000));
    // In the Overview the Sensors jump steps the band itself, because the chart shows exactly the
    // band.
    W->actSetViewOverviewExecute();
    Nav->btnToolsNavigatorFwdSensorsClick();
    ExpectBandNear(Secs(2000, 3000));
    // A chart showing another span is paged by its own width; the band stays.
    sensors->xAxis->setRange(Start + 2100 * Sec, Start + 2500 * Sec);
    Nav->btnToolsNavigatorFwdSensorsClick();
    EXPECT_NEAR(sensors->xAxis->range().lower, Start + 2500 * Sec, kTol);
    EXPECT_NEAR(sensors->xAxis->range().upper, Start + 2900 * Sec, kTol);
    Nav->btnToolsNavigatorRwdSensorsClick();
    EXPECT_NEAR(sensors->xAxis->range().lower, Start + 2100 * Sec, kTol);
    EXPECT_NEAR(Nav->BandStart(), Start + 2000 * Sec, kTol);
}

TEST_F(NavigatorWindow, DragIsClampedToTheAxis)
{
    // Dragged 100 s before the start: back at the start, 6 s narrower (6000 s of axis).
    Nav->NavigatorBand->SetBand(Start - 100 * Sec, Start + 900 * Sec, TBandTool::TNotify::Dragging);
    ExpectBandNear(Secs(0, 994));
    // Past the end the band is cut rather than shifted: a drag to 5500..6500 leaves 5500..6000.
    Nav->NavigatorBand->SetBand(Start + 5500 * Sec, Start + 6500 * Sec,
                                TBandTool::TNotify::Dragging);
    ExpectBandNear(Secs(5500, 6000));
}

TEST_F(NavigatorWindow, ResizeRepairsACrossedBand)
{
    // The start is set after the end, 5990 > 5980. Calling Resizing then Resized(true) mimics a
    // finished resize gesture, which is expected to yield a 60 s band ending at the axis end,
    // 5940..6000.
    Nav->NavigatorBand->SetBand(Start + 5990 * Sec, Start + 5980 * Sec);
    Nav->NavigatorBandResizing();
    Nav->NavigatorBandResized(true);
    ExpectBandNear(Secs(5940, 6000));
}

TEST_F(NavigatorWindow, IntervalsWholeSpanAndBack)
{
    SetWindow(Secs(1000, 1100));
    // The Hour interval keeps the band start and sets a 3600 s width: 1000..4600.
    Nav->SetInterval(NavigatorRules::TNavInterval::Hour);
    ExpectBandNear(Secs(1000, 4600));
    // A Day is longer than the 6000 s axis, so the band becomes the whole span.
    Nav->SetInterval(NavigatorRules::TNavInterval::Day);
    ExpectBandNear(Secs(0, 6000));
    SetWindow(Secs(1000, 1100));
    // The max/return button toggles. The first click shows 0..6000, and the second restores the
    // remembered 1000..1100.
    Nav->btnToolsNavigatorMaxReturnClick();
    ExpectBandNear(Secs(0, 6000));
    Nav->btnToolsNavigatorMaxReturnClick();
    ExpectBandNear(Secs(1000, 1100));
    // A user drag in between: the next click shows the whole span again.
    Nav->btnToolsNavigatorMaxReturnClick();
    Nav->NavigatorBand->SetBand(Start + 200 * Sec, Start + 300 * Sec, TBandTool::TNotify::Dragging);
    Nav->btnToolsNavigatorMaxReturnClick();
    ExpectBandNear(Secs(0, 6000));
}

TEST_F(NavigatorWindow, SyncAsksAndCancelLeavesTheBand)
{
    SetWindow(Secs(1000, 2000));
    // The events chart's own jump moves only that chart, so it leaves the navigator and stops
    // being synced.
    W->MainShockPanel->EventsChart->btnToolsNavigatorFwdEventsClick();
    EXPECT_FALSE(W->MainShockPanel->EventsChart->IsSynced());
    // QueueConfirm supplies the answer to the next confirmation dialog. False here means the sync
    // is declined and the band must stay at 1000..2000.
    H.Dialogs.QueueConfirm(false);
    W->MainShockPanel->EventsChart->btnToolsShockSyncWNavClick();
    EXPECT_NEAR(Nav->BandStart(), Start + 1000 * Sec, kTol);
    EXPECT_NEAR(Nav->BandEnd(), Start + 2000 * Sec, kTol);
    EXPECT_FALSE(W->MainShockPanel->EventsChart->IsSynced());
    ASSERT_FALSE(H.Dialogs.Confirmations.isEmpty());
    EXPECT_EQ(H.Dialogs.Confirmations.last().sText,
              "Do you really want to sync the navigator with the currently viewed timespan?");
    H.Dialogs.QueueConfirm(true);
    W->MainShockPanel->EventsChart->btnToolsNavigatorFwdEventsClick();
    // The chart's span is read after the second jump, because accepting the sync must make the
    // band exactly this span.
    const auto [l, r] = W->MainShockPanel->EventsChart->ViewSpan();
    W->MainShockPanel->EventsChart->btnToolsShockSyncWNavClick();
    ExpectBandNear({l, r});
}

TEST_F(NavigatorWindow, JumpNearBothEnds)
{
    SetWindow(Secs(3000, 4000));
    // Event 0 is at 0 s. Centring the 1000 s band on it would start before the axis, so the band
    // is clamped to 0..1000. Event 10, at 6000 s, is clamped the same way to 5000..6000.
    W->MoveViewToSelectedShockEvent(0);
    ExpectBandNear(Secs(0, 1000));
    EXPECT_EQ(iSelectedEventID, 0);
    W->MoveViewToSelectedShockEvent(10);
    ExpectBandNear(Secs(5000, 6000));
    EXPECT_EQ(iSelectedEventID, 10);
    // Inside the band: only the selection changes.
    W->MoveViewToSelectedShockEvent(9);
    ExpectBandNear(Secs(5000, 6000));
    EXPECT_EQ(iSelectedEventID, 9);
    // An unknown ID leaves both the band and the selected event unchanged.
    W->MoveViewToSelectedShockEvent(99); // no such event
    EXPECT_EQ(iSelectedEventID, 9);
}

TEST_F(NavigatorWindow, ListsAndTableFiltersFollowTheBand)
{
    // The band 1000..2500 holds the events at 1200, 1800 and 2400 s, IDs 2 to 4. Their peaks are
    // 5, 9 and 6, so only 3 and 4 pass the 6 g filter. The selection falls on 2, the first visible
    // event.
    SetWindow(Secs(1000, 2500));
    EXPECT_EQ(VisibleEventIDs, (QVector<int>{2, 3, 4}));
    EXPECT_EQ(W->Tables->ClientDataSet4->RecordCount(), 3);
    // The filtered table keeps the card filter (6 g and more) whether it is shown or not.
    EXPECT_EQ(VisibleFilteredEventIDs, (QVector<int>{3, 4}));
    EXPECT_EQ(W->Tables->CLDS->RecordCount(), 2);
    EXPECT_EQ(W->Tables->cldsSensorsGridTemp->RecordCount(), 5); // 1200 .. 2400 s
    EXPECT_FALSE(bSelectedEventHidden);
    EXPECT_EQ(iSelectedEventID, 2);
    // Between two events: nothing, and the selection is hidden.
    SetWindow(Secs(1300, 1700));
    EXPECT_TRUE(VisibleEventIDs.isEmpty());
    EXPECT_TRUE(VisibleFilteredEventIDs.isEmpty());
    EXPECT_TRUE(bSelectedEventHidden);
}

TEST_F(NavigatorWindow, CardFilterDrawsOnlyTheFilteredEvents)
{
    SetWindow(Secs(0, 6000));
    // The default card filter: maximum acceleration at or above 6 g.
    W->Ribbon->actFilterActive->trigger();
    ASSERT_TRUE(W->Ribbon->actFilterActive->isChecked());
    EXPECT_EQ(FilteredEventIDs.size(), 6);
    // Only membership is checked, so the list is sorted before comparing.
    QVector<int> sorted = VisibleFilteredEventIDs;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QVector<int>{1, 3, 4, 6, 8, 9}));
    TPointSeries *s1 = W->MainShockPanel->EventsChart->Series1;
    // On each series, index 0 (peak 3) and index 2 (peak 5) must be hidden, while index 1 (7) and
    // index 3 (9) must be drawn.
    EXPECT_FALSE(s1->EffectiveSymbol(0).IsDrawn());
    EXPECT_TRUE(s1->EffectiveSymbol(1).IsDrawn());
    EXPECT_FALSE(Nav->SeriesNavShocks->EffectiveSymbol(2).IsDrawn());
    EXPECT_TRUE(Nav->SeriesNavShocks->EffectiveSymbol(3).IsDrawn());
    EXPECT_EQ(W->Tables->CLDS->RecordCount(), 6);
    // Triggering the checkable action again turns the filter off. All 11 rows return and every
    // symbol is drawn again.
    W->Ribbon->actFilterActive->trigger();
    EXPECT_TRUE(s1->EffectiveSymbol(0).IsDrawn());
    EXPECT_EQ(W->Tables->ClientDataSet4->RecordCount(), 11);
}

TEST_F(NavigatorWindow, FilterBuilderSetsTheCardFilterAndTurnsItOn)
{
    SetWindow(Secs(0, 6000));
    TCardFilterBuilder builder(W->cxGrid2DBLayoutView1);
    // It opens on the filter in place: the default one.
    ASSERT_EQ(builder.Rows().size(), 1u);
    EXPECT_EQ(builder.Rows()[0].cmbField->currentText(), "Max. Acc. (g)");
    // The first row becomes "peak > 8", which matches event 3 (9 g at 1800 s) and event 8 (10 g at
    // 4800 s). The added date row "< 4000 s" removes event 8, leaving only 3.
    builder.Rows()[0].cmbOperator->setCurrentText(">");
    builder.Rows()[0].spnNumber->setValue(8);
    builder.Groups()[0].btnAddCondition->click();
    ASSERT_EQ(builder.Rows().size(), 2u);
    const TCardFilterBuilder::TRow date = builder.Rows()[1];
    date.cmbField->setCurrentText(QStringLiteral("Date and Time"));
    date.cmbOperator->setCurrentText("<");
    date.dtpDate->setDateTime(ToolkitFormat::DaysToDateTime(Start + 4000 * Sec));
    builder.Apply();
    EXPECT_TRUE(W->Ribbon->actFilterActive->isChecked());
    EXPECT_EQ(FilteredEventIDs, (QVector<int>{3}));
    EXPECT_EQ(W->Tables->CLDS->RecordCount(), 1);
    EXPECT_EQ(iSelectedEventID, 3);
    // Bad text never reaches the tables.
    EXPECT_FALSE(W->cxGrid2DBLayoutView1->SetFilterText(QStringLiteral("[No field] > 1")));
    EXPECT_EQ(FilteredEventIDs, (QVector<int>{3}));
}

TEST_F(NavigatorWindow, CardsDisplayMode)
{
    TEventCardView *cards = W->cxGrid2DBLayoutView1;
    EXPECT_TRUE(cards->CarouselShown());
    // Index 1 turns the carousel off, and index 0 turns it back on.
    W->Options->cxComboSettingsCardsDisplayMode->setCurrentIndex(1);
    EXPECT_FALSE(cards->CarouselShown());
    W->Options->cxComboSettingsCardsDisplayMode->setCurrentIndex(0);
    EXPECT_TRUE(cards->CarouselShown());
}

TEST_F(NavigatorWindow, AlarmColoursAtTheLimits)
{
    // With limits at ±6, a peak of exactly 6 (event 4) counts as an alarm and is drawn red. The 5
    // g event is green and the 6.5 g event is red.
    W->Document->SetAlarmPair(TAlarmPair::Acc, -6, 6);
    W->Document->SetAlarmActive(true);
    TPointSeries *s1 = W->MainShockPanel->EventsChart->Series1;
    EXPECT_EQ(s1->PointColor(4), TColorToQColor(clRed));   // 6 g: on the limit
    EXPECT_EQ(s1->PointColor(2), TColorToQColor(clGreen)); // 5 g
    EXPECT_EQ(s1->PointColor(9), TColorToQColor(clRed));   // 6.5 g
    EXPECT_EQ(Nav->SeriesNavShocks->PointColor(4), TColorToQColor(clRed));
    W->Document->SetAlarmActive(false);
    // With alarms off, points go back to the plain event colour, not to green.
    EXPECT_EQ(s1->PointColor(4), TColorToQColor(EVENT_POINT_COLOR));
}

TEST_F(NavigatorWindow, ReloadForgetsTheNavigatorMemory)
{
    SetWindow(Secs(1000, 2500));
    // The whole-span memory must be set before the reload for the reset to mean anything.
    Nav->btnToolsNavigatorMaxReturnClick();
    ASSERT_TRUE(Nav->WholeSpan.bNavWholeSpanShown);
    ASSERT_EQ(H.OpenThroughDialog(Path), true);
    EXPECT_FALSE(Nav->WholeSpan.bNavWholeSpanShown);
    W->actSetViewShockExecute();
    // The same file gets the same first band, and the lists are those of this load.
    QVector<int> visible;
    const TBandSpan b = Band();
    // The expected list is rebuilt from the fresh load's band with inclusive bounds, the same rule
    // the window lists follow.
    for (int i = 0; i < 11; ++i)
        if (EventDateTime(i) >= b.dStart && EventDateTime(i) <= b.dEnd)
            visible << i;
    EXPECT_EQ(VisibleEventIDs, visible);
    EXPECT_FALSE(VisibleEventIDs.isEmpty());
}
} // namespace

namespace
{
// Three events a second apart (one point on the chart), one far away, and a long curve.
class NavigatorCloseEvents : public testing::Test
{
protected:
    void SetUp() override
    {
        TTestRecording r;
        // The three events at 100–102 s fall on one chart point when 12000 s are shown. The event
        // at 5000 s stays apart.
        r.Events = {{100, 7}, {101, 7.2}, {102, 6.9}, {5000, 3}};
        for (int t = 0; t <= 12000; ++t)
            r.Channels["T"].push_back({double(t), t == 7777 ? 99.0 : (t == 3333 ? -40.0 : 20.0)});
        Path = r.Save(Dir, "close.joltek");
        ASSERT_EQ(H.OpenThroughDialog(Path), true);
        W = H.Window.get();
        W->actSetViewShockExecute();
        W->ApplyNavigatorWindow(Start, Start + 12000 * Sec);
        // A replot is forced so the point merging has run before any test reads the series.
        W->MainShockPanel->EventsChart->Chart1->replot();
    }
    TTempDir Dir;
    QString Path;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
};

TEST_F(NavigatorCloseEvents, OverlappingPointsMergeWithTheirCount)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    TPointSeries *s1 = events->Series1;
    ASSERT_NE(events->Absorption(), nullptr);
    // The first merged point carries the count "3". The other two show no mark and are not drawn,
    // and the merged point is drawn twice as wide.
    EXPECT_EQ(s1->MarkText(0), "3");
    EXPECT_EQ(s1->MarkText(1), "");
    EXPECT_FALSE(s1->EffectiveSymbol(1).IsDrawn());
    EXPECT_FALSE(s1->EffectiveSymbol(2).IsDrawn());
    EXPECT_EQ(s1->EffectiveSymbol(0).iHalfWidth, 2 * s1->Symbol().iHalfWidth);
    EXPECT_TRUE(s1->EffectiveSymbol(3).IsDrawn());
    // A repaint for nothing new does not merge again.
    const int passes = events->AbsorptionPasses();
    events->Chart1->replot();
    events->Chart1->replot();
    EXPECT_EQ(events->AbsorptionPasses(), passes);
    // The merged point is drawn yellow; its stored colour stays the alarm colour.
    W->Document->SetAlarmActive(true);
    // Point colour reports the stored alarm colour, not the yellow the merged point is drawn in.
    EXPECT_NE(s1->PointColor(0), TColorToQColor(clYellow));
    // With the card filter on nothing is merged.
    W->Ribbon->actFilterActive->trigger();
    EXPECT_EQ(s1->MarkText(0), "");
    EXPECT_TRUE(s1->EffectiveSymbol(1).IsDrawn());
}

TEST_F(NavigatorCloseEvents, SyncBadgeAndTheUnsyncedBand)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    EXPECT_TRUE(events->IsSynced());
    events->btnToolsNavigatorFwdEventsClick();
    events->Chart1->replot();
    // Spin lets queued events run so the unsynced band on the navigator can update before it is
    // checked.
    TMainWindowHarness::Spin(50);
    EXPECT_FALSE(events->IsSynced());
    EXPECT_TRUE(W->Navigator->NavigatorBandUnSyncedView->Active());
    // Applying a window through the main window re-syncs the chart and hides the unsynced band.
    W->ApplyNavigatorWindow(Start, Start + 6000 * Sec);
    EXPECT_TRUE(events->IsSynced());
    EXPECT_FALSE(W->Navigator->NavigatorBandUnSyncedView->Active());
}

TEST_F(NavigatorCloseEvents, NavigatorDrawsTheEnvelopeOfALongCurve)
{
    const auto data = W->Navigator->SeriesNavTemp->data();
    // The navigator series must hold fewer than half of the 12001 samples. It still has to keep
    // the −40 and 99 extremes and both end keys.
    EXPECT_LT(data->size(), 12001 / 2);
    double lo = 1e9, hi = -1e9;
    for (auto it = data->constBegin(); it != data->constEnd(); ++it) {
        lo = std::min(lo, it->value);
        hi = std::max(hi, it->value);
    }
    EXPECT_EQ(lo, -40);
    EXPECT_EQ(hi, 99);
    EXPECT_NEAR(data->constBegin()->key, Start, kTol);
    EXPECT_NEAR((data->constEnd() - 1)->key, Start + 12000 * Sec, kTol);
}
} // namespace

namespace
{
// Pixels of a colour in a horizontal strip of an image.
int CountColour(const QImage &Image, int iTop, int iBottom, const std::function<bool(QColor)> &Is)
{
    int n = 0;
    // Rows are clamped to the image and iBottom is exclusive. Every column of each row in the
    // strip is tested with the predicate.
    for (int y = std::max(0, iTop); y < std::min(Image.height(), iBottom); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Is(Image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

TEST_F(NavigatorCloseEvents, IndicatorRowForThePointLeftOfTheCursor)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    events->Chart1->resize(900, 300);
    events->Chart1->replot();
    // Left of every point: no row.
    events->Chart1ToolValueCursor->SetXValue(Start + 50 * Sec);
    QImage none = events->Chart1->RenderToImage(QSize(900, 300));
    EXPECT_EQ(CountColour(none, 15, 40, blue), 0);
    events->Chart1ToolValueCursor->SetXValue(Start + 6000 * Sec);
    QImage row = events->Chart1->RenderToImage(QSize(900, 300));
    EXPECT_GT(CountColour(row, 15, 40, blue), 20);
    EXPECT_TRUE(events->Chart1ToolValueCursor->Active());
    // Without absorption there is no row and no cursor.
    TDisplayOptions o = W->Document->Options();
    o.bPointAbsorption = false;
    W->Document->SetOptions(o);
    QImage off = events->Chart1->RenderToImage(QSize(900, 300));
    EXPECT_EQ(CountColour(off, 15, 40, blue), 0);
    EXPECT_FALSE(events->Chart1ToolValueCursor->Active());
}

TEST_F(NavigatorCloseEvents, ReportPictureSeesNoMergesAndTheChartKeepsThem)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    const auto yellow = [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() < 40; };
    events->Chart1->resize(900, 300);
    const QImage shown = events->Chart1->RenderToImage(QSize(900, 300));
    EXPECT_GT(CountColour(shown, 0, 300, yellow), 20);
    // The plain picture must show no yellow merged point. The chart rendered again afterwards must
    // still show it, with its count "3", so the plain render leaves the chart's merges intact.
    const QImage plain = events->RenderPlainImage(QSize(900, 300));
    EXPECT_EQ(CountColour(plain, 0, 300, yellow), 0);
    // And back: the chart still shows its merged point.
    const QImage again = events->Chart1->RenderToImage(QSize(900, 300));
    EXPECT_GT(CountColour(again, 0, 300, yellow), 20);
    EXPECT_EQ(events->Series1->MarkText(0), "3");
}

TEST(NavigatorNoShocks, MessageInThePlot)
{
    TTempDir dir;
    TTestRecording r;
    // Only temperature samples are written, so the file has no events and bNoShockData is set.
    for (int t = 0; t <= 600; t += 60)
        r.Channels["T"].push_back({double(t), 20.0});
    const QString path = r.Save(dir, "none.joltek");
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    ASSERT_TRUE(bNoShockData);
    TEventsChart *events = h.Window->MainShockPanel->EventsChart;
    // The view's button is off for such a file; the chart is shown as the view would show it.
    h.Window->Ribbon->actSetViewShock->setChecked(true);
    events->Chart1->resize(900, 300);
    const QImage img = events->Chart1->RenderToImage(QSize(900, 300));
    const auto dark = [](QColor c) { return c.lightness() < 80; };
    // Black text across the middle of the plot, away from the axes.
    EXPECT_GT(CountColour(img.copy(250, 0, 400, 300), 120, 180, dark), 100);
    EXPECT_TRUE(VisibleEventIDs.isEmpty());
}
} // namespace

// The sensors chart's own buttons: Jump Fwd/Bwd page or step as above, and "Sync with
// Navigator" makes the span it shows the window, after the confirmation.
TEST_F(NavigatorWindow, SensorsChartButtonsJumpAndSync)
{
    SetWindow(Secs(1000, 2000));
    W->actSetViewOverviewExecute();
    TSensorsChart *s = W->MainOverviewPanel->SensorsChart;
    // The chart's own buttons step the band by its 1000 s width, the same as the navigator's
    // Sensors buttons.
    s->btnToolsNavigatorFwdSensors->click();
    ExpectBandNear(Secs(2000, 3000));
    s->btnToolsNavigatorRwdSensors->click();
    ExpectBandNear(Secs(1000, 2000));

    // The chart shows 1200..1500 inside the 1000..2000 band. Once confirmed, the sync must make
    // that span the band.
    s->ChartAllSensors->xAxis->setRange(Start + 1200 * Sec, Start + 1500 * Sec);
    H.Dialogs.QueueConfirm(true);
    s->btnToolsSensorsChartSyncWNav->click();
    ASSERT_FALSE(H.Dialogs.Confirmations.isEmpty());
    EXPECT_NEAR(Nav->BandStart(), Start + 1200 * Sec, kTol);
    EXPECT_NEAR(Nav->BandEnd(), Start + 1500 * Sec, kTol);
}
