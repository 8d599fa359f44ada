/*
 * Ties a layerable to a TChart: tools draw without antialiasing by default, are clipped to the
 * axis rectangle, and repaint either their own buffered layer or the whole chart.
 */
#include "TChartTool.h"

#include "TChart.h"

#include <limits>

TChartTool::TChartTool(TChart *chart, const QString &sLayer) : QCPLayerable(chart, sLayer) {}

TChart *TChartTool::Chart() const
{
    return static_cast<TChart *>(parentPlot());
}

void TChartTool::Repaint()
{
    // A buffered layer redraws from its own buffer without a chart replot; otherwise the chart
    // replot is queued.
    if (layer() && layer()->mode() == QCPLayer::lmBuffered)
        layer()->replot();
    else if (Chart())
        Chart()->replot(QCustomPlot::rpQueuedReplot);
}

void TChartTool::applyDefaultAntialiasingHint(QCPPainter *painter) const
{
    painter->setAntialiasing(false);
}

QRect TChartTool::clipRect() const
{
    return PlotRect();
}

QRect TChartTool::PlotRect() const
{
    return parentPlot() && parentPlot()->axisRect() ? parentPlot()->axisRect()->rect() : QRect();
}

double TChartTool::ToPixel(const QCPAxis *axis, double dValue)
{
    return axis ? axis->coordToPixel(dValue) : std::numeric_limits<double>::quiet_NaN();
}
