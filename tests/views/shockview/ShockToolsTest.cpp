/*
 * Drives a selected-event panel built by the fixture over an in-memory event list. It checks how
 * checkable actions, tool menus, colour galleries, the point table and the two cursors tie
 * together. Actions hold the state, and rendering Chart2 or the spectrum applies it to series,
 * tools and the overlay. The Spec. Analysis switch decides which chart the zoom buttons, the tools
 * menu and the table act on. The globals FilteredEventIDs, bSelectedEventHidden and bUIBusy also
 * steer the panel, and the fixture resets them around each test.
 */
#include "ShockPanelFixture.h"

#include "TAxisTitle.h"
#include "TChartGridModel.h"
#include "TColorGallery.h"
#include "TColorLine.h"
#include "TPointMarker.h"
#include "TRadialMenu.h"
#include "TValueCursor.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

namespace
{

// One table row: the action's object name, its checked state after construction, its caption then,
// and its caption after one trigger.
struct TActionCase {
    const char *sName;
    bool bStart;
    const char *sStartCaption;
    const char *sNextCaption;
};

class ActionStartTest : public ShockPanelTest, public testing::WithParamInterface<TActionCase>
{
};

// Each action must be checkable and in the ShockTools category, and it must flip state and caption
// on each trigger, returning to its start after two.
TEST_P(ActionStartTest, StartStateAndCaptionThenToggleOnEachRun)
{
    const TActionCase c = GetParam();
    auto *a = Panel->findChild<QAction *>(QString::fromLatin1(c.sName));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isCheckable());
    EXPECT_EQ(a->isChecked(), c.bStart);
    EXPECT_EQ(a->text(), QString::fromLatin1(c.sStartCaption));
    EXPECT_EQ(a->property("Category").toString(), "ShockTools");
    a->trigger();
    EXPECT_EQ(a->isChecked(), !c.bStart);
    EXPECT_EQ(a->text(), QString::fromLatin1(c.sNextCaption));
    a->trigger();
    EXPECT_EQ(a->isChecked(), c.bStart);
    EXPECT_EQ(a->text(), QString::fromLatin1(c.sStartCaption));
}

// Events and Table keep one caption both ways; Total and Nearest start unchecked, while the axis
// locks start checked with an Unlock caption.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionStartTest,
    testing::Values(
        TActionCase{"actShockShowX", true, "Hide X", "Show X"},
        TActionCase{"actShockShowY", true, "Hide Y", "Show Y"},
        TActionCase{"actShockShowZ", true, "Hide Z", "Show Z"},
        TActionCase{"actShockShowTotal", false, "Show Total", "Hide Total"},
        TActionCase{"actShockShowPoints", true, "Hide Points", "Show Points"},
        TActionCase{"actShockShowNearest", false, "Show Nearest", "Hide Nearest"},
        TActionCase{"actShockToolsIndicator", true, "Hide Indicator", "Show Indicator"},
        TActionCase{"actShockIndicatorMouseLock", true, "Lock Indicator", "Unlock Indicator"},
        TActionCase{"actShockGAxisLock", true, "Unlock Acc. Axis", "Lock Acc. Axis"},
        TActionCase{"actShockEventsGAxisLock", true, "Unlock Acc. Axis", "Lock Acc. Axis"},
        TActionCase{"actShockEventsToolsIndicator", true, "Hide Indicator", "Show Indicator"},
        TActionCase{"actShockShowEvents", true, "Events", "Events"},
        TActionCase{"actShockShowTable", false, "Table", "Table"}));

