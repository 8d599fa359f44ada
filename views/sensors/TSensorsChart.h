#pragma once
#include <QList>
#include <QVector>
#include <QWidget>
#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "TChartColors.h"
#include "TSensorAxes.h"
#include "TSensorAxisModel.h"
#include "TSensorsOverlay.h"
#include "uChannels.h"

#include <QElapsedTimer>

class QAction;
class QComboBox;
class QToolButton;
class QCPGraph;
class TChartOverlay;
class TClientDataSet;
class TColorGallery;
class TNearestPointTool;
class TRadialMenu;
class TSensorAxisControls;
class TValueCursor;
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
        TNearestPointTool *pNearest;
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
    QAction *actSensorIndicatorMouseLock, *actSensorsToolsPoints, *actSensorsToolsNearest;
    QAction *actSensorsAZoomLeftI, *actSensorsAZoomLeftII, *actSensorsAZoomRightI,
        *actSensorsAZoomRightII;
    // The window's view and card-filter actions (made here when the window has none).
    QAction *actSetViewOverview, *actFilterActive;
    TValueCursor *ChartAllSensorsToolValueCursor;
    TChartOverlay *ChartAllSensorsOverlay;
    TSensorAxisControls *AxisControls; // the four axis combos and their menus
    TColorGallery *clrgalSensorsLeftAxisI, *clrgalSensorsLeftAxisII, *clrgalSensorsRightAxisI,
        *clrgalSensorsRightAxisII;
    TRadialMenu *radmnuSensorsAxisZoom, *radmnuSensorsTools, *radmnuSensorsColors;
    QToolButton *btnToolsSensorsChartLeftAxis, *btnToolsSensorsChartLeftOuterAxis,
        *btnToolsSensorsChartRightAxis, *btnToolsSensorsChartRightOuterAxis,
        *btnToolsSensorsChartAxisZoom, *btnToolsSensorsChartTools, *btnToolsSensorsChartCopy,
        *btnToolsSensorsChartColors, *cxButton3;
    // The navigator's paging and sync for this chart (the window connects them).
    QToolButton *btnToolsNavigatorRwdSensors, *btnToolsNavigatorFwdSensors,
        *btnToolsSensorsChartSyncWNav;
    // "Select Interval": the navigator's interval menu, from beside the chart.
    QToolButton *cxButtonSensorsInterval;
    // Restarted by every move of the value cursor.
    QElapsedTimer SensorsCursorStopwatch;

    QCPAxis *AxisOf(TSensorAxisSlot Axis) const;
    TColorGallery *Gallery(TSensorAxisSlot Axis) const;
    const TChannel *ChannelOfCode(int iCode) const;

    // The change event of the four axis combos: puts the sensor the sender shows on its
    // axis, clears the other axis that showed it, and follows the tables' rows.
    void AssignSensorToAxis(QObject *pSender);
    // The series' value axis fitted to its values and active alarm lines.
    void FitSensorAxis(QCPGraph *pSeries, TColorLine *pMinLine, TColorLine *pMaxLine);
    // The value cursor to the sensors table's current row.
    void SyncSensorsCursorWithGrid();
    // The same for the battery table's current row.
    void SyncBatteryCursorWithGrid();
    // The same whatever the view, while the file has battery data (the battery table's
    // keys, wheel and buttons).
    void MoveCursorToBatteryRow();
    void PositionCursorAt(const TClientDataSet *pTable);
    // The overlay of the next drawing, as the user will read it.
    TSensorsOverlay ComputeOverlay();
    bool ViewActive() const;
    // Whether the time axis shows exactly the navigator window.
    bool TimeAxisSynced() const;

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
        TValueSpan Span; // of the finite values
    };
    // Every sample of every channel that has a series; X = start + ms / 86,400,000. Touches
    // no chart, so it may run on another thread while the list stays unchanged.
    static std::vector<TSensorPoints> PrepareSensorPoints(const TSensorList &Sensors,
                                                          double dStartTime);
    // The same shared out: every thread that calls Work() takes the next series still to
    // make, so that the window's thread can join the helper once its own work is done.
    class TPointsJob
    {
    public:
        TPointsJob(const TSensorList &Sensors, double dStartTime);
        // Makes series until none is left to start.
        void Work();
        // The made series in PrepareSensorPoints' order; once every Work() has returned.
        std::vector<TSensorPoints> Take();

    private:
        const TSensorList &FSensors;
        const double FStartTime;
        std::vector<TSensorPoints> FSeries;
        std::atomic<size_t> FNext{0};
    };

    // Empties every series and parks the channels with their alarm lines.
    void Clear();
    void ParkAll();
    // Starts preparing the points of a recording on another thread; LoadSensors takes them.
    void BeginLoadSensors(const TSensorList &Sensors, double dStartTime);
    // Every sample of every channel into its series.
    void LoadSensors(const TSensorList &Sensors, double dStartTime);
    // The shock markers and the strip take their points from the events chart's series.
    void LinkShockSeries(TPointSeries *pSource);
    // Both charts show the time span [dStart, dEnd] (the navigator window), drawn with the
    // next queued replot.
    void SetTimeWindow(double dStart, double dEnd);
    void RepaintCharts();

    // Tool actions.
    void actSensorsToolsIndicatorExecute();
    void actSensorIndicatorMouseLockExecute();
    void actSensorsToolsPointsExecute();
    void actSensorsToolsNearestExecute();
    void ChartAllSensorsBeforeDrawSeries();
    void ChartAllSensorsZoom(const QRect &PixelRect);
    void ChartAllSensorsUndoZoom();
    // A mouse position over the chart: hand pointer over an axis' hot zone. Returns the
    // axis (slot) under it, -1 for none.
    int ChartAllSensorsMouseMove(const QPointF &Pos);
    // An axis hot zone clicked: that axis's menu at the mouse.
    bool ChartAllSensorsClickAxis(const QPointF &Pos);
    // A new colour of a channel reaches its series (and, for the named channels, the
    // nearest tool and the alarm lines) and the axis it sits on.
    void SensorColorChanged(TChannelKind Kind, const QColor &Color);
    void ShowAxisGallery(TSensorAxisSlot Axis);
    // The titles of the zoom and colour menus' axes, and the zoom locks' states, as they are
    // now (each time a menu opens).
    void TitleAxisMenus();
    void AxisGalleryChange(TSensorAxisSlot Axis, const QColor &Color);

