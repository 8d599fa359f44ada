#pragma once
#include <QVector>
#include <optional>
#include <unordered_set>
#include <vector>

// How the navigator band moves and which events its window holds. Date-times are days since
// 1899-12-30; the axis range is the navigator's bottom axis, the data range that of its data.

struct TBandSpan {
    double dStart = 0;
    double dEnd = 0;
    bool operator==(const TBandSpan &) const = default;
};

namespace NavigatorRules
{

constexpr double OneSecond = 1.0 / 86400.0;
// The narrowest band the repairs make, and the span given to data without any width.
constexpr double MinimumSpanSeconds = 60;

// Whole seconds between two date-times, truncated, never negative.
long long SecondsBetween(double dA, double dB);
// A date-time shifted by whole seconds.
double ShiftSeconds(double dDateTime, long long iSeconds);
// A date-time shifted by calendar months (the last day of a shorter month when the day does
// not exist there).
double ShiftMonths(double dDateTime, int iMonths);

// A data range of no width (one event, no channel) gets a minute from its start.
TBandSpan WithMinimumSpan(TBandSpan Range);

// The band after the user moved it: kept on the axis [dAxisMin, dAxisMax].
TBandSpan BandDragged(TBandSpan Band, double dAxisMin, double dAxisMax);
// The band while the user resizes it: a band whose start reached its end becomes a minute
// wide, inside the axis.
TBandSpan BandResizing(TBandSpan Band, double dAxisMin, double dAxisMax);

// One band width forward or back, stopping at the ends of the data range.
TBandSpan StepForward(TBandSpan Band, TBandSpan Data);
TBandSpan StepBack(TBandSpan Band, TBandSpan Data);

enum class TNavInterval { Minute, Hour, Day, Week, Month, Year, All };
// The band of an interval from the band's start; the last such interval of the data when
// too little data follows.
TBandSpan IntervalBand(TNavInterval Interval, TBandSpan Band, TBandSpan Data);

// The "whole span and back" toggle's memory.
struct TWholeSpanState {
    bool bNavWholeSpanShown = false;
    double dtNavSavedStart = 0;
    double dtNavSavedEnd = 0;
};
// The band after a click: the whole axis (saving the band), or the band saved before.
TBandSpan ToggleWholeSpan(TWholeSpanState &State, TBandSpan Band, double dAxisMin, double dAxisMax);

// The band that shows an event at dEventX: unchanged (nullopt) when the event lies in the
// band; otherwise the band's width in even whole seconds, centred on the event, moved inside
// the axis.
std::optional<TBandSpan> BandToShowEvent(double dEventX, TBandSpan Band, double dAxisMin,
                                         double dAxisMax);

// A view's span taken as the band: a span wholly off the axis is moved onto it, keeping its
// width as far as the axis allows.
TBandSpan SyncedBand(TBandSpan ViewSpan, double dAxisMin, double dAxisMax);

// What the list rebuild does about the selected event.
enum class TSelectionStep {
    None,       // the selection stays as it is
    Hidden,     // the selected event is out of view: bSelectedEventHidden
    KeepJumped, // the band was moved to show the selected event: keep it, clear the flag
    Show        // show iEventID
};
struct TSelectionDecision {
    TSelectionStep Step = TSelectionStep::None;
    int iEventID = -1;
    bool operator==(const TSelectionDecision &) const = default;
};

// The three event-ID lists of a window.
struct TEventIDLists {
    QVector<int> VisibleEventIDs;
    QVector<int> FilteredEventIDs;
    QVector<int> VisibleFilteredEventIDs;
    bool operator==(const TEventIDLists &) const = default;
};

// Events whose time lies in [dStart, dEnd], both ends included, whatever the order of the
// times; EventTimes is indexed by event ID.
std::unordered_set<int> EventsInWindow(const std::vector<double> &EventTimes, TBandSpan Window);

// The selection after a rebuild. bCardFilterOn: the card filter display ("Filter Active").
TSelectionDecision SelectionAfterRebuild(const std::vector<double> &EventTimes, TBandSpan Window,
                                         const TEventIDLists &Lists, bool bCardFilterOn,
                                         bool bJumpedToEvent);

} // namespace NavigatorRules
