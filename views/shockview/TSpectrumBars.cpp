/*
 * Replaces how bars are drawn when DrawEnvelope accepts them: a horizontal key axis, data present,
 * no stacking, a width in plot coordinates, and bars narrower than EnvelopeBelowPixels. Otherwise
 * DrawEnvelope returns false and the base class draws each bar. FLastEnvelope records which way
 * the last drawing went.
 */
#include "TSpectrumBars.h"

#include <cmath>
#include <limits>
#include <vector>

TSpectrumBars::TSpectrumBars(QCPAxis *pKeyAxis, QCPAxis *pValueAxis) : QCPBars(pKeyAxis, pValueAxis)
{
}

void TSpectrumBars::draw(QCPPainter *pPainter)
{
    FLastEnvelope = DrawEnvelope(pPainter);
    if (!FLastEnvelope)
        QCPBars::draw(pPainter);
}

bool TSpectrumBars::DrawEnvelope(QCPPainter *pPainter)
{
    QCPAxis *keyAxis = mKeyAxis.data();
    QCPAxis *valueAxis = mValueAxis.data();
    if (!keyAxis || !valueAxis || keyAxis->orientation() != Qt::Horizontal ||
        mDataContainer->isEmpty() || mBarBelow || mBarAbove || widthType() != wtPlotCoords)
        return false;
    // Example: a width of 0.5 on an axis of 0.2 per pixel is 2.5 pixels, not below 2, so the bars
    // are drawn one by one.
    const double pixelWidth = std::abs(keyAxis->coordToPixel(width()) - keyAxis->coordToPixel(0));
    if (!(pixelWidth < EnvelopeBelowPixels))
        return false;

    const QRect clip = clipRect();
    if (clip.isEmpty())
        return true;
    const int left = clip.left(), columns = clip.width();
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    // NaN marks a column that no bar touches; such columns are left unpainted.
    std::vector<double> top(size_t(columns), none), bottom(size_t(columns), none);

    QCPBarsDataContainer::const_iterator begin, end;
    getVisibleDataBounds(begin, end);
    const double basePixel = valueAxis->coordToPixel(mBaseValue);
    const double half = width() / 2;
    for (auto it = begin; it != end; ++it) {
        const double v = it->value;
        if (std::isnan(v) || std::isnan(it->key))
            continue;
        const double x0 = keyAxis->coordToPixel(it->key - half);
        const double x1 = keyAxis->coordToPixel(it->key + half);
        const double y = valueAxis->coordToPixel(v);
        const double lo = std::min(y, basePixel), hi = std::max(y, basePixel);
        // Example: x0 = 10.3, x1 = 11.7, left = 0 give columns 10 to 11; the -1 keeps a bar from
        // claiming the column its right edge only reaches.
        const int c0 = std::max(0, int(std::floor(std::min(x0, x1))) - left);
        const int c1 = std::min(columns - 1, int(std::ceil(std::max(x0, x1))) - 1 - left);
        for (int c = c0; c <= c1; ++c) {
            double &t = top[size_t(c)], &b = bottom[size_t(c)];
            // Each column keeps the smallest top pixel and the largest bottom pixel of all the
            // bars touching it, measured from the base value.
            t = std::isnan(t) ? lo : std::min(t, lo);
            b = std::isnan(b) ? hi : std::max(b, hi);
        }
    }

    pPainter->save();
    pPainter->setAntialiasing(false);
    // Without a brush, the pen colour fills the columns.
    const QBrush brush = mBrush.style() == Qt::NoBrush ? QBrush(mPen.color()) : mBrush;
    for (int c = 0; c < columns; ++c) {
        const double t = top[size_t(c)];
        if (std::isnan(t))
            continue;
        const double b = bottom[size_t(c)];
        // At least one pixel, as a bar's outline would be.
        pPainter->fillRect(
            QRectF(left + c, std::floor(t), 1, std::max(1.0, std::ceil(b) - std::floor(t))), brush);
    }
    pPainter->restore();
    return true;
}
