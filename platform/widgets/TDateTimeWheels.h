#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// What a date-time wheel picker shows and does, without a widget: six wheels (year, month,
// day, hour, minute, second), each showing its value in the middle line and the values one
// turn away above and below it. The value is a date-time in days since 1899-12-30, kept
// exactly as set until a wheel changes it; the milliseconds are not shown and a turn keeps
// them.
//
// A turn carries into the larger fields (a second past 59 moves the minute, a day past the
// month's last moves the month), and the day keeps to the month's day count when the month
// or the year changes (31 March one month on is 30 April). Turns stop at the first and the
// last second of the years 1 to 9999.
class TDateTimeWheels
{
public:
    enum TWheel { Year, Month, Day, Hour, Minute, Second };
    static constexpr int WheelCount = 6;

    explicit TDateTimeWheels(double dDays = 100.0);

    double Value() const { return FValue; }
    // False, and nothing changes, for a value outside the years 1 to 9999 or not a number.
    // Digits typed and not yet applied are dropped.
    bool SetValue(double dDays);

    // The field a wheel shows in its middle line.
    int Field(int iWheel) const;
    // The text of a wheel's line: iLine -1 above, 0 the middle, +1 below. The middle line of
    // the wheel being typed on shows the digits typed so far; a line with no value (beyond
    // the first or last date) is empty.
    QString LineText(int iWheel, int iLine) const;

    // Turns a wheel by iSteps (negative: towards the values above). True when the value
    // changed.
    bool Turn(int iWheel, int iSteps);

    static bool IsLeapYear(int iYear);
    static int DaysInMonth(int iYear, int iMonth);

    // The wheel that keys act on. Choosing a wheel, or moving to the next one (Left and
    // Right stop at the outer wheels), applies digits typed on the one left. True when that
    // changed the value.
    int Current() const { return FCurrent; }
    bool SetCurrent(int iWheel);
    bool MoveCurrent(int iDelta);

    // A digit typed on the current wheel. The digits make a number that sets the wheel once
    // it has the wheel's width (four for the year, two for the others) or once no further
    // digit could keep it on the wheel ("3" on the month wheel is March, "1" waits for a
    // second digit). A number beyond the wheel's last value gives the last (a day 31 in
    // April gives 30). True when the value changed.
    bool TypeDigit(int iDigit);
    // The digits typed and not yet applied; empty when none.
    const QString &Pending() const { return FPending; }
    // Applies the pending digits now; a number below the wheel's first value (a month 0)
    // is dropped. True when the value changed.
    bool ApplyPending();
    void DropPending() { FPending.clear(); }

    // Where the wheels lie in an area of the given size: side by side, the year wider, a
    // gap between the date and the time; three lines of a third of the height each.
    static QRect WheelRect(const QSize &Area, int iWheel);
    static QRect LineRect(const QSize &Area, int iWheel, int iLine);
    struct THit {
        int iWheel;
        int iLine; // -1 above, 0 middle, +1 below
        bool operator==(const THit &) const = default;
    };
    // The wheel and line under a point; none in the gap or outside the area.
    static std::optional<THit> HitTest(const QSize &Area, const QPoint &Pos);

private:
    struct TParts {
        int Y, Mo, D, H, Mi, S, Ms;
    };
    TParts Parts() const;
    bool SetParts(const TParts &P);
    static int FieldOf(const TParts &P, int iWheel);
    static int FirstOf(int iWheel);
    static int LastOf(const TParts &P, int iWheel);
    static TParts Turned(TParts P, int iWheel, int iSteps);
    static TParts WithField(TParts P, int iWheel, int iValue);

    double FValue = 100.0;
    int FCurrent = Year;
    QString FPending;
};
