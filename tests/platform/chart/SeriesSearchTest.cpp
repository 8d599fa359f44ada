/*
 * Tests the ChartSeries helpers that find points by key and by pixel, on a QCPGraph, on QCPBars
 * and on a TPointSeries, and expects the same answer from all three. The fixture fixes both axes
 * to 0..100, lays the chart out and adds ten points on each series. Key-range lookups run as a
 * parameterised table. Other tests check the displayed range, index-checked accessors, the nearest
 * point in pixels and the point-by-point search used when a point series has unsorted keys.
 */
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "TPointSeries.h"
#include "TSeriesSearch.h"

namespace
{

// Keys 0, 10, 20, ... 90 with values equal to the keys, on a graph, on bars and on a
// point series; the axes show 0..100 both ways.
class SeriesSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (QCPAxis *axis : {chart.xAxis, chart.yAxis}) {
            // Automatic scaling is switched off so that setRange holds and pixel positions stay
            // predictable.
            chart.SetAxisAutomatic(axis, false);
            axis->setRange(0, 100);
        }
        graph = chart.addGraph();
        bars = new QCPBars(chart.xAxis, chart.yAxis);
        points = new TPointSeries(chart.xAxis, chart.yAxis);
        for (int i = 0; i < 10; ++i) {
            graph->addData(i * 10, i * 10);
            bars->addData(i * 10, i * 10);
            points->AddXY(i * 10, i * 10);
        }
        // Layout gives coordsToPixels real pixels, which NearestPoint relies on.
        LayOut(chart);
    }

    QList<QCPAbstractPlottable *> All() const { return {graph, bars, points}; }

    TChart chart;
    QCPGraph *graph = nullptr;
    QCPBars *bars = nullptr;
    TPointSeries *points = nullptr;
};

struct TRangeCase {
    const char *sName;
    double dFrom;
    double dTo;
    // A default TIndexRange is the empty result used for every miss in the table.
    TIndexRange expected;
};

class IndexRangeTest : public SeriesSearchTest, public ::testing::WithParamInterface<TRangeCase>
{
};

TEST_P(IndexRangeTest, SameAnswerForEverySeriesKind)
{
    const TRangeCase &c = GetParam();
    for (QCPAbstractPlottable *series : All())
        EXPECT_EQ(ChartSeries::IndexRange(series, c.dFrom, c.dTo), c.expected)
            << c.sName << " on " << series->metaObject()->className();
}

// Bounds are inclusive. In "inside", 25..62 takes its first key at or above 25, which is 30 at
// index 3, and its last key at or below 62, which is 60 at index 6. Reversed bounds and a NaN
// bound give the empty range.
INSTANTIATE_TEST_SUITE_P(Table, IndexRangeTest,
                         ::testing::Values(TRangeCase{"inside", 25, 62, {3, 6}},
                                           TRangeCase{"ends on points", 20, 60, {2, 6}},
                                           TRangeCase{"everything", -5, 500, {0, 9}},
                                           TRangeCase{"between two points", 21, 29, {}},
                                           TRangeCase{"after the last point", 91, 95, {}},
                                           TRangeCase{"before the first point", -9, -1, {}},
                                           TRangeCase{"reversed", 60, 20, {}},
                                           TRangeCase{"not a number", NAN, 20, {}}),
                         [](const auto &info) {
                             // Test names are built from the case names, with each character that
                             // is not a letter or digit turned into an underscore, because gtest
                             // allows only such characters in parameter names.
                             std::string s = info.param.sName;
                             for (char &ch : s)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return s;
                         });

TEST_F(SeriesSearchTest, DisplayedRangeFollowsTheKeyAxis)
{
    chart.xAxis->setRange(15, 45);
    for (QCPAbstractPlottable *series : All()) {
        // Keys 20, 30 and 40 lie in 15..45, so the shown indexes run from 2 to 4.
        EXPECT_EQ(ChartSeries::FirstDisplayedIndex(series), 2);
        EXPECT_EQ(ChartSeries::LastVisibleIndex(series), 4);
    }
    // The last key is 90, so a key axis of 91..99 shows no point at all.
    chart.xAxis->setRange(91, 99);
    for (QCPAbstractPlottable *series : All())
        EXPECT_TRUE(ChartSeries::DisplayedRange(series).IsEmpty());
}

TEST_F(SeriesSearchTest, AccessorsCheckTheirIndexes)
{
    for (QCPAbstractPlottable *series : All()) {
        EXPECT_EQ(ChartSeries::Count(series), 10);
        EXPECT_EQ(ChartSeries::Key(series, 3), 30);
        EXPECT_EQ(ChartSeries::Value(series, 9), 90);
        // An index outside 0..9 yields NaN instead of failing.
        EXPECT_TRUE(std::isnan(ChartSeries::Key(series, 10)));
        EXPECT_TRUE(std::isnan(ChartSeries::Value(series, -1)));
    }
    EXPECT_EQ(ChartSeries::Count(nullptr), 0);
    EXPECT_TRUE(ChartSeries::DisplayedRange(nullptr).IsEmpty());
}

TEST_F(SeriesSearchTest, NearestPointInPixels)
{
    for (QCPAbstractPlottable *series : All()) {
        const QPointF p4 = series->coordsToPixels(40, 40);
        // The mouse is 3 pixels right and 2 up from point 4. With a limit of 2.0 pixels, the
        // distance sqrt(13), about 3.6, is too far, so the result is -1.
        EXPECT_EQ(ChartSeries::NearestPoint(series, p4 + QPointF(3, -2)), 4);
        EXPECT_EQ(ChartSeries::NearestPoint(series, p4 + QPointF(3, -2), 2.0), -1);
        // Points outside the plot are not candidates.
        chart.xAxis->setRange(35, 100);
        // With the axis starting at 35, the point at key 30 lies left of the plot, so the nearest
        // candidate is the point at key 40, index 4.
        EXPECT_EQ(ChartSeries::NearestPoint(series, series->coordsToPixels(30, 30)), 4);
        // The range is reset so that the next series in the loop starts from the same view.
        chart.xAxis->setRange(0, 100);
    }
}

TEST_F(SeriesSearchTest, UnsortedPointSeriesIsSearchedPointByPoint)
{
    auto *unsorted = new TPointSeries(chart.xAxis, chart.yAxis);
    for (double dKey : {50.0, 10.0, 70.0, 30.0})
        unsorted->AddXY(dKey, dKey);
    // Keys 50, 10, 70, 30 are out of order.
    EXPECT_FALSE(ChartSeries::KeysSorted(unsorted));
    // The result runs from the first to the last matching index. For 20..60 the keys 50 (index 0)
    // and 30 (index 3) match, giving {0, 3}. For 60..80 only 70 at index 2 matches.
    EXPECT_EQ(ChartSeries::IndexRange(unsorted, 20, 60), (TIndexRange{0, 3}));
    EXPECT_EQ(ChartSeries::IndexRange(unsorted, 60, 80), (TIndexRange{2, 2}));
    // The pixel for (29, 31) is closest to the point at key 30, which is index 3.
    EXPECT_EQ(ChartSeries::NearestPoint(unsorted, unsorted->coordsToPixels(29, 31)), 3);
}

} // namespace
