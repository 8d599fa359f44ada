// The one table of channels and the look-ups every other list is made from.

#include "uChannels.h"
#include "uDocumentState.h"
#include "uGlobalSharedVariables.h"
#include "uOtherSensors.h"
#include "uTChartTools.h"

#include <QByteArray>
#include <cmath>
#include <gtest/gtest.h>

TEST(ChannelTable, EveryChannelOnceWithItsNamesFieldUnitAndAxisCode)
{
    const struct {
        TChannelKind Kind;
        const char *sFile, *sName, *sField, *sUnit, *sAxisText;
        int iCode;
        TAlarmPair Alarm;
    } cases[] = {
        {TChannelKind::Temp, "T", "Temperature", "Temp.", "", "Temp.", 1, TAlarmPair::Temp},
        {TChannelKind::TempP, "T(p)", "Temperature p", "Temp. P", "", "Temp. P.", 2,
         TAlarmPair::Temp},
        {TChannelKind::TempRH, "T(RH)", "Temperature RH", "Temp. RH", "", "Tmp. RH", 3,
         TAlarmPair::Temp},
        {TChannelKind::Pressure, "p", "Pressure", "Pressure", " mbar", "Pressure", 4,
         TAlarmPair::Pres},
        {TChannelKind::RH, "RH", "RH", "Humidity", " %RH", "RH", 5, TAlarmPair::RH},
        {TChannelKind::Light, "L", "L", "Light", " lux", "Light", 6, TAlarmPair::Li},
        {TChannelKind::Battery, "BAT", "Battery", "Battery", " V", "Battery", 7, TAlarmPair::Bat},
        {TChannelKind::A1, "A1", "A1", "", "", "A1", 8, TAlarmPair::A1},
        {TChannelKind::A4, "A4", "A4", "", "", "A4", 11, TAlarmPair::A4},
        {TChannelKind::Marker, "Marker", "Marker", "", "", "", 0, TAlarmPair::Acc},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        const TChannelInfo &info = ChannelInfo(c.Kind);
        EXPECT_STREQ(info.sFileName, c.sFile);
        EXPECT_STREQ(info.sName, c.sName);
        EXPECT_STREQ(info.sField, c.sField);
        EXPECT_STREQ(info.sUnit, c.sUnit);
        EXPECT_STREQ(info.sAxisText, c.sAxisText);
        EXPECT_EQ(info.iAxisCode, c.iCode);
        EXPECT_EQ(info.Alarm, c.Alarm);
        EXPECT_EQ(ChannelByName(QString::fromLatin1(c.sName)), &info);
        EXPECT_EQ(ChannelByFileName(QByteArray(c.sFile)), &info);
        if (c.iCode > 0) {
            EXPECT_EQ(ChannelByAxisCode(c.iCode), &info);
        }
    }
    EXPECT_EQ(ChannelByName(QStringLiteral("temperature")), nullptr); // names are exact
    EXPECT_EQ(ChannelByFileName("ACC x"), nullptr);
    EXPECT_EQ(ChannelByAxisCode(0), nullptr);
    EXPECT_EQ(ChannelByAxisCode(12), nullptr);
    EXPECT_EQ(AnalogChannelIndex(TChannelKind::A3), 2);
    EXPECT_EQ(AnalogChannelIndex(TChannelKind::Battery), -1);
    EXPECT_STREQ(AlarmPairName(TAlarmPair::Li), "Li");
    EXPECT_STREQ(AlarmPairName(TAlarmPair::Pres), "Pres");
}

TEST(ChannelTable, PresenceFollowsTheSharedFlags)
{
    ResetSharedState();
    EXPECT_FALSE(IsChannelPresent(TChannelKind::RH));
    bRHPresent = true;
    EXPECT_TRUE(IsChannelPresent(TChannelKind::RH));
    EXPECT_FALSE(IsChannelPresent(TChannelKind::Marker));
    ResetSharedState();
}

TEST(ChannelTable, DefaultSeriesColours)
{
    // 0x00BBGGRR: red, maroon, fuchsia, green, blue, olive, navy, black, purple, gray, sky blue.
    const std::array<TColor, SENSOR_CHANNEL_COUNT> expected = {
        0x0000FF, 0x000080, 0xFF00FF, 0x008000, 0xFF0000, 0x008080,
        0x800000, 0x000000, 0x800080, 0x808080, 0xF0CAA6};
    EXPECT_EQ(TDisplayOptions::DefaultSensorColors(), expected);
}

TEST(ChannelTable, DaysAndMilliseconds)
{
    EXPECT_EQ(DayOffsetToMs(0.5), 43200000.0);
    EXPECT_EQ(SampleDateTime(45000.0, 43200000.0), 45000.5);
}

// The time order of a channel is worked out once and kept with the channel, so that a
// channel that changes after a look-up is searched afresh.
TEST(ChannelTable, TimeOrderIsKeptWithItsChannelAndForgottenWhenItChanges)
{
    TSensor s(0, QStringLiteral("L"));
    for (int i = 0; i < 4; ++i)
        s.AddValues(1000.0 * i, float(10 * i)); // 0, 10, 20, 30 at 0 .. 3 s
    EXPECT_TRUE(s.TimesAscending());
    const double start = 45000.0;
    EXPECT_EQ(SensorValueAt(s, start, start + 2000.0 / 86400000.0), 20.0f);

    // A late sample out of order: halving would now run past the sample at 3.0 s and give
    // the last sample's 99.
    s.AddValues(500.0, 99.0f);
    EXPECT_FALSE(s.TimesAscending());
    EXPECT_EQ(SensorValueAt(s, start, start + 2600.0 / 86400000.0), 30.0f);

    TSensor nan(1, QStringLiteral("L"));
    nan.AddValues(0, 1);
    nan.AddValues(std::nan(""), 2);
    EXPECT_FALSE(nan.TimesAscending());
}
