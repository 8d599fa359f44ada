/*
 * Implements a point series whose keys, values and labels live in a shared TData block that a
 * linked series may use too; Detach gives a linked series its own copy before any change to them,
 * while per-point colours and symbols always belong to this series. Drawing asks CandidateRange
 * for the indexes that can reach the clip rectangle, sorts the visible points into batches of
 * equal colour and symbol, and paints each batch either by stamping one prepared image or symbol
 * by symbol. Marks are drawn last, after LabelPlacement::SpreadBoxes has moved them apart. Clicked
 * serves both selectTest and the ClickPointer signal, and getValueRange keeps a cached min and max
 * in the shared data.
 */
#include "TPointSeries.h"

#include "TLabelPlacement.h"

#include <QHash>
#include <QPainterPath>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace
{

// Marks a point that takes the series colour (a fully transparent near-black no caller
// would pick on purpose).
constexpr QRgb kSeriesColor = 0x00000001u;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Groups larger than this are stamped from a prepared image on raster devices.
constexpr size_t kStampThreshold = 32;
// Only this many groups get a pixel map against drawing a position twice: a series that
// gives every point its own colour must not allocate one map a point.
constexpr size_t kMaxDedupedBatches = 16;

// Scales an alpha by the opacity left after a transparency percentage, in integer steps; for
// example alpha 255 at 40 % gives 255 * 60 / 100 = 153.
int WithAlpha(int iAlpha, int iTransparency)
{
    return iAlpha * (100 - iTransparency) / 100;
}

// Packs colour and symbol into one hash key: RGBA in the top 32 bits, the shape in bits 28 to 31
// and the half width and height in 14 bits each, clamped at 0x3FFF. A red 4x4 circle thus gives
// (rgba << 32) | (1 << 28) | (4 << 14) | 4.
quint64 BatchKey(QRgb rgba, const TPointSymbol &symbol)
{
    return (quint64(rgba) << 32) | (quint64(int(symbol.Shape)) << 28) |
           (quint64(std::min(symbol.iHalfWidth, 0x3FFF)) << 14) |
           quint64(std::min(symbol.iHalfHeight, 0x3FFF));
}

// Line shapes have no area to fill, so they are stroked in the point's colour rather than with the
// outline pen.
bool IsLineShape(TPointShape shape)
{
    return shape == TPointShape::Cross || shape == TPointShape::DiagCross;
}

} // namespace

TPointSeries::TPointSeries(QCPAxis *keyAxis, QCPAxis *valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis), FData(QSharedPointer<TData>::create())
{
    // With stNone, selectTest reports no hit when asked only about selectable items, so
    // QCustomPlot's selection never takes points of this series.
    setSelectable(QCP::stNone);
    setPen(QPen(FColor));
    setBrush(QBrush(FColor));
    // Turns the chart's plottable click on this series into ClickPointer, but only for an index
    // that is still a valid point.
    connect(parentPlot(), &QCustomPlot::plottableClick, this,
            [this](QCPAbstractPlottable *series, int iIndex, QMouseEvent *event) {
                if (series == this && iIndex >= 0 && iIndex < Count())
                    emit ClickPointer(iIndex, event);
            });
}

TPointSeries::~TPointSeries() = default;

int TPointSeries::Count() const
{
    return int(FData->Keys.size());
}

bool TPointSeries::KeysSorted() const
{
    return FData->bSorted;
}

// Only a linked series copies; an unlinked one edits its block in place, so series that use it as
// their source see the change.
void TPointSeries::Detach()
{
    if (!FDataSource)
        return;
    FData = QSharedPointer<TData>::create(*FData);
    FDataSource = nullptr;
}

// A key below the previous one, or a NaN key (the comparison fails), clears bSorted for good; only
// Clear sets it back.
int TPointSeries::AddXY(double dX, double dY, const QString &sLabel, const QColor &color)
{
    Detach();
    TData &data = *FData;
    const int iIndex = int(data.Keys.size());
    if (iIndex > 0 && !(dX >= data.Keys.back()))
        data.bSorted = false;
    data.Keys.push_back(dX);
    data.Values.push_back(dY);
    // Labels stay empty until the first non-empty label, which pads them with empty strings up to
    // its index; a first label at index 3 makes four entries.
    if (!sLabel.isEmpty() || !data.Labels.empty()) {
        data.Labels.resize(size_t(iIndex));
        data.Labels.push_back(sLabel);
    }
    // The cached value range only grows while it is valid; once invalid it stays so until
    // getValueRange rebuilds it with a full scan.
    if (data.bValueRangeValid && std::isfinite(dY)) {
        data.dMinValue = std::min(data.dMinValue, dY);
        data.dMaxValue = std::max(data.dMaxValue, dY);
    } else if (iIndex == 0) {
        data.bValueRangeValid = false;
    }
    // The colour is set after the push so that SetPointColor's index check accepts the new point.
    if (color.isValid())
        SetPointColor(iIndex, color);
    return iIndex;
}

