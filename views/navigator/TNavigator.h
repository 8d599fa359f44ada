#pragma once
#include "TEventWindowFilter.h"
#include "uChannels.h"
#include "uLoadCompletion.h"
#include "uNavigatorRules.h"

#include <QList>
#include <QSharedPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <qcustomplot.h>

class QAction;
class QColor;
class QCPAxis;
class QCPGraph;
class QMenu;
class TDialogs;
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
    // Band tools: steps, the interval menu, whole span and back.
    QAction *actNavRwd, *actNavFwd;
    QToolButton *btnToolsNavigatorRwd, *btnToolsNavigatorFwd, *btnToolsNavigatorInterval,
        *btnToolsNavigatorMaxReturn;
    QMenu *radmnuNavigatorInterval;

    // The navigator's memory; a load forgets it.
    NavigatorRules::TWholeSpanState WholeSpan;
    bool bNavJumpedToEvent = false;
    TEventWindowFilter WindowFilter;

    // What lies outside the navigator: whether the lists may be rebuilt now (the navigator
    // on, the Report view not current, no temporary filters of the report), the card filter,
    // "Filter Active", showing an event, and where confirmations go.
    std::function<bool()> CanRebuildLists;
    std::function<QString()> CardFilterText;
    std::function<bool()> CardFilterOn;
    std::function<void(int)> ShowShockEvent;
    TDialogs *Dialogs = nullptr;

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
    // One channel's curve in a new colour.
    void SetCurveColor(TChannelKind Kind, const QColor &Color);
    // The sum of the absolute values of a channel's curve.
    double AbsoluteSum(TChannelKind Kind) const;
    void ActivateSelectionTools();
    // The selected event's marker and time line on or off; they mark nothing before an event
    // of the file is shown, and the marker nothing while the shock points are hidden.
    void SetSelectionToolsActive(bool bOn);
    void PlaceSelection(double dDateTime, double dMax);

    // The curves share the sensors chart's data, the shock series that of the events chart.
    void LinkSeries(TPointSeries *pShocks, const TSensorsChart &Sensors);
    // Empties the shock series and the curves.
    void Clear();

    // The data range of the bottom axis after a refresh; false when nothing is plotted.
    bool DataRange(double &dMin, double &dMax);
    // Band and shading for a window; their layer is repainted when they moved or bRepaint.
    void SetBand(double dStart, double dEnd, bool bRepaint = false);
    // The hatched span of a chart that shows other than the window; repainted only when it
    // changes.
    void ShowUnsyncedSpan(bool bActive, double dStart, double dEnd);
    double BandStart() const;
    double BandEnd() const;

    // The axis range (its exact ends) and the data range, each at least a minute wide.
    TBandSpan AxisSpan() const;
    TBandSpan DataSpan();

    // The band moved (by the user when bByUser) or was resized: kept on the axis and made
    // the views' window.
    void NavigatorBandDragging(bool bByUser);
    void NavigatorBandResizing();
    void NavigatorBandResized(bool bByUser);
    void actNavFwdExecute();
    void actNavRwdExecute();
    void SetInterval(NavigatorRules::TNavInterval Interval);
    void btnToolsNavigatorIntervalClick();
    void btnToolsNavigatorMaxReturnClick();
    // A view's span [dLeft, dRight] becomes the band, after the confirmation when asked for;
    // false when the user cancelled.
    bool SyncWithView(double dLeft, double dRight, bool bConfirm, bool bFromUser);
    // "Jump Fwd"/"Jump Bwd" of the sensors chart: a chart that shows other than the window
    // is paged by its own width; one that shows the window moves the band a step. Nothing
    // while a load runs or the Sensors view is not current.
    void btnToolsNavigatorFwdSensorsClick();
    void btnToolsNavigatorRwdSensorsClick();
    TChart *SensorsChart = nullptr;
    std::function<bool()> IsSensorsViewCurrent;
    // Shows event N, moving the window to it when it lies outside.
    void MoveViewToSelectedShockEvent(int N);

    // The event-ID lists and the tables' window filters for the current window; a rebuild
    // that may not run now runs once it may (call again then). bForce: also for an
    // unchanged window. bSelect: false leaves the selected event to the caller (the card
    // filter switch decides about it itself).
    void RebuildEventLists(bool bForce = false, bool bSelect = true);
    bool ListsPending() const { return FListsPending; }
    // Shock points outside the card filter have no symbol while "Filter Active" is on.
    void SetCardFilterOn(bool bOn);

    // Each inverts its action's check mark and lays the chart out for what is shown.
    void actNavShocksExecute();
    void actNavSensorsExecute();

signals:
    // The lists were rebuilt.
    void EventListsRebuilt();

private:
    void ApplyBand(TBandSpan Band);
    void ApplySelection(const NavigatorRules::TSelectionDecision &Decision);

    TDocument *FDocument = nullptr;
    bool FListsPending = false;
    bool FCardFilterOn = false;
    bool FHasSelection = false; // an event of this file was shown
    std::unordered_set<int> FFilteredSet;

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
    // The sensors chart's curves, whole; the navigator draws an envelope of them.
    std::array<QSharedPointer<QCPGraphDataContainer>, SENSOR_CHANNEL_COUNT> FSourceData{};
    TPlacement FShockPlacement;
    TPlacement FSensorPlacement;
};
