/*
 * Holds one fixed table describing every channel kind and answers lookups into it by kind, by
 * recording-model name, by file-channel name or by sensor-axis code. The name lookups scan the
 * table and return the first match. The axis-code lookup relies on the first eleven entries
 * standing in code order. Presence is read through each entry's pointer to a global flag, so the
 * answer follows whatever file is currently loaded.
 */
#include "uChannels.h"

#include "uGlobalSharedVariables.h"

#include <QByteArray>

namespace
{

// Default colours of the series, 0x00BBGGRR.
constexpr quint32 Red = 0x0000FF, Maroon = 0x000080, Fuchsia = 0xFF00FF, Green = 0x008000,
                  Blue = 0xFF0000, Olive = 0x008080, Navy = 0x800000, Black = 0x000000,
                  Purple = 0x800080, Gray = 0x808080, SkyBlue = 0xF0CAA6;

using K = TChannelKind;
using A = TAlarmPair;

// Entries must stay in TChannelKind order, because ChannelInfo indexes by the enum value and
// ChannelByAxisCode by code minus one; for example, Pressure is entry 3 with code 4.
const std::array<TChannelInfo, CHANNEL_KIND_COUNT> Table = {{
    {K::Temp, "T", "Temperature", "Temp.", "", "Temperature (\u00B0C)", "Temp.", 1, 1, A::Temp,
     Red, &bTempPresent},
    {K::TempP, "T(p)", "Temperature p", "Temp. P", "", "Temperature P. (\u00B0C)", "Temp. P.", 2,
     1, A::Temp, Maroon, &bTempPPresent},
    {K::TempRH, "T(RH)", "Temperature RH", "Temp. RH", "", "Temperature RH (\u00B0C)", "Tmp. RH",
     3, 1, A::Temp, Fuchsia, &bTempRHPresent},
    {K::Pressure, "p", "Pressure", "Pressure", " mbar", "Pressure (mbar)", "Pressure", 4, 2,
     A::Pres, Green, &bPressurePresent},
    {K::RH, "RH", "RH", "Humidity", " %RH", "Humidity (%RH)", "RH", 5, 3, A::RH,
     Blue, &bRHPresent},
    {K::Light, "L", "L", "Light", " lux", "Light (lux)", "Light", 6, 4, A::Li,
     Olive, &bLightPresent},
    {K::Battery, "BAT", "Battery", "Battery", " V", "Battery (V)", "Battery", 7, 5, A::Bat,
     Navy, &bBatteryPresent},
    {K::A1, "A1", "A1", "", "", "", "A1", 8, 5, A::A1, Black, &bA1Present},
    {K::A2, "A2", "A2", "", "", "", "A2", 9, 5, A::A2, Purple, &bA2Present},
    {K::A3, "A3", "A3", "", "", "", "A3", 10, 5, A::A3, Gray, &bA3Present},
    {K::A4, "A4", "A4", "", "", "", "A4", 11, 5, A::A4, SkyBlue, &bA4Present},
    {K::Marker, "Marker", "Marker", "", "", "", "", 0, 0, A::Acc, 0, nullptr},
}};

} // namespace

const char *AlarmPairName(TAlarmPair Pair)
{
    static const char *const Names[ALARM_PAIR_COUNT] = {"Acc", "Temp", "RH", "Pres", "Li",
                                                        "Bat", "A1",   "A2", "A3",   "A4"};
    // Names follows TAlarmPair's order, so A::Pres (value 3) gives "Pres".
    return Names[int(Pair)];
}

const std::array<TChannelInfo, CHANNEL_KIND_COUNT> &Channels()
{
    return Table;
}

const TChannelInfo &ChannelInfo(TChannelKind Kind)
{
    return Table[size_t(Kind)];
}

const TChannelInfo *ChannelByName(const QString &sName)
{
    // The model name is compared as Latin-1 text, so "L" matches Light, but "Light" matches
    // nothing.
    for (const TChannelInfo &c : Table)
        if (sName == QLatin1String(c.sName))
            return &c;
    return nullptr;
}

const TChannelInfo *ChannelByFileName(const QByteArray &sFileName)
{
    for (const TChannelInfo &c : Table)
        if (sFileName == c.sFileName)
            return &c;
    return nullptr;
}

const TChannelInfo *ChannelByAxisCode(int iCode)
{
    if (iCode < 1 || iCode > SENSOR_CHANNEL_COUNT)
        return nullptr;
    // Code 4 gives Table[3], Pressure; Marker, with code 0, is never returned.
    return &Table[size_t(iCode - 1)];
}

int AnalogChannelIndex(TChannelKind Kind)
{
    // A3 gives 9 - 7 = 2.
    return Kind >= K::A1 && Kind <= K::A4 ? int(Kind) - int(K::A1) : -1;
}

bool IsTemperature(TChannelKind Kind)
{
    return Kind == K::Temp || Kind == K::TempP || Kind == K::TempRH;
}

bool IsChannelPresent(TChannelKind Kind)
{
    const bool *p = ChannelInfo(Kind).pbPresent;
    // Marker's pointer is nullptr, so it reads false without dereferencing.
    return p && *p;
}