void TPointSeries::Clear()
{
    // A linked series starts on a fresh empty block instead of emptying the source's points; an
    // unlinked one is cleared in place, which empties series linked to it as well.
    if (FDataSource) {
        FDataSource = nullptr;
        FData = QSharedPointer<TData>::create();
    } else {
        *FData = TData();
    }
    FColors.clear();
    FSymbols.clear();
    FMaxPointHalfSize = 0;
}

void TPointSeries::Reserve(int iCount)
{
    if (iCount <= 0)
        return;
    // Detaching first makes the reservation land in this series' own copy and not in a block
    // shared with others.
    Detach();
    FData->Keys.reserve(size_t(iCount));
    FData->Values.reserve(size_t(iCount));
}

double TPointSeries::XValue(int iIndex) const
{
    return iIndex >= 0 && iIndex < Count() ? FData->Keys[size_t(iIndex)] : kNaN;
}

double TPointSeries::YValue(int iIndex) const
{
    return iIndex >= 0 && iIndex < Count() ? FData->Values[size_t(iIndex)] : kNaN;
}

void TPointSeries::SetYValue(int iIndex, double dY)
{
    if (iIndex < 0 || iIndex >= Count())
        return;
    Detach();
    FData->Values[size_t(iIndex)] = dY;
    // The old value may have been the minimum or maximum, so the cache can no longer be trusted.
    FData->bValueRangeValid = false;
}

QString TPointSeries::Label(int iIndex) const
{
    return iIndex >= 0 && size_t(iIndex) < FData->Labels.size() ? FData->Labels[size_t(iIndex)]
                                                                : QString();
}

void TPointSeries::SetLabel(int iIndex, const QString &sLabel)
{
    if (iIndex < 0 || iIndex >= Count())
        return;
    Detach();
    // The first label set pads the labels to one per point, keeping the rule that they are empty
    // or full length.
    if (FData->Labels.size() <= size_t(iIndex))
        FData->Labels.resize(size_t(Count()));
    FData->Labels[size_t(iIndex)] = sLabel;
}

void TPointSeries::SetColor(const QColor &color)
{
    if (!color.isValid())
        return;
    FColor = color;
    setPen(QPen(color));
    setBrush(QBrush(color));
}

QColor TPointSeries::PointColor(int iIndex) const
{
    if (iIndex < 0 || iIndex >= Count())
        return QColor();
    // A missing entry or a kSeriesColor entry falls back to the series colour, so points without a
    // colour follow SetColor.
    if (size_t(iIndex) < FColors.size() && FColors[size_t(iIndex)] != kSeriesColor)
        return QColor::fromRgba(FColors[size_t(iIndex)]);
    return FColor;
}

void TPointSeries::SetPointColor(int iIndex, const QColor &color)
{
    if (iIndex < 0 || iIndex >= Count())
        return;
    // New entries start as kSeriesColor, so padding gives no colour to the points in between.
    if (FColors.size() <= size_t(iIndex))
        FColors.resize(size_t(Count()), kSeriesColor);
    // An invalid colour returns the point to the series colour. A real colour whose bits equal the
    // marker is stored as 0 instead; it is also fully transparent, so it looks the same but is not
    // taken for "none".
    QRgb rgba = color.isValid() ? color.rgba() : kSeriesColor;
    if (color.isValid() && rgba == kSeriesColor)
        rgba = 0;
    FColors[size_t(iIndex)] = rgba;
}

void TPointSeries::ResetPointColors()
{
    FColors.clear();
}

void TPointSeries::SetTransparency(int iPercent)
{
    FTransparency = std::clamp(iPercent, 0, 100);
}

void TPointSeries::SetSymbol(const TPointSymbol &symbol)
{
    FSymbol = symbol;
}

