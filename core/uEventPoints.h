#pragma once
#include "TChartColors.h"

#include <QString>

// How a shock event appears as a point of the events chart and the navigator.

// The light blue of the shock points while the alarm display is off.
constexpr TColor EVENT_POINT_COLOR = 0xFE9B82;

// With the alarm display on: green strictly between the limits, red at or outside them;
// off: the series' own light blue. The peak is compared as a double.
TColor EventPointColor(double dPeak, bool bAlarmOn, double dAccMin, double dAccMax);

// "T1 (T2) - I1 (I2)": ToT total and maximum with the ToT pattern, IoT total and maximum
// with the IoT pattern.
QString EventPointLabel(double dToT, double dToTMax, double dIoT, double dIoTMax,
                        const QString &sToTPattern, const QString &sIoTPattern);

// "T1 - I1": the label after the user changes the ToT or IoT pattern; it carries the totals
// only.
QString EventTotalsLabel(double dToT, double dIoT, const QString &sToTPattern,
                         const QString &sIoTPattern);

// X of an event on the charts: the date-time of its first sample (the recording start for
// an event without samples).
double EventDateTime(int iEventIndex);
