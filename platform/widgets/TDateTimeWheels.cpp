/*
 * Keeps the value as a day count, converting it to calendar fields through ToolkitFormat on each
 * read and back through SetParts after each edit. Turned works on one linear count, months for the
 * year and month wheels and seconds for the rest, so carries into larger fields come out of floor
 * division. WithField sets one field and clamps it. Typed digits collect in FPending and reach the
 * value only through ApplyPending, which TypeDigit and SetCurrent also call, while Turn and
 * SetValue drop them. The layout functions are static and take any area size, split into width
 * shares and thirds of the height.
 */
#include "TDateTimeWheels.h"

#include "ToolkitFormat.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr qint64 SecondsPerDay = 86400;

// Widths of the wheels and of the gap between the date and the time, in shares of the area.
constexpr std::array<int, TDateTimeWheels::WheelCount> WheelShares = {3, 2, 2, 2, 2, 2};
constexpr int GapShares = 1;
// Must equal the sum of WheelShares plus the gap: 3 + 2 * 5 + 1 = 14.
constexpr int TotalShares = 3 + 2 * 5 + GapShares;

// Shares to the left of a wheel, plus the gap for the time wheels. For Hour: 3 + 2 + 2, plus 1,
// gives 8.
int ShareStart(int iWheel)
{
    int s = 0;
    for (int i = 0; i < iWheel; ++i)
        s += WheelShares[size_t(i)];
    return iWheel > TDateTimeWheels::Day ? s + GapShares : s;
}

// Rounds towards negative infinity. FloorDiv(-1, 12) is -1, where -1 / 12 is 0, so negative counts
// split into a valid quotient and a non-negative remainder.
qint64 FloorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

TDateTimeWheels::TDateTimeWheels(double dDays)
{
    SetValue(dDays);
}

bool TDateTimeWheels::SetValue(double dDays)
{
    // The finiteness test rejects NaN and infinities before conversion, and the conversion must
    // give a valid date-time.
    if (!std::isfinite(dDays) || !ToolkitFormat::DaysToDateTime(dDays).isValid())
        return false;
    FValue = dDays;
    FPending.clear();
    return true;
}

TDateTimeWheels::TParts TDateTimeWheels::Parts() const
{
    const QDateTime dt = ToolkitFormat::DaysToDateTime(FValue);
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}

bool TDateTimeWheels::SetParts(const TParts &P)
{
    // An edit that leaves every field as it was keeps FValue untouched and returns false, so the
    // stored value stays exactly as set.
    const TParts now = Parts();
    if (P.Y == now.Y && P.Mo == now.Mo && P.D == now.D && P.H == now.H && P.Mi == now.Mi &&
        P.S == now.S && P.Ms == now.Ms)
        return false;
    const double d = ToolkitFormat::EncodeDateTime(P.Y, P.Mo, P.D, P.H, P.Mi, P.S, P.Ms);
    // A value the encoding cannot represent leaves FValue unchanged.
    if (!std::isfinite(d))
        return false;
    FValue = d;
    return true;
}

bool TDateTimeWheels::IsLeapYear(int iYear)
{
    return QDate::isLeapYear(iYear);
}

int TDateTimeWheels::DaysInMonth(int iYear, int iMonth)
{
    if (iMonth < 1 || iMonth > 12)
        return 0;
    return QDate(iYear, iMonth, 1).daysInMonth();
}

int TDateTimeWheels::FieldOf(const TParts &P, int iWheel)
{
    switch (iWheel) {
    case Year:
        return P.Y;
    case Month:
        return P.Mo;
    case Day:
        return P.D;
    case Hour:
        return P.H;
    case Minute:
        return P.Mi;
    case Second:
        return P.S;
    default:
        return 0;
    }
}

int TDateTimeWheels::FirstOf(int iWheel)
{
    return iWheel <= Day ? 1 : 0;
}

