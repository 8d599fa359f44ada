/*
 * Tests the chart's overlay tools: TValueCursor, a vertical line that follows the mouse or is
 * dragged, with an optional label; TNearestPointTool, which rings the graph point nearest the
 * mouse; TPointMarker; and TColorLine, a line at a value on one axis. The free SpreadLabels
 * function, which moves overlapping labels apart, is tested too. The fixture fixes both axes to
 * 0..100 and lays the chart out, and At turns data coordinates into pixels so that mouse positions
 * can be given in data units. Rendered images are checked by counting pixels of one exact colour
 * along a row or column.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ChartTestSupport.h"
#include "TColorLine.h"
#include "TPointMarker.h"
#include "TValueCursor.h"

namespace
{

// A 400 x 300 chart with fixed axes 0..100.
class ToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (QCPAxis *axis : {chart.xAxis, chart.yAxis}) {
            chart.SetAxisAutomatic(axis, false);
            axis->setRange(0, 100);
        }
        LayOut(chart);
    }

    // Maps a data point to widget pixels through both axes, so that tests aim the mouse by value.
    QPointF At(double dX, double dY) const
    {
        return QPointF(chart.xAxis->coordToPixel(dX), chart.yAxis->coordToPixel(dY));
    }

    // Pixels of a colour in one column (x) or row (y) of the plot.
    static int CountInColumn(const QImage &image, int x, const QColor &color)
    {
        int n = 0;
        // Only exact colour matches count, so antialiased edge pixels in other shades are left
        // out.
        for (int y = 0; y < image.height(); ++y)
            n += image.pixelColor(x, y) == color;
        return n;
    }
    static int CountInRow(const QImage &image, int y, const QColor &color)
    {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
        return n;
    }

    TChart chart;
};

TEST_F(ToolsTest, CursorFollowsTheMouseOverThePlot)
{
    auto *cursor = new TValueCursor(&chart);
    QSignalSpy changed(cursor, &TValueCursor::Changed);
    Hover(chart, At(30, 50));
    // The cursor takes exactly the key under the mouse pixel, so it is compared with pixelToCoord
    // and not with 30.
    EXPECT_DOUBLE_EQ(cursor->XValue(), chart.xAxis->pixelToCoord(At(30, 50).x()));
    EXPECT_EQ(changed.count(), 1);
    Hover(chart, At(30, 70)); // same key: no change
    EXPECT_EQ(changed.count(), 1);
    Hover(chart, QPointF(2, 2)); // outside the plot
    EXPECT_NEAR(cursor->XValue(), 30, 1);
    EXPECT_EQ(changed.count(), 1);

    // An inactive cursor ignores the mouse and keeps its last key.
    cursor->SetActive(false);
    Hover(chart, At(60, 50));
    EXPECT_NEAR(cursor->XValue(), 30, 1);
}

TEST_F(ToolsTest, CursorSetByCodeAnnouncesItselfOnlyWhenAsked)
{
    auto *cursor = new TValueCursor(&chart);
    QSignalSpy changed(cursor, &TValueCursor::Changed);
    // Without the second argument a move made in code emits no Changed; with true it emits once
    // for each real move.
    cursor->SetXValue(45000.5);
    EXPECT_EQ(cursor->XValue(), 45000.5);
    EXPECT_EQ(changed.count(), 0);
    cursor->SetXValue(12, true);
    EXPECT_EQ(changed.count(), 1);
    cursor->SetXValue(12, true); // no move, no signal
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ToolsTest, UnlockedCursorIsDraggedByItsLine)
{
    auto *cursor = new TValueCursor(&chart);
    // With following off, hovering leaves the line alone; only a drag that starts on the line
    // moves it.
    cursor->SetFollowMouse(false);
    cursor->SetXValue(50);
    Hover(chart, At(20, 50));
    EXPECT_EQ(cursor->XValue(), 50);

    Drag(chart, At(20, 50), At(30, 50)); // not on the line
    EXPECT_EQ(cursor->XValue(), 50);
    QSignalSpy changed(cursor, &TValueCursor::Changed);
    // The drag starts 2 pixels right of the line at 50 and still takes hold of it.
    Drag(chart, At(50, 50) + QPointF(2, 0), At(70, 50));
    // The tolerance is one pixel in data units: 100 units spread over the plot's width.
    EXPECT_NEAR(cursor->XValue(), 70, 100.0 / chart.axisRect()->width());
    EXPECT_GE(changed.count(), 1);
}

TEST_F(ToolsTest, CursorIsDrawnInImagesWithItsLabel)
{
    auto *cursor = new TValueCursor(&chart);
    cursor->SetPen(QPen(Qt::red, 1, Qt::SolidLine));
    cursor->SetXValue(50);
    cursor->SetLabelFormatter([](double d) { return QStringLiteral("t=%1").arg(d); });
    EXPECT_EQ(cursor->LabelText(), "t=50");
    const int x = int(std::lround(At(50, 0).x()));
    QImage image = chart.RenderToImage(QSize(400, 300));
    // Red in more than half the plot's height of that column shows that the line crosses the plot.
    EXPECT_GT(CountInColumn(image, x, Qt::red), chart.axisRect()->height() / 2);

    cursor->SetLabelVisible(true);
    image = chart.RenderToImage(QSize(400, 300));
    // The label box (light yellow) sits at the bottom of the plot across the line.
    const int y = chart.axisRect()->bottom() - 4;
    EXPECT_GT(CountInRow(image, y, QColor(0xFF, 0xFF, 0xE1)), 5);

    cursor->SetActive(false);
    image = chart.RenderToImage(QSize(400, 300));
    // An inactive cursor is left out of rendered images altogether.
    EXPECT_EQ(CountInColumn(image, x, Qt::red), 0);
}

TEST_F(ToolsTest, CursorMovesRepaintOnlyTheOverlay)
{
    new TValueCursor(&chart);
    int iFullPasses = 0;
    // BeforeDrawSeries fires on every full redraw of the series, so it counts full passes.
    QObject::connect(&chart, &TChart::BeforeDrawSeries, [&] { ++iFullPasses; });
    chart.replot();
    // The count is reset after the first replot, so only passes caused by hovering are counted.
    iFullPasses = 0;
    Hover(chart, At(30, 50));
    Hover(chart, At(40, 50));
    EXPECT_EQ(iFullPasses, 0);
}

TEST_F(ToolsTest, NearestPointFollowsTheMouse)
{
    QCPGraph *graph = chart.addGraph();
    graph->setData({10, 20, 30, 40}, {10, 80, 30, 60});
    auto *nearest = new TNearestPointTool(&chart, graph);
    QSignalSpy changed(nearest, &TNearestPointTool::Changed);
    // (21, 75) is closest to the point (20, 80) at index 1, and later (38, 58) is closest to (40,
    // 60) at index 3. Each new point emits one Changed, which makes two.
    Hover(chart, At(21, 75));
    EXPECT_EQ(nearest->PointIndex(), 1);
    EXPECT_EQ(nearest->XValue(), 20);
    EXPECT_EQ(nearest->YValue(), 80);
    Hover(chart, At(38, 58));
    EXPECT_EQ(nearest->PointIndex(), 3);
    EXPECT_EQ(changed.count(), 2);

    // With a limit of 3, the mouse at (25, 50) is too far from every point, so nothing is marked.
    nearest->SetMaxDistance(3);
    Hover(chart, At(25, 50));
    EXPECT_EQ(nearest->PointIndex(), -1);

    // The ring shows in images while a point is marked.
    nearest->SetMaxDistance(1e9);
    nearest->SetPen(QPen(Qt::green, 2));
    // UpdateAt marks the point nearest a given pixel without a mouse event.
    nearest->UpdateAt(At(30, 30));
    const QImage image = chart.RenderToImage(QSize(400, 300));
    const QPointF c = At(30, 30);
    EXPECT_GT(CountInRow(image, int(std::lround(c.y())), Qt::green), 1);

    // Hiding the graph also removes its ring from images.
    graph->setVisible(false);
    const QImage hidden = chart.RenderToImage(QSize(400, 300));
    EXPECT_EQ(CountInRow(hidden, int(std::lround(c.y())), Qt::green), 0);
}

TEST_F(ToolsTest, PointMarkerDrawsAtItsPosition)
{
    auto *marker = new TPointMarker(&chart);
    marker->SetShape(TPointMarker::TShape::Diamond);
    marker->SetBrush(Qt::red);
    marker->SetPosition(25, 75);
    const QImage image = chart.RenderToImage(QSize(400, 300));
    const QPointF c = marker->Pixel();
    EXPECT_EQ(c, At(25, 75));
    // The centre pixel of the diamond is filled with the brush colour.
    EXPECT_EQ(image.pixelColor(int(std::lround(c.x())), int(std::lround(c.y()))), QColor(Qt::red));
}

TEST_F(ToolsTest, ColorLineSitsOnItsAxisAndMovesWithIt)
{
    auto *line = new TColorLine(&chart, chart.yAxis);
    line->SetPen(QPen(Qt::red, 1, Qt::SolidLine));
    line->SetValue(40);
    line->SetLabel(QStringLiteral("Max T"));
    EXPECT_EQ(line->LabelText(), "Max T");
    const int y = int(std::lround(chart.yAxis->coordToPixel(40)));
    QImage image = chart.RenderToImage(QSize(400, 300));
    // Red across more than half the plot width in the row for 40 shows a horizontal line at that
    // value.
    EXPECT_GT(CountInRow(image, y, Qt::red), chart.axisRect()->width() / 2);

    // Parked on an axis whose range lies far away: not drawn.
    QCPAxis *parking = chart.axisRect()->addAxis(QCPAxis::atRight);
    parking->setVisible(false);
    parking->setRange(99999998, 99999999);
    // The value 40 lies far below the parking range, so the line leaves the plot and the row has
    // no red.
    line->SetAxis(parking);
    image = chart.RenderToImage(QSize(400, 300));
    EXPECT_EQ(CountInRow(image, y, Qt::red), 0);

    // A time line on the key axis, its label from the value.
    auto *timeLine = new TColorLine(&chart, chart.xAxis);
    timeLine->SetPen(QPen(Qt::blue, 1, Qt::SolidLine));
    timeLine->SetValue(60);
    timeLine->SetLabelFormatter([](double d) { return QString::number(d); });
    // With no label set, the formatter builds the label text from the value.
    EXPECT_EQ(timeLine->LabelText(), "60");
    image = chart.RenderToImage(QSize(400, 300));
    EXPECT_GT(CountInColumn(image, int(std::lround(At(60, 0).x())), Qt::blue),
              chart.axisRect()->height() / 2);
}

} // namespace

TEST(SpreadLabels, LabelsKeepOffEachOtherAndOffObstacles)
{
    // The plot spans x 100..700 and y 40..340.
    const QRectF plot(100, 40, 600, 300);
    struct TCase {
        const char *sName;
        QList<QRectF> Wanted;
        QList<QRectF> Obstacles;
        QList<QRectF> Placed;
    };
    // Placed labels shift by their height plus 4 (14 + 4 = 18) below or above their wanted top, so
    // 104 becomes 122 and 102 becomes 84. A fourth label shifts left by its width plus 8 (40 + 8 =
    // 48), so 640 becomes 592. A label under the badge moves from 42 to 60.
    const TCase cases[] = {
        {"apart: each keeps its place",
         {QRectF(640, 100, 40, 14), QRectF(640, 200, 40, 14)},
         {},
         {QRectF(640, 100, 40, 14), QRectF(640, 200, 40, 14)}},
        {"on top of each other: the second goes below its line",
         {QRectF(640, 100, 40, 14), QRectF(640, 104, 40, 14)},
         {},
         {QRectF(640, 100, 40, 14), QRectF(640, 122, 40, 14)}},
        // Three lines close together ("Max P", "Max L", "Max T"): below, then above.
        {"three at once",
         {QRectF(640, 100, 40, 14), QRectF(640, 104, 40, 14), QRectF(640, 102, 40, 14)},
         {},
         {QRectF(640, 100, 40, 14), QRectF(640, 122, 40, 14), QRectF(640, 84, 40, 14)}},
        {"a fourth steps left along its line",
         {QRectF(640, 100, 40, 14), QRectF(640, 100, 40, 14), QRectF(640, 100, 40, 14),
          QRectF(640, 100, 40, 14)},
         {},
         {QRectF(640, 100, 40, 14), QRectF(640, 118, 40, 14), QRectF(640, 82, 40, 14),
          QRectF(592, 100, 40, 14)}},
        {"under the badge: moves below",
         {QRectF(640, 42, 40, 14)},
         {QRectF(600, 30, 100, 20)},
         {QRectF(640, 60, 40, 14)}},
        {"no room anywhere keeps its place",
         {QRectF(100, 40, 600, 300)},
         {QRectF(100, 40, 600, 300)},
         {QRectF(100, 40, 600, 300)}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(SpreadLabels(c.Wanted, c.Obstacles, plot), c.Placed) << c.sName;
}
