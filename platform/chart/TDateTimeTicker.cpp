/*
 * Generates date-time ticks for axis keys counted in days from kEpoch, with a fraction for the
 * time of day. getTickStep first picks a step from the range size and a target tick count, which
 * comes from the axis length and the label size when an axis is attached. It stores that step in
 * FStep. getSubTickCount and createTickVector then read FStep, so each tick pass needs getTickStep
 * to run first. Steps below a day are laid out in whole milliseconds, day steps by day number, and
 * month and year steps through QDate.
 */
#include "TDateTimeTicker.h"

#include "ToolkitFormat.h"

#include <QDate>
#include <QFontMetrics>
#include <QStringList>
#include <array>
#include <cmath>

namespace
{

constexpr double kMsPerDay = 86400000.0;
// Day numbers of 0001-01-01 and 9999-12-31 in the toolkit's count.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958465.0;
// Day 0 of the key scale is this date. DayToDate and DateToDay convert between keys and QDate
// through it.
const QDate kEpoch(1899, 12, 30);

using TUnit = TDateTimeTicker::TUnit;
using TStep = TDateTimeTicker::TStep;

// Listed from smallest to largest, because ChooseStep returns the first entry that fits. Every
// entry below one day divides a day exactly.
constexpr std::array kSteps = {
    TStep{TUnit::Millisecond, 1},   TStep{TUnit::Millisecond, 2},   TStep{TUnit::Millisecond, 5},
    TStep{TUnit::Millisecond, 10},  TStep{TUnit::Millisecond, 20},  TStep{TUnit::Millisecond, 50},
    TStep{TUnit::Millisecond, 100}, TStep{TUnit::Millisecond, 200}, TStep{TUnit::Millisecond, 500},
    TStep{TUnit::Second, 1},        TStep{TUnit::Second, 2},        TStep{TUnit::Second, 5},
    TStep{TUnit::Second, 10},       TStep{TUnit::Second, 15},       TStep{TUnit::Second, 30},
    TStep{TUnit::Minute, 1},        TStep{TUnit::Minute, 2},        TStep{TUnit::Minute, 5},
    TStep{TUnit::Minute, 10},       TStep{TUnit::Minute, 15},       TStep{TUnit::Minute, 30},
    TStep{TUnit::Hour, 1},          TStep{TUnit::Hour, 2},          TStep{TUnit::Hour, 3},
    TStep{TUnit::Hour, 6},          TStep{TUnit::Hour, 12},         TStep{TUnit::Day, 1},
    TStep{TUnit::Day, 2},           TStep{TUnit::Day, 7},           TStep{TUnit::Day, 14},
    TStep{TUnit::Month, 1},         TStep{TUnit::Month, 2},         TStep{TUnit::Month, 3},
    TStep{TUnit::Month, 6},         TStep{TUnit::Year, 1},
};

// Steps below one day in whole milliseconds.
qint64 StepMs(const TStep &step)
{
    switch (step.Unit) {
    case TUnit::Millisecond:
        return step.iCount;
    case TUnit::Second:
        return step.iCount * 1000LL;
    case TUnit::Minute:
        return step.iCount * 60000LL;
    case TUnit::Hour:
        return step.iCount * 3600000LL;
    // Day, Month and Year yield 0, which tells TickKeys to use its calendar paths.
    default:
        return 0;
    }
}

// The key of a time in milliseconds, built like an encoded date-time (day + fraction), so
// that a tick and the same date-time encoded elsewhere are the same double.
double KeyOfMs(qint64 iMs)
{
    const qint64 iMsPerDay = 86400000;
    qint64 iDay = iMs / iMsPerDay;
    // Floor division for negative times. For example, −1 ms gives day −1 and a fraction of
    // 86399999/86400000.
    if (iMs % iMsPerDay != 0 && iMs < 0)
        --iDay;
    return double(iDay) + double(iMs - iDay * iMsPerDay) / kMsPerDay;
}

QDate DayToDate(qint64 iDay)
{
    return kEpoch.addDays(iDay);
}
double DateToDay(const QDate &date)
{
    return double(kEpoch.daysTo(date));
}

// Months since year 0, for calendar stepping.
qint64 MonthIndex(const QDate &date)
{
    return qint64(date.year()) * 12 + (date.month() - 1);
}
QDate MonthStart(qint64 iMonthIndex)
{
    // Floor division, so that month index −1 gives year −1 and month 12.
    const qint64 iYear = iMonthIndex >= 0 ? iMonthIndex / 12 : (iMonthIndex - 11) / 12;
    const int iMonth = int(iMonthIndex - iYear * 12) + 1;
    return QDate(int(iYear), iMonth, 1);
}

// The largest multiple of n that is <= v.
qint64 FloorTo(qint64 v, qint64 n)
{
    qint64 q = v / n;
    // For example, FloorTo(−7, 5): q = −1 becomes −2, which gives −10.
    if (v % n != 0 && v < 0)
        --q;
    return q * n;
}

} // namespace

