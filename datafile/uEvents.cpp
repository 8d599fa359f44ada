#include "uEvents.h"

#include <cmath>
#include <stdexcept>

TEventList EventList;

const TEventValue &TEvent::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[size_t(Index)];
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
