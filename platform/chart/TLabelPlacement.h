#pragma once
#include <QRectF>
#include <QSizeF>
#include <array>
#include <vector>

// Where the texts drawn over a plot go, so that they neither cover each other nor get cut
// by the plot's edges. Pixel geometry only: the chart tools draw what these decide.
namespace LabelPlacement
{

// The two date labels of a band's edges. The start label goes left of the start line and
// the end label right of the end line (outside the band) when there is room; otherwise on
// the other side of its line, or in another row. Of the rows the one covering the fewest
// obstacles (the symbols of points) is taken, the top row first on a tie. The two labels
// never overlap and both lie inside the plot; an empty rectangle for a label that does not
// fit into the plot at all.
struct TBandLabelsInput {
    double dStartPixel = 0;
    double dEndPixel = 0;
    QSizeF StartSize;
    QSizeF EndSize;
    QRectF Plot;
    std::vector<QRectF> Obstacles;
    double dGap = 3; // between a label and its line
};
std::array<QRectF, 2> PlaceBandLabels(const TBandLabelsInput &Input);

// Text boxes each wanting to sit centred above its anchor point (dLift pixels above it).
// Each box is moved as little as possible (sideways into the plot, to rows above or below
// its anchor) so that no two overlap, none is cut by the plot's edges and none covers its
// own point's symbol. Boxes are
// placed in the given order: an earlier box keeps its place. A box that finds no free place
// gets an empty rectangle (it is not drawn).
struct TAnchoredBox {
    QPointF Anchor;
    QSizeF Size;
    double dLift = 0;
    QSizeF SymbolHalf; // half the width and height of the point's symbol
};
std::vector<QRectF> SpreadBoxes(const std::vector<TAnchoredBox> &Boxes, const QRectF &Plot);

} // namespace LabelPlacement
