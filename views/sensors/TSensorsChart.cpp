#include "TSensorsChart.h"

#include "TChart.h"
#include "TColorLine.h"
#include "TDateTimeTicker.h"
#include "TPointSeries.h"
#include "uOtherSensors.h"

#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace
{

struct TChannelDef {
    const char *sSensor, *sSeries, *sLineMin, *sLineMax, *sLabel;
    QColor Color;
};

const TChannelDef ChannelDefs[] = {
    {"Temperature", "SeriesOVTemp", "ChartToolLineSensorsAlarmTMin",
     "ChartToolLineSensorsAlarmTMax", "T", QColor(0xd9, 0x30, 0x25)},
    {"Temperature p", "SeriesOVTempP", "ChartToolLineSensorsAlarmTPMin",
     "ChartToolLineSensorsAlarmTPMax", "TP", QColor(0xe0, 0x70, 0x10)},
    {"Temperature RH", "SeriesOVTempRH", "ChartToolLineSensorsAlarmTRHMin",
     "ChartToolLineSensorsAlarmTRHMax", "TRH", QColor(0xa0, 0x30, 0x90)},
    {"RH", "SeriesOVHumidity", "ChartToolLineSensorsAlarmRHMin", "ChartToolLineSensorsAlarmRHMax",
     "RH", QColor(0x1e, 0x6f, 0xd9)},
    {"L", "SeriesOVLight", "ChartToolLineSensorsAlarmLMin", "ChartToolLineSensorsAlarmLMax", "L",
     QColor(0xc8, 0xa0, 0x00)},
    {"Pressure", "SeriesOVPres", "ChartToolLineSensorsAlarmPMin", "ChartToolLineSensorsAlarmPMax",
     "P", QColor(0x2e, 0xa0, 0x43)},
    {"Battery", "SeriesOVBattery", "ChartToolLineSensorsAlarmBMin", "ChartToolLineSensorsAlarmBMax",
     "B", QColor(0x60, 0x60, 0x60)},
    {"A1", "SeriesOVA1", "ChartToolLineSensorsAlarmA1Min", "ChartToolLineSensorsAlarmA1Max", "A1",
     QColor(0x00, 0x80, 0x80)},
    {"A2", "SeriesOVA2", "ChartToolLineSensorsAlarmA2Min", "ChartToolLineSensorsAlarmA2Max", "A2",
     QColor(0x80, 0x00, 0x80)},
    {"A3", "SeriesOVA3", "ChartToolLineSensorsAlarmA3Min", "ChartToolLineSensorsAlarmA3Max", "A3",
     QColor(0x80, 0x80, 0x00)},
    {"A4", "SeriesOVA4", "ChartToolLineSensorsAlarmA4Min", "ChartToolLineSensorsAlarmA4Max", "A4",
     QColor(0x00, 0x00, 0x80)},
};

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
        auto *g = new QCPGraph(ChartAllSensors->xAxis, Axes.Parking);
        g->setObjectName(QString::fromLatin1(d.sSeries));
        g->setName(QString::fromLatin1(d.sSensor));
        g->setPen(QPen(d.Color, 1));
        g->setAdaptiveSampling(true);
        *seriesSlots[i] = g;
        const auto line = [&](const char *sName, bool bMax) {
            auto *l = new TColorLine(ChartAllSensors, Axes.Parking);
            l->setObjectName(QString::fromLatin1(sName));
            l->SetPen(QPen(d.Color, 2, bMax ? Qt::DashLine : Qt::DotLine));
            l->SetLabel((bMax ? QStringLiteral("Max ") : QStringLiteral("Min ")) +
                        QString::fromLatin1(d.sLabel));
            l->SetLabelColor(d.Color);
            l->SetActive(false);
            return l;
        };
        FChannels.append(TChannel{QString::fromLatin1(d.sSensor), g, line(d.sLineMin, false),
                                  line(d.sLineMax, true)});
    }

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
        const QString name = QString::fromLatin1(d.sSensor);
        TSensorPoints p{name, {}};
        bool sorted = true;
        for (int i = 0; i < Sensors.Count(); ++i) {
            const TSensor &s = Sensors[i];
            if (s.Name != name || s.Count() == 0)
                continue;
            p.Points.reserve(p.Points.size() + s.Count());
            for (int j = 0; j < s.Count(); ++j) {
                const QCPGraphData point(dStartTime + s[j].time / 86400000.0, double(s[j].xvalue));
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
