#pragma once
#include <QtGlobal>
#include <vector>

class TEvent;
class TSensor;
struct TSensorValue;
class QCPAxis;

// Per-event statistics, channel look-up and index searches over chart series, shared by
// the views, the tables and the exports.

// ToT: the time (ms) the sample magnitude spends at or above the switch-on level until it
// drops below the switch-off level. Returns the total; dMax receives the longest run.
// Levels come from the mission when it is valid, else 6 g / 6 g. An index outside
// EventList gives 0 and 0.
double CalcEventToT(int iEventIndex, double &dMax);
// IoT: the area (g·ms) of the magnitude's excess over the switch-on level (1 g without
// valid mission data). Returns the total; dMax receives the largest run's area.
double CalcEventIoT(int iEventIndex, double &dMax);

// The same on a given event and levels.
double CalcToT(const TEvent &Event, double dLevelOn, double dLevelOff, double &dMax);
double CalcIoT(const TEvent &Event, double dLevel, double &dMax);

// ToT and IoT of one event together, each with its largest run.
struct TToTIoT {
    double dToT = 0, dToTMax = 0, dIoT = 0, dIoTMax = 0;
};
// Both in one pass over the samples, each magnitude taken once; CalcToT and CalcIoT are
// its two halves.
TToTIoT CalcToTIoT(const TEvent &Event, double dLevelOn, double dLevelOff, double dIoTLevel);
// CalcEventToT and CalcEventIoT together.
TToTIoT CalcEventToTIoT(int iEventIndex);

// The value of the channel's sample nearest to dDateTime (days); a tie takes the later
// sample, a time outside the channel takes its first or last sample. NaN for an index
// outside SensorList or a channel without samples.
float GetSensorValueAt(int iSensorIndex, double dDateTime);
// The same on a given channel and recording start (days).
float SensorValueAt(const TSensor &Sensor, double dStartTime, double dDateTime);

// SensorValueAt for many times on one channel. The search starts where the channel's time
// span puts the time and widens from there, so a lookup reads a few neighbouring samples
// instead of halving the whole channel, whose every step misses the cache on a long
// recording. Channels it cannot place that way (unordered times, fewer than two samples, a
// start or span that is not a finite number) are searched by SensorValueAt itself.
class TSensorLookup
{
public:
    TSensorLookup(const TSensor &Sensor, double dStartTime);
    float ValueAt(double dDateTime) const;

private:
    const TSensor *FSensor;
    double FStart;
    const TSensorValue *FData = nullptr;
    int FCount = 0;
    bool FPlaced = false;
    double FFirstMs = 0, FSamplesPerMs = 0;
};

// What the index searches need of a series: its points' X values and the range of
// points the chart currently shows.
class TSeriesPoints
{
public:
    virtual ~TSeriesPoints() = default;
    virtual int Count() const = 0;
    virtual double XValue(int i) const = 0;
    // First and last point inside the shown X range; -1 when none is shown.
    virtual int FirstDisplayedIndex() const = 0;
    virtual int LastVisibleIndex() const = 0;
};

// Where a chart's value cursor stands on the X axis.
class TCursorPosition
{
public:
    virtual ~TCursorPosition() = default;
    virtual double XValue() const = 0;
};

class TFixedCursor : public TCursorPosition
{
public:
    explicit TFixedCursor(double dX) : FX(dX) {}
    double XValue() const override { return FX; }

private:
    double FX;
};

// Plain X values; by default every point counts as shown.
class TVectorSeriesPoints : public TSeriesPoints
{
public:
    explicit TVectorSeriesPoints(std::vector<double> X) : FX(std::move(X)) { ShowAll(); }
    TVectorSeriesPoints(std::vector<double> X, int iFirstDisplayed, int iLastVisible)
        : FX(std::move(X)), FFirst(iFirstDisplayed), FLast(iLastVisible)
    {
    }
    void ShowAll()
    {
        FFirst = FX.empty() ? -1 : 0;
        FLast = int(FX.size()) - 1;
    }
    int Count() const override { return int(FX.size()); }
    double XValue(int i) const override { return FX[size_t(i)]; }
    int FirstDisplayedIndex() const override { return FFirst; }
    int LastVisibleIndex() const override { return FLast; }

private:
    std::vector<double> FX;
    int FFirst = -1;
    int FLast = -1;
};

// Stands for "beyond the last point" in GetLineSeriesIndexRange's outputs.
constexpr int SERIES_INDEX_NONE = 99999999;

// The last shown point at or left of the cursor; the first shown point when all shown
// points lie right of it. -1 when no point is shown.
int GetLineSeriesIndexAtCursor(const TSeriesPoints &Series, const TCursorPosition &Cursor);
int GetBarSeriesIndexAtCursor(const TSeriesPoints &Series, const TCursorPosition &Cursor);

// iFirst: the first point with X >= dStartX; iLast: the point before the first one with
// X > dEndX. Either is SERIES_INDEX_NONE when no such point exists.
void GetLineSeriesIndexRange(const TSeriesPoints &Series, double dStartX, double dEndX, int &iFirst,
                             int &iLast);
// iFirst as above; iLast: the last point with X <= dEndX from iFirst on (iFirst - 1 when
// the range falls between two points). Both -1 when no point has X >= dStartX.
void GetPointSeriesIndexRange(const TSeriesPoints &Series, double dStartX, double dEndX,
                              int &iFirst, int &iLast);
