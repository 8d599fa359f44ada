#pragma once
#include <QString>
#include <memory>
#include <vector>

// One acceleration sample: time in ms since the recording start, values in g.
// Kept by value (24 bytes with padding), never as a heap object of its own.
struct TEventValue
{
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

private:
    std::vector<TEventValue> FItems;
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

extern TEventList EventList;