// When the owner already has an action with the panel's object name, the panel takes that one
// rather than making a second; missing ones, such as actShockShowX, are created under the owner.
TEST(ShockPanelActionsTest, ActionsOfTheOwnerAreReusedNotDuplicated)
{
    QObject window;
    auto *total = new QAction(QStringLiteral("Show Total"), &window);
    total->setObjectName(QStringLiteral("actShockShowTotal"));
    total->setCheckable(true);
    auto *view = new QAction(QStringLiteral("Shock"), &window);
    view->setObjectName(QStringLiteral("actSetViewShock"));
    view->setCheckable(true);

    TSelectedEventPanel panel(&window);
    EXPECT_EQ(panel.actShockShowTotal, total);
    EXPECT_EQ(panel.actSetViewShock, view);
    EXPECT_EQ(window.findChildren<QAction *>(QStringLiteral("actShockShowTotal")).size(), 1);
    EXPECT_EQ(panel.actShockShowX->parent(), &window);
    // The menu item of the owner's action runs it and follows its caption.
    QAction *item = panel.mnuShockSeriesVisibility->Item(QStringLiteral("dxBarShockTotal"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(total->isChecked());
    EXPECT_EQ(item->text(), "Hide Total");
}

// Each Execute flips its action once: X goes from checked to unchecked and Table from unchecked to
// checked.
TEST_F(ShockPanelTest, ExecuteRunsTheActionOnceLikeAClick)
{
    Panel->actShockShowXExecute();
    EXPECT_FALSE(Panel->actShockShowX->isChecked());
    Panel->actShockShowTableExecute();
    EXPECT_TRUE(Panel->actShockShowTable->isChecked());
    Panel->actShockToolsIndicatorExecute();
    EXPECT_EQ(Panel->actShockToolsIndicator->text(), "Show Indicator");
}

// --- Curves, symbols and tools of the selected-event chart

TEST_F(ShockPanelTest, CurvesFollowTheirActionsAndSymbolsOnlyOnShownCurves)
{
    // As the checks show, Series2, Series3, Series4 and Series17 follow the X, Y, Z and Total
    // actions.
    AddFlatEvent(20);
    Panel->ShowShockEvent(0);
    Panel->actShockShowY->setChecked(false);
    Panel->actShockShowTotal->setChecked(true);
    // Visibility and symbols are applied when Chart2 renders, so each check follows a render.
    RenderChart2();
    EXPECT_TRUE(Panel->Series2->visible());
    EXPECT_FALSE(Panel->Series3->visible());
    EXPECT_TRUE(Panel->Series4->visible());
    EXPECT_TRUE(Panel->Series17->visible());
    EXPECT_EQ(Panel->Series2->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    // A hidden curve gets no symbol even while points are on.
    EXPECT_EQ(Panel->Series3->scatterStyle().shape(), QCPScatterStyle::ssNone);

    Panel->actShockShowPoints->setChecked(false);
    RenderChart2();
    EXPECT_EQ(Panel->Series2->scatterStyle().shape(), QCPScatterStyle::ssNone);
    EXPECT_TRUE(Panel->Series2->visible());
}

TEST_F(ShockPanelTest, NearestToolsFollowTheirActionAndTheCurveColours)
{
    AddFlatEvent(20);
    Panel->ShowShockEvent(0);
    RenderChart2();
    // The nearest-point tools start inactive.
    EXPECT_FALSE(Panel->ChartTool4->Active());
    Panel->actShockShowNearest->trigger();
    // A curve colour reaches both pens of its tool; the X tool keeps the X colour.
    Panel->SetCurveColor(scZ, QColor(10, 20, 30));
    RenderChart2();
    for (TNearestPointTool *t :
         {Panel->ChartTool4, Panel->ChartTool5, Panel->ChartTool6, Panel->ChartTool20})
        EXPECT_TRUE(t->Active());
    EXPECT_EQ(Panel->ChartTool6->Pen().color(), QColor(10, 20, 30));
    EXPECT_EQ(Panel->ChartTool6->LinePen().color(), QColor(10, 20, 30));
    EXPECT_EQ(Panel->ChartTool4->Pen().color(), Panel->CurveColor(scX));
}

TEST_F(ShockPanelTest, EmptyCardFilterHidesCurvesButNotTheVisibilityButton)
{
    AddFlatEvent(20);
    Panel->ShowShockEvent(0);
    // An active filter with an empty ID list hides every curve and empties the overlay, yet the
    // visibility button stays enabled; a non-empty list such as {3} shows the curves again.
    Panel->actFilterActive->setChecked(true);
    FilteredEventIDs.clear();
    RenderChart2();
    for (const QCPGraph *g : {Panel->Series2, Panel->Series3, Panel->Series4, Panel->Series17})
        EXPECT_FALSE(g->visible());
    EXPECT_TRUE(Panel->Chart2Overlay().IsEmpty());
    EXPECT_TRUE(Panel->btnToolsShockSeriesVisibility->isEnabled());

    FilteredEventIDs = {3};
    RenderChart2();
    EXPECT_TRUE(Panel->Series2->visible());
    EXPECT_FALSE(Panel->Chart2Overlay().IsEmpty());
}

TEST_F(ShockPanelTest, AHiddenSelectionHidesCurvesAndDisablesTheVisibilityButton)
{
    AddFlatEvent(20);
    Panel->ShowShockEvent(0);
    // A hidden selection also disables the visibility button; ShowShockEvent clears the global.
    bSelectedEventHidden = true;
    RenderChart2();
    EXPECT_FALSE(Panel->Series2->visible());
    EXPECT_TRUE(Panel->Chart2Overlay().IsEmpty());
    EXPECT_FALSE(Panel->btnToolsShockSeriesVisibility->isEnabled());
    // The next display clears the flag.
    Panel->ShowShockEvent(0);
    EXPECT_FALSE(bSelectedEventHidden);
    RenderChart2();
    EXPECT_TRUE(Panel->btnToolsShockSeriesVisibility->isEnabled());
}

TEST_F(ShockPanelTest, OverlayNeedsAShownCurveTheShockViewAndTheIndicator)
{
    AddFlatEvent(20);
    Panel->ShowShockEvent(0);
    RenderChart2();
    // Base case: X, Y and Z shown, indicator on, shock view on, UI not busy.
    ASSERT_FALSE(Panel->Chart2Overlay().IsEmpty());

    for (QAction *a : {Panel->actShockShowX, Panel->actShockShowY, Panel->actShockShowZ})
        a->setChecked(false);
    RenderChart2();
    EXPECT_TRUE(Panel->Chart2Overlay().IsEmpty());
    Panel->actShockShowTotal->setChecked(true);
    RenderChart2();
    // The values come from the first shown curve, here the total.
    EXPECT_FALSE(Panel->Chart2Overlay().IsEmpty());
    EXPECT_TRUE(Panel->Chart2Overlay().bValueShown[scTotal]);
    EXPECT_FALSE(Panel->Chart2Overlay().bValueShown[scX]);

    // Indicator off, shock view off and a busy UI each empty the overlay on their own; the earlier
    // one is restored before the next check.
    Panel->actShockToolsIndicator->setChecked(false);
    RenderChart2();
    EXPECT_TRUE(Panel->Chart2Overlay().IsEmpty());
    EXPECT_FALSE(Panel->Chart2ToolValueCursor->Active());
    Panel->actShockToolsIndicator->setChecked(true);

    Panel->actSetViewShock->setChecked(false);
    RenderChart2();
    EXPECT_TRUE(Panel->Chart2Overlay().IsEmpty());
    Panel->actSetViewShock->setChecked(true);

    bUIBusy = true;
    RenderChart2();
    EXPECT_TRUE(Panel->Chart2Overlay().IsEmpty());
}

TEST_F(ShockPanelTest, OverlayAppearsInTheRenderedImage)
{
    // X cycles -2..2 over 50 samples 1 ms apart; only X is shown, without symbols, in (0, 200, 0).
    AddEvent(
        50, 0, 1.0, [](int n) { return n % 5 - 2.0; }, [](int) { return 0.0; },
        [](int) { return 0.0; });
    Panel->actShockShowY->setChecked(false);
    Panel->actShockShowZ->setChecked(false);
    Panel->actShockShowPoints->setChecked(false);
    Panel->SetCurveColor(scX, QColor(0, 200, 0));
    Panel->ShowShockEvent(0);
    // A cursor at 22 ms gives one mark, drawn in the curve's colour at its centre and 4 px to its
    // right.
    Panel->Chart2ToolValueCursor->SetXValue(22);
    const QImage image = RenderChart2();
    ASSERT_EQ(Panel->Chart2Overlay().Marks.size(), 1);
    const QPointF c = Panel->Chart2Overlay().Marks[0].Center;
    EXPECT_EQ(image.pixelColor(c.toPoint()), QColor(0, 200, 0));
    EXPECT_EQ(image.pixelColor((c + QPointF(4, 0)).toPoint()), QColor(0, 200, 0));
}

// --- Axis lock, mouse lock and zoom

TEST_F(ShockPanelTest, AxisLockActsOnBothShockCharts)
{
    // Both value axes start locked, and Chart2 then pans only horizontally.
    EXPECT_TRUE(Panel->Chart2->ValueAxisLocked());
    EXPECT_TRUE(Panel->chartSpecAnalysis->ValueAxisLocked());
    EXPECT_EQ(Panel->Chart2->PanOrientations(), Qt::Orientations(Qt::Horizontal));

    // One execute unlocks Chart2 and the spectrum together, which then pan and zoom both ways.
    Panel->actShockGAxisLockExecute();
    EXPECT_FALSE(Panel->Chart2->ValueAxisLocked());
    EXPECT_FALSE(Panel->chartSpecAnalysis->ValueAxisLocked());
    EXPECT_EQ(Panel->chartSpecAnalysis->PanOrientations(), Qt::Horizontal | Qt::Vertical);
    EXPECT_EQ(Panel->chartSpecAnalysis->ZoomOrientations(), Qt::Horizontal | Qt::Vertical);

    Panel->actShockGAxisLockExecute();
    EXPECT_TRUE(Panel->Chart2->ValueAxisLocked());
    EXPECT_TRUE(Panel->chartSpecAnalysis->ValueAxisLocked());
}

TEST_F(ShockPanelTest, EventsChartActionsAreReportedToTheEventsChart)
{
    // These three actions only emit their new checked state, false after one run from true, and
    // leave this panel's charts alone.
    QSignalSpy lock(Panel.get(), &TSelectedEventPanel::EventsAxisLockChanged);
    QSignalSpy indicator(Panel.get(), &TSelectedEventPanel::EventsIndicatorChanged);
    QSignalSpy events(Panel.get(), &TSelectedEventPanel::ShowEventsChanged);
    Panel->actShockEventsGAxisLockExecute();
    Panel->actShockEventsToolsIndicatorExecute();
    Panel->actShockShowEventsExecute();
    ASSERT_EQ(lock.count(), 1);
    EXPECT_FALSE(lock[0][0].toBool());
    ASSERT_EQ(indicator.count(), 1);
    EXPECT_FALSE(indicator[0][0].toBool());
    ASSERT_EQ(events.count(), 1);
    EXPECT_FALSE(events[0][0].toBool());
    // The Chart2 lock stays as it was.
    EXPECT_TRUE(Panel->Chart2->ValueAxisLocked());
    EXPECT_EQ(Panel->mnuShockEventsTools->Item("barbtnShockEventsToolsIndicator")->text(),
              "Show Indicator");
}

TEST_F(ShockPanelTest, MouseLockDecidesWhetherBothCursorsFollowTheMouse)
{
    EXPECT_TRUE(Panel->Chart2ToolValueCursor->FollowMouse());
    Panel->actShockIndicatorMouseLockExecute();
    EXPECT_FALSE(Panel->Chart2ToolValueCursor->FollowMouse());
    EXPECT_FALSE(Panel->SpecAnalysisToolValueCursor->FollowMouse());
    Panel->actShockIndicatorMouseLockExecute();
    EXPECT_TRUE(Panel->SpecAnalysisToolValueCursor->FollowMouse());
}

TEST_F(ShockPanelTest, ZoomButtonsActOnTheChartInFront)
{
    AddEvent(
        300, 0, 1.0, [](int n) { return std::sin(n * 0.1); }, [](int) { return 0.0; },
        [](int) { return 0.0; });
    Panel->ShowShockEvent(0);
    // Showing and replotting gives the axis rect a pixel geometry for ZoomToPixelRect.
    Panel->show();
    RenderChart2();
    Panel->Chart2->replot();
    const QRect plot = Panel->Chart2->axisRect()->rect();
    // Two zooms leave two entries in Chart2's history.
    ASSERT_TRUE(Panel->Chart2->ZoomToPixelRect(plot.adjusted(50, 0, -50, 0)));
    ASSERT_TRUE(Panel->Chart2->ZoomToPixelRect(plot.adjusted(80, 0, -80, 0)));
    // A zoom keeps the right axis at 0 .. 20.
    EXPECT_EQ(Panel->Chart2->yAxis2->range(), QCPRange(0, 20));

    Panel->swtSpecAnalysis->setChecked(true);
    TChart *spectrum = Panel->chartSpecAnalysis;
    const QRect spectrumPlot = spectrum->axisRect()->rect();
    ASSERT_TRUE(spectrum->ZoomToPixelRect(spectrumPlot.adjusted(100, 0, -100, 0)));
    // Even after the right axis is set by hand to 3..4, the next zoom brings it back to 0..20.
    spectrum->yAxis2->setRange(3, 4);
    ASSERT_TRUE(spectrum->ZoomToPixelRect(spectrumPlot.adjusted(120, 0, -120, 0)));
    EXPECT_EQ(spectrum->yAxis2->range(), QCPRange(0, 20));

    // With the spectrum in front, Zoom Back pops only its history (2 to 1) and Chart2 keeps 2;
    // Reset clears the spectrum's zoom but keeps its history enabled.
    Panel->btnToolsShockZoomBack->click();
    EXPECT_EQ(spectrum->ZoomHistoryCount(), 1);
    EXPECT_EQ(Panel->Chart2->ZoomHistoryCount(), 2);
    Panel->btnToolsShockZoomReset->click();
    EXPECT_FALSE(spectrum->IsZoomed());
    EXPECT_TRUE(spectrum->ZoomHistoryEnabled());
    EXPECT_EQ(Panel->Chart2->ZoomHistoryCount(), 2);

    // With Chart2 in front again, Back pops 2 to 1 and Reset returns its x axis to automatic.
    Panel->swtSpecAnalysis->setChecked(false);
    Panel->btnToolsShockZoomBack->click();
    EXPECT_EQ(Panel->Chart2->ZoomHistoryCount(), 1);
    Panel->btnToolsShockZoomReset->click();
    EXPECT_FALSE(Panel->Chart2->IsZoomed());
    EXPECT_TRUE(Panel->Chart2->IsAxisAutomatic(Panel->Chart2->xAxis));
}

TEST_F(ShockPanelTest, ANewEventShowsWithAutomaticAxes)
{
    AddFlatEvent(300);
    AddFlatEvent(10);
    Panel->ShowShockEvent(0);
    Panel->show();
    Panel->Chart2->replot();
    ASSERT_TRUE(
        Panel->Chart2->ZoomToPixelRect(Panel->Chart2->axisRect()->rect().adjusted(60, 0, -60, 0)));
    ASSERT_FALSE(Panel->Chart2->IsAxisAutomatic(Panel->Chart2->xAxis));
    // Changing events returns both axes to automatic, even after a zoom.
    Panel->ShowShockEvent(1);
    EXPECT_TRUE(Panel->Chart2->IsAxisAutomatic(Panel->Chart2->xAxis));
    EXPECT_TRUE(Panel->Chart2->IsAxisAutomatic(Panel->Chart2->yAxis));
    // The new event's 0 .. 9 ms, 10 px inside the frame at each end.
    const QRect plot = Panel->Chart2->axisRect()->rect();
    EXPECT_NEAR(Panel->Chart2->xAxis->coordToPixel(0), plot.left() + 10, 1.0);
    EXPECT_NEAR(Panel->Chart2->xAxis->coordToPixel(9), plot.right() - 10, 1.0);
}

// --- Tool menus and colours

TEST_F(ShockPanelTest, ColourMenuShowsTheGalleryAndAPickRecoloursTheCurve)
{
    Panel->show();
    // The item opens the X gallery 184 px wide, 186 px from the parent's right edge, preselected
    // with the curve colour.
    QAction *item = Panel->mnuShockColors->Item(QStringLiteral("barbtnShockColorX"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "X Color");
    item->trigger();
    TColorGallery *g = Panel->clrgalShockX;
    ASSERT_TRUE(g->isVisible());
    EXPECT_EQ(g->size(), QSize(184, 154));
    EXPECT_EQ(g->x(), g->parentWidget()->width() - 186);
    EXPECT_EQ(g->ColorValue(), Panel->CurveColor(scX));

    // A pick hides the gallery and recolours the curve's pen at once.
    ASSERT_TRUE(g->Pick(5));
    const QColor picked = g->Colors()[5];
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(Panel->CurveColor(scX), picked);
    EXPECT_EQ(Panel->Series2->pen().color(), picked);

    // The bars take the curve colour on their next drawing.
    AddFlatEvent(100);
    Panel->ShowShockEvent(0);
    RenderSpectrum();
    EXPECT_EQ(Panel->barSerSpecAnX->brush().color(), picked);

    // The colours button hides every gallery before its menu opens.
    Panel->mnuShockColors->Item(QStringLiteral("barbtnShockColorTotal"))->trigger();
    ASSERT_TRUE(Panel->clrgalShockTotal->isVisible());
    // The colours button hides any open gallery and opens the menu, which is then closed to leave
    // no popup behind.
    Panel->btnToolsShockColors->click();
    EXPECT_FALSE(Panel->clrgalShockTotal->isVisible());
    EXPECT_TRUE(Panel->mnuShockColors->isVisible());
    Panel->mnuShockColors->close();
}

TEST_F(ShockPanelTest, ToolsMenuOffersNearestAndPointsOnlyForTheCurves)
{
    Panel->show();
    QAction *nearest = Panel->mnuShockTools->Item(QStringLiteral("barbtnShockToolsNearest"));
    QAction *points = Panel->mnuShockTools->Item(QStringLiteral("barbtnShockToolsPoints"));
    QAction *lock = Panel->mnuShockTools->Item(QStringLiteral("barbtnShockGAxisLock"));
    ASSERT_TRUE(nearest && points && lock);

    // Items are enabled when the tools button is clicked: with the spectrum in front, nearest and
    // points are off while the axis lock stays on.
    Panel->swtSpecAnalysis->setChecked(true);
    Panel->btnToolsShockTools->click();
    EXPECT_FALSE(nearest->isEnabled());
    EXPECT_FALSE(points->isEnabled());
    EXPECT_TRUE(lock->isEnabled());
    Panel->mnuShockTools->close();

    Panel->swtSpecAnalysis->setChecked(false);
    Panel->btnToolsShockTools->click();
    EXPECT_TRUE(nearest->isEnabled());
    EXPECT_TRUE(points->isEnabled());
    Panel->mnuShockTools->close();

    // The lock item toggles the panel's action, and its caption follows.
    lock->trigger();
    EXPECT_FALSE(Panel->actShockGAxisLock->isChecked());
    EXPECT_EQ(lock->text(), "Lock Acc. Axis");
}

TEST_F(ShockPanelTest, ToolButtonsCarryTheirHints)
{
    // Each pair names a tool button and its tooltip; Show Events and Show Table exist but start
    // hidden.
    const std::pair<const char *, const char *> hints[] = {
        {"btnToolsShockColors", "Assign Colors"},
        {"btnToolsShockSeriesVisibility", "Series Visibility"},
        {"btnToolsShockTools", "Chart Tools"},
        {"btnToolsShockIndicator", "Shock Events Tools"},
        {"btnToolsShockZoomBack", "UnZoom Step"},
        {"btnToolsShockZoomReset", "Zoom Reset"},
        {"btnToolsShockShowEvents", "Show Events Chart"},
        {"btnToolsShockShowTable", "Show Shock Table"},
        {"btnToolsShockPrevEvent", "Prev. Event"},
        {"btnToolsShockNextEvent", "Next Event"}};
    for (const auto &[name, hint] : hints) {
        auto *b = Panel->findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(hint)) << name;
    }
    EXPECT_TRUE(Panel->btnToolsShockShowEvents->isHidden());
    EXPECT_TRUE(Panel->btnToolsShockShowTable->isHidden());
    EXPECT_EQ(Panel->swtSpecAnalysis->text(), "Spec. Analysis");
    EXPECT_FALSE(Panel->swtSpecAnalysis->isChecked());
}

// --- The point table

TEST_F(ShockPanelTest, TableShowsThePointsOfTheChartInFront)
{
    // Three points at 10, 10.5 and 11 ms, with X 0, 0.125, 0.25, Y -1 and Z 2.
    AddEvent(
        3, 10, 0.5, [](int n) { return 0.125 * n; }, [](int) { return -1.0; },
        [](int) { return 2.0; });
    Panel->ShowShockEvent(0);
    const TChartGridModel *m = Panel->GridModel();
    // Two header rows, then one row per point; seven columns: #, Time, X, Y, Z, Total and a last
    // one left blank here.
    ASSERT_EQ(m->rowCount(), 2 + 3);
    ASSERT_EQ(m->columnCount(), 7);
    EXPECT_EQ(m->CellText(0, 1), "Time");
    EXPECT_EQ(m->CellText(0, 2), "X");
    EXPECT_EQ(m->CellText(0, 5), "Total");
    EXPECT_EQ(m->CellText(1, 0), "#");
    // Row r shows point r - 2.
    EXPECT_EQ(m->CellText(2, 0), "0");
    EXPECT_EQ(m->CellText(4, 0), "2");
    // Point 2 shows time 1, that is 2 steps of 0.5 ms from the first key, and X 2 * 0.125 = 0.25.
    EXPECT_EQ(m->CellText(4, 1), "1");
    EXPECT_EQ(m->CellText(4, 2), "0.25");
    EXPECT_EQ(m->CellText(3, 3), "-1");
    EXPECT_EQ(m->CellText(2, 6), "");
    // Header rows are not selectable.
    EXPECT_EQ(m->flags(m->index(1, 2)) & Qt::ItemIsSelectable, Qt::NoItemFlags);

    Panel->swtSpecAnalysis->setChecked(true);
    // With the spectrum in front the table lists 64 frequency lines.
    EXPECT_EQ(m->rowCount(), 2 + 64);
    EXPECT_EQ(m->CellText(0, 1), "Frequency");
    // Steps of 0.5 ms snap to 0.625 ms: line 1 lies at 1 / (128 * 0.000625 s).
    EXPECT_EQ(m->CellText(2, 1), "12.5");
}

TEST_F(ShockPanelTest, TableColumnsFollowTheShowActions)
{
    AddFlatEvent(10);
    Panel->ShowShockEvent(0);
    // Width 30 for #, 80 for a shown column, and 0 hides one.
    EXPECT_EQ(Panel->GridColumnWidth(0), 30);
    EXPECT_EQ(Panel->GridColumnWidth(1), 80);
    EXPECT_EQ(Panel->GridColumnWidth(2), 80);
    EXPECT_EQ(Panel->GridColumnWidth(5), 0); // Total starts hidden
    EXPECT_EQ(Panel->GridColumnWidth(6), 0);

    // Hiding Y and showing Total set their widths, and the spectrum table keeps them.
    Panel->actShockShowY->trigger();
    Panel->actShockShowTotal->trigger();
    EXPECT_EQ(Panel->GridColumnWidth(3), 0);
    EXPECT_EQ(Panel->GridColumnWidth(5), 80);
    Panel->swtSpecAnalysis->setChecked(true);
    EXPECT_EQ(Panel->GridColumnWidth(3), 0);
    EXPECT_EQ(Panel->GridColumnWidth(5), 80);
    EXPECT_EQ(Panel->GridColumnWidth(6), 0);
}

TEST_F(ShockPanelTest, TableClickMovesTheCursorOfTheChartInFront)
{
    AddFlatEvent(10, 500, 2.0); // keys 0, 2, ..., 18
    Panel->ShowShockEvent(0);
    Panel->Chart2ToolValueCursor->SetXValue(123);
    QSignalSpy moved(Panel->Chart2ToolValueCursor, &TValueCursor::Changed);

    // Header rows and rows beyond the points move nothing.
    for (int row : {-1, 0, 1, 12, 1000})
        Panel->ChartGrid2Click(row);
    EXPECT_EQ(Panel->Chart2ToolValueCursor->XValue(), 123);
    EXPECT_EQ(moved.count(), 0);

    // Row 2 is the first key 0 and row 11 the last key 18; each move emits Changed once and starts
    // the cursor stopwatch.
    Panel->ChartGrid2Click(2);
    EXPECT_EQ(Panel->Chart2ToolValueCursor->XValue(), 0);
    Panel->ChartGrid2Click(11);
    EXPECT_EQ(Panel->Chart2ToolValueCursor->XValue(), 18);
    EXPECT_EQ(moved.count(), 2);
    EXPECT_TRUE(Panel->CursorStopwatch()->isValid());

    // Clicks are ignored while the UI is busy.
    bUIBusy = true;
    Panel->ChartGrid2Click(5);
    EXPECT_EQ(Panel->Chart2ToolValueCursor->XValue(), 18);
    bUIBusy = false;

    // With the spectrum in front a row moves the spectrum cursor, and Chart2's stays at 18.
    Panel->swtSpecAnalysis->setChecked(true);
    Panel->ChartGrid2Click(3);
    // Steps of 2 ms snap to 2.5 ms: line 2 lies at 2 / (128 * 0.0025 s).
    EXPECT_EQ(Panel->SpecAnalysisToolValueCursor->XValue(), 6.25);
    EXPECT_EQ(Panel->Chart2ToolValueCursor->XValue(), 18);
}

TEST_F(ShockPanelTest, ClickInAnEmptyTableMovesNothing)
{
    Panel->Chart2ToolValueCursor->SetXValue(7);
    // Without events a row click leaves the cursor at 7.
    Panel->ShowShockEvent(0); // no events
    Panel->ChartGrid2Click(2);
    EXPECT_EQ(Panel->Chart2ToolValueCursor->XValue(), 7);
}

TEST_F(ShockPanelTest, TableActionShowsThePanelAndItsSplitter)
{
    Panel->show();
    // The table panel and splitter handle 1 start hidden; the action shows both and a second run
    // hides the panel again.
    EXPECT_FALSE(Panel->ShockListPanel->isVisible());
    EXPECT_FALSE(Panel->ShockSplitter->handle(1)->isVisible());
    EXPECT_EQ(Panel->ShockSplitter->handle(1)->objectName(), "Splitter3");
    Panel->actShockShowTableExecute();
    EXPECT_TRUE(Panel->ShockListPanel->isVisible());
    EXPECT_TRUE(Panel->ShockSplitter->handle(1)->isVisible());
    Panel->actShockShowTableExecute();
    EXPECT_FALSE(Panel->ShockListPanel->isVisible());
}

// --- Cursor label and axis title

TEST_F(ShockPanelTest, CursorLabelShowsOnlyAfterTheCursorMoved)
{
    AddFlatEvent(10);
    Panel->ShowShockEvent(0);
    RenderChart2();
    // The stopwatch never ran: no label.
    EXPECT_FALSE(Panel->Chart2ToolValueCursor->LabelVisible());

    // SetXValue with true starts the stopwatch and shows the label, and a render within the second
    // keeps it.
    Panel->Chart2ToolValueCursor->SetXValue(3, true);
    EXPECT_TRUE(Panel->CursorStopwatch()->isValid());
    EXPECT_TRUE(Panel->Chart2ToolValueCursor->LabelVisible());
    RenderChart2(); // within the second
    EXPECT_TRUE(Panel->Chart2ToolValueCursor->LabelVisible());

    // The spectrum cursor restarts the same stopwatch.
    QElapsedTimer shared;
    // SetCursorStopwatch swaps in an outside timer, which the spectrum cursor then starts, so both
    // cursors use one timer.
    Panel->SetCursorStopwatch(&shared);
    Panel->SpecAnalysisToolValueCursor->SetXValue(50, true);
    EXPECT_TRUE(shared.isValid());
}

TEST_F(ShockPanelTest, AxisTitleIsCentredOnlyOnPanelsHigherThan130)
{
    Panel->show();
    // 130 px is the edge: at 130 the title sits at the start, at 131 it is centred.
    Panel->resize(1000, 130);
    ASSERT_EQ(Panel->height(), 130);
    EXPECT_FALSE(Panel->Chart2LeftAxisTitle->Centred());
    Panel->resize(1000, 131);
    EXPECT_TRUE(Panel->Chart2LeftAxisTitle->Centred());
    // The title keeps its text, drawn by the title object.
    EXPECT_EQ(Panel->Chart2LeftAxisTitle->Text(), "Acc. (g)");
    EXPECT_EQ(Panel->Chart2->xAxis->label(), "time / msec");
}

TEST_F(ShockPanelTest, AxisTitleAtTheStartEndsAtTheBottomOfTheAxis)
{
    // LastSpan gives where the title starts and ends along the axis; the uncentred one ends
    // further along but has the same length.
    Panel->Chart2LeftAxisTitle->SetCentred(false);
    RenderChart2();
    const auto start = Panel->Chart2LeftAxisTitle->LastSpan();
    Panel->Chart2LeftAxisTitle->SetCentred(true);
    RenderChart2();
    const auto centred = Panel->Chart2LeftAxisTitle->LastSpan();
    EXPECT_GT(start.second, centred.second);
    EXPECT_NEAR(start.second - start.first, centred.second - centred.first, 1e-9);
}

TEST_F(ShockPanelTest, AlarmLinesHaveASetter)
{
    // The setter stores both values, activation is a separate call, the min line is labelled Min
    // and the max line is red.
    Panel->SetSelEventAlarmLines(-2.5, 4.0);
    Panel->SetSelEventAlarmLinesActive(true);
    EXPECT_EQ(Panel->ChartToolLineSelEventAlarmMin->Value(), -2.5);
    EXPECT_EQ(Panel->ChartToolLineSelEventAlarmMax->Value(), 4.0);
    EXPECT_TRUE(Panel->ChartToolLineSelEventAlarmMax->Active());
    EXPECT_EQ(Panel->ChartToolLineSelEventAlarmMin->LabelText(), "Min");
    EXPECT_EQ(Panel->ChartToolLineSelEventAlarmMax->Pen().color(), QColor(Qt::red));
}

} // namespace
