/*
 * Pure rules for the navigator band: how it is repaired while being dragged or resized, moved by
 * steps and intervals, toggled to the whole axis, moved to show an event, or synced to a view. All
 * times are days as doubles. Second shifts go through SecondsBetween and ShiftSeconds, and
 * calendar shifts through ShiftMonths. The only state is a TWholeSpanState that the caller keeps
 * between ToggleWholeSpan calls. The last two functions decide which events a window holds and
 * what happens to the selection after the event lists are rebuilt.
 */
#include "uNavigatorRules.h"

#include "ToolkitFormat.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace NavigatorRules
{

// Because of the abs, the order of the arguments does not matter. For example, 1.9995 s apart
// rounds to 2000 ms.
long long SecondsBetween(double dA, double dB)
{
    // Counted on whole milliseconds, as date-times are stored to the millisecond.
    const long long ms = std::llround(std::abs(dB - dA) * 86400000.0);
    // Integer division truncates, so 1999 ms gives 1 s.
    return ms / 1000;
}

double ShiftSeconds(double dDateTime, long long iSeconds)
{
    // OneSecond is 1/86400 of a day.
    return dDateTime + double(iSeconds) * OneSecond;
}

double ShiftMonths(double dDateTime, int iMonths)
{
    // The round trip through QDateTime lets addMonths handle month lengths.
    const QDateTime dt = ToolkitFormat::DaysToDateTime(dDateTime);
    return ToolkitFormat::DateTimeToDays(dt.addMonths(iMonths));
}

TBandSpan WithMinimumSpan(TBandSpan Range)
{
    // The negated test also catches an end equal to the start, a reversed range, and NaN.
    if (!(Range.dEnd > Range.dStart))
        Range.dEnd = ShiftSeconds(Range.dStart, (long long)MinimumSpanSeconds);
    return Range;
}

// When the axis start has moved past the band's start, the band restarts at the axis start, keeps
// its width and is shortened by about a thousandth of the axis width. The remaining checks then
// pull a band that lies wholly off either end back by a minute and cap its end at the axis end.
TBandSpan BandDragged(TBandSpan Band, double dAxisMin, double dAxisMax)
{
    const double a = dAxisMin, b = dAxisMax;
    const long long minute = (long long)MinimumSpanSeconds;
    if (a > Band.dStart) {
        const double w = Band.dEnd - Band.dStart;
        const long long s = SecondsBetween(dAxisMin, dAxisMax);
        // For example, a one-day axis is 86400 s, which gives h = -86. A 500 s axis gives 0.5,
        // which rounds to 0 and is then forced to -1, so the band always shrinks by at least a
        // second.
        long long h = -std::llrint(double(s) / 1000.0); // halves to even
        if (h >= 0)
            h = -1;
        Band.dStart = dAxisMin;
        Band.dEnd = ShiftSeconds(Band.dStart + w, h);
    }
    if (a > Band.dEnd)
        Band.dEnd = ShiftSeconds(a, minute);
    if (Band.dStart > b)
        Band.dStart = ShiftSeconds(b, -minute);
    if (Band.dEnd > b)
        Band.dEnd = b;
    return Band;
}

TBandSpan BandResizing(TBandSpan Band, double dAxisMin, double dAxisMax)
{
    // A band with some width is left untouched.
    if (Band.dStart < Band.dEnd)
        return Band;
    const long long minute = (long long)MinimumSpanSeconds;
    Band.dEnd = ShiftSeconds(Band.dStart, minute);
    // The band is first pulled back from the axis end, then from the axis start. On an axis
    // narrower than a minute, it therefore ends up starting at dAxisMin.
    if (Band.dEnd > dAxisMax || Band.dStart > dAxisMax) {
        Band.dEnd = dAxisMax;
        Band.dStart = ShiftSeconds(Band.dEnd, -minute);
    }
    if (dAxisMin > Band.dEnd || dAxisMin > Band.dStart) {
        Band.dStart = dAxisMin;
        Band.dEnd = ShiftSeconds(Band.dStart, minute);
    }
    return Band;
}

TBandSpan StepForward(TBandSpan Band, TBandSpan Data)
{
    // For example, band [10,12] with data ending at 15 gives [12,14]. With data ending at 13, it
    // gives [11,13].
    const double w = Band.dEnd - Band.dStart;
    if (Data.dEnd > Band.dEnd + w)
        return {Band.dStart + w, Band.dEnd + w};
    return {Data.dEnd - w, Data.dEnd};
}

TBandSpan StepBack(TBandSpan Band, TBandSpan Data)
{
    const double w = Band.dEnd - Band.dStart;
    // For example, band [10,12] with data starting at 7 gives [8,10]. With data starting at 9, it
    // gives [9,11], and the width is always kept.
    const double start = Data.dStart < Band.dStart - w ? Band.dStart - w : Data.dStart;
    return {start, start + w};
}

namespace
{
// Fixed intervals are shifted in seconds, while months and years use calendar months. All returns
// dFrom unchanged.
double Advance(TNavInterval Interval, double dFrom, int iSign)
{
    switch (Interval) {
    case TNavInterval::Minute:
        return ShiftSeconds(dFrom, iSign * 60LL);
    case TNavInterval::Hour:
        return ShiftSeconds(dFrom, iSign * 3600LL);
    case TNavInterval::Day:
        return ShiftSeconds(dFrom, iSign * 86400LL);
    case TNavInterval::Week:
        return ShiftSeconds(dFrom, iSign * 168LL * 3600);
    case TNavInterval::Month:
        return ShiftMonths(dFrom, iSign);
    case TNavInterval::Year:
        return ShiftMonths(dFrom, 12 * iSign);
    case TNavInterval::All:
        break;
    }
    return dFrom;
}
} // namespace

TBandSpan IntervalBand(TNavInterval Interval, TBandSpan Band, TBandSpan Data)
{
    if (Interval == TNavInterval::All)
        return Data;
    const double t = Advance(Interval, Band.dStart, 1);
    // For example, with a Day interval, a band start of 100 and data ending at 100.5, t = 101 is
    // not before the data end. The band becomes the last day of data, cut at the data start:
    // [max(99.5, data start), 100.5].
    if (Data.dEnd > t)
        return {Band.dStart, t};
    const double back = Advance(Interval, Data.dEnd, -1);
    return {back > Data.dStart ? back : Data.dStart, Data.dEnd};
}

TBandSpan ToggleWholeSpan(TWholeSpanState &State, TBandSpan Band, double dAxisMin, double dAxisMax)
{
    // The state alternates on each call. The saved values are not cleared when the saved band is
    // returned.
    if (State.bNavWholeSpanShown) {
        State.bNavWholeSpanShown = false;
        return {State.dtNavSavedStart, State.dtNavSavedEnd};
    }
    State.dtNavSavedStart = Band.dStart;
    State.dtNavSavedEnd = Band.dEnd;
    State.bNavWholeSpanShown = true;
    return {dAxisMin, dAxisMax};
}

std::optional<TBandSpan> BandToShowEvent(double dEventX, TBandSpan Band, double dAxisMin,
                                         double dAxisMax)
{
    // An event on either end of the band counts as inside it.
    if (!(dEventX < Band.dStart || dEventX > Band.dEnd))
        return std::nullopt;
    // Half the band width in truncated whole seconds, so a 601 s band becomes 600 s wide.
    const long long h = SecondsBetween(Band.dEnd, Band.dStart) / 2;
    double s = ShiftSeconds(dEventX, -h), e = ShiftSeconds(dEventX, h);
    // A start before the axis moves the whole band right by the overshoot, in whole seconds.
    if (dAxisMin > s) {
        e = ShiftSeconds(e, SecondsBetween(dAxisMin, s));
        s = dAxisMin;
    }
    if (e > dAxisMax) {
        s = ShiftSeconds(s, -SecondsBetween(e, dAxisMax));
        e = dAxisMax;
        // A band wider than the axis ends up clipped to the axis at both ends.
        if (s < dAxisMin)
            s = dAxisMin;
    }
    return TBandSpan{s, e};
}

TBandSpan SyncedBand(TBandSpan ViewSpan, double dAxisMin, double dAxisMax)
{
    const double axisWidth = dAxisMax - dAxisMin;
    // The width is capped at the axis width.
    const double w = std::min(ViewSpan.dEnd - ViewSpan.dStart, axisWidth);
    // Only a span wholly before or after the axis is moved; a span that only partly overlaps is
    // returned as it is.
    if (ViewSpan.dEnd < dAxisMin)
        return {dAxisMin, dAxisMin + w};
    if (ViewSpan.dStart > dAxisMax)
        return {dAxisMax - w, dAxisMax};
    return ViewSpan;
}

std::unordered_set<int> EventsInWindow(const std::vector<double> &EventTimes, TBandSpan Window)
{
    std::unordered_set<int> in;
    // Every time is tested, so the order does not matter, and a NaN time is never included.
    for (size_t i = 0; i < EventTimes.size(); ++i)
        if (EventTimes[i] >= Window.dStart && EventTimes[i] <= Window.dEnd)
            in.insert(int(i));
    return in;
}

TSelectionDecision SelectionAfterRebuild(const std::vector<double> &EventTimes, TBandSpan Window,
                                         const TEventIDLists &Lists, bool bCardFilterOn,
                                         bool bJumpedToEvent)
{
    // An ID outside EventTimes is treated as time 0.
    const auto timeOf = [&](int id) {
        return id >= 0 && size_t(id) < EventTimes.size() ? EventTimes[size_t(id)] : 0.0;
    };
    const TSelectionDecision hidden{TSelectionStep::Hidden, -1};
    // With the filter on, an empty filtered list hides the selection even when unfiltered events
    // are visible.
    if (bCardFilterOn && Lists.VisibleFilteredEventIDs.isEmpty())
        return hidden;
    if (Lists.VisibleEventIDs.isEmpty())
        return hidden;
    // The earliest and the latest event of the window (the smaller ID on equal times).
    int first = -1, last = -1;
    for (int id : Lists.VisibleEventIDs) {
        const double t = timeOf(id);
        if (first < 0 || t < timeOf(first) || (t == timeOf(first) && id < first))
            first = id;
        if (last < 0 || t > timeOf(last) || (t == timeOf(last) && id < last))
            last = id;
    }
    // An event exactly at the window's end is in the lists like any other, so its
    // selection is not hidden.
    if (!(timeOf(last) <= Window.dEnd && timeOf(first) <= Window.dEnd))
        return hidden;
    // A jump to an event takes precedence over picking a new selection.
    if (bJumpedToEvent)
        return {TSelectionStep::KeepJumped, -1};
    // With the filter on, the smallest visible filtered ID is shown, not the earliest by time.
    if (bCardFilterOn)
        return {TSelectionStep::Show, *std::min_element(Lists.VisibleFilteredEventIDs.begin(),
                                                        Lists.VisibleFilteredEventIDs.end())};
    return {TSelectionStep::Show, first};
}

} // namespace NavigatorRules
