/*
 * Tests for TSensorAxes, which sets up a chart's value axes: four visible automatic value axes
 * with an outer and an inner one on each side, and three hidden axes (a shock-marker axis, a fixed
 * right axis of 0..20 and a parking axis with a fixed, far-off range). The fixture creates the
 * axes, puts one series and two alarm lines on the parking axis and lays the chart out so that
 * axes have pixel positions. The tests move a series and its lines between axes, colour an axis,
 * and check the padding rule for inner axes.
 */
#include <gtest/gtest.h>

#include "ChartTestSupport.h"
#include "TColorLine.h"
#include "TSensorAxes.h"

namespace
{

class SensorAxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Create must run before addGraph because the series is put straight on axes.Parking.
        axes = TSensorAxes::Create(&chart);
        series = chart.addGraph(chart.xAxis, axes.Parking);
        series->setData({1, 2, 3}, {20, 25, 22});
        minLine = new TColorLine(&chart, axes.Parking);
        maxLine = new TColorLine(&chart, axes.Parking);
        // Laying out gives the axes real pixel positions, which the first test compares.
        LayOut(chart, QSize(600, 300));
    }

    TChart chart;
    TSensorAxes axes;
    QCPGraph *series = nullptr;
    TColorLine *minLine = nullptr;
    TColorLine *maxLine = nullptr;
};

TEST_F(SensorAxesTest, CreatesFourValueAxesAndTheHiddenOnes)
{
    EXPECT_EQ(axes.LeftInner, chart.yAxis);
    EXPECT_EQ(axes.FixedRight, chart.yAxis2);
    for (QCPAxis *axis : axes.ValueAxes()) {
        ASSERT_NE(axis, nullptr);
        EXPECT_TRUE(axis->visible());
        EXPECT_TRUE(chart.IsAxisAutomatic(axis));
        EXPECT_TRUE(axes.IsValueAxis(axis));
    }
    EXPECT_EQ(axes.LeftOuter->axisType(), QCPAxis::atLeft);
    EXPECT_EQ(axes.RightInner->axisType(), QCPAxis::atRight);
    EXPECT_EQ(axes.RightOuter->axisType(), QCPAxis::atRight);
    for (QCPAxis *axis : {axes.ShockMarker, axes.Parking, axes.FixedRight})
        EXPECT_FALSE(axis->visible());
    EXPECT_FALSE(axes.IsValueAxis(axes.Parking));
    EXPECT_EQ(axes.Parking->range(), QCPRange(99999998, 99999999));
    EXPECT_EQ(axes.FixedRight->range(), QCPRange(0, 20));
    EXPECT_FALSE(chart.IsAxisAutomatic(axes.Parking));
    // The outer axes sit further out than the inner ones.
    EXPECT_LT(chart.AxisPixelPosition(axes.LeftOuter), chart.AxisPixelPosition(axes.LeftInner));
    EXPECT_GT(chart.AxisPixelPosition(axes.RightOuter), chart.AxisPixelPosition(axes.RightInner));
}

TEST_F(SensorAxesTest, SeriesAndAlarmLinesMoveTogether)
{
    EXPECT_TRUE(axes.IsParked(series));
    // MoveSeries is static and moves the series and both alarm lines to the target axis in one
    // call.
    TSensorAxes::MoveSeries(series, minLine, maxLine, axes.RightInner);
    EXPECT_EQ(series->valueAxis(), axes.RightInner);
    EXPECT_EQ(minLine->Axis(), axes.RightInner);
    EXPECT_EQ(maxLine->Axis(), axes.RightInner);
    EXPECT_FALSE(axes.IsParked(series));
    chart.replot();
    // After a replot the automatic axis fits the data values 20, 25 and 22 exactly: 20..25 with no
    // margin.
    EXPECT_EQ(axes.RightInner->range(), QCPRange(20, 25));

    axes.Park(series, minLine, maxLine);
    EXPECT_TRUE(axes.IsParked(series));
    EXPECT_EQ(minLine->Axis(), axes.Parking);
    chart.replot();
    // The parking axis keeps its range whatever sits on it.
    EXPECT_EQ(axes.Parking->range(), QCPRange(99999998, 99999999));

    // Null pieces and a null axis are ignored.
    TSensorAxes::MoveSeries(series, nullptr, nullptr, nullptr);
    EXPECT_TRUE(axes.IsParked(series));
    // A null series with a real axis still moves the lines that were given.
    TSensorAxes::MoveSeries(nullptr, minLine, nullptr, axes.LeftOuter);
    EXPECT_EQ(minLine->Axis(), axes.LeftOuter);
}

TEST_F(SensorAxesTest, AxisColourPaintsLineAndTicks)
{
    TSensorAxes::SetAxisColor(axes.LeftOuter, Qt::red);
    EXPECT_EQ(axes.LeftOuter->basePen().color(), QColor(Qt::red));
    EXPECT_EQ(axes.LeftOuter->tickPen().color(), QColor(Qt::red));
    EXPECT_EQ(axes.LeftOuter->subTickPen().color(), QColor(Qt::red));
    // A null axis must be accepted without any effect.
    TSensorAxes::SetAxisColor(nullptr, Qt::red);
}

} // namespace

TEST(SensorAxesGap, InnerAxisPaddingKeepsTheOuterAxisClear)
{
    struct TCase {
        const char *sName;
        int iLaidOutGap, iPadding, iExpected;
    };
    // The expected padding brings the gap without padding up to 51: 30 with no padding gets 21; 51
    // with 21 already means 30 bare, so it keeps 21; 60 with 21 means 39 bare, so it gets 12; a
    // bare gap of 51 or more gets 0.
    const TCase cases[] = {
        {"narrow numbers, no title: padded to the usual distance", 30, 0, 21},
        {"numbers and title need more: no padding, the outer axis moves out", 72, 0, 0},
        {"already padded: stays", 51, 21, 21},
        {"numbers grew wider: less padding", 60, 21, 12},
        {"exactly the distance", 51, 0, 0},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TSensorAxes::InnerAxisPadding(c.iLaidOutGap, c.iPadding), c.iExpected) << c.sName;
}
