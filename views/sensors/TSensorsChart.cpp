#include "TSensorsChart.h"

#include "TChart.h"
#include "TColorLine.h"
#include "TDateTimeTicker.h"
#include "TDocument.h"
#include "TPointSeries.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uOtherSensors.h"

#include <QAction>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

using K = TChannelKind;

// The chart's channels in series order, with their tools' names and label prefixes.
struct TChannelDef {
    K Kind;
    const char *sSeries, *sLineMin, *sLineMax, *sLabel;
};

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
    return QString::fromLatin1(ChannelInfo(d.Kind).sName);
}

void SetDateTicker(TChart *pChart)
{
    auto ticker = QSharedPointer<TDateTimeTicker>::create(QStringLiteral("yy-mm-dd\nhh:nn:ss"));
    ticker->SetAxis(pChart->xAxis);
    pChart->xAxis->setTicker(ticker);
}

} // namespace

TSensorsChart::TSensorsChart(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlSensorsCharts"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical, this);
    layout->addWidget(split);

    ChartAllSensors = new TChart(split);
    ChartAllSensors->setObjectName(QStringLiteral("ChartAllSensors"));
    SetDateTicker(ChartAllSensors);
    ChartAllSensors->SetZoomEnabled(true);
    ChartAllSensors->SetZoomHistoryEnabled(true);
    Axes = TSensorAxes::Create(ChartAllSensors);
    ChartAllSensors->SetZoomValueAxes(Axes.ValueAxes());

    QCPGraph **seriesSlots[] = {&SeriesOVTemp,  &SeriesOVTempP, &SeriesOVTempRH,  &SeriesOVHumidity,
                                &SeriesOVLight, &SeriesOVPres,  &SeriesOVBattery, &SeriesOVA1,
                                &SeriesOVA2,    &SeriesOVA3,    &SeriesOVA4};
    for (size_t i = 0; i < std::size(ChannelDefs); ++i) {
        const TChannelDef &d = ChannelDefs[i];
        const QColor color = TColorToQColor(TColor(ChannelInfo(d.Kind).cDefaultColor));
        auto *g = new QCPGraph(ChartAllSensors->xAxis, Axes.Parking);
        g->setObjectName(QString::fromLatin1(d.sSeries));
        g->setName(SensorName(d));
        g->setPen(QPen(color, 1));
        g->setAdaptiveSampling(true);
        *seriesSlots[i] = g;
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
        FChannels.append(
            TChannel{SensorName(d), d.Kind, g, line(d.sLineMin, false), line(d.sLineMax, true)});
    }

    ChartLineOV = new TColorLine(ChartAllSensors, ChartAllSensors->xAxis);
    ChartLineOV->setObjectName(QStringLiteral("ChartLineOV"));
    ChartLineOV->SetPen(QPen(Qt::red, 1, Qt::DashLine));
    ChartLineOV->SetActive(false);
    actSensorsToolsIndicator = new QAction(tr("Hide Indicator"), this);
    actSensorsToolsIndicator->setObjectName(QStringLiteral("actSensorsToolsIndicator"));
    actSensorsToolsIndicator->setCheckable(true);
    actSensorsToolsIndicator->setChecked(true);

    SeriesOVShocks = new TPointSeries(ChartAllSensors->xAxis, Axes.ShockMarker);
    SeriesOVShocks->setObjectName(QStringLiteral("SeriesOVShocks"));
    SeriesOVShocks->SetTransparency(100);
    SeriesOVShocks->removeFromLegend();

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

    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
}

QCPGraph *TSensorsChart::SeriesOfSensor(const QString &sSensorName) const
{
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
    connect(pDocument, &TDocument::FileReset, this, &TSensorsChart::Clear);
    connect(pDocument, &TDocument::AlarmDisplayChanged, this,
            [this, pDocument] { ApplyAlarmDisplay(pDocument->Alarms()); });
    connect(pDocument, &TDocument::TimeWindowChanged, this, &TSensorsChart::SetTimeWindow);
    const auto colors = [this, pDocument] {
        SetColors(pDocument->Options().SensorColors, pDocument->Options().SensorsAxisColors);
    };
    colors();
    connect(pDocument, &TDocument::OptionsChanged, this, colors);
    connect(pDocument, &TDocument::SelectedEventChanged, this, [this](int iEventID) {
        ChartLineOV->SetActive(true);
        if (iEventID >= 0 && iEventID < EventList.Count())
            PlaceSelection(EventDateTime(iEventID));
    });
}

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
    FSavedIndicator = actSensorsToolsIndicator->isChecked();
    FSavedLineOV = ChartLineOV->Active();
    for (QCPAxis *a : {Axes.LeftOuter, Axes.RightInner, Axes.RightOuter})
        a->setVisible(false);
    actSensorsToolsIndicator->setChecked(false);
    ChartLineOV->SetActive(false);
}

