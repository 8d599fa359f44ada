/*
 * Paints the given function, or an overridden Paint, on the overlay layer, antialiased and clipped
 * to the whole viewport rather than to the plot.
 */
#include "TChartOverlay.h"

#include "TChart.h"

TChartOverlay::TChartOverlay(TChart *chart, std::function<void(QCPPainter *)> paint)
    : TChartTool(chart, TChart::OverlayLayer), FPaint(std::move(paint))
{
}

void TChartOverlay::Paint(QCPPainter *painter)
{
    if (FPaint)
        FPaint(painter);
}

void TChartOverlay::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(true);
}

QRect TChartOverlay::clipRect() const
{
    return parentPlot() ? parentPlot()->viewport() : QRect();
}
