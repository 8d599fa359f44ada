#pragma once
#include <array>
#include <functional>
#include <vector>

#include "TChartTool.h"

// A shaded range of one axis across the plot: a vertical strip on a key axis (a time
// window), a horizontal strip on a value axis (an alarm zone). Drawn behind the series on
// the buffered "bands" layer unless another layer is given.
class TColorBand : public TChartTool
{
    Q_OBJECT
public:
    TColorBand(TChart *chart, QCPAxis *axis, const QString &sLayer = QStringLiteral("bands"));

    QCPAxis *Axis() const { return FAxis; }
    void SetAxis(QCPAxis *axis) { FAxis = axis; }
    double StartValue() const { return FStart; }
    double EndValue() const { return FEnd; }
    void SetStartValue(double dStart) { FStart = dStart; }
    void SetEndValue(double dEnd) { FEnd = dEnd; }

    QBrush Brush() const { return FBrush; }
    void SetBrush(const QBrush &brush) { FBrush = brush; }
    // A colour with a transparency of 0 (opaque) .. 100 (invisible) percent.
    void SetColor(const QColor &color, int iTransparency = 0);
    QPen Pen() const { return FPen; }
    void SetPen(const QPen &pen) { FPen = pen; }

    // The band's rectangle in pixels, clipped to the plot; empty when outside it.
    QRectF PixelRect() const;

protected:
    void draw(QCPPainter *painter) override;

    QPointer<QCPAxis> FAxis;
    double FStart = 0;
    double FEnd = 0;
    QBrush FBrush = QBrush(QColor(0, 0, 0, 30));
    QPen FPen = Qt::NoPen;
};

// The navigator's band: a key range whose body can be dragged and whose edges can be
// dragged to resize it, kept inside the axis range and at least a minimum width wide.
// User drags emit Dragging (while the body moves), Dragged, Resizing (while an edge moves)
// and Resized; setting the band from code emits only what it is asked to.
class TBandTool : public TColorBand
{
    Q_OBJECT
public:
    enum class TNotify { None, Dragging, Resized };
    enum class TPart { None, Body, StartEdge, EndEdge };

    TBandTool(TChart *chart, QCPAxis *keyAxis = nullptr);

    void SetBand(double dStart, double dEnd, TNotify notify = TNotify::None);

    bool AllowDrag() const { return FAllowDrag; }
    void SetAllowDrag(bool bAllow) { FAllowDrag = bAllow; }
    bool AllowResize() const { return FAllowResize; }
    void SetAllowResize(bool bAllow) { FAllowResize = bAllow; }
    // Minimum width in key units kept while the user resizes.
    double MinWidth() const { return FMinWidth; }
    void SetMinWidth(double dWidth) { FMinWidth = std::max(0.0, dWidth); }
    // Grab distance around the edges, in pixels.
    void SetEdgeTolerance(int iPixels) { FEdgeTolerance = std::max(1, iPixels); }

    QPen LinePen() const { return FLinePen; }
    void SetLinePen(const QPen &pen) { FLinePen = pen; }
    // The edges' key texts at the top of the plot.
    bool EdgeLabelsVisible() const { return FEdgeLabelsVisible; }
    void SetEdgeLabelsVisible(bool bVisible) { FEdgeLabelsVisible = bVisible; }
    void SetLabelFormatter(std::function<QString(double)> formatter)
    {
        FLabelFormatter = std::move(formatter);
    }
    // What the edge labels should not cover: the pixel rectangles of the marks drawn between
    // two pixel positions of the key axis.
    using TLabelObstacles = std::function<std::vector<QRectF>(double dFrom, double dTo)>;
    void SetLabelObstacles(TLabelObstacles obstacles) { FLabelObstacles = std::move(obstacles); }
    // Where the start and the end label were drawn last; empty when not drawn.
    std::array<QRectF, 2> EdgeLabelRects() const { return FEdgeLabelRects; }

    // Which part of the band a pixel position grabs.
    TPart PartAt(const QPointF &pixel) const;
    bool IsDragging() const { return FDragPart != TPart::None; }
    // Repaints the band's layer and that of its edge dates alone (a band moved by code).
    void RepaintBand();

    double selectTest(const QPointF &pos, bool bOnlySelectable,
                      QVariant *details = nullptr) const override;

signals:
    void Dragging(double dStart, double dEnd);
    void Dragged(double dStart, double dEnd);
    void Resizing(double dStart, double dEnd);
    void Resized(double dStart, double dEnd);

protected:
    void draw(QCPPainter *painter) override;
    void mousePressEvent(QMouseEvent *event, const QVariant &details) override;
    void mouseMoveEvent(QMouseEvent *event, const QPointF &startPos) override;
    void mouseReleaseEvent(QMouseEvent *event, const QPointF &startPos) override;

private:
    friend class TBandEdgeLabels;
    // The edge dates, drawn by a companion on a layer above the series.
    void DrawEdgeLabels(QCPPainter *painter);
    double KeyAt(const QPointF &pixel) const;
    void DragTo(const QPointF &pixel);
    void UpdateHoverCursor(QMouseEvent *event);

    bool FAllowDrag = true;
    bool FAllowResize = true;
    double FMinWidth = 0;
    int FEdgeTolerance = 4;
    QPen FLinePen = QPen(Qt::black, 2);
    bool FEdgeLabelsVisible = true;
    std::function<QString(double)> FLabelFormatter;
    TLabelObstacles FLabelObstacles;
    std::array<QRectF, 2> FEdgeLabelRects{};
    QPointer<TChartTool> FEdgeLabels;

    TPart FDragPart = TPart::None;
    bool FMoved = false;
    QPointF FPressPixel;
    double FPressKey = 0;
    double FPressStart = 0;
    double FPressEnd = 0;
    bool FCursorSet = false;
};
