/*
 * Checks the texts shown for a mission's details. The Describe functions turn mode numbers, bit
 * masks, limits and rates from TMissionData into readable text. UpdateMissionDetails combines them
 * with the times and event count, taking missing times from the test model's events and samples.
 * Mission sets only the modes and options, over fixed start and stop clock times.
 */
#include "support/TestModel.h"
#include "uMissionData.h"
#include "uMissionDetails.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

constexpr double NaN = std::nan("");

TMissionData Mission(quint16 iStart, quint16 iStop, quint16 iOptions)
{
    TMissionData d;
    d.rec_startmode = iStart;
    d.rec_stopmode = iStop;
    d.options = iOptions;
    d.rtc_starttime = 45000.5; // 2023-03-15 12:00
    d.rtc_stoptime = 45001.0;  // 2023-03-16 00:00
    return d;
}

} // namespace

TEST(MissionDetailsTest, RecordControlForEachStartAndStopMode)
{
    struct TCase {
        quint16 iStart, iStop, iOptions;
        const char *sExpected;
    };
    // Stop modes 0 and 1 add nothing, and an unknown stop mode shows as undefined. A push-button
    // stop appears only with options bit 0x4. For mode 4, bit 0x2 set gives start H and stop L,
    // and clear gives the reverse. A stop exactly at midnight shows the date only.
    const TCase cases[] = {
        {1, 0, 0, "Start immediately"},
        {1, 1, 0xFF, "Start immediately"},
        {2, 0, 0, "Start at 2023-03-15 12:00:00"},
        {3, 0, 0, "Start by_push-button"},
        {3, 3, 0x4, "Start by_push-button, Stop by push-button"},
        {3, 3, 0x3, "Start by_push-button"},
        {4, 4, 0x2, "Start by control input H, Stop by control input L"},
        {4, 4, 0x0, "Start by control input L, Stop by control input H"},
        {1, 2, 0, "Start immediately, Stop at 2023-03-16"},
        {0, 9, 0, "Start undefined (0), Stop undefined (9)"},
        {7, 1, 0, "Start undefined (7)"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DescribeRecordControl(Mission(c.iStart, c.iStop, c.iOptions)),
                  QString::fromLatin1(c.sExpected))
            << c.iStart << "/" << c.iStop << "/" << c.iOptions;

    TMissionData broken = Mission(2, 2, 0);
    broken.rtc_starttime = NaN;
    broken.rtc_stoptime = INFINITY;
    // Start and stop times that are not finite print as -.
    EXPECT_EQ(DescribeRecordControl(broken), "Start at -, Stop at -");
}

TEST(MissionDetailsTest, EnvironmentalDataOptionsAndShockControl)
{
    struct TEnv {
        quint16 iMask;
        double dRate;
        const char *sExpected;
    };
    // Mask 0xA1 gives p, RH and T, and 0x300 gives Light and analog, in that order. The rate is
    // rounded to whole seconds, 59.6 to 60. A mask with no known bit gives just -, with no rate
    // either.
    const TEnv env[] = {
        {0xA1, 60, "p, RH, T, Measurement rate= 60 s"},
        {0x300, 59.6, "Light, analog, Measurement rate= 60 s"},
        {0x0, 60, "-"},
        {0x2, 60, "-"}, // a bit no item stands for
        {0x1, NaN, "p, Measurement rate= -"},
    };
    for (const TEnv &c : env) {
        TMissionData d;
        d.rec_std_mask = c.iMask;
        d.tb_meas_rate = c.dRate;
        EXPECT_EQ(DescribeEnvironmentalData(d), QString::fromLatin1(c.sExpected)) << c.iMask;
    }

    struct TOpt {
        quint16 iOptions, iRecCtrl;
        const char *sExpected;
    };
    // Options bits 0x1, 0x2 and 0x4 add marker, confirmation and status, and Ring buffer mode
    // comes last whenever bit 0x80 of rec_ctrl is clear.
    const TOpt opts[] = {
        {0, 0x80, ""},
        {0, 0, "Ring buffer mode"},
        {0x7, 0x80, "Marker function, Confirmation function, Status indication"},
        {0x1, 0x7F, "Marker function, Ring buffer mode"},
        {0x4, 0x80, "Status indication"},
    };
    for (const TOpt &c : opts) {
        TMissionData d;
        d.options = c.iOptions;
        d.rec_ctrl = c.iRecCtrl;
        EXPECT_EQ(DescribeOptions(d), QString::fromLatin1(c.sExpected)) << c.iOptions;
    }

    struct TShock {
        float fLevel;
        double dPeriod;
        const char *sExpected;
    };
    // The level is the float widened to double, so 1.1f prints as 1.10000002384186. The rate is
    // one over the period, 1 / 0.0025 = 400 Hz. A zero or infinite period, or a NaN level, prints
    // as -.
    const TShock shocks[] = {
        {6.0f, 0.0025, "Limit= 6 g, Measurement rate= ~400 Hz"},
        {1.1f, 0.001, "Limit= 1.10000002384186 g, Measurement rate= ~1000 Hz"},
        {6.0f, 0.0, "Limit= 6 g, Measurement rate= -"},
        {6.0f, INFINITY, "Limit= 6 g, Measurement rate= -"},
        {float(NaN), 0.0025, "Limit= - g, Measurement rate= ~400 Hz"},
    };
    for (const TShock &c : shocks) {
        TMissionData d;
        d.adxl_level_on = c.fLevel;
        d.rec_fast_rate = c.dPeriod;
        EXPECT_EQ(DescribeShockControl(d), QString::fromUtf8(c.sExpected)) << c.dPeriod;
    }
}

TEST(MissionDetailsTest, TextBuilders)
{
    EXPECT_EQ(AppendListItem("", "a"), "a");
    EXPECT_EQ(AppendListItem("a", "b"), "a, b");
    EXPECT_EQ(AppendListItem2("a, b", "c"), "a, b, c");
    // 2.5 s rounds to 3, and a time exactly at midnight prints as a date only.
    EXPECT_EQ(FormatSecondsText(0.4), "0 s");
    EXPECT_EQ(FormatSecondsText(2.5), "3 s");
    EXPECT_EQ(FormatRateAsFrequency(0.0025), "~400 Hz");
    EXPECT_EQ(FormatRateAsFrequency(-1), "-");
    EXPECT_EQ(FormatDateTimeText(45000.0), "2023-03-15");
    EXPECT_EQ(FormatDateTimeText(45000.25), "2023-03-15 06:00:00");
    EXPECT_EQ(FormatDateTimeText(NaN), "-");
}

TEST(MissionDetailsTest, TimesCountAndConfiguration)
{
    TTestModel model;
    model.Event(1000, 3).Event(5000, 4).Sensor("Temperature", {{0, 20.f}, {60000, 21.f}});
    TMissionData d;
    d.bValid = true;
    d.sZulType = "ZUL700";
    d.sZulVersion = "1.2";
    d.sID = "M-7";
    d.sTitle = "Truck";
    d.sOperator = "Ann";
    d.rec_starttime = 45000.0;
    d.rec_endtime = 45000.5;
    d.rec_startmode = 3;
    d.rec_stopmode = 0;
    d.options = 0;
    d.rec_ctrl = 0x80;
    d.rec_std_mask = 0x80;
    d.tb_meas_rate = 10;
    d.adxl_level_on = 6;
    d.rec_fast_rate = 0.0025;

    // False as the fourth argument means shock data is present, so two events give a count of 2
    // and no total intensity. The block is valid and its end follows its start, so begin and end
    // come from it.
    TMissionTexts t = UpdateMissionDetails(d, EventList, SensorList, false, "yyyy-mm-dd");
    EXPECT_EQ(t.sID, "M-7");
    EXPECT_EQ(t.sTitle, "Truck");
    EXPECT_EQ(t.sOperator, "Ann");
    EXPECT_EQ(t.sEventsNo, "2");
    EXPECT_FALSE(t.bSetTotalIntensity);
    EXPECT_EQ(t.sBeginTime, "2023-03-15 00:00:00");
    EXPECT_EQ(t.sEndTime, "2023-03-15 12:00:00");
    EXPECT_TRUE(t.bHasConfiguration);
    EXPECT_EQ(t.sFirmware, "ZUL700 v1.2");
    EXPECT_EQ(t.sShockCtrl, "Limit= 6 g, Measurement rate= ~400 Hz");
    EXPECT_EQ(t.sRecordCtrl, "Start by_push-button");
    EXPECT_EQ(t.sEnvData, "T, Measurement rate= 10 s");
    EXPECT_EQ(t.sOptions, "");

    // An end not after the start comes from the data: the temperature's last sample.
    d.rec_endtime = d.rec_starttime;
    t = UpdateMissionDetails(d, EventList, SensorList, false, "dd.mm.yyyy");
    EXPECT_EQ(t.sEndTime, "15.03.2023 00:01:00");

    // No shock data: count and intensity read 0.
    t = UpdateMissionDetails(d, EventList, SensorList, true, "yyyy-mm-dd");
    EXPECT_EQ(t.sEventsNo, "0");
    EXPECT_TRUE(t.bSetTotalIntensity);
    EXPECT_EQ(t.sTotalIntensity, "0");

    // Without a mission block: begin and end from the events and samples, no configuration.
    TMissionData none;
    none.sID = none.sTitle = none.sOperator = "-";
    t = UpdateMissionDetails(none, EventList, SensorList, false, "yyyy-mm-dd");
    EXPECT_EQ(t.sID, "-");
    EXPECT_EQ(t.sBeginTime, "2023-03-15 00:00:00");
    EXPECT_EQ(t.sEndTime, "2023-03-15 00:01:00");
    EXPECT_FALSE(t.bHasConfiguration);
    EXPECT_TRUE(t.sFirmware.isEmpty());
}

TEST(MissionDetailsTest, NoTimesGiveADash)
{
    TTestModel model; // no events, no samples
    TMissionData none;
    // With no events or samples there is nothing to fall back on, so both times are - and the
    // count is 0.
    TMissionTexts t = UpdateMissionDetails(none, EventList, SensorList, false, "yyyy-mm-dd");
    EXPECT_EQ(t.sBeginTime, "-");
    EXPECT_EQ(t.sEndTime, "-");
    EXPECT_EQ(t.sEventsNo, "0");

    TMissionData bad;
    bad.bValid = true;
    bad.rec_starttime = NaN;
    bad.rec_endtime = 45001.0;
    t = UpdateMissionDetails(bad, EventList, SensorList, false, "yyyy-mm-dd");
    EXPECT_EQ(t.sBeginTime, "-");
    EXPECT_EQ(t.sEndTime, "-"); // not after an unknown start, and no data to end at
}
