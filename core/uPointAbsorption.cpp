/*
 * Decides which event points of a chart merge into bigger points. AbsorbOverlappingPoints goes
 * through the points in index order. Each shown point inside the plot takes over the shown points
 * that overlap it, grows to twice its size, and then checks its earlier candidates again. The
 * results are three vectors indexed by point, and MergeCount reads them to give each point's mark.
 * Candidates come from an X-sorted index, so only points within reach on X are tested.
 */
#include "uPointAbsorption.h"

#include <algorithm>
#include <cmath>

int TAbsorption::MergeCount(int iPoint) const
{
    // Out-of-range, hidden, non-absorbing and empty-list points all give 0.
    if (iPoint < 0 || iPoint >= Count() || !PointShown[size_t(iPoint)] ||
        !PointAbsorbs[size_t(iPoint)] || AbsorbedLists[size_t(iPoint)].empty())
        return 0;
    // For example, a point with two merged points gives 3.
    return int(AbsorbedLists[size_t(iPoint)].size()) + 1;
}

namespace
{
struct TBox {
    double l, t, r, b;
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    bool Overlaps(const TBox &o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};
TBox BoxAt(const QPointF &p, double hw, double hh)
{
    return {p.x() - hw, p.y() - hh, p.x() + hw, p.y() + hh};
}
} // namespace

TAbsorption AbsorbOverlappingPoints(const std::vector<QPointF> &Pixels, const QRectF &PlotRect,
                                    int iPointHalfWidth, int iPointHalfHeight)
{
    const size_t n = Pixels.size();
    TAbsorption a;
    // All three vectors get n entries before any index is used.
    a.PointShown.assign(n, true);
    a.PointAbsorbs.assign(n, false);
    a.AbsorbedLists.assign(n, {});
    const double hw = iPointHalfWidth, hh = iPointHalfHeight;
    // These are the half sizes of a point that has merged others, twice the normal ones.
    const double bigW = 2 * hw, bigH = 2 * hh;
    const TBox plot{PlotRect.left(), PlotRect.top(), PlotRect.right(), PlotRect.bottom()};

    // Only points whose centres lie within reach on X can overlap: candidates come from the
    // points sorted by X, then go through in index order as the rule wants.
    std::vector<int> byX;
    byX.reserve(n);
    // Points with a non-finite coordinate are never candidates, and the main loop skips them too.
    for (size_t i = 0; i < n; ++i)
        if (std::isfinite(Pixels[i].x()) && std::isfinite(Pixels[i].y()))
            byX.push_back(int(i));
    // Ties on X are ordered by index, so candidate lists are deterministic.
    std::sort(byX.begin(), byX.end(), [&](int p, int q) {
        return Pixels[size_t(p)].x() < Pixels[size_t(q)].x() ||
               (Pixels[size_t(p)].x() == Pixels[size_t(q)].x() && p < q);
    });
    // Returns the indices whose X lies in [x − reach, x + reach], re-sorted into index order.
    const auto near = [&](double x, double reach) {
        std::vector<int> c;
        auto lo = std::lower_bound(byX.begin(), byX.end(), x - reach,
                                   [&](int p, double v) { return Pixels[size_t(p)].x() < v; });
        for (auto it = lo; it != byX.end() && Pixels[size_t(*it)].x() <= x + reach; ++it)
            c.push_back(*it);
        std::sort(c.begin(), c.end());
        return c;
    };
    // One point merges another, with what that one had merged.
    const auto merge = [&](size_t i, size_t j) {
        a.PointShown[j] = false;
        std::vector<int> &into = a.AbsorbedLists[i];
        into.push_back(int(j));
        std::vector<int> &carried = a.AbsorbedLists[j];
        into.insert(into.end(), carried.begin(), carried.end());
        // Clearing leaves j's former points listed only under i, and j no longer counts as
        // absorbing.
        carried.clear();
        a.PointAbsorbs[j] = false;
    };

    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(Pixels[i].x()) || !std::isfinite(Pixels[i].y()))
            continue;
        TBox r = BoxAt(Pixels[i], hw, hh);
        // A point already merged into an earlier one does nothing more.
        if (!r.Overlaps(plot) || !a.PointShown[i])
            continue;
        // Reach: i's enlarged rectangle against another enlarged one.
        const std::vector<int> candidates = near(Pixels[i].x(), bigW * 2 + 1);
        for (int jj : candidates) {
            const size_t j = size_t(jj);
            // The test is against r, which grows after i's first merge.
            if (j == i || !a.PointShown[j] || !BoxAt(Pixels[j], hw, hh).Overlaps(r))
                continue;
            a.PointAbsorbs[i] = true;
            merge(i, j);
            // From now on, i is tested with its doubled box.
            r = BoxAt(Pixels[i], bigW, bigH);
            // Earlier points that the bigger point now covers.
            for (int kk : candidates) {
                const size_t k = size_t(kk);
                // Candidates are in ascending index order, so this stops at the one just merged.
                if (kk >= jj)
                    break;
                if (k == i || !a.PointShown[k])
                    continue;
                // A point that has merged others is tested with its doubled box.
                const TBox bk =
                    a.PointAbsorbs[k] ? BoxAt(Pixels[k], bigW, bigH) : BoxAt(Pixels[k], hw, hh);
                if (bk.Overlaps(r))
                    merge(i, k);
            }
        }
    }
    return a;
}
