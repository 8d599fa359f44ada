/*
 * Tests the band tool on a chart whose key axis is fixed to 0..100, with a band over 40..60.
 * Dragging the body moves the band at a constant width, and dragging an edge resizes it within a
 * minimum width; both stop at the axis ends. A parameter table checks which part lies under a
 * given pixel. Other tests cover the signals sent for mouse changes and for changes made from
 * code, disabled parts, hover cursors, repainting without redrawing the series, and the pixels
 * drawn for the band and a colour zone.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ChartTestSupport.h"
#include "TColorBand.h"

namespace
{

// A navigator-like chart with a key axis 0..100 and a band over 40..60.
class BandToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The key axis is made manual so that 0..100 stays put and At() maps each key to a fixed
        // pixel.
        chart.SetAxisAutomatic(chart.xAxis, false);
        chart.xAxis->setRange(0, 100);
        band = new TBandTool(&chart);
        band->SetBand(40, 60);
        band->SetColor(Qt::blue, 50);
        // The chart is laid out at a known size before At() and PerPixel() turn keys into pixels.
        LayOut(chart, QSize(500, 200));
    }

    QPointF At(double dKey) const
    {
        // Pixel of a key at the vertical middle of the plot, so the point lies within the band's
        // height.
        return QPointF(chart.xAxis->coordToPixel(dKey), chart.axisRect()->center().y());
    }
    // Key units per pixel across the 100-unit axis, used as the tolerance for positions that go
    // through whole pixels.
    double PerPixel() const { return 100.0 / chart.axisRect()->width(); }

    TChart chart;
    TBandTool *band = nullptr;
};

TEST_F(BandToolTest, DraggingTheBodyMovesTheWholeBand)
{
    QSignalSpy dragging(band, &TBandTool::Dragging);
    QSignalSpy dragged(band, &TBandTool::Dragged);
    QSignalSpy resizing(band, &TBandTool::Resizing);
    Drag(chart, At(50), At(60));
    // Dragging the body from 50 to 60 shifts the band by 10, moving the start from 40 to about 50,
    // while the width of 20 stays exact.
    EXPECT_NEAR(band->StartValue(), 50, PerPixel());
    EXPECT_NEAR(band->EndValue() - band->StartValue(), 20, 1e-9);
    EXPECT_GE(dragging.count(), 1);
    // Dragging may fire any number of times during the move, but Dragged fires once at the end
    // with the final start and end.
    ASSERT_EQ(dragged.count(), 1);
    EXPECT_EQ(dragged.first().at(0).toDouble(), band->StartValue());
    EXPECT_EQ(dragged.first().at(1).toDouble(), band->EndValue());
    EXPECT_EQ(resizing.count(), 0);
}

TEST_F(BandToolTest, AClickWithoutMovingAnnouncesNothing)
{
    QSignalSpy dragging(band, &TBandTool::Dragging);
    QSignalSpy dragged(band, &TBandTool::Dragged);
    QSignalSpy resized(band, &TBandTool::Resized);
    Click(chart, At(50));
    Click(chart, At(40));
    // A press and release at one point, whether on the body or on an edge, emits nothing and
    // leaves the band as it was.
    EXPECT_EQ(dragging.count() + dragged.count() + resized.count(), 0);
    EXPECT_EQ(band->StartValue(), 40);
    EXPECT_EQ(band->EndValue(), 60);
}

TEST_F(BandToolTest, DraggingStopsAtTheAxisEnds)
{
    // A drag of 49 would put the band at 89..109. It stops with its end on 100 and keeps its width
    // of 20, so it starts at 80.
    Drag(chart, At(50), At(99));
    EXPECT_DOUBLE_EQ(band->EndValue(), 100);
    EXPECT_DOUBLE_EQ(band->StartValue(), 80);
    // From 80..100, a drag of -89 would start the band at -9. It stops at 0 and therefore ends at
    // 20.
    Drag(chart, At(90), At(1));
    EXPECT_DOUBLE_EQ(band->StartValue(), 0);
    EXPECT_DOUBLE_EQ(band->EndValue(), 20);
}

TEST_F(BandToolTest, ResizingAnEdgeKeepsTheMinimumWidthAndTheAxis)
{
    band->SetMinWidth(5);
    QSignalSpy resizing(band, &TBandTool::Resizing);
    QSignalSpy resized(band, &TBandTool::Resized);
    QSignalSpy dragging(band, &TBandTool::Dragging);

    // Dragging the start edge to 90 would pass the end at 60; with a minimum width of 5 the start
    // stops at 55.
    Drag(chart, At(40), At(90)); // start edge past the end
    EXPECT_DOUBLE_EQ(band->StartValue(), 55);
    EXPECT_DOUBLE_EQ(band->EndValue(), 60);
    EXPECT_GE(resizing.count(), 1);
    EXPECT_EQ(resized.count(), 1);

    Drag(chart, At(60), At(100) + QPointF(30, 0)); // end edge beyond the axis
    EXPECT_DOUBLE_EQ(band->EndValue(), 100);
    Drag(chart, At(55), At(-20)); // start edge below the axis
    EXPECT_DOUBLE_EQ(band->StartValue(), 0);
    // Three edge drags give three Resized signals, and none of them counts as a body drag.
    EXPECT_EQ(resized.count(), 3);
    EXPECT_EQ(dragging.count(), 0);
}

TEST_F(BandToolTest, SettingFromCodeEmitsOnlyWhenAsked)
{
    QSignalSpy dragging(band, &TBandTool::Dragging);
    QSignalSpy resized(band, &TBandTool::Resized);
    // Without a notify argument, setting the band from code emits nothing.
    band->SetBand(10.25, 30.5);
    EXPECT_EQ(band->StartValue(), 10.25);
    EXPECT_EQ(band->EndValue(), 30.5);
    EXPECT_EQ(dragging.count() + resized.count(), 0);

    // The notify argument chooses which signal is emitted, and the signal carries the new start as
    // its first value.
    band->SetBand(1, 2, TBandTool::TNotify::Dragging);
    ASSERT_EQ(dragging.count(), 1);
    EXPECT_EQ(dragging.first().at(0).toDouble(), 1);
    band->SetBand(3, 4, TBandTool::TNotify::Resized);
    EXPECT_EQ(resized.count(), 1);
    // Code may set values outside the axis; they are kept exactly.
    band->SetBand(-10, 200);
    EXPECT_EQ(band->StartValue(), -10);
    EXPECT_EQ(band->EndValue(), 200);
}

struct TPartCase {
    const char *sName;
    double dKey;
    double dPixelOffset;
    TBandTool::TPart expected;
};

class BandPartTest : public BandToolTest, public ::testing::WithParamInterface<TPartCase>
{
};

TEST_P(BandPartTest, GrabsEdgesBodyOrNothing)
{
    const TPartCase &c = GetParam();
    // The offset is in pixels from the key's position, so the grab zone is tested in screen terms:
    // 3 px outside the start still grabs it, but 8 px past the end grabs nothing.
    EXPECT_EQ(int(band->PartAt(At(c.dKey) + QPointF(c.dPixelOffset, 0))), int(c.expected))
        << c.sName;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BandPartTest,
    ::testing::Values(TPartCase{"start edge", 40, 0, TBandTool::TPart::StartEdge},
                      TPartCase{"just left of the start", 40, -3, TBandTool::TPart::StartEdge},
                      TPartCase{"end edge", 60, 2, TBandTool::TPart::EndEdge},
                      TPartCase{"body", 50, 0, TBandTool::TPart::Body},
                      TPartCase{"outside", 20, 0, TBandTool::TPart::None},
                      TPartCase{"beyond the grab zone", 60, 8, TBandTool::TPart::None}),
    [](const auto &info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character of the case name becomes an underscore.
        std::string s = info.param.sName;
        for (char &ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

TEST_F(BandToolTest, DisallowedPartsAreNotGrabbed)
{
    // With dragging off, the body is not grabbed, and a drag leaves the band starting at 40.
    band->SetAllowDrag(false);
    EXPECT_EQ(int(band->PartAt(At(50))), int(TBandTool::TPart::None));
    Drag(chart, At(50), At(70));
    EXPECT_EQ(band->StartValue(), 40);
    band->SetAllowResize(false);
    EXPECT_EQ(int(band->PartAt(At(40))), int(TBandTool::TPart::None));
    // Once inactive, the tool grabs nothing even after dragging is allowed again.
    band->SetActive(false);
    band->SetAllowDrag(true);
    EXPECT_EQ(int(band->PartAt(At(50))), int(TBandTool::TPart::None));
}

TEST_F(BandToolTest, HoverShowsWhatADragWouldDo)
{
    Hover(chart, At(40));
    // An edge shows the horizontal resize cursor, the body shows the move cursor, and outside the
    // band the arrow shows.
    EXPECT_EQ(chart.cursor().shape(), Qt::SizeHorCursor);
    Hover(chart, At(50));
    EXPECT_EQ(chart.cursor().shape(), Qt::SizeAllCursor);
    Hover(chart, At(20));
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(BandToolTest, DraggingRepaintsTheBandLayerOnly)
{
    int iFullPasses = 0;
    QObject::connect(&chart, &TChart::BeforeDrawSeries, [&] { ++iFullPasses; });
    chart.replot();
    // The counter is reset after one full replot, so only drawings caused by the drag are counted;
    // the drag must not redraw the series.
    iFullPasses = 0;
    Drag(chart, At(50), At(55));
    EXPECT_EQ(iFullPasses, 0);
}

TEST_F(BandToolTest, BandsAreDrawnAcrossThePlot)
{
    band->SetColor(Qt::blue);
    band->SetLinePen(Qt::NoPen);
    band->SetEdgeLabelsVisible(false);
    // A colour zone on the value axis over 2..4, expected to span the whole plot width.
    auto *zone = new TColorBand(&chart, chart.yAxis);
    chart.SetAxisAutomatic(chart.yAxis, false);
    chart.yAxis->setRange(0, 10);
    zone->SetStartValue(2);
    zone->SetEndValue(4);
    zone->SetColor(Qt::red);
    chart.replot();
    const QImage image = chart.RenderToImage(QSize(500, 200));
    const QRect plot = chart.axisRect()->rect();
    // Just below the top of the plot, the band's blue fills its key range and white lies outside
    // it, so the band covers the full plot height.
    EXPECT_EQ(image.pixelColor(int(At(50).x()), plot.top() + 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(int(At(20).x()), plot.top() + 2), QColor(Qt::white));
    const int y3 = int(chart.yAxis->coordToPixel(3));
    // At value 3, outside the band, the red zone shows, and the zone's rect begins at the plot's
    // left edge.
    EXPECT_EQ(image.pixelColor(int(At(20).x()), y3), QColor(Qt::red));
    EXPECT_EQ(zone->PixelRect().left(), plot.left());
}

} // namespace
