/*
 * Draws a shaded range of one axis across the plot and, for the navigator's band, turns
 * left-button drags into moves and resizes. selectTest tells QCustomPlot which part a pixel grabs,
 * and that part reaches mousePressEvent; moves go through DragTo, which clamps to the axis range,
 * emits the running signal and repaints only the band's layers; the release emits the final one. A
 * companion on a buffered layer above the tools draws the edge dates, and the chart's mouseMove
 * signal drives the hover cursor.
 */
#include "TColorBand.h"

#include "TChart.h"
#include "TLabelPlacement.h"

#include <cmath>

TColorBand::TColorBand(TChart *chart, QCPAxis *axis, const QString &sLayer)
    : TChartTool(chart, sLayer), FAxis(axis)
{
}

void TColorBand::SetColor(const QColor &color, int iTransparency)
{
    QColor c = color;
    // Transparency scales the colour's own alpha and is clamped to 0..100: alpha 255 at 40 gives
    // 255 * 60 / 100 = 153 in integer arithmetic.
    c.setAlpha(c.alpha() * (100 - std::clamp(iTransparency, 0, 100)) / 100);
    FBrush = QBrush(c);
}

QRectF TColorBand::PixelRect() const
{
    if (!FAxis)
        return QRectF();
    const QRectF plot = PlotRect();
    const double dA = FAxis->coordToPixel(FStart);
    const double dB = FAxis->coordToPixel(FEnd);
    if (!std::isfinite(dA) || !std::isfinite(dB))
        return QRectF();
    // Ordered by pixel, not by value, so a reversed axis or a start past the end still gives a
    // positive-sized rectangle.
    const double dLow = std::min(dA, dB);
    const double dHigh = std::max(dA, dB);
    const QRectF band = FAxis->orientation() == Qt::Horizontal
                            ? QRectF(QPointF(dLow, plot.top()), QPointF(dHigh, plot.bottom()))
                            : QRectF(QPointF(plot.left(), dLow), QPointF(plot.right(), dHigh));
    return band.intersected(plot);
}

void TColorBand::draw(QCPPainter *painter)
{
    const QRectF rect = PixelRect();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter->setPen(FPen);
    painter->setBrush(FBrush);
    painter->drawRect(rect);
}

// The band's edge dates on a buffered layer of their own above the series: the band's
// shading stays behind the data, its dates in front of it, and a drag repaints both
// layers alone.
class TBandEdgeLabels : public TChartTool
{
public:
    TBandEdgeLabels(TChart *chart, TBandTool *band) : TChartTool(chart, LayerOf(chart)), FBand(band)
    {
    }

protected:
    void draw(QCPPainter *painter) override
    {
        // The band is held through a QPointer, so once it is deleted this companion draws nothing.
        if (FBand)
            FBand->DrawEdgeLabels(painter);
    }

private:
    static QString LayerOf(TChart *chart)
    {
        const QString sName = QStringLiteral("bandlabels");
        // Created once per chart and shared by all its bands, directly above the tools layer and
        // buffered so that a drag repaints it alone.
        if (!chart->layer(sName)) {
            chart->addLayer(sName, chart->layer(TChart::ToolsLayer), QCustomPlot::limAbove);
            chart->layer(sName)->setMode(QCPLayer::lmBuffered);
        }
        return sName;
    }
    QPointer<TBandTool> FBand;
};

TBandTool::TBandTool(TChart *chart, QCPAxis *keyAxis)
    : TColorBand(chart, keyAxis ? keyAxis : chart->xAxis)
{
    FEdgeLabels = new TBandEdgeLabels(chart, this);
    // The chart's mouseMove signal reaches the band wherever the mouse is, so moving off the band
    // can also reset the cursor.
    connect(chart, &QCustomPlot::mouseMove, this, &TBandTool::UpdateHoverCursor);
}

void TBandTool::SetBand(double dStart, double dEnd, TNotify notify)
{
    FStart = dStart;
    FEnd = dEnd;
    // Setting the band neither clamps nor repaints it; RepaintBand shows it.
    if (notify == TNotify::Dragging)
        emit Dragging(FStart, FEnd);
    else if (notify == TNotify::Resized)
        emit Resized(FStart, FEnd);
}

double TBandTool::KeyAt(const QPointF &pixel) const
{
    if (!FAxis)
        return std::numeric_limits<double>::quiet_NaN();
    return FAxis->pixelToCoord(FAxis->orientation() == Qt::Horizontal ? pixel.x() : pixel.y());
}

