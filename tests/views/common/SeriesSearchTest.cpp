// A channel's value at a time, and the index searches over chart series.

#include "TQCPSeriesPoints.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uOtherSensors.h"
#include "uTChartTools.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace
{

// Date-times here are day counts with a fractional time of day, so a millisecond offset becomes a
// date-time by dividing it by this and adding Start.
constexpr double MsPerDay = 86400000.0;
constexpr double Start = 45398.25;

// For example, At(21600000) is Start + 0.25, a quarter of a day after Start.
double At(double dMs)
{
    return Start + dMs / MsPerDay;
}

// Times are millisecond offsets handed straight to AddValues, and Values is read at each index of
// Times, so the two vectors must be the same length.
TSensor Channel(const std::vector<double> &Times, const std::vector<float> &Values)
{
    TSensor s(0, "Temperature");
    for (size_t i = 0; i < Times.size(); ++i)
        s.AddValues(Times[i], Values[i]);
    return s;
}

// iCount samples valued 0, 1, 2 ... at steps of 0, 250 or 500 ms (so with repeated times),
// and a 5e6 ms gap every iGapEvery samples where iGapEvery > 0.
struct TUnevenChannel {
    std::vector<double> Times;
    std::vector<float> Values;
    TSensor Sensor;
};
// A fixed seed makes each run produce the same channel, so a failing query can be reproduced from
// its printed time.
TUnevenChannel UnevenChannel(quint32 iSeed, int iCount, int iGapEvery)
{
    QRandomGenerator rng(iSeed);
    std::vector<double> times;
    std::vector<float> values;
    double t = 0;
    for (int i = 0; i < iCount; ++i) {
        // bounded(3) yields 0, 1 or 2, so the step is 0, 250 or 500 ms. A gap replaces the step
        // whenever i is a multiple of iGapEvery, and that includes i = 0, so with gaps on, the
        // first sample already sits at 5e6 ms.
        t += iGapEvery > 0 && i % iGapEvery == 0 ? 5e6 : rng.bounded(3) * 250.0;
        times.push_back(t);
        values.push_back(float(i));
    }
    // The sensor is built from the vectors before they are moved into the result. Reversing the
    // order would hand Channel empty vectors.
    TSensor s = Channel(times, values);
    return {std::move(times), std::move(values), std::move(s)};
}

// A quarter of a day in ms: multiples of it give date-times without rounding, so that
// ties are exact.
constexpr double U = 21600000.0;

TEST(SensorValueAt, NearestSampleLaterOnATie)
{
    const TSensor s = Channel({0, 4 * U, 8 * U}, {10, 20, 30});
    struct Case {
        double dMs;
        float fValue;
    };
    // Samples lie at 0, 4U and 8U. Halfway points are ties that take the later sample: 2U gives 20
    // and 6U gives 30. Times before the first sample give its value, and times after the last give
    // the last value. 1999 ms is nearer 0 than 4U, so it gives 10.
    const Case cases[] = {
        {4 * U, 20}, {1 * U, 10},   {3 * U, 20}, {2 * U, 20},   {6 * U, 30}, {5 * U, 20},
        {0, 10},     {-20 * U, 10}, {8 * U, 30}, {100 * U, 30}, {1999, 10},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SensorValueAt(s, Start, At(c.dMs)), c.fValue) << c.dMs / U;
}

TEST(SensorValueAt, OneSample)
{
    const TSensor s = Channel({500}, {7});
    // With a single sample, every time, before, on or after it, yields that sample's value.
    for (double ms : {-1.0, 500.0, 1e9})
        EXPECT_EQ(SensorValueAt(s, Start, At(ms)), 7) << ms;
}

// Times out of order: the first sample at or after the time decides, as in file order.
TEST(SensorValueAt, UnorderedTimesFollowFileOrder)
{
    // At 2U, the first sample at or after it in file order is the one at 12U. Its predecessor at 0
    // is nearer (2U against 10U), so the answer is 1. At 10U the same pair gives 10U against 2U,
    // so the answer is 2.
    const TSensor s = Channel({0, 12 * U, 4 * U, 8 * U}, {1, 2, 3, 4});
    EXPECT_EQ(SensorValueAt(s, Start, At(6 * U)), 2); // a tie between samples 0 and 1
    EXPECT_EQ(SensorValueAt(s, Start, At(2 * U)), 1);
    EXPECT_EQ(SensorValueAt(s, Start, At(10 * U)), 2);
    EXPECT_EQ(SensorValueAt(s, Start, At(13 * U)), 4); // after all: the last sample
}

// The search over ordered times gives what a walk through the samples gives.
TEST(SensorValueAt, SearchAgreesWithAWalk)
{
    const TUnevenChannel c = UnevenChannel(7, 3000, 0);
    const auto &[times, values, s] = c;
    const double t = times.back();
    QRandomGenerator rng(8);
    // The reference answer is found by a linear walk. It takes the first sample at or after d; an
    // exact hit or the very first sample is returned as is. Otherwise the nearer of that sample
    // and its predecessor wins, and an equal distance goes to the later one. Past every sample,
    // the last value is returned.
    const auto walk = [&](double d) {
        for (size_t j = 0; j < times.size(); ++j) {
            const double dj = Start + times[j] / MsPerDay;
            if (dj >= d) {
                if (dj == d || j == 0)
                    return values[j];
                const double dp = Start + times[j - 1] / MsPerDay;
                return std::fabs(d - dp) < std::fabs(d - dj) ? values[j - 1] : values[j];
            }
        }
        return values.back();
    };
    for (int k = 0; k < 2000; ++k) {
        // Queries run from -1000 ms to t + 999 ms, plus 0, 0.5 or 1 ms, so some fall before and
        // after the samples. ASSERT stops at the first disagreement.
        const double ms = rng.bounded(int(t) + 2000) - 1000 + (k % 3) * 0.5;
        ASSERT_EQ(SensorValueAt(s, Start, At(ms)), walk(At(ms))) << ms;
    }
}

// The lookup for many times gives SensorValueAt's sample whatever order the times come in,
// however unevenly the samples lie and wherever its search starts.
TEST(SensorLookup, SameSampleAsSensorValueAt)
{
    struct Case {
        const char *sName;
        std::vector<double> Times; // in U
        std::vector<float> Values;
        std::vector<double> Queries; // in U
        std::vector<float> Expected;
    };
    // In the equal-times case, a query at 3 finds the sample at 6 first and compares it with the
    // last of the samples at 2 (distance 1 against 3), giving 4. A query at 4 is a tie between 2
    // and 6 and takes 5.
    const Case cases[] = {
        {"ties take the later sample",
         {0, 4, 8},
         {10, 20, 30},
         {4, 1, 3, 2, 6, 5, 0, -20, 8, 100},
         {20, 10, 20, 20, 30, 20, 10, 10, 30, 30}},
        {"equal times: the first of them",
         {0, 2, 2, 2, 6},
         {1, 2, 3, 4, 5},
         {2, 1, 3, 1.5, 4, 5, 6},
         {2, 2, 4, 2, 5, 5, 5}},
        {"uneven: the start guesses wrong",
         {0, 0.5, 1, 1.5, 2, 40, 41, 42},
         {1, 2, 3, 4, 5, 6, 7, 8},
         {30, 21, 20, 41.5, 1.2, 100, -1, 40},
         {6, 6, 5, 8, 3, 8, 1, 6}},
        {"one time for all samples", {3, 3, 3}, {1, 2, 3}, {2, 3, 4}, {1, 1, 3}},
        {"one sample", {5}, {7}, {0, 5, 9}, {7, 7, 7}},
        {"unordered times follow file order",
         {0, 12, 4, 8},
         {1, 2, 3, 4},
         {6, 2, 10, 13},
         {2, 1, 2, 4}},
    };
    for (const Case &c : cases) {
        std::vector<double> ms;
        for (double t : c.Times)
            ms.push_back(t * U);
        const TSensor s = Channel(ms, c.Values);
        // One lookup is built per case and asked in the table's unsorted order. Both it and
        // SensorValueAt must give each expected value.
        const TSensorLookup lookup(s, Start);
        for (size_t q = 0; q < c.Queries.size(); ++q) {
            const double at = At(c.Queries[q] * U);
            EXPECT_EQ(lookup.ValueAt(at), c.Expected[q]) << c.sName << " @" << c.Queries[q];
            EXPECT_EQ(SensorValueAt(s, Start, at), c.Expected[q])
                << c.sName << " @" << c.Queries[q];
        }
    }
}

TEST(SensorLookup, NoValueWithoutSamples)
{
    // The channel gets no samples, so there is nothing to pick and the lookup must answer NaN.
    const TSensor none(0, "RH");
    EXPECT_TRUE(std::isnan(TSensorLookup(none, Start).ValueAt(At(0))));
}

// Long uneven runs with repeats, asked in and out of order: every answer is the halving's.
TEST(SensorLookup, AgreesWithSensorValueAtOnALongChannel)
{
    // The channel has 5000 samples with a 5e6 ms gap before every 700th, and t is the time of its
    // last sample.
    const TUnevenChannel c = UnevenChannel(11, 5000, 700);
    const TSensor &s = c.Sensor;
    const double t = c.Times.back();
    QRandomGenerator rng(12);
    const TSensorLookup lookup(s, Start);
    for (int k = 0; k < 4000; ++k) {
        // The first 2000 queries climb evenly from -2000 ms to just under t + 2000 ms. The rest
        // come in random order.
        const double ms = k < 2000 ? k * (t + 4000) / 2000 - 2000 // ascending
                                   : rng.bounded(int(t) + 2000) - 1000 + (k % 3) * 0.5;
        ASSERT_EQ(lookup.ValueAt(At(ms)), SensorValueAt(s, Start, At(ms))) << ms;
    }
    // Extreme times, NaN and far out in either direction, must get the same answer from the lookup
    // as from SensorValueAt.
    for (double ms : {std::nan(""), 1e300, -1e300})
        EXPECT_EQ(lookup.ValueAt(At(ms)), SensorValueAt(s, Start, At(ms))) << ms;
}

// EventList and SensorList are shared globals, so they are reset before and after each test to
// keep state from leaking between tests. Channel 0 has samples at 0 and 1000 ms; channel 1 has
// none.
class SensorValueOnTheList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedState();
        EventList.StartTime = Start;
        TSensor &a = SensorList.Add("Temperature");
        a.AddValues(0, 1);
        a.AddValues(1000, 2);
        SensorList.Add("RH");
    }
    void TearDown() override { ResetSharedState(); }
};

