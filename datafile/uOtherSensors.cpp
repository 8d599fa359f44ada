/*
 * Defines the global SensorList and the checked and searching parts of TSensor and TSensorList.
 * Channels get IDs in creation order, and samples go to the last one. TimesAscending caches its
 * answer in FTimesAscending.
 */
#include "uOtherSensors.h"

#include <cmath>
#include <stdexcept>

TSensorList SensorList;

const TSensorValue &TSensor::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[size_t(Index)];
}

bool TSensor::TimesAscending() const
{
    // -1 means unknown: one scan settles it, and later calls return the cached value.
    if (FTimesAscending < 0) {
        const TSensorValue *p = FItems.data();
        const int n = Count();
        bool asc = n == 0 || !std::isnan(p[0].time);
        for (int i = 1; i < n && asc; ++i)
            asc = !(p[i].time < p[i - 1].time) && !std::isnan(p[i].time);
        FTimesAscending = asc ? 1 : 0;
    }
    return FTimesAscending == 1;
}

TSensor &TSensorList::Add(const QString &sName)
{
    FItems.push_back(std::make_unique<TSensor>(Count(), sName));
    return *FItems.back();
}

void TSensorList::AddValues(double time, float x)
{
    if (!FItems.empty())
        FItems.back()->AddValues(time, x);
}

TSensor &TSensorList::GetItem(int Index)
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[size_t(Index)];
}

const TSensor &TSensorList::GetItem(int Index) const
{
    return const_cast<TSensorList *>(this)->GetItem(Index);
}

const TSensor *TSensorList::FindByName(const QString &sName) const
{
    // With duplicate names, the earliest channel is returned.
    for (const auto &s : FItems)
        if (s->Name == sName)
            return s.get();
    return nullptr;
}

void TSensorList::Clear()
{
    FItems.clear();
    FItems.shrink_to_fit();
}

void TSensorList::Compact()
{
    for (auto &s : FItems)
        s->Compact();
}
