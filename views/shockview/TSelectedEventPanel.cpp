/*
 * Builds and drives a panel that shows one selected shock event as X, Y, Z and Total acceleration
 * curves, or as its spectrum bars, beside an optional table of the points. The widgets sit in a
 * row: a scrolling tool strip, then a splitter holding a stack of three charts (a Total-only
 * companion, the event chart, the spectrum chart) and the table. ShowShockEvent is the entry
 * point: it forgets the previous event, fills the curve and bar series from the event's samples
 * and computed spectrum, stores intensity totals, rebinds the table and queues a repaint. Each
 * chart's before-draw hook reserves room for the overlay and sets series visibility from the
 * checkable actions. Its after-draw hook then paints the values under the value cursor, using
 * cursor indexes cached between paints.
 */
#include "TSelectedEventPanel.h"

#include "TAxisTitle.h"
#include "TChart.h"
#include "TChartColors.h"
#include "TChartGridModel.h"
#include "TColorGallery.h"
#include "TColorLine.h"
#include "TPointMarker.h"
#include "TQCPSeriesPoints.h"
#include "TRadialMenu.h"
#include "TRibbon.h"
#include "TSignalGraph.h"
#include "TSpectrumBars.h"
#include "TValueCursor.h"
#include "ToolkitFormat.h"
#include "uChannels.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uTChartTools.h"
#include "uViewLook.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace
{

// Fixed range of the hidden right axis on every chart; ChartZoomed puts it back after each zoom,
// so the series on yAxis2 keep the same scale whatever the zoom.
constexpr double RightAxisMax = 20.0;
// Room between the data and the frame: more than a cursor dot's radius.
constexpr int CurveMarginPixels = 10;
// Pixels from the chart area's right edge to a colour gallery's left side, as placed by
// ShowColorGallery; a 900-pixel-wide area puts the gallery at x = 714.
constexpr int GalleryRightGap = 186;

// A further left axis that is never shown, so a table-only column has a value scale of its own,
// apart from the visible acceleration or spectrum axis.
QCPAxis *HiddenAxis(TChart *pChart)
{
    QCPAxis *axis = pChart->axisRect()->addAxis(QCPAxis::atLeft);
    axis->setVisible(false);
    return axis;
}

// Used by all three charts; the right axis is hidden but keeps a known range for the series drawn
// against it.
void SetupRightAxis(TChart *pChart)
{
    pChart->yAxis2->setVisible(false);
    pChart->yAxis2->setRange(0, RightAxisMax);
}

// A column of values kept only for the point table: never drawn.
QCPGraph *TableColumnGraph(TChart *pChart, QCPAxis *pValueAxis, const QString &sName)
{
    // The graph is transparent, hidden and out of the legend; only the table model reads its
    // points once BindGridToFrontChart binds it.
    QCPGraph *g = pChart->addGraph(pChart->xAxis, pValueAxis);
    g->setObjectName(sName);
    g->setPen(QPen(Qt::transparent));
    g->setVisible(false);
    g->removeFromLegend();
    return g;
}

// The vector comes in by value so callers can move their buffer in. The sort is stable, so equal
// keys keep their sample order, and buffers that share one key sequence get the same order and
// stay row-aligned.
template <class TData> QVector<TData> SortedByKey(QVector<TData> Data)
{
    std::stable_sort(Data.begin(), Data.end(),
                     [](const TData &a, const TData &b) { return a.key < b.key; });
    return Data;
}

} // namespace

