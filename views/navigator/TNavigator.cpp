/*
 * A navigator strip for a whole recording: shock points on the main vertical axis and thinned
 * copies of the sensor curves on six hidden left axes, with a draggable band that marks the
 * document's time window. Every band move (drag, resize, step, interval menu, whole-span toggle,
 * sync with a view) takes its corrected span from NavigatorRules, is drawn by SetBand and is
 * handed to the document by ApplyBand. The document's TimeWindowChanged signal comes back into
 * SetBand and rebuilds the filtered event lists. The shock and sensor toggles write
 * FShockPlacement and FSensorPlacement, which PlaceAxes reads before each drawing. Bind connects
 * the document and LinkSeries fills the curves, so both must run before the strip shows any data.
 */
#include "TNavigator.h"

#include "TChart.h"
#include "TClientDataSet.h"
#include "TColorBand.h"
#include "TColorLine.h"
#include "TDateTimeTicker.h"
#include "TDialogs.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TPointMarker.h"
#include "TPointSeries.h"
#include "TSensorsChart.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uLoadCompletion.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <atomic>
#include <cmath>
#include <future>

TNavigator::TNavigator(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlNavigator"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("pnlNavigatorTools"));
    // Two rows, so that the navigator stays low: the display toggles, then the band tools.
    auto *tl = new QGridLayout(tools);
    tl->setContentsMargins(2, 2, 2, 2);
    tl->setSpacing(1);
    // Counts the buttons made by toolButton below. Each new button fills the next cell of the
    // two-row grid, column by column, starting at column 1, because column 0 holds the two display
    // toggles.
    int iToolColumn = 0;
    actNavShocks = new QAction(tr("Hide Shocks"), this);
    actNavShocks->setObjectName(QStringLiteral("actNavShocks"));
    actNavShocks->setCheckable(true);
    actNavSensors = new QAction(tr("Hide Sensors"), this);
    actNavSensors->setObjectName(QStringLiteral("actNavSensors"));
    actNavSensors->setCheckable(true);
    btnNavShocks = new QToolButton(tools);
    btnNavShocks->setObjectName(QStringLiteral("btnNavShocks"));
    // The hints belong to the actions: a button takes its action's hint again at every
    // change of the action (its caption switches between "Hide" and "Show").
    actNavShocks->setToolTip(tr("Shock Display"));
    actNavSensors->setToolTip(tr("Sensors Display"));
    btnNavShocks->setDefaultAction(actNavShocks);
    btnNavSensors = new QToolButton(tools);
    btnNavSensors->setObjectName(QStringLiteral("btnNavSensors"));
    btnNavSensors->setDefaultAction(actNavSensors);
    tl->addWidget(btnNavShocks, 0, 0);
    tl->addWidget(btnNavSensors, 1, 0);

    actNavRwd = new QAction(tr("Step Bwd"), this);
    actNavRwd->setObjectName(QStringLiteral("actNavRwdPanel"));
    actNavFwd = new QAction(tr("Step Fwd"), this);
    actNavFwd->setObjectName(QStringLiteral("actNavFwdPanel"));
    connect(actNavRwd, &QAction::triggered, this, &TNavigator::actNavRwdExecute);
    connect(actNavFwd, &QAction::triggered, this, &TNavigator::actNavFwdExecute);
    const auto toolButton = [&](const char *sName, const QString &sText, const QString &sHint) {
        auto *b = new QToolButton(tools);
        b->setObjectName(QString::fromLatin1(sName));
        b->setText(sText);
        b->setToolTip(sHint);
        b->setAutoRaise(true);
        ++iToolColumn;
        // The n-th button goes to row (n-1)%2, column 1+(n-1)/2: Rwd at (0,1), Fwd at (1,1),
        // Interval at (0,2), MaxReturn at (1,2).
        tl->addWidget(b, (iToolColumn - 1) % 2, 1 + (iToolColumn - 1) / 2);
        return b;
    };
    btnToolsNavigatorRwd = toolButton("btnToolsNavigatorRwd", QStringLiteral("<"), tr("Step Bwd"));
    // setDefaultAction gives the button its action's text, so the short caption is set again on
    // the next line.
    btnToolsNavigatorRwd->setDefaultAction(actNavRwd);
    btnToolsNavigatorRwd->setText(QStringLiteral("<"));
    btnToolsNavigatorFwd = toolButton("btnToolsNavigatorFwd", QStringLiteral(">"), tr("Step Fwd"));
    btnToolsNavigatorFwd->setDefaultAction(actNavFwd);
    btnToolsNavigatorFwd->setText(QStringLiteral(">"));
    btnToolsNavigatorInterval =
        toolButton("btnToolsNavigatorInterval", QStringLiteral("|-|"), tr("Select Interval"));
    btnToolsNavigatorMaxReturn = toolButton("btnToolsNavigatorMaxReturn", QStringLiteral("[ ]"),
                                            tr("Select Whole/Previous Timespan"));
    // The empty third row takes all the spare height, so the two button rows stay at the top.
    tl->setRowStretch(2, 1);

    radmnuNavigatorInterval = new QMenu(this);
    radmnuNavigatorInterval->setObjectName(QStringLiteral("radmnuNavigatorInterval"));
    using NavigatorRules::TNavInterval;
    const struct {
        const char *sName, *sCaption;
        TNavInterval Interval;
    } intervals[] = {
        {"barbtnNavIntervalMinute", "Minute", TNavInterval::Minute},
        {"barbtnNavIntervalHour", "Hour", TNavInterval::Hour},
        {"barbtnNavIntervalDay", "Day", TNavInterval::Day},
        {"barbtnNavIntervalWeek", "Week", TNavInterval::Week},
        {"barbtnNavIntervalMonth", "Month", TNavInterval::Month},
        {"barbtnNavIntervalYear", "Year", TNavInterval::Year},
        {"barbtnNavIntervalAll", "All", TNavInterval::All},
    };
    for (const auto &iv : intervals) {
        QAction *a = radmnuNavigatorInterval->addAction(tr(iv.sCaption));
        a->setObjectName(QString::fromLatin1(iv.sName));
        const TNavInterval interval = iv.Interval;
        // The interval is captured by value, so each menu entry calls SetInterval with its own
        // interval.
        connect(a, &QAction::triggered, this, [this, interval] { SetInterval(interval); });
    }
    connect(btnToolsNavigatorInterval, &QToolButton::clicked, this,
            &TNavigator::btnToolsNavigatorIntervalClick);
    connect(btnToolsNavigatorMaxReturn, &QToolButton::clicked, this,
            &TNavigator::btnToolsNavigatorMaxReturnClick);
    // A click has toggled the check mark already; only the layout follows.
    connect(actNavShocks, &QAction::triggered, this, &TNavigator::LayOutForShocks);
    connect(actNavSensors, &QAction::triggered, this, &TNavigator::LayOutForSensors);

    ChartNavigator = new TChart(this);
    ChartNavigator->setObjectName(QStringLiteral("ChartNavigator"));
    layout->addWidget(ChartNavigator, 1);
    layout->addWidget(tools);
    // SetDatePattern later replaces this pattern with the file's date format plus the same time
    // part.
    auto ticker = QSharedPointer<TDateTimeTicker>::create(QStringLiteral("yy-mm-dd hh:nn:ss"));
    ticker->SetAxis(ChartNavigator->xAxis);
    ChartNavigator->xAxis->setTicker(ticker);
    ChartNavigator->yAxis->setTicks(false);
    ChartNavigator->yAxis->setTickLabels(false);
    ChartNavigator->yAxis->grid()->setVisible(false);
    ChartNavigator->xAxis->grid()->setVisible(false);
    // The vertical axes are placed by PlaceAxes before every drawing.
    ChartNavigator->SetAxisAutomatic(ChartNavigator->yAxis, false);
    QCPAxisRect *rect = ChartNavigator->axisRect();
    // Axes 0 to 4 carry the sensor curves, as the table of lines below assigns them. Axis 5
    // carries SeriesNavHidden. PlaceAxes fits all six before each drawing, and CustomAxes' indices
    // are used in both places.
    for (int i = 0; i < 6; ++i) {
        QCPAxis *a = rect->addAxis(QCPAxis::atLeft);
        a->setVisible(false);
        a->grid()->setVisible(false);
        CustomAxes << a;
    }
    connect(ChartNavigator, &TChart::BeforeDrawChart, this, &TNavigator::PlaceAxes);

    SeriesNavShocks = new TPointSeries(ChartNavigator->xAxis, ChartNavigator->yAxis);
    SeriesNavShocks->setObjectName(QStringLiteral("SeriesNavShocks"));
    SeriesNavShocks->setName(tr("Shock"));
    SeriesNavShocks->SetColor(TColorToQColor(EVENT_POINT_COLOR));
    SeriesNavShocks->SetSymbol(TPointSymbol{TPointShape::Circle, 3, 3});
    // Takes the same source as SeriesNavShocks (LinkSeries) but is drawn fully transparent, has no
    // legend entry and sits on axis 5, which PlaceAxes fits with the shock placement.
    SeriesNavHidden = new TPointSeries(ChartNavigator->xAxis, CustomAxes[5]);
    SeriesNavHidden->setObjectName(QStringLiteral("SeriesNavHidden"));
    SeriesNavHidden->SetTransparency(100);
    SeriesNavHidden->removeFromLegend();

    using K = TChannelKind;
    const struct {
        QCPGraph **pSlot;
        K Kind;
        const char *sName, *sLegend;
        int iAxis;
    } lines[] = {
        {&SeriesNavTemp, K::Temp, "SeriesNavTemp", "Temperature", 0},
        {&SeriesNavTempP, K::TempP, "SeriesNavTempP", "Temperature P.", 0},
        {&SeriesNavTempRH, K::TempRH, "SeriesNavTempRH", "Temperature RH", 0},
        {&SeriesNavRH, K::RH, "SeriesNavRH", "Humidity", 3},
        {&SeriesNavLight, K::Light, "SeriesNavLight", "Light", 1},
        {&SeriesNavPressure, K::Pressure, "SeriesNavPressure", "Pressure", 2},
        {&SeriesNavBattery, K::Battery, "SeriesNavBattery", "Battery", 4},
        {&SeriesNavA1, K::A1, "SeriesNavA1", "A1", 3},
        {&SeriesNavA2, K::A2, "SeriesNavA2", "A2", 3},
        {&SeriesNavA3, K::A3, "SeriesNavA3", "A3", 3},
        {&SeriesNavA4, K::A4, "SeriesNavA4", "A4", 3},
    };
    // Each graph is stored both in its named member and in FSeriesOfKind at its kind's index. The
    // loops over SENSOR_CHANNEL_COUNT and SeriesOf assume that every slot is filled here. Graphs
    // stay out of the legend until ShowLegendForPresentChannels adds the ones present.
    for (const auto &l : lines) {
        auto *g = new QCPGraph(ChartNavigator->xAxis, CustomAxes[l.iAxis]);
        g->setObjectName(QString::fromLatin1(l.sName));
        g->setName(tr(l.sLegend));
        g->setAdaptiveSampling(true);
        g->removeFromLegend();
        *l.pSlot = g;
        FSeriesOfKind[size_t(l.Kind)] = g;
    }
    ChartNavigator->legend->setVisible(false);
    QFont legendFont = ChartNavigator->legend->font();
    legendFont.setPointSizeF(7);
    ChartNavigator->legend->setFont(legendFont);
    ChartNavigator->legend->setRowSpacing(0);
    ChartNavigator->legend->setIconSize(12, 8);
    // Three rows of names beside the plot, where the legend hides no data.
    ChartNavigator->legend->setFillOrder(QCPLegend::foRowsFirst);
    ChartNavigator->legend->setWrap(3);
    ChartNavigator->legend->setMargins(QMargins(3, 1, 3, 1));
    // Takes the legend out of the inset layout, so that ShowLegend can put it into column 1 of the
    // plot layout beside the axis rect.
    ChartNavigator->axisRect()->insetLayout()->take(ChartNavigator->legend);

    // The shock area's background first: the window's shading and the hatched span are
    // drawn over it.
    ChartNavShockBand = new TColorBand(ChartNavigator, ChartNavigator->yAxis);
    ChartNavShockBand->setObjectName(QStringLiteral("ChartNavShockBand"));
    ChartNavShockBand->SetColor(QColor(0xf4, 0xf6, 0xfb), 0);
    ChartNavShockBand->SetActive(false);
    // The two shadings cover the time outside the band. SetBand sets their extents at every band
    // change.
    NavigatorBandLeft = new TColorBand(ChartNavigator, ChartNavigator->xAxis);
    NavigatorBandLeft->setObjectName(QStringLiteral("NavigatorBandLeft"));
    NavigatorBandLeft->SetColor(Qt::black, 88);
    NavigatorBandRight = new TColorBand(ChartNavigator, ChartNavigator->xAxis);
    NavigatorBandRight->setObjectName(QStringLiteral("NavigatorBandRight"));
    NavigatorBandRight->SetColor(Qt::black, 88);
    NavigatorBandUnSyncedView = new TColorBand(ChartNavigator, ChartNavigator->xAxis);
    NavigatorBandUnSyncedView->setObjectName(QStringLiteral("NavigatorBandUnSyncedView"));
    NavigatorBandUnSyncedView->SetBrush(QBrush(QColor(0xe0, 0x70, 0x10), Qt::BDiagPattern));
    NavigatorBandUnSyncedView->SetActive(false);
    // A dashed horizontal line on the shock axis. It is switched on only together with the shock
    // display (OpenFirstWindow, LayOutForShocks).
    ChartTool19 = new TColorLine(ChartNavigator, ChartNavigator->yAxis);
    ChartTool19->setObjectName(QStringLiteral("ChartTool19"));
    ChartTool19->SetPen(QPen(Qt::gray, 1, Qt::DashLine));
    ChartTool19->SetActive(false);
    ChartLineNav = new TColorLine(ChartNavigator, ChartNavigator->xAxis);
    ChartLineNav->setObjectName(QStringLiteral("ChartLineNav"));
    ChartLineNav->SetPen(QPen(Qt::red, 1, Qt::DashLine));
    ChartLineNav->SetActive(false);
    ChartCursorShockNav =
        new TPointMarker(ChartNavigator, ChartNavigator->xAxis, ChartNavigator->yAxis);
    ChartCursorShockNav->setObjectName(QStringLiteral("ChartCursorShockNav"));
    ChartCursorShockNav->SetShape(TPointMarker::TShape::Diamond);
    ChartCursorShockNav->SetActive(false);
    NavigatorBand = new TBandTool(ChartNavigator, ChartNavigator->xAxis);
    NavigatorBand->setObjectName(QStringLiteral("NavigatorBand"));
    NavigatorBand->SetColor(QColor(0x1e, 0x6f, 0xd9), 85);
    // User drags and resizes pass bByUser true, which clears the whole-span flag. Resizing only
    // repairs the band while it moves; Resized also hands the span to the document.
    connect(NavigatorBand, &TBandTool::Dragging, this, [this] { NavigatorBandDragging(true); });
    connect(NavigatorBand, &TBandTool::Resizing, this, &TNavigator::NavigatorBandResizing);
    connect(NavigatorBand, &TBandTool::Resized, this, [this] { NavigatorBandResized(true); });
    // The edge dates keep off the shock points where they can.
    NavigatorBand->SetLabelObstacles(
        [this](double dFrom, double dTo) { return SeriesNavShocks->SymbolRects(dFrom, dTo); });
    // The selection's time line and marker on a buffered layer of their own, between the
    // other tools and the band's dates as before: a new selection repaints them alone, not
    // the curves and points under them.
    const QString selection = QStringLiteral("selection");
    ChartNavigator->addLayer(selection, ChartNavigator->layer(TChart::ToolsLayer),
                             QCustomPlot::limAbove);
    ChartNavigator->layer(selection)->setMode(QCPLayer::lmBuffered);
    ChartLineNav->setLayer(selection);
    ChartCursorShockNav->setLayer(selection);
    // With the card filter on, a point whose index is not in FFilteredSet is drawn without a
    // shape. The point index is looked up as an event ID, and the lambda runs at drawing time, so
    // SetCardFilterOn needs only a replot.
    SeriesNavShocks->SetOnGetPointerStyle([this](int i, TPointSymbol &symbol) {
        if (FCardFilterOn && !FFilteredSet.count(i))
            symbol.Shape = TPointShape::None;
    });

    // The margins for a single display. LayOutForShocks and LayOutForSensors change them later.
    SetMargins(25, 20);
}

