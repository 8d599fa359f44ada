#include "TColorLine.h"

#include "TChart.h"

#include <cmath>

TColorLine::TColorLine(TChart *chart, QCPAxis *axis, const QString &sLayer)
    : TChartTool(chart, sLayer), FAxis(axis)
{
}

QString TColorLine::LabelText() const
{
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
    const bool bHorizontalLine = FAxis->orientation() == Qt::Vertical;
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
    const QFontMetrics metrics(FLabelFont);
    const QSize textSize = metrics.size(0, sText);
    if (bHorizontalLine) {
        // Right end, above the line (below it when the line is at the top).
        double dTop = dPixel - textSize.height() - 2;
        if (dTop < plot.top())
            dTop = dPixel + 2;
        painter->drawText(
            QRectF(plot.right() - textSize.width() - 4, dTop, textSize.width(), textSize.height()),
            Qt::AlignRight | Qt::AlignVCenter, sText);
    } else {
        double dLeft = dPixel + 4;
        if (dLeft + textSize.width() > plot.right())
            dLeft = dPixel - 4 - textSize.width();
        painter->drawText(QRectF(dLeft, plot.top() + 2, textSize.width(), textSize.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, sText);
    }
}
