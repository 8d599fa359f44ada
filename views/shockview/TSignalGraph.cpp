/*
 * Overrides how a graph draws its point symbols. With at least StampThreshold symbols, Stamp tries
 * to rasterise every filled circle into one premultiplied ARGB image and draw it once. When Stamp
 * declines (another shape or brush, a non-raster engine, a rotating or shearing transform, or an
 * image that cannot be allocated), the base class draws the symbols itself. FLastStamped records
 * which path the last drawing took; it is mutable because drawing is const.
 */
#include "TSignalGraph.h"

#include <QPaintEngine>
#include <cmath>
#include <limits>
#include <vector>

TSignalGraph::TSignalGraph(QCPAxis *pKeyAxis, QCPAxis *pValueAxis) : QCPGraph(pKeyAxis, pValueAxis)
{
}

void TSignalGraph::drawScatterPlot(QCPPainter *pPainter, const QVector<QPointF> &Scatters,
                                   const QCPScatterStyle &Style) const
{
    // The && short-circuits: below the threshold Stamp is not called and FLastStamped becomes
    // false.
    FLastStamped = Scatters.size() >= StampThreshold && Stamp(pPainter, Scatters, Style);
    if (!FLastStamped)
        QCPGraph::drawScatterPlot(pPainter, Scatters, Style);
}

bool TSignalGraph::Stamp(QCPPainter *pPainter, const QVector<QPointF> &Scatters,
                         const QCPScatterStyle &Style) const
{
    // Only the brush colour is stamped; no outline in the pen colour is drawn, so other shapes and
    // brushes go to the base class.
    if (Style.shape() != QCPScatterStyle::ssCircle || Style.brush().style() != Qt::SolidPattern)
        return false;
    QPaintEngine *engine = pPainter->paintEngine();
    QPaintDevice *device = pPainter->device();
    // Only a plain raster target with at most a shift and a device pixel ratio.
    if (!engine || engine->type() != QPaintEngine::Raster || !device ||
        pPainter->transform().type() > QTransform::TxScale)
        return false;

    // The ratio is at least 1, so the image never has fewer pixels than the plot area it covers.
    const double dpr = std::max(1.0, device->devicePixelRatioF());
    const QRect clip = clipRect();
    // Returning true with an empty clip draws nothing, and keeps the base class from drawing
    // either.
    if (clip.isEmpty())
        return true;
    // Disc radius in device pixels: the symbol's size plus its outline.
    const double penWidth =
        Style.pen().style() == Qt::NoPen ? 0 : std::max(1.0, Style.pen().widthF());
    // Example: size 6, pen 1 and dpr 2 give (3 + 0.5) * 2 = 7 device pixels, so reach is 7.
    const double radius = (Style.size() / 2 + penWidth / 2) * dpr;
    const int reach = int(std::ceil(radius));

    // Row spans of the disc, from -reach to +reach.
    std::vector<int> half(size_t(2 * reach + 1), -1);
    // half holds the half-width of each disc row. For radius 7, it is 7 at dy = 0 and 0 at dy =
    // ±7; a row outside the disc holds -1 and is skipped.
    for (int dy = -reach; dy <= reach; ++dy) {
        const double w2 = radius * radius - double(dy) * dy;
        half[size_t(dy + reach)] = w2 < 0 ? -1 : int(std::floor(std::sqrt(w2)));
    }

    // Positions without the painter's shift (the chart moves antialiased drawing by half a
    // pixel); the image is drawn untransformed.
    const QTransform shift = pPainter->transform();
    QVector<QPointF> points(Scatters.size());
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (qsizetype i = 0; i < Scatters.size(); ++i) {
        const QPointF p = shift.map(Scatters[i]);
        points[i] = p;
        // Non-finite points stay in points but do not count in the bounding box; the stamping loop
        // skips them again.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) ||
        !std::isfinite(maxY))
        return true; // nothing drawable
    // The image covers the symbols' bounding box within the plot only.
    const QRect area = QRectF(QPointF(minX, minY), QPointF(maxX, maxY))
                           .adjusted(-reach - 1, -reach - 1, reach + 1, reach + 1)
                           .toAlignedRect()
                           .intersected(shift.mapRect(QRectF(clip)).toAlignedRect());
    if (area.isEmpty())
        return true;
    const int width = int(std::ceil(area.width() * dpr));
    const int height = int(std::ceil(area.height() * dpr));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(Qt::transparent);
    const QRgb pixel = qPremultiply(Style.brush().color().rgba());
    auto *bits = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));

    for (const QPointF &p : points) {
        const double fx = (p.x() - area.left()) * dpr, fy = (p.y() - area.top()) * dpr;
        if (!std::isfinite(fx) || !std::isfinite(fy))
            continue;
        // The pixel whose square holds the point's centre.
        const int cx = int(std::floor(fx)), cy = int(std::floor(fy));
        // A centre more than reach outside the image cannot touch it.
        if (cx < -reach || cy < -reach || cx > width + reach || cy > height + reach)
            continue;
        for (int dy = -reach; dy <= reach; ++dy) {
            const int y = cy + dy;
            const int h = half[size_t(dy + reach)];
            if (h < 0 || y < 0 || y >= height)
                continue;
            // Each row span is clipped to the image and written as raw pixels without blending, so
            // overlapping discs simply overwrite each other in the same colour.
            const int x0 = std::max(0, cx - h), x1 = std::min(width - 1, cx + h);
            if (x0 <= x1)
                std::fill(bits + y * stride + x0, bits + y * stride + x1 + 1, pixel);
        }
    }
    // With the ratio set, the image covers the area in logical pixels. The transform is reset
    // because the positions already include the shift.
    image.setDevicePixelRatio(dpr);
    pPainter->save();
    pPainter->resetTransform();
    pPainter->drawImage(area.topLeft(), image);
    pPainter->restore();
    return true;
}
