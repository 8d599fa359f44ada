#pragma once
#include <QPointer>
#include <qcustomplot.h>

class TChart;

// Base of the chart tools (cursors, markers, lines, bands): a layerable of one chart,
// clipped to the plot rectangle, drawn on a chosen layer and so also in rendered images.
// Active is the tool's visibility.
class TChartTool : public QCPLayerable
{
    Q_OBJECT
public:
    TChartTool(TChart *chart, const QString &sLayer);

    TChart *Chart() const;
    bool Active() const { return visible(); }
    void SetActive(bool bActive) { setVisible(bActive); }
    // Repaints the tool's layer alone when it is buffered, else the whole chart.
    void Repaint();

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    QRect clipRect() const override;
    QRect PlotRect() const;
    // Pixel position of a value on an axis; NaN without an axis.
    static double ToPixel(const QCPAxis *axis, double dValue);
};
