// The date-time wheels without a widget: turning with carry, the month's day count, typed
// digits and where the wheels lie; then the picker widget driven with the mouse and keys.

#include "TDateTimeWheelPicker.h"
#include "TDateTimeWheels.h"
#include "ToolkitFormat.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace
{

using W = TDateTimeWheels;

// The pattern Text formats with. In it "mm" is the month and "nn" the minute, as the expected
// strings below show. In the Qt pattern in At, "MM" is the month and "mm" the minute.
constexpr const char *Pattern = "yyyy-mm-dd hh:nn:ss.zzz";

// Parses a fixed "yyyy-MM-dd HH:mm:ss.zzz" string with Qt and turns it into the toolkit's day
// count. A mistyped case string gives a non-finite count and is reported here, naming the string,
// rather than later as an unexplained mismatch.
double At(const char *sText)
{
    const QDateTime dt = QDateTime::fromString(QString::fromLatin1(sText),
                                               QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const double d = ToolkitFormat::DateTimeToDays(dt);
    EXPECT_TRUE(std::isfinite(d)) << sText;
    return d;
}

// Formats a day count with Pattern, so the tests compare the whole value, down to the
// milliseconds, as one string.
std::string Text(double dDays)
{
    return ToolkitFormat::FormatDateTime(QString::fromLatin1(Pattern), dDays).toStdString();
}

// Reads the wheels' value, not their pending digits, so typed digits that have not been applied do
// not show here.
std::string Text(const W &w)
{
    return Text(w.Value());
}

// Each case starts the wheels at sFrom and turns one wheel; a turn carries into the larger fields
// and keeps the day within the month. For example, 25 hour steps from 22:30 on the 5th give 23:30
// on the 6th. A month step from 31 January gives the 28th or 29th of February, and -13 months from
// January 2024 gives December 2022. A year step from 29 February 2024 gives the 28th in 2025 but
// the 29th four years on. Smaller fields, such as the .250 milliseconds, are kept.
TEST(DateTimeWheels, TurnsCarryAndKeepTheMonthsDays)
{
    struct TCase {
        const char *sFrom;
        int iWheel, iSteps;
        const char *sTo;
    };
    const TCase cases[] = {
        {"2023-12-31 23:59:59.000", W::Second, 1, "2024-01-01 00:00:00.000"},
        {"2024-01-01 00:00:00.000", W::Minute, -1, "2023-12-31 23:59:00.000"},
        {"2024-05-05 10:00:00.250", W::Minute, 1, "2024-05-05 10:01:00.250"},
        {"2024-05-05 22:30:00.000", W::Hour, 25, "2024-05-06 23:30:00.000"},
        {"2024-02-28 12:00:00.000", W::Day, 1, "2024-02-29 12:00:00.000"},
        {"2023-02-28 12:00:00.000", W::Day, 1, "2023-03-01 12:00:00.000"},
        {"2024-03-01 00:00:00.000", W::Day, -1, "2024-02-29 00:00:00.000"},
        {"2023-03-01 00:00:00.000", W::Day, -1, "2023-02-28 00:00:00.000"},
        {"1900-02-28 00:00:00.000", W::Day, 1, "1900-03-01 00:00:00.000"},
        {"2000-02-28 00:00:00.000", W::Day, 1, "2000-02-29 00:00:00.000"},
        {"2023-01-31 08:00:00.000", W::Month, 1, "2023-02-28 08:00:00.000"},
        {"2024-01-31 08:00:00.000", W::Month, 1, "2024-02-29 08:00:00.000"},
        {"2024-03-31 08:00:00.000", W::Month, 1, "2024-04-30 08:00:00.000"},
        {"2023-12-15 08:00:00.000", W::Month, 1, "2024-01-15 08:00:00.000"},
        {"2024-01-15 08:00:00.000", W::Month, -13, "2022-12-15 08:00:00.000"},
        {"2024-02-29 08:00:00.000", W::Year, 1, "2025-02-28 08:00:00.000"},
        {"2024-02-29 08:00:00.000", W::Year, 4, "2028-02-29 08:00:00.000"},
        // Before the days' origin the days count down: the carry must still go forward.
        {"1899-12-29 23:59:59.000", W::Second, 1, "1899-12-30 00:00:00.000"},
        {"1899-12-30 00:00:00.000", W::Hour, -1, "1899-12-29 23:00:00.000"},
        // Turns stop at the first and last second of the years 1 to 9999.
        {"9999-06-15 08:00:00.000", W::Year, 1, "9999-12-31 23:59:59.000"},
        {"0001-01-01 00:00:30.000", W::Minute, -1, "0001-01-01 00:00:00.000"},
    };
    for (const TCase &c : cases) {
        W w(At(c.sFrom));
        // Turn returns true when the value moved.
        EXPECT_TRUE(w.Turn(c.iWheel, c.iSteps)) << c.sFrom << " wheel " << c.iWheel;
        EXPECT_EQ(Text(w), c.sTo) << c.sFrom << " wheel " << c.iWheel;
    }

    // At a limit a turn changes nothing and the value stays exactly as set.
    for (const auto &[sFrom, iWheel, iSteps] :
         {std::tuple{"9999-12-31 23:59:59.000", int(W::Second), 1},
          std::tuple{"0001-01-01 00:00:00.000", int(W::Year), -1},
          std::tuple{"2024-01-01 00:00:00.000", int(W::Day), 0}}) {
        // At a limit, and also for zero steps, Turn returns false. The value is compared with
        // EXPECT_EQ, not a tolerance, so even a rounding change in the double would fail.
        W w(At(sFrom));
        const double before = w.Value();
        EXPECT_FALSE(w.Turn(iWheel, iSteps)) << sFrom;
        EXPECT_EQ(w.Value(), before) << sFrom;
    }
}

// February has 29 days in years divisible by 4, except centuries not divisible by 400: 1900 and
// 2100 have 28 and 2000 has 29. Months outside 1 to 12 give 0.
TEST(DateTimeWheels, DaysPerMonthFollowTheLeapYears)
{
    struct TCase {
        int iYear, iMonth, iDays;
    };
    const TCase cases[] = {{2023, 1, 31}, {2023, 2, 28}, {2024, 2, 29}, {1900, 2, 28},
                           {2000, 2, 29}, {2100, 2, 28}, {2023, 4, 30}, {2023, 12, 31},
                           {2023, 0, 0},  {2023, 13, 0}};
    for (const TCase &c : cases)
        EXPECT_EQ(W::DaysInMonth(c.iYear, c.iMonth), c.iDays) << c.iYear << "-" << c.iMonth;
}

// Each wheel shows its value in the middle and the values one turn away around it; there
// is nothing beyond the last date.
TEST(DateTimeWheels, LinesShowTheNeighbours)
{
    struct TCase {
        const char *sAt;
        int iWheel;
        const char *sAbove, *sMiddle, *sBelow;
    };
    // The lines above and below show the field of the value one turn back or forward, not the
    // field minus or plus one. Above 1 March 2024 is "29", from 29 February; below 28 February
    // 2023 is "01", from 1 March. Past 9999-12-31 23:59:59 or before 0001-01-01 the line is empty.
    const TCase cases[] = {
        {"2024-03-01 00:00:00.000", W::Day, "29", "01", "02"},
        {"2023-03-01 00:00:00.000", W::Day, "28", "01", "02"},
        {"2023-02-28 00:00:00.000", W::Day, "27", "28", "01"},
        {"2024-02-28 00:00:00.000", W::Day, "27", "28", "29"},
        {"2024-01-15 00:00:00.000", W::Month, "12", "01", "02"},
        {"2024-01-15 00:00:00.000", W::Year, "2023", "2024", "2025"},
        {"2024-01-15 00:00:00.000", W::Hour, "23", "00", "01"},
        {"2024-01-15 10:59:00.000", W::Minute, "58", "59", "00"},
        {"2024-01-15 10:59:07.999", W::Second, "06", "07", "08"},
        {"9999-12-31 23:59:59.000", W::Second, "58", "59", ""},
        {"9999-12-31 23:59:59.000", W::Year, "9998", "9999", ""},
        {"0001-01-01 00:00:00.000", W::Month, "", "01", "02"},
    };
    for (const TCase &c : cases) {
        const W w(At(c.sAt));
        EXPECT_EQ(w.LineText(c.iWheel, -1).toStdString(), c.sAbove) << c.sAt;
        EXPECT_EQ(w.LineText(c.iWheel, 0).toStdString(), c.sMiddle) << c.sAt;
        EXPECT_EQ(w.LineText(c.iWheel, 1).toStdString(), c.sBelow) << c.sAt;
    }
}

// Digits typed on a wheel, then the wheel moved on: what the value became and what waits.
TEST(DateTimeWheels, TypedDigitsSetTheCurrentWheel)
{
    // sPending holds the digits typed but not yet applied to the value.
    struct TCase {
        const char *sFrom;
        int iWheel;
        const char *sKeys; // digits; ">" moves to the next wheel
        const char *sTo;
        const char *sPending;
    };
    // In these cases a digit waits while another digit could still follow it, and is applied at
    // once otherwise or on the move to the next wheel. Month "3" applies at once, while month "1"
    // waits because 10 to 12 may follow. "13" becomes 12; "00" and year "0" change nothing; year
    // "987>" becomes 0987. A day beyond the month becomes its last day (31 April gives the 30th).
    // In "1>2" the day 1 is applied and "2" waits on the hour wheel.
    const TCase cases[] = {
        {"2023-06-10 08:00:00.000", W::Year, "202", "2023-06-10 08:00:00.000", "202"},
        {"2023-06-10 08:00:00.000", W::Year, "2024", "2024-06-10 08:00:00.000", ""},
        {"2024-02-29 08:00:00.000", W::Year, "2023", "2023-02-28 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Year, "987>", "0987-06-10 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Year, "0>", "2023-06-10 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Month, "3", "2023-03-10 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Month, "1", "2023-06-10 08:00:00.000", "1"},
        {"2023-06-10 08:00:00.000", W::Month, "1>", "2023-01-10 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Month, "12", "2023-12-10 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Month, "13", "2023-12-10 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Month, "00", "2023-06-10 08:00:00.000", ""},
        {"2023-05-31 08:00:00.000", W::Month, "04", "2023-04-30 08:00:00.000", ""},
        {"2023-04-10 08:00:00.000", W::Day, "31", "2023-04-30 08:00:00.000", ""},
        {"2023-02-10 08:00:00.000", W::Day, "29", "2023-02-28 08:00:00.000", ""},
        {"2024-02-10 08:00:00.000", W::Day, "29", "2024-02-29 08:00:00.000", ""},
        {"2023-02-10 08:00:00.000", W::Day, "3", "2023-02-03 08:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Hour, "7", "2023-06-10 07:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Hour, "23", "2023-06-10 23:00:00.000", ""},
        {"2023-06-10 08:00:00.000", W::Minute, "6", "2023-06-10 08:06:00.000", ""},
        {"2023-06-10 08:00:00.500", W::Second, "45", "2023-06-10 08:00:45.500", ""},
        {"2023-06-10 08:00:00.000", W::Day, "1>2", "2023-06-01 08:00:00.000", "2"},
        {"2023-06-10 08:00:00.000", W::Year, "2024>07>", "2024-07-10 08:00:00.000", ""},
    };
    for (const TCase &c : cases) {
        W w(At(c.sFrom));
        // SetCurrent picks the wheel the digits go to. In sKeys, '>' stands for MoveCurrent(1) and
        // every other character is a digit.
        w.SetCurrent(c.iWheel);
        for (const char *k = c.sKeys; *k; ++k)
            if (*k == '>')
                w.MoveCurrent(1);
            else
                w.TypeDigit(*k - '0');
        EXPECT_EQ(Text(w), c.sTo) << c.sFrom << " " << c.sKeys;
        EXPECT_EQ(w.Pending().toStdString(), c.sPending) << c.sFrom << " " << c.sKeys;
    }

    // The digits wait in the middle line; a turn drops them.
    W w(At("2023-06-10 08:00:00.000"));
    // Without SetCurrent the year wheel takes the digit, so new wheels start on the year. The
    // waiting "1" replaces the middle line, while the lines around it still come from the value:
    // 2023, so 2024 below.
    w.TypeDigit(1);
    EXPECT_EQ(w.LineText(W::Year, 0), "1");
    EXPECT_EQ(w.LineText(W::Year, 1), "2024");
    // The turn starts from the value, not from the waiting "1", and clears the digits.
    w.Turn(W::Year, 1);
    EXPECT_EQ(w.Pending(), "");
    EXPECT_EQ(Text(w), "2024-06-10 08:00:00.000");
    // The moves stop at the outer wheels.
    w.MoveCurrent(-1);
    EXPECT_EQ(w.Current(), W::Year);
    w.MoveCurrent(10);
    EXPECT_EQ(w.Current(), W::Second);
}

TEST(DateTimeWheels, ValueIsKeptExactlyAndBadValuesAreRefused)
{
    // A fraction of a second that must come back bit for bit from Value, while the second field
    // shows only the whole second, 1.
    const double exact = 45398.25 + 1.234 / 86400.0;
    W w(exact);
    EXPECT_EQ(w.Value(), exact);
    EXPECT_EQ(w.Field(W::Second), 1);
    // A refused value returns false and leaves the earlier value as it was.
    EXPECT_FALSE(w.SetValue(std::nan("")));
    EXPECT_FALSE(w.SetValue(INFINITY));
    EXPECT_FALSE(w.SetValue(3e6)); // beyond the year 9999
    EXPECT_EQ(w.Value(), exact);
    EXPECT_EQ(W().Value(), 100.0);
}

// 14 shares of 20 pixels: the year 3, the other wheels 2, the gap before the hour 1.
TEST(DateTimeWheels, PointsHitTheirWheelAndLine)
{
    const QSize area(280, 90);
    struct TCase {
        QPoint Pos;
        std::optional<W::THit> Hit;
    };
    const TCase cases[] = {
        {{0, 0}, W::THit{W::Year, -1}},     {{59, 45}, W::THit{W::Year, 0}},
        {{60, 29}, W::THit{W::Month, -1}},  {{60, 30}, W::THit{W::Month, 0}},
        {{139, 60}, W::THit{W::Day, 1}},    {{150, 45}, std::nullopt},
        {{160, 45}, W::THit{W::Hour, 0}},   {{239, 89}, W::THit{W::Minute, 1}},
        {{279, 89}, W::THit{W::Second, 1}}, {{280, 45}, std::nullopt},
        {{-1, 45}, std::nullopt},           {{100, 90}, std::nullopt},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(W::HitTest(area, c.Pos), c.Hit) << c.Pos.x() << "," << c.Pos.y();
    EXPECT_EQ(W::LineRect(area, W::Hour, 1), QRect(160, 60, 40, 30));
    EXPECT_EQ(W::WheelRect(area, W::Year), QRect(0, 0, 60, 90));
}

// ---------------------------------------------------------------------------------------
// The picker widget: each gesture on a shown picker, and the signal it gives.

class DateTimeWheelPicker : public ::testing::Test
{
protected:
    // The 282 by 92 size leaves the same 280 by 90 area the hit tests above use, so the 30-pixel
    // lines hold here too. The test waits for exposure so that mouse and key events reach a shown
    // widget, and the ASSERT ends the test if that fails.
    void SetUp() override
    {
        // A wheel area of 280 x 90 inside the one-pixel frame.
        P.resize(282, 92);
        P.SetValue(At("2023-06-10 08:30:15.000"));
        P.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&P));
    }
    QPoint At(int iWheel, int iLine) const { return P.LineRect(iWheel, iLine).center(); }
    // The member At hides the namespace-scope At of the same name, so this overload forwards to it
    // explicitly for the date strings.
    static double At(const char *s) { return ::At(s); }
    // Sends a vertical wheel event straight to the picker at the middle line of the given wheel.
    // It carries an angle delta, where 120 is one notch, and no pixel delta.
    void Roll(int iWheel, int iDelta)
    {
        const QPointF pos = At(iWheel, 0);
        QWheelEvent e(pos, P.mapToGlobal(pos), QPoint(), QPoint(0, iDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&P, &e);
    }
    std::string Shown() const { return Text(P.Value()); }

    TDateTimeWheelPicker P;
};

// A positive delta, rolled away, turns the wheel back one step per notch, and a negative delta
// turns it forward, so -240 is two months on. The two -60 halves make one turn and one signal, so
// three changes give three signals, the last carrying the new value. Rolling a wheel also makes it
// current.
TEST_F(DateTimeWheelPicker, MouseWheelTurnsTheWheelUnderThePointer)
{
    QSignalSpy changed(&P, &TDateTimeWheelPicker::ValueChanged);
    Roll(W::Year, 120); // rolled away: the value above comes to the middle
    EXPECT_EQ(Shown(), "2022-06-10 08:30:15.000");
    Roll(W::Month, -240);
    EXPECT_EQ(Shown(), "2022-08-10 08:30:15.000");
    // Half notches add up to one.
    Roll(W::Month, -60);
    Roll(W::Month, -60);
    EXPECT_EQ(Shown(), "2022-09-10 08:30:15.000");
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(changed.back().front().toDouble(), P.Value());
    EXPECT_EQ(P.Wheels().Current(), W::Month);
}

TEST_F(DateTimeWheelPicker, ClicksOnTheOuterLinesTurnByOne)
{
    // A click on the upper line turns that wheel back by one; a click on the lower line turns it
    // forward by one.
    QTest::mouseClick(&P, Qt::LeftButton, {}, At(W::Day, -1));
    EXPECT_EQ(Shown(), "2023-06-09 08:30:15.000");
    QTest::mouseClick(&P, Qt::LeftButton, {}, At(W::Hour, 1));
    EXPECT_EQ(Shown(), "2023-06-09 09:30:15.000");
    // The middle line chooses the wheel for the keys and turns nothing.
    QTest::mouseClick(&P, Qt::LeftButton, {}, At(W::Minute, 0));
    EXPECT_EQ(Shown(), "2023-06-09 09:30:15.000");
    EXPECT_EQ(P.Wheels().Current(), W::Minute);
    EXPECT_EQ(P.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(DateTimeWheelPicker, DragTurnsByLineHeights)
{
    // 30-pixel lines: pulled down two lines brings the value two above to the middle.
    const QPoint from = At(W::Day, 0);
    QTest::mousePress(&P, Qt::LeftButton, {}, from);
    for (int dy = 5; dy <= 64; dy += 5)
        QTest::mouseMove(&P, from + QPoint(0, dy));
    QTest::mouseRelease(&P, Qt::LeftButton, {}, from + QPoint(0, 64));
    EXPECT_EQ(Shown(), "2023-06-08 08:30:15.000");
    // Pushed up one line from the lower line: the next value, and no click turn besides.
    const QPoint low = At(W::Minute, 1);
    QTest::mousePress(&P, Qt::LeftButton, {}, low);
    for (int dy = 5; dy <= 32; dy += 5)
        QTest::mouseMove(&P, low - QPoint(0, dy));
    QTest::mouseRelease(&P, Qt::LeftButton, {}, low - QPoint(0, 32));
    // The press began on the lower line, which as a click would turn the minute forward. The
    // drag's single turn, 30 to 31, is the only change.
    EXPECT_EQ(Shown(), "2023-06-08 08:31:15.000");
}

TEST_F(DateTimeWheelPicker, KeysTurnMoveAndType)
{
    // Focus lets the key clicks reach the wheels. Down on the starting year wheel turns it forward
    // and Up turns back; two Rights reach the day.
    P.setFocus();
    QTest::keyClick(&P, Qt::Key_Down);
    EXPECT_EQ(Shown(), "2024-06-10 08:30:15.000");
    QTest::keyClick(&P, Qt::Key_Right);
    QTest::keyClick(&P, Qt::Key_Right);
    QTest::keyClick(&P, Qt::Key_Up);
    EXPECT_EQ(Shown(), "2024-06-09 08:30:15.000");
    QTest::keyClick(&P, Qt::Key_Left);
    // "02" is a whole month and applies at once, as "29" does on the day. The year "2023" then
    // turns 29 February into the 28th, so the line below shows 1 March.
    QTest::keyClicks(&P, "02");
    EXPECT_EQ(Shown(), "2024-02-09 08:30:15.000");
    QTest::keyClick(&P, Qt::Key_Right);
    QTest::keyClicks(&P, "29");
    EXPECT_EQ(Shown(), "2024-02-29 08:30:15.000");
    // The same day in a year that is not a leap year is the 28th.
    QTest::keyClick(&P, Qt::Key_Left);
    QTest::keyClick(&P, Qt::Key_Left);
    QTest::keyClicks(&P, "2023");
    EXPECT_EQ(Shown(), "2023-02-28 08:30:15.000");
    EXPECT_EQ(P.Wheels().LineText(W::Day, 1), "01");

    // A shorter number waits, drawn in the highlight colour, until Enter.
    QTest::keyClick(&P, Qt::Key_Right);
    QTest::keyClick(&P, Qt::Key_Right);
    QTest::keyClick(&P, Qt::Key_Right);
    // Counts pixels in the hour's middle line, inset by 5 pixels, that exactly match the palette's
    // highlight colour. None should match before a digit is typed.
    const auto highlighted = [this] {
        const QImage shot = P.grab().toImage();
        const QRect cell = P.LineRect(W::Hour, 0).adjusted(5, 5, -5, -5);
        const QColor highlight = P.palette().color(QPalette::Highlight);
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += shot.pixelColor(x, y) == highlight;
        return n;
    };
    EXPECT_EQ(highlighted(), 0);
    // The hour "1" waits, since 10 to 19 may follow, so the value stays unchanged until Return
    // applies 01.
    QTest::keyClicks(&P, "1");
    EXPECT_EQ(Shown(), "2023-02-28 08:30:15.000");
    EXPECT_GT(highlighted(), 3) << "the typed digit is not drawn";
    QTest::keyClick(&P, Qt::Key_Return);
    EXPECT_EQ(Shown(), "2023-02-28 01:30:15.000");
    // Escape drops what waits.
    QTest::keyClicks(&P, "2");
    QTest::keyClick(&P, Qt::Key_Escape);
    EXPECT_EQ(P.Wheels().Pending(), "");
    EXPECT_EQ(Shown(), "2023-02-28 01:30:15.000");
}

} // namespace
