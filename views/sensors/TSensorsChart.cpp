/*
 * Builds and runs the sensors view: a main chart whose channel curves are moved between four value
 * axes and a parking axis, a shock-point strip below it sharing its time span, and a strip of tool
 * buttons with their menus. Sensor data arrives in two steps: BeginLoadSensors starts preparing
 * the points on a helper thread, and LoadSensors takes that result (or prepares it itself) and
 * hands the vectors to the curves. Choosing a sensor for an axis goes combo change, then
 * AssignSensorToAxis, which tells the document and calls ApplyAxis; ApplyAxis parks the axis's
 * other curves, moves the chosen one with its alarm lines and fits the range. Before each drawing
 * the chart aligns the strip, picks visible curves and point marks, and reports whether it shows
 * the document's window. The overlay then paints each assigned curve's value at the cursor.
 * Without a bound document, colours, codes and decimal patterns fall back to defaults.
 */
#include "TSensorsChart.h"

#include "TChart.h"
#include "TChartOverlay.h"
#include "TClientDataSet.h"
#include "TColorGallery.h"
#include "TColorLine.h"
#include "TDateTimeTicker.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TPointMarker.h"
#include "TPointSeries.h"
#include "TRadialMenu.h"
#include "TSensorAxisControls.h"
#include "TSeriesSearch.h"
#include "TShockToolRules.h"
#include "TValueCursor.h"
#include "uChannelSeries.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uOtherSensors.h"
#include "uViewLook.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace
{

using K = TChannelKind;

// The chart's channels in series order, with their tools' names and label prefixes.
struct TChannelDef {
    // The channel kind and the object names of its curve and min/max alarm lines, plus the short
    // prefix of the lines' labels.
    K Kind;
    const char *sSeries, *sLineMin, *sLineMax, *sLabel;
};

// One entry per channel. The order here sets the order of FChannels and the slot index k used by
// TPointsJob, and must match seriesSlots in the constructor.
const TChannelDef ChannelDefs[] = {
    {K::Temp, "SeriesOVTemp", "ChartToolLineSensorsAlarmTMin", "ChartToolLineSensorsAlarmTMax",
     "T"},
    {K::TempP, "SeriesOVTempP", "ChartToolLineSensorsAlarmTPMin", "ChartToolLineSensorsAlarmTPMax",
     "TP"},
    {K::TempRH, "SeriesOVTempRH", "ChartToolLineSensorsAlarmTRHMin",
     "ChartToolLineSensorsAlarmTRHMax", "TRH"},
    {K::RH, "SeriesOVHumidity", "ChartToolLineSensorsAlarmRHMin", "ChartToolLineSensorsAlarmRHMax",
     "RH"},
    {K::Light, "SeriesOVLight", "ChartToolLineSensorsAlarmLMin", "ChartToolLineSensorsAlarmLMax",
     "L"},
    {K::Pressure, "SeriesOVPres", "ChartToolLineSensorsAlarmPMin", "ChartToolLineSensorsAlarmPMax",
     "P"},
    {K::Battery, "SeriesOVBattery", "ChartToolLineSensorsAlarmBMin",
     "ChartToolLineSensorsAlarmBMax", "B"},
    {K::A1, "SeriesOVA1", "ChartToolLineSensorsAlarmA1Min", "ChartToolLineSensorsAlarmA1Max", "A1"},
    {K::A2, "SeriesOVA2", "ChartToolLineSensorsAlarmA2Min", "ChartToolLineSensorsAlarmA2Max", "A2"},
    {K::A3, "SeriesOVA3", "ChartToolLineSensorsAlarmA3Min", "ChartToolLineSensorsAlarmA3Max", "A3"},
    {K::A4, "SeriesOVA4", "ChartToolLineSensorsAlarmA4Min", "ChartToolLineSensorsAlarmA4Max", "A4"},
};

QString SensorName(const TChannelDef &d)
{
    // The channel's name serves as the key that joins prepared points to their curve in
    // LoadSensors and SeriesOfSensor.
    return QString::fromLatin1(ChannelInfo(d.Kind).sName);
}

QAction *FindOrMakeAction(QObject *pOwner, const char *sName, const QString &sCaption,
                          bool bChecked)
{
    // An action of that name already under pOwner is reused, so every view shares its check state;
    // only a new one gets bChecked. Both kinds are made checkable.
    QAction *a = pOwner->findChild<QAction *>(QString::fromLatin1(sName));
    if (!a) {
        a = new QAction(sCaption, pOwner);
        a->setObjectName(QString::fromLatin1(sName));
        a->setChecked(bChecked);
    }
    a->setCheckable(true);
    return a;
}

// The colour gallery is placed this many pixels left of the chart's right edge; it is 184 wide, so
// a chart 800 wide puts it at x 614, two pixels off the edge.
constexpr int SensorsGalleryRightGap = 186;

void SetDateTicker(TChart *pChart)
{
    // Date above time on two lines; SetDatePattern replaces the date part and keeps the time line.
    auto ticker = QSharedPointer<TDateTimeTicker>::create(QStringLiteral("yy-mm-dd\nhh:nn:ss"));
    ticker->SetAxis(pChart->xAxis);
    pChart->xAxis->setTicker(ticker);
}

} // namespace

