/*
 * Widget-free rules for the print preview: where a background picture goes, unit conversion,
 * shading, and margin hit-testing and dragging. MarginLinesRect, MarginAt and DraggedMargins
 * convert between paper millimetres and screen pixels with one scale, taken from the paper's
 * width. Room for the header and footer comes from TitleLineMm through SmallestTitleMargin, which
 * both SmallestTitleMargins and PageMarginsProblem use.
 */
#include "uPreviewRules.h"

#include <QFontMetricsF>
#include <QObject>
#include <QPainter>
#include <algorithm>
#include <cmath>

std::vector<QRectF> BackgroundPictureRects(TPageBackground::TMode Mode, const QSizeF &PictureSize,
                                           const QRectF &Paper)
{
    std::vector<QRectF> rects;
    // A zero or negative picture size or an empty paper gives no rectangles, which also keeps the
    // tile division below from dividing by zero.
    if (PictureSize.width() <= 0 || PictureSize.height() <= 0 || Paper.isEmpty())
        return rects;
    switch (Mode) {
    case TPageBackground::Stretched:
        rects.push_back(Paper);
        break;
    case TPageBackground::Centred:
        // A centred picture keeps its own size and may overhang the paper; the painter's clip cuts
        // the overhang. For example, 100x50 on paper 0,0,400x300 gives 150,125,100,50.
        rects.emplace_back(Paper.center().x() - PictureSize.width() / 2,
                           Paper.center().y() - PictureSize.height() / 2, PictureSize.width(),
                           PictureSize.height());
        break;
    case TPageBackground::Tiled: {
        // A tiny picture on a large page is still a bounded number of tiles.
        const QSizeF tile(std::max(PictureSize.width(), Paper.width() / 200),
                          std::max(PictureSize.height(), Paper.height() / 200));
        // The epsilon keeps an exact fit from gaining a sliver row or column through float noise:
        // paper 400 wide with tiles 100 wide gives 4 columns, not 5.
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
    // A picture mode without a picture paints nothing, not even the colour.
    if (Background.Picture.isNull())
        return;
    // The picture's dot size is scaled to painter units, so 100 dots at 3.0 become 300 units.
    const QSizeF size = QSizeF(Background.Picture.size()) * dPixelsPerPictureDot;
    Painter.save();
    // Clipping to the paper keeps centred and tiled pictures from spilling over; save and restore
    // give the caller's clip back.
    Painter.setClipRect(Paper, Qt::IntersectClip);
    for (const QRectF &r : BackgroundPictureRects(Background.Mode, size, Paper))
        Painter.drawImage(r, Background.Picture);
    Painter.restore();
}

double MmToUnit(double dMm, TMeasureUnit Unit)
{
    // Millimetres pass through unchanged; one inch is 25.4 mm.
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
    // Steps of 0.001 in (0.0254 mm) against 0.01 mm; PageMarginsProblem rounds to these.
    return Unit == TMeasureUnit::Inch ? 3 : 2;
}

namespace
{

double PxPerMm(const QRectF &PageOnScreen, const QSizeF &PaperMm)
{
    // Pixels per millimetre from the width alone, so both axes share one scale. A paper with no
    // width gives 0, which leaves MarginLinesRect's page unchanged and makes DraggedMargins return
    // its input.
    return PaperMm.width() > 0 ? PageOnScreen.width() / PaperMm.width() : 0;
}

} // namespace

QRectF MarginLinesRect(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                       const QMarginsF &MarginsMm)
{
    const double k = PxPerMm(PageOnScreen, PaperMm);
    // Example: an A4 page drawn at 0,0,210x297 px (k = 1) with 10 mm margins gives a body from
    // 10,10 to 200,287.
    return PageOnScreen.adjusted(MarginsMm.left() * k, MarginsMm.top() * k, -MarginsMm.right() * k,
                                 -MarginsMm.bottom() * k);
}

TMarginEdge MarginAt(const QRectF &PageOnScreen, const QSizeF &PaperMm, const QMarginsF &MarginsMm,
                     const QPointF &Pos, double dTolerance)
{
    // Empty paper, or a point outside the page grown by the tolerance on every side, grabs no
    // margin.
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
    // Distances start at the tolerance, and <= lets a later edge win a tie, so at equal distance
    // the edge later in Left, Top, Right, Bottom is chosen.
    double nearest = dTolerance;
    for (const auto &[edge, d] : distances)
        if (d <= nearest) {
            nearest = d;
            best = edge;
        }
    return best;
}

QMarginsF DraggedMargins(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                         const QMarginsF &MarginsMm, TMarginEdge Edge, const QPointF &Pos,
                         const QMarginsF &SmallestMm)
{
    const double k = PxPerMm(PageOnScreen, PaperMm);
    if (k <= 0)
        return MarginsMm;
    QMarginsF m = MarginsMm;
    // Pointer position in millimetres from the paper's top left corner.
    const double x = (Pos.x() - PageOnScreen.left()) / k, y = (Pos.y() - PageOnScreen.top()) / k;
    const auto limit = [](double dValue, double dSmallest, double dOpposite, double dPaper) {
        // A margin may grow only until MIN_BODY_MM is left beside the opposite margin, and never
        // below 0. The lower bound is SmallestMm's side capped by that largest value, so clamp
        // never gets a low bound above its high one. Example: paper 210 wide with right margin 30
        // gives largest 160, so a left drag to x = 170 gives 160.
        const double largest = std::max(0.0, dPaper - dOpposite - MIN_BODY_MM);
        return std::clamp(dValue, std::min(std::max(0.0, dSmallest), largest), largest);
    };
    switch (Edge) {
    case TMarginEdge::Left:
        m.setLeft(limit(x, SmallestMm.left(), m.right(), PaperMm.width()));
        break;
    case TMarginEdge::Right:
        // Right and bottom margins are measured back from the paper's far edge.
        m.setRight(limit(PaperMm.width() - x, SmallestMm.right(), m.left(), PaperMm.width()));
        break;
    case TMarginEdge::Top:
        m.setTop(limit(y, SmallestMm.top(), m.bottom(), PaperMm.height()));
        break;
    case TMarginEdge::Bottom:
        m.setBottom(limit(PaperMm.height() - y, SmallestMm.bottom(), m.top(), PaperMm.height()));
        break;
    case TMarginEdge::None:
        break;
    }
    return m;
}

QFont TitleFont(const TTitleBandStyle &Band, double dDpi)
{
    QFont f(Band.sFont);
    // The pixel size is scaled from 96 dpi to the device and kept at least 1: 11 px at 300 dpi
    // gives round(34.375) = 34.
    f.setPixelSize(std::max(1, int(std::lround(Band.iFontPixels * dDpi / 96.0))));
    f.setBold(Band.bBold);
    f.setItalic(Band.bItalic);
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double TitleLineMm(const TTitleBandStyle &Band)
{
    // Measured large, where rounding to whole pixels does not count.
    constexpr double dpi = 1200;
    const QFont f = TitleFont(Band, dpi);
    // The line height at 1200 dpi is divided by the scale actually applied (rounded pixel size
    // over the 96-dpi size), then turned into mm at 25.4 mm per 96 px. Example: 11 px becomes
    // round(137.5) = 138 px, a scale of 138/11.
    return QFontMetricsF(f).height() / (double(f.pixelSize()) / Band.iFontPixels) / 96.0 * 25.4;
}

QColor ShadeColour(const QColor &Colour, TShading Shading)
{
    // An invalid colour passes through unchanged, so a band with no background stays without one.
    if (Shading == TShading::Colour || !Colour.isValid())
        return Colour;
    // qGray's weighted luminance goes into all three channels; alpha is kept.
    const int g = qGray(Colour.rgb());
    return QColor(g, g, g, Colour.alpha());
}

QImage ShadeImage(const QImage &Image, TShading Shading)
{
    if (Shading == TShading::Colour || Image.isNull())
        return Image;
    // Conversion to 32-bit ARGB lets each scanline be read as QRgb values. Writing through the
    // non-const scanLine detaches, so the caller's image is untouched.
    QImage img = Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return img;
}

TPageBackground ShadeBackground(const TPageBackground &Background, TShading Shading)
{
    TPageBackground b = Background;
    b.Colour = ShadeColour(b.Colour, Shading);
    // Colour and picture are both shaded whatever the mode, so a later change of mode keeps the
    // shading.
    b.Picture = ShadeImage(b.Picture, Shading);
    return b;
}

QPointF CentringOffset(const QSizeF &Body, const QSizeF &Content, bool bHorizontally,
                       bool bVertically)
{
    const auto centre = [](double dRoom, double dSize, bool bOn) {
        // Content larger than the room gets offset 0: room 100 with content 60 gives 20, and
        // content 120 gives 0.
        return bOn ? std::max(0.0, (dRoom - dSize) / 2) : 0.0;
    };
    return QPointF(centre(Body.width(), Content.width(), bHorizontally),
                   centre(Body.height(), Content.height(), bVertically));
}

bool TitlesReversed(bool bReverseOnEvenPages, int iPage)
{
    // Page 1 is odd, so with the option on, pages 2, 4, 6 and so on swap their titles.
    return bReverseOnEvenPages && iPage % 2 == 0;
}

QMarginsF SmallestTitleMargins(const TPrintStyleOptions &Style)
{
    return QMarginsF(0, SmallestTitleMargin(Style.dHeaderBandMm, TitleLineMm(Style.Header)), 0,
                     SmallestTitleMargin(Style.dFooterBandMm, TitleLineMm(Style.Footer)));
}

double SmallestTitleMargin(double dBandMm, double dLineMm)
{
    // Example: a band of 5 mm and a line of 4 mm give 5 + 4 + 1.5 = 10.5 mm.
    return dBandMm + dLineMm + TITLE_GAP_MM;
}

QString PageMarginsProblem(const QSizeF &PaperMm, const QMarginsF &MarginsMm,
                           const TPrintStyleOptions *pStyle, double dHeaderLineMm,
                           double dFooterLineMm, TMeasureUnit Unit)
{
    // Shown rounded up, so that the margin named is one that is taken.
    const auto shown = [Unit](double dMm) {
        const double step = std::pow(10.0, -UnitDecimals(Unit));
        // Rounded up to the unit's last decimal. The millionth of a step keeps a value already on
        // a step from being pushed up by float noise: 10.5 mm is 0.41338 in, shown as 0.414 in.
        const double v = std::ceil(MmToUnit(dMm, Unit) / step - 1e-6) * step;
        return QString::number(v, 'f', UnitDecimals(Unit)) + UnitSuffix(Unit);
    };
    // The body check comes first, so a body under MIN_BODY_MM on either axis is reported before
    // any header or footer problem.
    if (PaperMm.width() - MarginsMm.left() - MarginsMm.right() < MIN_BODY_MM ||
        PaperMm.height() - MarginsMm.top() - MarginsMm.bottom() < MIN_BODY_MM)
        return QObject::tr("The margins leave no room on the paper.");
    // Without a style, only the body rule applies.
    if (!pStyle)
        return QString();
    const double top = SmallestTitleMargin(pStyle->dHeaderBandMm, dHeaderLineMm);
    // The 1e-9 tolerance lets a margin equal to the smallest one pass despite rounding; top is
    // checked before bottom, so only one problem is reported.
    if (MarginsMm.top() < top - 1e-9)
        return QObject::tr("The top margin leaves no room for the header: it must be at least %1.")
            .arg(shown(top));
    const double bottom = SmallestTitleMargin(pStyle->dFooterBandMm, dFooterLineMm);
    if (MarginsMm.bottom() < bottom - 1e-9)
        return QObject::tr(
                   "The bottom margin leaves no room for the footer: it must be at least %1.")
            .arg(shown(bottom));
    return QString();
}
