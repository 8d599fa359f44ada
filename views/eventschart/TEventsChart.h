#pragma once
#include <QWidget>
#include <qcustomplot.h>
#include <vector>

class TChart;
class TColorLine;
class TPointSeries;
struct TEventStats;

// The Shock view's events chart: one point per shock event at its date-time and peak
// acceleration, with the acceleration alarm lines.
class TEventsChart : public QWidget
{
    Q_OBJECT
public:
    explicit TEventsChart(QWidget *pParent = nullptr);

    // Room beyond the outermost points: a symbol's radius and its outline.
    static constexpr int PointMarginPixels = 7;

    TChart *Chart1;
    TPointSeries *Series1; // "Shocks"
    TColorLine *ChartToolLineEventsAlarmMin;
    TColorLine *ChartToolLineEventsAlarmMax;

    void Clear();
    void SetAlarmLines(double dMin, double dMax);
    // One point per event of EventList, in list order, with its label and alarm colour.
    void LoadEvents(const std::vector<TEventStats> &Stats, const QString &sToTPattern,
                    const QString &sIoTPattern, bool bAlarmOn, double dAccMin, double dAccMax);
    // Colours every point by the alarm rule, its Y value taken as the peak.
    void ColorPoints(bool bAlarmOn, double dAccMin, double dAccMax);
    // Shows the time span [dStart, dEnd] (the navigator window).
    void SetTimeWindow(double dStart, double dEnd);

private:
    void PadTimeWindow();

    QCPRange FWindow, FPaddedWindow;
};