TEST_F(SensorValueOnTheList, UsesTheRecordingStart)
{
    // The recording start comes from EventList.StartTime. 900 ms is nearer 1000 than 0, so the
    // answer is 2.
    EXPECT_EQ(GetSensorValueAt(0, At(900)), 2);
    EXPECT_EQ(GetSensorValueAt(0, At(100)), 1);
}

TEST_F(SensorValueOnTheList, NoValueForABadIndexOrAnEmptyChannel)
{
    EXPECT_TRUE(std::isnan(GetSensorValueAt(1, At(0)))); // no samples
    EXPECT_TRUE(std::isnan(GetSensorValueAt(2, At(0))));
    // Index 2 is past both channels, and -1 is negative.
    EXPECT_TRUE(std::isnan(GetSensorValueAt(-1, At(0))));
}

// --- Index searches -------------------------------------------------------------------

const std::vector<double> Xs = {0, 10, 20, 30, 40};

TEST(IndexAtCursor, LastShownPointAtOrLeftOfTheCursor)
{
    struct Case {
        int iFirst, iLast;
        double dCursor;
        int iIndex;
    };
    // The constructor's last two arguments bound the shown points. A cursor left of the first
    // shown point gives that point ({1,3,5} gives 1), one right of the last shown gives the last.
    // An inverted or -1 bound gives -1. 19.9 lies between 10 and 20, so it gives 1. The line and
    // bar searches must agree.
    const Case cases[] = {
        {0, 4, 25, 2}, {0, 4, 20, 2}, {0, 4, 19.9, 1},  {0, 4, -5, 0},  {0, 4, 100, 4},
        {0, 4, 40, 4}, {1, 3, 5, 1},  {1, 3, 15, 1},    {1, 3, 35, 3},  {1, 3, 30, 3},
        {2, 2, 0, 2},  {2, 2, 50, 2}, {-1, -1, 20, -1}, {3, 1, 20, -1},
    };
    for (const Case &c : cases) {
        const TVectorSeriesPoints s(Xs, c.iFirst, c.iLast);
        EXPECT_EQ(GetLineSeriesIndexAtCursor(s, TFixedCursor(c.dCursor)), c.iIndex)
            << c.iFirst << ".." << c.iLast << " @" << c.dCursor;
        EXPECT_EQ(GetBarSeriesIndexAtCursor(s, TFixedCursor(c.dCursor)), c.iIndex);
    }
}

