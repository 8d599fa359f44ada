#pragma once
#include <functional>

#include "TChartTool.h"

// A value cursor: a vertical line at a key (and optionally a horizontal one at a value),
// on the overlay layer so that moving it repaints only the overlay. It follows the mouse
// over the plot, or, with follow-mouse off, can be dragged by its line. Moves made by the
// user emit Changed; moves made by code only when asked.
class TValueCursor : public TChartTool
{
    Q_OBJECT
public:
    enum class TStyle { Vertical, Horizontal, Both };

    // Without axes it uses the chart's bottom and left axes.
    explicit TValueCursor(TChart *chart, QCPAxis *keyAxis = nullptr, QCPAxis *valueAxis = nullptr);

    QCPAxis *KeyAxis() const { return FKeyAxis; }
    QCPAxis *ValueAxis() const { return FValueAxis; }
    void SetAxes(QCPAxis *keyAxis, QCPAxis *valueAxis);

    double XValue() const { return FX; }
    double YValue() const { return FY; }
    void SetXValue(double dX, bool bNotify = false);
    void SetYValue(double dY, bool bNotify = false);
    void SetPosition(double dX, double dY, bool bNotify = false);

    TStyle Style() const { return FStyle; }
    void SetStyle(TStyle style) { FStyle = style; }
    QPen Pen() const { return FPen; }
    void SetPen(const QPen &pen) { FPen = pen; }

    bool FollowMouse() const { return FFollowMouse; }
    void SetFollowMouse(bool bFollow) { FFollowMouse = bFollow; }

    // The key's text in a box at the bottom of the plot.
    bool LabelVisible() const { return FLabelVisible; }
    void SetLabelVisible(bool bVisible) { FLabelVisible = bVisible; }
    // Default: the chart's key text.
    void SetLabelFormatter(std::function<QString(double)> formatter)
    {
        FLabelFormatter = std::move(formatter);
    }
    QString LabelText() const;

    // Grab distance around the line for dragging, in pixels.
    void SetGrabTolerance(int iPixels) { FGrabTolerance = iPixels; }

    double selectTest(const QPointF &pos, bool bOnlySelectable,
                      QVariant *details = nullptr) const override;

signals:
    void Changed(double dX, double dY);

protected:
    void draw(QCPPainter *painter) override;
    void mousePressEvent(QMouseEvent *event, const QVariant &details) override;
    void mouseMoveEvent(QMouseEvent *event, const QPointF &startPos) override;
    void mouseReleaseEvent(QMouseEvent *event, const QPointF &startPos) override;

private:
    void MoveTo(const QPointF &pixel);
    void ChartMouseMove(QMouseEvent *event);

    QPointer<QCPAxis> FKeyAxis;
    QPointer<QCPAxis> FValueAxis;
    double FX = 0;
    double FY = 0;
    TStyle FStyle = TStyle::Vertical;
    QPen FPen = QPen(Qt::black, 2, Qt::DotLine);
    bool FFollowMouse = true;
    bool FLabelVisible = false;
    std::function<QString(double)> FLabelFormatter;
    int FGrabTolerance = 4;
    bool FDragging = false;
};