void TPointSeries::SetPointSymbol(int iIndex, const TPointSymbol &symbol)
{
    if (iIndex < 0 || iIndex >= Count())
        return;
    if (FSymbols.size() <= size_t(iIndex))
        FSymbols.resize(size_t(Count()));
    FSymbols[size_t(iIndex)] = symbol;
    // The maximum only grows; replacing a large symbol with a small one keeps the wider search
    // reach until ResetPointSymbols or Clear.
    FMaxPointHalfSize = std::max({FMaxPointHalfSize, symbol.iHalfWidth, symbol.iHalfHeight});
}

void TPointSeries::ResetPointSymbols()
{
    FSymbols.clear();
    FMaxPointHalfSize = 0;
}

TPointSymbol TPointSeries::EffectiveSymbol(int iIndex) const
{
    // The handler sees the symbol after the point's own has replaced the series one. It runs for
    // each candidate point in every draw, click test and SymbolRects call.
    TPointSymbol symbol = FSymbol;
    if (iIndex >= 0 && size_t(iIndex) < FSymbols.size() && FSymbols[size_t(iIndex)])
        symbol = *FSymbols[size_t(iIndex)];
    if (FOnGetPointerStyle)
        FOnGetPointerStyle(iIndex, symbol);
    return symbol;
}

QString TPointSeries::MarkText(int iIndex) const
{
    QString sText = Label(iIndex);
    if (FOnGetMarkText)
        FOnGetMarkText(iIndex, sText);
    return sText;
}

void TPointSeries::SetDataSource(TPointSeries *source)
{
    if (source == this)
        return;
    if (!source) {
        Detach();
        return;
    }
    // Walks the chain of sources to refuse a loop: after B.SetDataSource(A), A.SetDataSource(B)
    // finds A itself behind B and does nothing.
    for (TPointSeries *s = source; s; s = s->FDataSource)
        if (s == this)
            return; // a loop of sources
    FDataSource = source;
    // The keys, values and labels are shared from here on, but colours are copied only once; later
    // colour changes in the source do not follow.
    FData = source->FData;
    FColors = source->FColors;
}

QPointF TPointSeries::PointPixel(int iIndex) const
{
    // Callers drop such NaN pixels with isfinite checks.
    if (!mKeyAxis || !mValueAxis || iIndex < 0 || iIndex >= Count())
        return QPointF(kNaN, kNaN);
    return coordsToPixels(FData->Keys[size_t(iIndex)], FData->Values[size_t(iIndex)]);
}

int TPointSeries::MaxHalfSize() const
{
    const int iSize = std::max({FSymbol.iHalfWidth, FSymbol.iHalfHeight, FMaxPointHalfSize});
    // A style handler may enlarge symbols; leave room for that.
    return FOnGetPointerStyle ? 4 * iSize + 8 : iSize;
}

TIndexRange TPointSeries::CandidateRange(double dFromPixel, double dToPixel) const
{
    // Unsorted keys allow no binary search, so every point is a candidate; an empty series gives
    // an empty range.
    if (!KeysSorted())
        return Count() > 0 ? TIndexRange{0, Count() - 1} : TIndexRange{};
    const double dA = mKeyAxis->pixelToCoord(dFromPixel);
    const double dB = mKeyAxis->pixelToCoord(dToPixel);
    // The pixel ends are ordered after conversion because a reversed or vertical axis can turn the
    // larger pixel into the smaller key.
    return ChartSeries::IndexRange(this, std::min(dA, dB), std::max(dA, dB));
}

bool TPointSeries::InKeyRange(int iIndex) const
{
    if (!FKeyRangeOnly || !mKeyAxis)
        return true;
    const double dKey = XValue(iIndex);
    return dKey >= mKeyAxis->range().lower && dKey <= mKeyAxis->range().upper;
}