// The build order matters: actions come first because BuildCharts and BuildSpectrumChart read
// their checked states, and BuildGrid must create ShockListPanel before the splitter adds it.
// ConnectActions runs last, so the initial set-up triggers no toggle handlers. FStopwatch starts
// out pointing at the panel's own timer.
TSelectedEventPanel::TSelectedEventPanel(QObject *pActionOwner, QWidget *pParent)
    : QWidget(pParent),
      FStopwatch(&FOwnStopwatch), FCurveColors{TColorToQColor(clBlue), TColorToQColor(clRed),
                                               TColorToQColor(clGreen), TColorToQColor(clBlack)}
{
    setObjectName(QStringLiteral("EventsPanel"));
    // When an owner is given, actions it already holds under the same object names are reused
    // rather than duplicated; otherwise the panel owns them.
    BuildActions(pActionOwner ? pActionOwner : this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The strip scrolls, so that the panel can be made as low as the user likes.
    auto *stripScroll = new QScrollArea(this);
    stripScroll->setObjectName(QStringLiteral("pnlShockChartToolsScroll"));
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setWidgetResizable(true);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip is filled first and only then handed to the scroll area's setWidget, so the area
    // takes it at its full size.
    auto *strip = new QWidget(stripScroll);
    strip->setObjectName(QStringLiteral("pnlShockChartTools"));
    row->addWidget(stripScroll);

    ShockSplitter = new QSplitter(Qt::Horizontal, this);
    ShockSplitter->setObjectName(QStringLiteral("ShockChartSplitter"));
    ShockSplitter->setChildrenCollapsible(false);
    row->addWidget(ShockSplitter, 1);

    FChartArea = new QWidget(ShockSplitter);
    FChartArea->setObjectName(QStringLiteral("pnlShockCharts"));
    auto *chartLayout = new QVBoxLayout(FChartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    FChartStack = new QStackedWidget(FChartArea);
    FChartStack->setObjectName(QStringLiteral("ShockChartStack"));
    chartLayout->addWidget(FChartStack);
    // The charts' own minimum counts the overlay's band; the panel may still be made low.
    FChartStack->setMinimumHeight(50);
    ShockSplitter->addWidget(FChartArea);

    // Charts are added to FChartStack in build order: Chart8 first, then Chart2, then
    // chartSpecAnalysis.
    BuildCharts();
    BuildSpectrumChart();
    BuildGrid();
    ShockSplitter->addWidget(ShockListPanel);
    // Extra width goes to the charts; the table keeps its own width, which starts at
    // ShockListWidth.
    ShockSplitter->setStretchFactor(0, 1);
    ShockSplitter->setStretchFactor(1, 0);
    ShockSplitter->handle(1)->setObjectName(QStringLiteral("Splitter3"));
    ShockSplitter->setSizes({800, ShockListWidth});

    BuildMenus();
    BuildToolStrip(strip);
    stripScroll->setWidget(strip);
    // Horizontal scrolling is off, so the area is fixed to the strip's hinted width plus 16
    // pixels.
    stripScroll->setFixedWidth(strip->sizeHint().width() + 16);
    // The galleries are children of the chart area, so they float over the charts and
    // ShowColorGallery can place them against the area's right edge.
    BuildGalleries(FChartArea);
    ConnectActions();

    // Applied only now, because SetCurveColor sets pens on the curves and on Series13, which must
    // already exist.
    for (int i = 0; i < ShockCurveCount; ++i)
        SetCurveColor(i, FCurveColors[size_t(i)]);
    // The table follows the action's state, which is false unless the owner already held a checked
    // actShockShowTable.
    ShockListPanel->setVisible(actShockShowTable->isChecked());
    ShockSplitter->handle(1)->setVisible(actShockShowTable->isChecked());
    // The spectrum switch starts unchecked, so FrontChart() is Chart2 too, and the table binds to
    // the time series.
    FChartStack->setCurrentWidget(Chart2);
    BindGridToFrontChart();
    ApplyGridColumnWidths();
}

TSelectedEventPanel::~TSelectedEventPanel() = default;

// ---------------------------------------------------------------------------------------
// Building

QAction *TSelectedEventPanel::FindOrMakeAction(QObject *pOwner, const QString &sName,
                                               const QString &sCaption, bool bChecked)
{
    // findChild searches pOwner's children by object name. A found action keeps its own caption
    // and checked state and is only made checkable; the caption and check given here apply only to
    // a new action.
    QAction *a = pOwner->findChild<QAction *>(sName);
    if (!a) {
        a = new QAction(sCaption, pOwner);
        a->setObjectName(sName);
        a->setCheckable(true);
        a->setChecked(bChecked);
    }
    a->setCheckable(true);
    return a;
}

void TSelectedEventPanel::BuildActions(QObject *pOwner)
{
    // One row per toggle: where to store the action, its object name, its first caption and its
    // first checked state.
    struct TDef {
        QAction **ppAction;
        const char *sName;
        const char *sCaption;
        bool bChecked;
    };
    // These captions are only first texts; ApplyCaption replaces each one whenever
    // TShockToolRules::Caption gives a non-empty caption for the name and state.
    const TDef defs[] = {
        {&actShockShowX, "actShockShowX", "Hide X", true},
        {&actShockShowY, "actShockShowY", "Hide Y", true},
        {&actShockShowZ, "actShockShowZ", "Hide Z", true},
        {&actShockShowTotal, "actShockShowTotal", "Show Total", false},
        {&actShockShowPoints, "actShockShowPoints", "Hide Points", true},
        {&actShockShowNearest, "actShockShowNearest", "Show Nearest", false},
        {&actShockToolsIndicator, "actShockToolsIndicator", "Hide Indicator", true},
        {&actShockIndicatorMouseLock, "actShockIndicatorMouseLock", "Lock Indicator", true},
        {&actShockGAxisLock, "actShockGAxisLock", "Unlock Acc. Axis", true},
        {&actShockEventsGAxisLock, "actShockEventsGAxisLock", "Unlock Acc. Axis", true},
        {&actShockEventsToolsIndicator, "actShockEventsToolsIndicator", "Hide Indicator", true},
        {&actShockShowEvents, "actShockShowEvents", "Events", true},
        {&actShockShowTable, "actShockShowTable", "Table", false},
    };
    // Every toggle in the table is tagged with the ShockTools category and gets its
    // state-dependent caption at once.
    for (const TDef &d : defs) {
        *d.ppAction = FindOrMakeAction(pOwner, QString::fromLatin1(d.sName),
                                       QString::fromLatin1(d.sCaption), d.bChecked);
        (*d.ppAction)->setProperty("Category", QStringLiteral("ShockTools"));
        ApplyCaption(*d.ppAction);
    }
    // These two get neither the category nor ApplyCaption. The panel only reads their checked
    // state, in ShockViewShown and the curve-state rules, and connects no handler to them.
    actSetViewShock =
        FindOrMakeAction(pOwner, QStringLiteral("actSetViewShock"), QStringLiteral("Shock"), false);
    actFilterActive = FindOrMakeAction(pOwner, QStringLiteral("actFilterActive"),
                                       QStringLiteral("Filter Active"), false);
}

void TSelectedEventPanel::BuildCharts()
{
    // The companion chart lies behind Chart2 and shows the total only.
    Chart8 = new TChart(FChartStack);
    Chart8->setObjectName(QStringLiteral("Chart8"));
    SetupRightAxis(Chart8);
    Series13 = Chart8->addGraph();
    Series13->setObjectName(QStringLiteral("Series13"));
    Series13->setPen(QPen(Qt::black));
    FChartStack->addWidget(Chart8);
    // Each chart's Zoomed signal passes the chart itself, so ChartZoomed resets the right axis of
    // the chart that zoomed.
    connect(Chart8, &TChart::Zoomed, this, [this] { ChartZoomed(Chart8); });

    Chart2 = new TChart(FChartStack);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    // An empty row above the axis rect holds the bold chart title.
    Chart2->plotLayout()->insertRow(0);
    auto *title = new QCPTextElement(Chart2, QStringLiteral("Selected Shock Event"),
                                     QFont(font().family(), font().pointSize(), QFont::Bold));
    title->setObjectName(QStringLiteral("Chart2Title"));
    Chart2->plotLayout()->addElement(0, 0, title);
    Chart2->xAxis->setLabel(QStringLiteral("time / msec"));
    Chart2->yAxis->setLabel(QStringLiteral("Acc. (g)"));
    SetupRightAxis(Chart2);

    // The time column for the table. The click handler below skips it, so a click never puts the
    // scope marker on it.
    Series18 = TableColumnGraph(Chart2, HiddenAxis(Chart2), QStringLiteral("Series18"));
    const char *names[] = {"Series2", "Series3", "Series4", "Series17"};
    const char *titles[] = {"X", "Y", "Z", "Total"};
    QCPGraph **curves[] = {&Series2, &Series3, &Series4, &Series17};
    for (int i = 0; i < ShockCurveCount; ++i) {
        // One signal graph per curve, all drawn as lines on the visible axes; the arrays above
        // give each one its object name and legend title.
        QCPGraph *g = new TSignalGraph(Chart2->xAxis, Chart2->yAxis);
        g->setObjectName(QString::fromLatin1(names[i]));
        g->setName(QString::fromLatin1(titles[i]));
        g->setLineStyle(QCPGraph::lsLine);
        *curves[i] = g;
    }
    // Drawn against the hidden right axis and kept out of the legend; nothing in this file fills
    // it, and it is bound as the table's last, untitled column.
    Series8 = Chart2->addGraph(Chart2->xAxis, Chart2->yAxis2);
    Series8->setObjectName(QStringLiteral("Series8"));
    Series8->removeFromLegend();

    // The curves start off the frame, and the highest and lowest points show whole with
    // their markers and the cursor dots.
    Chart2->SetAutomaticMarginPixels(CurveMarginPixels);
    Chart2->SetZoomEnabled(true);
    Chart2->SetPanOrientations(Qt::Horizontal);
    // The lock starts from the action's state; the toggle handler in ConnectActions keeps Chart2
    // and the spectrum chart in step afterwards.
    Chart2->SetValueAxisLock(actShockGAxisLock->isChecked());
    Chart2LeftAxisTitle = new TAxisTitle(Chart2->yAxis);

    // The cursor's label text uses the time pattern from Patterns(); without a pattern source, a
    // default TShockPatterns is used.
    Chart2ToolValueCursor = new TValueCursor(Chart2);
    Chart2ToolValueCursor->setObjectName(QStringLiteral("Chart2ToolValueCursor"));
    Chart2ToolValueCursor->SetPen(QPen(Qt::black, 2, Qt::DotLine));
    Chart2ToolValueCursor->SetFollowMouse(actShockIndicatorMouseLock->isChecked());
    Chart2ToolValueCursor->SetLabelFormatter(
        [this](double dX) { return ToolkitFormat::FormatFloat(Patterns().sTime, dX); });

    // One nearest-point tool per curve, inactive until Chart2BeforeDrawSeries switches them on
    // from the curve states and gives them the curve colours.
    TNearestPointTool **tools[] = {&ChartTool4, &ChartTool5, &ChartTool6, &ChartTool20};
    const char *toolNames[] = {"ChartTool4", "ChartTool5", "ChartTool6", "ChartTool20"};
    for (int i = 0; i < ShockCurveCount; ++i) {
        auto *t = new TNearestPointTool(Chart2, Curve(i));
        t->setObjectName(QString::fromLatin1(toolNames[i]));
        t->SetActive(false);
        *tools[i] = t;
    }
    // The scope marker stays inactive here; the plottable-click handler below only moves it.
    ChartTool3 = new TPointMarker(Chart2);
    ChartTool3->setObjectName(QStringLiteral("ChartTool3"));
    ChartTool3->SetShape(TPointMarker::TShape::Scope);
    ChartTool3->SetActive(false);

    // Alarm lines on the acceleration axis, at -6 and +6 until SetSelEventAlarmLines moves them,
    // and hidden until SetSelEventAlarmLinesActive shows them.
    ChartToolLineSelEventAlarmMin = new TColorLine(Chart2, Chart2->yAxis);
    ChartToolLineSelEventAlarmMax = new TColorLine(Chart2, Chart2->yAxis);
    ChartToolLineSelEventAlarmMin->setObjectName(QStringLiteral("ChartToolLineSelEventAlarmMin"));
    ChartToolLineSelEventAlarmMax->setObjectName(QStringLiteral("ChartToolLineSelEventAlarmMax"));
    ChartToolLineSelEventAlarmMin->SetPen(QPen(Qt::red, 2, Qt::DotLine));
    ChartToolLineSelEventAlarmMax->SetPen(QPen(Qt::red, 2, Qt::DashLine));
    ChartToolLineSelEventAlarmMin->SetLabel(QStringLiteral("Min"));
    ChartToolLineSelEventAlarmMax->SetLabel(QStringLiteral("Max"));
    for (TColorLine *l : {ChartToolLineSelEventAlarmMin, ChartToolLineSelEventAlarmMax}) {
        l->SetLabelColor(Qt::red);
        l->SetActive(false);
    }
    ChartToolLineSelEventAlarmMin->SetValue(-6.0);
    ChartToolLineSelEventAlarmMax->SetValue(6.0);

    FChartStack->addWidget(Chart2);

    // Chart2BeforeDrawSeries runs on BeforeDrawChart, not on BeforeDrawSeries; the label-spreading
    // lambda below handles BeforeDrawSeries.
    connect(Chart2, &TChart::BeforeDrawChart, this, &TSelectedEventPanel::Chart2BeforeDrawSeries);
    connect(Chart2, &TChart::AfterDraw, this, &TSelectedEventPanel::Chart2AfterDraw);
    // Limits close together would write "Max" and "Min" over each other.
    connect(Chart2, &TChart::BeforeDrawSeries, this, [this] {
        // Each draw clears the placed rectangles and asks each active line for the place it wants.
        // An inactive line contributes an empty rectangle. SpreadLabels then places the labels
        // inside the axis rect, and the results go back in the same order, Max first.
        const QList<TColorLine *> lines{ChartToolLineSelEventAlarmMax,
                                        ChartToolLineSelEventAlarmMin};
        QList<QRectF> wanted;
        for (TColorLine *l : lines) {
            l->SetPlacedLabelRect(QRectF());
            wanted << (l->Active() ? l->WantedLabelRect() : QRectF());
        }
        const QList<QRectF> placed = SpreadLabels(wanted, {}, QRectF(Chart2->axisRect()->rect()));
        for (int i = 0; i < lines.size(); ++i)
            lines[i]->SetPlacedLabelRect(placed[i]);
    });
    connect(Chart2, &TChart::Zoomed, this, [this] { ChartZoomed(Chart2); });
    connect(Chart2, &QCustomPlot::mouseMove, this, [this] { Chart2MouseMove(); });
    connect(Chart2ToolValueCursor, &TValueCursor::Changed, this,
            &TSelectedEventPanel::Chart2ToolValueCursorChange);
    // A click on a curve puts the scope cursor on the clicked point.
    connect(Chart2, &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable *pSeries, int iIndex, QMouseEvent *) {
                // Only graphs count, the time column is skipped, and an index outside the graph's
                // points is ignored.
                auto *g = qobject_cast<QCPGraph *>(pSeries);
                if (!g || g == Series18 || iIndex < 0 || iIndex >= g->data()->size())
                    return;
                ChartTool3->SetPosition(g->data()->at(iIndex)->key, g->data()->at(iIndex)->value);
            });
}

void TSelectedEventPanel::BuildSpectrumChart()
{
    // Third page of the stack; the swtSpecAnalysis switch brings it to the front.
    chartSpecAnalysis = new TChart(FChartStack);
    chartSpecAnalysis->setObjectName(QStringLiteral("chartSpecAnalysis"));
    chartSpecAnalysis->xAxis->setLabel(QStringLiteral("Frequency (HZ)"));
    // The first spectrum type's name is only a start; ShowShockEvent sets the label to the combo's
    // current text.
    chartSpecAnalysis->yAxis->setLabel(SpecTypeItems().value(0));
    SetupRightAxis(chartSpecAnalysis);

    // The frequency column for the table, on its own hidden axis like Series18.
    lnSerSpecAnHZ = TableColumnGraph(chartSpecAnalysis, HiddenAxis(chartSpecAnalysis),
                                     QStringLiteral("lnSerSpecAnHZ"));
    lnSerSpecAnHZ->setName(QStringLiteral("Frequency"));
    const char *names[] = {"barSerSpecAnX", "barSerSpecAnY", "barSerSpecAnZ", "barSerSpecAnTotal"};
    const char *titles[] = {"X", "Y", "Z", "Total"};
    QCPBars **bars[] = {&barSerSpecAnX, &barSerSpecAnY, &barSerSpecAnZ, &barSerSpecAnTotal};
    for (int i = 0; i < ShockCurveCount; ++i) {
        auto *b = new TSpectrumBars(chartSpecAnalysis->xAxis, chartSpecAnalysis->yAxis);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setName(QString::fromLatin1(titles[i]));
        // One bar fills its whole frequency step; the four series lie over each other.
        b->setWidthType(QCPBars::wtPlotCoords);
        // A width of 1.0 holds only until FillSpectrumSeries sets the spectrum's frequency step.
        b->setWidth(1.0);
        *bars[i] = b;
    }
    // The spectrum counterpart of Series8: drawn against the hidden right axis and bound as the
    // last, untitled table column.
    LineSeries6 = chartSpecAnalysis->addGraph(chartSpecAnalysis->xAxis, chartSpecAnalysis->yAxis2);
    LineSeries6->setObjectName(QStringLiteral("LineSeries6"));
    LineSeries6->removeFromLegend();

    // The bars stand on the frame; the highest keeps off the top.
    chartSpecAnalysis->SetAutomaticMarginPixels(chartSpecAnalysis->yAxis, 0, CurveMarginPixels);
    chartSpecAnalysis->SetZoomEnabled(true);
    chartSpecAnalysis->SetPanOrientations(Qt::Horizontal);
    // Both charts take the same acceleration-axis lock; one action drives both.
    chartSpecAnalysis->SetValueAxisLock(actShockGAxisLock->isChecked());

    SpecAnalysisToolValueCursor = new TValueCursor(chartSpecAnalysis);
    SpecAnalysisToolValueCursor->setObjectName(QStringLiteral("SpecAnalysisToolValueCursor"));
    SpecAnalysisToolValueCursor->SetPen(QPen(Qt::black, 2, Qt::DotLine));
    SpecAnalysisToolValueCursor->SetFollowMouse(actShockIndicatorMouseLock->isChecked());
    SpecAnalysisToolValueCursor->SetLabelFormatter(
        [this](double dX) { return ToolkitFormat::FormatFloat(Patterns().sTime, dX); });
    FChartStack->addWidget(chartSpecAnalysis);

    connect(chartSpecAnalysis, &TChart::BeforeDrawChart, this,
            &TSelectedEventPanel::chartSpecAnalysisBeforeDrawSeries);
    connect(chartSpecAnalysis, &TChart::AfterDraw, this,
            &TSelectedEventPanel::chartSpecAnalysisAfterDraw);
    connect(chartSpecAnalysis, &TChart::Zoomed, this, [this] { ChartZoomed(chartSpecAnalysis); });
    // Both value cursors share one change handler, which finds the cursor that changed through
    // sender().
    connect(SpecAnalysisToolValueCursor, &TValueCursor::Changed, this,
            &TSelectedEventPanel::Chart2ToolValueCursorChange);
}

void TSelectedEventPanel::BuildGrid()
{
    // The table panel starts at ShockListWidth; the splitter sizes set in the constructor confirm
    // that width.
    ShockListPanel = new QWidget(ShockSplitter);
    ShockListPanel->setObjectName(QStringLiteral("ShockListPanel"));
    ShockListPanel->resize(ShockListWidth, ShockListPanel->height());
    auto *l = new QVBoxLayout(ShockListPanel);
    l->setContentsMargins(0, 0, 0, 0);
    ChartGrid2 = new QTableView(ShockListPanel);
    ChartGrid2->setObjectName(QStringLiteral("ChartGrid2"));
    // The model is parented to the view, so it goes with the table.
    FGridModel = new TChartGridModel(ChartGrid2);
    ChartGrid2->setModel(FGridModel);
    ChartGrid2->horizontalHeader()->hide();
    ChartGrid2->verticalHeader()->hide();
    // A minimum section size of 0 lets ApplyGridColumnWidths and BindGridToFrontChart set widths
    // below Qt's default minimum; columns that should vanish are hidden instead.
    ChartGrid2->horizontalHeader()->setMinimumSectionSize(0);
    ChartGrid2->horizontalHeader()->setDefaultSectionSize(TShockToolRules::GridColumnWidth);
    ChartGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ChartGrid2->verticalHeader()->setDefaultSectionSize(18);
    ChartGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ChartGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    ChartGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(ChartGrid2);
    // The view row passes to ChartGrid2Click, which maps it to a point index through
    // TChartGridModel::PointOfRow.
    connect(ChartGrid2, &QTableView::clicked, this,
            [this](const QModelIndex &index) { ChartGrid2Click(index.row()); });
}

void TSelectedEventPanel::BuildMenus()
{
    // Four colour items, listed as Total, X, Y, Z; each one captures its curve index and opens
    // that curve's gallery.
    mnuShockColors = new TRadialMenu(this);
    mnuShockColors->setObjectName(QStringLiteral("mnuShockColors"));
    const char *colorItems[] = {"barbtnShockColorTotal", "barbtnShockColorX", "barbtnShockColorY",
                                "barbtnShockColorZ"};
    const char *colorCaptions[] = {"Total Color", "X Color", "Y Color", "Z Color"};
    const int colorCurves[] = {scTotal, scX, scY, scZ};
    for (int i = 0; i < 4; ++i) {
        const int curve = colorCurves[i];
        connect(mnuShockColors->AddItem(QString::fromLatin1(colorItems[i]),
                                        QString::fromLatin1(colorCaptions[i])),
                &QAction::triggered, this, [this, curve] { ShowColorGallery(curve); });
    }

    // Visibility items are bound to the toggle actions themselves, so menu, strip and ribbon all
    // show and change one shared state.
    mnuShockSeriesVisibility = new TRadialMenu(this);
    mnuShockSeriesVisibility->setObjectName(QStringLiteral("mnuShockSeriesVisibility"));
    mnuShockSeriesVisibility->AddItem(QStringLiteral("dxBarShockTotal"), actShockShowTotal);
    mnuShockSeriesVisibility->AddItem(QStringLiteral("barbtnShockShowX"), actShockShowX);
    mnuShockSeriesVisibility->AddItem(QStringLiteral("barbtnShockShowY"), actShockShowY);
    mnuShockSeriesVisibility->AddItem(QStringLiteral("barbtnShockShowZ"), actShockShowZ);

    mnuShockTools = new TRadialMenu(this);
    mnuShockTools->setObjectName(QStringLiteral("mnuShockTools"));
    mnuShockTools->AddItem(QStringLiteral("barbtnShockToolsNearest"), actShockShowNearest);
    mnuShockTools->AddItem(QStringLiteral("barbtnShockToolsPoints"), actShockShowPoints);
    mnuShockTools->AddItem(QStringLiteral("barbtnShockToolsIndicator"), actShockToolsIndicator);
    mnuShockTools->AddItem(QStringLiteral("barbtnShockIndicatorMouseLock"),
                           actShockIndicatorMouseLock);
    mnuShockTools->AddItem(QStringLiteral("barbtnShockGAxisLock"), actShockGAxisLock);

    // These two actions only emit signals (see ConnectActions); the panel itself does not act on
    // them.
    mnuShockEventsTools = new TRadialMenu(this);
    mnuShockEventsTools->setObjectName(QStringLiteral("mnuShockEventsTools"));
    mnuShockEventsTools->AddItem(QStringLiteral("barbtnShockEventsToolsIndicator"),
                                 actShockEventsToolsIndicator);
    mnuShockEventsTools->AddItem(QStringLiteral("barbtnShockEventsGAxisLock"),
                                 actShockEventsGAxisLock);
}

void TSelectedEventPanel::BuildToolStrip(QWidget *pStrip)
{
    FToolLayout = new QVBoxLayout(pStrip);
    FToolLayout->setContentsMargins(2, 2, 2, 2);
    FToolLayout->setSpacing(2);
    // Each call creates one strip button through AddToolStripButton on FToolLayout; the spectrum
    // controls are then inserted at positions 0 to 4, ahead of all the buttons.
    auto button = [this, pStrip](const char *sName, const QString &sCaption, const QString &sHint) {
        return AddToolStripButton(pStrip, FToolLayout, sName, sCaption, sHint);
    };
    btnToolsShockPrevEvent = button("btnToolsShockPrevEvent", tr("< Prev"), tr("Prev. Event"));
    btnToolsShockNextEvent = button("btnToolsShockNextEvent", tr("Next >"), tr("Next Event"));
    btnToolsShockColors = button("btnToolsShockColors", tr("Colors"), tr("Assign Colors"));
    btnToolsShockSeriesVisibility =
        button("btnToolsShockSeriesVisibility", tr("Series"), tr("Series Visibility"));
    btnToolsShockTools = button("btnToolsShockTools", tr("Tools"), tr("Chart Tools"));
    btnToolsShockIndicator =
        button("btnToolsShockIndicator", tr("Shock Events Tools"), tr("Shock Events Tools"));
    btnToolsShockZoomBack = button("btnToolsShockZoomBack", tr("UnZoom"), tr("UnZoom Step"));
    btnToolsShockZoomReset = button("btnToolsShockZoomReset", tr("Reset"), tr("Zoom Reset"));
    btnToolsShockShowEvents =
        button("btnToolsShockShowEvents", tr("Events"), tr("Show Events Chart"));
    // The default action makes the button toggle and mirror actShockShowEvents. The tooltip is set
    // after it because setDefaultAction copies the action's tooltip onto the button.
    btnToolsShockShowEvents->setDefaultAction(actShockShowEvents);
    btnToolsShockShowEvents->setToolTip(tr("Show Events Chart"));
    btnToolsShockShowEvents->hide();
    btnToolsShockShowTable = button("btnToolsShockShowTable", tr("Table"), tr("Show Shock Table"));
    btnToolsShockShowTable->setDefaultAction(actShockShowTable);
    btnToolsShockShowTable->setToolTip(tr("Show Shock Table"));
    btnToolsShockShowTable->hide();
    // The spectrum switch heads the strip, so that it stays in reach on a low panel.

    swtSpecAnalysis = new QCheckBox(tr("Spec. Analysis"), pStrip);
    swtSpecAnalysis->setObjectName(QStringLiteral("swtSpecAnalysis"));
    FToolLayout->insertWidget(0, swtSpecAnalysis);
    lblSpecType = new QLabel(tr("Spectrum Type"), pStrip);
    lblSpecType->setObjectName(QStringLiteral("lblSpecType"));
    FToolLayout->insertWidget(1, lblSpecType);
    cmbSpecType = new QComboBox(pStrip);
    cmbSpecType->setObjectName(QStringLiteral("cmbSpecType"));
    cmbSpecType->addItems(SpecTypeItems());
    FToolLayout->insertWidget(2, cmbSpecType);
    lblWghWindow = new QLabel(tr("Weighting Win."), pStrip);
    lblWghWindow->setObjectName(QStringLiteral("lblWghWindow"));
    FToolLayout->insertWidget(3, lblWghWindow);
    cmbWghWindow = new QComboBox(pStrip);
    cmbWghWindow->setObjectName(QStringLiteral("cmbWghWindow"));
    cmbWghWindow->addItems(WeightingWindowItems());
    FToolLayout->insertWidget(4, cmbWghWindow);
    // The place after all buttons and the five spectrum controls, just before the stretch.
    // AddToolButton inserts there and moves the index on, so added buttons appear in call order
    // above the stretch.
    FToolInsertIndex = FToolLayout->count();
    FToolLayout->addStretch(1);
    // The spectrum settings stay hidden until the switch is turned on (swtSpecAnalysisClick).
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblSpecType, cmbSpecType, lblWghWindow, cmbWghWindow})
        w->setVisible(false);

    connect(btnToolsShockPrevEvent, &QToolButton::clicked, this,
            &TSelectedEventPanel::PrevEventClicked);
    connect(btnToolsShockNextEvent, &QToolButton::clicked, this,
            &TSelectedEventPanel::NextEventClicked);
    connect(btnToolsShockColors, &QToolButton::clicked, this,
            &TSelectedEventPanel::btnToolsShockColorsClick);
    connect(btnToolsShockSeriesVisibility, &QToolButton::clicked, this,
            &TSelectedEventPanel::btnToolsShockSeriesVisibilityClick);
    connect(btnToolsShockTools, &QToolButton::clicked, this,
            &TSelectedEventPanel::btnToolsShockToolsClick);
    connect(btnToolsShockIndicator, &QToolButton::clicked, this,
            &TSelectedEventPanel::btnToolsShockIndicatorClick);
    connect(btnToolsShockZoomBack, &QToolButton::clicked, this,
            &TSelectedEventPanel::btnToolsShockZoomBackClick);
    connect(btnToolsShockZoomReset, &QToolButton::clicked, this,
            &TSelectedEventPanel::btnToolsShockZoomResetClick);
    connect(swtSpecAnalysis, &QCheckBox::toggled, this, &TSelectedEventPanel::swtSpecAnalysisClick);
    // Connected only after addItems has filled both combos, so filling them does not redisplay the
    // event.
    connect(cmbSpecType, &QComboBox::currentIndexChanged, this,
            &TSelectedEventPanel::OnSpecAnaSettingsChanged);
    connect(cmbWghWindow, &QComboBox::currentIndexChanged, this,
            &TSelectedEventPanel::OnSpecAnaSettingsChanged);
}

