#include "uEvents.h"

#include <cmath>
#include <stdexcept>

TEventList EventList;

void TEvent::AddValues(double time, float x, float y, float z)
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

const TEventValue &TEvent::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[size_t(Index)];
}

void TEventList::AddValues(double time, float x, float y, float z)
{
    if (FNewEvent) {
        FNewEvent = false;
        FItems.push_back(std::make_unique<TEvent>(Count()));
    }
    if (!FItems.empty())
        FItems.back()->AddValues(time, x, y, z);
}

TEvent &TEventList::GetItem(int Index)
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return *FItems[size_t(Index)];
}

const TEvent &TEventList::GetItem(int Index) const
{
    return const_cast<TEventList *>(this)->GetItem(Index);
}

void TEventList::Clear()
{
    FItems.clear();
    FItems.shrink_to_fit();
    FNewEvent = false;
}

void TEventList::Compact()
{
    for (auto &e : FItems)
        e->Compact();
}
