/*
 * Tests the point series on a 400 x 300 chart whose axes are fixed at 0..100. The tests cover
 * stored values and index checks, per-point colours, transparency, symbols and marks, hit testing
 * through Clicked, the click signal, linking to a data source, and unsorted or NaN keys. Rendering
 * checks read the pixel at a point's centre from RenderToImage, which needs the fixture's
 * outline-free symbols. Add lays the chart out after adding, so PointPixel gives pixels of the
 * same layout that RenderToImage draws.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ChartTestSupport.h"
#include "TPointSeries.h"

namespace
{

// A 400 x 300 chart with fixed axes 0..100 and a point series with circles of radius 4
// and no outline, so that a symbol's centre pixel shows its fill colour.
class PointSeriesTest : public ::testing::Test
{
protected:
    // Automatic scaling is turned off on both axes so that added data cannot rescale them and move
    // the pixels the tests compute.
    void SetUp() override
    {
        for (QCPAxis *axis : {chart.xAxis, chart.yAxis}) {
            chart.SetAxisAutomatic(axis, false);
            axis->setRange(0, 100);
        }
        series = new TPointSeries(chart.xAxis, chart.yAxis);
        series->SetPointerPen(Qt::NoPen);
        // Points without a colour of their own render in this colour, as point 3 checks.
        series->SetColor(QColor(0x82, 0x9B, 0xFE));
    }

    // Laying out after the points are in is what makes PointPixel and the rendered image agree.
    void Add(std::initializer_list<std::pair<double, double>> points)
    {
        for (const auto &[dX, dY] : points)
            series->AddXY(dX, dY);
        LayOut(chart);
    }

    // The rendered colour at the centre of point i (the image has the widget's layout).
    QColor ColorAt(const QImage &image, int i) const
    {
        // The centre is rounded to the nearest pixel; a symbol of radius 4 leaves room for that
        // rounding.
        const QPointF p = series->PointPixel(i);
        return image.pixelColor(int(std::lround(p.x())), int(std::lround(p.y())));
    }

    TChart chart;
    TPointSeries *series = nullptr;
};

// Out-of-range getters give NaN, empty text or an invalid colour, and out-of-range setters change
// nothing, so the count stays 2.
TEST_F(PointSeriesTest, PointsKeepTheirDataAndIndexesAreChecked)
{
    series->AddXY(1, 2, QStringLiteral("a"));
    series->AddXY(3, 4);
    EXPECT_EQ(series->Count(), 2);
    EXPECT_EQ(series->XValue(1), 3);
    EXPECT_EQ(series->YValue(0), 2);
    EXPECT_EQ(series->Label(0), "a");
    EXPECT_EQ(series->Label(1), "");
    EXPECT_TRUE(std::isnan(series->XValue(2)));
    EXPECT_TRUE(std::isnan(series->YValue(-1)));
    EXPECT_EQ(series->Label(7), "");
    EXPECT_FALSE(series->PointColor(5).isValid());
    // Out of range: nothing happens.
    series->SetPointColor(-1, Qt::red);
    series->SetPointColor(2, Qt::red);
    series->SetLabel(9, QStringLiteral("x"));
    series->SetYValue(-3, 1);
    series->SetPointSymbol(2, TPointSymbol{});
    EXPECT_EQ(series->Count(), 2);

    series->SetYValue(1, 40);
    bool bFound = false;
    // The value range runs from point 0's y of 2 to the 40 just set on point 1.
    EXPECT_EQ(series->getValueRange(bFound), QCPRange(2, 40));
    EXPECT_TRUE(bFound);

    series->Clear();
    EXPECT_EQ(series->Count(), 0);
    // After Clear, getKeyRange reports through bFound that there is no data.
    series->getKeyRange(bFound);
    EXPECT_FALSE(bFound);
}

TEST_F(PointSeriesTest, PerPointColoursShowInTheRenderedImage)
{
    Add({{20, 20}, {40, 40}, {60, 60}, {80, 80}});
    series->SetPointColor(0, Qt::red);
    series->SetPointColor(1, QColor(0, 128, 0));
    series->SetPointColor(2, Qt::blue);
    // Point 3 keeps the series colour.
    const QImage image = chart.RenderToImage(QSize(400, 300));
    EXPECT_EQ(ColorAt(image, 0), QColor(Qt::red));
    EXPECT_EQ(ColorAt(image, 1), QColor(0, 128, 0));
    EXPECT_EQ(ColorAt(image, 2), QColor(Qt::blue));
    EXPECT_EQ(ColorAt(image, 3), QColor(0x82, 0x9B, 0xFE));

    // Once the per-point colours are reset, the new series colour shows for every point.
    series->ResetPointColors();
    series->SetColor(Qt::black);
    const QImage reset = chart.RenderToImage(QSize(400, 300));
    EXPECT_EQ(ColorAt(reset, 0), QColor(Qt::black));
}

TEST_F(PointSeriesTest, LargeGroupsDrawEveryDistinctPosition)
{
    // Enough points of one colour to take the stamped path, most on the same pixels:
    // nine positions, alternately red and blue.
    for (int i = 0; i < 5000; ++i) {
        // Every point on position k has k's colour, so the order of drawing cannot change any
        // centre pixel. Points 0..8 are the first on each of the nine positions.
        const int k = i % 9;
        series->AddXY(5 + 10 * k, 5 + 10 * k, QString(), k % 2 ? Qt::red : Qt::blue);
    }
    LayOut(chart);
    const QImage image = chart.RenderToImage(QSize(400, 300));
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(ColorAt(image, k), k % 2 ? QColor(Qt::red) : QColor(Qt::blue)) << k;
}

// The points at -50 and 150 lie outside 0..100, so only the one at 50 may be drawn.
TEST_F(PointSeriesTest, PointsOutsideTheAxisRangeAreNotDrawn)
{
    Add({{-50, 50}, {150, 50}, {50, 50}});
    series->SetColor(Qt::red);
    const QImage image = chart.RenderToImage(QSize(400, 300));
    int iRed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            iRed += image.pixelColor(x, y) == QColor(Qt::red);
    // One circle of radius 4, nothing spilled over the plot's edges.
    EXPECT_GT(iRed, 20);
    // A disc of radius 4 covers about 50 pixels. Between 21 and 80 leaves room for antialiasing
    // but excludes a second disc or a part cut off at the frame.
    EXPECT_LT(iRed, 81);
}

// Points a hair outside the key range reach into the plot with part of their symbol, unless
// the series keeps to its key range: then they are neither drawn nor hit, while a point at
// an end of the range is drawn, cut by the frame.
TEST_F(PointSeriesTest, KeyRangeOnlyLeavesOutPointsJustBeyondTheEnds)
{
    // The first two points lie half a key unit beyond each end, while point 2 lies on the start of
    // the range at another height, so each row can be counted apart.
    Add({{-0.5, 50}, {100.5, 50}, {0, 20}});
    series->SetColor(Qt::red);
    const auto redPixels = [this](int iFromY, int iToY) {
        const QImage image = chart.RenderToImage(QSize(400, 300));
        int n = 0;
        for (int y = iFromY; y <= iToY; ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == QColor(Qt::red);
        return n;
    };
    const int yOutside = int(std::lround(series->PointPixel(0).y()));
    const int yAtStart = int(std::lround(series->PointPixel(2).y()));
    // One pixel inside the plot's left edge, on the row of point 0, where only the overhanging
    // part of its symbol can be.
    const QPointF leftEdge(chart.axisRect()->rect().left() + 1, yOutside);
    EXPECT_GT(redPixels(yOutside - 4, yOutside + 4), 0);
    EXPECT_EQ(series->Clicked(leftEdge), 0);

    series->SetKeyRangeOnly(true);
    EXPECT_EQ(redPixels(yOutside - 4, yOutside + 4), 0);
    EXPECT_EQ(series->Clicked(leftEdge), -1);
    EXPECT_GT(redPixels(yAtStart - 4, yAtStart + 4), 0);
}

TEST_F(PointSeriesTest, TransparencyBlendsAndFullTransparencyHides)
{
    Add({{50, 50}});
    series->SetColor(Qt::red);
    // At transparency 50, red over the white background keeps red at 255 and brings green about
    // halfway, to 128.
    series->SetTransparency(50);
    QColor c = ColorAt(chart.RenderToImage(QSize(400, 300)), 0);
    EXPECT_EQ(c.red(), 255);
    EXPECT_NEAR(c.green(), 128, 2);

    series->SetTransparency(100);
    c = ColorAt(chart.RenderToImage(QSize(400, 300)), 0);
    EXPECT_EQ(c, QColor(Qt::white));
    EXPECT_EQ(series->Clicked(series->PointPixel(0)), -1);
    // Still part of the data range, as a hidden copy of the events must be.
    QCPRange range;
    EXPECT_TRUE(chart.DataRange(chart.xAxis, range));
}

// The offset is measured from point 1's pixel, and dTolerance widens the hit area; iExpected is
// the index or -1 for no hit.
struct THitCase {
    const char *sName;
    QPointF offset; // from the pixel of point 1
    double dTolerance;
    int iExpected;
};

// Joining the fixture with the parameter interface lets the table reuse Add and the series.
class PointSeriesHitTest : public PointSeriesTest, public ::testing::WithParamInterface<THitCase>
{
};

TEST_P(PointSeriesHitTest, FindsThePointUnderAPixel)
{
    // Points 1 and 2 overlap (2 px apart on screen); point 3 is far away.
    Add({{10, 10}, {50, 50}, {50.5, 50}, {90, 90}});
    const THitCase &c = GetParam();
    // The table's offsets assume points 1 and 2 sit between 1 and 4 px apart on screen, so the
    // test stops if the layout breaks that.
    const double dDx = series->PointPixel(2).x() - series->PointPixel(1).x();
    ASSERT_GT(dDx, 1.0);
    ASSERT_LT(dDx, 4.0);
    EXPECT_EQ(series->Clicked(series->PointPixel(1) + c.offset, c.dTolerance), c.iExpected);
}

// With radius 4, an offset of -4 still hits point 1 and -6 misses it, unless a tolerance of 3
// reaches it. The offset +3 lies nearer point 2, which is at most 4 px to the right.
INSTANTIATE_TEST_SUITE_P(Table, PointSeriesHitTest,
                         ::testing::Values(THitCase{"centre", {0, 0}, 0, 1},
                                           THitCase{"nearer the second", {3, 0}, 0, 2},
                                           THitCase{"edge of the symbol", {-4, 0}, 0, 1},
                                           THitCase{"just outside", {-6, 0}, 0, -1},
                                           THitCase{"outside within tolerance", {-6, 0}, 3, 1},
                                           THitCase{"far away", {80, 80}, 0, -1}),
                         [](const auto &info) {
                             std::string s = info.param.sName;
                             for (char &ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

// Both points share one pixel; a tie goes to the later index, the one drawn on top.
TEST_F(PointSeriesTest, EqualDistancesHitTheLaterPointDrawnOnTop)
{
    Add({{50, 50}, {50, 50}});
    EXPECT_EQ(series->Clicked(series->PointPixel(0)), 1);
}

TEST_F(PointSeriesTest, PointsWithoutSymbolAreNeitherDrawnNorHit)
{
    Add({{30, 30}, {50, 50}, {70, 70}});
    series->SetColor(Qt::red);
    // Point 0 loses its symbol through its own setting, point 1 through the handler, and the
    // handler doubles point 2's half sizes to 8.
    series->SetPointSymbol(0, TPointSymbol{TPointShape::None, 4, 4});
    series->SetOnGetPointerStyle([](int i, TPointSymbol &symbol) {
        if (i == 1)
            symbol.Shape = TPointShape::None;
        if (i == 2) {
            symbol.iHalfWidth = 8;
            symbol.iHalfHeight = 8;
        }
    });
    const QImage image = chart.RenderToImage(QSize(400, 300));
    EXPECT_EQ(ColorAt(image, 0), QColor(Qt::white));
    EXPECT_EQ(ColorAt(image, 1), QColor(Qt::white));
    EXPECT_EQ(ColorAt(image, 2), QColor(Qt::red));
    EXPECT_EQ(series->Clicked(series->PointPixel(0)), -1);
    EXPECT_EQ(series->Clicked(series->PointPixel(1)), -1);
    // The enlarged symbol is hit further out and drawn larger.
    EXPECT_EQ(series->Clicked(series->PointPixel(2) + QPointF(7, 0)), 2);
    const QPointF p = series->PointPixel(2);
    EXPECT_EQ(image.pixelColor(int(std::lround(p.x())) + 6, int(std::lround(p.y()))),
              QColor(Qt::red));
}

TEST_F(PointSeriesTest, MarksShowLabelsOrTheHandlersText)
{
    series->AddXY(50, 50, QStringLiteral("12 (8) - 0.57 (0.41)"));
    series->AddXY(70, 50);
    // Without a handler, the point's label is the mark text.
    EXPECT_EQ(series->MarkText(0), "12 (8) - 0.57 (0.41)");
    series->SetOnGetMarkText([](int i, QString &sText) { sText = i == 1 ? "3" : QString(); });
    // Once a handler is set, its text replaces the label even when it is empty.
    EXPECT_EQ(series->MarkText(0), "");
    EXPECT_EQ(series->MarkText(1), "3");

    LayOut(chart);
    series->SetMarksVisible(true);
    series->SetMarkBrush(QColor(Qt::yellow));
    const QImage image = chart.RenderToImage(QSize(400, 300));
    const QPointF p = series->PointPixel(1);
    // The mark's box sits above the symbol.
    bool bBoxSeen = false;
    // The scan looks 8 to 39 px above point 1 for the yellow box. Point 0's mark text is now
    // empty, so no box may appear above it.
    for (int dy = 8; dy < 40 && !bBoxSeen; ++dy)
        bBoxSeen = image.pixelColor(int(p.x()) + 3, int(p.y()) - dy) == QColor(Qt::yellow);
    EXPECT_TRUE(bBoxSeen);
    const QPointF q = series->PointPixel(0);
    for (int dy = 8; dy < 40; ++dy)
        EXPECT_NE(image.pixelColor(int(q.x()) + 3, int(q.y()) - dy), QColor(Qt::yellow));
}

TEST_F(PointSeriesTest, ClickOnAPointEmitsItsIndex)
{
    Add({{20, 20}, {50, 50}, {80, 80}});
    QSignalSpy clicks(series, &TPointSeries::ClickPointer);
    // Click sends a press and a release at the point, which must emit its index once.
    Click(chart, series->PointPixel(2));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().first().toInt(), 2);
    // 30 px to the right of point 0 there is no point, so no further signal may come.
    Click(chart, QPointF(series->PointPixel(0).x() + 30, series->PointPixel(0).y()));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PointSeriesTest, LinkedSeriesShareThePointsButKeepTheirColours)
{
    TChart other;
    auto *linked = new TPointSeries(other.xAxis, other.yAxis);
    series->AddXY(1, 10, QStringLiteral("one"), Qt::red);
    series->AddXY(2, 20, QStringLiteral("two"));
    // The linked series reads the source's points and labels and starts with the source's
    // per-point colours.
    linked->SetDataSource(series);
    EXPECT_EQ(linked->Count(), 2);
    EXPECT_EQ(linked->Label(1), "two");
    EXPECT_EQ(linked->PointColor(0), QColor(Qt::red));

    // Points added to the source show in the linked series; colours stay separate.
    series->AddXY(3, 30);
    EXPECT_EQ(linked->Count(), 3);
    linked->SetPointColor(0, Qt::green);
    EXPECT_EQ(series->PointColor(0), QColor(Qt::red));

    // Clearing the source empties both; the link stays.
    series->Clear();
    EXPECT_EQ(linked->Count(), 0);
    series->AddXY(5, 50);
    EXPECT_EQ(linked->Count(), 1);
    EXPECT_EQ(linked->DataSource(), series);

    // Changing the linked series unlinks it and leaves the source alone.
    linked->AddXY(6, 60);
    EXPECT_EQ(linked->DataSource(), nullptr);
    EXPECT_EQ(linked->Count(), 2);
    EXPECT_EQ(series->Count(), 1);
}

// second already follows series, so linking series to second would close a loop, and a series may
// not be its own source; both calls leave DataSource null.
TEST_F(PointSeriesTest, DataSourceLoopsAreRefused)
{
    auto *second = new TPointSeries(chart.xAxis, chart.yAxis);
    second->SetDataSource(series);
    series->SetDataSource(second);
    EXPECT_EQ(series->DataSource(), nullptr);
    series->SetDataSource(series);
    EXPECT_EQ(series->DataSource(), nullptr);
}

TEST_F(PointSeriesTest, KeysOutOfOrderAreStillFoundAndDrawn)
{
    Add({{80, 20}, {20, 80}, {50, 50}});
    // Keys added as 80, 20, 50 are reported as unsorted, yet hit testing, the key range and
    // drawing must still treat every point.
    EXPECT_FALSE(series->KeysSorted());
    EXPECT_EQ(series->Clicked(series->PointPixel(1)), 1);
    bool bFound = false;
    EXPECT_EQ(series->getKeyRange(bFound), QCPRange(20, 80));
    series->SetColor(Qt::red);
    const QImage image = chart.RenderToImage(QSize(400, 300));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ColorAt(image, i), QColor(Qt::red)) << i;
}

TEST_F(PointSeriesTest, DisplayedIndexesFollowTheKeyAxis)
{
    Add({{10, 1}, {20, 1}, {30, 1}, {40, 1}});
    chart.xAxis->setRange(15, 35);
    // With the range 15..35, only the keys 20 and 30 are displayed, at indexes 1 and 2; past every
    // key, both calls give -1.
    EXPECT_EQ(series->FirstDisplayedIndex(), 1);
    EXPECT_EQ(series->LastVisibleIndex(), 2);
    chart.xAxis->setRange(41, 50);
    EXPECT_EQ(series->FirstDisplayedIndex(), -1);
    EXPECT_EQ(series->LastVisibleIndex(), -1);
}

TEST_F(PointSeriesTest, NaNValuesAreSkipped)
{
    Add({{10, NAN}, {20, 5}, {NAN, 5}});
    bool bFound = false;
    // Point 0 has a NaN value and point 2 a NaN key; only point 1's value of 5 remains for the
    // range, and rendering must still produce an image.
    EXPECT_EQ(series->getValueRange(bFound), QCPRange(5, 5));
    EXPECT_EQ(series->Clicked(series->PointPixel(1)), 1);
    EXPECT_FALSE(chart.RenderToImage(QSize(400, 300)).isNull());
}

} // namespace