void TSelectedEventPanel::BuildGalleries(QWidget *pChartArea)
{
    // The loop index captured by each gallery's lambda is passed to ColorGalleryChange as the
    // curve index.
    const char *names[] = {"clrgalShockX", "clrgalShockY", "clrgalShockZ", "clrgalShockTotal"};
    TColorGallery **galleries[] = {&clrgalShockX, &clrgalShockY, &clrgalShockZ, &clrgalShockTotal};
    for (int i = 0; i < ShockCurveCount; ++i) {
        auto *g = new TColorGallery(pChartArea);
        g->setObjectName(QString::fromLatin1(names[i]));
        g->hide();
        connect(g, &TColorGallery::Change, this,
                [this, i](const QColor &c) { ColorGalleryChange(i, c); });
        *galleries[i] = g;
    }
}

// A null button is ignored. Otherwise the button moves onto the strip and goes in at
// FToolInsertIndex, which then moves on by one.
void TSelectedEventPanel::AddToolButton(QToolButton *pButton)
{
    if (!pButton)
        return;
    pButton->setParent(FToolLayout->parentWidget());
    FToolLayout->insertWidget(FToolInsertIndex++, pButton);
}

// A null tab is ignored. The ribbon's buttons reuse the panel's actions, so their states match the
// strip and menus; only the Colors action is new, owned by its group.
void TSelectedEventPanel::AddRibbonGroups(TRibbonTab *pTab)
{
    if (!pTab)
        return;
    TRibbonGroup *chart = pTab->AddGroup(tr("Selected Event"), QStringLiteral("btngrpShockTools"));
    auto *colors = new QAction(tr("Colors"), chart);
    chart->AddMenuButton(colors, mnuShockColors, QStringLiteral("dxBarShockColors"));
    const std::pair<QAction *, const char *> items[] = {
        {actShockShowX, "dxBarShockShowX"},
        {actShockShowY, "dxBarShockShowY"},
        {actShockShowZ, "dxBarShockShowZ"},
        {actShockShowPoints, "dxBarShockShowPoints"},
        {actShockShowNearest, "dxBarShockShowNearest"},
        {actShockToolsIndicator, "dxBarShockToolsIndicator"},
        {actShockIndicatorMouseLock, "dxBarShockIndicatorMouseLock"},
        {actShockGAxisLock, "dxBarShockGAxisLock"},
    };
    // Each listed action gets a small button named by its pair.
    for (const auto &[action, name] : items)
        chart->AddSmallButton(action, QString::fromLatin1(name));

    TRibbonGroup *events =
        pTab->AddGroup(tr("Shock Events"), QStringLiteral("btngrpShockEventsTools"));
    events->AddSmallButton(actShockEventsToolsIndicator,
                           QStringLiteral("dxBarShockEventsToolsIndicator"));
    events->AddSmallButton(actShockEventsGAxisLock, QStringLiteral("dxBarShockEventsGAxisLock"));
}

