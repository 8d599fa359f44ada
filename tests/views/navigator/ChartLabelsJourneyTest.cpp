// The texts drawn over the navigator and the events chart of a recording with many events,
// as a user narrows the band: the band's two dates and the merge counts of the events
// chart must neither cover each other nor be cut by the plot.
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include "TChart.h"
#include "TColorBand.h"
#include "TEventsChart.h"
#include "TNavigator.h"
#include "TPointSeries.h"
#include "TShockView.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
std::string Text(const QRectF &r)
{
    return "(" + std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

bool Inside(const QRectF &r, const QRectF &plot)
{
    return !r.isEmpty() && r.left() >= plot.left() && r.right() <= plot.right() &&
           r.top() >= plot.top() && r.bottom() <= plot.bottom();
}

class ChartLabelsJourney : public testing::Test
{
protected:
    void SetUp() override
    {
        // Crowds of strong shocks at the very start and end, 400 more between, and a
        // temperature: the navigator shows its shock strip above the curves.
        TTestRecording r;
        for (int i = 0; i < 40; ++i) {
            r.Events.push_back({2.0 * i, 25.0 + (i % 7)});
            r.Events.push_back({36000.0 - 2.0 * i, 24.0 + (i % 5)});
        }
        for (int i = 0; i < 400; ++i)
            r.Events.push_back({100.0 + 89.0 * i, 2.0 + (i * 37 % 23)});
        for (int t = 0; t <= 36000; t += 600)
            r.Channels["T"].push_back({double(t), 20.0 + (t % 7200) / 1000.0});
        Path = r.Save(Dir, "crowded.joltek");
        H.Window->resize(1366, 768);
        ASSERT_EQ(H.OpenThroughDialog(Path), true);
        W = H.Window.get();
        W->actSetViewShockExecute();
        TMainWindowHarness::Spin(50);
    }

    void Drag(TChart *pChart, QPoint From, QPoint To)
    {
        QTest::mousePress(pChart, Qt::LeftButton, Qt::NoModifier, From);
        QTest::mouseMove(pChart, QPoint((From.x() + To.x()) / 2, To.y()));
        QTest::mouseMove(pChart, To);
        QTest::mouseRelease(pChart, Qt::LeftButton, Qt::NoModifier, To);
        TMainWindowHarness::Spin(50);
    }

    // The band's date labels as last drawn: both drawn, apart, inside the plot and clear
    // of the shock points.
    void ExpectBandLabelsClear(const char *sWhere)
    {
        TNavigator *nav = W->Navigator;
        nav->ChartNavigator->replot();
        const QRectF plot(nav->ChartNavigator->axisRect()->rect());
        const std::array<QRectF, 2> labels = nav->NavigatorBand->EdgeLabelRects();
        for (const QRectF &r : labels)
            EXPECT_TRUE(Inside(r, plot)) << sWhere << ": " << Text(r) << " in " << Text(plot);
        EXPECT_FALSE(labels[0].intersects(labels[1]))
            << sWhere << ": " << Text(labels[0]) << " " << Text(labels[1]);
        const std::vector<QRectF> points =
            nav->SeriesNavShocks->SymbolRects(plot.left(), plot.right());
        ASSERT_FALSE(points.empty());
        for (const QRectF &label : labels)
            for (const QRectF &p : points)
                EXPECT_FALSE(label.intersects(p))
                    << sWhere << ": label " << Text(label) << " covers a point " << Text(p);
    }

    TTempDir Dir;
    QString Path;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
};

TEST_F(ChartLabelsJourney, TheBandDatesStayApartOnANarrowBand)
{
    TNavigator *nav = W->Navigator;
    TChart *chart = nav->ChartNavigator;
    chart->replot();
    const QCPAxis *x = chart->xAxis;
    const int y = chart->axisRect()->center().y();
    // The end edge dragged to 24 px right of the start: far narrower than a date, still
    // wide enough to grab its body.
    const int start = int(std::lround(x->coordToPixel(nav->BandStart())));
    const int end = int(std::lround(x->coordToPixel(nav->BandEnd())));
    ASSERT_GT(end - start, 30);
    Drag(chart, QPoint(end, y), QPoint(start + 24, y));
    const auto width = [&] {
        return x->coordToPixel(nav->BandEnd()) - x->coordToPixel(nav->BandStart());
    };
    ASSERT_NEAR(width(), 24, 1.5);
    ExpectBandLabelsClear("narrow band");

    // The narrow band dragged against the left end of the axis, then the right.
    const QRect plot = chart->axisRect()->rect();
    const int mid =
        int(std::lround((x->coordToPixel(nav->BandStart()) + x->coordToPixel(nav->BandEnd())) / 2));
    Drag(chart, QPoint(mid, y), QPoint(plot.left() - 40, y));
    ASSERT_LT(x->coordToPixel(nav->BandStart()), plot.left() + 2);
    ASSERT_NEAR(width(), 24, 1.5);
    ExpectBandLabelsClear("narrow band at the left end");
    const int left =
        int(std::lround((x->coordToPixel(nav->BandStart()) + x->coordToPixel(nav->BandEnd())) / 2));
    Drag(chart, QPoint(left, y), QPoint(plot.right() + 40, y));
    ASSERT_GT(x->coordToPixel(nav->BandEnd()), plot.right() - 2);
    ASSERT_NEAR(width(), 24, 1.5);
    ExpectBandLabelsClear("narrow band at the right end");
}

TEST_F(ChartLabelsJourney, TheMergeCountsAtTheEdgesStayApartAndInside)
{
    // The whole recording in the events chart: the crowds at both ends merge.
    QTest::mouseClick(W->Navigator->btnToolsNavigatorMaxReturn, Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    TEventsChart *events = W->MainShockPanel->EventsChart;
    events->Chart1->replot();
    const QRectF plot(events->Chart1->axisRect()->rect());
    const std::vector<QRectF> marks = events->Series1->MarkRects();
    // A merge count at each end at least.
    ASSERT_GE(marks.size(), 2u);
    bool bLeft = false, bRight = false;
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_TRUE(Inside(marks[i], plot)) << Text(marks[i]) << " in " << Text(plot);
        bLeft = bLeft || marks[i].center().x() < plot.left() + plot.width() / 4;
        bRight = bRight || marks[i].center().x() > plot.right() - plot.width() / 4;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(marks[i].intersects(marks[j])) << Text(marks[i]) << " " << Text(marks[j]);
    }
    EXPECT_TRUE(bLeft);
    EXPECT_TRUE(bRight);
}
} // namespace