void TSensorsChart::RestoreOverlaysAfterPicture()
{
    for (QCPAxis *a : {Axes.LeftOuter, Axes.RightInner, Axes.RightOuter})
        a->setVisible(true);
    actSensorsToolsIndicator->setChecked(FSavedIndicator);
    ChartLineOV->SetActive(FSavedLineOV);
}

void TSensorsChart::SetDatePattern(const QString &sDateFormat)
{
    if (auto ticker = ChartAllSensors->xAxis->ticker().dynamicCast<TDateTimeTicker>())
        ticker->SetPattern(sDateFormat + QStringLiteral("\nhh:nn:ss"));
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
}

void TSensorsChart::SetColors(const std::array<qint32, SENSOR_CHANNEL_COUNT> &SeriesColors,
                              const std::array<qint32, 4> &AxisColors)
{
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
    QCPAxis *const axes[] = {Axes.LeftInner, Axes.LeftOuter, Axes.RightInner, Axes.RightOuter};
    for (int i = 0; i < 4; ++i) {
        QCPAxis *a = axes[i];
        const QColor color = TColorToQColor(AxisColors[size_t(i)]);
        a->setBasePen(QPen(color));
        a->setTickPen(QPen(color));
        a->setSubTickPen(QPen(color));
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
    DropPrepared();
    // In place: the navigator's curves share these containers. An emptied container would
    // keep its capacity for the next file; an empty vector of its own gives it back.
    for (const TChannel &c : FChannels)
        c.pSeries->data()->set(QVector<QCPGraphData>(), true);
    ParkAll();
}

void TSensorsChart::ParkAll()
{
    for (const TChannel &c : FChannels)
        Axes.Park(c.pSeries, c.pAlarmMin, c.pAlarmMax);
}

std::vector<TSensorsChart::TSensorPoints>
TSensorsChart::PrepareSensorPoints(const TSensorList &Sensors, double dStartTime)
{
    std::vector<TSensorPoints> result;
    for (const TChannelDef &d : ChannelDefs) {
        const QString name = SensorName(d);
        TSensorPoints p{name, {}};
        bool sorted = true;
        for (int i = 0; i < Sensors.Count(); ++i) {
            const TSensor &s = Sensors[i];
            if (s.Name != name || s.Count() == 0)
                continue;
            p.Points.reserve(p.Points.size() + s.Count());
            for (int j = 0; j < s.Count(); ++j) {
                const QCPGraphData point(SampleDateTime(dStartTime, s[j].time),
                                         double(s[j].xvalue));
                sorted = sorted && (p.Points.isEmpty() || !(point.key < p.Points.back().key));
                p.Points.append(point);
            }
        }
        // A second channel of the same name, or samples out of order, are merged by time.
        if (!sorted)
            std::stable_sort(p.Points.begin(), p.Points.end(), qcpLessThanSortKey<QCPGraphData>);
        if (!p.Points.isEmpty())
            result.push_back(std::move(p));
    }
    return result;
}

void TSensorsChart::BeginLoadSensors(const TSensorList &Sensors, double dStartTime)
{
    DropPrepared();
    FPreparedList = &Sensors;
    FPreparedStart = dStartTime;
    FPrepared = std::async(std::launch::async, [&Sensors, dStartTime] {
        return PrepareSensorPoints(Sensors, dStartTime);
    });
}

void TSensorsChart::DropPrepared()
{
    if (FPrepared.valid())
        FPrepared.wait();
    FPrepared = {};
    FPreparedList = nullptr;
}

void TSensorsChart::LoadSensors(const TSensorList &Sensors, double dStartTime)
{
    std::vector<TSensorPoints> points;
    if (FPrepared.valid() && FPreparedList == &Sensors && FPreparedStart == dStartTime) {
        points = FPrepared.get();
        FPreparedList = nullptr;
    } else {
        DropPrepared();
        points = PrepareSensorPoints(Sensors, dStartTime);
    }
    for (TSensorPoints &p : points)
        if (QCPGraph *g = SeriesOfSensor(p.sSensorName))
            g->data()->set(p.Points, true); // shares the vector, no copy
}

void TSensorsChart::LinkShockSeries(TPointSeries *pSource)
{
    SeriesOVShocks->SetDataSource(pSource);
    Series23->SetDataSource(pSource);
}

void TSensorsChart::SetTimeWindow(double dStart, double dEnd)
{
    for (TChart *c : {ChartAllSensors, Chart20}) {
        c->SetAxisAutomatic(c->xAxis, false);
        c->xAxis->setRange(dStart, dEnd);
    }
}

void TSensorsChart::RepaintCharts()
{
    ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
    Chart20->replot(QCustomPlot::rpQueuedReplot);
}
