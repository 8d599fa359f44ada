#pragma once
#include "TChartTool.h"

// A marker at a point of the chart (the selected event, a scope cursor): a shape at a key
// and value, optionally with lines across the plot through it.
class TPointMarker : public TChartTool
{
    Q_OBJECT
public:
    enum class TShape { Circle, Diamond, Rectangle, Scope, Cross };

    TPointMarker(TChart *chart, QCPAxis *keyAxis = nullptr, QCPAxis *valueAxis = nullptr,
                 const QString &sLayer = QStringLiteral("tools"));

    QCPAxis *KeyAxis() const { return FKeyAxis; }
    QCPAxis *ValueAxis() const { return FValueAxis; }
    void SetAxes(QCPAxis *keyAxis, QCPAxis *valueAxis);

    double XValue() const { return FX; }
    double YValue() const { return FY; }
    void SetPosition(double dX, double dY);
    QPointF Pixel() const;

    TShape Shape() const { return FShape; }
    void SetShape(TShape shape) { FShape = shape; }
    int HalfSize() const { return FHalfSize; }
    void SetHalfSize(int iPixels) { FHalfSize = std::max(0, iPixels); }
    QPen Pen() const { return FPen; }
    void SetPen(const QPen &pen) { FPen = pen; }
    QBrush Brush() const { return FBrush; }
    void SetBrush(const QBrush &brush) { FBrush = brush; }
    // Lines across the whole plot through the point.
    void SetCrossLines(bool bVertical, bool bHorizontal)
    {
        FVerticalLine = bVertical;
        FHorizontalLine = bHorizontal;
    }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override;
    void draw(QCPPainter *painter) override;
    void DrawMarker(QCPPainter *painter, const QPointF &center) const;

private:
    QPointer<QCPAxis> FKeyAxis;
    QPointer<QCPAxis> FValueAxis;
    double FX = 0;
    double FY = 0;
    TShape FShape = TShape::Circle;
    int FHalfSize = 6;
    QPen FPen = QPen(Qt::red, 1);
    QBrush FBrush = Qt::NoBrush;
    bool FVerticalLine = false;
    bool FHorizontalLine = false;
};

// Marks the point of a series nearest to the mouse (a ring around it and, with a line pen,
// a line from the mouse to it). Works on graphs, bars, curves and point series.
class TNearestPointTool : public TPointMarker
{
    Q_OBJECT
public:
    TNearestPointTool(TChart *chart, QCPAbstractPlottable *series);

    QCPAbstractPlottable *Series() const { return FSeries; }
    void SetSeries(QCPAbstractPlottable *series);
    // The pen of the line from the mouse to the point; Qt::NoPen for none.
    QPen LinePen() const { return FLinePen; }
    void SetLinePen(const QPen &pen) { FLinePen = pen; }
    // How far from the mouse a point may be, in pixels.
    void SetMaxDistance(double dPixels) { FMaxDistance = dPixels; }

    // The point marked, -1 when none.
    int PointIndex() const { return FIndex; }
    // Looks for the point nearest to a pixel position, as a mouse move does.
    void UpdateAt(const QPointF &pixel);
    void Reset();

signals:
    void Changed(int iIndex);

protected:
    void draw(QCPPainter *painter) override;

private:
    QPointer<QCPAbstractPlottable> FSeries;
    QPen FLinePen = Qt::NoPen;
    double FMaxDistance = std::numeric_limits<double>::infinity();
    int FIndex = -1;
    QPointF FMouse;
};
