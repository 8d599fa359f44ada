#include "uPreviewRules.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

std::vector<QRectF> BackgroundPictureRects(TPageBackground::TMode Mode, const QSizeF &PictureSize,
                                           const QRectF &Paper)
{
    std::vector<QRectF> rects;
    if (PictureSize.width() <= 0 || PictureSize.height() <= 0 || Paper.isEmpty())
        return rects;
    switch (Mode) {
    case TPageBackground::Stretched:
        rects.push_back(Paper);
        break;
    case TPageBackground::Centred:
        rects.emplace_back(Paper.center().x() - PictureSize.width() / 2,
                           Paper.center().y() - PictureSize.height() / 2, PictureSize.width(),
                           PictureSize.height());
        break;
    case TPageBackground::Tiled: {
        // A tiny picture on a large page is still a bounded number of tiles.
        const QSizeF tile(std::max(PictureSize.width(), Paper.width() / 200),
                          std::max(PictureSize.height(), Paper.height() / 200));
        const int columns = int(std::ceil(Paper.width() / tile.width() - 1e-9));
        const int rows = int(std::ceil(Paper.height() / tile.height() - 1e-9));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                rects.emplace_back(
                    QPointF(Paper.left() + c * tile.width(), Paper.top() + r * tile.height()),
                    tile);
        break;
    }
    case TPageBackground::None:
    case TPageBackground::SolidColour:
        break;
    }
    return rects;
}

void PaintPageBackground(QPainter &Painter, const QRectF &Paper, const TPageBackground &Background,
                         double dPixelsPerPictureDot)
{
    if (Background.Mode == TPageBackground::None)
        return;
    if (Background.Mode == TPageBackground::SolidColour) {
        Painter.fillRect(Paper, Background.Colour);
        return;
    }
    if (Background.Picture.isNull())
        return;
    const QSizeF size = QSizeF(Background.Picture.size()) * dPixelsPerPictureDot;
    Painter.save();
    Painter.setClipRect(Paper, Qt::IntersectClip);
    for (const QRectF &r : BackgroundPictureRects(Background.Mode, size, Paper))
        Painter.drawImage(r, Background.Picture);
    Painter.restore();
}

double MmToUnit(double dMm, TMeasureUnit Unit)
{
    return Unit == TMeasureUnit::Inch ? dMm / 25.4 : dMm;
}

double UnitToMm(double dValue, TMeasureUnit Unit)
{
    return Unit == TMeasureUnit::Inch ? dValue * 25.4 : dValue;
}

QString UnitSuffix(TMeasureUnit Unit)
{
    return Unit == TMeasureUnit::Inch ? QStringLiteral(" in") : QStringLiteral(" mm");
}

int UnitDecimals(TMeasureUnit Unit)
{
    return Unit == TMeasureUnit::Inch ? 3 : 2;
}

namespace
{

double PxPerMm(const QRectF &PageOnScreen, const QSizeF &PaperMm)
{
    return PaperMm.width() > 0 ? PageOnScreen.width() / PaperMm.width() : 0;
}

} // namespace

QRectF MarginLinesRect(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                       const QMarginsF &MarginsMm)
{
    const double k = PxPerMm(PageOnScreen, PaperMm);
    return PageOnScreen.adjusted(MarginsMm.left() * k, MarginsMm.top() * k, -MarginsMm.right() * k,
                                 -MarginsMm.bottom() * k);
}

TMarginEdge MarginAt(const QRectF &PageOnScreen, const QSizeF &PaperMm, const QMarginsF &MarginsMm,
                     const QPointF &Pos, double dTolerance)
{
    if (PaperMm.isEmpty() ||
        !PageOnScreen.adjusted(-dTolerance, -dTolerance, dTolerance, dTolerance).contains(Pos))
        return TMarginEdge::None;
    const QRectF body = MarginLinesRect(PageOnScreen, PaperMm, MarginsMm);
    const std::pair<TMarginEdge, double> distances[] = {
        {TMarginEdge::Left, std::abs(Pos.x() - body.left())},
        {TMarginEdge::Top, std::abs(Pos.y() - body.top())},
        {TMarginEdge::Right, std::abs(Pos.x() - body.right())},
        {TMarginEdge::Bottom, std::abs(Pos.y() - body.bottom())}};
    TMarginEdge best = TMarginEdge::None;
    double nearest = dTolerance;
    for (const auto &[edge, d] : distances)
        if (d <= nearest) {
            nearest = d;
            best = edge;
        }
    return best;
}

QMarginsF DraggedMargins(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                         const QMarginsF &MarginsMm, TMarginEdge Edge, const QPointF &Pos)
{
    const double k = PxPerMm(PageOnScreen, PaperMm);
    if (k <= 0)
        return MarginsMm;
    QMarginsF m = MarginsMm;
    const double x = (Pos.x() - PageOnScreen.left()) / k, y = (Pos.y() - PageOnScreen.top()) / k;
    const auto limit = [](double dValue, double dOpposite, double dPaper) {
        return std::clamp(dValue, 0.0, std::max(0.0, dPaper - dOpposite - MIN_BODY_MM));
    };
    switch (Edge) {
    case TMarginEdge::Left:
        m.setLeft(limit(x, m.right(), PaperMm.width()));
        break;
    case TMarginEdge::Right:
        m.setRight(limit(PaperMm.width() - x, m.left(), PaperMm.width()));
        break;
    case TMarginEdge::Top:
        m.setTop(limit(y, m.bottom(), PaperMm.height()));
        break;
    case TMarginEdge::Bottom:
        m.setBottom(limit(PaperMm.height() - y, m.top(), PaperMm.height()));
        break;
    case TMarginEdge::None:
        break;
    }
    return m;
}