// Only the day's last value depends on the other fields; DaysInMonth(2024, 2) gives 29.
int TDateTimeWheels::LastOf(const TParts &P, int iWheel)
{
    switch (iWheel) {
    case Year:
        return 9999;
    case Month:
        return 12;
    case Day:
        return DaysInMonth(P.Y, P.Mo);
    case Hour:
        return 23;
    default:
        return 59;
    }
}

int TDateTimeWheels::Field(int iWheel) const
{
    return FieldOf(Parts(), iWheel);
}

TDateTimeWheels::TParts TDateTimeWheels::Turned(TParts P, int iWheel, int iSteps)
{
    // Turns past either limit return these, keeping the milliseconds.
    const TParts first{1, 1, 1, 0, 0, 0, P.Ms};
    const TParts last{9999, 12, 31, 23, 59, 59, P.Ms};
    if (iWheel == Year || iWheel == Month) {
        // December 2024 turned one month: 2024 * 12 + 11 + 1 = 24300, so y = 2025 and Mo = 1. The
        // day then keeps within the month, so 31 January plus one month is 29 February 2024.
        const qint64 months =
            qint64(P.Y) * 12 + (P.Mo - 1) + qint64(iSteps) * (iWheel == Year ? 12 : 1);
        const qint64 y = FloorDiv(months, 12);
        if (y < 1)
            return first;
        if (y > 9999)
            return last;
        P.Y = int(y);
        P.Mo = int(months - y * 12) + 1;
        P.D = std::min(P.D, DaysInMonth(P.Y, P.Mo));
        return P;
    }
    static constexpr std::array<qint64, WheelCount> Unit = {0, 0, SecondsPerDay, 3600, 60, 1};
    if (iWheel < Day || iWheel > Second)
        return P;
    // Seconds counted from Julian day 0. At 23:59:30, turning the second wheel 45 steps crosses
    // midnight, and FloorDiv moves the day on.
    const qint64 seconds = QDate(P.Y, P.Mo, P.D).toJulianDay() * SecondsPerDay +
                           (P.H * 60LL + P.Mi) * 60 + P.S + qint64(iSteps) * Unit[size_t(iWheel)];
    const qint64 day = FloorDiv(seconds, SecondsPerDay);
    if (day < QDate(1, 1, 1).toJulianDay())
        return first;
    if (day > QDate(9999, 12, 31).toJulianDay())
        return last;
    const QDate d = QDate::fromJulianDay(day);
    const qint64 s = seconds - day * SecondsPerDay;
    // After floor division s lies in 0 to 86399, so the hour is 0 to 23.
    return {d.year(), d.month(), d.day(), int(s / 3600), int(s / 60 % 60), int(s % 60), P.Ms};
}

TDateTimeWheels::TParts TDateTimeWheels::WithField(TParts P, int iWheel, int iValue)
{
    // Clamps to the wheel's range, with the day's last value from the current month. The later
    // clamp keeps the day within the month after a year or month change, so month 2 typed on 31
    // January 2023 gives the 28th.
    iValue = std::clamp(iValue, FirstOf(iWheel), LastOf(P, iWheel));
    switch (iWheel) {
    case Year:
        P.Y = iValue;
        break;
    case Month:
        P.Mo = iValue;
        break;
    case Day:
        P.D = iValue;
        break;
    case Hour:
        P.H = iValue;
        break;
    case Minute:
        P.Mi = iValue;
        break;
    case Second:
        P.S = iValue;
        break;
    default:
        return P;
    }
    P.D = std::min(P.D, DaysInMonth(P.Y, P.Mo));
    return P;
}

