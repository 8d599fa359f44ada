/*
 * Checks how one sensor channel's samples become a report summary: ChannelSeries merges every
 * channel of a name into one time-ordered series, SummarizeSeries counts samples, limit crossings,
 * alarm time and extremes, optionally inside a window, and SensorSummaryTexts and DurationText
 * turn that into display strings. ComputeReportSummaries runs the same path for all ten report
 * channels and sets the status rows, and ChannelAllZero scans every sample of a kind. Several
 * tests write the shared SensorList and presence flags through TTestModel and globals, so each
 * builds its own model before computing.
 */
#include "support/TestModel.h"
#include "uDocumentState.h"
#include "uReportSummary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// Sample times are millisecond offsets from TTestModel::Start, so At(2 * Hour) is the time stamp
// of a sample added at 2 * Hour.
constexpr double Hour = 3600000.0, Minute = 60000.0;
// A quiet NaN, used to show that NaN samples are skipped when extremes are sought.
constexpr double kNaN = std::nan("");

// One temperature channel's series.
std::vector<TChannelPoint> Samples(std::initializer_list<std::pair<double, float>> Points)
{
    // A fresh list holding a single channel named "Temperature", so the merged series is exactly
    // the given points in time order.
    TSensorList list;
    TSensor &s = list.Add("Temperature");
    for (const auto &[t, v] : Points)
        s.AddValues(t, v);
    return ChannelSeries(list, "Temperature", TTestModel::Start);
}

// Temperature limits 0 .. 36 over the whole series.
TSensorSummary Whole(const std::vector<TChannelPoint> &s, bool bStrict = false)
{
    // std::nullopt means no report window: every sample counts toward the outside count, the alarm
    // time and the extremes.
    return SummarizeSeries(s, 0, 36, bStrict, std::nullopt);
}

// A report window given as two millisecond offsets from the test start.
TReportSpan Span(double dFromMs, double dToMs)
{
    return {TTestModel::At(dFromMs), TTestModel::At(dToMs)};
}

} // namespace

// Milliseconds are cut down to whole seconds (1999 gives 00:00:01), whole days go into a "1 Day"
// or "N Days" prefix, and a negative duration shows as zero.
TEST(ReportSummaryTest, DurationText)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "00:00:00"},
        {1999, "00:00:01"},
        {90000, "00:01:30"},
        {5 * 60000, "00:05:00"},
        {86400000, "1 Day, 00:00:00"},
        {26 * 3600000LL, "1 Day, 02:00:00"},
        {2 * 86400000LL, "2 Days, 00:00:00"},
        {50 * 3600000LL + 5000, "2 Days, 02:00:05"},
        {-5000, "00:00:00"},
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(DurationText(ms), QString::fromLatin1(text)) << ms;
}

TEST(ReportSummaryTest, CountsAtTheLimits)
{
    // Values at the maximum and the minimum: outside for every channel but light; no
    // alarm period either way.
    const auto s = Samples({{0, 36.f}, {Minute, 0.f}, {2 * Minute, 20.f}});
    // Without strict mode, 36 and 0 both count as outside, giving 2 of 3; strict mode counts
    // neither.
    const TSensorSummary inclusive = Whole(s);
    EXPECT_EQ(inclusive.iOutside, 2);
    EXPECT_EQ(inclusive.iAlarmMs, 0);
    const TSensorSummary strict = Whole(s, true);
    EXPECT_EQ(strict.iOutside, 0);
    EXPECT_EQ(strict.iAlarmMs, 0);
    EXPECT_EQ(strict.iTotal, 3);
}

// Periods run from the first outside sample to the next sample that ends them: 40 at 10:00 then 20
// at 10:05 gives 5 minutes; with every sample above, the period closes at the last sample, 10:00
// to 12:00 gives 2 hours.
TEST(ReportSummaryTest, AlarmPeriods)
{
    struct TCase {
        const char *sName;
        std::initializer_list<std::pair<double, float>> Points;
        int iOutside;
        qint64 iAlarmMs;
    };
    // In the third case the period above is 10:00 to 10:05 and the one below is 10:10 to 10:20, 15
    // minutes in all; when time runs backwards the outside count still rises but no time is added.
    const TCase cases[] = {
        {"above for five minutes", {{10 * Hour, 40.f}, {10 * Hour + 5 * Minute, 20.f}}, 1,
         5 * 60000},
        {"above to the last point",
         {{10 * Hour, 40.f}, {11 * Hour, 41.f}, {12 * Hour, 42.f}},
         3,
         2 * 3600000},
        // The period above ends at the jump; the one below starts only at the next point.
        {"above then straight below",
         {{10 * Hour, 40.f},
          {10 * Hour + 5 * Minute, -5.f},
          {10 * Hour + 10 * Minute, -5.f},
          {10 * Hour + 20 * Minute, 10.f}},
         3,
         15 * 60000},
        {"times going backwards", {{10 * Hour, 40.f}, {9 * Hour, 10.f}}, 1, 0},
        {"empty", {}, 0, 0},
    };
    for (const TCase &c : cases) {
        const TSensorSummary r = Whole(Samples(c.Points));
        EXPECT_EQ(r.iOutside, c.iOutside) << c.sName;
        EXPECT_EQ(r.iAlarmMs, c.iAlarmMs) << c.sName;
    }
}

