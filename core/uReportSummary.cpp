/*
 * Builds the report's per-channel summaries from a fixed table of ten channels.
 * ComputeReportSummaries walks that table and, for each present channel, feeds its samples in time
 * order into a TSummaryBuilder, which keeps the counts, the extremes and any open alarm period.
 * Finish must come after the last Add so that a period still open is closed. SummarizeChannel
 * reads a single ascending sensor in place and otherwise goes through ChannelSeries. The builder's
 * result is then turned into label texts, and alarms are folded into status rows that several
 * channels may share.
 */
#include "uReportSummary.h"

#include "ToolkitFormat.h"
#include "uDocumentState.h"
#include "uOtherSensors.h"

#include <cmath>

const std::vector<TReportSummaryChannel> &ReportSummaryChannels()
{
    using K = TChannelKind;
    using R = TReportStatusRow;
    // Built once, on the first call; its order is the order of TReportSummaries::Channels. Analog
    // rows have an empty caption because theirs comes from the user's names, and only Light has
    // strict limits.
    static const std::vector<TReportSummaryChannel> Rows = {
        {K::RH, "Humidity Summary", "RH", " %RH @ ", TAlarmPair::RH, false, R::RH},
        {K::Temp, "Temperature Summary", "T", " \u00B0C @ ", TAlarmPair::Temp, false, R::Temp},
        {K::TempP, "Temperature Pressure Summary", "TP", " \u00B0C @ ", TAlarmPair::Temp, false, R::TempP},
        {K::TempRH, "Temperature RH Summary", "TRH", " \u00B0C @ ", TAlarmPair::Temp, false, R::TempRH},
        {K::Pressure, "Pressure Summary", "P", " mbar @ ", TAlarmPair::Pres, false, R::Pressure},
        {K::Light, "Light Summary", "L", " lux @ ", TAlarmPair::Li, true, R::Light},
        {K::A1, "", "A1", " @ ", TAlarmPair::A1, false, R::Analog},
        {K::A2, "", "A2", " @ ", TAlarmPair::A2, false, R::Analog},
        {K::A3, "", "A3", " @ ", TAlarmPair::A3, false, R::Analog},
        {K::A4, "", "A4", " @ ", TAlarmPair::A4, false, R::Analog},
    };
    return Rows;
}

namespace
{

// Counts and extremes of a series fed one point at a time, in time order.
class TSummaryBuilder
{
public:
    TSummaryBuilder(double dMin, double dMax, bool bStrictLimits,
                    const std::optional<TReportSpan> &Span)
        : FMin(dMin), FMax(dMax), FStrict(bStrictLimits), FSpan(Span)
    {
    }

    void Add(double x, double y)
    {
        // Counted before the span check, so iTotal includes points outside the window that take
        // part in nothing else.
        ++r.iTotal;
        // A skipped point neither opens nor closes a period and does not move FLastX.
        if (FSpan && !FSpan->Contains(x))
            return;
        // With limits 10..20, y = 20 is inside when strict and outside otherwise. A NaN fails
        // every comparison, so it is never counted outside.
        if (FStrict ? (y > FMax || y < FMin) : (y >= FMax || y <= FMin))
            ++r.iOutside;
        // The extremes start from the first value; an infinity is one, NaN is none.
        if (!std::isnan(y)) {
            // The first value sets both ends, so the else-if chain never needs to test low and
            // high for the same sample.
            if (!r.bHasExtremes) {
                r.bHasExtremes = true;
                r.dLow = r.dHigh = y;
                r.dLowTime = r.dHighTime = x;
            } else if (y < r.dLow) {
                r.dLow = y;
                r.dLowTime = x;
            } else if (y > r.dHigh) {
                r.dHigh = y;
                r.dHighTime = x;
            }
        }
        // The time in whole ms only where a period starts or ends: rounding each of a year
        // of samples cost more than the rest of the summary.
        FLastX = x;
        // Periods use strict comparisons whatever FStrict says. With max 20 and values 21, 20, 19,
        // the period opens at 21, stays open at 20 and closes at 19. The sample that closes a
        // period does not open the opposite one; only the next sample can.
        if (FPeriod == None) {
            if (y > FMax) {
                FPeriod = Above;
                FPeriodStart = Ms(x);
            } else if (y < FMin) {
                FPeriod = Below;
                FPeriodStart = Ms(x);
            }
        } else if ((FPeriod == Above && y < FMax) || (FPeriod == Below && y > FMin)) {
            // The period ends at the first sample back inside, so the gap up to that sample counts
            // as alarm time.
            ClosePeriod(Ms(x));
        }
    }

