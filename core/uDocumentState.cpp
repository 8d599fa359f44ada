#include "uDocumentState.h"

const QStringList &DecimalPatterns()
{
    static const QStringList List = {"0",       "0.#",      "0.##",    "0.###", "0.####",
                                     "0.#####", "0.######", "0.0",     "0.00",  "0.000",
                                     "0.0000",  "0.00000",  "0.000000"};
    return List;
}

const QStringList &DatePatterns()
{
    static const QStringList List = {"yy-mm-dd",   "yyyy-mm-dd", "mm-dd-yy",   "mm-dd-yyyy",
                                     "dd-mm-yy",   "dd-mm-yyyy", "yy.mm.dd",   "yyyy.mm.dd",
                                     "mm.dd.yy",   "mm.dd.yyyy", "dd.mm.yy",   "dd.mm.yyyy"};
    return List;
}

std::array<TColor, SENSOR_CHANNEL_COUNT> TDisplayOptions::DefaultSensorColors()
{
    std::array<TColor, SENSOR_CHANNEL_COUNT> c{};
    for (int i = 0; i < SENSOR_CHANNEL_COUNT; ++i)
        c[size_t(i)] = TColor(Channels()[size_t(i)].cDefaultColor);
    return c;
}

const QString &TDisplayOptions::ChannelDec(TChannelKind Kind) const
{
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
