#include "RegionalDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

using ToolkitFormat::TRegionalDateTime;

namespace
{

// 2024-05-03 is day 45415.
constexpr double Day = 45415.0;

double At(int h, int m, int s, int ms = 0)
{
    return Day + (h * 3600000.0 + m * 60000.0 + s * 1000.0 + ms) / 86400000.0;
}

} // namespace

// The short date and the long time of each locale, without the zone; ISO where the locale
// names no regional formats.
TEST(RegionalDateTime, ShortDateAndLongTimeOfTheLocale)
{
    const struct {
        QLocale Locale;
        const char *sAfternoon;
        const char *sMorning;
    } Cases[] = {
        {QLocale::c(), "2024-05-03 14:05:09", "2024-05-03 00:00:01"},
        {QLocale(QStringLiteral("POSIX")), "2024-05-03 14:05:09", "2024-05-03 00:00:01"},
        {QLocale(QLocale::German, QLocale::Germany), "03.05.24 14:05:09", "03.05.24 00:00:01"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "5/3/24 2:05:09 PM",
         "5/3/24 12:00:01 AM"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "03/05/2024 14:05:09",
         "03/05/2024 00:00:01"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "2024/05/03 14時05分09秒",
         "2024/05/03 0時00分01秒"},
    };
    for (const auto &C : Cases) {
        const TRegionalDateTime F(C.Locale);
        EXPECT_EQ(F.Text(At(14, 5, 9, 400)).toStdString(), C.sAfternoon)
            << C.Locale.name().toStdString();
        EXPECT_EQ(F.Text(At(0, 0, 1)).toStdString(), C.sMorning) << C.Locale.name().toStdString();
    }
}

TEST(RegionalDateTime, MidnightShowsTheDateAlone)
{
    const TRegionalDateTime F(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(F.Text(Day), "03.05.24");
    EXPECT_EQ(F.Text(Day + 0.4 / 86400000.0), "03.05.24"); // rounds to midnight
    EXPECT_EQ(F.Text(Day - 0.6 / 86400000.0), "02.05.24 23:59:59");
    EXPECT_EQ(F.Text(Day + 1 - 0.2 / 86400000.0), "04.05.24"); // rounds to the next day
    // One formatter for many rows: its remembered day never leaks into another day.
    EXPECT_EQ(F.Text(At(10, 0, 0)), "03.05.24 10:00:00");
    EXPECT_EQ(F.Text(Day + 1 + 0.5), "04.05.24 12:00:00");
    EXPECT_EQ(F.Text(At(10, 0, 0)), "03.05.24 10:00:00");
}

TEST(RegionalDateTime, NoDateGivesAnEmptyText)
{
    const TRegionalDateTime F;
    for (double d : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e7, -1e7})
        EXPECT_EQ(F.Text(d), QString()) << d;
    EXPECT_EQ(F.Text(0.25), "1899-12-30 06:00:00");
    EXPECT_EQ(F.Text(-1.25), "1899-12-29 06:00:00");
}

// Qt's pattern language as locales write it: quoted literals, a doubled quote, the zone left
// out wherever it stands.
TEST(RegionalDateTime, PatternsReadAsQtWritesThem)
{
    EXPECT_EQ(TRegionalDateTime().DatePattern(), "yyyy-MM-dd");
    EXPECT_EQ(TRegionalDateTime().TimePattern(), "HH:mm:ss");
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char *sDate, *sTime, *sExpected;
    } Cases[] = {
        {"d 'de' MMMM 'de' yyyy", "H'h'mm", "3 de May de 2024 14h05"},
        {"dd''MM", "hh:mm:ss ap", "03'05 02:05:09 pm"},
        {"ddd d MMM yy", "t HH:mm:ss", "Fri 3 May 24 14:05:09"},
        {"yyyy.M.d", "HH:mm:ss.zzz t", "2024.5.3 14:05:09.400"},
        {"dddd", "h:mm:ss A", "Friday 2:05:09 PM"},
        {"yyy", "z", "24y 4"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(TRegionalDateTime(en, QString::fromUtf8(C.sDate), QString::fromUtf8(C.sTime))
                      .Text(At(14, 5, 9, 400))
                      .toStdString(),
                  C.sExpected)
            << C.sDate << " " << C.sTime;
}
