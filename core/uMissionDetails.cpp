/*
 * Turns a recording's mission block, event list and sensor channels into the words of the report's
 * mission groups. UpdateMissionDetails is the entry point. It copies the identification texts and
 * sets the event count. It takes begin and end times either from the mission block or, when that
 * block is not valid, from the earliest and latest samples that DataBegin and DataEnd find. The
 * Describe functions read configuration numbers and bit masks and build comma-joined lists through
 * AppendListItem. A value that cannot be shown becomes a dash.
 */
#include "uMissionDetails.h"

#include "ToolkitFormat.h"
#include "uChannels.h"
#include "uEvents.h"
#include "uMissionData.h"
#include "uOtherSensors.h"

#include <cmath>

using ToolkitFormat::FloatToStr;
using ToolkitFormat::FormatFloat;

namespace
{

// The text that every formatter here returns for a value it cannot show.
const QString Dash = QStringLiteral("-");

QString ReportDateTime(const QString &sDateFormat, double dDays)
{
    // A non-finite day count never reaches the formatter, and an empty result from the formatter
    // also becomes Dash.
    const QString s =
        std::isfinite(dDays)
            ? ToolkitFormat::FormatDateTime(sDateFormat + QStringLiteral(" hh:nn:ss"), dDays)
            : QString();
    return s.isEmpty() ? Dash : s;
}

// Earliest (bLater false) or latest time of the events' and channels' first or last
// samples; a later candidate replaces the value only when strictly beyond it.
bool DataLimit(const TEventList &Events, const TSensorList &Sensors, bool bLater, double &dOut)
{
    // found keeps the caller's incoming dOut out of every comparison, so the first finite
    // candidate always replaces it.
    bool found = false;
    const auto take = [&](double t) {
        if (!std::isfinite(t))
            return;
        // With bLater false, candidates 5.2 and then 5.1 leave 5.1; a NaN or infinite time is
        // ignored.
        if (!found || (bLater ? t > dOut : t < dOut)) {
            dOut = t;
            found = true;
        }
    };
    // Only the list's first or last entry is looked at, so the list's order decides which event
    // counts as earliest or latest.
    if (Events.Count() > 0) {
        const TEvent &e = bLater ? Events[Events.Count() - 1] : Events[0];
        // Event and sample times are offsets turned into date-times against the same base,
        // Events.StartTime.
        take(SampleDateTime(Events.StartTime, e.GetStartTime()));
    }
    // Channels without samples add no candidate.
    for (int i = 0; i < Sensors.Count(); ++i) {
        const TSensor &s = Sensors[i];
        if (s.Count() > 0)
            take(SampleDateTime(Events.StartTime, s[bLater ? s.Count() - 1 : 0].time));
    }
    // When this is false, dOut is left as the caller passed it.
    return found;
}

} // namespace

// Returns the runtime's default date-time text, with a dash for a non-finite value or an empty
// result.
QString FormatDateTimeText(double dDateTime)
{
    const QString s = std::isfinite(dDateTime) ? ToolkitFormat::DateTimeToStr(dDateTime) : QString();
    return s.isEmpty() ? Dash : s;
}

// The "0" pattern prints no decimals, and the value is followed by " s".
QString FormatSecondsText(double dSeconds)
{
    if (!std::isfinite(dSeconds))
        return Dash;
    return FormatFloat(QStringLiteral("0"), dSeconds) + QStringLiteral(" s");
}

// The reciprocal check catches tiny positive periods whose rate overflows to infinity. For
// example, a period of 0.04 gives "~25 Hz".
QString FormatRateAsFrequency(double dPeriod)
{
    // A zero or negative period has no rate to show.
    if (!std::isfinite(dPeriod) || dPeriod <= 0 || !std::isfinite(1 / dPeriod))
        return Dash;
    return QStringLiteral("~") + FormatFloat(QStringLiteral("0"), 1 / dPeriod) +
           QStringLiteral(" Hz");
}

// An empty sText means the first item gets no separator. An empty sItem is still added after ", ".
QString AppendListItem(const QString &sText, const QString &sItem)
{
    return sText.isEmpty() ? sItem : sText + QStringLiteral(", ") + sItem;
}

// Gives exactly the result of AppendListItem.
QString AppendListItem2(const QString &sText, const QString &sItem)
{
    return AppendListItem(sText, sItem);
}

// Shows the on-level in g, and rec_fast_rate read as a period, so a value of 0.01 shows as "~100
// Hz".
QString DescribeShockControl(TMissionData Data)
{
    const double level = double(Data.adxl_level_on);
    return QStringLiteral("Limit= ") + (std::isfinite(level) ? FloatToStr(level) : Dash) +
           QStringLiteral(" g") + QStringLiteral(", Measurement rate= ") +
           FormatRateAsFrequency(Data.rec_fast_rate);
}

