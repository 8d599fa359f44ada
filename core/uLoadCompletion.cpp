/*
 * Computes what the window shows right after a load: the navigator's first window, the
 * acceleration and channel status icons, and the items of the sensors chart's axis combos. The
 * icon and combo functions read the channel presence flags through IsChannelPresent, so they must
 * run after those flags are set for the loaded file.
 */
#include "uLoadCompletion.h"

#include "uEvents.h"
#include "uGlobalSharedVariables.h"

TNavigatorWindow FirstNavigatorWindow(double dMin, double dMax, int iEventCount, double dCentre)
{
    if (iEventCount < 2)
        return {dMin, dMax};
    // half is 12.5% of the range, so the window spans at most a quarter of it. Example: range
    // 0..80 with centre 5 gives half 10, and the window 0..15 is clipped at the left end.
    const double half = (dMax - dMin) * 12.5 / 100;
    TNavigatorWindow w;
    w.dStart = dMin > dCentre - half ? dMin : dCentre - half;
    w.dEnd = dMax < dCentre + half ? dMax : dCentre + half;
    return w;
}

int AccelerationStatusImage(bool bNoShockData, const TEventList &Events, double dAccMax)
{
    if (bNoShockData)
        return IMG_STATUS_ABSENT;
    for (int i = 0; i < Events.Count(); ++i)
        if (double(Events[i].Max) > dAccMax)
            return IMG_STATUS_ALARM;
    return IMG_STATUS_OK;
}

TReportStatusRow ReportStatusRowOf(TChannelKind Kind)
{
    switch (Kind) {
    case TChannelKind::Temp:
        return TReportStatusRow::Temp;
    case TChannelKind::TempP:
        return TReportStatusRow::TempP;
    case TChannelKind::TempRH:
        return TReportStatusRow::TempRH;
    case TChannelKind::Light:
        return TReportStatusRow::Light;
    case TChannelKind::Pressure:
        return TReportStatusRow::Pressure;
    case TChannelKind::RH:
        return TReportStatusRow::RH;
    default:
        return TReportStatusRow::Analog;
    }
}

std::array<int, REPORT_STATUS_ROW_COUNT>
ReportChannelStatusImages(const std::function<bool(TChannelKind)> &AllZero)
{
    using K = TChannelKind;
    std::array<int, REPORT_STATUS_ROW_COUNT> images{};
    // Every row starts as absent. A row turns OK when any of its channels is present, so the
    // shared analog row is OK if any of A1..A4 is present. A present channel whose values are all
    // zero then gets the zero icon, and AllZero is only called for present channels.
    images.fill(IMG_STATUS_ABSENT);
    for (K k : {K::Temp, K::TempP, K::TempRH, K::Light, K::Pressure, K::RH, K::A1, K::A2, K::A3,
                K::A4})
        if (IsChannelPresent(k))
            images[size_t(ReportStatusRowOf(k))] = IMG_STATUS_OK;
    // The analog row gets no test for zeros.
    for (K k : {K::Pressure, K::RH, K::Temp, K::TempP, K::TempRH, K::Light})
        if (IsChannelPresent(k) && AllZero(k))
            images[size_t(ReportStatusRowOf(k))] = IMG_STATUS_ZERO;
    return images;
}

std::vector<TAxisComboItem> SensorAxisComboItems()
{
    // "None" has value 0. Each channel item carries the channel's own axis code as its value, so
    // an absent channel makes combo positions and values differ.
    std::vector<TAxisComboItem> items{{0, QStringLiteral("None"), 0}};
    // The channels in the order of their codes.
    for (int code = 1; code <= SENSOR_CHANNEL_COUNT; ++code) {
        // Each code from 1 to SENSOR_CHANNEL_COUNT is dereferenced, so each must map to a channel
        // entry.
        const TChannelInfo *c = ChannelByAxisCode(code);
        if (IsChannelPresent(c->Kind))
            items.push_back({c->iAxisCode, QString::fromLatin1(c->sAxisText), c->iAxisImage});
    }
    return items;
}
