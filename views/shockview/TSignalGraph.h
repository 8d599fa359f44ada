#pragma once
#include <qcustomplot.h>

// A line series for long signals. Filled round point symbols are stamped into one image per
// drawing instead of being painted one by one, so that tens of thousands of symbols cost a
// few milliseconds; they look like the chart's own non-antialiased symbols. Few symbols,
// other shapes and painters that are not raster images are drawn the usual way.
class TSignalGraph : public QCPGraph
{
    Q_OBJECT
public:
    TSignalGraph(QCPAxis *pKeyAxis, QCPAxis *pValueAxis);

    // Below this many symbols the chart draws them itself. A signal thinned to the plot's
    // pixels still leaves hundreds of them, each an antialiased ellipse to the chart.
    static constexpr int StampThreshold = 100;
    // How the last drawing drew its symbols.
    bool LastSymbolsStamped() const { return FLastStamped; }

protected:
    void drawScatterPlot(QCPPainter *pPainter, const QVector<QPointF> &Scatters,
                         const QCPScatterStyle &Style) const override;

private:
    bool Stamp(QCPPainter *pPainter, const QVector<QPointF> &Scatters,
               const QCPScatterStyle &Style) const;

    mutable bool FLastStamped = false;
};
