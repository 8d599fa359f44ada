/*
 * Tests the chart widget built on QCustomPlot: automatic axis ranges taken from visible series,
 * zooming to a pixel rectangle with history, reset and value-axis lock, mouse zoom and pan, and
 * the order of the drawing hooks. It also covers rendering to images, pictures, JPEG files and the
 * clipboard, and layers that repaint on their own. Most tests share a fixture with one graph
 * spanning keys 10..20 and values -1..5, laid out before each test so pixel positions are known.
 * PaddedRange is tested as a free function. A second fixture puts two charts on stacked pages to
 * check that queued drawings of a hidden chart wait until it is shown.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ChartTestSupport.h"
#include "TChart.h"
#include "TChartOverlay.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

// A chart with one graph from (10, -1) to (20, 5), laid out at 400 x 300.
class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        graph = chart.addGraph();
        // Keys 10..20 and values -1..5 are the ranges the automatic axes are expected to take in
        // the tests below.
        graph->setData({10, 12, 15, 20}, {-1, 5, 2, 0});
        LayOut(chart);
    }

    QRect PlotRect() const { return chart.axisRect()->rect(); }

    TChart chart;
    QCPGraph *graph = nullptr;
};

TEST_F(ChartTest, AutomaticAxesTakeTheDataRangeOfVisibleSeries)
{
    EXPECT_EQ(chart.xAxis->range(), QCPRange(10, 20));
    EXPECT_EQ(chart.yAxis->range(), QCPRange(-1, 5));

    // A hidden graph with a much wider range must not widen the automatic axes until it is shown.
    QCPGraph *hidden = chart.addGraph();
    hidden->setData({0, 100}, {-50, 50});
    hidden->setVisible(false);
    chart.replot();
    EXPECT_EQ(chart.xAxis->range(), QCPRange(10, 20));

    hidden->setVisible(true);
    chart.replot();
    EXPECT_EQ(chart.xAxis->range(), QCPRange(0, 100));

    // Once the value axis is no longer automatic, a range set by code survives the replot.
    chart.SetAxisAutomatic(chart.yAxis, false);
    chart.yAxis->setRange(3, 4);
    chart.replot();
    EXPECT_EQ(chart.yAxis->range(), QCPRange(3, 4));
}

TEST_F(ChartTest, DataRangeIsExactAndASingleValueStillGetsAnAxisRange)
{
    // A single point gives an exact, zero-width data range, yet after the replot the axis must
    // extend beyond the point on both sides.
    graph->setData({45000.25}, {7});
    QCPRange range;
    ASSERT_TRUE(chart.DataRange(chart.xAxis, range));
    EXPECT_EQ(range, QCPRange(45000.25, 45000.25));
    chart.replot();
    EXPECT_LT(chart.xAxis->range().lower, 45000.25);
    EXPECT_GT(chart.xAxis->range().upper, 45000.25);

    graph->data()->clear();
    // With no data, DataRange reports failure instead of giving a range.
    EXPECT_FALSE(chart.DataRange(chart.xAxis, range));
}

TEST_F(ChartTest, ZoomToRectangleSetsBothAxesAndKeepsHistory)
{
    QSignalSpy zoomed(&chart, &TChart::Zoomed);
    const QRect r(PlotRect().left() + 40, PlotRect().top() + 30, 120, 80);
    // The expected ranges are read from the rectangle's pixel edges; for y, the bottom pixel gives
    // the lower value because pixel rows grow downward.
    const QCPRange expectedX(chart.xAxis->pixelToCoord(r.left()),
                             chart.xAxis->pixelToCoord(r.right()));
    const QCPRange expectedY(chart.yAxis->pixelToCoord(r.bottom()),
                             chart.yAxis->pixelToCoord(r.top()));

    ASSERT_TRUE(chart.ZoomToPixelRect(r));
    chart.replot();
    EXPECT_EQ(zoomed.count(), 1);
    EXPECT_EQ(chart.xAxis->range(), expectedX);
    EXPECT_EQ(chart.yAxis->range(), expectedY);
    // Zooming turns the key axis from automatic to fixed, and going back to the start makes it
    // automatic again.
    EXPECT_FALSE(chart.IsAxisAutomatic(chart.xAxis));
    EXPECT_EQ(chart.ZoomHistoryCount(), 1);

    // A second zoom, then one step back to the first zoom, then back to the start.
    ASSERT_TRUE(chart.ZoomToPixelRect(r));
    chart.replot();
    QSignalSpy undone(&chart, &TChart::UndoZoomed);
    // With two zooms in history, the first step back returns to the first zoom's range and the
    // second to the unzoomed 10..20. A third step has nothing left and returns false.
    ASSERT_TRUE(chart.ZoomBack());
    chart.replot();
    EXPECT_EQ(chart.xAxis->range(), expectedX);
    ASSERT_TRUE(chart.ZoomBack());
    chart.replot();
    EXPECT_EQ(chart.xAxis->range(), QCPRange(10, 20));
    EXPECT_TRUE(chart.IsAxisAutomatic(chart.xAxis));
    EXPECT_FALSE(chart.ZoomBack());
    EXPECT_EQ(undone.count(), 2);
}

TEST_F(ChartTest, ZoomResetGoesBackToTheUnzoomedViewAtOnce)
{
    chart.SetAxisAutomatic(chart.xAxis, false);
    chart.xAxis->setRange(11, 19); // a window set by code, as the navigator does
    chart.replot();
    const QRect r(PlotRect().left() + 40, PlotRect().top() + 30, 120, 80);
    chart.ZoomToPixelRect(r);
    chart.replot();
    chart.ZoomToPixelRect(r);
    chart.replot();

    QSignalSpy undone(&chart, &TChart::UndoZoomed);
    // ZoomReset skips both zooms at once and returns to the range code set before them, announcing
    // it with a single UndoZoomed.
    chart.ZoomReset();
    chart.replot();
    EXPECT_EQ(chart.xAxis->range(), QCPRange(11, 19));
    EXPECT_EQ(chart.yAxis->range(), QCPRange(-1, 5));
    EXPECT_FALSE(chart.IsZoomed());
    EXPECT_EQ(undone.count(), 1);

    // Nothing zoomed: the axes stay, the undo is still announced.
    chart.ZoomReset();
    EXPECT_EQ(chart.xAxis->range(), QCPRange(11, 19));
    EXPECT_EQ(undone.count(), 2);
}

TEST_F(ChartTest, GoingBackKeepsAxesThatCodeSetAfterTheZoom)
{
    QCPAxis *right = chart.axisRect()->addAxis(QCPAxis::atRight);
    right->setRange(0, 10);
    // This handler changes a second axis during the zoom; going back must restore that axis to
    // 0..10 as well.
    QObject::connect(&chart, &TChart::Zoomed, [&](const QRect &) { right->setRange(2, 3); });
    chart.ZoomToPixelRect(QRect(PlotRect().left() + 40, PlotRect().top() + 30, 120, 80));
    chart.replot();
    // The left axis is refitted by code after the zoom (a new sensor on it).
    chart.SetAxisAutomatic(chart.yAxis, false);
    chart.yAxis->setRange(100, 200);
    chart.ZoomReset();
    chart.replot();
    // The left axis keeps the range code set after the zoom rather than returning to -1..5.
    EXPECT_EQ(chart.yAxis->range(), QCPRange(100, 200));
    EXPECT_FALSE(chart.IsAxisAutomatic(chart.yAxis));
    // What the zoom itself changed goes back, also an axis the zoom handler set.
    EXPECT_EQ(chart.xAxis->range(), QCPRange(10, 20));
    EXPECT_EQ(right->range(), QCPRange(0, 10));
}

TEST_F(ChartTest, WithoutHistoryZoomBackUndoesAllZooms)
{
    chart.SetZoomHistoryEnabled(false);
    const QRect r(PlotRect().left() + 40, PlotRect().top() + 30, 120, 80);
    chart.ZoomToPixelRect(r);
    chart.replot();
    chart.ZoomToPixelRect(r);
    chart.replot();
    // With history off, two zooms leave a single entry, so one ZoomBack returns to the start.
    EXPECT_EQ(chart.ZoomHistoryCount(), 1);
    ASSERT_TRUE(chart.ZoomBack());
    chart.replot();
    EXPECT_EQ(chart.xAxis->range(), QCPRange(10, 20));
}

TEST_F(ChartTest, AxisLockKeepsTheValueAxis)
{
    chart.SetValueAxisLock(true);
    EXPECT_TRUE(chart.ValueAxisLocked());
    const QCPRange before = chart.yAxis->range();
    ASSERT_TRUE(
        chart.ZoomToPixelRect(QRect(PlotRect().left() + 40, PlotRect().top() + 30, 120, 80)));
    chart.replot();
    // With the lock on, a rectangle zoom changes the keys only.
    EXPECT_EQ(chart.yAxis->range(), before);
    EXPECT_NE(chart.xAxis->range(), QCPRange(10, 20));

    chart.SetValueAxisLock(false);
    EXPECT_FALSE(chart.ValueAxisLocked());
}

TEST_F(ChartTest, TooSmallRectanglesAreIgnored)
{
    QSignalSpy zoomed(&chart, &TChart::Zoomed);
    // A rectangle 10 pixels wide is rejected: no Zoomed signal is sent and the chart is not
    // zoomed.
    EXPECT_FALSE(
        chart.ZoomToPixelRect(QRect(PlotRect().left() + 40, PlotRect().top() + 30, 10, 80)));
    EXPECT_EQ(zoomed.count(), 0);
    EXPECT_FALSE(chart.IsZoomed());
    // A flat rectangle zooms the keys only.
    ASSERT_TRUE(
        chart.ZoomToPixelRect(QRect(PlotRect().left() + 40, PlotRect().top() + 30, 100, 5)));
    chart.replot();
    // A rectangle only 5 pixels tall still zooms the keys but leaves the values at -1..5.
    EXPECT_EQ(chart.yAxis->range(), QCPRange(-1, 5));
}

TEST_F(ChartTest, MouseRectangleZoomsOnlyWhenEnabled)
{
    const QPoint from = PlotRect().topLeft() + QPoint(40, 30);
    const QPoint to = from + QPoint(150, 100);
    Drag(chart, from, to);
    chart.replot();
    // Mouse zoom is off until SetZoomEnabled is called, so this first drag changes nothing.
    EXPECT_FALSE(chart.IsZoomed());

    chart.SetZoomEnabled(true);
    QSignalSpy zoomed(&chart, &TChart::Zoomed);
    Drag(chart, from, to);
    chart.replot();
    ASSERT_EQ(zoomed.count(), 1);
    // The signal carries the dragged rectangle in widget pixels.
    EXPECT_EQ(zoomed.first().first().toRect(), QRect(from, to));

    // Dragging back to the left undoes it.
    Drag(chart, to, from);
    chart.replot();
    EXPECT_FALSE(chart.IsZoomed());
    EXPECT_EQ(chart.xAxis->range(), QCPRange(10, 20));
}

TEST_F(ChartTest, RightButtonPansInTheAllowedDirections)
{
    chart.SetPanOrientations(Qt::Horizontal);
    QSignalSpy scrolled(&chart, &TChart::Scrolled);
    const double dWidthPerPixel = chart.xAxis->range().size() / PlotRect().width();
    const QPoint from = PlotRect().center();
    // A right-button drag of 40 px right and 30 px down pans the keys only. The key range moves
    // down by 40 pixels' worth, and its width of 10 is kept.
    Drag(chart, from, from + QPoint(40, 30), Qt::RightButton);
    chart.replot();
    EXPECT_GT(scrolled.count(), 0);
    EXPECT_NEAR(chart.xAxis->range().lower, 10 - 40 * dWidthPerPixel, 1e-9);
    EXPECT_NEAR(chart.xAxis->range().size(), 10, 1e-9);
    EXPECT_EQ(chart.yAxis->range(), QCPRange(-1, 5));

    // ZoomReset also undoes a pan.
    chart.ZoomReset();
    chart.replot();
    EXPECT_EQ(chart.xAxis->range(), QCPRange(10, 20));
}

TEST_F(ChartTest, HooksRunInOrderForEveryDrawing)
{
    QStringList calls;
    QObject::connect(&chart, &TChart::BeforeDrawChart, [&] { calls << "chart"; });
    QObject::connect(&chart, &TChart::BeforeDrawSeries, [&] { calls << "series"; });
    QObject::connect(&chart, &TChart::AfterDraw, [&](QCPPainter *) { calls << "after"; });
    chart.replot();
    // Every drawing, whether on screen or to an image, calls the three hooks once and in this
    // order.
    EXPECT_EQ(calls, QStringList({"chart", "series", "after"}));

    calls.clear();
    chart.RenderToImage(QSize(300, 200));
    EXPECT_EQ(calls, QStringList({"chart", "series", "after"}));
}

TEST_F(ChartTest, RenderingUsesTheImageLayoutAndLeavesTheWidgetAlone)
{
    int iWidthSeen = 0;
    // Records the plot width seen while the image is drawn, to compare it with the widget's own.
    QObject::connect(&chart, &TChart::BeforeDrawSeries,
                     [&] { iWidthSeen = chart.axisRect()->width(); });
    const int iWidgetPlotWidth = chart.axisRect()->width();

    const QImage image = chart.RenderToImage(QSize(670, 225));
    ASSERT_EQ(image.size(), QSize(670, 225));
    // The 670-pixel image is laid out wider than the widget's plot. Afterwards the widget keeps
    // its own plot width and its 400 x 300 viewport.
    EXPECT_GT(iWidthSeen, iWidgetPlotWidth);
    EXPECT_EQ(chart.axisRect()->width(), iWidgetPlotWidth);
    EXPECT_EQ(chart.viewport(), QRect(0, 0, 400, 300));
    EXPECT_EQ(image.pixelColor(669, 0), QColor(Qt::white));
    // The graph's line (blue by default) is in the picture.
    bool bLineSeen = false;
    for (int y = 0; y < image.height() && !bLineSeen; ++y)
        for (int x = 0; x < image.width() && !bLineSeen; ++x)
            bLineSeen = image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 100;
    EXPECT_TRUE(bLineSeen);
}

TEST_F(ChartTest, RenderingTakesTheBackgroundAskedFor)
{
    const QImage image = chart.RenderToImage(QSize(100, 80), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::yellow));
    // Zero, negative and very large sizes each give a null image instead of a rendering.
    EXPECT_TRUE(chart.RenderToImage(QSize(0, 100)).isNull());
    EXPECT_TRUE(chart.RenderToImage(QSize(-5, 100)).isNull());
    EXPECT_TRUE(chart.RenderToImage(QSize(100000, 100)).isNull());
}

TEST_F(ChartTest, AfterDrawOverlayAppearsInImagesAndRepaintsAlone)
{
    QObject::connect(&chart, &TChart::AfterDraw, [](QCPPainter *painter) {
        painter->fillRect(QRect(10, 10, 20, 20), Qt::red);
    });
    int iSeriesPasses = 0;
    int iOverlayPasses = 0;
    QObject::connect(&chart, &TChart::BeforeDrawSeries, [&] { ++iSeriesPasses; });
    QObject::connect(&chart, &TChart::AfterDraw, [&](QCPPainter *) { ++iOverlayPasses; });

    const QImage image = chart.RenderToImage(QSize(200, 150));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));

    // The overlay and band layers are buffered, which lets QCustomPlot replot either of them
    // without redrawing the series.
    EXPECT_EQ(chart.layer(TChart::OverlayLayer)->mode(), QCPLayer::lmBuffered);
    EXPECT_EQ(chart.layer(TChart::BandsLayer)->mode(), QCPLayer::lmBuffered);
    chart.replot();
    iSeriesPasses = iOverlayPasses = 0;
    chart.RepaintOverlay();
    // RepaintOverlay runs the after-draw hook once and does not draw the series.
    EXPECT_EQ(iOverlayPasses, 1);
    EXPECT_EQ(iSeriesPasses, 0);
}

TEST_F(ChartTest, AfterDrawComesAfterTheToolsOfTheOverlay)
{
    // An item added to the overlay later must still be drawn before the after-draw hook.
    auto *late = new QCPItemRect(&chart);
    late->setLayer(TChart::OverlayLayer);
    late->setClipToAxisRect(false);
    late->topLeft->setType(QCPItemPosition::ptAbsolute);
    late->bottomRight->setType(QCPItemPosition::ptAbsolute);
    late->topLeft->setCoords(5, 5);
    late->bottomRight->setCoords(40, 40);
    late->setBrush(Qt::blue);
    QObject::connect(&chart, &TChart::AfterDraw, [](QCPPainter *painter) {
        painter->fillRect(QRect(10, 10, 20, 20), Qt::red);
    });
    const QImage image = chart.RenderToImage(QSize(200, 150));
    // Where they overlap, the hook's red square covers the blue item, so the hook runs later; the
    // item's corner outside the square stays blue.
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(35, 35), QColor(Qt::blue));
}

TEST_F(ChartTest, PicturesLeaveTheOverlayOut)
{
    // A tool on the main layers stays; the after-draw hook and the overlay's items go.
    auto *kept = new QCPItemRect(&chart);
    kept->setClipToAxisRect(false);
    kept->topLeft->setType(QCPItemPosition::ptAbsolute);
    kept->bottomRight->setType(QCPItemPosition::ptAbsolute);
    kept->topLeft->setCoords(50, 5);
    kept->bottomRight->setCoords(80, 40);
    kept->setBrush(Qt::blue);
    kept->setPen(Qt::NoPen);
    auto *screenOnly = new QCPItemRect(&chart);
    screenOnly->setLayer(TChart::OverlayLayer);
    screenOnly->setClipToAxisRect(false);
    screenOnly->topLeft->setType(QCPItemPosition::ptAbsolute);
    screenOnly->bottomRight->setType(QCPItemPosition::ptAbsolute);
    screenOnly->topLeft->setCoords(100, 5);
    screenOnly->bottomRight->setCoords(130, 40);
    screenOnly->setBrush(Qt::green);
    QObject::connect(&chart, &TChart::AfterDraw, [](QCPPainter *painter) {
        painter->fillRect(QRect(10, 10, 20, 20), Qt::red);
    });
    const QImage picture = chart.RenderPicture(QSize(200, 150));
    // The picture lacks the hook's red and the overlay item's green, but still shows the item on
    // the main layers.
    EXPECT_NE(picture.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_NE(picture.pixelColor(115, 20), QColor(Qt::green));
    EXPECT_EQ(picture.pixelColor(65, 20), QColor(Qt::blue));
    // The screen and other images keep it.
    EXPECT_TRUE(chart.layer(TChart::OverlayLayer)->visible());
    const QImage image = chart.RenderToImage(QSize(200, 150));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(115, 20), QColor(Qt::green));
}

TEST_F(ChartTest, SavesJpegFilesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sFile = dir.filePath(QStringLiteral("chart.jpg"));
    QString sError;
    ASSERT_TRUE(chart.SaveAsJpeg(sFile, &sError)) << sError.toStdString();
    QFile file(sFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file begins with the JPEG start-of-image marker, and the saved image has the widget's
    // size.
    EXPECT_TRUE(file.read(3).startsWith(QByteArray("\xFF\xD8\xFF")));
    file.close();
    EXPECT_EQ(QImage(sFile).size(), chart.size());

    const QString sBad = dir.filePath(QStringLiteral("missing/chart.jpg"));
    EXPECT_FALSE(chart.SaveAsJpeg(sBad, &sError));
    EXPECT_FALSE(sError.isEmpty());
    // Saving into a missing folder fails with an error text and leaves no file behind.
    EXPECT_FALSE(QFile::exists(sBad));
}

TEST_F(ChartTest, AxisPixelPositionsAndEdgeValues)
{
    QCPAxis *outer = chart.axisRect()->addAxis(QCPAxis::atLeft);
    outer->setRange(0, 1);
    chart.replot();
    // The inner left axis sits on the plot's left edge and the added outer axis further left; the
    // key axis sits on the bottom edge.
    EXPECT_EQ(chart.AxisPixelPosition(chart.yAxis), PlotRect().left());
    EXPECT_LT(chart.AxisPixelPosition(outer), chart.AxisPixelPosition(chart.yAxis));
    EXPECT_EQ(chart.AxisPixelPosition(chart.xAxis), PlotRect().bottom());
    EXPECT_DOUBLE_EQ(chart.FirstPixelValue(chart.xAxis), 10);
    // The key at the last pixel may fall short of 20 by up to one pixel's worth, which is 10 units
    // divided by the plot width.
    EXPECT_NEAR(chart.LastPixelValue(chart.xAxis), 20, 10.0 / PlotRect().width() + 1e-9);
    // A null axis gives position 0.
    EXPECT_EQ(chart.AxisPixelPosition(nullptr), 0);
}

TEST_F(ChartTest, KeyTextFollowsTheFormatter)
{
    // Without a formatter, the key is written as a plain number.
    EXPECT_EQ(chart.KeyText(12.5), "12.5");
    chart.SetKeyTextFormatter([](double d) { return QStringLiteral("k%1").arg(d); });
    EXPECT_EQ(chart.KeyText(3), "k3");
}

} // namespace

namespace
{

TEST_F(ChartTest, OverlayObjectsDrawOverTheWholeChartAndRepaintAlone)
{
    int iPaints = 0;
    // The callback paints at pixels 1..7, outside the plot, showing that the overlay covers the
    // whole widget.
    auto *overlay = new TChartOverlay(&chart, [&](QCPPainter *painter) {
        ++iPaints;
        painter->fillRect(QRect(1, 1, 6, 6), Qt::green); // outside the plot
    });
    EXPECT_EQ(overlay->layer()->name(), TChart::OverlayLayer);
    EXPECT_EQ(overlay->layer()->mode(), QCPLayer::lmBuffered);
    const QImage image = chart.RenderToImage(QSize(300, 200));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::green));

    int iSeriesPasses = 0;
    QObject::connect(&chart, &TChart::BeforeDrawSeries, [&] { ++iSeriesPasses; });
    chart.replot();
    iPaints = iSeriesPasses = 0;
    // Repaint draws the overlay alone: one paint and no series pass.
    overlay->Repaint();
    EXPECT_EQ(iPaints, 1);
    EXPECT_EQ(iSeriesPasses, 0);

    // Once inactive, the overlay paints nothing and the corner stays white.
    overlay->SetActive(false);
    EXPECT_EQ(chart.RenderToImage(QSize(300, 200)).pixelColor(3, 3), QColor(Qt::white));
}

TEST_F(ChartTest, CopiesItselfToTheClipboard)
{
    chart.CopyToClipboard();
    const QImage image = QGuiApplication::clipboard()->image();
    // The clipboard receives an image of the chart's size.
    EXPECT_EQ(image.size(), chart.size());
}

} // namespace

TEST(PaddedRange, RoomForMarginPixelsAtBothEnds)
{
    struct TCase {
        QCPRange In;
        double dAxis, dMargin;
        QCPRange Out;
    };
    // The expected values fit adding, per margin pixel, span / (axis pixels minus both margins).
    // For 100 units over 114 - 14 = 100 px that is 1 unit per pixel, so 7 units on each side; 1
    // unit over 1000 px gives 0.007. A zero span, no room left for the margins, or a zero margin
    // all keep the range unchanged.
    const TCase Cases[] = {
        {QCPRange(0, 100), 114, 7, QCPRange(-7, 107)},
        {QCPRange(45000, 45001), 1014, 7, QCPRange(45000 - 0.007, 45001 + 0.007)},
        {QCPRange(10, 10), 100, 7, QCPRange(10, 10)}, // nothing to scale
        {QCPRange(0, 100), 14, 7, QCPRange(0, 100)},  // no room for the margins
        {QCPRange(0, 100), 0, 7, QCPRange(0, 100)},   // not laid out yet
        {QCPRange(0, 100), 500, 0, QCPRange(0, 100)},
    };
    for (const TCase &c : Cases) {
        const QCPRange r = PaddedRange(c.In, c.dAxis, c.dMargin);
        EXPECT_NEAR(r.lower, c.Out.lower, 1e-9);
        EXPECT_NEAR(r.upper, c.Out.upper, 1e-9);
    }
}

TEST(PaddedRange, MarginsOfTheirOwnAtEachEnd)
{
    struct TCase {
        QCPRange In;
        double dAxis, dLow, dHigh;
        QCPRange Out;
    };
    // With separate margins, 50 units over 110 - 10 = 100 px is 0.5 per pixel, so the 10 px margin
    // adds 5 at the top only. 40 units over 100 px is 0.4 per pixel, so 4 is added on each side. A
    // negative margin leaves the range unchanged.
    const TCase Cases[] = {
        // A spectrum: bars stand on the frame, the highest one keeps 10 px off the top.
        {QCPRange(0, 50), 110, 0, 10, QCPRange(0, 55)},
        {QCPRange(-20, 20), 120, 10, 10, QCPRange(-24, 24)},
        {QCPRange(0, 100), 10, 5, 5, QCPRange(0, 100)}, // no room for the margins
        {QCPRange(0, 100), 200, -1, 10, QCPRange(0, 100)},
    };
    for (const TCase &c : Cases) {
        const QCPRange r = PaddedRange(c.In, c.dAxis, c.dLow, c.dHigh);
        EXPECT_NEAR(r.lower, c.Out.lower, 1e-9);
        EXPECT_NEAR(r.upper, c.Out.upper, 1e-9);
    }
}

namespace
{

// Two charts on the pages of a shown window, the second page behind the first.
class HiddenChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(pages);
        front = new TChart;
        back = new TChart;
        pages->addWidget(front);
        pages->addWidget(back);
        window.show();
        // Both pages shown once, as a program's views are: a first showing also lays out.
        pages->setCurrentWidget(back);
        QCoreApplication::processEvents();
        pages->setCurrentWidget(front);
        QCoreApplication::processEvents();
        // The counters are connected only after both pages have been shown, so drawings made
        // during setup are not counted.
        QObject::connect(back, &QCustomPlot::beforeReplot, [this] { ++iBackDrawings; });
        QObject::connect(front, &QCustomPlot::beforeReplot, [this] { ++iFrontDrawings; });
    }

    QWidget window;
    QStackedWidget *pages = new QStackedWidget;
    TChart *front = nullptr;
    TChart *back = nullptr;
    int iFrontDrawings = 0;
    int iBackDrawings = 0;
};

TEST_F(HiddenChartTest, QueuedDrawingsOfAHiddenChartWaitUntilItIsShown)
{
    // Both queued priorities must behave alike; the front page and the counters are reset for
    // each.
    for (QCustomPlot::RefreshPriority p :
         {QCustomPlot::rpQueuedReplot, QCustomPlot::rpQueuedRefresh}) {
        SCOPED_TRACE(int(p));
        pages->setCurrentWidget(front);
        QCoreApplication::processEvents();
        iFrontDrawings = iBackDrawings = 0;
        back->xAxis->setRange(100, 200);
        back->replot(p);
        front->replot(p);
        QCoreApplication::processEvents();
        // The hidden chart's queued drawing is held back and the chart is marked stale, while the
        // visible chart draws once.
        EXPECT_EQ(iBackDrawings, 0);
        EXPECT_TRUE(back->IsStale());
        EXPECT_EQ(iFrontDrawings, 1);
        EXPECT_FALSE(front->IsStale());
        // Shown: drawn before its first paint, once.
        pages->setCurrentWidget(back);
        // Switching pages draws the stale chart at once, before events are processed, and the
        // queued drawing adds no second one.
        EXPECT_EQ(iBackDrawings, 1);
        EXPECT_FALSE(back->IsStale());
        QCoreApplication::processEvents();
        EXPECT_EQ(iBackDrawings, 1);
        EXPECT_EQ(back->xAxis->range(), QCPRange(100, 200));
    }
}

TEST_F(HiddenChartTest, QueuedReplotsAreOneDrawing)
{
    front->replot(QCustomPlot::rpQueuedReplot);
    front->replot(QCustomPlot::rpQueuedReplot);
    // Two queued replots draw nothing until events are processed, and then draw only once.
    EXPECT_EQ(iFrontDrawings, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(iFrontDrawings, 1);
}

TEST_F(HiddenChartTest, AskedDrawingsAndChartsOfAHiddenWindowAreDrawnAtOnce)
{
    // A replot asked for now draws also a hidden chart, and it is then no longer stale.
    back->replot(QCustomPlot::rpQueuedReplot);
    QCoreApplication::processEvents();
    ASSERT_TRUE(back->IsStale());
    // An immediate replot draws the hidden chart at once and clears its stale state.
    back->replot();
    EXPECT_EQ(iBackDrawings, 1);
    EXPECT_FALSE(back->IsStale());
    // A window not shown at all (pictures, tools) gets its queued drawings.
    window.hide();
    back->replot(QCustomPlot::rpQueuedReplot);
    QCoreApplication::processEvents();
    // With the whole window hidden, the back chart's queued drawing is carried out, making two
    // drawings in all.
    EXPECT_EQ(iBackDrawings, 2);
    TChart alone;
    QCoreApplication::processEvents(); // the drawing a new chart queues for itself
    int iAlone = 0;
    QObject::connect(&alone, &QCustomPlot::beforeReplot, [&] { ++iAlone; });
    alone.replot(QCustomPlot::rpQueuedReplot);
    QCoreApplication::processEvents();
    // A chart that was never shown also gets its queued drawing.
    EXPECT_EQ(iAlone, 1);
}

} // namespace
