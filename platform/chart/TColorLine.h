#pragma once
#include <QFont>
#include <QList>
#include <QRectF>
#include <functional>

#include "TChartTool.h"

// A line at a value of one axis across the plot: horizontal on a value axis (alarm limits),
// vertical on a key axis (time lines). Moving it to another axis, the parking axis
// included, moves it with its series. An optional label names it ("Min", "Max T").
class TColorLine : public TChartTool
{
    Q_OBJECT
public:
    TColorLine(TChart *chart, QCPAxis *axis, const QString &sLayer = QStringLiteral("tools"));

    QCPAxis *Axis() const { return FAxis; }
    void SetAxis(QCPAxis *axis) { FAxis = axis; }
    double Value() const { return FValue; }
    void SetValue(double dValue) { FValue = dValue; }

    QPen Pen() const { return FPen; }
    void SetPen(const QPen &pen) { FPen = pen; }
    void SetColor(const QColor &color) { FPen.setColor(color); }

    QString LabelText() const;
    void SetLabel(const QString &sLabel) { FLabel = sLabel; }
    // A formatter makes the label show the line's value (a time line's date).
    void SetLabelFormatter(std::function<QString(double)> formatter)
    {
        FLabelFormatter = std::move(formatter);
    }
    QColor LabelColor() const { return FLabelColor; }
    void SetLabelColor(const QColor &color) { FLabelColor = color; }
    void SetLabelFont(const QFont &font) { FLabelFont = font; }

    // Pixel position of the line; NaN without an axis.
    double Pixel() const { return ToPixel(FAxis, FValue); }

    // Where the label of a line along a value axis goes by itself (right end, above the
    // line); empty when it is not drawn.
    QRectF WantedLabelRect() const;
    // Where the label goes instead, chosen by the chart so that labels do not cover each
    // other; an empty rectangle gives the label back its own place.
    void SetPlacedLabelRect(const QRectF &Rect) { FPlacedLabel = Rect; }

protected:
    void draw(QCPPainter *painter) override;

private:
    QPointer<QCPAxis> FAxis;
    double FValue = 0;
    QPen FPen = QPen(Qt::red, 2, Qt::DashLine);
    QString FLabel;
    std::function<QString(double)> FLabelFormatter;
    QColor FLabelColor = Qt::red;
    QFont FLabelFont;
    QRectF FPlacedLabel;
};

// Label rectangles moved so that none covers another or an obstacle: each keeps its place
// when free, else tries below its line, then steps leftwards along it, staying in Bounds.
// One that finds no free place keeps its own.
QList<QRectF> SpreadLabels(const QList<QRectF> &Wanted, const QList<QRectF> &Obstacles,
                           const QRectF &Bounds);