void TSelectedEventPanel::ConnectActions()
{
    // Series toggles also hide or show table columns, so they recompute column widths before the
    // repaint.
    auto repaintBoth = [this] {
        ApplyGridColumnWidths();
        RepaintCharts();
    };
    for (QAction *a : {actShockShowX, actShockShowY, actShockShowZ, actShockShowTotal}) {
        connect(a, &QAction::toggled, this, [this, a, repaintBoth] {
            // The caption follows the new state, then the front chart is queued for a repaint.
            ApplyCaption(a);
            repaintBoth();
        });
    }
    for (QAction *a : {actShockShowPoints, actShockShowNearest, actShockToolsIndicator}) {
        connect(a, &QAction::toggled, this, [this, a] {
            ApplyCaption(a);
            RepaintCharts();
        });
    }
    // Mouse following is set on both value cursors, whichever chart is in front.
    connect(actShockIndicatorMouseLock, &QAction::toggled, this, [this](bool bChecked) {
        ApplyCaption(actShockIndicatorMouseLock);
        Chart2ToolValueCursor->SetFollowMouse(bChecked);
        SpecAnalysisToolValueCursor->SetFollowMouse(bChecked);
    });
    connect(actShockGAxisLock, &QAction::toggled, this, [this](bool bChecked) {
        ApplyCaption(actShockGAxisLock);
        Chart2->SetValueAxisLock(bChecked);
        chartSpecAnalysis->SetValueAxisLock(bChecked);
    });
    // This lock and the indicator below do not change this panel; they are only emitted for others
    // to act on.
    connect(actShockEventsGAxisLock, &QAction::toggled, this, [this](bool bChecked) {
        ApplyCaption(actShockEventsGAxisLock);
        emit EventsAxisLockChanged(bChecked);
    });
    connect(actShockEventsToolsIndicator, &QAction::toggled, this, [this](bool bChecked) {
        ApplyCaption(actShockEventsToolsIndicator);
        emit EventsIndicatorChanged(bChecked);
    });
    connect(actShockShowEvents, &QAction::toggled, this,
            [this](bool bChecked) { emit ShowEventsChanged(bChecked); });
    // The table and its splitter handle are shown or hidden together; a handle left showing would
    // sit beside nothing.
    connect(actShockShowTable, &QAction::toggled, this, [this](bool bChecked) {
        ShockListPanel->setVisible(bChecked);
        ShockSplitter->handle(1)->setVisible(bChecked);
    });
}

