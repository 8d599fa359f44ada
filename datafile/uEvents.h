#pragma once
#include "uSampleArray.h"

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

// One acceleration sample: time in ms since the recording start, values in g.
// Kept by value (24 bytes with padding), never as a heap object of its own.
struct TEventValue {
    double time;
    float xvalue;
    float yvalue;
    float zvalue;
};
static_assert(sizeof(TEventValue) <= 24);

// One shock event: its samples in arrival order and its peaks.
class TEvent
{
public:
    explicit TEvent(int iID) : ID(iID) {}

    int ID;
    float Max = 0;       // largest of |x|, |y|, |z| and the magnitude
    float MaxSingle = 0; // largest single-axis absolute value
    QString MaxAxis = QStringLiteral("None");

    void AddValues(double time, float x, float y, float z);
    int Count() const { return int(FItems.size()); }
    // Index must be 0..Count()-1; anything else throws std::out_of_range.
    const TEventValue &GetItem(int Index) const;
    const TEventValue &operator[](int Index) const { return FItems[size_t(Index)]; }
    const TEventValue *data() const { return FItems.data(); }
    double GetStartTime() const { return FItems.empty() ? 0.0 : FItems.front().time; }
    // Gives back the spare capacity left by growing.
    void Compact() { FItems.shrink_to_fit(); }
    void Reserve(int n) { FItems.reserve(size_t(n)); }
    // Samples the list has room for without growing (Count() after Compact()).
    int Capacity() const { return int(FItems.capacity()); }

private:
    TSampleArray<TEventValue> FItems;
};

// All shock events of the loaded file.
class TEventList
{
public:
    double StartTime = 0;      // recording start, days since 1899-12-30
    bool ValidCreator = false; // written by one of the maker's tools

    void AddValues(double time, float x, float y, float z);
    void NewEvent() { FNewEvent = true; }
    int Count() const { return int(FItems.size()); }
    TEvent &GetItem(int Index);
    const TEvent &GetItem(int Index) const;
    TEvent &operator[](int Index) { return *FItems[size_t(Index)]; }
    const TEvent &operator[](int Index) const { return *FItems[size_t(Index)]; }
    // Frees every event; StartTime and ValidCreator are left to their owners.
    void Clear();
    void Compact();

private:
    bool FNewEvent = false;
    std::vector<std::unique_ptr<TEvent>> FItems;
};

// The reader calls these once per row; they live here so that they inline into its loop.
inline void TEvent::AddValues(double time, float x, float y, float z)
{
    FItems.push_back(TEventValue{time, x, y, z});

    // Comparisons with NaN are false, so a NaN component changes no peak.
    const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (Max < ax)
        Max = ax;
    if (Max < ay)
        Max = ay;
    if (Max < az)
        Max = az;
    const long double m = std::sqrt((long double)x * x + (long double)y * y + (long double)z * z);
    const float fm = float(m);
    if (fm > Max)
        Max = fm;

    // Strict tests: a tie keeps the axis found first.
    if (ax > MaxSingle) {
        MaxSingle = ax;
        MaxAxis = x >= 0 ? QStringLiteral("X-pos") : QStringLiteral("X-neg");
    }
    if (ay > MaxSingle) {
        MaxSingle = ay;
        MaxAxis = y >= 0 ? QStringLiteral("Y-pos") : QStringLiteral("Y-neg");
    }
    if (az > MaxSingle) {
        MaxSingle = az;
        MaxAxis = z >= 0 ? QStringLiteral("Z-pos") : QStringLiteral("Z-neg");
    }
}

inline void TEventList::AddValues(double time, float x, float y, float z)
{
    if (FNewEvent) {
        FNewEvent = false;
        FItems.push_back(std::make_unique<TEvent>(Count()));
    }
    if (!FItems.empty())
        FItems.back()->AddValues(time, x, y, z);
}

extern TEventList EventList;
