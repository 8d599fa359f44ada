#pragma once
#include <QWidget>
#include <qcustomplot.h>
#include <vector>

class QTableView;
class TChart;
class TColorLine;
class TDocument;
class TPointMarker;
class TPointSeries;
struct TAlarmLimits;
struct TEventStats;

// The Shock view's events chart: one point per shock event at its date-time and peak
// acceleration, with the acceleration alarm lines, the selection's cursor and time line.
class TEventsChart : public QWidget
{
    Q_OBJECT
public:
    explicit TEventsChart(QWidget *pParent = nullptr);

    // Room beyond the outermost points: a symbol's radius and its outline.
    static constexpr int PointMarginPixels = 7;

    TChart *Chart1;
    QCPTextElement *Chart1Title; // "Shock Events"
    TPointSeries *Series1; // "Shocks"
    TColorLine *ChartToolLineEventsAlarmMin;
    TColorLine *ChartToolLineEventsAlarmMax;
    TPointMarker *Chart1SelectedEventCursor; // the selected event's point
    TColorLine *ChartLineShock;              // the selected event's time
    QTableView *ChartGrid1;                  // the chart's point table (not shown)

    // Follows the document: a new file, the alarm display, the time window.
    void Bind(TDocument *pDocument);

    // Everything of the previous file goes: points, their marks and handlers, the selection
    // tools, and the time axis back to automatic.
    void ResetForNewFile();
    void Clear();
    void SetAlarmLines(double dMin, double dMax);
    // One point per event of EventList, in list order, with its label and alarm colour.
    void LoadEvents(const std::vector<TEventStats> &Stats, const QString &sToTPattern,
                    const QString &sIoTPattern, bool bAlarmOn, double dAccMin, double dAccMax);
    // The marks and handlers that a loaded file's points need.
    void AttachRunTimeHandlers();
    void HideGridTitleRow();
    // The title above the plot (pictures for the report leave it out).
    void SetTitleVisible(bool bVisible);
    // Lines and point colours of the acceleration limits.
    void ApplyAlarmDisplay(const TAlarmLimits &Alarms);
    // Colours every point by the alarm rule, its Y value taken as the peak.
    void ColorPoints(bool bAlarmOn, double dAccMin, double dAccMax);
    // Shows the time span [dStart, dEnd] (the navigator window).
    void SetTimeWindow(double dStart, double dEnd);
    // The time axis labels: the date pattern and the time, in two lines.
    void SetDatePattern(const QString &sDateFormat);
    // The points' labels with other ToT and IoT patterns.
    void RelabelEvents(const std::vector<TEventStats> &Stats, const QString &sToTPattern,
                       const QString &sIoTPattern);
    // The selection's cursor and time line.
    void ActivateSelectionTools();
    void PlaceSelection(double dDateTime, double dMax);

private:
    void PadTimeWindow();

    QCPRange FWindow, FPaddedWindow;
};
