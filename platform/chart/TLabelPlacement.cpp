#include "TLabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace LabelPlacement
{
namespace
{
// Boxes closer than this count as touching.
constexpr double kSpacing = 2;

bool Fits(const QSizeF &Size, const QRectF &Plot)
{
    return Size.width() > 0 && Size.height() > 0 && Size.width() <= Plot.width() &&
           Size.height() <= Plot.height();
}

double ClampedLeft(double dLeft, double dWidth, const QRectF &Plot)
{
    return std::clamp(dLeft, Plot.left(), Plot.right() - dWidth);
}

double ClampedTop(double dTop, double dHeight, const QRectF &Plot)
{
    return std::clamp(dTop, Plot.top(), Plot.bottom() - dHeight);
}

bool Touch(const QRectF &a, const QRectF &b)
{
    return a.adjusted(-kSpacing / 2, -kSpacing / 2, kSpacing / 2, kSpacing / 2)
        .intersects(b.adjusted(-kSpacing / 2, -kSpacing / 2, kSpacing / 2, kSpacing / 2));
}

struct TCandidate {
    QRectF Rect;
    double dCost = 0;
};

// The places of one edge label: its preferred side of the line, then the other, in every
// row of the plot; each with what it costs to put the label there.
std::vector<TCandidate> EdgeCandidates(double dLine, bool bStart, const QSizeF &Size,
                                       const TBandLabelsInput &In,
                                       const std::vector<QRectF> &Obstacles)
{
    std::vector<TCandidate> out;
    if (!Fits(Size, In.Plot))
        return out;
    const double w = Size.width(), h = Size.height();
    const double outside = bStart ? dLine - In.dGap - w : dLine + In.dGap;
    const double inside = bStart ? dLine + In.dGap : dLine - In.dGap - w;
    // Rows from the top down, the bottom row always among them.
    std::vector<double> rows;
    const double top = In.Plot.top() + 1, last = In.Plot.bottom() - 1 - h;
    for (double y = top; y <= last; y += h + kSpacing)
        rows.push_back(y);
    if (rows.empty() || rows.back() < last)
        rows.push_back(std::max(In.Plot.top(), last));
    // Last, against the plot's side, for a plot too tight for the other places.
    const double lefts[] = {outside, inside, bStart ? In.Plot.left() : In.Plot.right() - w};
    for (int iSide = 0; iSide < 3; ++iSide) {
        const double left = ClampedLeft(lefts[iSide], w, In.Plot);
        for (size_t r = 0; r < rows.size(); ++r) {
            const QRectF rect(left, ClampedTop(rows[r], h, In.Plot), w, h);
            int iHits = 0;
            for (const QRectF &o : Obstacles)
                iHits += rect.intersects(o) ? 1 : 0;
            // Covering nothing matters most, then staying outside the band, then the top.
            out.push_back({rect, 1000.0 * iHits + 100.0 * iSide + double(r)});
        }
    }
    return out;
}
} // namespace

std::array<QRectF, 2> PlaceBandLabels(const TBandLabelsInput &In)
{
    std::array<QRectF, 2> out{};
    if (!(In.Plot.width() > 0 && In.Plot.height() > 0) || !std::isfinite(In.dStartPixel) ||
        !std::isfinite(In.dEndPixel))
        return out;
    const bool bSwapped = In.dStartPixel > In.dEndPixel;
    const double dLow = std::min(In.dStartPixel, In.dEndPixel);
    const double dHigh = std::max(In.dStartPixel, In.dEndPixel);
    const QSizeF lowSize = bSwapped ? In.EndSize : In.StartSize;
    const QSizeF highSize = bSwapped ? In.StartSize : In.EndSize;
    // The band's own lines are as bad to cover as a point.
    std::vector<QRectF> obstacles = In.Obstacles;
    obstacles.emplace_back(dLow - 1, In.Plot.top(), 2, In.Plot.height());
    obstacles.emplace_back(dHigh - 1, In.Plot.top(), 2, In.Plot.height());
    const std::vector<TCandidate> low = EdgeCandidates(dLow, true, lowSize, In, obstacles);
    const std::vector<TCandidate> high = EdgeCandidates(dHigh, false, highSize, In, obstacles);
    QRectF bestLow, bestHigh;
    double dBest = std::numeric_limits<double>::infinity();
    if (low.empty() || high.empty()) {
        // One label alone: its cheapest place.
        for (const TCandidate &c : low.empty() ? high : low)
            if (c.dCost < dBest) {
                dBest = c.dCost;
                (low.empty() ? bestHigh : bestLow) = c.Rect;
            }
    } else {
        for (const TCandidate &a : low)
            for (const TCandidate &b : high) {
                const double dCost = a.dCost + b.dCost;
                if (dCost < dBest && !Touch(a.Rect, b.Rect)) {
                    dBest = dCost;
                    bestLow = a.Rect;
                    bestHigh = b.Rect;
                }
            }
    }
    out[0] = bSwapped ? bestHigh : bestLow;
    out[1] = bSwapped ? bestLow : bestHigh;
    return out;
}

std::vector<QRectF> SpreadBoxes(const std::vector<TAnchoredBox> &Boxes, const QRectF &Plot)
{
    std::vector<QRectF> out(Boxes.size());
    std::vector<QRectF> placed;
    placed.reserve(Boxes.size());
    // The symbols of all the marked points: a box covers another's point only when it
    // finds no other place.
    std::vector<QRectF> symbols;
    for (const TAnchoredBox &b : Boxes)
        symbols.emplace_back(b.Anchor.x() - b.SymbolHalf.width(),
                             b.Anchor.y() - b.SymbolHalf.height(), 2 * b.SymbolHalf.width(),
                             2 * b.SymbolHalf.height());
    for (size_t i = 0; i < Boxes.size(); ++i) {
        const TAnchoredBox &b = Boxes[i];
        if (!Fits(b.Size, Plot) || !std::isfinite(b.Anchor.x()) || !std::isfinite(b.Anchor.y()))
            continue;
        const double w = b.Size.width(), h = b.Size.height();
        const QPointF wanted(b.Anchor.x() - w / 2, b.Anchor.y() - b.dLift - h);
        const QRectF symbol(b.Anchor.x() - b.SymbolHalf.width(),
                            b.Anchor.y() - b.SymbolHalf.height(), 2 * b.SymbolHalf.width(),
                            2 * b.SymbolHalf.height());
        // Rows above the point (from its own place up) and below it, columns on both
        // sides; the nearest free one to where the box wants to be wins.
        const int iRows = int(std::ceil(Plot.height() / (h + kSpacing))) + 1;
        std::vector<double> tops;
        for (int k = -iRows; k <= iRows; ++k)
            tops.push_back(wanted.y() + k * (h + kSpacing));
        for (int k = 0; k <= iRows; ++k)
            tops.push_back(b.Anchor.y() + b.dLift + k * (h + kSpacing));
        std::vector<QRectF> candidates;
        for (double top : tops)
            for (int m = -6; m <= 6; ++m) {
                const QRectF r(ClampedLeft(wanted.x() + m * (w + kSpacing) / 2, w, Plot),
                               ClampedTop(top, h, Plot), w, h);
                if (!r.contains(b.Anchor) && !r.intersects(symbol))
                    candidates.push_back(r);
            }
        const auto distance = [&wanted](const QRectF &r) {
            const double dx = r.left() - wanted.x(), dy = r.top() - wanted.y();
            return dx * dx + dy * dy;
        };
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [&](const QRectF &a, const QRectF &c) { return distance(a) < distance(c); });
        for (int iPass = 0; iPass < 2 && out[i].isEmpty(); ++iPass)
            for (const QRectF &r : candidates) {
                const bool bFree =
                    std::none_of(placed.begin(), placed.end(),
                                 [&r](const QRectF &p) { return Touch(r, p); }) &&
                    (iPass == 1 || std::none_of(symbols.begin(), symbols.end(),
                                                [&r](const QRectF &p) { return r.intersects(p); }));
                if (bFree) {
                    out[i] = r;
                    placed.push_back(r);
                    break;
                }
            }
    }
    return out;
}

} // namespace LabelPlacement