// All eleven line graphs in a fixed order. LayOutForSensors shows or hides them together.
QList<QCPGraph *> TNavigator::LineSeries() const
{
    return {SeriesNavTemp,  SeriesNavTempP,    SeriesNavTempRH,  SeriesNavRH,
            SeriesNavLight, SeriesNavPressure, SeriesNavBattery, SeriesNavA1,
            SeriesNavA2,    SeriesNavA3,       SeriesNavA4};
}

QCPGraph *TNavigator::SeriesOf(TChannelKind Kind) const
{
    // A kind beyond the table gives null; SetCurveColor relies on this check.
    return size_t(Kind) < FSeriesOfKind.size() ? FSeriesOfKind[size_t(Kind)] : nullptr;
}

namespace
{
// The lowest and the highest sample of each of iBuckets equal stretches of time, in time
// order, with the first and the last sample: what a chart as wide as the navigator can show
// of a curve, at a cost that does not grow with the recording.
QSharedPointer<QCPGraphDataContainer> Envelope(const QCPGraphDataContainer &Data, int iBuckets)
{
    // The result is a new container, so the navigator never shares the sensors chart's data
    // object.
    auto out = QSharedPointer<QCPGraphDataContainer>::create();
    const int n = Data.size();
    // Small enough already: with 2048 buckets, up to 8192 samples are copied whole.
    if (n <= 4 * iBuckets) {
        out->set(Data);
        return out;
    }
    const double x0 = Data.constBegin()->key, x1 = (Data.constEnd() - 1)->key;
    // Example: keys from 0 to 100 s with 2048 buckets give stretches of about 0.049 s each.
    const double width = (x1 - x0) / iBuckets;
    QVector<QCPGraphData> points;
    points.reserve(2 * iBuckets + 2);
    // The first and the last sample are always kept, so the curve spans the full recording. The
    // loop stops before the last one.
    points << *Data.constBegin();
    auto it = Data.constBegin() + 1;
    const auto last = Data.constEnd() - 1;
    for (int b = 0; b < iBuckets && it != last; ++b) {
        // The last stretch ends exactly at x1, so rounding in b*width cannot leave samples after
        // the final bucket.
        const double end = b + 1 == iBuckets ? x1 : x0 + (b + 1) * width;
        const QCPGraphData *lo = nullptr, *hi = nullptr;
        for (; it != last && it->key < end; ++it) {
            // Non-finite samples are skipped, so a stretch that holds only such samples adds no
            // point.
            if (!std::isfinite(it->value))
                continue;
            if (!lo || it->value < lo->value)
                lo = &*it;
            if (!hi || it->value > hi->value)
                hi = &*it;
        }
        if (lo && hi) {
            // The minimum and the maximum are emitted in time order, and only once when they are
            // the same sample. The output therefore stays sorted, which set(points, true) assumes,
            // with at most 2*iBuckets+2 points.
            points << (lo->key <= hi->key ? *lo : *hi);
            if (lo != hi)
                points << (lo->key <= hi->key ? *hi : *lo);
        }
    }
    points << *last;
    out->set(points, true);
    return out;
}
} // namespace

