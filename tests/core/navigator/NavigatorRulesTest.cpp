/*
 * Checks the navigator's band rules as plain functions. Spans are day-number doubles that Secs
 * builds as seconds after the fixed day D, and ExpectBand compares each end within Tol. The cases
 * cover dragging and resizing against the axis, and stepping and fixed or calendar intervals
 * within the data. They also cover the whole-span toggle and the state it saves, centring on an
 * event, syncing onto the axis and the minimum span.
 */
#include "ToolkitFormat.h"
#include "uNavigatorRules.h"

#include <gtest/gtest.h>

using namespace NavigatorRules;

namespace
{
constexpr double D = 45000.0;
// Day numbers count days, so one second is 1/86400 of a day; Secs(1, 2) spans D plus one and two
// of these steps.
constexpr double S = 1.0 / 86400.0;
constexpr double Tol = 1e-9; // well below a millisecond

TBandSpan Secs(double dFrom, double dTo)
{
    return {D + dFrom * S, D + dTo * S};
}

void ExpectBand(const TBandSpan &Actual, const TBandSpan &Expected)
{
    EXPECT_NEAR(Actual.dStart, Expected.dStart, Tol);
    EXPECT_NEAR(Actual.dEnd, Expected.dEnd, Tol);
}

struct TClampCase {
    const char *sName;
    TBandSpan Band, Axis, Expected;
};

TEST(NavigatorBand, DraggedIsKeptOnTheAxis)
{
    // The expected widths fit a cut of one thousandth of the axis length in seconds, rounded half
    // to even and at least one second: 86400 gives 86.4, so 86; 100 gives 0.1, raised to 1; 2500
    // gives 2.5, so 2. A band wholly past the end becomes 60 s ending at the maximum. A band that
    // only overhangs the end keeps its start and is cut there.
    const TClampCase cases[] = {
        // 86,400 s of axis: the band restarts at the axis minimum, 86 s narrower.
        {"past the start", Secs(-10, 3590), Secs(0, 86400), Secs(0, 3514)},
        // A short axis narrows it by at least one second.
        {"short axis", Secs(-5, 15), Secs(0, 100), Secs(0, 19)},
        // 2.5 rounds to 2 (halves to even).
        {"half second", Secs(-1, 99), Secs(0, 2500), Secs(0, 98)},
        {"past the end", Secs(86500, 86600), Secs(0, 86400), Secs(86340, 86400)},
        {"end beyond", Secs(86000, 86500), Secs(0, 86400), Secs(86000, 86400)},
        {"inside", Secs(100, 200), Secs(0, 86400), Secs(100, 200)},
        {"on the edges", Secs(0, 86400), Secs(0, 86400), Secs(0, 86400)},
    };
    for (const TClampCase &c : cases) {
        SCOPED_TRACE(c.sName);
        ExpectBand(BandDragged(c.Band, c.Axis.dStart, c.Axis.dEnd), c.Expected);
    }
}

TEST(NavigatorBand, ResizingRepairsOnlyAnEmptyBand)
{
    // An empty or crossed band becomes 60 s long. It runs from its start when that lies inside,
    // ends at the maximum when it lies there, and starts at the minimum when it lies before it. A
    // half-second band still has width and is left alone.
    const TClampCase cases[] = {
        {"collapsed inside", Secs(50, 50), Secs(0, 1000), Secs(50, 110)},
        {"crossed at the maximum", Secs(990, 980), Secs(0, 1000), Secs(940, 1000)},
        {"crossed before the minimum", Secs(-100, -200), Secs(0, 1000), Secs(0, 60)},
        {"narrow but whole", Secs(10, 10.5), Secs(0, 1000), Secs(10, 10.5)},
    };
    for (const TClampCase &c : cases) {
        SCOPED_TRACE(c.sName);
        ExpectBand(BandResizing(c.Band, c.Axis.dStart, c.Axis.dEnd), c.Expected);
    }
}

TEST(NavigatorBand, StepsMoveByOneWidthAndStopAtTheData)
{
    const TBandSpan data = Secs(0, 36000);
    ExpectBand(StepForward(Secs(1000, 2000), data), Secs(2000, 3000));
    // Ending 10 minutes before the end with a width of an hour: the last hour.
    ExpectBand(StepForward(Secs(31800, 35400), data), Secs(32400, 36000));
    ExpectBand(StepBack(Secs(5000, 6000), data), Secs(4000, 5000));
    ExpectBand(StepBack(Secs(1000, 2000), data), Secs(0, 1000));
    // Stepping back from 500 would start at -500, so the band stops at the data start and keeps
    // its 1000 s width.
    ExpectBand(StepBack(Secs(500, 1500), data), Secs(0, 1000));
}

TEST(NavigatorBand, Intervals)
{
    // Minute, hour and week keep the band's start and replace its width with the interval. For the
    // day case, 72000 + 86400 passes the data end of 108000, so the band becomes the last 86400 s,
    // 21600..108000.
    const struct {
        const char *sName;
        TNavInterval Interval;
        TBandSpan Band, Data, Expected;
    } cases[] = {
        {"minute", TNavInterval::Minute, Secs(100, 5000), Secs(0, 36000), Secs(100, 160)},
        {"hour", TNavInterval::Hour, Secs(3600, 3700), Secs(0, 108000), Secs(3600, 7200)},
        // Less than a day after the start: the last day of the data.
        {"day at the end", TNavInterval::Day, Secs(72000, 72100), Secs(0, 108000),
         Secs(21600, 108000)},
        // Data shorter than a day: all of it.
        {"day, short data", TNavInterval::Day, Secs(100, 200), Secs(0, 36000), Secs(0, 36000)},
        {"week", TNavInterval::Week, Secs(0, 10), Secs(0, 1000000), Secs(0, 604800)},
        {"all", TNavInterval::All, Secs(100, 200), Secs(0, 36000), Secs(0, 36000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        ExpectBand(IntervalBand(c.Interval, c.Band, c.Data), c.Expected);
    }
}

TEST(NavigatorBand, CalendarIntervalsFollowMonthEnds)
{
    using ToolkitFormat::EncodeDateTime;
    const TBandSpan data{EncodeDateTime(2024, 1, 1), EncodeDateTime(2025, 6, 1)};
    const TBandSpan jan31{EncodeDateTime(2024, 1, 31, 8), EncodeDateTime(2024, 1, 31, 9)};
    // A month from 31 January 2024 lands on 29 February, the end of that leap-year month, at the
    // same hour.
    ExpectBand(IntervalBand(TNavInterval::Month, jan31, data),
               {EncodeDateTime(2024, 1, 31, 8), EncodeDateTime(2024, 2, 29, 8)});
    ExpectBand(IntervalBand(TNavInterval::Year, jan31, data),
               {EncodeDateTime(2024, 1, 31, 8), EncodeDateTime(2025, 1, 31, 8)});
    // Too little left for a year: the last year of the data.
    const TBandSpan late{EncodeDateTime(2025, 3, 1), EncodeDateTime(2025, 3, 2)};
    ExpectBand(IntervalBand(TNavInterval::Year, late, data),
               {EncodeDateTime(2024, 6, 1), EncodeDateTime(2025, 6, 1)});
}

TEST(NavigatorBand, WholeSpanAndBack)
{
    // The first toggle saves the band and shows the whole axis; the second toggle restores the
    // saved band and clears the flag.
    TWholeSpanState state;
    ExpectBand(ToggleWholeSpan(state, Secs(10, 20), D, D + 100 * S), Secs(0, 100));
    EXPECT_TRUE(state.bNavWholeSpanShown);
    ExpectBand(ToggleWholeSpan(state, Secs(0, 100), D, D + 100 * S), Secs(10, 20));
    EXPECT_FALSE(state.bNavWholeSpanShown);
    // A drag in between clears the flag: the next click shows the whole span again.
    ToggleWholeSpan(state, Secs(10, 20), D, D + 100 * S);
    state.bNavWholeSpanShown = false;
    ExpectBand(ToggleWholeSpan(state, Secs(30, 40), D, D + 100 * S), Secs(0, 100));
    EXPECT_NEAR(state.dtNavSavedStart, D + 30 * S, Tol);
}

TEST(NavigatorBand, JumpToAnEvent)
{
    const TBandSpan band = Secs(1000, 2000);
    const TBandSpan axis = Secs(0, 100000);
    // An event inside the band, even one exactly on its end, needs no move and gives no band.
    EXPECT_FALSE(BandToShowEvent(D + 1500 * S, band, axis.dStart, axis.dEnd).has_value());
    EXPECT_FALSE(BandToShowEvent(D + 2000 * S, band, axis.dStart, axis.dEnd).has_value());
    // A width of 1001 s becomes 1000 before centring, giving 4500..5500 around 5000. Near either
    // end the centred band is shifted to fit, and a band wider than the axis becomes the whole
    // axis.
    const struct {
        const char *sName;
        double dEvent;
        TBandSpan Band, Expected;
    } cases[] = {
        {"middle", 5000, band, Secs(4500, 5500)},
        {"near the start", 100, band, Secs(0, 1000)},
        {"near the end", 99900, band, Secs(99000, 100000)},
        // An odd width loses its odd second.
        {"odd width", 5000, Secs(1000, 2001), Secs(4500, 5500)},
        {"wider than the axis", 50, Secs(60000, 260000), Secs(0, 100000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        const auto w = BandToShowEvent(D + c.dEvent * S, c.Band, axis.dStart, axis.dEnd);
        ASSERT_TRUE(w.has_value());
        ExpectBand(*w, c.Expected);
    }
}

TEST(NavigatorBand, SyncedSpanIsBroughtOntoTheAxis)
{
    const TBandSpan axis = Secs(0, 1000);
    // A span wholly off one side moves onto that side with its width kept. A span overlapping the
    // axis is kept as it is, even one starting before the minimum, and a span wider than the axis
    // becomes the axis.
    ExpectBand(SyncedBand(Secs(2000, 2100), axis.dStart, axis.dEnd), Secs(900, 1000));
    ExpectBand(SyncedBand(Secs(-500, -400), axis.dStart, axis.dEnd), Secs(0, 100));
    ExpectBand(SyncedBand(Secs(-50, 400), axis.dStart, axis.dEnd), Secs(-50, 400));
    ExpectBand(SyncedBand(Secs(5000, 9000), axis.dStart, axis.dEnd), Secs(0, 1000));
}

TEST(NavigatorBand, ZeroWidthDataGetsAMinute)
{
    ExpectBand(WithMinimumSpan(Secs(10, 10)), Secs(10, 70));
    ExpectBand(WithMinimumSpan(Secs(10, 11)), Secs(10, 11));
    // The fraction is dropped, so 10.999 s gives 10, and the count is positive whichever argument
    // is later.
    EXPECT_EQ(SecondsBetween(D + 10.999 * S, D), 10);
    EXPECT_EQ(SecondsBetween(D, D + 11 * S), 11);
}
} // namespace