// Ties keep the earlier sample: 9 occurs at 2 h and 3 h, so the high time is 2 h, and the low of 5
// keeps 1 h rather than 4 h.
TEST(ReportSummaryTest, ExtremesKeepTheFirstOccurrence)
{
    const TSensorSummary r =
        Whole(Samples({{Hour, 5.f}, {2 * Hour, 9.f}, {3 * Hour, 9.f}, {4 * Hour, 5.f}}));
    ASSERT_TRUE(r.bHasExtremes);
    EXPECT_EQ(r.dHigh, 9);
    EXPECT_EQ(r.dHighTime, TTestModel::At(2 * Hour));
    EXPECT_EQ(r.dLow, 5);
    EXPECT_EQ(r.dLowTime, TTestModel::At(Hour));

    // A constant series: both at the first point.
    const TSensorSummary c = Whole(Samples({{Hour, 7.f}, {2 * Hour, 7.f}}));
    EXPECT_EQ(c.dLowTime, TTestModel::At(Hour));
    EXPECT_EQ(c.dHighTime, TTestModel::At(Hour));

    // A NaN sample hides nothing.
    const TSensorSummary n =
        Whole(Samples({{Hour, float(kNaN)}, {2 * Hour, 3.f}, {3 * Hour, 8.f}}));
    EXPECT_EQ(n.dLow, 3);
    EXPECT_EQ(n.dLowTime, TTestModel::At(2 * Hour));
    EXPECT_EQ(n.dHigh, 8);
    EXPECT_EQ(n.dHighTime, TTestModel::At(3 * Hour));
}

// Infinite samples take part as ordinary extremes and print as INF or -INF, while NaN is skipped;
// in the last case the leading NaN does not seed the extremes, so -INF becomes both the high and
// the low.
TEST(ReportSummaryTest, InfinitiesAreExtremes)
{
    constexpr float Inf = std::numeric_limits<float>::infinity();
    struct TCase {
        const char *sName;
        std::initializer_list<std::pair<double, float>> Points;
        const char *sHi, *sLow;
    };
    const TCase cases[] = {
        {"both",
         {{Hour, 5.f}, {2 * Hour, Inf}, {3 * Hour, -Inf}, {4 * Hour, float(kNaN)}, {5 * Hour, 7.f}},
         "INF @ 23-03-15 02:00:00",
         "-INF @ 23-03-15 03:00:00"},
        {"infinity first",
         {{Hour, Inf}, {2 * Hour, 5.f}},
         "INF @ 23-03-15 01:00:00",
         "5 @ 23-03-15 02:00:00"},
        {"minus infinity first",
         {{Hour, -Inf}, {2 * Hour, 5.f}},
         "5 @ 23-03-15 02:00:00",
         "-INF @ 23-03-15 01:00:00"},
        {"after a kNaN",
         {{Hour, float(kNaN)}, {2 * Hour, -Inf}},
         "-INF @ 23-03-15 02:00:00",
         "-INF @ 23-03-15 02:00:00"},
    };
    for (const TCase &c : cases) {
        const TSensorSummaryTexts t =
            SensorSummaryTexts(Whole(Samples(c.Points)), "0.#", " @ ", "yy-mm-dd");
        EXPECT_EQ(t.sHiVal, c.sHi) << c.sName;
        EXPECT_EQ(t.sLowVal, c.sLow) << c.sName;
    }
}

TEST(ReportSummaryTest, ChannelSeriesMergesEveryChannelOfTheName)
{
    // List indices 0 and 2 are the two Temperature channels and index 1 is RH, which must not
    // enter the series.
    TSensorList list;
    list.Add("Temperature").AddValues(0, 1.f);
    list[0].AddValues(2 * Minute, 3.f);
    list.Add("RH").AddValues(Minute, 50.f);
    list.Add("Temperature").AddValues(Minute, 2.f);
    list[2].AddValues(2 * Minute, 4.f);
    // The merge sorts by time and keeps list order on ties: at 2 minutes, channel 0's value 3
    // comes before channel 2's value 4.
    const std::vector<TChannelPoint> t = ChannelSeries(list, "Temperature", TTestModel::Start);
    ASSERT_EQ(t.size(), 4u);
    // By time; the same time keeps the list's order.
    const double values[] = {1, 2, 3, 4};
    const double times[] = {0, Minute, 2 * Minute, 2 * Minute};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t[i].value, values[i]) << i;
        EXPECT_EQ(t[i].key, TTestModel::At(times[i])) << i;
    }
    // A name with no channel gives an empty series, not a failure.
    EXPECT_TRUE(ChannelSeries(list, "L", TTestModel::Start).empty());
}