TBandTool::TPart TBandTool::PartAt(const QPointF &pixel) const
{
    if (!FAxis || !visible() || !PlotRect().contains(pixel.toPoint()))
        return TPart::None;
    const bool bHorizontal = FAxis->orientation() == Qt::Horizontal;
    const double dPos = bHorizontal ? pixel.x() : pixel.y();
    const double dStart = FAxis->coordToPixel(FStart);
    const double dEnd = FAxis->coordToPixel(FEnd);
    if (!std::isfinite(dStart) || !std::isfinite(dEnd))
        return TPart::None;
    if (FAllowResize) {
        const double dToStart = std::abs(dPos - dStart);
        const double dToEnd = std::abs(dPos - dEnd);
        // On a tie the side of the midpoint decides: a collapsed band with both edges at pixel 200
        // and tolerance 4 gives the end edge at 203 and the start edge at 197, so it can be
        // widened either way.
        if (std::min(dToStart, dToEnd) <= FEdgeTolerance)
            return dToEnd < dToStart || (dToEnd == dToStart && dPos > (dStart + dEnd) / 2)
                       ? TPart::EndEdge
                       : TPart::StartEdge;
    }
    // Reached only when no edge is in reach, so near an edge the edge wins over the body.
    if (FAllowDrag && dPos >= std::min(dStart, dEnd) && dPos <= std::max(dStart, dEnd))
        return TPart::Body;
    return TPart::None;
}

double TBandTool::selectTest(const QPointF &pos, bool bOnlySelectable, QVariant *details) const
{
    // The band takes part only in mouse hit tests, never in QCustomPlot selection; the grabbed
    // part travels to mousePressEvent through details.
    if (bOnlySelectable)
        return -1;
    const TPart part = PartAt(pos);
    if (part == TPart::None)
        return -1;
    if (details)
        details->setValue(int(part));
    return 0;
}

void TBandTool::mousePressEvent(QMouseEvent *event, const QVariant &details)
{
    const TPart part = TPart(details.toInt());
    if (event->button() != Qt::LeftButton || part == TPart::None) {
        event->ignore();
        return;
    }
    // The press key and the band as it was are kept, so every move is computed from the press
    // rather than from the last move and errors do not accumulate.
    FDragPart = part;
    FMoved = false;
    FPressPixel = event->position();
    FPressKey = KeyAt(event->position());
    FPressStart = FStart;
    FPressEnd = FEnd;
    event->accept();
}

void TBandTool::DragTo(const QPointF &pixel)
{
    const double dKey = KeyAt(pixel);
    if (!std::isfinite(dKey) || !FAxis)
        return;
    const QCPRange limits = FAxis->range();
    const double dOldStart = FStart;
    const double dOldEnd = FEnd;
    switch (FDragPart) {
    case TPart::None:
        return;
    case TPart::Body: {
        const double dWidth = FPressEnd - FPressStart;
        double dStart = FPressStart + (dKey - FPressKey);
        // The width stays fixed; the upper limit is applied before the lower, so a band wider than
        // the range starts at the lower limit. With range 0..100, a band 30..50 pressed at key 50
        // and dragged to 120 first gets start 100, then 100 - 20 = 80, ending at 100.
        if (dStart + dWidth > limits.upper)
            dStart = limits.upper - dWidth;
        if (dStart < limits.lower)
            dStart = limits.lower;
        FStart = dStart;
        FEnd = dStart + dWidth;
        break;
    }
    case TPart::StartEdge:
        // The start stays at or above the axis's lower end and at least the minimum width before
        // the end as pressed; when both cannot hold, the minimum width wins.
        FStart = std::min(std::max(dKey, limits.lower), FPressEnd - FMinWidth);
        break;
    case TPart::EndEdge:
        FEnd = std::max(std::min(dKey, limits.upper), FPressStart + FMinWidth);
        break;
    }
    // Moves that change nothing, such as pushing further against a limit, emit nothing and repaint
    // nothing.
    if (FStart == dOldStart && FEnd == dOldEnd)
        return;
    if (FDragPart == TPart::Body)
        emit Dragging(FStart, FEnd);
    else
        emit Resizing(FStart, FEnd);
    RepaintBand();
}

void TBandTool::RepaintBand()
{
    Repaint();
    if (FEdgeLabels)
        FEdgeLabels->Repaint();
}

void TBandTool::mouseMoveEvent(QMouseEvent *event, const QPointF &)
{
    if (FDragPart == TPart::None)
        return;
    // Once the mouse has left the press pixel the gesture counts as moved, even if it comes back
    // there.
    if (event->position() != FPressPixel)
        FMoved = true;
    if (FMoved)
        DragTo(event->position());
}

void TBandTool::mouseReleaseEvent(QMouseEvent *event, const QPointF &)
{
    const TPart part = FDragPart;
    if (part == TPart::None)
        return;
    if (event->position() != FPressPixel)
        FMoved = true;
    // A click without a move changes nothing and announces nothing.
    if (!FMoved) {
        FDragPart = TPart::None;
        return;
    }
    // The final position is applied before the part is cleared, because DragTo does nothing while
    // no part is held.
    DragTo(event->position());
    FDragPart = TPart::None;
    if (part == TPart::Body)
        emit Dragged(FStart, FEnd);
    else
        emit Resized(FStart, FEnd);
}

