// Time and intensity over threshold of one event.

#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uTChartTools.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

// Samples with this value fall on neither side of a level, so they neither open nor close a run.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An event whose samples have the given magnitudes (on the X axis) at the given times.
TEvent MakeEvent(const std::vector<double> &Magnitudes, const std::vector<double> &Times)
{
    TEvent e(0);
    for (size_t i = 0; i < Magnitudes.size(); ++i)
        e.AddValues(Times[i], float(Magnitudes[i]), 0, 0);
    return e;
}

std::vector<double> Steps(size_t n, double dStart = 0, double dStep = 1)
{
    std::vector<double> t;
    for (size_t i = 0; i < n; ++i)
        t.push_back(dStart + double(i) * dStep);
    return t;
}

// dOn opens a run and dOff closes it. dTotal is the expected sum of run lengths and dMax the
// longest single run.
struct ToTCase {
    const char *sName;
    std::vector<double> m, t;
    double dOn, dOff;
    double dTotal, dMax;
};

// Worked "two runs" at 0..5 ms with both levels at 6: 7 opens at 1 and 5 closes at 3, giving 2;
// then 9 opens at 4 and 3 closes at 5, giving 1. The total is 3 and the longest run 2. In "a
// closing sample" the 7 at 1 ms falls below the switch-off level of 8, so it closes the first run
// without reopening one.
TEST(CalcToT, Runs)
{
    const ToTCase cases[] = {
        {"two runs", {2, 7, 8, 5, 9, 3}, Steps(6), 6, 6, 3, 2},
        {"run lasts to the last sample", {1, 1, 7, 7, 7}, Steps(5, 0, 10), 6, 6, 20, 20},
        {"single sample above", {7}, {0}, 6, 6, 0, 0},
        {"run opening at the last sample adds nothing", {1, 1, 7}, Steps(3), 6, 6, 0, 0},
        {"switch-off below switch-on", {7, 5, 5, 3}, Steps(4), 6, 4, 3, 3},
        {"a closing sample does not open a run", {7, 7, 9, 1}, Steps(4), 6, 8, 2, 1},
        {"NaN neither opens nor closes", {1, NaN, 7, NaN, 3}, Steps(5), 6, 6, 2, 2},
        {"level reached exactly opens", {6, 5}, Steps(2, 0, 4), 6, 6, 4, 4},
        {"times count from the first sample", {2, 7, 8, 5, 9, 3}, Steps(6, 1000.5), 6, 6, 3, 2},
        {"no samples", {}, {}, 6, 6, 0, 0},
    };
    for (const ToTCase &c : cases) {
        // max starts at -1, so the test shows the routine overwrites it even when the result is 0.
        double max = -1;
        EXPECT_DOUBLE_EQ(CalcToT(MakeEvent(c.m, c.t), c.dOn, c.dOff, max), c.dTotal) << c.sName;
        EXPECT_DOUBLE_EQ(max, c.dMax) << c.sName;
        // The pass that takes both gives the same ToT, whatever the IoT level.
        const TToTIoT both = CalcToTIoT(MakeEvent(c.m, c.t), c.dOn, c.dOff, 0.25);
        EXPECT_DOUBLE_EQ(both.dToT, c.dTotal) << c.sName;
        EXPECT_DOUBLE_EQ(both.dToTMax, c.dMax) << c.sName;
    }
}

struct IoTCase {
    const char *sName;
    std::vector<double> m, t;
    double dLevel;
    double dTotal, dMax;
};

// The area is the trapezoid of magnitude minus level between neighbouring samples inside a run.
// For uneven spacing, (2+4)/2 × 2 = 6 and (4+4)/2 × 8 = 32. A sample at or below the level ends
// the run.
TEST(CalcIoT, Areas)
{
    const IoTCase cases[] = {
        {"run ended, run open at the end", {3, 3, 0.5, 2, 4}, Steps(5, 0, 10), 1, 40, 20},
        {"only run lasts to the end", {2, 3, 4}, Steps(3, 0, 10), 1, 40, 40},
        {"second run larger", {2, 2, 0, 3, 3}, Steps(5), 1, 3, 2},
        {"a sample at the level ends the run", {2, 1, 2}, Steps(3), 1, 0, 0},
        {"one sample", {5}, {0}, 1, 0, 0},
        {"no samples", {}, {}, 1, 0, 0},
        {"uneven spacing", {3, 5, 5}, {0, 2, 10}, 1, 6 + 32, 38},
    };
    for (const IoTCase &c : cases) {
        double max = -1;
        EXPECT_DOUBLE_EQ(CalcIoT(MakeEvent(c.m, c.t), c.dLevel, max), c.dTotal) << c.sName;
        EXPECT_DOUBLE_EQ(max, c.dMax) << c.sName;
        // The pass that takes both gives the same IoT, whatever the ToT levels.
        const TToTIoT both = CalcToTIoT(MakeEvent(c.m, c.t), 2.5, 1.5, c.dLevel);
        EXPECT_DOUBLE_EQ(both.dIoT, c.dTotal) << c.sName;
        EXPECT_DOUBLE_EQ(both.dIoTMax, c.dMax) << c.sName;
    }
}