void TSelectedEventPanel::ApplyCaption(QAction *pAction)
{
    // The caption depends on the action's name and its new checked state. An empty result leaves
    // the current text as it was.
    const QString sCaption = TShockToolRules::Caption(pAction->objectName(), pAction->isChecked());
    if (!sCaption.isEmpty())
        pAction->setText(sCaption);
}

// ---------------------------------------------------------------------------------------
// Settings and small accessors

void TSelectedEventPanel::SetPatternSource(std::function<TShockPatterns()> Source)
{
    // Patterns() calls this source each time, so it should be cheap; OverlayInput calls it twice
    // per paint.
    FPatternSource = std::move(Source);
}

TShockPatterns TSelectedEventPanel::Patterns() const
{
    return FPatternSource ? FPatternSource() : TShockPatterns();
}

// Null puts the panel back on its own timer. The cursor-change handler restarts the timer and
// UpdateCursorLabel reads it, so a timer given from outside is shared with them.
void TSelectedEventPanel::SetCursorStopwatch(QElapsedTimer *pStopwatch)
{
    FStopwatch = pStopwatch ? pStopwatch : &FOwnStopwatch;
}

void TSelectedEventPanel::SetSelEventAlarmLines(double dMin, double dMax)
{
    // This only moves the lines; whether they show is decided separately by
    // SetSelEventAlarmLinesActive.
    ChartToolLineSelEventAlarmMin->SetValue(dMin);
    ChartToolLineSelEventAlarmMax->SetValue(dMax);
}

void TSelectedEventPanel::SetSelEventAlarmLinesActive(bool bActive)
{
    ChartToolLineSelEventAlarmMin->SetActive(bActive);
    ChartToolLineSelEventAlarmMax->SetActive(bActive);
}

QColor TSelectedEventPanel::CurveColor(int iCurve) const
{
    // Out-of-range indexes give an invalid QColor.
    return iCurve >= 0 && iCurve < ShockCurveCount ? FCurveColors[size_t(iCurve)] : QColor();
}

void TSelectedEventPanel::SetCurveColor(int iCurve, const QColor &Color)
{
    // An invalid colour or index changes nothing. Bars and nearest-point tools are not set here;
    // each draw copies FCurveColors onto them in the before-draw hooks.
    if (iCurve < 0 || iCurve >= ShockCurveCount || !Color.isValid())
        return;
    FCurveColors[size_t(iCurve)] = Color;
    Curve(iCurve)->setPen(QPen(Color, 1));
    // The companion chart's Total series follows the Total colour.
    if (iCurve == scTotal)
        Series13->setPen(QPen(Color, 1));
}

QCPGraph *TSelectedEventPanel::Curve(int i) const
{
    // Any index other than scX, scY or scZ, out-of-range ones included, gives the Total curve; Bar
    // below does the same with the Total bars.
    switch (i) {
    case scX:
        return Series2;
    case scY:
        return Series3;
    case scZ:
        return Series4;
    default:
        return Series17;
    }
}

QCPBars *TSelectedEventPanel::Bar(int i) const
{
    switch (i) {
    case scX:
        return barSerSpecAnX;
    case scY:
        return barSerSpecAnY;
    case scZ:
        return barSerSpecAnZ;
    default:
        return barSerSpecAnTotal;
    }
}

TColorGallery *TSelectedEventPanel::ColorGallery(int iCurve) const
{
    // Unlike Curve and Bar, an unknown index gives null here; callers check for it.
    switch (iCurve) {
    case scX:
        return clrgalShockX;
    case scY:
        return clrgalShockY;
    case scZ:
        return clrgalShockZ;
    case scTotal:
        return clrgalShockTotal;
    default:
        return nullptr;
    }
}

bool TSelectedEventPanel::SpectrumShown() const
{
    return swtSpecAnalysis->isChecked();
}

TChart *TSelectedEventPanel::FrontChart() const
{
    // The spectrum switch alone decides which chart counts as the front; swtSpecAnalysisClick
    // brings that page forward in the stack.
    return SpectrumShown() ? chartSpecAnalysis : Chart2;
}

bool TSelectedEventPanel::ShockViewShown() const
{
    return actSetViewShock->isChecked();
}

TShockToolStates TSelectedEventPanel::ToolStates() const
{
    // A snapshot of the toggles that TShockToolRules turns into curve states, bar states and
    // column widths.
    TShockToolStates s;
    s.bShow = {actShockShowX->isChecked(), actShockShowY->isChecked(), actShockShowZ->isChecked(),
               actShockShowTotal->isChecked()};
    s.bShowPoints = actShockShowPoints->isChecked();
    s.bShowNearest = actShockShowNearest->isChecked();
    s.bIndicator = actShockToolsIndicator->isChecked();
    return s;
}

bool TSelectedEventPanel::CurvesOrBarsSuppressed() const
{
    // Takes the same three inputs that the before-draw hooks pass to CurveStates and BarStates.
    return TShockToolRules::CurvesSuppressed(bSelectedEventHidden, actFilterActive->isChecked(),
                                             FilteredEventIDs.isEmpty());
}

// Only the front chart is queued; the page behind is not drawn until swtSpecAnalysisClick brings
// it forward and replots it.
void TSelectedEventPanel::RepaintCharts()
{
    // Drawn now, shown with the window's next paint: a band drag that shows several events
    // in a row puts one picture on the screen, not one per event.
    FrontChart()->replot(QCustomPlot::rpQueuedRefresh);
}

int TSelectedEventPanel::GridColumnWidth(int iColumn) const
{
    // Gives 0 for a column outside the model or a hidden one, so callers can add widths without
    // checking visibility.
    if (iColumn < 0 || iColumn >= FGridModel->columnCount() || ChartGrid2->isColumnHidden(iColumn))
        return 0;
    return ChartGrid2->columnWidth(iColumn);
}

// ---------------------------------------------------------------------------------------
// Showing an event

void TSelectedEventPanel::ClearSeries()
{
    // Setting empty vectors hands the series' points back to the panel's buffers, which the
    // next display fills again without allocating.
    for (QCPGraph *g : {Series2, Series3, Series4, Series17, Series18, lnSerSpecAnHZ})
        g->data()->set(QVector<QCPGraphData>(), true);
    // Series13 is given Series17's data container itself, so the companion chart empties along
    // with the Total curve.
    Series13->setData(Series17->data());
    for (int i = 0; i < ShockCurveCount; ++i)
        Bar(i)->data()->set(QVector<QCPBarsData>(), true);
}

// Axes go back to automatic range and the zoom history is emptied, so the next event starts
// unzoomed.
void TSelectedEventPanel::ForgetShownEvent()
{
    Chart2->SetAxisAutomatic(Chart2->xAxis, true);
    Chart2->SetAxisAutomatic(Chart2->yAxis, true);
    Chart2->ClearZoomHistory();
    ClearSeries();
    // Whatever the cursors pointed at belonged to the previous event.
    iLastCursorIndex = -1;
    dLastCursorX = -1.0;
    iSpecCursorIndex = -1;
    dSpecCursorX = -1.0;
    FEventShown = false;
    FIntensity = {};
    FSpectrum.Reset();
    FChart2Overlay = {};
    FSpecOverlay = {};
}

void TSelectedEventPanel::ResetForNewFile()
{
    ForgetShownEvent();
    BindGridToFrontChart();
    ApplyGridColumnWidths();
    RepaintCharts();
}