QString TDateTimeWheels::LineText(int iWheel, int iLine) const
{
    if (iWheel < 0 || iWheel >= WheelCount || iLine < -1 || iLine > 1)
        return {};
    if (iLine == 0 && iWheel == FCurrent && !FPending.isEmpty())
        return FPending;
    const TParts now = Parts();
    // A neighbour line is the value turned one step. If the limits leave the field unchanged, as
    // the line below year 9999 does, the line is empty.
    const TParts shown = iLine == 0 ? now : Turned(now, iWheel, iLine);
    if (iLine != 0 && FieldOf(shown, iWheel) == FieldOf(now, iWheel))
        return {};
    // Zero-padded: year 5 shows as "0005", minute 7 as "07".
    return QStringLiteral("%1").arg(FieldOf(shown, iWheel), iWheel == Year ? 4 : 2, 10,
                                    QLatin1Char('0'));
}

bool TDateTimeWheels::Turn(int iWheel, int iSteps)
{
    // Any turn drops typed digits, even one that then changes nothing.
    FPending.clear();
    if (iWheel < 0 || iWheel >= WheelCount || iSteps == 0)
        return false;
    return SetParts(Turned(Parts(), iWheel, iSteps));
}

bool TDateTimeWheels::SetCurrent(int iWheel)
{
    if (iWheel < 0 || iWheel >= WheelCount || iWheel == FCurrent)
        return false;
    // Applied before switching, since ApplyPending acts on the current wheel.
    const bool changed = ApplyPending();
    FCurrent = iWheel;
    return changed;
}

bool TDateTimeWheels::MoveCurrent(int iDelta)
{
    // Clamped, so at an outer wheel the target is the same wheel, and SetCurrent returns false
    // without applying digits.
    return SetCurrent(std::clamp(FCurrent + iDelta, 0, WheelCount - 1));
}

bool TDateTimeWheels::TypeDigit(int iDigit)
{
    if (iDigit < 0 || iDigit > 9)
        return false;
    FPending += QChar(u'0' + iDigit);
    const int width = FCurrent == Year ? 4 : 2;
    const int number = FPending.toInt();
    // On the month wheel, "1" waits because 10 could still follow, while "3" applies at once since
    // 30 exceeds 12. On the year wheel a single "0" waits.
    if (FPending.size() < width && number * 10 <= LastOf(Parts(), FCurrent))
        return false;
    return ApplyPending();
}

bool TDateTimeWheels::ApplyPending()
{
    if (FPending.isEmpty())
        return false;
    const int number = FPending.toInt();
    FPending.clear();
    // A number below the wheel's first value, such as "00" on the month wheel, is dropped.
    if (number < FirstOf(FCurrent))
        return false;
    return SetParts(WithField(Parts(), FCurrent, number));
}

QRect TDateTimeWheels::WheelRect(const QSize &Area, int iWheel)
{
    if (iWheel < 0 || iWheel >= WheelCount)
        return {};
    const auto x = [&Area](int iShares) {
        // The product is taken in 64 bits before dividing. Each wheel's right edge is the next
        // one's left, so wheels neither overlap nor leave slivers.
        return int(qint64(Area.width()) * iShares / TotalShares);
    };
    const int start = ShareStart(iWheel);
    const int left = x(start);
    return QRect(left, 0, x(start + WheelShares[size_t(iWheel)]) - left, Area.height());
}

QRect TDateTimeWheels::LineRect(const QSize &Area, int iWheel, int iLine)
{
    const QRect wheel = WheelRect(Area, iWheel);
    if (wheel.isNull() || iLine < -1 || iLine > 1)
        return {};
    // A height of 108 gives row edges at 0, 36, 72 and 108.
    const auto y = [&Area](int iRow) { return int(qint64(Area.height()) * iRow / 3); };
    const int top = y(iLine + 1);
    return QRect(wheel.left(), top, wheel.width(), y(iLine + 2) - top);
}

std::optional<TDateTimeWheels::THit> TDateTimeWheels::HitTest(const QSize &Area, const QPoint &Pos)
{
    // Points in the gap or outside every line fall through to nullopt.
    for (int w = 0; w < WheelCount; ++w)
        for (int line = -1; line <= 1; ++line)
            if (LineRect(Area, w, line).contains(Pos))
                return THit{w, line};
    return std::nullopt;
}