double TDateTimeTicker::TStep::Days() const
{
    switch (Unit) {
    case TUnit::Day:
        return iCount;
    case TUnit::Month:
        return iCount * 30.436875;
    case TUnit::Year:
        return iCount * 365.2425;
    default:
        return double(StepMs(*this)) / kMsPerDay;
    }
}

TDateTimeTicker::TDateTimeTicker(const QString &sPattern) : FPattern(sPattern)
{
    setTickCount(5);
}

TDateTimeTicker::TStep TDateTimeTicker::ChooseStep(double dRangeDays, int iTargetTicks)
{
    const int iTarget = std::max(1, iTargetTicks);
    // An invalid or empty range falls back to the smallest step.
    if (!std::isfinite(dRangeDays) || dRangeDays <= 0)
        return kSteps.front();
    for (const TStep &step : kSteps)
        if (dRangeDays / step.Days() <= iTarget)
            return step;
    // Years: 1, 2, 5, 10, 20, 50, ...
    double dYears = dRangeDays / 365.2425 / iTarget;
    double dMagnitude = std::pow(10.0, std::floor(std::log10(dYears)));
    int iCount = 1;
    for (int iMantissa : {1, 2, 5, 10}) {
        if (iMantissa * dMagnitude >= dYears) {
            // The cap keeps the count inside int range.
            iCount = int(std::min(1e6, iMantissa * dMagnitude));
            break;
        }
    }
    return TStep{TUnit::Year, std::max(1, iCount)};
}

QVector<double> TDateTimeTicker::TickKeys(const TStep &step, const QCPRange &range)
{
    QVector<double> ticks;
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper) || range.upper < range.lower)
        return ticks;
    // Ranges outside the day span that kFirstDay and kLastDay allow produce no ticks.
    if (range.lower < kFirstDay || range.upper > kLastDay + 1)
        return ticks;
    // Far more ticks than any axis can show means a step that does not fit the range.
    constexpr int kMaxTicks = 10000;
    if ((range.upper - range.lower) / step.Days() > kMaxTicks)
        return ticks;

    if (const qint64 iStepMs = StepMs(step); iStepMs > 0) {
        // Each sub-day step divides a day, so multiples counted from midnight of day 0 fall on
        // round times of every day.
        const qint64 iLow = qint64(std::floor(range.lower * kMsPerDay));
        const qint64 iHigh = qint64(std::ceil(range.upper * kMsPerDay));
        for (qint64 t = FloorTo(iLow, iStepMs); t <= iHigh + iStepMs; t += iStepMs) {
            ticks.append(KeyOfMs(t));
            // One tick past the upper end is emitted before stopping.
            if (t > iHigh)
                break;
        }
        return ticks;
    }
    if (step.Unit == TUnit::Day) {
        const qint64 iLow = qint64(std::floor(range.lower));
        const qint64 iHigh = qint64(std::ceil(range.upper));
        // Weeks start on Mondays (day 2 of the count was a Monday).
        const qint64 iOrigin = step.iCount % 7 == 0 ? 2 : 0;
        // For 7- and 14-day steps, ticks fall where d − 2 is a multiple of the step. For example,
        // with iLow 10 and a step of 7, FloorTo(8, 7) + 2 gives 9.
        for (qint64 d = FloorTo(iLow - iOrigin, step.iCount) + iOrigin; d <= iHigh + step.iCount;
             d += step.iCount) {
            ticks.append(double(d));
            if (d > iHigh)
                break;
        }
        return ticks;
    }
    // A year step is handled as 12 × count months.
    const int iMonths = step.Unit == TUnit::Month ? step.iCount : step.iCount * 12;
    const qint64 iLow = MonthIndex(DayToDate(qint64(std::floor(range.lower))));
    // Adding one month takes in the month after the one holding the upper end.
    const qint64 iHigh = MonthIndex(DayToDate(qint64(std::floor(range.upper)))) + 1;
    for (qint64 m = FloorTo(iLow, iMonths); m <= iHigh + iMonths; m += iMonths) {
        const QDate date = MonthStart(m);
        // MonthStart can name dates that QDate rejects, and those are skipped.
        if (!date.isValid())
            continue;
        const double dDay = DateToDay(date);
        ticks.append(dDay);
        if (dDay > range.upper)
            break;
    }
    return ticks;
}