// The index is stored even when it lies outside EventList. Then nothing is filled, the charts and
// table show empty, and EventDisplayed still reports the index.
void TSelectedEventPanel::ShowShockEvent(int Index)
{
    emit SelectionToolsActivated();
    bSelectedEventHidden = false;
    ForgetShownEvent();
    iSelectedEventID = Index;

    if (Index >= 0 && Index < EventList.Count()) {
        const TEvent &event = EventList[Index];
        // The event's start becomes a date-time relative to the list's start time; it is emitted
        // with the event's maximum value.
        FShownStartDateTime = SampleDateTime(EventList.StartTime, event.GetStartTime());
        emit SelectedEventPlaced(FShownStartDateTime, event.Max);

        FillEventSeries(event);
        // The spectrum reads the event's samples directly, not the sorted chart buffers, together
        // with the mission's sampling rate and the chosen spectrum type and weighting window.
        // FFourier is working state reused between calls.
        ComputeShockSpectrum(std::span<const TEventValue>(event.data(), size_t(event.Count())),
                             MissionData.bValid, MissionData.rec_fast_rate,
                             cmbSpecType->currentIndex(), cmbWghWindow->currentIndex(), FFourier,
                             FSpectrum);
        FillSpectrumSeries();
        chartSpecAnalysis->yAxis->setLabel(cmbSpecType->currentText());

        // The ToT and IoT totals come back as return values and their maxima through the
        // out-parameters; they are kept as floats for the overlay, which copies FIntensity.
        double dToTMax = 0, dIoTMax = 0;
        FIntensity.fToTTotal = float(CalcEventToT(Index, dToTMax));
        FIntensity.fToTMax = float(dToTMax);
        FIntensity.fIoTTotal = float(CalcEventIoT(Index, dIoTMax));
        FIntensity.fIoTMax = float(dIoTMax);
        FEventShown = true;
    }

    // The table is rebound even when no event was filled, so it shows the cleared series.
    BindGridToFrontChart();
    ApplyGridColumnWidths();
    RepaintCharts();
    emit EventDisplayed(Index);
}

void TSelectedEventPanel::FillEventSeries(const TEvent &Event)
{
    // Times become relative to the event's start; a sample at start plus 12 gets key 12.
    const int c = Event.Count();
    const double S = Event.GetStartTime();
    auto &[vx, vy, vz, vt, vtime] = FSignalBuffers;
    // The five buffers are members that are reused; reserve makes room for every sample before the
    // appends.
    for (QVector<QCPGraphData> *v : {&vx, &vy, &vz, &vt, &vtime}) {
        v->resize(0);
        v->reserve(c);
    }
    bool bSorted = true;
    double dPrev = -std::numeric_limits<double>::infinity();
    const TEventValue *p = Event.data();
    for (int i = 0; i < c; ++i) {
        const double t = p[i].time - S;
        // A sample without a usable time has no place on the time axis.
        if (!std::isfinite(t))
            continue;
        const double x = p[i].xvalue, y = p[i].yvalue, z = p[i].zvalue;
        vx.append({t, x});
        vy.append({t, y});
        vz.append({t, z});
        // Total is the vector length; x = 3, y = 4, z = 12 gives 13.
        vt.append({t, std::sqrt(x * x + y * y + z * z)});
        // Key and value are both the time, so the table's Time column can read the value like any
        // other column.
        vtime.append({t, t});
        // Equal times still count as sorted; keys 0, 2, 1 clear the flag at the third sample, and
        // it stays cleared.
        bSorted = bSorted && t >= dPrev;
        dPrev = t;
    }
    // The set calls below pass alreadySorted = true, so unordered keys must be sorted first or
    // QCustomPlot's key searches would go wrong.
    if (!bSorted) {
        for (QVector<QCPGraphData> *v : {&vx, &vy, &vz, &vt, &vtime})
            *v = SortedByKey(std::move(*v));
    }
    Series2->data()->set(vx, true);
    Series3->data()->set(vy, true);
    Series4->data()->set(vz, true);
    Series17->data()->set(vt, true);
    Series18->data()->set(vtime, true);
    // The companion chart shows the same points as the Total curve.
    Series13->setData(Series17->data());
}

void TSelectedEventPanel::FillSpectrumSeries()
{
    // Lines() bounds the loops; Freq and the four value vectors are read up to that count.
    const int lines = FSpectrum.Lines();
    const std::vector<double> *values[] = {&FSpectrum.X, &FSpectrum.Y, &FSpectrum.Z,
                                           &FSpectrum.Total};
    // The bar width is the frequency step 1/(N·T); N = 1024 and T = 0.001 give about 0.977. When N
    // or T is not positive, the width falls back to 1.0.
    const double dWidth =
        FSpectrum.N > 0 && FSpectrum.T > 0 ? 1.0 / (FSpectrum.N * FSpectrum.T) : 1.0;
    for (int s = 0; s < ShockCurveCount; ++s) {
        // Each series has its own buffer; resize to the line count and overwrite, then hand it
        // over as already sorted by frequency.
        QVector<QCPBarsData> &bars = FBarBuffers[size_t(s)];
        bars.resize(lines);
        for (int i = 0; i < lines; ++i)
            bars[i] = QCPBarsData(FSpectrum.Freq[size_t(i)], (*values[s])[size_t(i)]);
        Bar(s)->data()->set(bars, true);
        Bar(s)->setWidth(dWidth);
    }
    QVector<QCPGraphData> &hz = FFrequencyBuffer;
    hz.resize(lines);
    // Key and value are both the frequency, so the table's Frequency column reads it as a value.
    for (int i = 0; i < lines; ++i)
        hz[i] = QCPGraphData(FSpectrum.Freq[size_t(i)], FSpectrum.Freq[size_t(i)]);
    lnSerSpecAnHZ->data()->set(hz, true);
}

void TSelectedEventPanel::BindGridToFrontChart()
{
    using TColumn = TChartGridModel::TColumn;
    const QString y = QStringLiteral("Y"), bar = QStringLiteral("Bar");
    // The table lists the spectrum or the time points, whichever chart is in front; both lists end
    // with an untitled column for the right-axis series.
    if (SpectrumShown()) {
        FGridModel->Bind({TColumn{lnSerSpecAnHZ, QStringLiteral("Frequency"), y},
                          TColumn{barSerSpecAnX, QStringLiteral("X"), bar},
                          TColumn{barSerSpecAnY, QStringLiteral("Y"), bar},
                          TColumn{barSerSpecAnZ, QStringLiteral("Z"), bar},
                          TColumn{barSerSpecAnTotal, QStringLiteral("Total"), bar},
                          TColumn{LineSeries6, QString(), y}});
    } else {
        FGridModel->Bind(
            {TColumn{Series18, QStringLiteral("Time"), y}, TColumn{Series2, QStringLiteral("X"), y},
             TColumn{Series3, QStringLiteral("Y"), y}, TColumn{Series4, QStringLiteral("Z"), y},
             TColumn{Series17, QStringLiteral("Total"), y}, TColumn{Series8, QString(), y}});
    }
    // Columns 0 and 1 are sized here; ApplyGridColumnWidths leaves them alone and sizes the rest
    // from the tool states.
    ChartGrid2->setColumnWidth(0, TShockToolRules::GridNumberWidth);
    ChartGrid2->setColumnWidth(1, TShockToolRules::GridColumnWidth);
}

