#pragma once
#include "uSampleArray.h"

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

// One acceleration sample: time in ms since the recording start, values in g.
// Kept by value (24 bytes with padding), never as a heap object of its own. Not packed: a
// misaligned time could not be bound to a reference.
struct TEventValue {
    double time;
    float xvalue;
    float yvalue;
    float zvalue;
};
static_assert(sizeof(TEventValue) <= 24);

// One shock event: its samples in arrival order and its peaks. An event of a TEventList keeps
// its samples in the list's one sample store, right after the previous event's; an event made
// on its own, or copied, keeps its own.
class TEvent
{
public:
    explicit TEvent(int iID) : ID(iID) {}
    TEvent(const TEvent &o);
    TEvent &operator=(const TEvent &o);
    TEvent(TEvent &&) = default;
    TEvent &operator=(TEvent &&) = default;

    int ID;
    float Max = 0;       // largest of |x|, |y|, |z| and the magnitude
    float MaxSingle = 0; // largest single-axis absolute value
    QString MaxAxis = QStringLiteral("None");

    void AddValues(double time, float x, float y, float z);
    int Count() const { return FCount; }
    // Index must be 0..Count()-1; anything else throws std::out_of_range.
    const TEventValue &GetItem(int Index) const;
    const TEventValue &operator[](int Index) const { return data()[Index]; }
    const TEventValue *data() const { return FShared ? FShared->data() + FFirst : FOwn.data(); }
    double GetStartTime() const { return FCount == 0 ? 0.0 : data()->time; }
    // Gives back the spare capacity left by growing.
    void Compact() { FOwn.shrink_to_fit(); }
    void Reserve(int n);
    // Samples the event has room for without growing (Count() after Compact()).
    int Capacity() const { return FShared ? FCount : int(FOwn.capacity()); }

private:
    friend class TEventList;
    using TStore = TSampleArray<TEventValue>;

    // Leaves the shared store for one of its own: an event that is not the store's last can
    // only grow there.
    void Detach();

    TStore FOwn;
    TStore *FShared = nullptr; // the list's store, when the samples are there
    size_t FFirst = 0;         // of the first sample in FShared
    int FCount = 0;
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
    // The samples of all events, in event order. On the heap, so that events keep finding it
    // when the list is moved.
    std::unique_ptr<TEvent::TStore> FSamples;
};

// The reader calls these once per row; they live here so that they inline into its loop.
inline void TEvent::AddValues(double time, float x, float y, float z)
{
    if (!FShared)
        FOwn.push_back(TEventValue{time, x, y, z});
    else if (FFirst + size_t(FCount) == FShared->size()) [[likely]]
        FShared->push_back(TEventValue{time, x, y, z});
    else {
        Detach();
        FOwn.push_back(TEventValue{time, x, y, z});
    }
    ++FCount;

    // Comparisons with NaN are false, so a NaN component changes no peak.
    const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (Max < ax)
        Max = ax;
    if (Max < ay)
        Max = ay;
    if (Max < az)
        Max = az;
    // The magnitude rounds to a float above Max only if its square is at least Max squared.
    // The squares of floats are exact in double and their sum is off by a few units in the
    // last place at most, far inside the margin; so most samples skip the long double root,
    // and those near or above Max (and NaN, whose test is false) take it as before.
    const double dx = x, dy = y, dz = z, dMax = Max;
    if (!(dx * dx + dy * dy + dz * dz < dMax * dMax * (1 - 1e-9))) {
        const long double m =
            std::sqrt((long double)x * x + (long double)y * y + (long double)z * z);
        const float fm = float(m);
        if (fm > Max)
            Max = fm;
    }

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
        if (!FSamples)
            FSamples = std::make_unique<TEvent::TStore>();
        auto e = std::make_unique<TEvent>(Count());
        e->FShared = FSamples.get();
        e->FFirst = FSamples->size();
        FItems.push_back(std::move(e));
    }
    if (!FItems.empty())
        FItems.back()->AddValues(time, x, y, z);
}

extern TEventList EventList;
