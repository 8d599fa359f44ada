/*
 * Draws a straight line across the plot at one value of its axis, with an optional text label, and
 * places such labels so they do not collide. A value axis with vertical orientation gives a
 * horizontal line, whose label sits at the right end. That label goes where the chart placed it
 * through SetPlacedLabelRect, or else where WantedLabelRect puts it. A key line draws its label
 * itself beside the line, at the top of the plot. SpreadLabels is the greedy placer: each wanted
 * rectangle keeps its spot if free, or else moves to the nearest free spot by the order it tries.
 */
#include "TColorLine.h"

#include "TChart.h"

#include <cmath>

TColorLine::TColorLine(TChart *chart, QCPAxis *axis, const QString &sLayer)
    : TChartTool(chart, sLayer), FAxis(axis)
{
}

QString TColorLine::LabelText() const
{
    // A formatter takes priority over the fixed label and gets the current value, so its text
    // follows each SetValue.
    return FLabelFormatter ? FLabelFormatter(FValue) : FLabel;
}

void TColorLine::draw(QCPPainter *painter)
{
    if (!FAxis)
        return;
    const double dPixel = Pixel();
    const QRect plot = PlotRect();
    if (!std::isfinite(dPixel))
        return;
    // A vertical axis maps values to heights, so its line runs horizontally.
    const bool bHorizontalLine = FAxis->orientation() == Qt::Vertical;
    // One pixel of slack keeps a line that sits exactly on the plot border visible. A line further
    // out draws nothing, its label included.
    if (bHorizontalLine ? (dPixel < plot.top() - 1 || dPixel > plot.bottom() + 1)
                        : (dPixel < plot.left() - 1 || dPixel > plot.right() + 1))
        return;
    painter->setPen(FPen);
    if (bHorizontalLine)
        painter->drawLine(QLineF(plot.left(), dPixel, plot.right(), dPixel));
    else
        painter->drawLine(QLineF(dPixel, plot.top(), dPixel, plot.bottom()));

    const QString sText = LabelText();
    if (sText.isEmpty())
        return;
    painter->setFont(FLabelFont);
    painter->setPen(FLabelColor);
    if (bHorizontalLine) {
        // An empty placed rectangle means no placement was given, so the label falls back to its
        // own wanted spot.
        const QRectF r = FPlacedLabel.isEmpty() ? WantedLabelRect() : FPlacedLabel;
        painter->drawText(r, Qt::AlignRight | Qt::AlignVCenter, sText);
    } else {
        const QFontMetrics metrics(FLabelFont);
        const QSize textSize = metrics.size(0, sText);
        // The label goes 4 px right of the line and flips to the left when it would pass the
        // plot's right edge. For example, with a line at 500, a width of 80 and a right edge of
        // 560, 584 > 560, so dLeft becomes 500 − 4 − 80 = 416.
        double dLeft = dPixel + 4;
        if (dLeft + textSize.width() > plot.right())
            dLeft = dPixel - 4 - textSize.width();
        const QRectF r(dLeft, plot.top() + 2, textSize.width(), textSize.height());
        // The date stands on a light ground, so that it stays readable over the points.
        painter->fillRect(r.adjusted(-2, 0, 2, 0), QColor(255, 255, 255, 210));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, sText);
    }
}

QRectF TColorLine::WantedLabelRect() const
{
    const QString sText = LabelText();
    // Only horizontal lines report a rectangle, because labels of vertical lines are placed in
    // draw and never take part in spreading.
    if (!FAxis || sText.isEmpty() || FAxis->orientation() != Qt::Vertical)
        return QRectF();
    const double dPixel = Pixel();
    if (!std::isfinite(dPixel))
        return QRectF();
    const QRect plot = PlotRect();
    const QSize textSize = QFontMetrics(FLabelFont).size(0, sText);
    // Right end, above the line (below it when the line is at the top).
    double dTop = dPixel - textSize.height() - 2;
    // For example, with the line at 30, a text height of 14 and the plot top at 20, dTop = 14 is
    // above the plot, so the label moves to 32, under the line.
    if (dTop < plot.top())
        dTop = dPixel + 2;
    return QRectF(plot.right() - textSize.width() - 4, dTop, textSize.width(), textSize.height());
}

QList<QRectF> SpreadLabels(const QList<QRectF> &Wanted, const QList<QRectF> &Obstacles,
                           const QRectF &Bounds)
{
    constexpr double Gap = 8;
    QList<QRectF> placed;
    // Obstacles seed the occupied list, and each placed label joins it, so later labels avoid
    // both.
    QList<QRectF> taken = Obstacles;
    const auto free = [&](const QRectF &r) {
        if (r.left() < Bounds.left() || r.right() > Bounds.right() || r.top() < Bounds.top() ||
            r.bottom() > Bounds.bottom())
            return false;
        for (const QRectF &t : std::as_const(taken))
            if (!t.isEmpty() && r.intersects(t))
                return false;
        return true;
    };
    for (const QRectF &w : Wanted) {
        QRectF chosen = w;
        if (!w.isEmpty()) {
            // Below the line is a label's height plus the two gaps around the line lower.
            const double below = w.height() + 4;
            bool bFound = false;
            // Columns step left by a label width plus Gap while the left edge stays inside Bounds.
            // Each column tries the label's own row, then below, then above.
            for (int k = 0; !bFound && w.left() - k * (w.width() + Gap) >= Bounds.left(); ++k)
                for (double dy : {0.0, below, -below}) {
                    const QRectF c = w.translated(-k * (w.width() + Gap), dy);
                    if (free(c)) {
                        chosen = c;
                        bFound = true;
                        break;
                    }
                }
            // The chosen rectangle is recorded even when nothing was free, so later labels still
            // steer around it.
            taken << chosen;
        }
        // Output keeps one entry per input, in input order, and empty inputs pass through
        // unchanged.
        placed << chosen;
    }
    return placed;
}