    TSensorSummary Finish()
    {
        // A period still open ends at the last sample that took part.
        if (FPeriod != None)
            ClosePeriod(Ms(FLastX));
        return r;
    }

private:
    static qint64 Ms(double x)
    {
        // Days to whole milliseconds, so 1.5 days gives 129600000. A non-finite time gives 0,
        // which ClosePeriod then ignores whenever the start is later.
        return std::isfinite(x) ? qint64(std::llround(x * MS_PER_DAY)) : 0;
    }

    void ClosePeriod(qint64 iEnd)
    {
        // Times that go backwards never count against the total.
        if (iEnd > FPeriodStart)
            r.iAlarmMs += iEnd - FPeriodStart;
        FPeriod = None;
    }

    TSensorSummary r;
    double FMin, FMax;
    bool FStrict;
    // A reference to the caller's optional: the builder must not outlive the Span it was given.
    const std::optional<TReportSpan> &FSpan;
    enum { None, Above, Below } FPeriod = None;
    qint64 FPeriodStart = 0;
    double FLastX = 0; // of the last sample that took part
};

} // namespace

TSensorSummary SummarizeSeries(const std::vector<TChannelPoint> &Points, double dMin, double dMax,
                               bool bStrictLimits, const std::optional<TReportSpan> &Span)
{
    TSummaryBuilder b(dMin, dMax, bStrictLimits, Span);
    for (const TChannelPoint &p : Points)
        b.Add(p.key, p.value);
    return b.Finish();
}

QString DurationText(qint64 iMs)
{
    // Negative durations show as zero. 90061000 ms is 90061 s, that is 1 day with 3661 s left,
    // giving "1 Day, 01:01:01".
    const qint64 secs = iMs < 0 ? 0 : iMs / 1000;
    const qint64 days = secs / 86400;
    QString s;
    if (days > 1)
        s = QString::number(days) + QStringLiteral(" Days, ");
    else if (days == 1)
        s = QStringLiteral("1 Day, ");
    const qint64 rest = secs % 86400;
    return s + QString::asprintf("%.2d:%.2d:%.2d", int(rest / 3600), int(rest / 60 % 60),
                                 int(rest % 60));
}

TSensorSummaryTexts SensorSummaryTexts(const TSensorSummary &Summary, const QString &sDecimals,
                                       const QString &sUnitText, const QString &sDateFormat)
{
    const QString datePattern = sDateFormat + QStringLiteral(" hh:nn:ss");
    const auto valueAt = [&](double v, double t) {
        // Without extremes both the low and the high text are "-".
        if (!Summary.bHasExtremes)
            return QStringLiteral("-");
        return ToolkitFormat::FormatFloat(sDecimals, v) + sUnitText +
               ToolkitFormat::FormatDateTime(datePattern, t);
    };
    TSensorSummaryTexts t;
    t.sTotalMes = QString::number(Summary.iTotal);
    t.sAlarmCrossedTimes = QString::number(Summary.iOutside);
    t.sLowVal = valueAt(Summary.dLow, Summary.dLowTime);
    t.sHiVal = valueAt(Summary.dHigh, Summary.dHighTime);
    t.sAlarmTimeSpent = DurationText(Summary.iAlarmMs);
    return t;
}

