/*
 * Draws a symbol at a key/value position on two axes, optionally with lines through it across the
 * plot. TNearestPointTool builds on it to follow the mouse. On each move it finds a series'
 * nearest point, moves the marker there and emits Changed with the point's index, or −1. It can
 * also draw a line from the mouse to that point. Leaving the chart clears the point.
 */
#include "TPointMarker.h"

#include "TChart.h"
#include "TSeriesSearch.h"

#include <cmath>

// Null axes fall back to the chart's default x and y axes.
TPointMarker::TPointMarker(TChart *chart, QCPAxis *keyAxis, QCPAxis *valueAxis,
                           const QString &sLayer)
    : TChartTool(chart, sLayer), FKeyAxis(keyAxis ? keyAxis : chart->xAxis),
      FValueAxis(valueAxis ? valueAxis : chart->yAxis)
{
}

void TPointMarker::SetAxes(QCPAxis *keyAxis, QCPAxis *valueAxis)
{
    FKeyAxis = keyAxis;
    FValueAxis = valueAxis;
}

void TPointMarker::SetPosition(double dX, double dY)
{
    FX = dX;
    FY = dY;
}

QPointF TPointMarker::Pixel() const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Without both axes the position is NaN, and every draw path skips non-finite positions.
    if (!FKeyAxis || !FValueAxis)
        return QPointF(kNaN, kNaN);
    const double dKey = FKeyAxis->coordToPixel(FX);
    const double dValue = FValueAxis->coordToPixel(FY);
    // When the key axis is vertical the key is a y pixel, so the coordinates swap.
    return FKeyAxis->orientation() == Qt::Horizontal ? QPointF(dKey, dValue)
                                                     : QPointF(dValue, dKey);
}

void TPointMarker::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    // Markers are always antialiased, whatever the layer's default.
    painter->setAntialiasing(true);
}

void TPointMarker::DrawMarker(QCPPainter *painter, const QPointF &c) const
{
    // s is the half size; the Scope shape's lines reach out to 2s.
    const double s = FHalfSize;
    painter->setPen(FPen);
    painter->setBrush(FBrush);
    switch (FShape) {
    case TShape::Circle:
        painter->drawEllipse(c, s, s);
        break;
    case TShape::Diamond: {
        const QPointF points[] = {
            {c.x(), c.y() - s}, {c.x() + s, c.y()}, {c.x(), c.y() + s}, {c.x() - s, c.y()}};
        painter->drawPolygon(points, 4);
        break;
    }
    case TShape::Rectangle:
        painter->drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        break;
    case TShape::Scope:
        painter->drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        painter->drawLine(QPointF(c.x() - 2 * s, c.y()), QPointF(c.x() + 2 * s, c.y()));
        painter->drawLine(QPointF(c.x(), c.y() - 2 * s), QPointF(c.x(), c.y() + 2 * s));
        break;
    case TShape::Cross:
        painter->drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
        painter->drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
        break;
    }
}

void TPointMarker::draw(QCPPainter *painter)
{
    const QPointF c = Pixel();
    if (!std::isfinite(c.x()) || !std::isfinite(c.y()))
        return;
    const QRect plot = PlotRect();
    painter->setPen(FPen);
    // Guide lines span the plot rectangle in the marker's pen.
    if (FVerticalLine)
        painter->drawLine(QLineF(c.x(), plot.top(), c.x(), plot.bottom()));
    if (FHorizontalLine)
        painter->drawLine(QLineF(plot.left(), c.y(), plot.right(), c.y()));
    DrawMarker(painter, c);
}

TNearestPointTool::TNearestPointTool(TChart *chart, QCPAbstractPlottable *series)
    : TPointMarker(chart, series ? series->keyAxis() : nullptr,
                   series ? series->valueAxis() : nullptr, TChart::OverlayLayer)
{
    SetSeries(series);
    SetShape(TShape::Circle);
    SetHalfSize(8);
    connect(chart, &QCustomPlot::mouseMove, this,
            [this](QMouseEvent *event) { UpdateAt(event->position()); });
    connect(chart, &TChart::MouseLeave, this, [this] {
        // Reset and repaint happen only when a point was shown, so leaving an empty chart costs
        // nothing.
        if (FIndex >= 0) {
            Reset();
            Repaint();
        }
    });
}

void TNearestPointTool::SetSeries(QCPAbstractPlottable *series)
{
    FSeries = series;
    // The index is cleared without emitting Changed.
    FIndex = -1;
}

void TNearestPointTool::Reset()
{
    if (FIndex < 0)
        return;
    FIndex = -1;
    emit Changed(FIndex);
}

void TNearestPointTool::UpdateAt(const QPointF &pixel)
{
    // The mouse position is kept even while hidden, so the connecting line starts at the latest
    // cursor position.
    FMouse = pixel;
    if (!visible() || !FSeries || !FSeries->realVisibility())
        return;
    const int iIndex = ChartSeries::NearestPoint(FSeries, pixel, FMaxDistance);
    if (iIndex >= 0) {
        // Axes are refreshed from the series each time, so the marker follows a series moved to
        // other axes.
        SetAxes(FSeries->keyAxis(), FSeries->valueAxis());
        SetPosition(ChartSeries::Key(FSeries, iIndex), ChartSeries::Value(FSeries, iIndex));
    }
    // A negative index also counts as a change when a point was shown, so the marker is cleared.
    const bool bChanged = iIndex != FIndex;
    if (bChanged) {
        FIndex = iIndex;
        emit Changed(FIndex);
    }
    // With a connecting line, the repaint is needed even on the same point, because the line's
    // mouse end moved.
    if (bChanged || (FIndex >= 0 && FLinePen.style() != Qt::NoPen))
        Repaint();
}

void TNearestPointTool::draw(QCPPainter *painter)
{
    // The index is checked against the current count, since the series may have shrunk after the
    // point was found.
    if (FIndex < 0 || !FSeries || !FSeries->realVisibility() ||
        FIndex >= ChartSeries::Count(FSeries))
        return;
    const QPointF c = Pixel();
    if (!std::isfinite(c.x()) || !std::isfinite(c.y()))
        return;
    if (FLinePen.style() != Qt::NoPen) {
        painter->setPen(FLinePen);
        painter->drawLine(QLineF(FMouse, c));
    }
    DrawMarker(painter, c);
}
