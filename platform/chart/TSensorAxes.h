#pragma once
#include <QList>
#include <qcustomplot.h>

class TChart;
class TColorLine;

// The vertical axes of a chart that shows several sensors at once: four value axes (left
// inner and outer, right inner and outer), a hidden axis for the shock markers, and a
// hidden parking axis whose fixed range lies far above any measured value, for the series
// that sit on no value axis. The chart's own right axis stays hidden with a fixed range.
struct TSensorAxes {
    static constexpr double kParkingMinimum = 99999998.0;
    static constexpr double kParkingMaximum = 99999999.0;

    QCPAxis *LeftInner = nullptr;
    QCPAxis *LeftOuter = nullptr;
    QCPAxis *RightInner = nullptr;
    QCPAxis *RightOuter = nullptr;
    QCPAxis *ShockMarker = nullptr;
    QCPAxis *Parking = nullptr;
    QCPAxis *FixedRight = nullptr;

    // Adds the axes to the chart's axis rect (the left inner axis is the chart's left axis
    // and the fixed right axis its own right axis). The value axes start automatic.
    static TSensorAxes Create(TChart *chart);

    QList<QCPAxis *> ValueAxes() const { return {LeftInner, LeftOuter, RightInner, RightOuter}; }
    bool IsValueAxis(const QCPAxis *axis) const;
    bool IsParked(const QCPAbstractPlottable *series) const;

    // Moves a series and its two alarm lines (either may be null) to an axis, in the order
    // series, min line, max line.
    static void MoveSeries(QCPAbstractPlottable *series, TColorLine *minLine, TColorLine *maxLine,
                           QCPAxis *axis);
    void Park(QCPAbstractPlottable *series, TColorLine *minLine, TColorLine *maxLine) const
    {
        MoveSeries(series, minLine, maxLine, Parking);
    }

    // The least distance between an inner axis and the outer axis beyond it.
    static constexpr int MinOuterAxisGap = 51;
    // The padding an inner axis needs so that the outer axis stands at least
    // MinOuterAxisGap off it, given the distance laid out with its current padding; the
    // distance otherwise is what its numbers and title take.
    static int InnerAxisPadding(int iLaidOutGap, int iCurrentPadding);

    // Axis line, ticks and sub-ticks in one colour.
    static void SetAxisColor(QCPAxis *axis, const QColor &color);
};