int TPointSeries::Clicked(const QPointF &pixel, double dTolerance) const
{
    if (!mKeyAxis || !mValueAxis || Count() == 0 || FTransparency >= 100 || !visible())
        return -1;
    // The key span searched covers the widest symbol plus the tolerance and one pixel; half size 4
    // and tolerance 2 search 7 pixels on either side of the mouse.
    const double dReach = MaxHalfSize() + std::max(0.0, dTolerance) + 1;
    const bool bHorizontal = mKeyAxis->orientation() == Qt::Horizontal;
    const double dKeyPixel = bHorizontal ? pixel.x() : pixel.y();
    const TIndexRange range = CandidateRange(dKeyPixel - dReach, dKeyPixel + dReach);
    int iBest = -1;
    double dBest = std::numeric_limits<double>::infinity();
    for (int i = range.iFirst; !range.IsEmpty() && i <= range.iLast; ++i) {
        const TPointSymbol symbol = EffectiveSymbol(i);
        if (!symbol.IsDrawn() || !InKeyRange(i))
            continue;
        const QPointF p = PointPixel(i);
        const double dx = std::abs(p.x() - pixel.x());
        const double dy = std::abs(p.y() - pixel.y());
        // Each point is then tested against its own symbol box grown by the tolerance, so a small
        // symbol is not hit from afar.
        if (!(dx <= symbol.iHalfWidth + dTolerance && dy <= symbol.iHalfHeight + dTolerance))
            continue;
        const double dDistance = std::hypot(dx, dy);
        // With <= an equal distance goes to the later index, which is drawn on top.
        if (dDistance <= dBest) {
            dBest = dDistance;
            iBest = i;
        }
    }
    return iBest;
}

double TPointSeries::selectTest(const QPointF &pos, bool bOnlySelectable, QVariant *details) const
{
    if (bOnlySelectable && mSelectable == QCP::stNone)
        return -1;
    const int iIndex = Clicked(pos);
    if (iIndex < 0)
        return -1;
    // The detail is a one-point selection [i, i+1), from which QCustomPlot takes the clicked
    // index.
    if (details)
        details->setValue(QCPDataSelection(QCPDataRange(iIndex, iIndex + 1)));
    // Zero means a direct hit, the smallest distance a plottable can report.
    return 0;
}

QCPRange TPointSeries::getKeyRange(bool &bFoundRange, QCP::SignDomain inSignDomain) const
{
    const TData &data = *FData;
    // Sorted keys with finite ends give the range from the first and last key without a scan.
    if (inSignDomain == QCP::sdBoth && data.bSorted && !data.Keys.empty() &&
        std::isfinite(data.Keys.front()) && std::isfinite(data.Keys.back())) {
        bFoundRange = true;
        return QCPRange(data.Keys.front(), data.Keys.back());
    }
    bFoundRange = false;
    QCPRange range;
    // The slow path skips non-finite keys and keys outside the requested sign domain.
    for (double dKey : data.Keys) {
        if (!std::isfinite(dKey) || (inSignDomain == QCP::sdPositive && dKey <= 0) ||
            (inSignDomain == QCP::sdNegative && dKey >= 0))
            continue;
        if (!bFoundRange)
            range = QCPRange(dKey, dKey);
        else
            range.expand(dKey);
        bFoundRange = true;
    }
    return range;
}

QCPRange TPointSeries::getValueRange(bool &bFoundRange, QCP::SignDomain inSignDomain,
                                     const QCPRange &inKeyRange) const
{
    const TData &data = *FData;
    // A default QCPRange stands for "no key restriction", and only then may the cache be used or
    // filled.
    const bool bAllKeys = inKeyRange == QCPRange();
    if (inSignDomain == QCP::sdBoth && bAllKeys && data.bValueRangeValid) {
        bFoundRange = true;
        return QCPRange(data.dMinValue, data.dMaxValue);
    }
    bFoundRange = false;
    QCPRange range;
    for (size_t i = 0; i < data.Values.size(); ++i) {
        const double dValue = data.Values[i];
        if (!std::isfinite(dValue) || (inSignDomain == QCP::sdPositive && dValue <= 0) ||
            (inSignDomain == QCP::sdNegative && dValue >= 0))
            continue;
        if (!bAllKeys && !inKeyRange.contains(data.Keys[i]))
            continue;
        if (!bFoundRange)
            range = QCPRange(dValue, dValue);
        else
            range.expand(dValue);
        bFoundRange = true;
    }
    // Only a full, unrestricted scan that found a value refills the cache. It lives in the shared
    // block, so linked series share it too.
    if (inSignDomain == QCP::sdBoth && bAllKeys && bFoundRange) {
        data.bValueRangeValid = true;
        data.dMinValue = range.lower;
        data.dMaxValue = range.upper;
    }
    return range;
}