signals:
    // The navigator shows the chart's span as the unsynced band while it differs from the
    // window; inactive otherwise.
    void UnsyncedViewChanged(bool bActive, double dStart, double dEnd);
    // A sensor on a value axis took a new colour; its navigator curve takes it too.
    void SensorColorApplied(TChannelKind Kind, const QColor &Color);

private:
    void DropPrepared();
    void ReserveValueRow();
    void SpreadAlarmLabels();
    void AlignShockStrip();
    void BuildTools(QWidget *pStrip);
    void ApplyAxis(TSensorAxisSlot Axis);
    QColor SensorColor(TChannelKind Kind) const;
    int IndexAtCursor(int iChannel, double dX);

    TDocument *FDocument = nullptr;
    struct TMenuTitle {
        QAction *pSection = nullptr;
        TSensorAxisSlot Axis = TSensorAxisSlot::LeftInner;
    };
    struct TZoomMenuItem {
        QAction *pItem = nullptr;
        QAction *pAction = nullptr;
    };
    // In menu order.
    std::array<TMenuTitle, SENSOR_AXIS_COUNT> FZoomMenuTitles{}, FColorMenuTitles{};
    std::array<TZoomMenuItem, SENSOR_AXIS_COUNT> FZoomMenuItems{};
    std::array<TColor, SENSOR_CHANNEL_COUNT> FAppliedColors{};
    struct TCursorCache {
        int iLastCursorIndex = -1;
        double dLastCursorX = -1.0;
        double dLo = 0, dHi = 0;
    };
    std::array<TCursorCache, SENSOR_CHANNEL_COUNT> FCursorCache{};
    std::array<QCPRange, SENSOR_AXIS_COUNT> FRangesBeforeZoom{};

    QList<TChannel> FChannels;
    bool FSavedIndicator = true;
    bool FSavedLineOV = false;
    // The value span of each channel's series as loaded (by FChannels index), with the
    // points it was taken from: an axis fit reads it while the series still holds them.
    struct TLoadedSpan {
        QVector<QCPGraphData> Points;
        TValueSpan Span;
    };
    std::vector<TLoadedSpan> FLoadedSpans;
    std::future<void> FPrepared;
    std::shared_ptr<TPointsJob> FJob;
    const TSensorList *FPreparedList = nullptr;
    double FPreparedStart = 0;
};