// The start mode picks the opening phrase and the stop mode appends to it. Options bit 0x2 picks
// the control-input letter, and bit 0x4 allows the push-button stop text. Any unknown mode shows
// its number.
QString DescribeRecordControl(TMissionData Data)
{
    QString s;
    switch (Data.rec_startmode) {
    case 1:
        s = QStringLiteral("Start immediately");
        break;
    case 2:
        s = QStringLiteral("Start at ") + FormatDateTimeText(Data.rtc_starttime);
        break;
    case 3:
        s = QStringLiteral("Start by_push-button");
        break;
    case 4:
        s = (Data.options & 0x2) ? QStringLiteral("Start by control input H")
                                 : QStringLiteral("Start by control input L");
        break;
    default:
        s = QStringLiteral("Start undefined (%1)").arg(Data.rec_startmode);
    }
    switch (Data.rec_stopmode) {
    // Stop modes 0 and 1 add nothing to the text.
    case 0:
    case 1:
        break;
    case 2:
        s += QStringLiteral(", Stop at ") + FormatDateTimeText(Data.rtc_stoptime);
        break;
    case 3:
        // Without options bit 0x4, stop mode 3 adds nothing either.
        if (Data.options & 0x4)
            s += QStringLiteral(", Stop by push-button");
        break;
    case 4:
        s += (Data.options & 0x2) ? QStringLiteral(", Stop by control input L")
                                  : QStringLiteral(", Stop by control input H");
        break;
    default:
        s += QStringLiteral(", Stop undefined (%1)").arg(Data.rec_stopmode);
    }
    return s;
}

QString DescribeEnvironmentalData(TMissionData Data)
{
    // The bits are listed in this fixed order. For example, mask 0x81 gives "p, T, Measurement
    // rate= …".
    static const std::pair<quint16, const char *> Bits[] = {
        {0x1, "p"}, {0x20, "RH"}, {0x80, "T"}, {0x100, "Light"}, {0x200, "analog"}};
    QString s;
    for (const auto &[bit, item] : Bits)
        if (Data.rec_std_mask & bit)
            s = AppendListItem(s, QString::fromLatin1(item));
    // With no quantity selected, the rate is left out as well.
    if (s.isEmpty())
        return Dash;
    return AppendListItem(s, QStringLiteral("Measurement rate= ") +
                                 FormatSecondsText(Data.tb_meas_rate));
}

// Unlike the environmental text, this returns an empty string rather than a dash when nothing
// applies.
QString DescribeOptions(TMissionData Data)
{
    static const std::pair<quint16, const char *> Bits[] = {
        {0x1, "Marker function"}, {0x2, "Confirmation function"}, {0x4, "Status indication"}};
    QString s;
    for (const auto &[bit, item] : Bits)
        if (Data.options & bit)
            s = AppendListItem2(s, QString::fromLatin1(item));
    // Ring buffer mode is listed when rec_ctrl bit 0x80 is clear.
    if (!(Data.rec_ctrl & 0x80))
        s = AppendListItem2(s, QStringLiteral("Ring buffer mode"));
    return s;
}

bool DataBegin(const TEventList &Events, const TSensorList &Sensors, double &dBegin)
{
    return DataLimit(Events, Sensors, false, dBegin);
}

bool DataEnd(const TEventList &Events, const TSensorList &Sensors, double &dEnd)
{
    return DataLimit(Events, Sensors, true, dEnd);
}

// Texts that a branch does not set stay empty, with their flags false.
TMissionTexts UpdateMissionDetails(const TMissionData &Data, const TEventList &Events,
                                   const TSensorList &Sensors, bool bNoShockData,
                                   const QString &sDateFormat)
{
    TMissionTexts t;
    t.sID = Data.sID;
    t.sTitle = Data.sTitle;
    t.sOperator = Data.sOperator;
    // Without shock data the event count is forced to "0", and the total intensity is set to "0"
    // through its flag.
    if (bNoShockData) {
        t.sEventsNo = QStringLiteral("0");
        t.bSetTotalIntensity = true;
        t.sTotalIntensity = QStringLiteral("0");
    } else {
        t.sEventsNo = QString::number(Events.Count());
    }
    // The data end is worked out before the branch because both branches can fall back to it.
    double dataEnd = 0;
    const bool hasDataEnd = DataEnd(Events, Sensors, dataEnd);
    const QString dataEndText = hasDataEnd ? ReportDateTime(sDateFormat, dataEnd) : Dash;
    if (Data.bValid) {
        t.sBeginTime = ReportDateTime(sDateFormat, Data.rec_starttime);
        // The recorded end is used only when it is finite and strictly after the recorded start.
        // For example, an end equal to the start shows the data's end instead.
        t.sEndTime = Data.rec_endtime > Data.rec_starttime && std::isfinite(Data.rec_endtime)
                         ? ReportDateTime(sDateFormat, Data.rec_endtime)
                         : dataEndText;
        // The configuration texts come only from a valid mission block.
        t.bHasConfiguration = true;
        t.sFirmware = Data.sZulType + QStringLiteral(" v") + Data.sZulVersion;
        t.sShockCtrl = DescribeShockControl(Data);
        t.sRecordCtrl = DescribeRecordControl(Data);
        t.sEnvData = DescribeEnvironmentalData(Data);
        t.sOptions = DescribeOptions(Data);
    } else {
        double begin = 0;
        // With no valid block, the begin time is the earliest event or sample time, or a dash.
        t.sBeginTime = DataBegin(Events, Sensors, begin) ? ReportDateTime(sDateFormat, begin) : Dash;
        t.sEndTime = dataEndText;
    }
    return t;
}