TEST(IndexAtCursor, EmptySeries)
{
    const TVectorSeriesPoints s({});
    EXPECT_EQ(GetLineSeriesIndexAtCursor(s, TFixedCursor(1)), -1);
}

struct RangeCase {
    double dStart, dEnd;
    int iFirst, iLast;
};

TEST(LineSeriesIndexRange, BeyondTheLastPointIsMarked)
{
    constexpr int None = SERIES_INDEX_NONE;
    // The last index is marked None once dEnd reaches the last point: {0,40} gives 0 and None. A
    // window between points reports first past last, as {12,18} gives 2 and 1. The -7 starting
    // values check that both outputs are written.
    const RangeCase cases[] = {
        {15, 35, 2, 3},     {10, 30, 1, 3},       {-10, 5, 0, 0}, {0, 40, 0, None},
        {35, 100, 4, None}, {50, 60, None, None}, {12, 18, 2, 1}, {-10, -5, 0, -1},
    };
    const TVectorSeriesPoints s(Xs);
    for (const RangeCase &c : cases) {
        int first = -7, last = -7;
        GetLineSeriesIndexRange(s, c.dStart, c.dEnd, first, last);
        EXPECT_EQ(first, c.iFirst) << c.dStart << ".." << c.dEnd;
        EXPECT_EQ(last, c.iLast) << c.dStart << ".." << c.dEnd;
    }
    int first = 0, last = 0;
    GetLineSeriesIndexRange(TVectorSeriesPoints({}), 0, 1, first, last);
    EXPECT_EQ(first, None);
    EXPECT_EQ(last, None);
}