// Draws one symbol centred on c with the painter's current pen and brush; Triangle points up on
// screen (smaller y) and DownTriangle down.
void TPointSeries::DrawSymbol(QPainter *painter, const QPointF &c, const TPointSymbol &symbol)
{
    const double w = symbol.iHalfWidth;
    const double h = symbol.iHalfHeight;
    switch (symbol.Shape) {
    case TPointShape::None:
        break;
    case TPointShape::Circle:
        painter->drawEllipse(c, w, h);
        break;
    case TPointShape::Rectangle:
        painter->drawRect(QRectF(c.x() - w, c.y() - h, 2 * w, 2 * h));
        break;
    case TPointShape::Diamond: {
        const QPointF points[] = {
            {c.x(), c.y() - h}, {c.x() + w, c.y()}, {c.x(), c.y() + h}, {c.x() - w, c.y()}};
        painter->drawPolygon(points, 4);
        break;
    }
    case TPointShape::Triangle: {
        const QPointF points[] = {
            {c.x(), c.y() - h}, {c.x() + w, c.y() + h}, {c.x() - w, c.y() + h}};
        painter->drawPolygon(points, 3);
        break;
    }
    case TPointShape::DownTriangle: {
        const QPointF points[] = {
            {c.x(), c.y() + h}, {c.x() + w, c.y() - h}, {c.x() - w, c.y() - h}};
        painter->drawPolygon(points, 3);
        break;
    }
    case TPointShape::Cross:
        painter->drawLine(QPointF(c.x() - w, c.y()), QPointF(c.x() + w, c.y()));
        painter->drawLine(QPointF(c.x(), c.y() - h), QPointF(c.x(), c.y() + h));
        break;
    case TPointShape::DiagCross:
        painter->drawLine(QPointF(c.x() - w, c.y() - h), QPointF(c.x() + w, c.y() + h));
        painter->drawLine(QPointF(c.x() - w, c.y() + h), QPointF(c.x() + w, c.y() - h));
        break;
    }
}