void TBandTool::UpdateHoverCursor(QMouseEvent *event)
{
    if (FDragPart != TPart::None || event->buttons() != Qt::NoButton)
        return;
    const TPart part = PartAt(event->position());
    if (part == TPart::None) {
        // Only a cursor this band set is unset, so moving over empty plot leaves other cursors
        // alone.
        if (FCursorSet) {
            Chart()->unsetCursor();
            FCursorSet = false;
        }
        return;
    }
    const bool bHorizontal = FAxis->orientation() == Qt::Horizontal;
    Chart()->setCursor(part == TPart::Body ? Qt::SizeAllCursor
                                           : (bHorizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor));
    FCursorSet = true;
}

void TBandTool::draw(QCPPainter *painter)
{
    TColorBand::draw(painter);
    if (!FAxis)
        return;
    const QRect plot = PlotRect();
    const bool bHorizontal = FAxis->orientation() == Qt::Horizontal;
    painter->setPen(FLinePen);
    for (double dValue : {FStart, FEnd}) {
        const double dPixel = FAxis->coordToPixel(dValue);
        if (!std::isfinite(dPixel))
            continue;
        if (bHorizontal) {
            // A pixel of slack keeps an edge lying on the plot border from being dropped by
            // rounding.
            if (dPixel >= plot.left() - 1 && dPixel <= plot.right() + 1)
                painter->drawLine(QLineF(dPixel, plot.top(), dPixel, plot.bottom()));
        } else if (dPixel >= plot.top() - 1 && dPixel <= plot.bottom() + 1) {
            painter->drawLine(QLineF(plot.left(), dPixel, plot.right(), dPixel));
        }
    }
}

void TBandTool::DrawEdgeLabels(QCPPainter *painter)
{
    // Cleared first, so EdgeLabelRects reports empty rectangles whenever the labels are not drawn.
    FEdgeLabelRects = {};
    if (!FAxis || !visible() || !FEdgeLabelsVisible || FAxis->orientation() != Qt::Horizontal)
        return;
    const QRect plot = PlotRect();
    const std::array<double, 2> values{FStart, FEnd};
    std::array<double, 2> pixels{};
    for (size_t i = 0; i < 2; ++i) {
        pixels[i] = FAxis->coordToPixel(values[i]);
        // If either edge lies outside the plot, neither label is drawn.
        if (!std::isfinite(pixels[i]) || pixels[i] < plot.left() - 1 ||
            pixels[i] > plot.right() + 1)
            return;
    }
    const QFontMetrics metrics(painter->font());
    std::array<QString, 2> texts;
    for (size_t i = 0; i < 2; ++i)
        texts[i] = FLabelFormatter ? FLabelFormatter(values[i]) : Chart()->KeyText(values[i]);
    LabelPlacement::TBandLabelsInput in;
    in.dStartPixel = pixels[0];
    in.dEndPixel = pixels[1];
    in.StartSize = metrics.size(0, texts[0]);
    in.EndSize = metrics.size(0, texts[1]);
    in.Plot = QRectF(plot);
    if (FLabelObstacles) {
        // Only what lies where a label may go: within a label's width of either line.
        const double dReach = std::max(in.StartSize.width(), in.EndSize.width()) + 8;
        const double dLow = std::min(pixels[0], pixels[1]);
        const double dHigh = std::max(pixels[0], pixels[1]);
        in.Obstacles = FLabelObstacles(dLow - dReach, dLow + dReach);
        // The windows around the two lines are queried without asking twice for the same span:
        // lines at 100 and 300 with reach 60 query 40..160 and 240..360, while lines at 100 and
        // 150 query 40..160 and then only 160..210.
        if (dHigh - dReach > dLow + dReach) {
            std::vector<QRectF> more = FLabelObstacles(dHigh - dReach, dHigh + dReach);
            in.Obstacles.insert(in.Obstacles.end(), more.begin(), more.end());
        } else if (dHigh + dReach > dLow + dReach) {
            std::vector<QRectF> more = FLabelObstacles(dLow + dReach, dHigh + dReach);
            in.Obstacles.insert(in.Obstacles.end(), more.begin(), more.end());
        }
    }
    // One rectangle per label, start then end; empty ones are skipped below.
    FEdgeLabelRects = LabelPlacement::PlaceBandLabels(in);
    // A light ground keeps the dates readable over the curves and lines they cross.
    for (size_t i = 0; i < 2; ++i) {
        if (FEdgeLabelRects[i].isEmpty())
            continue;
        painter->fillRect(FEdgeLabelRects[i], QColor(255, 255, 255, 190));
        painter->setPen(Qt::black);
        painter->drawText(FEdgeLabelRects[i], Qt::AlignLeft | Qt::AlignTop, texts[i]);
    }
}
