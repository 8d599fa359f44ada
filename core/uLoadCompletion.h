#pragma once
#include "uChannels.h"

#include <QString>
#include <array>
#include <functional>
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
    // The data range it was made from (the file range).
    double dRangeMin = 0;
    double dRangeMax = 0;
    bool operator==(const TNavigatorWindow &) const = default;
};

// [dMin, dMax] is the navigator's data range. With two or more events the window is a
// quarter of the span, centred on dCentre (the event with the largest IoT total) and cut
// at the ends of the range; otherwise the whole range.
TNavigatorWindow FirstNavigatorWindow(double dMin, double dMax, int iEventCount, double dCentre);

// Icon of the acceleration: absent without shock data, the alarm icon when an event's peak
// lies strictly above dAccMax, else present.
int AccelerationStatusImage(bool bNoShockData, const TEventList &Events, double dAccMax);

// The channel rows of the report's status icons (both sets: the report page and the cover).
enum class TReportStatusRow { Temp, TempP, TempRH, Light, Pressure, RH, Analog };
constexpr int REPORT_STATUS_ROW_COUNT = 7;
// The row a channel's icon is shown in; the four analog channels share one.
TReportStatusRow ReportStatusRowOf(TChannelKind Kind);
// The icons of the channel rows after a load, from the presence flags: absent, present, or
// (pressure, humidity and the temperatures and light only) present with every value zero,
// where AllZero tells whether every value of a channel's curve is zero.
std::array<int, REPORT_STATUS_ROW_COUNT>
ReportChannelStatusImages(const std::function<bool(TChannelKind)> &AllZero);

// An item of the four axis combos of the sensors chart.
struct TAxisComboItem {
    int iValue;
    QString sText;
    int iImage;
    bool operator==(const TAxisComboItem &) const = default;
};
// "None" and then the present channels, from the presence flags.
std::vector<TAxisComboItem> SensorAxisComboItems();
