#pragma once
#include <QFont>
#include <QPointer>
#include <QSharedPointer>
#include <functional>
#include <optional>
#include <qcustomplot.h>
#include <vector>

#include "TSeriesSearch.h"

enum class TPointShape {
    None,
    Circle,
    Rectangle,
    Diamond,
    Triangle,
    DownTriangle,
    Cross,
    DiagCross
};

// The symbol of a point; the sizes are half the width and height in pixels.
struct TPointSymbol {
    TPointShape Shape = TPointShape::Circle;
    int iHalfWidth = 4;
    int iHalfHeight = 4;
    bool IsDrawn() const { return Shape != TPointShape::None && iHalfWidth > 0 && iHalfHeight > 0; }
    bool operator==(const TPointSymbol &other) const = default;
};

// A point series for up to hundreds of thousands of points, each with its own colour,
// symbol and text label, with marks (a text box above a point) and click hit-testing.
//
// Drawing skips the points outside the visible key range (binary search when the keys
// are in order), groups the points by colour and symbol and draws each pixel position of
// a group once.
//
// A series may take its points from another (SetDataSource): both then share the keys,
// values and labels, while colours, symbols and marks stay each series' own. Changing the
// points of a linked series unlinks it first.
class TPointSeries : public QCPAbstractPlottable
{
    Q_OBJECT
public:
    using TGetPointerStyle = std::function<void(int iValueIndex, TPointSymbol &symbol)>;
    using TGetMarkText = std::function<void(int iValueIndex, QString &sMarkText)>;
    // The colour a point is drawn in, starting from its own; its stored colour stays.
    using TGetPointColor = std::function<void(int iValueIndex, QColor &color)>;

    // Registers itself with the chart of the axes, which owns it.
    TPointSeries(QCPAxis *keyAxis, QCPAxis *valueAxis);
    ~TPointSeries() override;

    // Points.
    int Count() const;
    int AddXY(double dX, double dY, const QString &sLabel = QString(),
              const QColor &color = QColor());
    void Clear();
    void Reserve(int iCount);
    double XValue(int iIndex) const;
    double YValue(int iIndex) const;
    void SetYValue(int iIndex, double dY);
    QString Label(int iIndex) const;
    void SetLabel(int iIndex, const QString &sLabel);
    bool KeysSorted() const;

    // Colours: a point without its own colour is drawn in the series colour.
    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);
    QColor PointColor(int iIndex) const;
    void SetPointColor(int iIndex, const QColor &color);
    void ResetPointColors();
    // 0 (opaque) .. 100 (invisible, but still in the axis ranges).
    int Transparency() const { return FTransparency; }
    void SetTransparency(int iPercent);

    // Symbols: the series symbol, a point's own symbol, then the handler's word.
    TPointSymbol Symbol() const { return FSymbol; }
    void SetSymbol(const TPointSymbol &symbol);
    void SetPointSymbol(int iIndex, const TPointSymbol &symbol);
    void ResetPointSymbols();
    void SetOnGetPointerStyle(TGetPointerStyle handler) { FOnGetPointerStyle = std::move(handler); }
    void SetOnGetPointColor(TGetPointColor handler) { FOnGetPointColor = std::move(handler); }
    TPointSymbol EffectiveSymbol(int iIndex) const;
    // The symbol outline; Qt::NoPen for none.
    QPen PointerPen() const { return FPointerPen; }
    void SetPointerPen(const QPen &pen) { FPointerPen = pen; }

    // Marks: by default a point's mark shows its label; a handler may change the text.
    bool MarksVisible() const { return FMarksVisible; }
    void SetMarksVisible(bool bVisible) { FMarksVisible = bVisible; }
    void SetOnGetMarkText(TGetMarkText handler) { FOnGetMarkText = std::move(handler); }
    bool HasMarkTextHandler() const { return bool(FOnGetMarkText); }
    QString MarkText(int iIndex) const;
    void SetMarkFont(const QFont &font) { FMarkFont = font; }
    void SetMarkTextColor(const QColor &color) { FMarkTextColor = color; }
    void SetMarkBrush(const QBrush &brush) { FMarkBrush = brush; }
    // The boxes of the marks as last drawn, moved apart and into the plot; a mark that
    // found no room is not among them.
    const std::vector<QRectF> &MarkRects() const { return FMarkRects; }

    // The pixel rectangles of the drawn symbols whose key lies between two pixel positions
    // of the key axis, one for each pixel position; none while the series is invisible.
    std::vector<QRectF> SymbolRects(double dFromPixel, double dToPixel) const;

    // Only points whose key lies within the key axis's range are drawn and can be clicked;
    // one at an end of the range is cut by the plot's frame. Off: a point just outside the
    // range shows the part of its symbol that reaches into the plot.
    bool KeyRangeOnly() const { return FKeyRangeOnly; }
    void SetKeyRangeOnly(bool bOn) { FKeyRangeOnly = bOn; }

    // Data source.
    void SetDataSource(TPointSeries *source);
    TPointSeries *DataSource() const { return FDataSource; }

    // The point whose symbol covers a pixel (grown by dTolerance pixels), the nearest
    // centre winning and the later point on a tie; -1 when none. Points without a symbol
    // cannot be hit.
    int Clicked(const QPointF &pixel, double dTolerance = 0) const;
    QPointF PointPixel(int iIndex) const;
    int FirstDisplayedIndex() const { return ChartSeries::FirstDisplayedIndex(this); }
    int LastVisibleIndex() const { return ChartSeries::LastVisibleIndex(this); }

    // QCPAbstractPlottable
    double selectTest(const QPointF &pos, bool bOnlySelectable,
                      QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &bFoundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool &bFoundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

signals:
    // A click (press and release without moving) on a point.
    void ClickPointer(int iValueIndex, QMouseEvent *event);

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;

private:
    struct TData {
        std::vector<double> Keys;
        std::vector<double> Values;
        std::vector<QString> Labels; // empty or one a point
        bool bSorted = true;
        mutable bool bValueRangeValid = false;
        mutable double dMinValue = 0;
        mutable double dMaxValue = 0;
    };

    void Detach();
    // Whether point i may be drawn as far as the key range goes.
    bool InKeyRange(int iIndex) const;
    // Keys range of the points possibly drawn in a pixel span along the key axis.
    TIndexRange CandidateRange(double dFromPixel, double dToPixel) const;
    int MaxHalfSize() const;
    static void DrawSymbol(QPainter *painter, const QPointF &center, const TPointSymbol &symbol);
    void DrawMarks(QCPPainter *painter, const TIndexRange &range) const;

    QSharedPointer<TData> FData;
    QPointer<TPointSeries> FDataSource;
    QColor FColor = QColor(0x82, 0x9B, 0xFE);
    std::vector<QRgb> FColors; // one a point; kSeriesColor for none
    int FTransparency = 0;
    bool FKeyRangeOnly = false;
    TGetPointColor FOnGetPointColor;
    TPointSymbol FSymbol;
    std::vector<std::optional<TPointSymbol>> FSymbols;
    int FMaxPointHalfSize = 0;
    QPen FPointerPen = QPen(Qt::black, 1);
    TGetPointerStyle FOnGetPointerStyle;
    bool FMarksVisible = false;
    TGetMarkText FOnGetMarkText;
    QFont FMarkFont;
    QColor FMarkTextColor = Qt::black;
    QBrush FMarkBrush = QBrush(QColor(0xFF, 0xFF, 0xE1));
    mutable std::vector<QRectF> FMarkRects;
};