TSensorsChart::TSensorsChart(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlSensorsCharts"));
    // The tool strip sits at the left, and the splitter with the two charts takes all remaining
    // width.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pnlSensorsChartTools"));
    layout->addWidget(strip);
    auto *split = new QSplitter(Qt::Vertical, this);
    layout->addWidget(split, 1);

    ChartAllSensors = new TChart(split);
    ChartAllSensors->setObjectName(QStringLiteral("ChartAllSensors"));
    SetDateTicker(ChartAllSensors);
    ChartAllSensors->SetZoomEnabled(true);
    ChartAllSensors->SetZoomHistoryEnabled(true);
    // The value axes are the ones a zoom rectangle may rescale; ChartAllSensorsZoom decides
    // afterwards which of them keep their new range.
    Axes = TSensorAxes::Create(ChartAllSensors);
    ChartAllSensors->SetZoomValueAxes(Axes.ValueAxes());
    // Room for the outer axes on both sides.
    ChartAllSensors->axisRect()->setMinimumMargins(QMargins(75, 0, 130, 18));
    QFont axisFont(QStringLiteral("Tahoma"));
    axisFont.setBold(true);
    for (QCPAxis *a : Axes.ValueAxes()) {
        a->setTickLabelFont(axisFont);
        a->setTickLabelColor(Qt::gray);
        a->setLabel(QStringLiteral(" "));
        a->setTickLabels(false); // no sensor yet, no numbers
    }

    // Same order as ChannelDefs, so slot i receives the curve of ChannelDefs[i].
    QCPGraph **seriesSlots[] = {&SeriesOVTemp,  &SeriesOVTempP, &SeriesOVTempRH,  &SeriesOVHumidity,
                                &SeriesOVLight, &SeriesOVPres,  &SeriesOVBattery, &SeriesOVA1,
                                &SeriesOVA2,    &SeriesOVA3,    &SeriesOVA4};
    for (size_t i = 0; i < std::size(ChannelDefs); ++i) {
        const TChannelDef &d = ChannelDefs[i];
        const QColor color = TColorToQColor(TColor(ChannelInfo(d.Kind).cDefaultColor));
        // Each curve starts on the parking axis: no sensor is on a value axis until one is
        // assigned.
        auto *g = new QCPGraph(ChartAllSensors->xAxis, Axes.Parking);
        g->setObjectName(QString::fromLatin1(d.sSeries));
        g->setName(SensorName(d));
        g->setPen(QPen(color, 1));
        g->setAdaptiveSampling(true);
        *seriesSlots[i] = g;
        // Max lines are dashed and min lines dotted, labelled e.g. "Max RH" or "Min T"; they stay
        // inactive until the alarm display turns them on.
        const auto line = [&](const char *sName, bool bMax) {
            auto *l = new TColorLine(ChartAllSensors, Axes.Parking);
            l->setObjectName(QString::fromLatin1(sName));
            l->SetPen(QPen(color, 2, bMax ? Qt::DashLine : Qt::DotLine));
            l->SetLabel((bMax ? QStringLiteral("Max ") : QStringLiteral("Min ")) +
                        QString::fromLatin1(d.sLabel));
            l->SetLabelColor(color);
            l->SetActive(false);
            return l;
        };
        auto *nearest = new TNearestPointTool(ChartAllSensors, g);
        // mid(8) drops the "SeriesOV" prefix, then two words are shortened: "SeriesOVHumidity"
        // becomes "SensorsChartToolNearestRH", "SeriesOVBattery" becomes "...Bat".
        nearest->setObjectName(QStringLiteral("SensorsChartToolNearest") +
                               QString::fromLatin1(d.sSeries)
                                   .mid(8)
                                   .replace(QStringLiteral("Humidity"), QStringLiteral("RH"))
                                   .replace(QStringLiteral("Battery"), QStringLiteral("Bat")));
        nearest->SetPen(QPen(color, 1));
        nearest->SetLinePen(QPen(color, 1, Qt::DotLine));
        nearest->SetActive(false);
        // FChannels follows ChannelDefs; the braced list builds the min line before the max line.
        FChannels.append(TChannel{SensorName(d), d.Kind, g, line(d.sLineMin, false),
                                  line(d.sLineMax, true), nearest});
        // The colours in use are recorded so that the document's option change recolours only
        // channels whose colour really changed.
        FAppliedColors[size_t(d.Kind)] = TColor(ChannelInfo(d.Kind).cDefaultColor);
    }

    // A vertical line at the selected event's time, inactive until an event is selected.
    ChartLineOV = new TColorLine(ChartAllSensors, ChartAllSensors->xAxis);
    ChartLineOV->setObjectName(QStringLiteral("ChartLineOV"));
    ChartLineOV->SetPen(QPen(Qt::red, 1, Qt::DashLine));
    ChartLineOV->SetActive(false);
    struct TActionDef {
        QAction **ppAction;
        const char *sName;
        bool bChecked;
    };
    // Initial check states; each caption describes the state, and the toggled handler below keeps
    // it current.
    const TActionDef actions[] = {
        {&actSensorsToolsIndicator, "actSensorsToolsIndicator", true},
        {&actSensorIndicatorMouseLock, "actSensorIndicatorMouseLock", true},
        {&actSensorsToolsPoints, "actSensorsToolsPoints", true},
        {&actSensorsToolsNearest, "actSensorsToolsNearest", false},
        {&actSensorsAZoomLeftI, "actSensorsAZoomLeftI", true},
        {&actSensorsAZoomLeftII, "actSensorsAZoomLeftII", true},
        {&actSensorsAZoomRightI, "actSensorsAZoomRightI", true},
        {&actSensorsAZoomRightII, "actSensorsAZoomRightII", true},
    };
    for (const TActionDef &d : actions) {
        auto *a = new QAction(this);
        a->setObjectName(QString::fromLatin1(d.sName));
        a->setCheckable(true);
        a->setChecked(d.bChecked);
        a->setText(TSensorsToolRules::Caption(a->objectName(), d.bChecked));
        // A stored state arrives as a change of the checked state; the caption follows.
        connect(a, &QAction::toggled, this,
                [a](bool bOn) { a->setText(TSensorsToolRules::Caption(a->objectName(), bOn)); });
        *d.ppAction = a;
    }
    // Shared actions live on the main window when there is one, so other parts of the window see
    // the same check state; otherwise on this widget.
    QObject *owner = pParent ? pParent->window() : this;
    actSetViewOverview = FindOrMakeAction(owner, "actSetViewOverview", tr("Overview"), false);
    actFilterActive = FindOrMakeAction(owner, "actFilterActive", tr("Filter Active"), false);

    ChartAllSensorsToolValueCursor = new TValueCursor(ChartAllSensors);
    ChartAllSensorsToolValueCursor->setObjectName(QStringLiteral("ChartAllSensorsToolValueCursor"));
    ChartAllSensorsToolValueCursor->SetPen(QPen(Qt::black, 2, Qt::DotLine));
    ChartAllSensorsToolValueCursor->SetActive(false);
    // Measures the time since the cursor last moved; the drawing hook shows the cursor's label
    // only while CursorLabelShown allows that time.
    SensorsCursorStopwatch.start();
    connect(actSensorIndicatorMouseLock, &QAction::toggled, ChartAllSensorsToolValueCursor,
            &TValueCursor::SetFollowMouse);
    // The nearest-point tools follow the action, but only for curves that are on a value axis.
    connect(actSensorsToolsNearest, &QAction::toggled, this, [this](bool bOn) {
        for (const TChannel &c : FChannels)
            c.pNearest->SetActive(bOn && !Axes.IsParked(c.pSeries));
    });
    connect(ChartAllSensorsToolValueCursor, &TValueCursor::Changed, this, [this] {
        // The time label shows while the cursor moves; the repaint timer hides it again.
        SensorsCursorStopwatch.restart();
        ChartAllSensorsToolValueCursor->SetLabelVisible(true);
    });
    // The overlay paints values only while the Overview view is active; otherwise it paints
    // nothing.
    ChartAllSensorsOverlay = new TChartOverlay(ChartAllSensors, [this](QCPPainter *p) {
        if (ViewActive())
            ComputeOverlay().Paint(p);
    });
    ChartAllSensorsOverlay->setObjectName(QStringLiteral("ChartAllSensorsOverlay"));
    connect(ChartAllSensors, &TChart::BeforeDrawChart, this, &TSensorsChart::ReserveValueRow);
    connect(ChartAllSensors, &TChart::BeforeDrawSeries, this,
            &TSensorsChart::ChartAllSensorsBeforeDrawSeries);
    connect(ChartAllSensors, &TChart::Zoomed, this, &TSensorsChart::ChartAllSensorsZoom);
    connect(ChartAllSensors, &TChart::UndoZoomed, this, &TSensorsChart::ChartAllSensorsUndoZoom);
    connect(ChartAllSensors, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent *e) { ChartAllSensorsMouseMove(e->position()); });
    // Only a left click can open an axis's menu; other buttons do not.
    connect(ChartAllSensors, &QCustomPlot::mousePress, this, [this](QMouseEvent *e) {
        if (e->button() == Qt::LeftButton)
            ChartAllSensorsClickAxis(e->position());
    });

    // Carries the shock points on their own axis, at full transparency and without a legend entry.
    SeriesOVShocks = new TPointSeries(ChartAllSensors->xAxis, Axes.ShockMarker);
    SeriesOVShocks->setObjectName(QStringLiteral("SeriesOVShocks"));
    SeriesOVShocks->SetTransparency(100);
    SeriesOVShocks->removeFromLegend();

    // The strip below zooms only horizontally; its hidden second value axis stays fixed at 0..10.
    Chart20 = new TChart(split);
    Chart20->setObjectName(QStringLiteral("Chart20"));
    SetDateTicker(Chart20);
    Chart20->SetZoomEnabled(true);
    Chart20->SetZoomOrientations(Qt::Horizontal);
    Chart20->yAxis2->setVisible(false);
    Chart20->yAxis2->setRange(0, 10);
    Chart20->SetAxisAutomatic(Chart20->yAxis2, false);
    Series23 = new TPointSeries(Chart20->xAxis, Chart20->yAxis);
    Series23->setObjectName(QStringLiteral("Series23"));
    Series23->SetSymbol(TPointSymbol{TPointShape::Circle, 3, 3});

    // The main chart gets four parts of the height for every one of the strip.
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);

    AxisControls = new TSensorAxisControls(this);
    // Any index change of an axis combo, whether from a menu button or from code, runs the
    // assignment for that combo.
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a) {
        QComboBox *combo = AxisControls->Combo(a);
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, combo] { AssignSensorToAxis(combo); });
    }
    const char *galleryNames[] = {"clrgalSensorsLeftAxisI", "clrgalSensorsLeftAxisII",
                                  "clrgalSensorsRightAxisI", "clrgalSensorsRightAxisII"};
    TColorGallery **galleries[] = {&clrgalSensorsLeftAxisI, &clrgalSensorsLeftAxisII,
                                   &clrgalSensorsRightAxisI, &clrgalSensorsRightAxisII};
    // The galleries are hidden children of the chart; ShowAxisGallery shows one, and a colour
    // picked there goes to AxisGalleryChange for that axis.
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a) {
        auto *g = new TColorGallery(ChartAllSensors);
        g->setObjectName(QString::fromLatin1(galleryNames[a]));
        g->resize(184, 154);
        g->hide();
        // The loop index is the slot, so galleryNames and galleries must keep the order that
        // Gallery() indexes by.
        const auto axis = TSensorAxisSlot(a);
        connect(g, &TColorGallery::Change, this,
                [this, axis](const QColor &c) { AxisGalleryChange(axis, c); });
        *galleries[a] = g;
    }
    BuildTools(strip);
}

