#pragma once
#include "TChartColors.h"
#include "uPointAbsorption.h"

#include <QWidget>
#include <functional>
#include <qcustomplot.h>
#include <unordered_set>
#include <vector>

class QElapsedTimer;
class QToolButton;
class TChartOverlay;
class TValueCursor;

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

    TChart *Chart1;
    QCPTextElement *Chart1Title; // "Shock Events"
    TPointSeries *Series1;       // "Shocks"
    TColorLine *ChartToolLineEventsAlarmMin;
    TColorLine *ChartToolLineEventsAlarmMax;
    TPointMarker *Chart1SelectedEventCursor; // the selected event's point
    TColorLine *ChartLineShock;              // the selected event's time
    QTableView *ChartGrid1;                  // the chart's point table (not shown)
    TValueCursor *Chart1ToolValueCursor;     // follows the mouse; the indicator row's cursor
    QToolButton *cxButtonEventsZoomBack, *cxButtonEventsZoomReset;
    QToolButton *btnToolsNavigatorRwdEvents, *btnToolsNavigatorFwdEvents;
    QToolButton *btnToolsShockSyncWNav;

    // Colour of a point that has merged others.
    static constexpr TColor AbsorbColor = clYellow;

    // What lies outside the chart: showing an event (a click on a point), making the chart's
    // span the navigator window, and whether the Shock view is the current view.
    std::function<void(int)> ShowShockEvent;
    std::function<void(double, double)> SyncWithNavigator;
    std::function<bool()> IsShockViewCurrent;
    void SetCursorStopwatch(QElapsedTimer *pStopwatch) { FStopwatch = pStopwatch; }

    // "Filter Active": only the events that pass the card filter are drawn, none merged.
    void SetCardFilterOn(bool bOn);
    bool CardFilterOn() const { return FCardFilterOn; }
    // The event-ID lists were rebuilt.
    void EventListsChanged();
    // The merge state of the last absorption pass (null before the first).
    const TAbsorption *Absorption() const { return FHaveAbsorption ? &FAbsorption : nullptr; }
    int AbsorptionPasses() const { return FAbsorptionPasses; }
    // The chart as the report pictures it: the points in their alarm colours, without merges,
    // card filter or overlay.
    QImage RenderPlainImage(const QSize &Size);
    // The span the chart shows differs from the navigator window.
    bool IsSynced() const;
    // The dates at the left edge and 10 pixels left of the right edge of the plot.
    std::pair<double, double> ViewSpan() const;

    void cxButtonEventsZoomBackClick();
    void cxButtonEventsZoomResetClick();
    void btnToolsNavigatorFwdEventsClick();
    void btnToolsNavigatorRwdEventsClick();
    void btnToolsShockSyncWNavClick();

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
    // Adds a button (copy, ...) to the chart's tool strip.
    void AddToolButton(QToolButton *pButton);
    // The title above the plot (pictures for the report leave it out).
    void SetTitleVisible(bool bVisible);
    // Lines and point colours of the acceleration limits.
    void ApplyAlarmDisplay(const TAlarmLimits &Alarms);
    // Colours every point by the alarm rule, its Y value taken as the peak.
    void ColorPoints(bool bAlarmOn, double dAccMin, double dAccMax);
    // Shows the time span [dStart, dEnd] (the navigator window), drawn with the next queued
    // replot.
    void SetTimeWindow(double dStart, double dEnd);
    // The time axis labels: the date pattern and the time, in two lines.
    void SetDatePattern(const QString &sDateFormat);
    // The points' labels with other ToT and IoT patterns: the totals only from then on.
    void RelabelEvents(const std::vector<TEventStats> &Stats, const QString &sToTPattern,
                       const QString &sIoTPattern);
    // The selection's cursor and time line.
    void ActivateSelectionTools();
    void PlaceSelection(double dDateTime, double dMax);

signals:
    // The chart's own span when it is not the navigator window (bSynced false).
    void SyncStateChanged(bool bSynced, double dStart, double dEnd);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    // The selected event's time line gives way to the value cursor while the mouse is over
    // the chart.
    void Chart1MouseEnter();
    void Chart1MouseLeave();
    void AbsorbOverlappingPoints();
    void Chart1AfterDraw(QCPPainter *pPainter);
    void DrawIndicatorRow(QCPPainter *pPainter);
    void Series1ClickPointer(int iValueIndex);
    void Chart1ToolValueCursorChange();
    void PageTimeAxis(int iDirection);
    bool AbsorptionOn() const;

    QCPRange FWindow;
    class QVBoxLayout *FToolLayout = nullptr;
    TDocument *FDocument = nullptr;
    TChartOverlay *FOverlay;
    QElapsedTimer *FStopwatch = nullptr;
    bool FCardFilterOn = false;
    bool FWatchingPopups = false;
    bool FHandlersAttached = false;
    bool FPlainDrawing = false;
    std::unordered_set<int> FFilteredSet;
    TAbsorption FAbsorption;
    bool FHaveAbsorption = false;
    int FAbsorptionPasses = 0;
    // What the last absorption pass was computed for.
    struct TAbsorptionKey {
        quint64 iFile = 0;
        QCPRange X, Y;
        QRect Plot;
        int iCount = 0;
        int iHalfWidth = 0, iHalfHeight = 0;
        bool operator==(const TAbsorptionKey &) const = default;
    };
    TAbsorptionKey FAbsorptionKey;
    quint64 FFileGeneration = 0;
};