TEST(PointSeriesIndexRange, EndPointIncluded)
{
    // Unlike the line search, the final point is kept (40..40 gives 4..4), and a window with no
    // points, or an empty series, gives -1 rather than SERIES_INDEX_NONE.
    const RangeCase cases[] = {
        {15, 35, 2, 3},  {10, 30, 1, 3},   {-10, 5, 0, 0}, {0, 40, 0, 4},
        {35, 100, 4, 4}, {50, 60, -1, -1}, {12, 18, 2, 1}, {40, 40, 4, 4},
    };
    const TVectorSeriesPoints s(Xs);
    for (const RangeCase &c : cases) {
        int first = -7, last = -7;
        GetPointSeriesIndexRange(s, c.dStart, c.dEnd, first, last);
        EXPECT_EQ(first, c.iFirst) << c.dStart << ".." << c.dEnd;
        EXPECT_EQ(last, c.iLast) << c.dStart << ".." << c.dEnd;
    }
    int first = 0, last = 0;
    GetPointSeriesIndexRange(TVectorSeriesPoints({}), 0, 1, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

// --- On QCustomPlot series -----------------------------------------------------------------

TEST(QCPSeriesPoints, ShownPointsFollowTheKeyAxis)
{
    QCustomPlot plot;
    QCPGraph *g = plot.addGraph();
    for (int i = 0; i < 10; ++i)
        g->addData(i, i * i);
    const TQCPSeriesPoints<QCPGraph> s(g);
    EXPECT_EQ(s.Count(), 10);
    EXPECT_EQ(s.XValue(3), 3);

    // The axis from 2.5 to 6.5 shows the points at 3 through 6. A cursor at 0, left of them, gives
    // the first shown index, 3.
    plot.xAxis->setRange(2.5, 6.5);
    EXPECT_EQ(s.FirstDisplayedIndex(), 3);
    EXPECT_EQ(s.LastVisibleIndex(), 6);
    EXPECT_EQ(GetLineSeriesIndexAtCursor(s, TFixedCursor(4.2)), 4);
    EXPECT_EQ(GetLineSeriesIndexAtCursor(s, TFixedCursor(0)), 3);

    plot.xAxis->setRange(3, 6);
    EXPECT_EQ(s.FirstDisplayedIndex(), 3);
    EXPECT_EQ(s.LastVisibleIndex(), 6);

    plot.xAxis->setRange(20, 30);
    EXPECT_EQ(s.FirstDisplayedIndex(), -1);
    EXPECT_EQ(s.LastVisibleIndex(), -1);
    // No key falls inside 4.2..4.8, so there are no shown points and the cursor search finds
    // nothing.
    plot.xAxis->setRange(4.2, 4.8); // between two points
    EXPECT_EQ(s.FirstDisplayedIndex(), -1);
    EXPECT_EQ(s.LastVisibleIndex(), -1);
    EXPECT_EQ(GetLineSeriesIndexAtCursor(s, TFixedCursor(4.5)), -1);

    int first = 0, last = 0;
    // With the axis still at 4.2..4.8, the range search over 2..5 returns 2..5. This shows it
    // looks at all points, not just the shown ones.
    GetPointSeriesIndexRange(s, 2, 5, first, last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 5);
}

TEST(QCPSeriesPoints, BarsAndEmptySeries)
{
    QCustomPlot plot;
    // The plot owns the bars it is given, so they are not deleted here.
    auto *bars = new QCPBars(plot.xAxis, plot.yAxis);
    const TQCPSeriesPoints<QCPBars> s(bars);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.FirstDisplayedIndex(), -1);
    EXPECT_EQ(GetBarSeriesIndexAtCursor(s, TFixedCursor(1)), -1);
    bars->setData({0, 1, 2, 3}, {5, 6, 7, 8});
    plot.xAxis->setRange(-1, 10);
    // Bars sit at keys 0 to 3 with the whole set on the axis; 1.5 lies right of key 1 and left of
    // key 2, so index 1 is expected.
    EXPECT_EQ(GetBarSeriesIndexAtCursor(s, TFixedCursor(1.5)), 1);
}

} // namespace
