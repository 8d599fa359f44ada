#include <gtest/gtest.h>

#include "TLabelPlacement.h"

#include <sstream>

using namespace LabelPlacement;

namespace
{
const QRectF Plot(20, 4, 600, 100); // left 20, top 4, right 620, bottom 104
const QSizeF Label(110, 13);

std::string Text(const QRectF &r)
{
    std::ostringstream s;
    s << "(" << r.left() << "," << r.top() << " " << r.width() << "x" << r.height() << ")";
    return s.str();
}

bool Inside(const QRectF &r, const QRectF &plot)
{
    return !r.isEmpty() && r.left() >= plot.left() && r.right() <= plot.right() &&
           r.top() >= plot.top() && r.bottom() <= plot.bottom();
}

TBandLabelsInput Band(double dStart, double dEnd, std::vector<QRectF> Obstacles = {})
{
    TBandLabelsInput in;
    in.dStartPixel = dStart;
    in.dEndPixel = dEnd;
    in.StartSize = Label;
    in.EndSize = Label;
    in.Plot = Plot;
    in.Obstacles = std::move(Obstacles);
    return in;
}
} // namespace

// Each case: the band's edges, the points in the way, and where the two labels must go.
TEST(LabelPlacement, BandLabelsTakeTheExpectedPlaces)
{
    // A strip of points along the top of the plot (as the navigator's shock strip).
    std::vector<QRectF> strip;
    for (double x = 20; x < 620; x += 4)
        strip.emplace_back(x, 5, 6, 6);
    const struct {
        const char *sName;
        TBandLabelsInput In;
        QRectF Start, End;
    } cases[] = {
        // Room on both sides: start left of its line, end right of its line, top row.
        {"wide band in the middle", Band(200, 400), {87, 5, 110, 13}, {403, 5, 110, 13}},
        // A band 4 px wide keeps both outside, side by side.
        {"narrow band in the middle", Band(300, 304), {187, 5, 110, 13}, {307, 5, 110, 13}},
        // At the left edge the start label cannot go left: it goes right of its line, and the
        // end label, right of its line, one row down.
        {"narrow band at the left edge", Band(22, 30), {25, 5, 110, 13}, {33, 20, 110, 13}},
        // Mirrored at the right edge.
        {"narrow band at the right edge", Band(608, 616), {495, 5, 110, 13}, {503, 20, 110, 13}},
        // Points along the top: both labels drop to the first row below them.
        {"points along the top", Band(200, 204, strip), {87, 20, 110, 13}, {207, 20, 110, 13}},
    };
    for (const auto &c : cases) {
        const std::array<QRectF, 2> got = PlaceBandLabels(c.In);
        EXPECT_EQ(got[0], c.Start) << c.sName << ": start at " << Text(got[0]);
        EXPECT_EQ(got[1], c.End) << c.sName << ": end at " << Text(got[1]);
    }
}

TEST(LabelPlacement, BandLabelsNeverOverlapAndStayInsideWhereverTheBandIs)
{
    for (double dStart = 20; dStart <= 620; dStart += 7)
        for (double dWidth : {0.0, 1.0, 5.0, 30.0, 150.0}) {
            const double dEnd = std::min(620.0, dStart + dWidth);
            const std::array<QRectF, 2> got = PlaceBandLabels(Band(dStart, dEnd));
            ASSERT_TRUE(Inside(got[0], Plot)) << dStart << " " << Text(got[0]);
            ASSERT_TRUE(Inside(got[1], Plot)) << dStart << " " << Text(got[1]);
            ASSERT_FALSE(got[0].intersects(got[1]))
                << dStart << "+" << dWidth << ": " << Text(got[0]) << " " << Text(got[1]);
        }
}

TEST(LabelPlacement, BandLabelsInOddPlots)
{
    // A plot lower than a label: nothing to draw.
    TBandLabelsInput low = Band(100, 200);
    low.Plot = QRectF(0, 0, 600, 10);
    EXPECT_TRUE(PlaceBandLabels(low)[0].isEmpty());
    EXPECT_TRUE(PlaceBandLabels(low)[1].isEmpty());
    // A plot one row high and 230 px wide: both labels in that row, apart.
    TBandLabelsInput tight = Band(100, 101);
    tight.Plot = QRectF(0, 0, 230, 15);
    const std::array<QRectF, 2> got = PlaceBandLabels(tight);
    EXPECT_EQ(got[0], QRectF(0, 1, 110, 13));
    EXPECT_EQ(got[1], QRectF(120, 1, 110, 13));
    // Edges given the wrong way round: each label still belongs to its own edge.
    const std::array<QRectF, 2> swapped = PlaceBandLabels(Band(400, 200));
    EXPECT_EQ(swapped[0], QRectF(403, 5, 110, 13));
    EXPECT_EQ(swapped[1], QRectF(87, 5, 110, 13));
}

TEST(LabelPlacement, SpreadBoxesMovesMarksApartAndIntoThePlot)
{
    const QSizeF box(20, 17);
    const QSizeF half(8, 8);
    const struct {
        const char *sName;
        std::vector<TAnchoredBox> In;
        std::vector<QRectF> Out;
    } cases[] = {
        {"alone, with room", {{{300, 60}, box, 16, half}}, {{290, 27, 20, 17}}},
        // Above the top it would be cut: at the top, beside its point.
        {"near the top", {{{300, 20}, box, 16, half}}, {{268, 4, 20, 17}}},
        // At the left edge it slides right into the plot.
        {"at the left edge", {{{22, 60}, box, 16, half}}, {{20, 27, 20, 17}}},
        {"at the right edge", {{{619, 60}, box, 16, half}}, {{600, 27, 20, 17}}},
        // Three marks on neighbouring points: the first keeps its place, the second goes a
        // row up, the third to the side.
        {"three neighbours",
         {{{300, 80}, box, 16, half}, {{302, 80}, box, 16, half}, {{304, 80}, box, 16, half}},
         {{290, 47, 20, 17}, {292, 28, 20, 17}, {316, 47, 20, 17}}},
        // Above its point sits another marked point: the box goes beside, not over it.
        {"a marked point above",
         {{{300, 80}, box, 16, half}, {{300, 50}, box, 16, half}},
         {{268, 47, 20, 17}, {290, 17, 20, 17}}},
    };
    for (const auto &c : cases) {
        const std::vector<QRectF> got = SpreadBoxes(c.In, Plot);
        ASSERT_EQ(got.size(), c.Out.size()) << c.sName;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], c.Out[i]) << c.sName << " box " << i << " at " << Text(got[i]);
    }
}

TEST(LabelPlacement, ManyMarksAtTheEdgesNeitherOverlapNorGetCut)
{
    // Merge counts crowded into the top left and top right corners.
    std::vector<TAnchoredBox> in;
    for (int i = 0; i < 12; ++i) {
        in.push_back({{20.0 + i, 6.0 + i}, {26, 17}, 16, {}});
        in.push_back({{619.0 - i, 10.0 + i}, {32, 17}, 16, {}});
    }
    const std::vector<QRectF> got = SpreadBoxes(in, Plot);
    ASSERT_EQ(got.size(), in.size());
    int iDrawn = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i].isEmpty())
            continue;
        ++iDrawn;
        EXPECT_TRUE(Inside(got[i], Plot)) << i << " " << Text(got[i]);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(got[i].intersects(got[j])) << i << " " << j;
    }
    // There is room for all of them.
    EXPECT_EQ(iDrawn, 24);
    // A box larger than the plot is left out.
    EXPECT_TRUE(SpreadBoxes({{{300, 50}, {700, 17}, 16, {}}}, Plot)[0].isEmpty());
}
