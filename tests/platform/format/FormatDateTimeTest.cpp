/*
 * Checks the day-count date-time. EncodeDateTime turns calendar and clock fields into days since
 * 1899-12-30, with the time of day as the fraction. FormatDateTime writes such a count through a
 * pattern of letter tokens, DaysToDateTime and DateTimeToDays convert to and from a UTC QDateTime,
 * and DateTimeToStr writes the default text. The cases pin down the encoding before the base date,
 * NaN for impossible fields, rounding to the nearest millisecond with carry into the next day, and
 * an empty text outside years 1 to 9999.
 */
#include "ToolkitFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using ToolkitFormat::DateTimeToDays;
using ToolkitFormat::DaysToDateTime;
using ToolkitFormat::EncodeDateTime;
using ToolkitFormat::FormatDateTime;

namespace
{

// 2024-05-01 (a Wednesday) 12:30:45.007
double SampleDays()
{
    // The seven milliseconds show whether the "z" tokens pad their output.
    return EncodeDateTime(2024, 5, 1, 12, 30, 45, 7);
}

} // namespace

TEST(EncodeDateTime, CountsDaysFrom18991230)
{
    // Day 0 is 1899-12-30, so 1900-01-01 is day 2. Six hours add 0.25 and noon adds 0.5. The valid
    // range runs from -693593 for 0001-01-01 to 2958465 for 9999-12-31.
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDateTime(1899, 12, 31), 1.0);
    EXPECT_EQ(EncodeDateTime(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDateTime(2024, 5, 1), 45413.0);
    EXPECT_EQ(EncodeDateTime(2024, 5, 1, 12), 45413.5);
    EXPECT_EQ(EncodeDateTime(2024, 5, 1, 6), 45413.25);
    EXPECT_DOUBLE_EQ(SampleDays(), 45413.0 + (12 * 3600 + 30 * 60 + 45.007) / 86400.0);
    EXPECT_EQ(EncodeDateTime(1, 1, 1), -693593.0);
    EXPECT_EQ(EncodeDateTime(9999, 12, 31), 2958465.0);
}

// Before 1899-12-30 the fraction is still the time of day, taken without its sign.
TEST(EncodeDateTime, NegativeDaysCarryTheTimeAsAnAbsoluteFraction)
{
    // 1899-12-29 06:00 is day -1 plus a quarter, written -1.25 rather than -0.75. The integer part
    // gives the date, and the absolute value of the fraction gives the time.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6), -1.25);
    EXPECT_EQ(EncodeDateTime(1899, 12, 28), -2.0);
    EXPECT_EQ(EncodeDateTime(1800, 1, 1, 12), -36522.5);
}

