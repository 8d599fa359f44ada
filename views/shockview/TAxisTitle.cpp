/*
 * Draws a left axis' title as its own layerable on the axes layer, rotated to read upwards. The
 * axis keeps its label in transparent colour so that the layout still reserves the margin, while
 * this object draws the text in the colour taken from the axis. The text sits at the outer edge of
 * the margin, either centred or starting at the lower end.
 */
#include "TAxisTitle.h"

TAxisTitle::TAxisTitle(QCPAxis *pAxis)
    : QCPLayerable(pAxis->parentPlot(), QStringLiteral("axes")), FAxis(pAxis),
      FColor(pAxis->labelColor())
{
    pAxis->setLabelColor(Qt::transparent);
    pAxis->setSelectedLabelColor(Qt::transparent);
}

void TAxisTitle::applyDefaultAntialiasingHint(QCPPainter *pPainter) const
{
    pPainter->setAntialiasing(true);
}

void TAxisTitle::draw(QCPPainter *pPainter)
{
    if (!FAxis || !FAxis->visible() || FAxis->label().isEmpty() || !FAxis->axisRect())
        return;
    const QCPAxisRect *rect = FAxis->axisRect();
    const QString sText = FAxis->label();
    const QFontMetricsF metrics(FAxis->labelFont());
    const double dHeight = metrics.height();
    const double dWidth = metrics.horizontalAdvance(sText);
    const double dLength = rect->height();
    // The axis' own label sits at the outer edge of the axis' margin.
    const double dLeft =
        rect->left() - FAxis->offset() - (rect->margins().left() - FAxis->padding());
    const double dBottom = rect->bottom() + 1;

    const double dStart = FCentred ? (dLength - dWidth) / 2 : 0;
    // After rotating by -90, drawing x runs upwards from dBottom: with dBottom 300, axis height
    // 200, text 80 and centred, dStart is 60 and the span is 160 to 240.
    FLastSpan = {dBottom - dStart - dWidth, dBottom - dStart};

    pPainter->save();
    pPainter->setFont(FAxis->labelFont());
    pPainter->setPen(FColor);
    pPainter->translate(dLeft, dBottom);
    pPainter->rotate(-90);
    pPainter->drawText(QRectF(dStart, 0, std::max(dWidth, dLength - dStart), dHeight),
                       Qt::TextDontClip | Qt::AlignLeft | Qt::AlignVCenter, sText);
    pPainter->restore();
}
