/*
 * Gives point access and index searches over several kinds of chart series through one code path.
 * Dispatch finds the concrete kind of a plottable and hands a small accessor with Count, Key,
 * Value and Sorted to a generic lambda, so each public function is written once. Ranges use binary
 * search on sorted keys and a scan otherwise, and the displayed range feeds the key axis range
 * into the same search. NearestPoint converts points to pixels and walks outward from the key
 * under the cursor.
 */
#include "TSeriesSearch.h"

#include "TPointSeries.h"

#include <cmath>

namespace
{

// Returned for indexes out of range and by the accessor for unknown kinds.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

template <class Container> struct TContainerAccess {
    const Container *FData;
    int Count() const { return FData->size(); }
    double Key(int i) const { return FData->at(i)->mainKey(); }
    double Value(int i) const { return FData->at(i)->mainValue(); }
    bool Sorted() const { return true; }
};

struct TCurveAccess {
    const QCPCurveDataContainer *FData;
    int Count() const { return FData->size(); }
    double Key(int i) const { return FData->at(i)->key; }
    double Value(int i) const { return FData->at(i)->value; }
    bool Sorted() const { return false; }
};

struct TPointAccess {
    const TPointSeries *FSeries;
    int Count() const { return FSeries->Count(); }
    double Key(int i) const { return FSeries->XValue(i); }
    double Value(int i) const { return FSeries->YValue(i); }
    bool Sorted() const { return FSeries->KeysSorted(); }
};

struct TNoAccess {
    int Count() const { return 0; }
    double Key(int) const { return kMissing; }
    double Value(int) const { return kMissing; }
    bool Sorted() const { return true; }
};

// Tries graph, bars, curve and point series in that order. A null series or any other kind gets
// the empty accessor, so Count gives 0 and ranges come out empty. Every branch must return the
// same type for the deduced return type.
template <class F> auto Dispatch(const QCPAbstractPlottable *series, F f)
{
    if (auto *graph = qobject_cast<const QCPGraph *>(series))
        return f(TContainerAccess<QCPGraphDataContainer>{graph->data().data()});
    if (auto *bars = qobject_cast<const QCPBars *>(series))
        return f(TContainerAccess<QCPBarsDataContainer>{bars->data().data()});
    if (auto *curve = qobject_cast<const QCPCurve *>(series))
        return f(TCurveAccess{curve->data().data()});
    if (auto *points = qobject_cast<const TPointSeries *>(series))
        return f(TPointAccess{points});
    return f(TNoAccess{});
}

// First index with key >= dKey in sorted keys (Count() when none).
template <class A> int LowerBound(const A &a, double dKey)
{
    // For example, keys 1, 2, 2, 5 with dKey 2 give 1, and UpperBound with 2 gives 3.
    int iLow = 0, iHigh = a.Count();
    while (iLow < iHigh) {
        const int iMid = iLow + (iHigh - iLow) / 2;
        if (a.Key(iMid) < dKey)
            iLow = iMid + 1;
        else
            iHigh = iMid;
    }
    return iLow;
}

// First index with key > dKey in sorted keys.
template <class A> int UpperBound(const A &a, double dKey)
{
    int iLow = 0, iHigh = a.Count();
    while (iLow < iHigh) {
        const int iMid = iLow + (iHigh - iLow) / 2;
        if (!(dKey < a.Key(iMid)))
            iLow = iMid + 1;
        else
            iHigh = iMid;
    }
    return iLow;
}

template <class A> TIndexRange RangeOf(const A &a, double dFrom, double dTo)
{
    TIndexRange range;
    // Also rejects NaN bounds, since any comparison with NaN is false.
    if (!(dFrom <= dTo))
        return range;
    if (a.Sorted()) {
        const int iFirst = LowerBound(a, dFrom);
        const int iEnd = UpperBound(a, dTo);
        // With keys 1, 2, 2, 5 the range 2 to 4 gives first 1 and end 3, so indexes 1 to 2. An end
        // not past the first means no key falls inside.
        if (iFirst < iEnd)
            range = {iFirst, iEnd - 1};
        return range;
    }
    // With unsorted keys the range spans from the first to the last matching index, so points
    // between them may lie outside dFrom to dTo.
    for (int i = 0; i < a.Count(); ++i) {
        const double dKey = a.Key(i);
        if (dKey >= dFrom && dKey <= dTo) {
            if (range.iFirst < 0)
                range.iFirst = i;
            range.iLast = i;
        }
    }
    return range;
}

} // namespace