TEST(EncodeDateTime, ComponentsThatNameNoDateTimeGiveNaN)
{
    struct TCase {
        int y, mo, d, h, mi, s, ms;
    };
    // Each case puts one field out of range: February 29 in a non-leap year, month 0 or 13, April
    // 31, day 0, a year outside 1..9999, hour 24 or -1, minute or second 60, or millisecond 1000
    // or -1.
    const TCase Cases[] = {
        {2023, 2, 29, 0, 0, 0, 0},   {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},   {2024, 1, 0, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},   {-5, 1, 1, 0, 0, 0, 0},    {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, -1, 0, 0, 0},   {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const TCase &C : Cases)
        EXPECT_TRUE(std::isnan(EncodeDateTime(C.y, C.mo, C.d, C.h, C.mi, C.s, C.ms)))
            << C.y << "-" << C.mo << "-" << C.d << " " << C.h << ":" << C.mi << ":" << C.s << "."
            << C.ms;
    // The largest valid clock fields on a real leap day must encode.
    EXPECT_FALSE(std::isnan(EncodeDateTime(2024, 2, 29, 23, 59, 59, 999)));
}

TEST(FormatDateTime, EverySettingsDatePatternWithTheTimeSuffixes)
{
    struct TCase {
        const char *sPattern;
        const char *sDate;
    };
    // Both day and month orders appear with both "-" and "." separators. The suffixes write
    // minutes as "nn". "z" writes the 7 ms unpadded, and "zzz" pads it to three digits.
    const TCase Cases[] = {
        {"yy-mm-dd", "24-05-01"},     {"yyyy-mm-dd", "2024-05-01"}, {"mm-dd-yy", "05-01-24"},
        {"mm-dd-yyyy", "05-01-2024"}, {"dd-mm-yy", "01-05-24"},     {"dd-mm-yyyy", "01-05-2024"},
        {"yy.mm.dd", "24.05.01"},     {"yyyy.mm.dd", "2024.05.01"}, {"mm.dd.yy", "05.01.24"},
        {"mm.dd.yyyy", "05.01.2024"}, {"dd.mm.yy", "01.05.24"},     {"dd.mm.yyyy", "01.05.2024"},
    };
    const double d = SampleDays();
    for (const TCase &C : Cases) {
        const QString sDate = QString::fromUtf8(C.sPattern);
        const std::string sExpected = C.sDate;
        EXPECT_EQ(FormatDateTime(sDate, d).toStdString(), sExpected);
        EXPECT_EQ(FormatDateTime(sDate + " hh:nn:ss", d).toStdString(), sExpected + " 12:30:45");
        EXPECT_EQ(FormatDateTime(sDate + " hh:nn:ss.z", d).toStdString(),
                  sExpected + " 12:30:45.7");
        EXPECT_EQ(FormatDateTime(sDate + " hh:nn:ss.zzz", d).toStdString(),
                  sExpected + " 12:30:45.007");
        EXPECT_EQ(FormatDateTime(sDate + "-hh-nn-ss", d).toStdString(), sExpected + "-12-30-45");
    }
}

TEST(FormatDateTime, Tokens)
{
    struct TCase {
        const char *sPattern;
        double dDays;
        const char *sExpected;
    };
    const double d = SampleDays();
    // dMorning has hour 0 for the 12-hour cases, minute and second below ten to show unpadded
    // single letters, and 450 ms. dAfternoon has hour 13 and 50 ms.
    const double dMorning = EncodeDateTime(2005, 11, 9, 0, 5, 3, 450);
    const double dAfternoon = EncodeDateTime(2005, 11, 9, 13, 5, 3, 50);
    // "mm" means minutes only when the hour token comes directly before it, so in "hh dd mm" it is
    // the month. "y" writes two digits, "zzzz" acts as "zzz", and year 850 is padded to four
    // digits. Hour 0 is 12 am and 12 is pm, the am/pm text keeps the case of the pattern, and
    // "ampm" writes AM or PM. A quoted 'am/pm' is a literal, so the hour stays 13. An unclosed
    // quote runs to the end of the pattern.
    const TCase Cases[] = {
        // "mm" right after an hour token means minutes, also across separators.
        {"hh:mm", d, "12:30"},
        {"h:m:s", d, "12:30:45"},
        {"mm", d, "05"},
        {"m/d/yyyy", d, "5/1/2024"},
        {"hh dd mm", d, "12 01 05"},
        {"hh'x'mm", d, "12x30"},
        {"HH:MM:SS", d, "12:30:45"},
        {"nn", d, "30"},
        {"n", dMorning, "5"},
        {"s", dMorning, "3"},
        {"h", dMorning, "0"},
        {"hh", dMorning, "00"},
        {"z", dMorning, "450"},
        {"zz", d, "07"},
        {"zzz", d, "007"},
        {"zzzz", d, "007"},
        {"z", dAfternoon, "50"},
        {"yy", dMorning, "05"},
        {"y", dMorning, "05"},
        {"yyyy", dMorning, "2005"},
        {"yyyy", EncodeDateTime(850, 3, 4), "0850"},
        {"d", dMorning, "9"},
        {"m", dMorning, "11"},
        {"ddd, d mmm yyyy", d, "Wed, 1 May 2024"},
        {"dddd mmmm", d, "Wednesday May"},
        {"dddd", dMorning, "Wednesday"},
        {"mmmm", dMorning, "November"},
        {"h:nn am/pm", dMorning, "12:05 am"},
        {"h:nn am/pm", d, "12:30 pm"},
        {"h:nn am/pm", dAfternoon, "1:05 pm"},
        {"hh AM/PM", dAfternoon, "01 PM"},
        {"h a/p", dAfternoon, "1 p"},
        {"h A/P", dMorning, "12 A"},
        {"h ampm", dAfternoon, "1 PM"},
        {"hh", dAfternoon, "13"},
        {"h 'am/pm'", dAfternoon, "13 am/pm"},
        {"yyyy'-'mm \"hh\" 'yyyy'", d, "2024-05 hh yyyy"},
        {"yyyy 'abc", d, "2024 abc"},
        {"yyyy/mm/dd", d, "2024/05/01"},
        {"yyyy-mm-ddThh:nn", d, "2024-05-01T12:30"},
        {"'Date': yyyy", d, "Date: 2024"},
        // Unquoted letters are tokens where they are tokens: "D" is the day.
        {"Dat", d, "1at"},
        {"", d, ""},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(C.sPattern), C.dDays).toStdString(), C.sExpected)
            << "pattern \"" << C.sPattern << "\"";
}