void TSelectedEventPanel::ApplyGridColumnWidths()
{
    // A width of 0 means the column is hidden, for instance a series switched off.
    const auto widths = TShockToolRules::GridColumnWidths(ToolStates());
    for (int i = 2; i < TShockToolRules::GridColumns; ++i) {
        const int w = widths[size_t(i)];
        // The header is only touched when the state or width actually differs, so repeated calls
        // during drawing change nothing.
        if (w == 0) {
            if (!ChartGrid2->isColumnHidden(i))
                ChartGrid2->setColumnHidden(i, true);
        } else {
            if (ChartGrid2->isColumnHidden(i))
                ChartGrid2->setColumnHidden(i, false);
            if (ChartGrid2->columnWidth(i) != w)
                ChartGrid2->setColumnWidth(i, w);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void TSelectedEventPanel::UpdateCursorLabel(TValueCursor *pCursor)
{
    // An inactive cursor's label is left alone.
    if (!pCursor->Active())
        return;
    // A timer that was never started gives -1; CursorLabelShown then decides from that.
    const qint64 elapsed = FStopwatch->isValid() ? FStopwatch->elapsed() : -1;
    pCursor->SetLabelVisible(TShockToolRules::CursorLabelShown(elapsed));
}

void TSelectedEventPanel::UpdateSelectedEventGridColumns()
{
    // Called on each Chart2 draw, so the label's timing and the column widths stay current while
    // the cursor moves.
    UpdateCursorLabel(Chart2ToolValueCursor);
    ApplyGridColumnWidths();
}

void TSelectedEventPanel::ReserveOverlayRows(TChart *pChart, int iRows)
{
    // The overlay's rows get a band of their own above the plot, so no text lies over a
    // curve or a bar.
    // Without rows a small gap keeps the top tick label inside the chart.
    const QMargins m(0,
                     iRows > 0 ? TShockOverlay::RowsHeight(iRows, TShockOverlay::TextFont(font()))
                               : NoOverlayTopGap,
                     0, 0);
    // The margin is only set when it changes, so a draw that needs the same band does not relayout
    // the axis rect.
    if (pChart->axisRect() && pChart->axisRect()->minimumMargins() != m)
        pChart->axisRect()->setMinimumMargins(m);
}

template <class TInput> TInput TSelectedEventPanel::PlacedOverlayInput(const TChart *pChart) const
{
    auto in = OverlayInput<TInput>();
    // The overlay's origin sits RowOffset above the axis rect's outer top, or at 0 when there is
    // no axis rect. Its right edge is OverlayRightGap in from the chart's width.
    const double top = pChart->axisRect() ? pChart->axisRect()->outerRect().top() : 0;
    in.Origin = QPointF(0, top - TShockOverlay::RowOffset);
    in.dRight = pChart->width() - OverlayRightGap;
    return in;
}

// Runs on BeforeDrawChart. The band is sized for a cursor at index 0 with every curve active and
// one fixed sample value, so the plot's height does not change as the cursor moves.
void TSelectedEventPanel::Chart2BeforeDrawSeries()
{
    if (actShockToolsIndicator->isChecked()) {
        // The most the overlay can show: every curve's value under the cursor.
        auto in = PlacedOverlayInput<TShockOverlay::TEventInput>(Chart2);
        in.iCursorIndex = 0;
        in.bActive.fill(true);
        in.dValue.fill(-88.888);
        ReserveOverlayRows(Chart2, TShockOverlay::ForEvent(in).iRows);
    } else {
        // No text without the indicator (a card's picture is taken without it): the curves
        // get the whole height.
        ReserveOverlayRows(Chart2, 0);
    }
    // The band is reserved even when the shock view is hidden; the curve states below are only
    // applied while it is shown.
    if (!ShockViewShown())
        return;
    // The curve states come from the toggles plus the hidden flag and the event filter; they
    // decide visibility, symbols, nearest-point tools, the value cursor and the visibility button.
    const TShockCurveStates s =
        TShockToolRules::CurveStates(ToolStates(), bSelectedEventHidden,
                                     actFilterActive->isChecked(), FilteredEventIDs.isEmpty());
    Chart2ToolValueCursor->SetActive(s.bValueCursor);
    UpdateCursorLabel(Chart2ToolValueCursor);
    TNearestPointTool *tools[] = {ChartTool4, ChartTool5, ChartTool6, ChartTool20};
    for (int i = 0; i < ShockCurveCount; ++i) {
        QCPGraph *g = Curve(i);
        const QColor c = FCurveColors[size_t(i)];
        g->setVisible(s.bActive[size_t(i)]);
        // The symbols are filled circles of size 4 in the curve's colour; without symbols the
        // style is reset to none.
        g->setScatterStyle(s.bSymbols[size_t(i)]
                               ? QCPScatterStyle(QCPScatterStyle::ssCircle, c, c, 4)
                               : QCPScatterStyle());
        tools[i]->SetActive(s.bNearestTools);
        tools[i]->SetPen(QPen(c, 1));
        tools[i]->SetLinePen(QPen(c, 1, Qt::DotLine));
    }
    btnToolsShockSeriesVisibility->setEnabled(s.bVisibilityButtonEnabled);
}

// The spectrum counterpart of Chart2BeforeDrawSeries, sized the same way; it does not check
// ShockViewShown.
void TSelectedEventPanel::chartSpecAnalysisBeforeDrawSeries()
{
    if (actShockToolsIndicator->isChecked()) {
        auto in = PlacedOverlayInput<TShockOverlay::TSpectrumInput>(chartSpecAnalysis);
        in.iBarIndex = 0;
        in.bActive.fill(true);
        in.dValue.fill(-88.888);
        ReserveOverlayRows(chartSpecAnalysis, TShockOverlay::ForSpectrum(in).iRows);
    } else {
        ReserveOverlayRows(chartSpecAnalysis, 0);
    }
    // On the spectrum chart, the value cursor simply follows the indicator toggle.
    SpecAnalysisToolValueCursor->SetActive(actShockToolsIndicator->isChecked());
    UpdateCursorLabel(SpecAnalysisToolValueCursor);
    const auto active =
        TShockToolRules::BarStates(ToolStates(), bSelectedEventHidden, actFilterActive->isChecked(),
                                   FilteredEventIDs.isEmpty());
    // The bars take their visibility from BarStates and both pen and brush from FCurveColors, so a
    // colour change shows on the next draw.
    for (int i = 0; i < ShockCurveCount; ++i) {
        const QColor c = FCurveColors[size_t(i)];
        Bar(i)->setVisible(active[size_t(i)]);
        Bar(i)->setPen(QPen(c));
        Bar(i)->setBrush(c);
    }
}

namespace
{

// The first of the shock series whose plottable is visible, -1 when none is.
template <class TSeriesAt> int FirstVisibleSeries(TSeriesAt SeriesAt)
{
    for (int i = 0; i < ShockCurveCount; ++i)
        if (SeriesAt(i)->visible())
            return i;
    return -1;
}

// The series index under a cursor, searched again only when the cursor has moved since the
// last paint or the remembered index no longer fits the series.
template <class TSearch>
int IndexAtCursor(double dCursorX, int iCount, double &dLastX, int &iLastIndex, TSearch Search)
{
    // The comparison is exact, so any cursor move searches again. With the cursor still at 12.5
    // and 40 remembered among 100 points, 40 comes back without a search. The search may give -1
    // or an index beyond the count; callers check for it.
    if (dCursorX == dLastX && iLastIndex >= 0 && iLastIndex < iCount)
        return iLastIndex;
    iLastIndex = Search(TFixedCursor(dCursorX));
    dLastX = dCursorX;
    return iLastIndex;
}

} // namespace

template <class TInput> TInput TSelectedEventPanel::OverlayInput() const
{
    // Fields shared by both overlays. The origin given here is replaced by PlacedOverlayInput.
    TInput in;
    in.iEventID = iSelectedEventID;
    in.dStartDateTime = FShownStartDateTime;
    in.sDateFormat = Patterns().sDateFormat;
    in.Intensity = FIntensity;
    in.Patterns = Patterns();
    in.Font = TShockOverlay::TextFont(font());
    in.Origin = QPointF(0, 0);
    return in;
}

void TSelectedEventPanel::Chart2AfterDraw(QCPPainter *pPainter)
{
    // Emptied first, so an early return leaves no overlay from a previous paint behind.
    FChart2Overlay = {};
    if (!ShockViewShown())
        return;
    const int first = FirstVisibleSeries([this](int i) { return Curve(i); });
    // Nothing is painted with no visible curve, no points, a busy UI or a hidden event.
    if (first < 0 || Series2->data()->isEmpty() || bUIBusy || bSelectedEventHidden)
        return;
    // Done before the indicator check, so the label timing and column widths are kept current even
    // without the indicator.
    UpdateSelectedEventGridColumns();
    if (!actShockToolsIndicator->isChecked())
        return;

    // All curves come from the same samples in FillEventSeries, so one index found on the first
    // visible curve fits all of them, and Series2 gives the key.
    const int count = Series2->data()->size();
    const int c = IndexAtCursor(Chart2ToolValueCursor->XValue(), count, dLastCursorX,
                                iLastCursorIndex, [&](const TFixedCursor &Cursor) {
                                    return GetLineSeriesIndexAtCursor(
                                        TQCPSeriesPoints<QCPGraph>(Curve(first)), Cursor);
                                });

    auto in = PlacedOverlayInput<TShockOverlay::TEventInput>(Chart2);
    in.iCursorIndex = c >= 0 && c < count ? c : -1;
    if (in.iCursorIndex >= 0) {
        const double key = Series2->data()->at(c)->key;
        in.dCursorTime = key;
        in.dCursorPixelX = Series2->keyAxis()->coordToPixel(key);
        for (int i = 0; i < ShockCurveCount; ++i) {
            QCPGraph *g = Curve(i);
            // A curve takes part only if it is visible and holds the index.
            in.bActive[size_t(i)] = g->visible() && c < g->data()->size();
            in.Colors[size_t(i)] = FCurveColors[size_t(i)];
            if (!in.bActive[size_t(i)])
                continue;
            const double v = g->data()->at(c)->value;
            in.dValue[size_t(i)] = v;
            // Pixel positions are worked out now from the axes as they stand in this paint.
            in.dPixelY[size_t(i)] = g->valueAxis()->coordToPixel(v);
        }
    }
    FChart2Overlay = TShockOverlay::ForEvent(in);
    FChart2Overlay.Paint(pPainter);
}

void TSelectedEventPanel::chartSpecAnalysisAfterDraw(QCPPainter *pPainter)
{
    FSpecOverlay = {};
    // The same guards as Chart2AfterDraw, with the indicator checked up front and no
    // ShockViewShown test.
    const int first = FirstVisibleSeries([this](int i) { return Bar(i); });
    if (first < 0 || barSerSpecAnX->data()->isEmpty() || bUIBusy || bSelectedEventHidden ||
        !actShockToolsIndicator->isChecked())
        return;

    const int count = barSerSpecAnX->data()->size();
    const int b = IndexAtCursor(SpecAnalysisToolValueCursor->XValue(), count, dSpecCursorX,
                                iSpecCursorIndex, [&](const TFixedCursor &Cursor) {
                                    return GetBarSeriesIndexAtCursor(
                                        TQCPSeriesPoints<QCPBars>(Bar(first)), Cursor);
                                });

    auto in = PlacedOverlayInput<TShockOverlay::TSpectrumInput>(chartSpecAnalysis);
    in.iBarIndex = b >= 0 && b < count ? b : -1;
    if (in.iBarIndex >= 0) {
        // All bar series share one set of frequency keys from FillSpectrumSeries, so the X bars
        // give the frequency.
        in.dFrequency = barSerSpecAnX->data()->at(b)->key;
        const QRectF plot = chartSpecAnalysis->axisRect()->rect();
        for (int i = 0; i < ShockCurveCount; ++i) {
            QCPBars *bars = Bar(i);
            in.bActive[size_t(i)] = bars->visible() && b < bars->data()->size();
            in.Colors[size_t(i)] = FCurveColors[size_t(i)];
            if (!in.bActive[size_t(i)])
                continue;
            const double key = bars->data()->at(b)->key;
            const double v = bars->data()->at(b)->value;
            in.dValue[size_t(i)] = v;
            const double half = bars->width() / 2;
            // The rectangle spans key ± half the width, from the value down to the base; key 10
            // with width 1 spans 9.5 to 10.5.
            const QRectF r(QPointF(bars->keyAxis()->coordToPixel(key - half),
                                   bars->valueAxis()->coordToPixel(v)),
                           QPointF(bars->keyAxis()->coordToPixel(key + half),
                                   bars->valueAxis()->coordToPixel(bars->baseValue())));
            // normalized() orders the corners, since pixel y falls as values rise; the result is
            // clipped to the plot.
            in.BarRects[size_t(i)] = r.normalized().intersected(plot);
        }
    }
    FSpecOverlay = TShockOverlay::ForSpectrum(in);
    FSpecOverlay.Paint(pPainter);
}

void TSelectedEventPanel::ChartZoomed(TChart *pChart)
{
    // Zooming may change the right axis; putting back 0 to RightAxisMax keeps its series at a
    // fixed scale.
    pChart->yAxis2->setRange(0, RightAxisMax);
}

// ---------------------------------------------------------------------------------------
// Handlers

void TSelectedEventPanel::OnSpecAnaSettingsChanged()
{
    // The whole event is shown again to recompute the spectrum, which also resets Chart2's zoom
    // and the cursor caches and emits the display signals.
    ShowShockEvent(iSelectedEventID);
}

void TSelectedEventPanel::swtSpecAnalysisClick()
{
    // The switch's state is read from the switch itself, not from the toggled argument.
    const bool bOn = SpectrumShown();
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblSpecType, cmbSpecType, lblWghWindow, cmbWghWindow})
        w->setVisible(bOn);
    // The front page changes first, then the table rebinds to the series of the chart now in
    // front.
    FChartStack->setCurrentWidget(FrontChart());
    BindGridToFrontChart();
    ApplyGridColumnWidths();
    // The page brought to the front was not drawn while it lay behind.
    FrontChart()->replot();
}

void TSelectedEventPanel::ChartGrid2Click(int iRow)
{
    // Clicks are ignored while the UI is busy.
    if (bUIBusy)
        return;
    const int iPoint = TChartGridModel::PointOfRow(iRow);
    if (iPoint < 0)
        return; // a header row
    if (SpectrumShown()) {
        // The point index is checked against the front chart's first series, whose keys all series
        // share.
        if (iPoint >= barSerSpecAnX->data()->size())
            return;
        // The cursor jumps to the clicked point's key; only the overlay is repainted, not the
        // whole chart.
        SpecAnalysisToolValueCursor->SetXValue(barSerSpecAnX->data()->at(iPoint)->key, true);
        chartSpecAnalysis->RepaintOverlay();
    } else {
        if (iPoint >= Series2->data()->size())
            return;
        Chart2ToolValueCursor->SetXValue(Series2->data()->at(iPoint)->key, true);
        Chart2->RepaintOverlay();
    }
}

void TSelectedEventPanel::Chart2ToolValueCursorChange()
{
    // Each cursor move restarts the shared timer that UpdateCursorLabel reads. When called without
    // a sender, nothing else happens.
    FStopwatch->start();
    auto *cursor = qobject_cast<TValueCursor *>(sender());
    if (cursor && cursor->Active())
        cursor->SetLabelVisible(true);
}

void TSelectedEventPanel::Chart2MouseMove()
{
    // Mouse moves repaint only Chart2's overlay, and only while the shock view is shown and the UI
    // is idle.
    if (ShockViewShown() && !bUIBusy)
        Chart2->RepaintOverlay();
}

void TSelectedEventPanel::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    EventsPanelResize();
}

