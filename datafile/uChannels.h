#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

// Every channel a recording can hold, described once. The reader, the tables, the charts,
// the alarm limits, the report and the exports take what they need of a channel from here;
// their own lists are lists of TChannelKind in the order their screens show.

// The environmental channels, in the order of their sensor-axis codes (1 .. 11), then the
// marker channel that no view shows.
enum class TChannelKind : quint8 {
    Temp,
    TempP,
    TempRH,
    Pressure,
    RH,
    Light,
    Battery,
    A1,
    A2,
    A3,
    A4,
    Marker
};
constexpr int CHANNEL_KIND_COUNT = 12;
// The eleven channels with a series, an axis code and a presence flag (all but Marker).
constexpr int SENSOR_CHANNEL_COUNT = 11;

// The pairs of alarm limits, in the ribbon's order. Their names are the middle part of the
// spin edits' names ("dxBarSpinAlarm" + name + "Min"/"Max").
enum class TAlarmPair : quint8 { Acc, Temp, RH, Pres, Li, Bat, A1, A2, A3, A4 };
constexpr int ALARM_PAIR_COUNT = 10;
const char *AlarmPairName(TAlarmPair Pair);

struct TChannelInfo {
    TChannelKind Kind;
    const char *sFileName;  // name in the file's channel list
    const char *sName;      // the channel's name in the recording model
    const char *sField;     // field of the events and sensors tables ("" for analog: the
                            // user's name, see AnalogChannelIndex; "" for the marker)
    const char *sUnit;      // unit suffix of table cells, with its leading blank ("" none)
    const char *sAxisTitle; // title of a sensors-chart axis showing it ("" analog: user's name)
    const char *sAxisText;  // text of the axis combos
    int iAxisCode;          // SensorAxisKind (1 .. 11); 0 for the marker
    int iAxisImage;         // image of its axis-combo item
    TAlarmPair Alarm;       // the limits it is compared with
    quint32 cDefaultColor;  // 0x00BBGGRR, the colour of its series before any setting
    bool *pbPresent;        // presence flag of the loaded file; nullptr for the marker
};

// The table in TChannelKind order.
const std::array<TChannelInfo, CHANNEL_KIND_COUNT> &Channels();
const TChannelInfo &ChannelInfo(TChannelKind Kind);
// The channel of a recording-model name ("Temperature", "L", "A3", ...); nullptr for none.
const TChannelInfo *ChannelByName(const QString &sName);
// The channel of a name in a file's channel list ("T", "T(p)", ...); nullptr for none.
const TChannelInfo *ChannelByFileName(const QByteArray &sFileName);
// The channel of a sensor-axis code 1 .. 11; nullptr for 0 and anything else.
const TChannelInfo *ChannelByAxisCode(int iCode);
// 0 .. 3 for A1 .. A4, -1 for the others.
int AnalogChannelIndex(TChannelKind Kind);
bool IsTemperature(TChannelKind Kind);
// The presence flag's value; false for the marker.
bool IsChannelPresent(TChannelKind Kind);

// Day and millisecond conversions: a sample's time is held in ms since the recording start,
// a date-time in days since 1899-12-30.
constexpr double MS_PER_DAY = 86400000.0;
inline double DayOffsetToMs(double t)
{
    return t * 24 * 60 * 60 * 1000;
}
inline double SampleDateTime(double dStartTime, double dTimeMs)
{
    return dStartTime + dTimeMs / MS_PER_DAY;
}
