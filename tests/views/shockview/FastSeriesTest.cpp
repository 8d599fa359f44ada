/*
 * Renders a fixed 500 by 300 chart with manual axes and reads pixels to check two fast drawing
 * paths. One is a graph that stamps many equal symbols instead of drawing them one by one. The
 * other is a bar series that draws narrow bars as a per-column envelope. Each test also reads the
 * flag that reports which path the last render took, so a change of threshold shows up as a failed
 * flag rather than only as wrong pixels.
 */
#include "TChart.h"
#include "TSignalGraph.h"
#include "TSpectrumBars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Axes stay at 0..100 and 0..10 unless a test changes them, so the coordinate-to-pixel mapping is
// the same for every render.
class FastSeriesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Chart.resize(500, 300);
        Chart.setViewport(QRect(0, 0, 500, 300));
        Chart.SetAxisAutomatic(Chart.xAxis, false);
        Chart.SetAxisAutomatic(Chart.yAxis, false);
        Chart.xAxis->setRange(0, 100);
        Chart.yAxis->setRange(0, 10);
    }

    QImage Render() { return Chart.RenderToImage(QSize(500, 300)); }
    // floor picks the pixel that contains the coordinate, so the checks land inside the drawn
    // shape rather than on a rounding edge.
    QPoint Pixel(double x, double y) const
    {
        // The pixel whose square holds the point.
        return QPoint(int(std::floor(Chart.xAxis->coordToPixel(x))),
                      int(std::floor(Chart.yAxis->coordToPixel(y))));
    }

    TChart Chart;
};

TEST_F(FastSeriesTest, ManySymbolsAreStampedWhereThePointsAre)
{
    // The graph is created against the chart's axes, and QCustomPlot registers it with that plot,
    // which owns it.
    auto *g = new TSignalGraph(Chart.xAxis, Chart.yAxis);
    g->setLineStyle(QCPGraph::lsNone);
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::red, Qt::red, 4));
    // 2000 points, piled up on three places.
    QVector<double> keys, values;
    // i % 3 piles the 2000 points on three spots, (10, 2), (50, 5) and (90, 8), about 667 points
    // on each.
    for (int i = 0; i < 2000; ++i) {
        keys.append(10 + 40 * (i % 3));
        values.append(2 + 3 * (i % 3));
    }
    g->setData(keys, values);
    const QImage image = Render();
    EXPECT_TRUE(g->LastSymbolsStamped());
    for (int k = 0; k < 3; ++k) {
        const QPoint c = Pixel(10 + 40 * k, 2 + 3 * k);
        EXPECT_EQ(image.pixelColor(c), QColor(Qt::red)) << k;
        // A size-4 circle reaches 2 px right of its centre but not 6 px.
        EXPECT_EQ(image.pixelColor(c + QPoint(2, 0)), QColor(Qt::red)) << k;
        EXPECT_NE(image.pixelColor(c + QPoint(6, 0)), QColor(Qt::red)) << k;
    }
    // (30, 8) lies between the three spots, where nothing is drawn.
    EXPECT_NE(image.pixelColor(Pixel(30, 8)), QColor(Qt::red));
}

TEST_F(FastSeriesTest, FewSymbolsAreDrawnByTheChart)
{
    auto *g = new TSignalGraph(Chart.xAxis, Chart.yAxis);
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::blue, Qt::blue, 4));
    // With only three points the chart draws the symbols itself, so the stamp flag stays false.
    g->setData({10, 20, 30}, {1, 2, 3});
    Render();
    EXPECT_FALSE(g->LastSymbolsStamped());
}

TEST_F(FastSeriesTest, NarrowBarsFillEachColumnUpToItsTallestBar)
{
    auto *b = new TSpectrumBars(Chart.xAxis, Chart.yAxis);
    b->setWidthType(QCPBars::wtPlotCoords);
    b->setWidth(0.025); // 4000 bars on 100 units
    b->setBrush(Qt::darkGreen);
    b->setPen(QPen(Qt::darkGreen));
    QVector<double> keys, values;
    // Keys run 0, 0.025, ..., 99.975, so bar 2000 sits at key 50 with value 9 and bar 3000 at key
    // 75 with value -3.
    for (int i = 0; i < 4000; ++i) {
        keys.append(i * 0.025);
        // Every bar is low, except one tall bar at 50 and a negative one at 75.
        values.append(i == 2000 ? 9.0 : (i == 3000 ? -3.0 : 1.0));
    }
    b->setData(keys, values, true);
    // Widening the range to -5..10 makes the negative bar visible below zero.
    Chart.yAxis->setRange(-5, 10);
    const QImage image = Render();
    ASSERT_TRUE(b->LastDrawnAsEnvelope());
    const QColor fill(Qt::darkGreen);
    // Each column is filled from zero to its tallest bar: at 50 up to 9 (not 9.5), at 20 only up
    // to 1 (not 2), and at 75 down to -3 (not -4).
    EXPECT_EQ(image.pixelColor(Pixel(50, 8.5)), fill);
    EXPECT_EQ(image.pixelColor(Pixel(20, 0.5)), fill);
    EXPECT_NE(image.pixelColor(Pixel(20, 2)), fill);
    EXPECT_EQ(image.pixelColor(Pixel(75, -2.5)), fill);
    EXPECT_NE(image.pixelColor(Pixel(75, -4)), fill);
    EXPECT_NE(image.pixelColor(Pixel(50, 9.5)), fill);
}

TEST_F(FastSeriesTest, WideBarsAreDrawnOneByOne)
{
    auto *b = new TSpectrumBars(Chart.xAxis, Chart.yAxis);
    b->setWidthType(QCPBars::wtPlotCoords);
    b->setWidth(5);
    b->setBrush(Qt::darkGreen);
    // Bars 5 units wide take the one-by-one path even with the same brush.
    b->setData({10, 20, 30}, {5, 6, 7}, true);
    const QImage image = Render();
    EXPECT_FALSE(b->LastDrawnAsEnvelope());
    EXPECT_EQ(image.pixelColor(Pixel(20, 3)), QColor(Qt::darkGreen));
}

} // namespace
