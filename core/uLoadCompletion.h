#pragma once
#include <QString>
#include <vector>

class TEventList;

// Decisions of the end of a load, without widgets.

// Images of ImageList1 used as status icons.
constexpr int IMG_STATUS_OK = 0;
constexpr int IMG_STATUS_ABSENT = 1;
constexpr int IMG_STATUS_CELL_ALARM = 2;
constexpr int IMG_STATUS_TEMP_HIGH = 3;
constexpr int IMG_STATUS_TEMP_LOW = 4;
constexpr int IMG_STATUS_TEMP_OK = 5;
constexpr int IMG_STATUS_ZERO = 8;
constexpr int IMG_SYNCED = 9;
constexpr int IMG_NOT_SYNCED = 10;
constexpr int IMG_STATUS_ALARM = 11;

// The navigator window a file opens with.
struct TNavigatorWindow {
    double dStart = 0;
    double dEnd = 0;
    bool operator==(const TNavigatorWindow &) const = default;
};

// [dMin, dMax] is the navigator's data range. With two or more events the window is a
// quarter of the span, centred on dCentre (the event with the largest IoT total) and cut
// at the ends of the range; otherwise the whole range.
TNavigatorWindow FirstNavigatorWindow(double dMin, double dMax, int iEventCount, double dCentre);

// Icon of a channel's status: absent, present but every value zero, or present.
int ChannelStatusImage(bool bPresent, double dAbsoluteSum);
// Icon of the acceleration: absent without shock data, the alarm icon when an event's peak
// lies strictly above dAccMax, else present.
int AccelerationStatusImage(bool bNoShockData, const TEventList &Events, double dAccMax);

// An item of the four axis combos of the sensors chart.
struct TAxisComboItem {
    int iValue;
    QString sText;
    int iImage;
    bool operator==(const TAxisComboItem &) const = default;
};
// "None" and then the present channels, from the presence flags.
std::vector<TAxisComboItem> SensorAxisComboItems();