void TSelectedEventPanel::EventsPanelResize()
{
    // Whether the axis title is centred depends on the panel's height against
    // EventsPanelTitleThreshold, so every resize checks it again.
    Chart2LeftAxisTitle->SetCentred(
        TShockToolRules::AxisTitleCentred(height(), TShockToolRules::EventsPanelTitleThreshold));
}

void TSelectedEventPanel::btnToolsShockColorsClick()
{
    // Any open gallery is closed before the colour menu pops up.
    for (int i = 0; i < ShockCurveCount; ++i)
        ColorGallery(i)->hide();
    mnuShockColors->PopupAtMouse();
}

void TSelectedEventPanel::btnToolsShockSeriesVisibilityClick()
{
    mnuShockSeriesVisibility->PopupAtMouse();
}

void TSelectedEventPanel::btnToolsShockToolsClick()
{
    // Nearest points and symbols belong to the curves, not to the spectrum bars.
    const bool bCurves = !SpectrumShown();
    // The spectrum chart has no nearest-point tools or symbols, so these items are disabled while
    // it is in front.
    mnuShockTools->Item(QStringLiteral("barbtnShockToolsNearest"))->setEnabled(bCurves);
    mnuShockTools->Item(QStringLiteral("barbtnShockToolsPoints"))->setEnabled(bCurves);
    mnuShockTools->PopupAtMouse();
}

void TSelectedEventPanel::btnToolsShockIndicatorClick()
{
    mnuShockEventsTools->PopupAtMouse();
}

void TSelectedEventPanel::btnToolsShockZoomBackClick()
{
    TChart *chart = FrontChart();
    // Goes back one zoom step on the front chart only.
    chart->ZoomBack();
    chart->replot();
}

void TSelectedEventPanel::btnToolsShockZoomResetClick()
{
    TChart *chart = FrontChart();
    // ZoomBack runs while the zoom history is switched off, and the history is switched back on
    // before the replot.
    chart->SetZoomHistoryEnabled(false);
    chart->ZoomBack();
    chart->SetZoomHistoryEnabled(true);
    chart->replot();
}

void TSelectedEventPanel::ShowColorGallery(int iCurve)
{
    // An unknown curve index gives no gallery and nothing happens.
    TColorGallery *g = ColorGallery(iCurve);
    if (!g)
        return;
    // The gallery opens on the curve's current colour and is raised over the charts, keeping its
    // own vertical position.
    g->SetColorValue(CurveColor(iCurve));
    g->raise();
    g->move(g->parentWidget()->width() - GalleryRightGap, g->y());
    g->show();
}

void TSelectedEventPanel::ColorGalleryChange(int iCurve, const QColor &Color)
{
    // The colour is applied first and then reported through CurveColorChosen; the gallery closes
    // and the front chart repaints.
    SetCurveColor(iCurve, Color);
    emit CurveColorChosen(iCurve, Color);
    if (TColorGallery *g = ColorGallery(iCurve))
        g->hide();
    RepaintCharts();
}

// trigger() on a checkable action flips its state and emits toggled, so these wrappers run the
// same handlers as the strip, menu and ribbon buttons.
void TSelectedEventPanel::actShockShowXExecute()
{
    actShockShowX->trigger();
}
void TSelectedEventPanel::actShockShowYExecute()
{
    actShockShowY->trigger();
}
void TSelectedEventPanel::actShockShowZExecute()
{
    actShockShowZ->trigger();
}
void TSelectedEventPanel::actShockShowTotalExecute()
{
    actShockShowTotal->trigger();
}
void TSelectedEventPanel::actShockShowPointsExecute()
{
    actShockShowPoints->trigger();
}
void TSelectedEventPanel::actShockShowNearestExecute()
{
    actShockShowNearest->trigger();
}
void TSelectedEventPanel::actShockToolsIndicatorExecute()
{
    actShockToolsIndicator->trigger();
}
void TSelectedEventPanel::actShockIndicatorMouseLockExecute()
{
    actShockIndicatorMouseLock->trigger();
}
void TSelectedEventPanel::actShockGAxisLockExecute()
{
    actShockGAxisLock->trigger();
}
void TSelectedEventPanel::actShockEventsGAxisLockExecute()
{
    actShockEventsGAxisLock->trigger();
}
void TSelectedEventPanel::actShockEventsToolsIndicatorExecute()
{
    actShockEventsToolsIndicator->trigger();
}
void TSelectedEventPanel::actShockShowEventsExecute()
{
    actShockShowEvents->trigger();
}
void TSelectedEventPanel::actShockShowTableExecute()
{
    actShockShowTable->trigger();
}