// Counts are chosen so sub-ticks land on round values. For example, 6 hours gives 5, one per hour;
// 7 days gives 6, one per day; 1 year gives 3, one per quarter.
int TDateTimeTicker::SubTickCount(const TStep &step)
{
    switch (step.Unit) {
    case TUnit::Month:
        return step.iCount > 1 ? step.iCount - 1 : 0;
    case TUnit::Year:
        // For example, 10 years gives 4, so sub-ticks fall every 2 years, and 2 years gives 1, so
        // they fall yearly.
        return step.iCount == 1 ? 3 : (step.iCount % 5 == 0 ? 4 : 1);
    case TUnit::Day:
        return step.iCount == 7 ? 6 : (step.iCount == 14 ? 1 : 3);
    case TUnit::Hour:
        return step.iCount == 1 ? 3 : step.iCount - 1;
    default:
        break;
    }
    switch (step.iCount) {
    case 1:
    case 10:
    case 100:
        return 4;
    case 2:
    case 20:
    case 200:
        return 1;
    case 15:
    case 30:
        return 2;
    default:
        return 4;
    }
}

QString TDateTimeTicker::Label(double dKey) const
{
    return ToolkitFormat::FormatDateTime(FPattern, dKey);
}

int TDateTimeTicker::TargetTicks(const QCPRange &range) const
{
    // Without an axis, tickCount is the target, which the constructor sets to 5.
    if (!FAxis)
        return tickCount();
    const int iLength = FAxis->orientation() == Qt::Horizontal ? FAxis->axisRect()->width()
                                                               : FAxis->axisRect()->height();
    if (iLength <= 0)
        return tickCount();
    const QFontMetrics metrics(FAxis->tickLabelFont());
    int iLabelSize = 0;
    // The label at the range's middle serves as a sample. A horizontal axis measures the widest
    // line; a vertical one uses line height times the number of lines.
    const QStringList lines = Label((range.lower + range.upper) / 2).split(QLatin1Char('\n'));
    for (const QString &sLine : lines)
        iLabelSize = std::max(iLabelSize, metrics.horizontalAdvance(sLine));
    if (FAxis->orientation() == Qt::Vertical)
        iLabelSize = metrics.height() * int(lines.size());
    // For example, an 800 px axis with 84 px labels and 16 px spacing gives 800 / 100 = 8 ticks.
    return std::max(1, iLength / std::max(1, iLabelSize + FLabelSpacing));
}

double TDateTimeTicker::getTickStep(const QCPRange &range)
{
    FStep = ChooseStep(range.size(), TargetTicks(range));
    // The step is returned in days, the key unit of the range.
    return FStep.Days();
}

int TDateTimeTicker::getSubTickCount(double)
{
    return SubTickCount(FStep);
}

QString TDateTimeTicker::getTickLabel(double dTick, const QLocale &, QChar, int)
{
    return Label(dTick);
}

QVector<double> TDateTimeTicker::createTickVector(double, const QCPRange &range)
{
    return TickKeys(FStep, range);
}
