#pragma once
#include <QPointF>
#include <QRectF>
#include <vector>

// Overlapping points of the events chart merge into one bigger point that counts them.

struct TAbsorption {
    // False for a point merged into another.
    std::vector<bool> PointShown;
    // True for a point that has merged others.
    std::vector<bool> PointAbsorbs;
    // Per point: the points merged into it, in the order merged, including those that the
    // merged points had merged before.
    std::vector<std::vector<int>> AbsorbedLists;

    int Count() const { return int(PointShown.size()); }
    // The mark of a point: the events it stands for, itself included; 0 for none.
    int MergeCount(int iPoint) const;
};

// Pixels: the points' centres in index order; PlotRect: the plot area. A point's rectangle
// is its centre ± the half sizes, twice those once it has merged others; two rectangles that
// only touch do not overlap. A point outside the plot merges nothing but can be merged.
TAbsorption AbsorbOverlappingPoints(const std::vector<QPointF> &Pixels, const QRectF &PlotRect,
                                    int iPointHalfWidth, int iPointHalfHeight);
