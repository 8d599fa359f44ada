#pragma once
#include "uChannels.h"
#include "uLoadCompletion.h"

#include <QList>
#include <QWidget>
#include <array>

class QAction;
class QCPAxis;
class QCPGraph;
class QToolButton;
class TBandTool;
class TChart;
class TColorBand;
class TColorLine;
class TPointMarker;
class TPointSeries;
class TDocument;
class TSensorsChart;
struct TAlarmLimits;

// The navigator: the whole recording (shock points and sensor curves) with the band that
// selects the time span of the other charts.
class TNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit TNavigator(QWidget *pParent = nullptr);

    TChart *ChartNavigator;
    TPointSeries *SeriesNavShocks; // legend "Shock"
    TPointSeries *SeriesNavHidden; // invisible copy of the events: keeps them in the range
    QCPGraph *SeriesNavTemp, *SeriesNavTempP, *SeriesNavTempRH, *SeriesNavRH, *SeriesNavLight,
        *SeriesNavPressure, *SeriesNavBattery, *SeriesNavA1, *SeriesNavA2, *SeriesNavA3,
        *SeriesNavA4;
    // Hidden vertical axes: 0 temperatures, 1 light, 2 pressure, 3 humidity and analog,
    // 4 battery, 5 the invisible events.
    QList<QCPAxis *> CustomAxes;
    TBandTool *NavigatorBand;
    TColorBand *NavigatorBandLeft, *NavigatorBandRight, *NavigatorBandUnSyncedView;
    TColorBand *ChartNavShockBand;
    TColorLine *ChartTool19;
    TColorLine *ChartLineNav;
    TPointMarker *ChartCursorShockNav;
    QAction *actNavShocks;  // checked: shock points shown
    QAction *actNavSensors; // checked: sensor curves shown
    QToolButton *btnNavShocks, *btnNavSensors;

    // The line series in the order temperature, temperature P, temperature RH, humidity,
    // light, pressure, battery, A1 .. A4.
    QList<QCPGraph *> LineSeries() const;
    QCPGraph *SeriesOf(TChannelKind Kind) const;

    // Follows the document: a new file, the time window, the alarm display.
    void Bind(TDocument *pDocument);
    void ResetForNewFile();
    void ColorShockPoints(const TAlarmLimits &Alarms);
    // The sensor curves and their button, shown when the file has any channel.
    void ShowSensorsWhenPresent(bool bAnySensor);
    // The window a file opens with, with the shock points and tools that go with the
    // number of events; dFallback is the range when nothing is plotted.
    TNavigatorWindow OpenFirstWindow(int iEventCount, int iCentreEvent, double dFallback);
    void ShowLegendForPresentChannels();
    void SetDatePattern(const QString &sDateFormat);
    // The curves in the colours of their channels (by TChannelKind).
    void SetCurveColors(const std::array<qint32, SENSOR_CHANNEL_COUNT> &Colors);
    // The sum of the absolute values of a channel's curve.
    double AbsoluteSum(TChannelKind Kind) const;
    void ActivateSelectionTools();
    void PlaceSelection(double dDateTime, double dMax);

    // The curves share the sensors chart's data, the shock series that of the events chart.
    void LinkSeries(TPointSeries *pShocks, const TSensorsChart &Sensors);
    // Empties the shock series (the curves empty with the sensors chart).
    void Clear();

    // The data range of the bottom axis after a refresh; false when nothing is plotted.
    bool DataRange(double &dMin, double &dMax);
    // Band and shading for a window.
    void SetBand(double dStart, double dEnd);
    double BandStart() const;
    double BandEnd() const;

    // Each inverts its action's check mark and lays the chart out for what is shown.
    void actNavShocksExecute();
    void actNavSensorsExecute();

private:
    struct TPlacement {
        double dTop = 0; // percent of the plot height from the top
        double dBottom = 100;
    };
    void LayOutForShocks();
    void LayOutForSensors();
    void PlaceAxes();
    // The legend in a column of its own right of the plot, or nowhere.
    void ShowLegend(bool bShow);
    void SetMargins(int iLeft, int iBottom);

    std::array<QCPGraph *, SENSOR_CHANNEL_COUNT> FSeriesOfKind{};
    TPlacement FShockPlacement;
    TPlacement FSensorPlacement;
};
