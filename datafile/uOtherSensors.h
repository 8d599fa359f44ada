#pragma once
#include "uSampleArray.h"

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

// One sample of a slower channel: time in ms since the recording start, value in the
// channel's unit. 16 bytes, kept by value.
struct TSensorValue {
    double time;
    float xvalue;
};
static_assert(sizeof(TSensorValue) <= 16);

// One environmental channel. Name is one of "Temperature", "Temperature RH",
// "Temperature p", "RH", "L", "Pressure", "Battery", "Marker", "A1" .. "A4".
class TSensor
{
public:
    TSensor(int iID, const QString &sName) : ID(iID), Name(sName) {}

    int ID;
    QString Name;

    void AddValues(double time, float x)
    {
        // Kept up to date here, where the last time is at hand: a later scan of a year of
        // samples per channel cost more than the comparison does now.
        if (FTimesAscending == 1 &&
            (std::isnan(time) || (Count() > 0 && time < FItems.data()[Count() - 1].time)))
            FTimesAscending = 0;
        FItems.push_back(TSensorValue{time, x});
    }
    int Count() const { return int(FItems.size()); }
    // Index must be 0..Count()-1; anything else throws std::out_of_range.
    const TSensorValue &GetItem(int Index) const;
    const TSensorValue &operator[](int Index) const { return FItems[size_t(Index)]; }
    const TSensorValue *data() const { return FItems.data(); }
    double GetStartTime() const { return FItems.empty() ? 0.0 : FItems.front().time; }
    void Compact() { FItems.shrink_to_fit(); }
    // Samples the list has room for without growing (Count() after Compact()).
    int Capacity() const { return int(FItems.capacity()); }
    // Whether the sample times never decrease and none is NaN, so that a time can be
    // searched by halving. Kept up to date as samples are added.
    bool TimesAscending() const;

private:
    TSampleArray<TSensorValue> FItems;
    mutable qint8 FTimesAscending = 1; // -1 not known yet
};

// All channels of the loaded file, in the order of the file's channel list.
class TSensorList
{
public:
    // Appends a new channel with ID = Count() and returns it.
    TSensor &Add(const QString &sName);
    // Appends to the last channel; nothing while the list is empty.
    void AddValues(double time, float x);
    int Count() const { return int(FItems.size()); }
    TSensor &GetItem(int Index);
    const TSensor &GetItem(int Index) const;
    TSensor &operator[](int Index) { return *FItems[size_t(Index)]; }
    const TSensor &operator[](int Index) const { return *FItems[size_t(Index)]; }
    // The first channel of that name, or nullptr.
    const TSensor *FindByName(const QString &sName) const;
    void Clear();
    void Compact();

private:
    std::vector<std::unique_ptr<TSensor>> FItems;
};

extern TSensorList SensorList;
