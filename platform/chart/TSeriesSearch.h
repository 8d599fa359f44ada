#pragma once
#include <QPointF>
#include <limits>
#include <qcustomplot.h>

// Index searches over the points of a chart series: QCPGraph, QCPBars, QCPCurve and
// TPointSeries. Keys of graphs and bars are always in order; a point series may hold them
// out of order, and is then searched point by point.
struct TIndexRange {
    int iFirst = -1;
    int iLast = -1;
    bool IsEmpty() const { return iFirst < 0 || iLast < iFirst; }
    int Count() const { return IsEmpty() ? 0 : iLast - iFirst + 1; }
    bool operator==(const TIndexRange &other) const = default;
};

namespace ChartSeries
{

// Number of points; 0 for a series of another kind.
int Count(const QCPAbstractPlottable *series);
// Key and value of point i; NaN for an index out of range.
double Key(const QCPAbstractPlottable *series, int i);
double Value(const QCPAbstractPlottable *series, int i);
bool KeysSorted(const QCPAbstractPlottable *series);

// The first and the last index of the points with dFrom <= key <= dTo (for keys out of
// order: the first and last such index in index order).
TIndexRange IndexRange(const QCPAbstractPlottable *series, double dFrom, double dTo);
// The points inside the current range of the series' key axis.
TIndexRange DisplayedRange(const QCPAbstractPlottable *series);
// First point inside the key axis range, -1 when none.
int FirstDisplayedIndex(const QCPAbstractPlottable *series);
// Last point inside the key axis range, -1 when none.
int LastVisibleIndex(const QCPAbstractPlottable *series);

// The point drawn nearest to a pixel position (inside the plot rectangle, value not NaN),
// at most dMaxDistance pixels away; -1 when none.
int NearestPoint(const QCPAbstractPlottable *series, const QPointF &pixel,
                 double dMaxDistance = std::numeric_limits<double>::infinity());

} // namespace ChartSeries
