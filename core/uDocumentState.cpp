/*
 * Supplies the fixed lists behind the Options choices and the chart toggles, and the lookups that
 * give a channel's default colour or decimal pattern. Each list is a function-local static built
 * on the first call and returned by const reference, so callers index it without copying it.
 * TDisplayOptions takes its default sensor colours from the channel table through
 * DefaultSensorColors. ChannelDec maps a channel kind to one of the option's pattern fields.
 */
#include "uDocumentState.h"

const QStringList &DecimalPatterns()
{
    // A pattern's index here is its position among the "Value Decimal Formats" choices, so
    // inserting an entry shifts every later choice.
    static const QStringList List = {"0",       "0.#",      "0.##",    "0.###", "0.####",
                                     "0.#####", "0.######", "0.0",     "0.00",  "0.000",
                                     "0.0000",  "0.00000",  "0.000000"};
    return List;
}

const QStringList &DatePatterns()
{
    // These are date parts only; callers append a time part themselves, as IndicatorRowTexts does
    // with " hh:nn:ss".
    static const QStringList List = {"yy-mm-dd",   "yyyy-mm-dd", "mm-dd-yy",   "mm-dd-yyyy",
                                     "dd-mm-yy",   "dd-mm-yyyy", "yy.mm.dd",   "yyyy.mm.dd",
                                     "mm.dd.yy",   "mm.dd.yyyy", "dd.mm.yy",   "dd.mm.yyyy"};
    return List;
}

std::array<TColor, SENSOR_CHANNEL_COUNT> TDisplayOptions::DefaultSensorColors()
{
    // Entry i of the result takes the default colour of entry i of Channels(), so Channels() must
    // hold at least SENSOR_CHANNEL_COUNT entries in that order.
    std::array<TColor, SENSOR_CHANNEL_COUNT> c{};
    for (int i = 0; i < SENSOR_CHANNEL_COUNT; ++i)
        c[size_t(i)] = TColor(Channels()[size_t(i)].cDefaultColor);
    return c;
}

const QString &TDisplayOptions::ChannelDec(TChannelKind Kind) const
{
    // The three temperature kinds share one pattern, and each analog kind has its own slot. Marker
    // has no pattern of its own, so it falls out of the switch to the temperature pattern, as does
    // any value outside the enumerators.
    switch (Kind) {
    case TChannelKind::Temp:
    case TChannelKind::TempP:
    case TChannelKind::TempRH:
        return sTempDec;
    case TChannelKind::RH:
        return sRHDec;
    case TChannelKind::Pressure:
        return sPresDec;
    case TChannelKind::Light:
        return sLiDec;
    case TChannelKind::Battery:
        return sBatDec;
    case TChannelKind::A1:
    case TChannelKind::A2:
    case TChannelKind::A3:
    case TChannelKind::A4:
        return AnalogDec[size_t(AnalogChannelIndex(Kind))];
    case TChannelKind::Marker:
        break;
    }
    return sTempDec;
}

const std::vector<TToggleAction> &ToggleActions()
{
    using T = TChartToggles;
    // Each entry pairs an action's object name with a pointer to a member of TChartToggles, so a
    // caller reaches a toggle as Toggles.*pToggle. The list holds each of the 21 bools of
    // TChartToggles exactly once.
    static const std::vector<TToggleAction> List = {
        {"actShockEventsToolsIndicator", &T::bShockEventsIndicator},
        {"actShockEventsGAxisLock", &T::bShockEventsAxisLock},
        {"actShockShowEvents", &T::bShockShowEvents},
        {"actShockShowTable", &T::bShockShowTable},
        {"actShockShowTotal", &T::bShockShowTotal},
        {"actShockShowX", &T::bShockShowX},
        {"actShockShowY", &T::bShockShowY},
        {"actShockShowZ", &T::bShockShowZ},
        {"actShockShowPoints", &T::bShockShowPoints},
        {"actShockShowNearest", &T::bShockShowNearest},
        {"actShockToolsIndicator", &T::bShockIndicator},
        {"actShockIndicatorMouseLock", &T::bShockIndicatorLock},
        {"actShockGAxisLock", &T::bShockAxisLock},
        {"actSensorsToolsPoints", &T::bSensorsPoints},
        {"actSensorsToolsNearest", &T::bSensorsNearest},
        {"actSensorsToolsIndicator", &T::bSensorsIndicator},
        {"actSensorIndicatorMouseLock", &T::bSensorsIndicatorLock},
        {"actSensorsAZoomRightII", &T::bSensorsZoomLockRightOuter},
        {"actSensorsAZoomRightI", &T::bSensorsZoomLockRightInner},
        {"actSensorsAZoomLeftII", &T::bSensorsZoomLockLeftOuter},
        {"actSensorsAZoomLeftI", &T::bSensorsZoomLockLeftInner},
    };
    return List;
}