namespace ChartSeries
{

int Count(const QCPAbstractPlottable *series)
{
    return Dispatch(series, [](const auto &a) { return a.Count(); });
}

double Key(const QCPAbstractPlottable *series, int i)
{
    // The index is checked before the accessor is reached, so callers may pass the -1 returned by
    // the index functions.
    return Dispatch(series,
                    [i](const auto &a) { return i >= 0 && i < a.Count() ? a.Key(i) : kMissing; });
}

double Value(const QCPAbstractPlottable *series, int i)
{
    return Dispatch(series,
                    [i](const auto &a) { return i >= 0 && i < a.Count() ? a.Value(i) : kMissing; });
}

bool KeysSorted(const QCPAbstractPlottable *series)
{
    return Dispatch(series, [](const auto &a) { return a.Sorted(); });
}

TIndexRange IndexRange(const QCPAbstractPlottable *series, double dFrom, double dTo)
{
    return Dispatch(series, [=](const auto &a) { return RangeOf(a, dFrom, dTo); });
}

TIndexRange DisplayedRange(const QCPAbstractPlottable *series)
{
    if (!series || !series->keyAxis())
        return {};
    const QCPRange range = series->keyAxis()->range();
    return IndexRange(series, range.lower, range.upper);
}

int FirstDisplayedIndex(const QCPAbstractPlottable *series)
{
    const TIndexRange range = DisplayedRange(series);
    return range.IsEmpty() ? -1 : range.iFirst;
}

int LastVisibleIndex(const QCPAbstractPlottable *series)
{
    const TIndexRange range = DisplayedRange(series);
    return range.IsEmpty() ? -1 : range.iLast;
}

int NearestPoint(const QCPAbstractPlottable *series, const QPointF &pixel, double dMaxDistance)
{
    if (!series || !series->keyAxis() || !series->valueAxis() || !series->keyAxis()->axisRect())
        return -1;
    const QCPAxis *keyAxis = series->keyAxis();
    const QRectF plot = keyAxis->axisRect()->rect();
    const bool bKeyHorizontal = keyAxis->orientation() == Qt::Horizontal;
    const double dPixelKey = bKeyHorizontal ? pixel.x() : pixel.y();

    return Dispatch(series, [&](const auto &a) {
        int iBest = -1;
        // Starting at the limit lets a point exactly dMaxDistance away still count. A later point
        // must be strictly nearer to replace one already found, so on a tie the first point
        // considered wins.
        double dBest = dMaxDistance;
        // Returns false once the key distance alone exceeds the best distance.
        auto consider = [&](int i) {
            const double dKey = a.Key(i);
            const double dValue = a.Value(i);
            if (std::isnan(dKey))
                return true;
            const double dKeyPixel = keyAxis->coordToPixel(dKey);
            // Even before the value is taken into account, the point is at least this far away, so
            // on sorted keys nothing beyond it in this direction can win.
            if (std::abs(dKeyPixel - dPixelKey) > dBest)
                return false;
            if (std::isnan(dValue))
                return true;
            const QPointF p = series->coordsToPixels(dKey, dValue);
            if (!plot.contains(p))
                return true;
            const double dDistance = std::hypot(p.x() - pixel.x(), p.y() - pixel.y());
            if (dDistance <= dBest && (iBest < 0 || dDistance < dBest)) {
                dBest = dDistance;
                iBest = i;
            }
            return true;
        };
        // Keys out of order give no such bound, so every point is tried and the stop signal is
        // ignored.
        if (!a.Sorted()) {
            for (int i = 0; i < a.Count(); ++i)
                consider(i);
            return iBest;
        }
        const double dKeyHere = keyAxis->pixelToCoord(dPixelKey);
        // Walks forward from the first key at or past the cursor's key, then backward from the one
        // before it. Each side stops at its first point too far along the key axis; a NaN key is
        // skipped without ending the walk.
        const int iStart = LowerBound(a, dKeyHere);
        for (int i = iStart; i < a.Count(); ++i)
            if (!consider(i))
                break;
        for (int i = iStart - 1; i >= 0; --i)
            if (!consider(i))
                break;
        return iBest;
    });
}

} // namespace ChartSeries