void TNavigator::LinkSeries(TPointSeries *pShocks, const TSensorsChart &Sensors)
{
    // The envelopes only read the series: a helper thread and this one share them out.
    std::array<QSharedPointer<QCPGraphDataContainer>, SENSOR_CHANNEL_COUNT> envelopes;
    // Each channel index is taken exactly once, by whichever thread increments the counter first.
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int k = next++; k < SENSOR_CHANNEL_COUNT; k = next++)
            envelopes[size_t(k)] = Envelope(*Sensors.SeriesOf(TChannelKind(k))->data(), 2048);
    };
    std::future<void> helper;
    try {
        // std::async throws when no thread can be started. The helper then stays invalid, and the
        // call below does every channel.
        helper = std::async(std::launch::async, work);
    } catch (...) {
        // No thread to be had: this one makes them all.
    }
    try {
        work();
    } catch (...) {
        // The helper uses envelopes and next by reference, so it must finish before this scope is
        // left by the rethrow.
        if (helper.valid())
            helper.wait();
        throw;
    }
    if (helper.valid())
        helper.get();
    // The graphs are changed only here, on the calling thread, after both workers are done.
    for (int k = 0; k < SENSOR_CHANNEL_COUNT; ++k) {
        QCPGraph *nav = FSeriesOfKind[size_t(k)];
        const QCPGraph *source = Sensors.SeriesOf(TChannelKind(k));
        // Keeps the full-resolution source data, which AbsoluteSum sums; the graph itself shows
        // only the envelope.
        FSourceData[size_t(k)] = source->data();
        nav->setData(envelopes[size_t(k)]);
    }
    // Both shock series read the same point source.
    SeriesNavShocks->SetDataSource(pShocks);
    SeriesNavHidden->SetDataSource(pShocks);
}