void TPointSeries::draw(QCPPainter *painter)
{
    // Cleared first so that a draw that returns early leaves no stale mark boxes.
    FMarkRects.clear();
    if (!mKeyAxis || !mValueAxis || Count() == 0 || FTransparency >= 100)
        return;
    const QRect clip = clipRect();
    const int iReach = MaxHalfSize() + 2;
    const bool bHorizontal = mKeyAxis->orientation() == Qt::Horizontal;
    // The span along the key axis is widened by the largest symbol so that points centred just
    // outside the plot still show their part inside.
    const TIndexRange range = bHorizontal
                                  ? CandidateRange(clip.left() - iReach, clip.right() + iReach)
                                  : CandidateRange(clip.top() - iReach, clip.bottom() + iReach);
    if (range.IsEmpty())
        return;

    struct TBatch {
        QRgb Rgba;
        TPointSymbol Symbol;
        std::vector<QPointF> Points;
        std::vector<bool> Used; // one a pixel of the grown clip rectangle
    };
    std::vector<TBatch> batches;
    QHash<quint64, size_t> batchOf;
    // One bool per pixel of the widened clip area.
    const QRect area = clip.adjusted(-iReach, -iReach, iReach, iReach);
    const size_t iAreaSize = size_t(area.width()) * size_t(area.height());

    for (int i = range.iFirst; i <= range.iLast; ++i) {
        const TPointSymbol symbol = EffectiveSymbol(i);
        if (!symbol.IsDrawn() || !InKeyRange(i))
            continue;
        const QPointF p = PointPixel(i);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        const int x = int(std::lround(p.x()));
        const int y = int(std::lround(p.y()));
        // A point is dropped when its symbol box, around the rounded centre, misses the clip
        // rectangle.
        if (x + symbol.iHalfWidth < clip.left() || x - symbol.iHalfWidth > clip.right() ||
            y + symbol.iHalfHeight < clip.top() || y - symbol.iHalfHeight > clip.bottom())
            continue;
        QColor color = PointColor(i);
        // The handler starts from the stored colour, and its result is used only for this draw.
        if (FOnGetPointColor)
            FOnGetPointColor(i, color);
        const QRgb rgba = color.rgba();
        const quint64 iKey = BatchKey(rgba, symbol);
        auto found = batchOf.constFind(iKey);
        size_t iBatch;
        if (found == batchOf.constEnd()) {
            iBatch = batches.size();
            batchOf.insert(iKey, iBatch);
            // Only the first kMaxDedupedBatches batches get a pixel map; later batches may paint
            // the same position more than once.
            batches.push_back(
                {rgba, symbol, {}, std::vector<bool>(iBatch < kMaxDedupedBatches ? iAreaSize : 0)});
        } else {
            iBatch = found.value();
        }
        TBatch &batch = batches[iBatch];
        // The cell is (y - top) * width + (x - left). A second point of the same batch that rounds
        // to a used cell would paint identically, so it is skipped.
        if (!batch.Used.empty() && area.contains(x, y)) {
            const size_t iCell =
                size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left());
            if (batch.Used[iCell])
                continue;
            batch.Used[iCell] = true;
        }
        batch.Points.emplace_back(x, y);
    }

    QPaintDevice *device = painter->device();
    const int iDeviceType = device ? device->devType() : 0;
    // Stamping with drawImage matches direct drawing only on pixel devices whose transform is at
    // most a translation.
    const bool bRaster = (iDeviceType == QInternal::Image || iDeviceType == QInternal::Pixmap ||
                          iDeviceType == QInternal::Widget) &&
                         painter->transform().type() <= QTransform::TxTranslate;
    const double dRatio = device ? device->devicePixelRatioF() : 1.0;

    for (const TBatch &batch : batches) {
        QColor fill = QColor::fromRgba(batch.Rgba);
        fill.setAlpha(WithAlpha(fill.alpha(), FTransparency));
        QPen pen = FPointerPen;
        // Line shapes get a pen in the fill colour, at least one pixel wide; other shapes keep the
        // outline pen with its alpha scaled the same way.
        if (IsLineShape(batch.Symbol.Shape)) {
            pen = QPen(fill, std::max(1.0, FPointerPen.widthF()));
        } else if (pen.style() != Qt::NoPen) {
            QColor outline = pen.color();
            outline.setAlpha(WithAlpha(outline.alpha(), FTransparency));
            pen.setColor(outline);
        }
        if (bRaster && batch.Points.size() > kStampThreshold) {
            // A 4x4 symbol with a 1-pixel pen gives iHalf 6 and a 13-pixel side, scaled by the
            // device pixel ratio so the stamp stays sharp.
            const int iHalf = std::max(batch.Symbol.iHalfWidth, batch.Symbol.iHalfHeight) +
                              int(std::ceil(pen.widthF())) + 1;
            const int iSide = 2 * iHalf + 1;
            QImage stamp(QSize(iSide, iSide) * dRatio, QImage::Format_ARGB32_Premultiplied);
            stamp.setDevicePixelRatio(dRatio);
            stamp.fill(Qt::transparent);
            {
                // The scope ends stampPainter before the image is used, since an image still being
                // painted on cannot be drawn.
                QPainter stampPainter(&stamp);
                stampPainter.setRenderHint(QPainter::Antialiasing, painter->antialiasing());
                stampPainter.setPen(pen);
                stampPainter.setBrush(fill);
                DrawSymbol(&stampPainter, QPointF(iHalf + 0.5, iHalf + 0.5), batch.Symbol);
            }
            for (const QPointF &p : batch.Points)
                painter->drawImage(QPointF(p.x() - iHalf - 0.5, p.y() - iHalf - 0.5), stamp);
        } else {
            painter->setPen(pen);
            painter->setBrush(fill);
            for (const QPointF &p : batch.Points)
                DrawSymbol(painter, p, batch.Symbol);
        }
    }

    // Marks come after all symbols so that their boxes lie on top.
    if (FMarksVisible)
        DrawMarks(painter, range);
}

