#include "uTChartTools.h"

#include "uChannels.h"
#include "uEvents.h"
#include "uMissionData.h"
#include "uOtherSensors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{

constexpr double DefaultToTLevel = 6.0;
constexpr double DefaultIoTLevel = 1.0;

// Magnitude in extended precision, held as a double.
double Magnitude(const TEventValue &v)
{
    const long double x = v.xvalue, y = v.yvalue, z = v.zvalue;
    return double(std::sqrt(x * x + y * y + z * z));
}

double SampleDateTime(const TSensorValue &v, double dStartTime)
{
    return ::SampleDateTime(dStartTime, v.time);
}

int SeriesIndexAtCursor(const TSeriesPoints &Series, double dCursorX)
{
    const int first = Series.FirstDisplayedIndex();
    const int last = std::min(Series.LastVisibleIndex(), Series.Count() - 1);
    if (first < 0 || first > last)
        return -1;
    for (int i = first; i <= last; ++i)
        if (Series.XValue(i) > dCursorX)
            return i == first ? first : i - 1;
    return last;
}

// The first point with X >= dStartX, -1 when none; points are taken in index order.
int FirstIndexFrom(const TSeriesPoints &Series, double dStartX)
{
    for (int i = 0; i < Series.Count(); ++i)
        if (Series.XValue(i) >= dStartX)
            return i;
    return -1;
}

} // namespace

double CalcToT(const TEvent &Event, double dLevelOn, double dLevelOff, double &dMax)
{
    const TToTIoT r = CalcToTIoT(Event, dLevelOn, dLevelOff, dLevelOn);
    dMax = r.dToTMax;
    return r.dToT;
}

double CalcIoT(const TEvent &Event, double dLevel, double &dMax)
{
    const TToTIoT r = CalcToTIoT(Event, dLevel, dLevel, dLevel);
    dMax = r.dIoTMax;
    return r.dIoT;
}

TToTIoT CalcToTIoT(const TEvent &Event, double dLevelOn, double dLevelOff, double dIoTLevel)
{
    // ToT: a run opens at a sample at or above dLevelOn and closes at the first sample below
    // dLevelOff (or the last sample); its length is the time between the two.
    // IoT: the trapezoid area above dIoTLevel of each pair of neighbouring samples that are
    // both above it; a run is a sequence of such pairs.
    TToTIoT r;
    const int n = Event.Count();
    const double t0 = Event.GetStartTime();
    bool totOpen = false, iotOpen = false;
    double runStart = 0, run = 0, prevExcess = 0;
    for (int i = 0; i < n; ++i) {
        const TEventValue &v = Event[i];
        const double t = v.time - t0;
        const double m = Magnitude(v);
        if (!totOpen) {
            if (m >= dLevelOn) {
                totOpen = true;
                runStart = t;
            }
        } else if (m < dLevelOff || i == n - 1) {
            const double len = t - runStart;
            if (len > r.dToTMax)
                r.dToTMax = len;
            r.dToT += len;
            totOpen = false;
        }
        // IoT over the pair of this sample and the one before.
        const double excess = m - dIoTLevel;
        if (i > 0) {
            if (prevExcess > 0 && excess > 0) {
                const double dt = (v.time - t0) - (Event[i - 1].time - t0);
                const double area = (prevExcess + excess) * dt / 2;
                if (!iotOpen)
                    run = 0;
                iotOpen = true;
                run += area;
                r.dIoT += area;
            } else {
                if (run > r.dIoTMax)
                    r.dIoTMax = run;
                iotOpen = false;
            }
        }
        prevExcess = excess;
    }
    if (iotOpen && run > r.dIoTMax)
        r.dIoTMax = run;
    return r;
}

TToTIoT CalcEventToTIoT(int iEventIndex)
{
    if (iEventIndex < 0 || iEventIndex >= EventList.Count())
        return {};
    const bool mission = MissionData.bValid;
    const double on = mission ? double(MissionData.adxl_level_on) : DefaultToTLevel;
    const double off = mission ? double(MissionData.adxl_level_off) : DefaultToTLevel;
    const double level = mission ? double(MissionData.adxl_level_on) : DefaultIoTLevel;
    return CalcToTIoT(EventList[iEventIndex], on, off, level);
}

double CalcEventToT(int iEventIndex, double &dMax)
{
    dMax = 0;
    if (iEventIndex < 0 || iEventIndex >= EventList.Count())
        return 0;
    const double on = MissionData.bValid ? double(MissionData.adxl_level_on) : DefaultToTLevel;
    const double off = MissionData.bValid ? double(MissionData.adxl_level_off) : DefaultToTLevel;
    return CalcToT(EventList[iEventIndex], on, off, dMax);
}

double CalcEventIoT(int iEventIndex, double &dMax)
{
    dMax = 0;
    if (iEventIndex < 0 || iEventIndex >= EventList.Count())
        return 0;
    const double level = MissionData.bValid ? double(MissionData.adxl_level_on) : DefaultIoTLevel;
    return CalcIoT(EventList[iEventIndex], level, dMax);
}