void TNavigator::Bind(TDocument *pDocument)
{
    FDocument = pDocument;
    connect(pDocument, &TDocument::FileReset, this, &TNavigator::ResetForNewFile);
    connect(pDocument, &TDocument::TimeWindowChanged, this, [this](double dStart, double dEnd) {
        // The window is the views' span again: the hatch goes with the band's own repaint,
        // also when the band itself stays (a sync from a view, a step that the band had
        // taken already); the charts' next drawings find nothing left to switch off.
        const bool bHatched = NavigatorBandUnSyncedView->Active();
        NavigatorBandUnSyncedView->SetActive(false);
        // bHatched goes in as bRepaint, so switching the hatch off repaints the band even when its
        // span stays the same.
        SetBand(dStart, dEnd, bHatched);
        RebuildEventLists();
    });
    // Lists of the new file, whether the navigator is shown or not.
    connect(pDocument, &TDocument::FileLoaded, this, [this] { RebuildEventLists(true); });
    connect(pDocument, &TDocument::AlarmDisplayChanged, this,
            [this, pDocument] { ColorShockPoints(pDocument->Alarms()); });
    // The curves' colours come from the settings at start-up; later a colour reaches a curve
    // only through its sensor on the sensors chart (SetCurveColor).
    SetCurveColors(pDocument->Options().SensorColors);
    connect(pDocument, &TDocument::SelectedEventChanged, this, [this](int iEventID) {
        // IDs outside the event list leave the selection as it is.
        if (iEventID < 0 || iEventID >= EventList.Count())
            return;
        FHasSelection = true;
        ActivateSelectionTools();
        // The marker sits at the event's time and its Max value, and the time line at the same
        // time.
        PlaceSelection(EventDateTime(iEventID), double(EventList[iEventID].Max));
    });
}

