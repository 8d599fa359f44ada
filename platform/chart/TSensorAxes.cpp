/*
 * Builds and manages the vertical axes of a multi-sensor chart. Create reuses the chart's left and
 * right axes and adds the rest to its axis rect. The other helpers move a series with its alarm
 * lines between those axes, test where a series sits, colour an axis, and work out the padding
 * that keeps an inner and an outer axis apart.
 */
#include "TSensorAxes.h"

#include "TChart.h"
#include "TColorLine.h"

#include <algorithm>

namespace
{

// The axis draws neither itself nor grid lines, so it only maps values.
QCPAxis *HiddenAxis(QCPAxisRect *rect, QCPAxis::AxisType type)
{
    QCPAxis *axis = rect->addAxis(type);
    axis->setVisible(false);
    axis->grid()->setVisible(false);
    return axis;
}

} // namespace

TSensorAxes TSensorAxes::Create(TChart *chart)
{
    TSensorAxes axes;
    QCPAxisRect *rect = chart->axisRect();
    axes.LeftInner = chart->yAxis;
    axes.FixedRight = chart->yAxis2;
    axes.FixedRight->setVisible(false);
    // Taken out of automatic scaling, so the chart's own right axis keeps this range whatever the
    // data.
    axes.FixedRight->setRange(0, 20);
    chart->SetAxisAutomatic(axes.FixedRight, false);

    axes.LeftOuter = rect->addAxis(QCPAxis::atLeft);
    axes.RightInner = rect->addAxis(QCPAxis::atRight);
    axes.RightOuter = rect->addAxis(QCPAxis::atRight);
    axes.ShockMarker = HiddenAxis(rect, QCPAxis::atRight);
    axes.Parking = HiddenAxis(rect, QCPAxis::atRight);
    axes.Parking->setRange(kParkingMinimum, kParkingMaximum);
    chart->SetAxisAutomatic(axes.Parking, false);

    for (QCPAxis *axis : axes.ValueAxes()) {
        axis->setVisible(true);
        axis->grid()->setVisible(false);
        chart->SetAxisAutomatic(axis, true);
    }
    chart->SetAxisAutomatic(axes.ShockMarker, true);
    return axes;
}

int TSensorAxes::InnerAxisPadding(int iLaidOutGap, int iCurrentPadding)
{
    // This is the distance the axis takes without padding. For example, a gap of 40 laid out with
    // padding 5 leaves 35, so a padding of 16 brings it to 51; a gap already at 51 or more gives
    // 0.
    const int needed = iLaidOutGap - iCurrentPadding;
    return std::max(0, MinOuterAxisGap - needed);
}

bool TSensorAxes::IsValueAxis(const QCPAxis *axis) const
{
    return axis &&
           (axis == LeftInner || axis == LeftOuter || axis == RightInner || axis == RightOuter);
}

bool TSensorAxes::IsParked(const QCPAbstractPlottable *series) const
{
    return series && series->valueAxis() == Parking;
}

void TSensorAxes::MoveSeries(QCPAbstractPlottable *series, TColorLine *minLine, TColorLine *maxLine,
                             QCPAxis *axis)
{
    if (!axis)
        return;
    if (series)
        series->setValueAxis(axis);
    if (minLine)
        minLine->SetAxis(axis);
    if (maxLine)
        maxLine->SetAxis(axis);
}

void TSensorAxes::SetAxisColor(QCPAxis *axis, const QColor &color)
{
    if (!axis)
        return;
    // Only the colour of each pen changes; width and style stay, and labels and title keep their
    // own colours.
    QPen pen = axis->basePen();
    pen.setColor(color);
    axis->setBasePen(pen);
    pen = axis->tickPen();
    pen.setColor(color);
    axis->setTickPen(pen);
    pen = axis->subTickPen();
    pen.setColor(color);
    axis->setSubTickPen(pen);
}