namespace
{

QString SeriesName(TChannelKind Kind)
{
    return QString::fromLatin1(ChannelInfo(Kind).sName);
}

// The summary of the series the sensors chart draws for a channel name. A single channel
// in time order is read in place: a year of samples would otherwise be copied once more.
TSensorSummary SummarizeChannel(const TSensorList &Sensors, const QString &sName, double dStartTime,
                                double dMin, double dMax, bool bStrictLimits,
                                const std::optional<TReportSpan> &Span)
{
    // only ends at the last matching sensor that has samples. Sensors without samples are ignored.
    const TSensor *only = nullptr;
    int channels = 0;
    for (int i = 0; i < Sensors.Count(); ++i)
        if (Sensors[i].Name == sName && Sensors[i].Count() > 0) {
            only = &Sensors[i];
            ++channels;
        }
    // No match, several matches or unordered times take the general path. With no match, the count
    // test short-circuits before only is dereferenced.
    if (channels != 1 || !only->TimesAscending())
        return SummarizeSeries(ChannelSeries(Sensors, sName, dStartTime), dMin, dMax, bStrictLimits,
                               Span);
    TSummaryBuilder b(dMin, dMax, bStrictLimits, Span);
    const TSensorValue *v = only->data();
    for (int j = 0, n = only->Count(); j < n; ++j)
        b.Add(SampleDateTime(dStartTime, v[j].time), double(v[j].xvalue));
    return b.Finish();
}

} // namespace

TReportSummaries ComputeReportSummaries(const TSensorList &Sensors, double dStartTime,
                                        const TAlarmLimits &Alarms,
                                        const TDisplayOptions &Options,
                                        const std::optional<TReportSpan> &Span)
{
    TReportSummaries out;
    // -1 leaves a row's icon as it is. A row that none of the present channels touches keeps -1.
    out.StatusImages.fill(-1);
    for (const TReportSummaryChannel &c : ReportSummaryChannels()) {
        TReportChannelSummary s;
        s.Channel = c;
        s.bPresent = IsChannelPresent(c.Kind);
        const int analog = AnalogChannelIndex(c.Kind);
        // An analog channel's caption is the user's name for it, looked up by its analog index.
        s.sCaption = analog >= 0 ? Options.AnalogNames[size_t(analog)] + QStringLiteral(" Summary")
                                 : QString::fromLatin1(c.sCaption);
        if (s.bPresent) {
            const TAlarmLimits::TPair &lim = Alarms[c.Alarm];
            s.Summary = SummarizeChannel(Sensors, SeriesName(c.Kind), dStartTime, lim.dMin,
                                         lim.dMax, c.bStrictLimits, Span);
            s.Texts = SensorSummaryTexts(s.Summary, Options.ChannelDec(c.Kind),
                                         QString::fromUtf8(c.sUnitText), Options.sDateFormat);
            // Rows A1 to A4 share one entry: a later channel without an alarm never turns an alarm
            // back into OK. Without a span, a channel without an alarm leaves the icon untouched.
            int &img = out.StatusImages[size_t(c.StatusRow)];
            if (s.Summary.iOutside > 0)
                img = IMG_STATUS_ALARM;
            else if (Span && img != IMG_STATUS_ALARM)
                img = IMG_STATUS_OK;
        }
        // Absent channels are kept with bPresent false, so Channels always has one entry per table
        // row.
        out.Channels.push_back(s);
    }
    return out;
}

bool ChannelAllZero(const TSensorList &Sensors, TChannelKind Kind)
{
    const QString name = SeriesName(Kind);
    // Sensors of other names are skipped; with no sensor of this name the loop finds nothing and
    // the result is true.
    for (int i = 0; i < Sensors.Count(); ++i) {
        const TSensor &s = Sensors[i];
        if (s.Name != name)
            continue;
        // Not "!= 0": a NaN makes the sum NaN, which is not zero either.
        for (int j = 0; j < s.Count(); ++j)
            if (!(s[j].xvalue == 0))
                return false;
    }
    return true;
}