void TNavigator::ResetForNewFile()
{
    // The same file opened again gets the same band: nothing of the last load may stay.
    WholeSpan = {};
    bNavJumpedToEvent = false;
    WindowFilter.Reset();
    FListsPending = false;
    FFilteredSet.clear();
    FilteredEventIDs.clear();
    VisibleEventIDs.clear();
    VisibleFilteredEventIDs.clear();
    iSavedEventID = 0;
    iFirstFilteredEventID = 0;
    // Clear comes before SetBand(0, 0), so the shading is recomputed with no data left on the
    // chart.
    Clear();
    SetBand(0, 0);
    NavigatorBandUnSyncedView->SetActive(false);
    // The last file's selection: nothing marks a time until an event of this one is shown.
    FHasSelection = false;
    ChartCursorShockNav->SetActive(false);
    ChartLineNav->SetActive(false);
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

void TNavigator::Clear()
{
    SeriesNavShocks->Clear();
    SeriesNavHidden->Clear();
    for (size_t k = 0; k < FSeriesOfKind.size(); ++k) {
        FSeriesOfKind[k]->data()->clear();
        // With the source dropped, AbsoluteSum gives 0 until the next LinkSeries.
        FSourceData[k].reset();
    }
}

void TNavigator::ColorShockPoints(const TAlarmLimits &Alarms)
{
    const TAlarmLimits::TPair &acc = Alarms[TAlarmPair::Acc];
    // Each point's colour follows its Y value against the acceleration alarm limits and whether
    // alarms are active.
    for (int i = 0; i < SeriesNavShocks->Count(); ++i)
        SeriesNavShocks->SetPointColor(
            i, TColorToQColor(EventPointColor(SeriesNavShocks->YValue(i), Alarms.bActive, acc.dMin,
                                              acc.dMax)));
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

void TNavigator::ShowSensorsWhenPresent(bool bAnySensor)
{
    if (bAnySensor) {
        btnNavSensors->setVisible(true);
        // actNavSensorsExecute flips the check, so it is called only when the state differs from
        // the one wanted. The button is hidden only after the curves are switched off.
        if (!actNavSensors->isChecked())
            actNavSensorsExecute();
    } else {
        if (actNavSensors->isChecked())
            actNavSensorsExecute();
        btnNavSensors->setVisible(false);
    }
}

TNavigatorWindow TNavigator::OpenFirstWindow(int iEventCount, int iCentreEvent, double dFallback)
{
    // Without data, DataRange leaves both ends at the fallback.
    double lo = dFallback, hi = dFallback;
    DataRange(lo, hi);
    // iCentreEvent must be a valid point index whenever iEventCount is above zero.
    const double centre = iEventCount > 0 ? SeriesNavShocks->XValue(iCentreEvent) : lo;
    TNavigatorWindow w = FirstNavigatorWindow(lo, hi, iEventCount, centre);
    // Shocks are shown only with two events or more. Otherwise the toggle, its button, the shock
    // background and the dashed line all go away.
    const bool shocks = iEventCount >= 2;
    if (shocks != actNavShocks->isChecked())
        actNavShocksExecute(); // shock points enter or leave the navigator
    btnNavShocks->setVisible(shocks);
    ChartNavShockBand->SetActive(shocks);
    ChartTool19->SetActive(shocks);
    w.dRangeMin = lo;
    w.dRangeMax = hi;
    return w;
}

void TNavigator::SetDatePattern(const QString &sDateFormat)
{
    // The cast succeeds only for the date-time ticker set in the constructor. The time part is
    // appended to the date format.
    if (auto ticker = ChartNavigator->xAxis->ticker().dynamicCast<TDateTimeTicker>())
        ticker->SetPattern(sDateFormat + QStringLiteral(" hh:nn:ss"));
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

void TNavigator::SetCurveColors(const std::array<qint32, SENSOR_CHANNEL_COUNT> &Colors)
{
    for (int k = 0; k < SENSOR_CHANNEL_COUNT; ++k)
        FSeriesOfKind[size_t(k)]->setPen(QPen(TColorToQColor(Colors[size_t(k)]), 1));
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

void TNavigator::SetCurveColor(TChannelKind Kind, const QColor &Color)
{
    QCPGraph *series = SeriesOf(Kind);
    // An unknown kind or an unchanged colour skips the replot.
    if (!series || series->pen().color() == Color)
        return;
    series->setPen(QPen(Color, series->pen().widthF()));
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

void TNavigator::ShowLegendForPresentChannels()
{
    for (int k = 0; k < SENSOR_CHANNEL_COUNT; ++k) {
        QCPGraph *series = FSeriesOfKind[size_t(k)];
        // Legend entries are kept exactly for the channels that IsChannelPresent reports.
        if (IsChannelPresent(TChannelKind(k)))
            series->addToLegend();
        else
            series->removeFromLegend();
    }
}

double TNavigator::AbsoluteSum(TChannelKind Kind) const
{
    double sum = 0;
    // Sums over the full source data, not the envelope. Without linked data, or for a kind beyond
    // the table, the result is 0.
    if (size_t(Kind) < FSourceData.size() && FSourceData[size_t(Kind)]) {
        const QCPGraphDataContainer &data = *FSourceData[size_t(Kind)];
        for (auto it = data.constBegin(); it != data.constEnd(); ++it)
            sum += std::abs(it->value);
    }
    return sum;
}

void TNavigator::ActivateSelectionTools()
{
    SetSelectionToolsActive(true);
}

void TNavigator::SetSelectionToolsActive(bool bOn)
{
    // The marker sits on a shock point: without the points there is nothing to mark.
    ChartCursorShockNav->SetActive(bOn && FHasSelection && actNavShocks->isChecked());
    ChartLineNav->SetActive(bOn && FHasSelection);
    ChartLineNav->Repaint();
}

void TNavigator::PlaceSelection(double dDateTime, double dMax)
{
    // Only moves the tools; SetSelectionToolsActive decides whether they are visible.
    ChartCursorShockNav->SetPosition(dDateTime, dMax);
    ChartLineNav->SetValue(dDateTime);
    ChartLineNav->Repaint();
}

bool TNavigator::DataRange(double &dMin, double &dMax)
{
    QCPRange r;
    // With no data, both arguments stay untouched and the result is false.
    if (!ChartNavigator->DataRange(ChartNavigator->xAxis, r))
        return false;
    const TBandSpan span = NavigatorRules::WithMinimumSpan({r.lower, r.upper});
    dMin = span.dStart;
    dMax = span.dEnd;
    // A zero-width data range would leave the axis without a span, so the axis is fixed to the
    // widened span.
    if (!(r.upper > r.lower)) {
        // One event and nothing else: the axis gets the minute the band gets.
        ChartNavigator->SetAxisAutomatic(ChartNavigator->xAxis, false);
        ChartNavigator->xAxis->setRange(dMin, dMax);
    }
    return true;
}

TBandSpan TNavigator::AxisSpan() const
{
    const QCPRange r = ChartNavigator->xAxis->range();
    // The span is widened by the same minimum as the band, so rules that clamp to it never get a
    // zero-width axis.
    return NavigatorRules::WithMinimumSpan({r.lower, r.upper});
}

TBandSpan TNavigator::DataSpan()
{
    TBandSpan d = AxisSpan();
    // Falls back to the axis span when the chart has no data.
    DataRange(d.dStart, d.dEnd);
    return d;
}

void TNavigator::ApplyBand(TBandSpan Band)
{
    // The band is drawn first. If the document then emits TimeWindowChanged, the handler from Bind
    // calls SetBand again, which repaints only when something differs or the hatch was on.
    SetBand(Band.dStart, Band.dEnd);
    if (FDocument)
        FDocument->SetTimeWindow(Band.dStart, Band.dEnd);
}

void TNavigator::NavigatorBandDragging(bool bByUser)
{
    const TBandSpan axis = AxisSpan();
    // BandDragged keeps the dragged band within the axis span.
    const TBandSpan band =
        NavigatorRules::BandDragged({BandStart(), BandEnd()}, axis.dStart, axis.dEnd);
    if (bByUser)
        WholeSpan.bNavWholeSpanShown = false;
    ApplyBand(band);
}

void TNavigator::NavigatorBandResizing()
{
    const TBandSpan axis = AxisSpan();
    const TBandSpan band = {BandStart(), BandEnd()};
    const TBandSpan repaired = NavigatorRules::BandResizing(band, axis.dStart, axis.dEnd);
    // Draws only when the rule changed the span, so a live resize repaints no more than the band
    // tool already does.
    if (!(repaired == band))
        SetBand(repaired.dStart, repaired.dEnd);
}

void TNavigator::NavigatorBandResized(bool bByUser)
{
    if (bByUser)
        WholeSpan.bNavWholeSpanShown = false;
    // Repairs the span once more, then hands the final span to the document.
    NavigatorBandResizing();
    ApplyBand({BandStart(), BandEnd()});
}

void TNavigator::actNavFwdExecute()
{
    // Steps inside the data span. NavigatorBandDragging(false) then clamps to the axis and applies
    // the band without clearing the whole-span flag.
    const TBandSpan band = NavigatorRules::StepForward({BandStart(), BandEnd()}, DataSpan());
    SetBand(band.dStart, band.dEnd);
    NavigatorBandDragging(false);
}

void TNavigator::actNavRwdExecute()
{
    const TBandSpan band = NavigatorRules::StepBack({BandStart(), BandEnd()}, DataSpan());
    SetBand(band.dStart, band.dEnd);
    NavigatorBandDragging(false);
}

void TNavigator::SetInterval(NavigatorRules::TNavInterval Interval)
{
    // Without shock points, no interval is applied.
    if (SeriesNavShocks->Count() == 0)
        return;
    const TBandSpan band =
        NavigatorRules::IntervalBand(Interval, {BandStart(), BandEnd()}, DataSpan());
    SetBand(band.dStart, band.dEnd);
    NavigatorBandDragging(false);
}

void TNavigator::btnToolsNavigatorIntervalClick()
{
    radmnuNavigatorInterval->popup(QCursor::pos());
}

void TNavigator::btnToolsNavigatorMaxReturnClick()
{
    const TBandSpan axis = AxisSpan();
    // WholeSpan records whether the whole span is shown; user drags, resizes and user syncs clear
    // that flag.
    const TBandSpan band = NavigatorRules::ToggleWholeSpan(WholeSpan, {BandStart(), BandEnd()},
                                                           axis.dStart, axis.dEnd);
    SetBand(band.dStart, band.dEnd);
    NavigatorBandResized(false);
}

bool TNavigator::SyncWithView(double dLeft, double dRight, bool bConfirm, bool bFromUser)
{
    // A confirmation is asked only when bConfirm is set and Dialogs exists; a declined dialog is
    // the only case that returns false.
    if (bConfirm && Dialogs &&
        !Dialogs->Confirm(tr("Do you really want to sync the navigator with the currently viewed "
                             "timespan?")))
        return false;
    const TBandSpan axis = AxisSpan();
    const TBandSpan band = NavigatorRules::SyncedBand({dLeft, dRight}, axis.dStart, axis.dEnd);
    if (bFromUser)
        WholeSpan.bNavWholeSpanShown = false;
    SetBand(band.dStart, band.dEnd);
    NavigatorBandResized(false);
    return true;
}

namespace
{
void PageAxis(TChart *pChart, int iDirection)
{
    const QCPRange r = pChart->xAxis->range();
    const double w = r.size();
    // Example: a range of 100 to 160 pages forward to 160 to 220, and back to 40 to 100. The axis
    // is taken off automatic range first, so the new range stays.
    pChart->SetAxisAutomatic(pChart->xAxis, false);
    pChart->xAxis->setRange(iDirection > 0 ? QCPRange(r.upper, r.upper + w)
                                           : QCPRange(r.lower - w, r.lower));
    pChart->replot(QCustomPlot::rpQueuedReplot);
}
} // namespace

void TNavigator::btnToolsNavigatorFwdSensorsClick()
{
    if (!SensorsChart || bUIBusy || (IsSensorsViewCurrent && !IsSensorsViewCurrent()))
        return;
    const QCPRange r = SensorsChart->xAxis->range();
    // Exact comparison: the chart counts as showing the band only when its range was set from the
    // band's own values. Otherwise the sensors chart pages by itself and the band stays.
    if (r.lower != BandStart() || r.upper != BandEnd())
        PageAxis(SensorsChart, 1);
    else
        actNavFwdExecute();
}

void TNavigator::btnToolsNavigatorRwdSensorsClick()
{
    if (!SensorsChart || bUIBusy || (IsSensorsViewCurrent && !IsSensorsViewCurrent()))
        return;
    const QCPRange r = SensorsChart->xAxis->range();
    if (r.lower != BandStart() || r.upper != BandEnd())
        PageAxis(SensorsChart, -1);
    else
        actNavRwdExecute();
}

void TNavigator::MoveViewToSelectedShockEvent(int N)
{
    if (N < 0 || N >= EventList.Count())
        return;
    const TBandSpan axis = AxisSpan();
    // The band moves only when the rule gives a band. The jump flag set next is read by the next
    // RebuildEventLists.
    if (const auto band = NavigatorRules::BandToShowEvent(
            EventDateTime(N), {BandStart(), BandEnd()}, axis.dStart, axis.dEnd)) {
        SetBand(band->dStart, band->dEnd);
        bNavJumpedToEvent = true;
        NavigatorBandDragging(false);
    }
    if (ShowShockEvent)
        ShowShockEvent(N);
    if (FDocument) {
        // Both tables are positioned on the event, whether or not the band moved.
        FDocument->Tables()->ClientDataSet4->Locate(QStringLiteral("ID"), N);
        FDocument->Tables()->CLDS->Locate(QStringLiteral("ID"), N);
    }
}

void TNavigator::SetCardFilterOn(bool bOn)
{
    FCardFilterOn = bOn;
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

void TNavigator::RebuildEventLists(bool bForce, bool bSelect)
{
    // The force is recorded before the checks below, so a deferred rebuild keeps it.
    if (bForce || bForceNavigatorFilter)
        WindowFilter.Force();
    if (!FDocument || bUIBusy || !CanRebuildLists || !CanRebuildLists()) {
        // The rebuild is deferred: FListsPending marks it, and nothing else changes.
        FListsPending = true;
        return;
    }
    FListsPending = false;
    TEventWindowFilter::TRequest r;
    r.Window = {FDocument->Window().dStart, FDocument->Window().dEnd};
    r.sCardFilter = CardFilterText ? CardFilterText() : QString();
    r.bCardFilterOn = CardFilterOn && CardFilterOn();
    r.bJumpedToEvent = bNavJumpedToEvent;
    std::optional<NavigatorRules::TSelectionDecision> decision;
    try {
        decision = WindowFilter.Rebuild(*FDocument->Tables(), r);
    } catch (const std::exception &e) {
        // The memory stays as it was: the next change tries again.
        if (Dialogs)
            Dialogs->Error(QString::fromUtf8(e.what()));
        return;
    }
    // Cleared only after a rebuild that did not throw, so a failed one is forced again next time.
    bForceNavigatorFilter = false;
    // An empty decision means nothing further to apply: no selection, no repaint and no signal.
    if (!decision)
        return;
    // The set is rebuilt from FilteredEventIDs as they stand after the rebuild; the shock points'
    // shape callback looks IDs up in it.
    FFilteredSet = std::unordered_set<int>(FilteredEventIDs.begin(), FilteredEventIDs.end());
    if (bSelect)
        ApplySelection(*decision);
    // The lists change the navigator's picture only through the shock points of "Filter
    // Active"; the band repaints its own layers (SetBand).
    if (bForce || FCardFilterOn)
        ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
    emit EventListsRebuilt();
}

void TNavigator::ApplySelection(const NavigatorRules::TSelectionDecision &Decision)
{
    using NavigatorRules::TSelectionStep;
    TLoadedTables &t = *FDocument->Tables();
    const bool filterOn = CardFilterOn && CardFilterOn();
    const QString id = QStringLiteral("ID");
    switch (Decision.Step) {
    case TSelectionStep::None:
        return;
    case TSelectionStep::Hidden:
        // A hidden selection only sets the flag; no table is positioned.
        bSelectedEventHidden = true;
        return;
    case TSelectionStep::KeepJumped:
        // Clears the jump flag, so the next rebuild treats the selection normally, then falls
        // through to the shared Locate below.
        bNavJumpedToEvent = false;
        t.ClientDataSet4->Locate(id, iSelectedEventID);
        break;
    case TSelectionStep::Show:
        if (ShowShockEvent)
            ShowShockEvent(Decision.iEventID);
        break;
    }
    (filterOn ? t.CLDS : t.ClientDataSet4)->Locate(id, iSelectedEventID);
}

void TNavigator::SetBand(double dStart, double dEnd, bool bRepaint)
{
    // The six values that decide what the band layer shows, compared before and after the change.
    const auto shown = [this] {
        return std::array<double, 6>{BandStart(),
                                     BandEnd(),
                                     NavigatorBandLeft->StartValue(),
                                     NavigatorBandLeft->EndValue(),
                                     NavigatorBandRight->StartValue(),
                                     NavigatorBandRight->EndValue()};
    };
    const std::array<double, 6> before = shown();
    NavigatorBand->SetBand(dStart, dEnd);
    // The shadings reach a million units past the axis edges or the band, whichever is further
    // out. Example: axis 1000 to 2000 with band 1200 to 1500 gives left shading from 1000-1e6 to
    // 1200 and right shading from 1500 to 2000+1e6.
    NavigatorBandLeft->SetStartValue(std::min(ChartNavigator->xAxis->range().lower, dStart) - 1e6);
    NavigatorBandLeft->SetEndValue(dStart);
    NavigatorBandRight->SetStartValue(dEnd);
    NavigatorBandRight->SetEndValue(std::max(ChartNavigator->xAxis->range().upper, dEnd) + 1e6);
    // The band and its shading share a layer: a move repaints it and the dates' layer alone.
    if (bRepaint || shown() != before)
        NavigatorBand->RepaintBand();
}

void TNavigator::ShowUnsyncedSpan(bool bActive, double dStart, double dEnd)
{
    TColorBand *band = NavigatorBandUnSyncedView;
    // Nothing changes when the active state is the same and, if active, so are the ends; an
    // inactive band's ends are not compared.
    if (band->Active() == bActive &&
        (!bActive || (band->StartValue() == dStart && band->EndValue() == dEnd)))
        return;
    band->SetActive(bActive);
    band->SetStartValue(dStart);
    band->SetEndValue(dEnd);
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

double TNavigator::BandStart() const
{
    return NavigatorBand->StartValue();
}

double TNavigator::BandEnd() const
{
    return NavigatorBand->EndValue();
}

void TNavigator::ShowLegend(bool bShow)
{
    QCPLayoutGrid *layout = ChartNavigator->plotLayout();
    QCPLegend *legend = ChartNavigator->legend;
    legend->setVisible(bShow);
    // The legend counts as placed only when it is the element in cell (0,1) of the plot layout.
    const bool bPlaced = layout->columnCount() > 1 && layout->element(0, 1) == legend;
    if (bShow && !bPlaced) {
        layout->addElement(0, 1, legend);
        // A tiny stretch factor leaves almost all the width to the plot; the legend keeps only the
        // width it needs.
        layout->setColumnStretchFactor(1, 0.001);
    } else if (!bShow && bPlaced) {
        layout->take(legend);
        // simplify removes the now empty column.
        layout->simplify();
    }
}

void TNavigator::SetMargins(int iLeft, int iBottom)
{
    QCPAxisRect *rect = ChartNavigator->axisRect();
    // Automatic margins are off, so the plot area keeps these fixed sizes when the tick labels are
    // switched on or off.
    rect->setAutoMargins(QCP::msNone);
    rect->setMargins(QMargins(iLeft, 4, 8, iBottom));
}

void TNavigator::PlaceAxes()
{
    // A vertical axis that is to fill only a part of the plot height gets a range wider
    // than its data, so that the data lands in that part.
    const auto place = [this](QCPAxis *axis, const TPlacement &p) {
        QCPRange data;
        // An axis without data keeps its range.
        if (!ChartNavigator->DataRange(axis, data))
            return;
        // Flat data is widened by 1 on each side so that the span is not zero.
        if (!(data.upper > data.lower)) {
            data.lower -= 1;
            data.upper += 1;
        }
        // Placements are percentages from the top. Sensors at {20, 100} give top 0.8 and bottom 0,
        // so the range is data.lower up to data.lower+size/0.8 and the data fills the lower 80%.
        // Shocks at {0, 15} give top 1 and bottom 0.85, so the span is size/0.15, starting 0.85 of
        // it below data.lower, and the data fills the top 15%.
        const double top = 1 - p.dTop / 100, bottom = 1 - p.dBottom / 100; // from below
        // The 1e-6 floor keeps a zero-height placement from dividing by zero.
        const double span = (data.upper - data.lower) / std::max(top - bottom, 1e-6);
        axis->setRange(data.lower - bottom * span, data.lower - bottom * span + span);
    };
    place(ChartNavigator->yAxis, FShockPlacement);
    for (int i = 0; i < 5; ++i)
        place(CustomAxes[i], FSensorPlacement);
    place(CustomAxes[5], FShockPlacement);
    // The background covers the shock points' part of the height, not the curves' part.
    const QCPRange shocks = ChartNavigator->yAxis->range();
    // The background runs between the placement's percentages of the shock axis: with {0, 15},
    // from 85% of the height up to the top.
    ChartNavShockBand->SetStartValue(shocks.upper - shocks.size() * FShockPlacement.dBottom / 100);
    ChartNavShockBand->SetEndValue(shocks.upper - shocks.size() * FShockPlacement.dTop / 100);
}

void TNavigator::actNavShocksExecute()
{
    // setChecked does not emit triggered, so the layout is redone directly.
    actNavShocks->setChecked(!actNavShocks->isChecked());
    LayOutForShocks();
}

void TNavigator::LayOutForShocks()
{
    const bool shocks = actNavShocks->isChecked(), sensors = actNavSensors->isChecked();
    // With both displays, shocks take the top 15% and curves the band from 20% down. A single
    // display takes the full height, and the other placement is left as it was.
    if (shocks && sensors) {
        FShockPlacement = {0, 15};
        FSensorPlacement = {20, 100};
    } else if (shocks) {
        FShockPlacement = {0, 100};
    } else {
        FSensorPlacement = {0, 100};
    }
    ShowLegend(shocks && sensors);
    // With both displays, the left margin is wider. With neither, the bottom margin and the tick
    // labels go.
    SetMargins(shocks && sensors ? 65 : 25, shocks || sensors ? 20 : 0);
    ChartNavigator->xAxis->setTickLabels(shocks || sensors);
    // The shock background stays opaque only when both displays share the height.
    ChartNavShockBand->SetColor(QColor(0xf4, 0xf6, 0xfb), shocks && sensors ? 0 : 100);
    SeriesNavShocks->SetTransparency(shocks ? 0 : 100);
    actNavShocks->setText(shocks ? tr("Hide Shocks") : tr("Show Shocks"));
    // The marker also needs a selection; the time line is not touched here.
    ChartCursorShockNav->SetActive(shocks && FHasSelection);
    ChartNavShockBand->SetActive(shocks);
    ChartTool19->SetActive(shocks);
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}

void TNavigator::actNavSensorsExecute()
{
    actNavSensors->setChecked(!actNavSensors->isChecked());
    LayOutForSensors();
}

void TNavigator::LayOutForSensors()
{
    const bool shocks = actNavShocks->isChecked(), sensors = actNavSensors->isChecked();
    if (shocks && sensors) {
        FShockPlacement = {0, 15};
        FSensorPlacement = {20, 100};
    } else if (sensors) {
        FSensorPlacement = {0, 100};
    } else {
        FShockPlacement = {0, 100};
    }
    ShowLegend(shocks && sensors);
    SetMargins(shocks && sensors ? 65 : 25, shocks || sensors ? 20 : 0);
    ChartNavigator->xAxis->setTickLabels(shocks || sensors);
    ChartNavShockBand->SetColor(QColor(0xf4, 0xf6, 0xfb), shocks && sensors ? 0 : 100);
    // Curve visibility follows the sensor toggle alone.
    for (QCPGraph *g : LineSeries())
        g->setVisible(sensors);
    // The shock points' transparency is reset here only when the curves go; otherwise
    // LayOutForShocks' setting stays.
    if (!sensors)
        SeriesNavShocks->SetTransparency(shocks ? 0 : 100);
    actNavSensors->setText(sensors ? tr("Hide Sensors") : tr("Show Sensors"));
    ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
}