TEST(CalcIoT, MagnitudeOfAllThreeAxes)
{
    TEvent e(0);
    e.AddValues(0, 3, 4, 0);  // 5 g
    e.AddValues(10, 0, 0, 5); // 5 g
    double max = 0;
    // Both samples have a magnitude of 5 g from different axes, so the area above 1 g is (4+4)/2 ×
    // 10 = 40.
    EXPECT_DOUBLE_EQ(CalcIoT(e, 1, max), (4 + 4) * 10 / 2.0);
}

class EventStatsOnTheList : public ::testing::Test
{
protected:
    // A single event sits on the global list at 100..104 ms, so index 0 is the only valid index.
    void SetUp() override
    {
        ResetSharedState();
        // Magnitudes 0.5, 3, 7, 8, 2 at 0 .. 4 ms.
        EventList.NewEvent();
        const double m[] = {0.5, 3, 7, 8, 2};
        for (int i = 0; i < 5; ++i)
            EventList.AddValues(100 + i, float(m[i]), 0, 0);
    }
    void TearDown() override { ResetSharedState(); }
};

TEST_F(EventStatsOnTheList, DefaultLevelsWithoutMissionData)
{
    double max = 0;
    // ToT at 6 g, IoT at 1 g.
    EXPECT_DOUBLE_EQ(CalcEventToT(0, max), 2);
    EXPECT_DOUBLE_EQ(max, 2);
    // Without mission data the IoT level is 1 g. The run over 3, 7, 8 and 2 adds (2+6)/2 + (6+7)/2
    // + (7+1)/2 = 14.5.
    EXPECT_DOUBLE_EQ(CalcEventIoT(0, max), 4 + 6.5 + 4);
    EXPECT_DOUBLE_EQ(max, 14.5);
    const TToTIoT both = CalcEventToTIoT(0);
    EXPECT_DOUBLE_EQ(both.dToT, 2);
    EXPECT_DOUBLE_EQ(both.dToTMax, 2);
    EXPECT_DOUBLE_EQ(both.dIoT, 14.5);
    EXPECT_DOUBLE_EQ(both.dIoTMax, 14.5);
}

TEST_F(EventStatsOnTheList, MissionLevelsWhenValid)
{
    MissionData.bValid = true;
    MissionData.adxl_level_on = 2.0f;
    MissionData.adxl_level_off = 1.5f;
    double max = 0;
    // With these levels nothing after the 3 g sample falls below 1.5, so the run lasts to the last
    // sample.
    EXPECT_DOUBLE_EQ(CalcEventToT(0, max), 3); // 3 g opens at 1 ms, the last sample closes
    EXPECT_DOUBLE_EQ(max, 3);
    // The expected 8.5 is the area above 2 g: (1+5)/2 + (5+6)/2. The final 2 g sample ends the run
    // without adding to it.
    EXPECT_DOUBLE_EQ(CalcEventIoT(0, max), 3 + 5.5);
    EXPECT_DOUBLE_EQ(max, 8.5);
    const TToTIoT both = CalcEventToTIoT(0);
    EXPECT_DOUBLE_EQ(both.dToT, 3);
    EXPECT_DOUBLE_EQ(both.dToTMax, 3);
    EXPECT_DOUBLE_EQ(both.dIoT, 8.5);
    EXPECT_DOUBLE_EQ(both.dIoTMax, 8.5);
}

TEST_F(EventStatsOnTheList, IndexOutsideTheListGivesZero)
{
    // max starts at 7 each time, so the test shows an index outside the list resets it to 0 as
    // well as returning 0.
    for (int i : {-1, 1, 1000}) {
        double max = 7;
        EXPECT_EQ(CalcEventToT(i, max), 0) << i;
        EXPECT_EQ(max, 0);
        max = 7;
        EXPECT_EQ(CalcEventIoT(i, max), 0) << i;
        EXPECT_EQ(max, 0);
        const TToTIoT both = CalcEventToTIoT(i);
        EXPECT_EQ(both.dToT + both.dToTMax + both.dIoT + both.dIoTMax, 0) << i;
    }
}

} // namespace