namespace
{

// The value SensorValueAt takes once j, the first sample at or after dDateTime, is known.
float NearestOf(const TSensorValue *p, int n, int j, double dStartTime, double dDateTime)
{
    if (j == n)
        return p[n - 1].xvalue;
    const double dj = SampleDateTime(p[j], dStartTime);
    if (dj == dDateTime || j == 0)
        return p[j].xvalue;
    const double dPrev = SampleDateTime(p[j - 1], dStartTime);
    return std::fabs(dDateTime - dPrev) < std::fabs(dDateTime - dj) ? p[j - 1].xvalue : p[j].xvalue;
}

} // namespace

float SensorValueAt(const TSensor &Sensor, double dStartTime, double dDateTime)
{
    const int n = Sensor.Count();
    if (n == 0)
        return std::numeric_limits<float>::quiet_NaN();
    const TSensorValue *p = Sensor.data();

    // j: the first sample at or after dDateTime.
    int j = n;
    if (Sensor.Count() < 2 || Sensor.TimesAscending()) {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (SampleDateTime(p[mid], dStartTime) >= dDateTime)
                hi = mid;
            else
                lo = mid + 1;
        }
        j = lo;
    } else {
        for (int i = 0; i < n; ++i)
            if (SampleDateTime(p[i], dStartTime) >= dDateTime) {
                j = i;
                break;
            }
    }
    return NearestOf(p, n, j, dStartTime, dDateTime);
}

TSensorLookup::TSensorLookup(const TSensor &Sensor, double dStartTime)
    : FSensor(&Sensor), FStart(dStartTime), FData(Sensor.data()), FCount(Sensor.Count())
{
    if (FCount < 2 || !std::isfinite(dStartTime) || !Sensor.TimesAscending())
        return;
    // Ordered times and a finite start: "at or after" then holds from one sample on to the
    // end, so any search that brackets that sample finds the one the halving finds.
    const double first = FData[0].time, last = FData[FCount - 1].time;
    const double perMs = double(FCount - 1) / (last - first);
    if (!std::isfinite(first) || !std::isfinite(last) || !(last > first) || !std::isfinite(perMs))
        return;
    FFirstMs = first;
    FSamplesPerMs = perMs;
    FPlaced = true;
}

float TSensorLookup::ValueAt(double dDateTime) const
{
    if (!FPlaced)
        return SensorValueAt(*FSensor, FStart, dDateTime);
    const TSensorValue *p = FData;
    const int n = FCount;
    const auto atOrAfter = [&](int i) { return SampleDateTime(p[i], FStart) >= dDateTime; };

    // Where evenly spaced samples would put the time: only where the search begins.
    const double guess = ((dDateTime - FStart) * MS_PER_DAY - FFirstMs) * FSamplesPerMs;
    const int hint = guess >= 0 ? (guess < double(n - 1) ? int(guess) : n - 1) : 0;

    // The first sample at or after the time lies in (lo, hi]: lo is -1 or a sample before
    // the time, hi is n or a sample at or after it.
    int lo, hi;
    if (atOrAfter(hint)) {
        hi = hint;
        int step = 1;
        lo = hi - 1;
        while (lo >= 0 && atOrAfter(lo)) {
            hi = lo;
            step *= 2;
            lo = hi - step;
        }
        lo = std::max(lo, -1);
    } else {
        lo = hint;
        int step = 1;
        hi = lo + 1;
        while (hi < n && !atOrAfter(hi)) {
            lo = hi;
            step *= 2;
            hi = lo + step;
        }
        hi = std::min(hi, n);
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (atOrAfter(mid))
            hi = mid;
        else
            lo = mid;
    }
    return NearestOf(p, n, hi, FStart, dDateTime);
}

float GetSensorValueAt(int iSensorIndex, double dDateTime)
{
    if (iSensorIndex < 0 || iSensorIndex >= SensorList.Count())
        return std::numeric_limits<float>::quiet_NaN();
    return SensorValueAt(SensorList[iSensorIndex], EventList.StartTime, dDateTime);
}

int GetLineSeriesIndexAtCursor(const TSeriesPoints &Series, const TCursorPosition &Cursor)
{
    return SeriesIndexAtCursor(Series, Cursor.XValue());
}

int GetBarSeriesIndexAtCursor(const TSeriesPoints &Series, const TCursorPosition &Cursor)
{
    return SeriesIndexAtCursor(Series, Cursor.XValue());
}

void GetLineSeriesIndexRange(const TSeriesPoints &Series, double dStartX, double dEndX, int &iFirst,
                             int &iLast)
{
    iFirst = SERIES_INDEX_NONE;
    iLast = SERIES_INDEX_NONE;
    const int n = Series.Count();
    const int first = FirstIndexFrom(Series, dStartX);
    if (first < 0)
        return;
    iFirst = first;
    for (int i = first; i < n; ++i)
        if (Series.XValue(i) > dEndX) {
            iLast = i - 1;
            return;
        }
}

void GetPointSeriesIndexRange(const TSeriesPoints &Series, double dStartX, double dEndX,
                              int &iFirst, int &iLast)
{
    iFirst = -1;
    iLast = -1;
    const int n = Series.Count();
    const int first = FirstIndexFrom(Series, dStartX);
    if (first < 0)
        return;
    iFirst = first;
    if (Series.XValue(n - 1) <= dEndX) {
        iLast = n - 1;
        return;
    }
    for (int i = first; i < n; ++i) {
        const double x = Series.XValue(i);
        if (x == dEndX) {
            iLast = i;
            return;
        }
        if (x > dEndX) {
            iLast = i - 1;
            return;
        }
    }
}
