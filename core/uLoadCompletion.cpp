#include "uLoadCompletion.h"

#include "uEvents.h"
#include "uGlobalSharedVariables.h"

TNavigatorWindow FirstNavigatorWindow(double dMin, double dMax, int iEventCount, double dCentre)
{
    if (iEventCount < 2)
        return {dMin, dMax};
    const double half = (dMax - dMin) * 12.5 / 100;
    TNavigatorWindow w;
    w.dStart = dMin > dCentre - half ? dMin : dCentre - half;
    w.dEnd = dMax < dCentre + half ? dMax : dCentre + half;
    return w;
}

int ChannelStatusImage(bool bPresent, double dAbsoluteSum)
{
    if (!bPresent)
        return IMG_STATUS_ABSENT;
    return dAbsoluteSum == 0 ? IMG_STATUS_ZERO : IMG_STATUS_OK;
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

std::vector<TAxisComboItem> SensorAxisComboItems()
{
    std::vector<TAxisComboItem> items{{0, QStringLiteral("None"), 0}};
    const struct {
        bool bPresent;
        int iValue;
        const char *sText;
        int iImage;
    } channels[] = {
        {bTempPresent, 1, "Temp.", 1},      {bTempPPresent, 2, "Temp. P.", 1},
        {bTempRHPresent, 3, "Tmp. RH", 1},  {bPressurePresent, 4, "Pressure", 2},
        {bRHPresent, 5, "RH", 3},           {bLightPresent, 6, "Light", 4},
        {bBatteryPresent, 7, "Battery", 5}, {bA1Present, 8, "A1", 5},
        {bA2Present, 9, "A2", 5},           {bA3Present, 10, "A3", 5},
        {bA4Present, 11, "A4", 5},
    };
    for (const auto &c : channels)
        if (c.bPresent)
            items.push_back({c.iValue, QString::fromLatin1(c.sText), c.iImage});
    return items;
}