TEST(ReportSummaryTest, ANameListedTwiceIsOneSeries)
{
    TTestModel model;
    // The second channel of the name holds the extremes and the alarm.
    model.Sensor("Temperature", {{0, 20.f}, {Hour, 21.f}})
        .Sensor("Pressure", {{0, 0.f}})
        .Sensor("Temperature", {{30 * Minute, 40.f}, {90 * Minute, -3.f}})
        .Sensor("Pressure", {{Hour, 1000.f}});
    // The presence flags are shared globals that ComputeReportSummaries reads; only present
    // channels are summarised.
    bTempPresent = bPressurePresent = true;
    TAlarmLimits alarms;
    alarms[TAlarmPair::Temp] = {0, 36};
    TDisplayOptions options;
    options.sDateFormat = "yy-mm-dd";
    const TReportSummaries r =
        ComputeReportSummaries(SensorList, TTestModel::Start, alarms, options, std::nullopt);
    // Channels follow the fixed report order, in which index 1 is temperature.
    const TReportChannelSummary &t = r.Channels[1];
    ASSERT_EQ(t.Channel.Kind, TChannelKind::Temp);
    // The merged series is 20 at 0:00, 40 at 0:30, 21 at 1:00 and -3 at 1:30: four samples, two
    // outside, and the period below ends at once at the last sample, adding no time.
    EXPECT_EQ(t.Texts.sTotalMes, "4");
    EXPECT_EQ(t.Texts.sAlarmCrossedTimes, "2");
    // Above from 00:30 to 01:00, below from 01:30 to the last point.
    EXPECT_EQ(t.Texts.sAlarmTimeSpent, "00:30:00");
    EXPECT_EQ(t.Summary.dHigh, 40);
    EXPECT_EQ(t.Summary.dHighTime, TTestModel::At(30 * Minute));
    EXPECT_EQ(t.Summary.dLow, -3);
    // The all-zero test sees the second pressure channel too.
    EXPECT_FALSE(ChannelAllZero(SensorList, TChannelKind::Pressure));
}

TEST(ReportSummaryTest, ReportWindow)
{
    const auto s = Samples({{9 * Hour, 50.f},
                            {10 * Hour, 40.f},
                            {11 * Hour, 40.f},
                            {12 * Hour, 40.f},
                            {13 * Hour, 10.f}});
    // Both ends included; the period still open at 12:00 closes there.
    const TSensorSummary w = SummarizeSeries(s, 0, 36, false, Span(10 * Hour, 12 * Hour));
    EXPECT_EQ(w.iTotal, 5);
    EXPECT_EQ(w.iOutside, 3);
    EXPECT_EQ(w.iAlarmMs, 2 * 3600000);
    EXPECT_EQ(w.dHighTime, TTestModel::At(10 * Hour));

    // A window without a sample.
    const TSensorSummary e = SummarizeSeries(s, 0, 36, false, Span(14 * Hour, 15 * Hour));
    EXPECT_EQ(e.iTotal, 5);
    EXPECT_EQ(e.iOutside, 0);
    EXPECT_FALSE(e.bHasExtremes);
    // Without extremes both value texts fall back to "-".
    const TSensorSummaryTexts t = SensorSummaryTexts(e, "0.##", " \u00B0C @ ", "yy-mm-dd");
    EXPECT_EQ(t.sHiVal, "-");
    EXPECT_EQ(t.sLowVal, "-");
    EXPECT_EQ(t.sTotalMes, "5");
    EXPECT_EQ(t.sAlarmCrossedTimes, "0");
    EXPECT_EQ(t.sAlarmTimeSpent, "00:00:00");
}

TEST(ReportSummaryTest, Texts)
{
    // The samples are 5.25 at 10:00 and 40.5 at 10:01:30; with the "0.#" format the low prints as
    // 5.3.
    const TSensorSummary r = Whole(Samples({{10 * Hour, 5.25f}, {10 * Hour + 90000, 40.5f}}));
    const TSensorSummaryTexts t = SensorSummaryTexts(r, "0.#", " \u00B0C @ ", "yy-mm-dd");
    EXPECT_EQ(t.sLowVal, QString::fromUtf8("5.3 \u00B0C @ 23-03-15 10:00:00"));
    EXPECT_EQ(t.sHiVal, QString::fromUtf8("40.5 \u00B0C @ 23-03-15 10:01:30"));
    EXPECT_EQ(t.sAlarmCrossedTimes, "1");
    EXPECT_EQ(t.sAlarmTimeSpent, "00:00:00"); // above at the last point: nothing elapsed
}

