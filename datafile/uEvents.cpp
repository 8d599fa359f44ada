/*
 * Holds the loaded file's events in EventList and the out-of-line parts of TEvent and TEventList.
 * A list event reads its samples from the list's shared store, starting at FFirst. A copy, or a
 * call to Detach, moves them into the event's own array.
 */
#include "uEvents.h"

#include <cmath>
#include <stdexcept>

TEventList EventList;

TEvent::TEvent(const TEvent &o)
    : ID(o.ID), Max(o.Max), MaxSingle(o.MaxSingle), MaxAxis(o.MaxAxis), FCount(o.FCount)
{
    // The copy keeps its samples in FOwn and FShared stays null, so it never points into the
    // list's store.
    FOwn.reserve(size_t(o.FCount));
    for (int i = 0; i < o.FCount; ++i)
        FOwn.push_back(o.data()[i]);
}

TEvent &TEvent::operator=(const TEvent &o)
{
    if (this != &o)
        *this = TEvent(o);
    return *this;
}

void TEvent::Detach()
{
    TStore own;
    // One spare slot for the sample that AddValues pushes right after detaching.
    own.reserve(size_t(FCount) + 1);
    for (int i = 0; i < FCount; ++i)
        own.push_back(data()[i]);
    FOwn = std::move(own);
    FShared = nullptr;
    FFirst = 0;
}

void TEvent::Reserve(int n)
{
    if (n <= FCount)
        return;
    // Only the store's last event can grow in place; an earlier one gets nothing here.
    if (FShared && FFirst + size_t(FCount) == FShared->size())
        FShared->reserve(FFirst + size_t(n));
    else if (!FShared)
        FOwn.reserve(size_t(n));
}

const TEventValue &TEvent::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    return data()[Index];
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
    // Events are freed before the store they point into.
    FSamples.reset();
    FNewEvent = false;
}

void TEventList::Compact()
{
    for (auto &e : FItems)
        e->Compact();
    if (FSamples)
        FSamples->shrink_to_fit();
}
