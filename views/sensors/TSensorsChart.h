#pragma once
#include <QList>
#include <QVector>
#include <QWidget>
#include <array>
#include <future>
#include <vector>

#include "TSensorAxes.h"
#include "uChannels.h"

class QAction;
class QCPGraph;
class QCPGraphData;
class TChart;
class TColorLine;
class TPointSeries;
class TDocument;
class TSensorList;
struct TAlarmLimits;

// The Sensors view's charts: the sensors chart with one line series per channel on four
// assignable value axes (a series on no axis waits on the hidden parking axis), and the
// shock strip under it.
class TSensorsChart : public QWidget
{
    Q_OBJECT
public:
    explicit TSensorsChart(QWidget *pParent = nullptr);

    // One channel of the chart: its recording name, its series and its alarm lines.
    struct TChannel {
        QString sSensorName; // "Temperature", "RH", "L", ...
        TChannelKind Kind;
        QCPGraph *pSeries;
        TColorLine *pAlarmMin;
        TColorLine *pAlarmMax;
    };

    TChart *ChartAllSensors;
    TSensorAxes Axes;
    QCPGraph *SeriesOVTemp, *SeriesOVTempP, *SeriesOVTempRH, *SeriesOVHumidity, *SeriesOVLight,
        *SeriesOVPres, *SeriesOVBattery, *SeriesOVA1, *SeriesOVA2, *SeriesOVA3, *SeriesOVA4;
    TPointSeries *SeriesOVShocks; // the shock markers, invisible
    TChart *Chart20;              // shock strip
    TPointSeries *Series23;
    TColorLine *ChartLineOV;           // the selected event's time
    QAction *actSensorsToolsIndicator; // checked: the value cursor is shown

    const QList<TChannel> &Channels() const { return FChannels; }
    // The series of a recording channel name (exact); nullptr for "Marker" and others.
    QCPGraph *SeriesOfSensor(const QString &sSensorName) const;
    QCPGraph *SeriesOf(TChannelKind Kind) const;

    // Follows the document: a new file, the alarm display, the time window.
    void Bind(TDocument *pDocument);
    void ApplyAlarmDisplay(const TAlarmLimits &Alarms);
    // The outer axes, the value cursor and the time line stay out of the report's
    // pictures; the second call puts back what the first one took away.
    void HideOverlaysForPicture();
    void RestoreOverlaysAfterPicture();
    void PlaceSelection(double dDateTime);
    void SetDatePattern(const QString &sDateFormat);
    // Series and alarm lines in the colours of their channels (by TChannelKind), the four
    // value axes in theirs (left inner, left outer, right inner, right outer).
    void SetColors(const std::array<qint32, SENSOR_CHANNEL_COUNT> &SeriesColors,
                   const std::array<qint32, 4> &AxisColors);

    // The points of one series, in key order.
    struct TSensorPoints {
        QString sSensorName;
        QVector<QCPGraphData> Points;
    };
    // Every sample of every channel that has a series; X = start + ms / 86,400,000. Touches
    // no chart, so it may run on another thread while the list stays unchanged.
    static std::vector<TSensorPoints> PrepareSensorPoints(const TSensorList &Sensors,
                                                          double dStartTime);

    // Empties every series and parks the channels with their alarm lines.
    void Clear();
    void ParkAll();
    // Starts preparing the points of a recording on another thread; LoadSensors takes them.
    void BeginLoadSensors(const TSensorList &Sensors, double dStartTime);
    // Every sample of every channel into its series.
    void LoadSensors(const TSensorList &Sensors, double dStartTime);
    // The shock markers and the strip take their points from the events chart's series.
    void LinkShockSeries(TPointSeries *pSource);
    void SetTimeWindow(double dStart, double dEnd);
    void RepaintCharts();

private:
    void DropPrepared();

    QList<TChannel> FChannels;
    bool FSavedIndicator = true;
    bool FSavedLineOV = false;
    std::future<std::vector<TSensorPoints>> FPrepared;
    const TSensorList *FPreparedList = nullptr;
    double FPreparedStart = 0;
};