TEST(ReportSummaryTest, AllTenInOrderWithSharedAnalogIcon)
{
    TTestModel model;
    model.Sensor("A1", {{Hour, 2000.f}, {2 * Hour, 10.f}})
        .Sensor("A4", {{Hour, 10.f}})
        .Sensor("L", {{Hour, 1000.f}});
    bA1Present = bA4Present = bLightPresent = true;
    TAlarmLimits alarms;
    TDisplayOptions options;
    options.AnalogNames[0] = "Door";

    // All ten channels are listed in a fixed order whether present or not; bPresent follows the
    // presence flags, and the A1 caption takes its analog name.
    const TReportSummaries whole =
        ComputeReportSummaries(SensorList, TTestModel::Start, alarms, options, std::nullopt);
    ASSERT_EQ(whole.Channels.size(), 10u);
    const char *prefixes[] = {"RH", "T", "TP", "TRH", "P", "L", "A1", "A2", "A3", "A4"};
    for (size_t i = 0; i < 10; ++i)
        EXPECT_STREQ(whole.Channels[i].Channel.sPrefix, prefixes[i]);
    EXPECT_EQ(whole.Channels[6].sCaption, "Door Summary");
    EXPECT_EQ(whole.Channels[5].sCaption, "Light Summary");
    EXPECT_TRUE(whole.Channels[6].bPresent);
    EXPECT_FALSE(whole.Channels[7].bPresent);
    EXPECT_EQ(whole.Channels[6].Texts.sAlarmCrossedTimes, "1");
    // Light at its maximum of 1000 stays inside.
    EXPECT_EQ(whole.Channels[5].Texts.sAlarmCrossedTimes, "0");
    // With no window, the Light and Temp status rows are -1 even though Light is present.
    EXPECT_EQ(whole.StatusImages[size_t(TReportStatusRow::Analog)], IMG_STATUS_ALARM);
    EXPECT_EQ(whole.StatusImages[size_t(TReportStatusRow::Light)], -1);
    EXPECT_EQ(whole.StatusImages[size_t(TReportStatusRow::Temp)], -1);

    // In a window, A4 inside its limits does not hide A1's alarm.
    const TReportSummaries win = ComputeReportSummaries(SensorList, TTestModel::Start, alarms,
                                                        options, Span(Hour, Hour));
    EXPECT_EQ(win.StatusImages[size_t(TReportStatusRow::Analog)], IMG_STATUS_ALARM);
    EXPECT_EQ(win.StatusImages[size_t(TReportStatusRow::Light)], IMG_STATUS_OK);
    const TReportSummaries later = ComputeReportSummaries(SensorList, TTestModel::Start, alarms,
                                                          options, Span(2 * Hour, 3 * Hour));
    EXPECT_EQ(later.StatusImages[size_t(TReportStatusRow::Analog)], IMG_STATUS_OK);
}

// Every sample must compare equal to zero: -0 passes, while a denormal 1e-40 and NaN both fail the
// test.
TEST(ReportSummaryTest, AllZeroReadsEverySample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char *sName;
        std::vector<std::pair<double, float>> Samples;
        bool bAllZero;
    } cases[] = {
        {"no samples", {}, true},
        {"zeros", {{0, 0.f}, {1, 0.f}, {2, 0.f}}, true},
        {"negative zero", {{0, -0.f}, {1, 0.f}}, true},
        {"the last sample", {{0, 0.f}, {1, 0.f}, {2, -0.5f}}, false},
        {"the first sample", {{0, 3.f}, {1, 0.f}}, false},
        {"a tiny value", {{0, 0.f}, {1, 1e-40f}}, false},
        {"not a number", {{0, 0.f}, {1, nan}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        // Each case builds its own model, so the Pressure channels of earlier cases do not carry
        // over.
        TTestModel model;
        model.Sensor("Pressure", c.Samples).Sensor("RH", {{0, 5.f}});
        EXPECT_EQ(ChannelAllZero(SensorList, TChannelKind::Pressure), c.bAllZero);
    }
    // Every channel of the name counts; a channel without any is all zero.
    TTestModel model;
    // One RH channel holding a 2 is enough to make RH not all zero.
    model.Sensor("RH", {{0, 0.f}})
        .Sensor("RH", {{0, 0.f}, {1, 2.f}})
        .Sensor("Pressure", {{0, 0.f}});
    EXPECT_FALSE(ChannelAllZero(SensorList, TChannelKind::RH));
    EXPECT_TRUE(ChannelAllZero(SensorList, TChannelKind::Pressure));
    EXPECT_TRUE(ChannelAllZero(SensorList, TChannelKind::Light));
}
