/*
 * Implements a cursor whose position (FX, FY) in axis coordinates draws as one or two lines across
 * the plot. It is moved either by the chart's mouse-move signal in follow mode or by dragging
 * through the tool's own mouse handlers. Both paths end in MoveTo, which converts the pixel
 * through the key and value axes, keeps the coordinate the style does not draw, and emits Changed.
 * Drawing, hit testing and moves return early when an axis is null.
 */
#include "TValueCursor.h"

#include "TChart.h"

#include <cmath>

TValueCursor::TValueCursor(TChart *chart, QCPAxis *keyAxis, QCPAxis *valueAxis)
    : TChartTool(chart, TChart::OverlayLayer), FKeyAxis(keyAxis ? keyAxis : chart->xAxis),
      FValueAxis(valueAxis ? valueAxis : chart->yAxis)
{
    // Follow mode listens to the chart's signal directly, so it works without the tool being
    // clicked.
    connect(chart, &QCustomPlot::mouseMove, this, &TValueCursor::ChartMouseMove);
}

void TValueCursor::SetAxes(QCPAxis *keyAxis, QCPAxis *valueAxis)
{
    FKeyAxis = keyAxis;
    FValueAxis = valueAxis;
}

void TValueCursor::SetXValue(double dX, bool bNotify)
{
    SetPosition(dX, FY, bNotify);
}

void TValueCursor::SetYValue(double dY, bool bNotify)
{
    SetPosition(FX, dY, bNotify);
}

void TValueCursor::SetPosition(double dX, double dY, bool bNotify)
{
    // A NaN coordinate never compares equal, so setting NaN always counts as a change.
    const bool bChanged = dX != FX || dY != FY;
    FX = dX;
    FY = dY;
    if (bChanged && bNotify)
        emit Changed(FX, FY);
}

QString TValueCursor::LabelText() const
{
    return FLabelFormatter ? FLabelFormatter(FX) : Chart()->KeyText(FX);
}

void TValueCursor::MoveTo(const QPointF &pixel)
{
    if (!FKeyAxis || !FValueAxis)
        return;
    const bool bKeyHorizontal = FKeyAxis->orientation() == Qt::Horizontal;
    const double dX = FKeyAxis->pixelToCoord(bKeyHorizontal ? pixel.x() : pixel.y());
    const double dY = FValueAxis->pixelToCoord(bKeyHorizontal ? pixel.y() : pixel.x());
    // Horizontal keeps the key and Vertical keeps the value, so a line moves only across its own
    // direction.
    const double dNewX = FStyle == TStyle::Horizontal ? FX : dX;
    const double dNewY = FStyle == TStyle::Vertical ? FY : dY;
    // Non-finite coordinates, and moves that land on the same position, are dropped without a
    // signal or a repaint.
    if (!std::isfinite(dNewX) || !std::isfinite(dNewY) || (dNewX == FX && dNewY == FY))
        return;
    SetPosition(dNewX, dNewY, true);
    Repaint();
}

void TValueCursor::ChartMouseMove(QMouseEvent *event)
{
    // While dragging, the tool's own handlers move the cursor, so the chart signal is ignored to
    // avoid moving it twice.
    if (!FFollowMouse || !visible() || FDragging || !Chart()->PlotContains(event->position()))
        return;
    MoveTo(event->position());
}

double TValueCursor::selectTest(const QPointF &pos, bool bOnlySelectable, QVariant *) const
{
    // In follow mode the cursor cannot be grabbed, and hits count only inside the plot rectangle.
    if (bOnlySelectable || FFollowMouse || !FKeyAxis || !FValueAxis ||
        !PlotRect().contains(pos.toPoint()))
        return -1;
    const bool bKeyHorizontal = FKeyAxis->orientation() == Qt::Horizontal;
    double dDistance = std::numeric_limits<double>::infinity();
    // With style Both, the nearer of the two lines decides.
    if (FStyle != TStyle::Horizontal) {
        const double dLine = FKeyAxis->coordToPixel(FX);
        dDistance = std::abs((bKeyHorizontal ? pos.x() : pos.y()) - dLine);
    }
    if (FStyle != TStyle::Vertical) {
        const double dLine = FValueAxis->coordToPixel(FY);
        dDistance = std::min(dDistance, std::abs((bKeyHorizontal ? pos.y() : pos.x()) - dLine));
    }
    // Tools report hits as distance 0 so that the chart's selection tolerance does not
    // widen the grab zone.
    return dDistance <= FGrabTolerance ? 0 : -1;
}

void TValueCursor::mousePressEvent(QMouseEvent *event, const QVariant &)
{
    if (event->button() != Qt::LeftButton || FFollowMouse) {
        event->ignore();
        return;
    }
    // Accepting the press makes the chart send the following move and release events to this tool.
    FDragging = true;
    event->accept();
}

void TValueCursor::mouseMoveEvent(QMouseEvent *event, const QPointF &)
{
    if (FDragging)
        MoveTo(event->position());
}

void TValueCursor::mouseReleaseEvent(QMouseEvent *event, const QPointF &)
{
    // The release position is applied before dragging ends, so the last move is not lost.
    if (FDragging)
        MoveTo(event->position());
    FDragging = false;
}

void TValueCursor::draw(QCPPainter *painter)
{
    if (!FKeyAxis || !FValueAxis)
        return;
    const QRect plot = PlotRect();
    const bool bKeyHorizontal = FKeyAxis->orientation() == Qt::Horizontal;
    painter->setPen(FPen);
    // Stays NaN for the Horizontal style, which then also suppresses the label below.
    double dKeyPixel = std::numeric_limits<double>::quiet_NaN();
    if (FStyle != TStyle::Horizontal) {
        dKeyPixel = FKeyAxis->coordToPixel(FX);
        if (std::isfinite(dKeyPixel)) {
            if (bKeyHorizontal)
                painter->drawLine(QLineF(dKeyPixel, plot.top(), dKeyPixel, plot.bottom()));
            else
                painter->drawLine(QLineF(plot.left(), dKeyPixel, plot.right(), dKeyPixel));
        }
    }
    if (FStyle != TStyle::Vertical) {
        const double dValuePixel = FValueAxis->coordToPixel(FY);
        if (std::isfinite(dValuePixel)) {
            if (bKeyHorizontal)
                painter->drawLine(QLineF(plot.left(), dValuePixel, plot.right(), dValuePixel));
            else
                painter->drawLine(QLineF(dValuePixel, plot.top(), dValuePixel, plot.bottom()));
        }
    }
    if (FLabelVisible && bKeyHorizontal && std::isfinite(dKeyPixel)) {
        const QString sText = LabelText();
        if (sText.isEmpty())
            return;
        const QFontMetrics metrics(painter->font());
        const QSize textSize = metrics.size(0, sText);
        // The box is centred on the key line, 3 px wider on each side and 5 px above the plot
        // bottom. For example, 40 px of text at key pixel 10, with the plot starting at 0, gives a
        // left edge of -13, which is moved to 0.
        QRectF box(dKeyPixel - textSize.width() / 2.0 - 3, plot.bottom() - textSize.height() - 5,
                   textSize.width() + 6, textSize.height() + 4);
        // Keep the box inside the plot near the edges.
        if (box.left() < plot.left())
            box.moveLeft(plot.left());
        if (box.right() > plot.right())
            box.moveRight(plot.right());
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(QColor(0xFF, 0xFF, 0xE1));
        painter->drawRect(box);
        painter->drawText(box, Qt::AlignCenter, sText);
    }
}