void TSensorsChart::BuildTools(QWidget *pStrip)
{
    auto *tl = new QVBoxLayout(pStrip);
    tl->setContentsMargins(2, 2, 2, 2);
    tl->setSpacing(2);
    // Buttons are stacked top to bottom in the order they are made; the stretch added after them
    // keeps them at the top.
    const auto button = [&](const char *sName, const QString &sCaption, const QString &sHint) {
        return AddToolStripButton(pStrip, tl, sName, sCaption, sHint);
    };
    btnToolsSensorsChartLeftOuterAxis =
        button("btnToolsSensorsChartLeftOuterAxis", tr("L. Outer"), tr("Left Outer Axis"));
    btnToolsSensorsChartLeftAxis =
        button("btnToolsSensorsChartLeftAxis", tr("Left"), tr("Left Axis"));
    btnToolsSensorsChartRightAxis =
        button("btnToolsSensorsChartRightAxis", tr("Right"), tr("Right Axis"));
    btnToolsSensorsChartRightOuterAxis =
        button("btnToolsSensorsChartRightOuterAxis", tr("R. Outer"), tr("Right Outer Axis"));
    btnToolsSensorsChartColors =
        button("btnToolsSensorsChartColors", tr("Colors"), tr("Assign Colors"));
    btnToolsSensorsChartTools = button("btnToolsSensorsChartTools", tr("Tools"), tr("Chart Tools"));
    btnToolsSensorsChartAxisZoom =
        button("btnToolsSensorsChartAxisZoom", tr("Zooms"), tr("Axis Zooms"));
    btnToolsSensorsChartCopy = button("btnToolsSensorsChartCopy", tr("Copy"), tr("Copy Chart"));
    cxButton3 = button("cxButton3", tr("Reset"), tr("Zoom Reset"));
    btnToolsNavigatorRwdSensors =
        button("btnToolsNavigatorRwdSensors", tr("Jump Bwd"), tr("Jump Backward"));
    btnToolsNavigatorFwdSensors =
        button("btnToolsNavigatorFwdSensors", tr("Jump Fwd"), tr("Jump Forward"));
    btnToolsSensorsChartSyncWNav =
        button("btnToolsSensorsChartSyncWNav", tr("Sync"), tr("Sync with Navigator"));
    cxButtonSensorsInterval =
        button("cxButtonSensorsInterval", tr("Interval"), tr("Select Interval"));
    tl->addStretch(1);

    // The slot's integer value is used as the axis index of AxisControls, so each button opens the
    // menu of its own axis at the mouse.
    const std::pair<QToolButton *, TSensorAxisSlot> axisButtons[] = {
        {btnToolsSensorsChartLeftAxis, TSensorAxisSlot::LeftInner},
        {btnToolsSensorsChartLeftOuterAxis, TSensorAxisSlot::LeftOuter},
        {btnToolsSensorsChartRightAxis, TSensorAxisSlot::RightInner},
        {btnToolsSensorsChartRightOuterAxis, TSensorAxisSlot::RightOuter}};
    for (const auto &[b, axis] : axisButtons) {
        QMenu *menu = AxisControls->Menu(int(axis));
        connect(b, &QToolButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    }

    // Both axis menus list the axes from the right outer one to the left outer one, each
    // item under a title naming its axis and the sensor on it: the captions alone are the
    // same for all four.
    const TSensorAxisSlot menuAxes[] = {TSensorAxisSlot::RightOuter, TSensorAxisSlot::RightInner,
                                        TSensorAxisSlot::LeftInner, TSensorAxisSlot::LeftOuter};
    radmnuSensorsAxisZoom = new TRadialMenu(this);
    radmnuSensorsAxisZoom->setObjectName(QStringLiteral("radmnuSensorsAxisZoom"));
    const std::pair<const char *, QAction *> zoomItems[] = {
        {"barbtnSensorsAZoomRightII", actSensorsAZoomRightII},
        {"barbtnSensorsAZoomRightI", actSensorsAZoomRightI},
        {"barbtnSensorsAZoomLeftI", actSensorsAZoomLeftI},
        {"barbtnSensorsAZoomLeftII", actSensorsAZoomLeftII}};
    for (size_t i = 0; i < std::size(zoomItems); ++i) {
        // Each item gets a section title above it, empty until TitleAxisMenus names the axis and
        // its sensor; titles and items share the index i.
        FZoomMenuTitles[i] = {radmnuSensorsAxisZoom->addSection(QString()), menuAxes[i]};
        QAction *item = radmnuSensorsAxisZoom->AddItem(QString::fromLatin1(zoomItems[i].first),
                                                       zoomItems[i].second);
        FZoomMenuItems[i] = {item, zoomItems[i].second};
        // The item follows its action's caption; the state beside it goes with it.
        connect(zoomItems[i].second, &QAction::changed, this, &TSensorsChart::TitleAxisMenus);
    }
    connect(radmnuSensorsAxisZoom, &QMenu::aboutToShow, this, &TSensorsChart::TitleAxisMenus);

    radmnuSensorsTools = new TRadialMenu(this);
    radmnuSensorsTools->setObjectName(QStringLiteral("radmnuSensorsTools"));
    // Each tools item inverts its action through the matching Execute method; the actions' toggled
    // handlers do the rest.
    connect(radmnuSensorsTools->AddItem(QStringLiteral("barbtnSensorsToolsNearest"),
                                        actSensorsToolsNearest->text()),
            &QAction::triggered, this, &TSensorsChart::actSensorsToolsNearestExecute);
    connect(radmnuSensorsTools->AddItem(QStringLiteral("barbtnSensorsToolsPoints"),
                                        actSensorsToolsPoints->text()),
            &QAction::triggered, this, &TSensorsChart::actSensorsToolsPointsExecute);
    connect(radmnuSensorsTools->AddItem(QStringLiteral("barbtnSensorsToolsIndicator"),
                                        actSensorsToolsIndicator->text()),
            &QAction::triggered, this, &TSensorsChart::actSensorsToolsIndicatorExecute);
    connect(radmnuSensorsTools->AddItem(QStringLiteral("barbtnSensorIndicatorMouseLock"),
                                        actSensorIndicatorMouseLock->text()),
            &QAction::triggered, this, &TSensorsChart::actSensorIndicatorMouseLockExecute);
    // The items name what the next click does, as their actions do.
    const std::pair<const char *, QAction *> toolItems[] = {
        {"barbtnSensorsToolsNearest", actSensorsToolsNearest},
        {"barbtnSensorsToolsPoints", actSensorsToolsPoints},
        {"barbtnSensorsToolsIndicator", actSensorsToolsIndicator},
        {"barbtnSensorIndicatorMouseLock", actSensorIndicatorMouseLock}};
    for (const auto &[name, act] : toolItems) {
        QAction *item = radmnuSensorsTools->Item(QString::fromLatin1(name));
        // A changed action caption is copied to its menu item.
        connect(act, &QAction::changed, item, [item, act = act] { item->setText(act->text()); });
    }

    radmnuSensorsColors = new TRadialMenu(this);
    radmnuSensorsColors->setObjectName(QStringLiteral("radmnuSensorsColors"));
    const std::pair<const char *, TSensorAxisSlot> colorItems[] = {
        {"barbtnSensorsRightAxisIIColor", TSensorAxisSlot::RightOuter},
        {"barbtnSensorsRightAxisIColor", TSensorAxisSlot::RightInner},
        {"barbtnLeftAxisIColor", TSensorAxisSlot::LeftInner},
        {"barbtnSensorsLeftAxisIIColor", TSensorAxisSlot::LeftOuter}};
    for (size_t i = 0; i < std::size(colorItems); ++i) {
        const auto [name, axis] = colorItems[i];
        // A title per axis, then a "Change Color" item that opens that axis's gallery.
        FColorMenuTitles[i] = {radmnuSensorsColors->addSection(QString()), axis};
        connect(radmnuSensorsColors->AddItem(QString::fromLatin1(name), tr("Change Color")),
                &QAction::triggered, this, [this, axis = axis] { ShowAxisGallery(axis); });
    }
    connect(radmnuSensorsColors, &QMenu::aboutToShow, this, &TSensorsChart::TitleAxisMenus);
    // Called once here so the titles are not empty before a menu first shows; with no document
    // yet, every axis is titled as having no sensor.
    TitleAxisMenus();

    connect(btnToolsSensorsChartAxisZoom, &QToolButton::clicked, radmnuSensorsAxisZoom,
            &TRadialMenu::PopupAtMouse);
    connect(btnToolsSensorsChartTools, &QToolButton::clicked, radmnuSensorsTools,
            &TRadialMenu::PopupAtMouse);
    // All galleries are hidden first, so at most one is open after a colour item is picked.
    connect(btnToolsSensorsChartColors, &QToolButton::clicked, this, [this] {
        for (int a = 0; a < SENSOR_AXIS_COUNT; ++a)
            Gallery(TSensorAxisSlot(a))->hide();
        radmnuSensorsColors->PopupAtMouse();
    });
    connect(cxButton3, &QToolButton::clicked, ChartAllSensors, &TChart::ZoomReset);
}

void TSensorsChart::TitleAxisMenus()
{
    // The analog inputs' display names go into the titles of axes that show them.
    const std::array<QString, 4> names{sA1Name, sA2Name, sA3Name, sA4Name};
    const auto code = [this](TSensorAxisSlot Axis) {
        return FDocument ? FDocument->SensorAxes().Code(Axis) : SENSOR_AXIS_NONE;
    };
    const std::pair<QMenu *, const std::array<TMenuTitle, SENSOR_AXIS_COUNT> *> menus[] = {
        {radmnuSensorsAxisZoom, &FZoomMenuTitles}, {radmnuSensorsColors, &FColorMenuTitles}};
    for (const auto &[menu, titles] : menus) {
        int widest = 0;
        for (const TMenuTitle &t : *titles)
            if (t.pSection) {
                t.pSection->setText(TSensorsToolRules::AxisMenuTitle(t.Axis, code(t.Axis), names));
                // The widest title in the menu's own font plus 32 pixels: a widest title of 120
                // pixels gives a minimum width of 152.
                widest =
                    std::max(widest, menu->fontMetrics().horizontalAdvance(t.pSection->text()));
            }
        // A menu is as wide as its items; a title wider than them would be cut.
        if (menu)
            menu->setMinimumWidth(widest + 32);
    }
    // A zoom item's text combines its action's caption with whether the axis is locked.
    for (const TZoomMenuItem &z : FZoomMenuItems)
        if (z.pItem && z.pAction)
            z.pItem->setText(
                TSensorsToolRules::ZoomLockItemText(z.pAction->text(), z.pAction->isChecked()));
}

QCPGraph *TSensorsChart::SeriesOfSensor(const QString &sSensorName) const
{
    // A linear search over the channels; nullptr for a name no channel has.
    for (const TChannel &c : FChannels)
        if (c.sSensorName == sSensorName)
            return c.pSeries;
    return nullptr;
}

QCPGraph *TSensorsChart::SeriesOf(TChannelKind Kind) const
{
    for (const TChannel &c : FChannels)
        if (c.Kind == Kind)
            return c.pSeries;
    return nullptr;
}

void TSensorsChart::Bind(TDocument *pDocument)
{
    // Keeps the document for axis codes, colours and the window; the connections below follow its
    // changes.
    FDocument = pDocument;
    connect(pDocument, &TDocument::FileReset, this, &TSensorsChart::Clear);
    connect(pDocument, &TDocument::AlarmDisplayChanged, this,
            [this, pDocument] { ApplyAlarmDisplay(pDocument->Alarms()); });
    connect(pDocument, &TDocument::TimeWindowChanged, this, &TSensorsChart::SetTimeWindow);
    // The stored axis colours paint the axes until a sensor is assigned; from then on an
    // axis has the colour of its sensor, or black.
    SetColors(pDocument->Options().SensorColors, pDocument->Options().SensorsAxisColors);
    connect(pDocument, &TDocument::OptionsChanged, this, [this, pDocument] {
        const auto &colors = pDocument->Options().SensorColors;
        for (const TChannel &c : FChannels) {
            // Only changed colours are passed on; SensorColorChanged skips curves that are parked.
            const TColor color = colors[size_t(c.Kind)];
            if (color == FAppliedColors[size_t(c.Kind)])
                continue;
            FAppliedColors[size_t(c.Kind)] = color;
            SensorColorChanged(c.Kind, TColorToQColor(color));
        }
    });
    connect(pDocument, &TDocument::SelectedEventChanged, this, [this](int iEventID) {
        // The line is switched on for any selection, but is moved only for an ID within EventList.
        ChartLineOV->SetActive(true);
        if (iEventID >= 0 && iEventID < EventList.Count())
            PlaceSelection(EventDateTime(iEventID));
    });
    connect(pDocument, &TDocument::TogglesChanged, this,
            [this] { ChartAllSensors->replot(QCustomPlot::rpQueuedReplot); });
}

// Lines are switched by bActive; their values are updated only while active, from the pair of the
// channel's alarm.
void TSensorsChart::ApplyAlarmDisplay(const TAlarmLimits &Alarms)
{
    for (const TChannel &c : FChannels) {
        c.pAlarmMin->SetActive(Alarms.bActive);
        c.pAlarmMax->SetActive(Alarms.bActive);
        if (!Alarms.bActive)
            continue;
        const TAlarmLimits::TPair &pair = Alarms[ChannelInfo(c.Kind).Alarm];
        c.pAlarmMin->SetValue(pair.dMin);
        c.pAlarmMax->SetValue(pair.dMax);
    }
}

void TSensorsChart::HideOverlaysForPicture()
{
    // The states are kept for RestoreOverlaysAfterPicture; the two calls are meant to be used as a
    // pair around taking a picture.
    FSavedIndicator = actSensorsToolsIndicator->isChecked();
    FSavedLineOV = ChartLineOV->Active();
    // Of the value axes, only the left inner one stays visible.
    for (QCPAxis *a : {Axes.LeftOuter, Axes.RightInner, Axes.RightOuter})
        a->setVisible(false);
    actSensorsToolsIndicator->setChecked(false);
    ChartLineOV->SetActive(false);
}

void TSensorsChart::RestoreOverlaysAfterPicture()
{
    // The three axes come back visible whatever they were before the hide.
    for (QCPAxis *a : {Axes.LeftOuter, Axes.RightInner, Axes.RightOuter})
        a->setVisible(true);
    actSensorsToolsIndicator->setChecked(FSavedIndicator);
    ChartLineOV->SetActive(FSavedLineOV);
}

void TSensorsChart::SetDatePattern(const QString &sDateFormat)
{
    // Applies only while the axis uses a TDateTimeTicker; the replot happens either way.
    if (auto ticker = ChartAllSensors->xAxis->ticker().dynamicCast<TDateTimeTicker>())
        ticker->SetPattern(sDateFormat + QStringLiteral("\nhh:nn:ss"));
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::SetColors(const std::array<qint32, SENSOR_CHANNEL_COUNT> &SeriesColors,
                              const std::array<qint32, 4> &AxisColors)
{
    // Curves and both alarm lines take the channel colour, and the lines keep their width and dash
    // style.
    for (const TChannel &c : FChannels) {
        const QColor color = TColorToQColor(SeriesColors[size_t(c.Kind)]);
        c.pSeries->setPen(QPen(color, 1));
        for (TColorLine *l : {c.pAlarmMin, c.pAlarmMax}) {
            QPen pen = l->Pen();
            pen.setColor(color);
            l->SetPen(pen);
            l->SetLabelColor(color);
        }
    }
    for (const TChannel &c : FChannels) {
        FAppliedColors[size_t(c.Kind)] = SeriesColors[size_t(c.Kind)];
        c.pNearest->SetPen(QPen(TColorToQColor(SeriesColors[size_t(c.Kind)]), 1));
        c.pNearest->SetLinePen(QPen(TColorToQColor(SeriesColors[size_t(c.Kind)]), 1, Qt::DotLine));
    }
    // The stored axis colours paint the axes and set each gallery's current colour.
    for (int i = 0; i < SENSOR_AXIS_COUNT; ++i) {
        const QColor color = TColorToQColor(AxisColors[size_t(i)]);
        TSensorAxes::SetAxisColor(AxisOf(TSensorAxisSlot(i)), color);
        Gallery(TSensorAxisSlot(i))->SetColorValue(color);
    }
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::PlaceSelection(double dDateTime)
{
    ChartLineOV->SetValue(dDateTime);
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::Clear()
{
    // Waits for the helper thread first, so it cannot still be preparing points while the chart is
    // emptied.
    DropPrepared();
    // In place: the navigator's curves share these containers. An emptied container would
    // keep its capacity for the next file; an empty vector of its own gives it back.
    for (const TChannel &c : FChannels)
        c.pSeries->data()->set(QVector<QCPGraphData>(), true);
    // Spans taken at the load and cursor lookups belong to the old data, and every curve goes back
    // to the parking axis.
    FLoadedSpans.clear();
    FCursorCache.fill(TCursorCache());
    ParkAll();
}

void TSensorsChart::ParkAll()
{
    for (const TChannel &c : FChannels)
        Axes.Park(c.pSeries, c.pAlarmMin, c.pAlarmMax);
}

TSensorsChart::TPointsJob::TPointsJob(const TSensorList &Sensors, double dStartTime)
    : FSensors(Sensors), FStartTime(dStartTime), FSeries(std::size(ChannelDefs))
{
}

void TSensorsChart::TPointsJob::Work()
{
    // Each pass takes the next channel index from FNext until all are used; a second caller of
    // Work continues with the indexes still left.
    for (size_t k = FNext++; k < FSeries.size(); k = FNext++) {
        TSensorPoints &p = FSeries[k];
        p.sSensorName = SensorName(ChannelDefs[k]);
        // The same series the report's summaries read.
        AppendChannelSeries(FSensors, p.sSensorName, FStartTime, p.Points);
        if (!p.Points.isEmpty())
            p.Span = FiniteValueSpan(&p.Points.constData()->value, size_t(p.Points.size()), 2);
    }
}

std::vector<TSensorsChart::TSensorPoints> TSensorsChart::TPointsJob::Take()
{
    // Channels without points are dropped. FSeries is emptied after the move, so a second Take
    // returns nothing.
    std::vector<TSensorPoints> result;
    for (TSensorPoints &p : FSeries)
        if (!p.Points.isEmpty())
            result.push_back(std::move(p));
    FSeries.clear();
    return result;
}

std::vector<TSensorsChart::TSensorPoints>
TSensorsChart::PrepareSensorPoints(const TSensorList &Sensors, double dStartTime)
{
    // Runs on the calling thread until every channel is prepared.
    TPointsJob job(Sensors, dStartTime);
    job.Work();
    return job.Take();
}

void TSensorsChart::BeginLoadSensors(const TSensorList &Sensors, double dStartTime)
{
    // A preparation still running is waited for and discarded before a new one starts.
    DropPrepared();
    // The list is kept by address, so LoadSensors uses this result only when called with the very
    // same list and start time; the list must outlive the job.
    FPreparedList = &Sensors;
    FPreparedStart = dStartTime;
    FJob = std::make_shared<TPointsJob>(Sensors, dStartTime);
    // The helper thread holds its own reference to the job, so the job lives until the thread
    // finishes even after FJob is reset.
    FPrepared = std::async(std::launch::async, [job = FJob] { job->Work(); });
}

void TSensorsChart::DropPrepared()
{
    // Blocks until the helper thread ends; a running preparation is not cancelled, only its result
    // is thrown away.
    if (FPrepared.valid())
        FPrepared.wait();
    FPrepared = {};
    FJob.reset();
    FPreparedList = nullptr;
}

void TSensorsChart::LoadSensors(const TSensorList &Sensors, double dStartTime)
{
    std::vector<TSensorPoints> points;
    if (FPrepared.valid() && FPreparedList == &Sensors && FPreparedStart == dStartTime) {
        // The series the helper has not started yet are made here rather than waited for.
        try {
            FJob->Work();
            // get() also rethrows an exception from the helper; on any failure the preparation is
            // dropped and the exception passed on.
            FPrepared.get(); // the helper's failure, if it had one
        } catch (...) {
            DropPrepared();
            throw;
        }
        // Both callers of Work are done here, so every slot is final.
        points = FJob->Take();
        FJob.reset();
        FPreparedList = nullptr;
    } else {
        DropPrepared();
        points = PrepareSensorPoints(Sensors, dStartTime);
    }
    // One empty span per channel; a channel without points keeps it, and FitSensorAxis then scans
    // its curve.
    FLoadedSpans.assign(size_t(FChannels.size()), TLoadedSpan());
    for (TSensorPoints &p : points)
        if (QCPGraph *g = SeriesOfSensor(p.sSensorName)) {
            g->data()->set(p.Points, true); // shares the vector, no copy
            for (qsizetype i = 0; i < FChannels.size(); ++i)
                if (FChannels[i].pSeries == g)
                    FLoadedSpans[size_t(i)] = {p.Points, p.Span};
        }
}

void TSensorsChart::LinkShockSeries(TPointSeries *pSource)
{
    // The strip and the shock series of the main chart read the same source's points.
    SeriesOVShocks->SetDataSource(pSource);
    Series23->SetDataSource(pSource);
}

void TSensorsChart::SetTimeWindow(double dStart, double dEnd)
{
    // A new window is shown unzoomed: a zoom rectangle or a pan is undone on every axis it
    // changed, the value axes too, or a curve could lie outside the ranges they were left at.
    // Undoing it runs the undo-zoom handler, which comes back here with the window.
    if (ChartAllSensors->IsZoomed())
        ChartAllSensors->ZoomReset();
    // The strip's zoom history is dropped, so going back cannot leave this window.
    Chart20->ClearZoomHistory();
    for (TChart *c : {ChartAllSensors, Chart20}) {
        // The time axis is set by hand to the window and no longer follows the data.
        c->SetAxisAutomatic(c->xAxis, false);
        c->xAxis->setRange(dStart, dEnd);
        c->replot(QCustomPlot::rpQueuedReplot);
    }
}

void TSensorsChart::RepaintCharts()
{
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
    Chart20->replot(QCustomPlot::rpQueuedReplot);
}

// ---------------------------------------------------------------------------------------
// Axis assignment

QCPAxis *TSensorsChart::AxisOf(TSensorAxisSlot Axis) const
{
    // The axis of a slot; nullptr for a value outside the four slots.
    switch (Axis) {
    case TSensorAxisSlot::LeftInner:
        return Axes.LeftInner;
    case TSensorAxisSlot::LeftOuter:
        return Axes.LeftOuter;
    case TSensorAxisSlot::RightInner:
        return Axes.RightInner;
    case TSensorAxisSlot::RightOuter:
        return Axes.RightOuter;
    }
    return nullptr;
}

TColorGallery *TSensorsChart::Gallery(TSensorAxisSlot Axis) const
{
    TColorGallery *const g[] = {clrgalSensorsLeftAxisI, clrgalSensorsLeftAxisII,
                                clrgalSensorsRightAxisI, clrgalSensorsRightAxisII};
    // Indexed by the slot's value, in the order left inner, left outer, right inner, right outer.
    return g[size_t(Axis)];
}

const TSensorsChart::TChannel *TSensorsChart::ChannelOfCode(int iCode) const
{
    // nullptr for a code that names no channel, e.g. that of "None".
    const TChannelInfo *info = ChannelByAxisCode(iCode);
    if (!info)
        return nullptr;
    for (const TChannel &c : FChannels)
        if (c.Kind == info->Kind)
            return &c;
    return nullptr;
}

QColor TSensorsChart::SensorColor(TChannelKind Kind) const
{
    // The document's colour for the channel, or the channel's default colour before a document is
    // bound.
    const TColor c = FDocument ? FDocument->Options().SensorColors[size_t(Kind)]
                               : TColor(ChannelInfo(Kind).cDefaultColor);
    return TColorToQColor(c);
}

void TSensorsChart::AssignSensorToAxis(QObject *pSender)
{
    auto *combo = qobject_cast<QComboBox *>(pSender);
    if (!combo)
        return;
    // The axis is found by comparing the combo's object name with each axis combo's name; a sender
    // that is not one of them returns here.
    int axis = -1;
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a)
        if (combo->objectName() == AxisControls->Combo(a)->objectName())
            axis = a;
    if (axis < 0)
        return;
    const QString text = combo->currentText();
    // The code comes from the current text, not the item data. Text that maps to no code assigns
    // nothing, but the duplicate search below still runs.
    const int code = SensorAxisCodeOfText(text);
    if (code >= 0) {
        if (FDocument)
            FDocument->AssignSensorToAxis(TSensorAxisSlot(axis), code);
        ApplyAxis(TSensorAxisSlot(axis));
    }
    // The axis that showed this sensor before falls back to "None", which clears it.
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a) {
        QComboBox *other = AxisControls->Combo(a);
        // Index 0 is taken as "None". Setting it emits that combo's change at once, which
        // re-enters this method for the other axis and clears it. With Temp on the left, choosing
        // Temp on the right sends the left combo to "None".
        if (a != axis && other->currentText() == text && other->currentIndex() != 0)
            other->setCurrentIndex(0);
    }
    // The cursor follows the temperature grid's row; when battery is present, the battery row's
    // time then overrides it.
    SyncSensorsCursorWithGrid();
    if (bBatteryPresent && !bUIBusy && FDocument)
        PositionCursorAt(FDocument->Tables()->cldsSensorsGridBattery);
    // The replot is skipped while the UI is busy or another view is current.
    if (ViewActive() && !bUIBusy)
        ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::ApplyAxis(TSensorAxisSlot Slot)
{
    QCPAxis *axis = AxisOf(Slot);
    const int code = FDocument ? FDocument->SensorAxes().Code(Slot) : SENSOR_AXIS_NONE;
    const TChannel *own = ChannelOfCode(code);
    // Any other curve still on this axis is parked with its alarm lines, so an axis carries at
    // most one sensor.
    for (const TChannel &c : FChannels)
        if (&c != own && c.pSeries->valueAxis() == axis)
            Axes.Park(c.pSeries, c.pAlarmMin, c.pAlarmMax);
    // Until the chosen curve is on its axis, its nearest tool stays off; it is switched on after
    // the move below.
    for (const TChannel &c : FChannels)
        c.pNearest->SetActive(actSensorsToolsNearest->isChecked() && !Axes.IsParked(c.pSeries) &&
                              c.pSeries->valueAxis() != axis);
    // An axis without a sensor gets a blank title, black colour and an automatic range.
    if (!own) {
        axis->setLabel(QStringLiteral(" "));
        axis->setLabelColor(Qt::black);
        TSensorAxes::SetAxisColor(axis, Qt::black);
        ChartAllSensors->SetAxisAutomatic(axis, true);
        // An axis without a sensor has no values to read: numbers left from the sensor
        // it showed before would be taken for the new one's.
        axis->setTickLabels(false);
        return;
    }
    axis->setTickLabels(true);
    const QColor c = SensorColor(own->Kind);
    // The sensor's colour with the curve's existing pen width.
    own->pSeries->setPen(QPen(c, own->pSeries->pen().widthF()));
    axis->setLabel(SensorAxisTitle(code, {sA1Name, sA2Name, sA3Name, sA4Name}));
    axis->setLabelColor(c);
    own->pNearest->SetPen(QPen(c, 1));
    own->pNearest->SetLinePen(QPen(c, 1, Qt::DotLine));
    for (TColorLine *l : {own->pAlarmMin, own->pAlarmMax}) {
        l->SetColor(c);
        l->SetLabelColor(c);
    }
    // The move must come before the fit, which takes the axis from the curve's current value axis.
    TSensorAxes::MoveSeries(own->pSeries, own->pAlarmMin, own->pAlarmMax, axis);
    own->pNearest->SetActive(actSensorsToolsNearest->isChecked());
    FitSensorAxis(own->pSeries, own->pAlarmMin, own->pAlarmMax);
    TSensorAxes::SetAxisColor(axis, c);
}

void TSensorsChart::FitSensorAxis(QCPGraph *pSeries, TColorLine *pMinLine, TColorLine *pMaxLine)
{
    if (!pSeries || !pSeries->valueAxis())
        return;
    QCPAxis *axis = pSeries->valueAxis();
    // The range is set by hand from the span, not left to follow the data.
    ChartAllSensors->SetAxisAutomatic(axis, false);
    const auto data = pSeries->data();
    TValueSpan span;
    bool known = false;
    // The span taken at the load holds while the series still has those very points: a
    // changed series has other points, or the same ones copied on the change.
    for (qsizetype i = 0; i < FChannels.size() && size_t(i) < FLoadedSpans.size(); ++i)
        if (FChannels[i].pSeries == pSeries) {
            const TLoadedSpan &l = FLoadedSpans[size_t(i)];
            // The same size and the same address of the first point mean the container still
            // shares the vector stored at the load.
            if (!l.Points.isEmpty() && data->size() == l.Points.size() &&
                &*data->constBegin() == l.Points.constData()) {
                span = l.Span;
                known = true;
            }
        }
    // Otherwise every finite value is scanned, and NaN and infinities are skipped; with none
    // finite, span.bAny stays false.
    for (auto it = data->constBegin(); !known && it != data->constEnd(); ++it) {
        const double v = it->value;
        if (!std::isfinite(v))
            continue;
        if (!span.bAny) {
            span = {v, v, true};
        } else {
            span.dLo = std::min(span.dLo, v);
            span.dHi = std::max(span.dHi, v);
        }
    }
    const auto line = [](const TColorLine *l) {
        // Each alarm line's active state and value go into the range along with the span; a
        // missing line counts as a default TFitLine.
        return l ? TFitLine{l->Active(), l->Value()} : TFitLine{};
    };
    const TAxisRange r = FitSensorAxisRange(span, line(pMinLine), line(pMaxLine));
    axis->setRange(r.dMin, r.dMax);
}

// ---------------------------------------------------------------------------------------
// Value cursor and overlay

bool TSensorsChart::ViewActive() const
{
    // The view counts as active while the Overview action is checked.
    return actSetViewOverview->isChecked();
}

bool TSensorsChart::TimeAxisSynced() const
{
    // Without a document there is no window to differ from, so the axis counts as synced.
    if (!FDocument)
        return true;
    const QCPRange r = ChartAllSensors->xAxis->range();
    // Exact equality: any zoom or pan of the time axis makes the chart differ from the window.
    return r.lower == FDocument->Window().dStart && r.upper == FDocument->Window().dEnd;
}

void TSensorsChart::SyncSensorsCursorWithGrid()
{
    // Skipped while the UI is busy or the view is not current; MoveCursorToBatteryRow below does
    // not check the view.
    if (bUIBusy || !ViewActive() || !FDocument)
        return;
    PositionCursorAt(FDocument->Tables()->cldsSensorsGridTemp);
}

void TSensorsChart::SyncBatteryCursorWithGrid()
{
    if (bUIBusy || !ViewActive() || !FDocument)
        return;
    PositionCursorAt(FDocument->Tables()->cldsSensorsGridBattery);
}

void TSensorsChart::MoveCursorToBatteryRow()
{
    if (!bBatteryPresent || !FDocument)
        return;
    PositionCursorAt(FDocument->Tables()->cldsSensorsGridBattery);
}

void TSensorsChart::PositionCursorAt(const TClientDataSet *pTable)
{
    // An empty table has no current row, so no time to go to.
    if (!pTable || pTable->RecordCount() == 0 || pTable->RecNo() <= 0)
        return;
    // The cursor goes to the row's Timestamp; a missing, null or non-finite value leaves it where
    // it is.
    const TField *f = pTable->FindField(QStringLiteral("Timestamp"));
    if (!f || f->IsNull() || !std::isfinite(f->AsFloat()))
        return;
    ChartAllSensorsToolValueCursor->SetXValue(f->AsFloat(), true);
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

int TSensorsChart::IndexAtCursor(int iChannel, double dX)
{
    const QCPGraph *g = FChannels[iChannel].pSeries;
    const QCPRange keys = g->keyAxis()->range();
    TCursorCache &cache = FCursorCache[size_t(iChannel)];
    const int n = g->data()->size();
    // A hit needs the same cursor x and the same time range, so a still cursor on an unpanned
    // chart costs no search. A cached -1 is returned as well.
    if (cache.dLastCursorX == dX && cache.dLo == keys.lower && cache.dHi == keys.upper &&
        cache.iLastCursorIndex < n)
        return cache.iLastCursorIndex;
    // The last shown point at or left of the cursor, else the first shown one.
    int index = -1;
    const TIndexRange shown = ChartSeries::DisplayedRange(g);
    if (!shown.IsEmpty()) {
        const auto begin = g->data()->constBegin() + shown.iFirst;
        const auto end = g->data()->constBegin() + shown.iLast + 1;
        // upper_bound gives the first shown point later than dX. With shown keys 10, 20, 30: dX 25
        // gives the index of 20, dX 5 gives the first shown point (10), and dX 35 gives the last
        // (30).
        const auto it = std::upper_bound(begin, end, dX,
                                         [](double x, const QCPGraphData &p) { return x < p.key; });
        index = it == begin ? shown.iFirst : int(it - g->data()->constBegin()) - 1;
    }
    // The result is cached even when it is -1, for a curve with no shown point.
    cache = {index, dX, keys.lower, keys.upper};
    return index;
}

TSensorsOverlay TSensorsChart::ComputeOverlay()
{
    TSensorsOverlay::TInput in;
    // The overlay's input: plot and viewport rectangles, font, cursor time, sync state and date
    // format, then one entry per channel.
    in.bIndicator = actSensorsToolsIndicator->isChecked();
    in.Plot = ChartAllSensors->axisRect()->rect();
    in.Bounds = ChartAllSensors->viewport();
    in.Font = window()->font();
    in.dCursorX = ChartAllSensorsToolValueCursor->XValue();
    in.bSynced = TimeAxisSynced();
    if (FDocument)
        in.sDateFormat = FDocument->Options().sDateFormat;
    for (int i = 0; i < FChannels.size(); ++i) {
        const TChannel &c = FChannels[i];
        TSensorsOverlay::TSensor s;
        s.Kind = c.Kind;
        s.bParked = Axes.IsParked(c.pSeries);
        s.TextColor = SensorColor(c.Kind);
        s.SeriesColor = c.pSeries->pen().color();
        s.sAxisTitle = c.pSeries->valueAxis()->label();
        // The channel's decimal pattern from the options, "0.##" without a document.
        s.sPattern = FDocument ? FDocument->Options().ChannelDec(c.Kind) : QStringLiteral("0.##");
        // A value is looked up only for curves on an axis while the indicator is on; a NaN point
        // gives no value to show.
        if (!s.bParked && in.bIndicator) {
            const int index = IndexAtCursor(i, in.dCursorX);
            if (index >= 0) {
                const QCPGraphData &p = *(c.pSeries->data()->constBegin() + index);
                s.bHasPoint = std::isfinite(p.value);
                s.dValue = p.value;
                s.Pixel = c.pSeries->coordsToPixels(p.key, p.value);
            }
        }
        in.Sensors.push_back(s);
    }
    return TSensorsOverlay::Compute(in);
}

void TSensorsChart::ChartAllSensorsBeforeDrawSeries()
{
    // Each drawing saves the value axes' ranges. A zoom comes after the last drawing, so
    // ChartAllSensorsZoom finds here the ranges from before it.
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a)
        FRangesBeforeZoom[size_t(a)] = AxisOf(TSensorAxisSlot(a))->range();
    // The outer axes stand at least the usual distance off the inner ones, and further
    // where the inner axis's numbers and title need it (the chart lays the axes out one
    // after the other; the padding makes up what the inner one lacks of the distance).
    bool bRelayout = false;
    for (auto [inner, outer] :
         {std::pair(Axes.LeftInner, Axes.LeftOuter), std::pair(Axes.RightInner, Axes.RightOuter)}) {
        const int padding =
            TSensorAxes::InnerAxisPadding(outer->offset() - inner->offset(), inner->padding());
        // The padding is set only when it changes, and only then is another replot queued, so
        // drawings do not loop.
        if (padding != inner->padding()) {
            inner->setPadding(padding);
            bRelayout = true;
        }
    }
    // The strip is aligned even when the view is not current.
    AlignShockStrip();
    if (bRelayout)
        ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
    if (!ViewActive())
        return;
    SpreadAlarmLabels();
    bool anyAssigned = false;
    // Marks closer than two pixels only thicken the line, and a year of samples would cost
    // every drawing the time of all of them.
    const int maxMarks = ChartAllSensors->axisRect()->width() / 2;
    for (const TChannel &c : FChannels) {
        const bool parked = Axes.IsParked(c.pSeries);
        anyAssigned = anyAssigned || !parked;
        c.pSeries->setVisible(!parked);
        const bool marks = !parked && actSensorsToolsPoints->isChecked() &&
                           ChartSeries::DisplayedRange(c.pSeries).Count() <= maxMarks;
        c.pSeries->setScatterStyle(marks ? QCPScatterStyle(QCPScatterStyle::ssCircle, 4)
                                         : QCPScatterStyle());
    }
    // The cursor shows only when at least one sensor is on an axis and the indicator is on.
    const bool cursor = anyAssigned && actSensorsToolsIndicator->isChecked();
    ChartAllSensorsToolValueCursor->SetActive(cursor);
    ChartAllSensorsToolValueCursor->SetFollowMouse(actSensorIndicatorMouseLock->isChecked());
    ChartAllSensorsToolValueCursor->SetLabelVisible(
        TShockToolRules::CursorLabelShown(SensorsCursorStopwatch.elapsed()));
    // At every drawing: the events chart may have put its own span on the navigator.
    const QCPRange r = ChartAllSensors->xAxis->range();
    emit UnsyncedViewChanged(!TimeAxisSynced(), r.lower, r.upper);
    // The selection line is only switched off here: a hidden selected event, or an active filter
    // with no events left, hides it.
    if (bSelectedEventHidden || (actFilterActive->isChecked() && FilteredEventIDs.isEmpty()))
        ChartLineOV->SetActive(false);
}

void TSensorsChart::ReserveValueRow()
{
    // The value row and the badge sit above the plot, off the axes' numbers.
    int rows = 1;
    // The overlay decides how many value rows it needs only while it shows values; otherwise one
    // row is reserved.
    if (ViewActive() && actSensorsToolsIndicator->isChecked())
        rows = ComputeOverlay().iRows;
    QMargins m = ChartAllSensors->axisRect()->minimumMargins();
    const int top = TSensorsOverlay::TopMargin(rows, window()->font());
    // The margin is set only when it changes, so the layout is not redone at every drawing.
    if (m.top() != top) {
        m.setTop(top);
        ChartAllSensors->axisRect()->setMinimumMargins(m);
    }
}

void TSensorsChart::SpreadAlarmLabels()
{
    QList<TColorLine *> lines;
    QList<QRectF> wanted;
    for (const TChannel &c : std::as_const(FChannels))
        for (TColorLine *l : {c.pAlarmMin, c.pAlarmMax}) {
            // Every line's placed rectangle is cleared first, so parked or inactive lines keep
            // none from an earlier drawing.
            l->SetPlacedLabelRect(QRectF());
            if (l->Active() && !Axes.IsParked(c.pSeries)) {
                lines << l;
                wanted << l->WantedLabelRect();
            }
        }
    const TSensorsOverlay overlay = ComputeOverlay();
    // The badge and every text piece of the value row are obstacles, each piece as wide as its
    // text and one line high.
    QList<QRectF> obstacles{overlay.BadgeRect()};
    const QFontMetricsF fm(overlay.Font);
    for (const TSensorsOverlay::TPiece &p : overlay.Pieces)
        obstacles << QRectF(p.TopLeft, QSizeF(fm.horizontalAdvance(p.sText), fm.height()));
    const QList<QRectF> placed =
        SpreadLabels(wanted, obstacles, QRectF(ChartAllSensors->axisRect()->rect()));
    for (int i = 0; i < lines.size(); ++i)
        lines[i]->SetPlacedLabelRect(placed[i]);
}

void TSensorsChart::AlignShockStrip()
{
    // The strip's plot spans the same pixels as the chart's above it, so that a time sits
    // at one x in both.
    const QRect plot = ChartAllSensors->axisRect()->rect();
    // The margins are the plot's distance to the viewport's edges: a viewport 0..999 with its plot
    // at 75..869 gives 75 on the left and 130 on the right.
    const int left = plot.left() - ChartAllSensors->viewport().left();
    const int right = ChartAllSensors->viewport().right() - plot.right();
    QCPAxisRect *strip = Chart20->axisRect();
    // Only the strip's top and bottom margins stay automatic; left and right are set from the
    // chart above.
    strip->setAutoMargins(QCP::msTop | QCP::msBottom);
    const QMargins m = strip->margins();
    if (m.left() != left || m.right() != right) {
        strip->setMargins(QMargins(left, m.top(), right, m.bottom()));
        // Drawn now, so that the window's next paint shows both charts aligned (the strip
        // may have been drawn already when the view was shown).
        Chart20->replot(QCustomPlot::rpQueuedRefresh);
    }
}

// ---------------------------------------------------------------------------------------
// Tools

void TSensorsChart::actSensorsToolsIndicatorExecute()
{
    // Each tool method inverts its action; the indicator, points and nearest tools are then
    // redrawn with the new state.
    actSensorsToolsIndicator->setChecked(!actSensorsToolsIndicator->isChecked());
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::actSensorIndicatorMouseLockExecute()
{
    // No replot here: the toggled connection sets the cursor's mouse following directly.
    actSensorIndicatorMouseLock->setChecked(!actSensorIndicatorMouseLock->isChecked());
}

void TSensorsChart::actSensorsToolsPointsExecute()
{
    actSensorsToolsPoints->setChecked(!actSensorsToolsPoints->isChecked());
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::actSensorsToolsNearestExecute()
{
    actSensorsToolsNearest->setChecked(!actSensorsToolsNearest->isChecked());
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::ChartAllSensorsZoom(const QRect &PixelRect)
{
    Q_UNUSED(PixelRect);
    // The fixed right axis is put back to 0..20 after every zoom rectangle.
    Axes.FixedRight->setRange(0, 20);
    const std::array<bool, SENSOR_AXIS_COUNT> locks{
        actSensorsAZoomLeftI->isChecked(), actSensorsAZoomLeftII->isChecked(),
        actSensorsAZoomRightI->isChecked(), actSensorsAZoomRightII->isChecked()};
    // The axis-zoom check marks decide, per axis, whether it takes the rectangle, keeps its range
    // from before the zoom or becomes automatic.
    const auto effects = TSensorsToolRules::ZoomEffects(locks);
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a) {
        QCPAxis *axis = AxisOf(TSensorAxisSlot(a));
        switch (effects[size_t(a)]) {
        case TSensorsToolRules::TZoomEffect::ToRectangle:
            break; // the chart has zoomed it already
        case TSensorsToolRules::TZoomEffect::Keep:
            axis->setRange(FRangesBeforeZoom[size_t(a)]);
            break;
        case TSensorsToolRules::TZoomEffect::Automatic:
            ChartAllSensors->SetAxisAutomatic(axis, true);
            break;
        }
    }
}

void TSensorsChart::ChartAllSensorsUndoZoom()
{
    if (!FDocument)
        return;
    // Going back from a zoom shows the document's window again; without a document nothing
    // happens.
    SetTimeWindow(FDocument->Window().dStart, FDocument->Window().dEnd);
}

int TSensorsChart::ChartAllSensorsMouseMove(const QPointF &Pos)
{
    std::array<double, SENSOR_AXIS_COUNT> pixels{};
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a)
        pixels[size_t(a)] = ChartAllSensors->AxisPixelPosition(AxisOf(TSensorAxisSlot(a)));
    // HotZoneAxis gives the axis index whose zone contains the x position, or a negative value;
    // the hand cursor shows there.
    const int axis = TSensorsToolRules::HotZoneAxis(Pos.x(), pixels);
    ChartAllSensors->setCursor(axis >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // In the active view the overlay is repainted so the value row follows the mouse.
    if (ViewActive())
        ChartAllSensors->RepaintOverlay();
    return axis;
}

bool TSensorsChart::ChartAllSensorsClickAxis(const QPointF &Pos)
{
    std::array<double, SENSOR_AXIS_COUNT> pixels{};
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a)
        pixels[size_t(a)] = ChartAllSensors->AxisPixelPosition(AxisOf(TSensorAxisSlot(a)));
    // The zone of the hand cursor, the axis line itself and the pixels inside the plot next
    // to it included: where the hand shows, a click opens the menu.
    const int axis = TSensorsToolRules::HotZoneAxis(Pos.x(), pixels);
    if (axis < 0)
        return false;
    // The axis index from HotZoneAxis is also the index of the menu of AxisControls.
    AxisControls->Menu(axis)->popup(QCursor::pos());
    return true;
}

void TSensorsChart::SensorColorChanged(TChannelKind Kind, const QColor &Color)
{
    for (const TChannel &c : FChannels) {
        if (c.Kind != Kind)
            continue;
        // A parked curve is left alone; ApplyAxis colours it when it is next assigned.
        if (Axes.IsParked(c.pSeries))
            return; // its next assignment takes the colour
        QCPAxis *axis = c.pSeries->valueAxis();
        c.pSeries->setPen(QPen(Color, c.pSeries->pen().widthF()));
        axis->setLabelColor(Color);
        // Only kinds for which LongColorForm holds also recolour their nearest tool and alarm
        // lines; the curve, axis title and axis always take the colour.
        if (TSensorsToolRules::LongColorForm(Kind)) {
            c.pNearest->SetPen(QPen(Color, 1));
            c.pNearest->SetLinePen(QPen(Color, 1, Qt::DotLine));
            for (TColorLine *l : {c.pAlarmMin, c.pAlarmMax}) {
                l->SetColor(Color);
                l->SetLabelColor(Color);
            }
        }
        TSensorAxes::SetAxisColor(axis, Color);
        ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
        // Emitted only for a curve on an axis, after the chart was recoloured.
        emit SensorColorApplied(Kind, Color);
        return;
    }
}

void TSensorsChart::ShowAxisGallery(TSensorAxisSlot Axis)
{
    TColorGallery *g = Gallery(Axis);
    // Raised above the plot and placed at the top right, at least at x 0 on a narrow chart.
    g->raise();
    g->move(std::max(0, ChartAllSensors->width() - SensorsGalleryRightGap), 0);
    g->show();
}

void TSensorsChart::AxisGalleryChange(TSensorAxisSlot Axis, const QColor &Color)
{
    if (FDocument) {
        // The options are copied, changed in the axis's entry and given back to the document as a
        // whole.
        TDisplayOptions o = FDocument->Options();
        o.SensorsAxisColors[size_t(Axis)] = QColorToTColor(Color);
        FDocument->SetOptions(o);
    }
    // The assignment of the axis runs again and paints it in its sensor's colour.
    AssignSensorToAxis(AxisControls->Combo(int(Axis)));
    Gallery(Axis)->hide();
}
