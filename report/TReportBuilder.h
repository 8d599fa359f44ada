#pragma once
#include <QImage>
#include <QObject>
#include <array>
#include <functional>
#include <future>
#include <optional>

#include "uChannels.h"
#include "uDocumentState.h"
#include "uReportSummary.h"
#include "uReportWindow.h"

class TWindowHost;

// Fills the report view: the mission texts, the whole-file or report-window summaries with
// their chart pictures, and the report window itself. The computations are the core's; this
// class takes the pictures from the charts and hands everything to the report view.
class TReportBuilder : public QObject
{
    Q_OBJECT
public:
    explicit TReportBuilder(TWindowHost *pHost);

    void RefreshMissionDetails();
    // bPrepared: take the summaries BeginWholeFileSummaries started, when nothing they were
    // made from has changed since.
    void FillWholeFileReportSummaries(bool bPrepared = false);
    // Starts the whole-file summaries of the loaded file on another thread, while the load
    // goes on with the charts; the sensor list may not change until they are taken.
    void BeginWholeFileSummaries();
    // The report for the window between the time-filtering window's pickers.
    void ReportApplyTimeFiltering();
    // The events chart over the navigator's whole range into the report's picture.
    void RenderReportShockChart();
    // "Time Filtering": choose a window, apply it to the report and the navigator band.
    void brnLrgShowReportFilteringFormClick();

    // The chart pictures, at the report's sizes.
    QImage GetShockEventsChartBitmap();
    QImage GetShockEventsChartBitmapFiltered(double dBegin, double dEnd);
    QImage GetSensorsChartBitmap();
    QImage GetSensorsChartBitmapFiltered(double dBegin, double dEnd);
    QImage GetSelectedShockChartBitmap();

    // Whether the report shows a window rather than the whole file.
    bool WindowApplied() const { return FWindow.has_value(); }
    // Called before each channel's picture is taken (tests make one fail).
    std::function<void(TChannelKind)> OnSummaryPicture;

private:
    // The summaries of the ten channels; pictures over [dFrom, dTo].
    void FillSensorReportSummaries(const std::optional<TReportSpan> &Span, double dFrom, double dTo,
                                   bool bPrepared = false);
    // The sensors chart with one channel alone on its left axis, as a picture. Every use of
    // the sensors chart's axis buttons is here.
    QImage SensorPicture(TChannelKind Kind, double dFrom, double dTo, bool bFiltered);
    // bEveryPoint: no point merged into another, whatever the events view does.
    QImage ShockEventsPicture(double dFrom, double dTo, bool bEveryPoint);
    bool WholeRange(double &dFrom, double &dTo) const;

    // What the whole-file summaries are made from.
    struct TSummaryInputs {
        double dStartTime = 0;
        TAlarmLimits Alarms;
        TDisplayOptions Options;
        std::array<bool, SENSOR_CHANNEL_COUNT> Present{};
        bool operator==(const TSummaryInputs &) const = default;
    };
    TSummaryInputs SummaryInputs() const;
    TReportSummaries WholeFileSummaries(bool bPrepared);

    TWindowHost *FMain;
    TSummaryInputs FPreparedInputs;
    std::future<TReportSummaries> FPreparedSummaries;
    std::optional<TReportWindowResult> FWindow;
    TReportSpan FWindowSpan;
};
