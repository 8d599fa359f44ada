/*
 * Tests the date-time ticker through two parameter tables and a few single cases: ChooseStep turns
 * a range in days and a target tick count into a unit and a count, and TickKeys turns such a step
 * and a range into calendar-aligned keys. The two axis tests install the ticker on a chart, fix
 * the axis range and lay the chart out. The replot inside LayOut is what runs the ticker, so
 * LastStep and the axis's tick vectors can only be read after it. All keys are day counts, as
 * kSecond shows.
 */
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "TDateTimeTicker.h"
#include "ToolkitFormat.h"

#include <cmath>

namespace
{

using TUnit = TDateTimeTicker::TUnit;
using TStep = TDateTimeTicker::TStep;
using ToolkitFormat::EncodeDateTime;

// Keys count days, so one second is 1/86400 of a day; the step table writes its ranges in seconds
// through this constant.
constexpr double kSecond = 1.0 / 86400.0;

// One row of the step table; sName also becomes the generated test's name.
struct TStepCase {
    const char *sName;
    double dRangeDays;
    int iTargetTicks;
    TStep expected;
};

class ChooseStepTest : public ::testing::TestWithParam<TStepCase>
{
};

// Units are compared as ints so a failure prints plain numbers for the enum.
TEST_P(ChooseStepTest, PicksTheSmallestNiceStepThatFits)
{
    const TStepCase &c = GetParam();
    const TStep step = TDateTimeTicker::ChooseStep(c.dRangeDays, c.iTargetTicks);
    EXPECT_EQ(int(step.Unit), int(c.expected.Unit)) << c.sName;
    EXPECT_EQ(step.iCount, c.expected.iCount) << c.sName;
}

// Worked row: "one hour" is 3600 s with five target ticks and expects 15-minute steps, four
// intervals over the hour. An empty or NaN range falls back to one millisecond, and a target of
// zero to one day.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseStepTest,
    ::testing::Values(
        TStepCase{"under half a second", 0.45 * kSecond, 5, {TUnit::Millisecond, 100}},
        TStepCase{"under a minute", 55 * kSecond, 6, {TUnit::Second, 10}},
        TStepCase{"90 seconds", 90 * kSecond, 5, {TUnit::Second, 30}},
        TStepCase{"one hour", 3600 * kSecond, 5, {TUnit::Minute, 15}},
        TStepCase{"one day", 1.0, 6, {TUnit::Hour, 6}},
        TStepCase{"nine and a half days", 9.5, 5, {TUnit::Day, 2}},
        TStepCase{"sixty days", 60.0, 5, {TUnit::Day, 14}},
        TStepCase{"one year", 365.0, 5, {TUnit::Month, 3}},
        TStepCase{"three years", 3 * 365.0, 5, {TUnit::Year, 1}},
        TStepCase{"forty years", 40 * 365.25, 5, {TUnit::Year, 10}},
        TStepCase{"empty range", 0.0, 5, {TUnit::Millisecond, 1}},
        TStepCase{"not a number", NAN, 5, {TUnit::Millisecond, 1}},
        TStepCase{"no target", 1.0, 0, {TUnit::Day, 1}}),
    [](const auto &info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character becomes '_'; "90 seconds" becomes "90_seconds". The names must also stay
        // unique within the table.
        std::string s = info.param.sName;
        for (char &ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

struct TTicksCase {
    const char *sName;
    TStep step;
    double dFrom;
    double dTo;
    std::vector<double> expected;
};

class TickKeysTest : public ::testing::TestWithParam<TTicksCase>
{
};

// Each result must start at or before the range's start and end at or after its end, on calendar
// boundaries.
TEST_P(TickKeysTest, AreCalendarAlignedWithOneBeyondEachEnd)
{
    const TTicksCase &c = GetParam();
    const QVector<double> ticks = TDateTimeTicker::TickKeys(c.step, QCPRange(c.dFrom, c.dTo));
    // Asserting the size first stops the loop from indexing past a shorter result.
    ASSERT_EQ(size_t(ticks.size()), c.expected.size()) << c.sName;
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(ticks[qsizetype(i)], c.expected[i], 1e-9) << c.sName << " tick " << i;
}

// Worked row: 15-second steps over 10:00:07..10:00:50 start at 10:00:00 and end at 10:01:00.
// Months step by the calendar, so the leap February adds no drift. A range from 6 March starts its
// weeks on the Monday before it, 4 March. A NaN range, keys past the year 9999 and a 1 ms step
// over ten years all give no ticks.
INSTANTIATE_TEST_SUITE_P(
    Table, TickKeysTest,
    ::testing::Values(
        TTicksCase{"seconds from midnight",
                   {TUnit::Second, 15},
                   EncodeDateTime(2024, 3, 5, 10, 0, 7),
                   EncodeDateTime(2024, 3, 5, 10, 0, 50),
                   {EncodeDateTime(2024, 3, 5, 10, 0, 0), EncodeDateTime(2024, 3, 5, 10, 0, 15),
                    EncodeDateTime(2024, 3, 5, 10, 0, 30), EncodeDateTime(2024, 3, 5, 10, 0, 45),
                    EncodeDateTime(2024, 3, 5, 10, 1, 0)}},
        TTicksCase{"hours across midnight",
                   {TUnit::Hour, 6},
                   EncodeDateTime(2024, 3, 5, 20, 0, 0),
                   EncodeDateTime(2024, 3, 6, 7, 0, 0),
                   {EncodeDateTime(2024, 3, 5, 18), EncodeDateTime(2024, 3, 6, 0),
                    EncodeDateTime(2024, 3, 6, 6), EncodeDateTime(2024, 3, 6, 12)}},
        TTicksCase{"weeks start on Mondays",
                   {TUnit::Day, 7},
                   EncodeDateTime(2024, 3, 6),
                   EncodeDateTime(2024, 3, 20),
                   {EncodeDateTime(2024, 3, 4), EncodeDateTime(2024, 3, 11),
                    EncodeDateTime(2024, 3, 18), EncodeDateTime(2024, 3, 25)}},
        TTicksCase{"months over a leap February",
                   {TUnit::Month, 1},
                   EncodeDateTime(2024, 1, 15),
                   EncodeDateTime(2024, 4, 10),
                   {EncodeDateTime(2024, 1, 1), EncodeDateTime(2024, 2, 1),
                    EncodeDateTime(2024, 3, 1), EncodeDateTime(2024, 4, 1),
                    EncodeDateTime(2024, 5, 1)}},
        TTicksCase{"quarters",
                   {TUnit::Month, 3},
                   EncodeDateTime(2024, 2, 10),
                   EncodeDateTime(2024, 8, 20),
                   {EncodeDateTime(2024, 1, 1), EncodeDateTime(2024, 4, 1),
                    EncodeDateTime(2024, 7, 1), EncodeDateTime(2024, 10, 1)}},
        TTicksCase{"years",
                   {TUnit::Year, 1},
                   EncodeDateTime(2022, 6, 1),
                   EncodeDateTime(2024, 2, 1),
                   {EncodeDateTime(2022, 1, 1), EncodeDateTime(2023, 1, 1),
                    EncodeDateTime(2024, 1, 1), EncodeDateTime(2025, 1, 1)}},
        TTicksCase{"not a number", {TUnit::Day, 1}, NAN, 10.0, {}},
        TTicksCase{"beyond the year 9999", {TUnit::Year, 1}, 0.0, 1e9, {}},
        TTicksCase{"far too many ticks", {TUnit::Millisecond, 1}, 0.0, 3650.0, {}}),
    [](const auto &info) {
        std::string s = info.param.sName;
        for (char &ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

// The output shows the pattern codes: yy is a two-digit year, yyyy a four-digit one, nn the
// minutes. A newline in the pattern is kept in the label.
TEST(DateTimeTickerTest, LabelsUseTheToolkitPattern)
{
    TDateTimeTicker ticker(QStringLiteral("yy-mm-dd hh:nn:ss"));
    EXPECT_EQ(ticker.Label(EncodeDateTime(2024, 3, 5, 14, 7, 9)), "24-03-05 14:07:09");
    ticker.SetPattern(QStringLiteral("yyyy-mm-dd\nhh:nn"));
    EXPECT_EQ(ticker.Label(EncodeDateTime(2024, 3, 5, 14, 7, 9)), "2024-03-05\n14:07");
}

// Automatic scaling is turned off so the range set here survives the replot. The hour-long range
// gives the same 15-minute step as the "one hour" table row, and the labels follow the pattern.
TEST(DateTimeTickerTest, AxisGetsCalendarTicksAndLabels)
{
    TChart chart;
    auto ticker = QSharedPointer<TDateTimeTicker>::create(QStringLiteral("hh:nn"));
    chart.xAxis->setTicker(ticker);
    chart.SetAxisAutomatic(chart.xAxis, false);
    chart.xAxis->setRange(EncodeDateTime(2024, 3, 5, 10, 0), EncodeDateTime(2024, 3, 5, 11, 0));
    LayOut(chart);

    EXPECT_EQ(int(ticker->LastStep().Unit), int(TUnit::Minute));
    EXPECT_EQ(ticker->LastStep().iCount, 15);
    EXPECT_EQ(chart.xAxis->tickVectorLabels(),
              QVector<QString>({"10:00", "10:15", "10:30", "10:45", "11:00"}));
}

// Each call builds a fresh chart. SetAxis attaches the axis so the ticker can fit its labels to
// the axis length, and a wider chart must then fit more ticks.
TEST(DateTimeTickerTest, AttachedAxisFitsTheLabelsToItsLength)
{
    auto tickCount = [](int iWidth) {
        TChart chart;
        auto ticker =
            QSharedPointer<TDateTimeTicker>::create(QStringLiteral("yyyy-mm-dd hh:nn:ss"));
        ticker->SetAxis(chart.xAxis);
        chart.xAxis->setTicker(ticker);
        chart.SetAxisAutomatic(chart.xAxis, false);
        chart.xAxis->setRange(EncodeDateTime(2024, 1, 1), EncodeDateTime(2024, 1, 31));
        LayOut(chart, QSize(iWidth, 200));
        return chart.xAxis->tickVector().size();
    };
    const auto iNarrow = tickCount(300);
    const auto iWide = tickCount(1600);
    EXPECT_GE(iNarrow, 1);
    EXPECT_LT(iNarrow, iWide);
}

// A month step gets no sub-ticks. Seven days get six, one per day, and 15 s gets two, one every 5
// s. A minute gets four, which split it into five parts.
TEST(DateTimeTickerTest, SubTicksFollowTheStep)
{
    EXPECT_EQ(TDateTimeTicker::SubTickCount({TUnit::Month, 1}), 0);
    EXPECT_EQ(TDateTimeTicker::SubTickCount({TUnit::Day, 7}), 6);
    EXPECT_EQ(TDateTimeTicker::SubTickCount({TUnit::Second, 15}), 2);
    EXPECT_EQ(TDateTimeTicker::SubTickCount({TUnit::Minute, 1}), 4);
}

} // namespace