TEST(FormatDateTime, RoundsToTheMillisecond)
{
    const char *const sPattern = "yyyy-mm-dd hh:nn:ss.zzz";
    // dMs is one millisecond in days (1/86,400,000). It places values just below or above a half
    // millisecond.
    const double dMs = 1.0 / 86400000.0;
    struct TCase {
        double dDays;
        const char *sExpected;
    };
    // 45000.999999999 is 0.0864 ms before midnight and rounds into 2023-03-16. 45000.9999999 is
    // 8.64 ms short and shows .991. Offsets of 0.4 ms either side of the sample round back to
    // .007.
    const TCase Cases[] = {
        {45000.999999999, "2023-03-16 00:00:00.000"},
        {45000.9999999, "2023-03-15 23:59:59.991"},
        {45000.0 + 0.4 * dMs, "2023-03-15 00:00:00.000"},
        {45000.0 + 0.6 * dMs, "2023-03-15 00:00:00.001"},
        {SampleDays() + 0.4 * dMs, "2024-05-01 12:30:45.007"},
        {SampleDays() - 0.4 * dMs, "2024-05-01 12:30:45.007"},
        {EncodeDateTime(2024, 12, 31, 23, 59, 59, 999) + 0.6 * dMs, "2025-01-01 00:00:00.000"},
        {EncodeDateTime(9999, 12, 31, 23, 59, 59, 999), "9999-12-31 23:59:59.999"},
        {EncodeDateTime(1, 1, 1), "0001-01-01 00:00:00.000"},
    };
    // hexfloat prints the exact double of a failing case.
    for (const TCase &C : Cases)
        EXPECT_EQ(FormatDateTime(sPattern, C.dDays).toStdString(), C.sExpected)
            << std::hexfloat << C.dDays;
}

TEST(FormatDateTime, NegativeDaysBeforeTheBaseDate)
{
    const char *const sPattern = "yyyy-mm-dd hh:nn:ss.zzz";
    struct TCase {
        double dDays;
        const char *sExpected;
    };
    // -0.25 and 0.25 both give 06:00 on the base date, because day 0 has no sign. In
    // -1.9999999999, the day is -1 (1899-12-29) and the fraction 0.9999999999 rounds to 24:00,
    // which carries to 1899-12-30.
    const TCase Cases[] = {
        {-1.25, "1899-12-29 06:00:00.000"},
        {-2.0, "1899-12-28 00:00:00.000"},
        {-0.25, "1899-12-30 06:00:00.000"},
        {0.25, "1899-12-30 06:00:00.000"},
        {-36522.5, "1800-01-01 12:00:00.000"},
        // Rounding up to 24:00 moves on to the next calendar day.
        {-1.9999999999, "1899-12-30 00:00:00.000"},
    };
    for (const TCase &C : Cases)
        EXPECT_EQ(FormatDateTime(sPattern, C.dDays).toStdString(), C.sExpected) << C.dDays;
}

TEST(FormatDateTime, ValuesThatAreNoDateTimeGiveAnEmptyText)
{
    const double dInf = std::numeric_limits<double>::infinity();
    // Each of these gives a null QString: NaN, both infinities, counts one day past 9999-12-31 or
    // before 0001-01-01, and magnitudes near 1e300 and 2^63.
    for (double d : {std::nan(""), dInf, -dInf, 1e300, -1e300, 2958466.0, -693594.0,
                     9.2233720368547758e18, -9.2233720368547758e18})
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd", d), QString()) << d;
    // 2958465.99999 is about 0.86 s before the end of the last day, so it still rounds within
    // 9999-12-31.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", 2958465.99999), "9999-12-31");
}

TEST(DaysToDateTime, ConvertsWithoutZoneOrDaylightSaving)
{
    // 02:30 on the last Sunday of March does not exist in central European local time.
    const QDateTime Dt = DaysToDateTime(EncodeDateTime(2024, 3, 31, 2, 30, 15, 250));
    ASSERT_TRUE(Dt.isValid());
    // The result is in UTC, so the fields come back exactly as encoded even at a wall-clock time
    // that a daylight-saving zone skips.
    EXPECT_EQ(Dt.timeSpec(), Qt::UTC);
    EXPECT_EQ(Dt.date(), QDate(2024, 3, 31));
    EXPECT_EQ(Dt.time(), QTime(2, 30, 15, 250));

    EXPECT_EQ(DaysToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
    // The same millisecond rounding as FormatDateTime carries this count into the next day.
    EXPECT_EQ(DaysToDateTime(45000.999999999), QDateTime(QDate(2023, 3, 16), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(DaysToDateTime(std::nan("")).isValid());
    EXPECT_FALSE(DaysToDateTime(1e300).isValid());
}

TEST(DateTimeToDays, ReadsTheComponentsWhateverTheTimeSpec)
{
    const QDate D(2024, 5, 1);
    const QTime T(12, 30, 45, 7);
    const double dDays = 45413.0 + (12 * 3600 + 30 * 60 + 45.007) / 86400.0;
    // The date and time fields are read as they stand, ignoring the spec and the one-hour offset,
    // so all three give the same count.
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(D, T, Qt::UTC)), dDays);
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(D, T, Qt::LocalTime)), dDays);
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(D, T, Qt::OffsetFromUTC, 3600)), dDays);
    EXPECT_EQ(DateTimeToDays(QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC)), -1.25);
    // A null QDateTime gives NaN.
    EXPECT_TRUE(std::isnan(DateTimeToDays(QDateTime())));
}

