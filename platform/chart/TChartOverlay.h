#pragma once
#include <functional>

#include "TChartTool.h"

// Base of the texts and marks painted over a chart (value rows, badges, messages): drawn on
// the buffered overlay layer over the whole chart, so that a mouse move repaints only the
// overlay, and drawn into rendered images like everything else. Override Paint, or give a
// function.
class TChartOverlay : public TChartTool
{
    Q_OBJECT
public:
    explicit TChartOverlay(TChart *chart, std::function<void(QCPPainter *)> paint = nullptr);

    void SetPaint(std::function<void(QCPPainter *)> paint) { FPaint = std::move(paint); }

protected:
    virtual void Paint(QCPPainter *painter);
    void draw(QCPPainter *painter) override { Paint(painter); }
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    // The whole chart, not only the plot.
    QRect clipRect() const override;

private:
    std::function<void(QCPPainter *)> FPaint;
};