void TPointSeries::DrawMarks(QCPPainter *painter, const TIndexRange &range) const
{
    const QRect clip = clipRect();
    const QFontMetrics metrics(FMarkFont);
    painter->setFont(FMarkFont);
    constexpr int kArrow = 8;
    constexpr int kPadding = 2;
    struct TMark {
        QPointF Point;
        int iHalfHeight;
        QString sText;
    };
    std::vector<TMark> marks;
    std::vector<LabelPlacement::TAnchoredBox> boxes;
    // Only drawn points inside the clip with non-empty mark text get a box, sized as the text plus
    // padding and anchored the symbol's half height plus the arrow above the point.
    for (int i = range.iFirst; i <= range.iLast; ++i) {
        const TPointSymbol symbol = EffectiveSymbol(i);
        if (!symbol.IsDrawn() || !InKeyRange(i))
            continue;
        const QString sText = MarkText(i);
        if (sText.isEmpty())
            continue;
        const QPointF p = PointPixel(i);
        if (!clip.contains(p.toPoint()))
            continue;
        const QSize textSize = metrics.size(0, sText);
        marks.push_back({p, symbol.iHalfHeight, sText});
        boxes.push_back(
            {p, QSizeF(textSize.width() + 2 * kPadding, textSize.height() + 2 * kPadding),
             double(symbol.iHalfHeight + kArrow), QSizeF(symbol.iHalfWidth, symbol.iHalfHeight)});
    }
    // Marks of neighbouring points would cover each other, and those near an edge be cut.
    const std::vector<QRectF> placed = LabelPlacement::SpreadBoxes(boxes, QRectF(clip));
    // SpreadBoxes returns one rectangle per box in the same order; an empty one means no room was
    // found.
    for (size_t k = 0; k < marks.size(); ++k) {
        const QRectF &box = placed[k];
        if (box.isEmpty())
            continue;
        FMarkRects.push_back(box);
        const TMark &m = marks[k];
        // The leader from the symbol's edge to the nearest side of the box.
        const bool bBelow = box.top() > m.Point.y();
        // The leader leaves the symbol's top or bottom edge, toward the side where the box ended
        // up, and meets that box's nearest edge with x clamped into the box.
        const QPointF from(m.Point.x(), m.Point.y() + (bBelow ? m.iHalfHeight : -m.iHalfHeight));
        const QPointF to(std::clamp(m.Point.x(), box.left(), box.right()),
                         bBelow ? box.top() : box.bottom());
        painter->setPen(QPen(Qt::gray, 1));
        painter->drawLine(from, to);
        painter->setBrush(FMarkBrush);
        painter->drawRect(box);
        painter->setPen(FMarkTextColor);
        painter->drawText(box, Qt::AlignCenter, m.sText);
    }
}

std::vector<QRectF> TPointSeries::SymbolRects(double dFromPixel, double dToPixel) const
{
    std::vector<QRectF> out;
    if (!mKeyAxis || !mValueAxis || Count() == 0 || FTransparency >= 100 || !visible())
        return out;
    const TIndexRange range = CandidateRange(dFromPixel, dToPixel);
    if (range.IsEmpty())
        return out;
    const bool bHorizontal = mKeyAxis->orientation() == Qt::Horizontal;
    QSet<quint64> seen;
    // Unlike draw, positions are deduplicated across all colours and symbols: the first point that
    // rounds to a pixel gives the rectangle.
    for (int i = range.iFirst; i <= range.iLast; ++i) {
        const TPointSymbol symbol = EffectiveSymbol(i);
        if (!symbol.IsDrawn() || !InKeyRange(i))
            continue;
        const QPointF p = PointPixel(i);
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        const double dKey = bHorizontal ? p.x() : p.y();
        // CandidateRange may return all points or a slightly wider range, so each key pixel is
        // checked against the span again.
        if (dKey < std::min(dFromPixel, dToPixel) || dKey > std::max(dFromPixel, dToPixel))
            continue;
        // x and y are packed as 32-bit halves; negative coordinates wrap but stay distinct.
        const quint64 iCell =
            (quint64(quint32(std::lround(p.x()))) << 32) | quint32(std::lround(p.y()));
        if (seen.contains(iCell))
            continue;
        seen.insert(iCell);
        out.emplace_back(p.x() - symbol.iHalfWidth, p.y() - symbol.iHalfHeight,
                         2 * symbol.iHalfWidth, 2 * symbol.iHalfHeight);
    }
    return out;
}

void TPointSeries::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    TPointSymbol symbol = FSymbol;
    // Half sizes are clamped so that the symbol fits the icon; a 16x10 rect gives iMax 4, so a 6x6
    // symbol is drawn 4x4.
    const int iMax = int(std::min(rect.width(), rect.height()) / 2) - 1;
    symbol.iHalfWidth = std::clamp(symbol.iHalfWidth, 1, std::max(1, iMax));
    symbol.iHalfHeight = std::clamp(symbol.iHalfHeight, 1, std::max(1, iMax));
    // The icon uses the series symbol and colour only, without per-point symbols, handlers or
    // transparency.
    painter->setPen(IsLineShape(symbol.Shape) ? QPen(FColor) : FPointerPen);
    painter->setBrush(FColor);
    DrawSymbol(painter, rect.center(), symbol);
}