// Every millisecond value survives days -> QDateTime -> days and the text form.
TEST(DateTimeToDays, RoundTripsExactlyAtMillisecondResolution)
{
    const QDate First(1800, 1, 1);
    const QDate Last(2100, 12, 31);
    int iStep = 0;
    // Steps of 37 to 47 days over 1800 to 2100 cover negative and positive counts. Each date gets
    // a time of day derived from the step number, taken modulo a day's milliseconds.
    for (QDate D = First; D <= Last; D = D.addDays(37 + iStep % 11)) {
        ++iStep;
        const int iMs = static_cast<int>((iStep * 7919LL * 104729LL) % 86400000LL);
        const QTime T = QTime::fromMSecsSinceStartOfDay(iMs);
        const double dDays = EncodeDateTime(D.year(), D.month(), D.day(), T.hour(), T.minute(),
                                            T.second(), T.msec());
        ASSERT_FALSE(std::isnan(dDays));
        const QDateTime Dt = DaysToDateTime(dDays);
        ASSERT_EQ(Dt.date(), D) << dDays;
        ASSERT_EQ(Dt.time(), T) << dDays;
        // The count read back must equal the encoded double exactly, not just nearly.
        ASSERT_EQ(DateTimeToDays(Dt), dDays);
        ASSERT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", dDays),
                  D.toString("yyyy-MM-dd") + " " + T.toString("HH:mm:ss.zzz"));
    }
    // The last millisecond of every hour of one day.
    for (int h = 0; h < 24; ++h) {
        // The largest fractions within each hour are where a rounding error would show as a wrong
        // hour or minute.
        const double dDays = EncodeDateTime(2099, 12, 31, h, 59, 59, 999);
        EXPECT_EQ(DaysToDateTime(dDays).time(), QTime(h, 59, 59, 999));
    }
}

TEST(DateTimeToStr, ShortDateBlankLongTimeAndNoTimeAtMidnight)
{
    using ToolkitFormat::DateTimeToStr;
    const double dMs = 1.0 / 86400000.0;
    // The time "hh:nn:ss" follows the date only when the rounded time is not midnight. One
    // millisecond past midnight still shows 00:00:00. A value 0.4 ms before midnight rounds to the
    // next date alone, and NaN gives a null QString.
    EXPECT_EQ(DateTimeToStr(SampleDays()), "2024-05-01 12:30:45");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 5, 1)), "2024-05-01");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 5, 1, 0, 0, 0, 1)), "2024-05-01 00:00:00");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 5, 2) - 0.4 * dMs), "2024-05-02");
    EXPECT_EQ(DateTimeToStr(-1.25), "1899-12-29 06:00:00");
    EXPECT_EQ(DateTimeToStr(0), "1899-12-30");
    EXPECT_EQ(DateTimeToStr(std::nan("")), QString());
}

TEST(FormatDateTime, RandomPatternsNeverMisbehave)
{
    // The alphabet mixes tokens, both quote characters, separators and letters that are not
    // tokens.
    const QString sAlphabet = QStringLiteral("ymdhnszaAP/:'\" -.ctM");
    const double Values[] = {0.0, -1.25, 45413.521354, 2958465.9999999, -693593.0, 1e9};
    std::uint32_t uSeed = 777;
    // A fixed-seed linear congruential step whose top 24 bits are used, so the same 5000 patterns
    // appear on every run.
    auto Next = [&uSeed]() {
        uSeed = uSeed * 1664525u + 1013904223u;
        return uSeed >> 8;
    };
    for (int i = 0; i < 5000; ++i) {
        QString sPattern;
        const int iLen = static_cast<int>(Next() % 16);
        for (int k = 0; k < iLen; ++k)
            sPattern += sAlphabet[static_cast<int>(Next() % sAlphabet.size())];
        for (double d : Values) {
            const QString s = FormatDateTime(sPattern, d);
            // The output may grow by at most nine characters per pattern character. The value 1e9
            // lies outside the date range and must give an empty text.
            EXPECT_LE(s.size(), 9 * sPattern.size()) << sPattern.toStdString();
        }
    }
}
