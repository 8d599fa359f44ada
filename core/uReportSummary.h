#pragma once
#include "uChannelSeries.h"
#include "uChannels.h"
#include "uLoadCompletion.h"

#include <QString>
#include <optional>
#include <vector>

class TSensor;
class TSensorList;
struct TAlarmLimits;
struct TDisplayOptions;

// The per-channel summaries of the report: measurements outside the alarm limits, the
// extremes with their times and the time spent outside the limits.

// A report window, both ends included (date-times in days).
struct TReportSpan {
    double dBegin = 0;
    double dEnd = 0;
    bool Contains(double t) const { return dBegin <= t && t <= dEnd; }
};

// One channel's row of the summaries, in the order they run.
struct TReportSummaryChannel {
    TChannelKind Kind;
    const char *sCaption;  // the group's caption; analog channels: the user's name + " Summary"
    const char *sPrefix;   // lblReportSensors + prefix + TotalMes, AlarmCrossedTimes, ...
    const char *sUnitText; // joins a value and its time
    TAlarmPair Alarm;
    // Light counts a value at a limit as inside; the others as outside.
    bool bStrictLimits;
    TReportStatusRow StatusRow;
};
const std::vector<TReportSummaryChannel> &ReportSummaryChannels();

struct TSensorSummary {
    int iTotal = 0;   // every point of the series, in the window or not
    int iOutside = 0; // points that take part and lie outside the limits
    bool bHasExtremes = false;
    double dLow = 0, dLowTime = 0;
    double dHigh = 0, dHighTime = 0;
    qint64 iAlarmMs = 0; // time spent outside the limits
};

// The summary of a channel's series (ChannelSeries), over every point or over those within
// Span. An infinite value is a value like any other; NaN takes part in no extreme.
TSensorSummary SummarizeSeries(const std::vector<TChannelPoint> &Points, double dMin, double dMax,
                               bool bStrictLimits, const std::optional<TReportSpan> &Span);

// "00:05:00", "1 Day, 02:00:00", "2 Days, 02:00:05"; fractions of a second dropped.
QString DurationText(qint64 iMs);

struct TSensorSummaryTexts {
    QString sTotalMes, sAlarmCrossedTimes, sHiVal, sLowVal, sAlarmTimeSpent;
    bool operator==(const TSensorSummaryTexts &) const = default;
};
// The five label texts; extremes as value + unit text + time in sDateFormat + " hh:nn:ss",
// "-" when no sample took part.
TSensorSummaryTexts SensorSummaryTexts(const TSensorSummary &Summary, const QString &sDecimals,
                                       const QString &sUnitText, const QString &sDateFormat);

// Everything one channel's group shows.
struct TReportChannelSummary {
    TReportSummaryChannel Channel;
    bool bPresent = false;
    QString sCaption; // the group's caption
    TSensorSummary Summary;
    TSensorSummaryTexts Texts;
};

struct TReportSummaries {
    std::vector<TReportChannelSummary> Channels; // in ReportSummaryChannels() order
    // The status icon per row, or -1 to leave it as it is. A row shared by several channels
    // shows an alarm when any of them has one.
    std::array<int, REPORT_STATUS_ROW_COUNT> StatusImages;
};

// The ten summaries over the whole file (Span empty) or a report window.
TReportSummaries ComputeReportSummaries(const TSensorList &Sensors, double dStartTime,
                                        const TAlarmLimits &Alarms,
                                        const TDisplayOptions &Options,
                                        const std::optional<TReportSpan> &Span);

// True when every sample of every channel of the name is zero (also without samples): what
// a zero sum of the absolute values says, found at the first sample that is not zero.
bool ChannelAllZero(const TSensorList &Sensors, TChannelKind Kind);
