#pragma once
// What the print preview decides about pages, as plain values: the background behind every
// page, the unit its measures are shown in, the preferences kept while the program runs,
// and which margin a point on a page's picture grabs and where a drag puts it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

struct TPageBackground {
    enum TMode { None, SolidColour, Stretched, Centred, Tiled };
    TMode Mode = None;
    QColor Colour = Qt::white;
    QImage Picture; // for the three picture modes
    bool operator==(const TPageBackground &o) const
    {
        return Mode == o.Mode && Colour == o.Colour && Picture == o.Picture;
    }
};

// The rectangles the background's picture is drawn into on Paper: the whole paper
// (stretched), once in its middle at its own size (centred), or repeated from the top left
// corner across the paper (tiled; the last row and column may be cut by the paper's edge).
// PictureSize is in the paper's units. Empty for the other modes and for an empty picture.
std::vector<QRectF> BackgroundPictureRects(TPageBackground::TMode Mode, const QSizeF &PictureSize,
                                           const QRectF &Paper);
// Paints Background over Paper with Painter; dPixelsPerPictureDot scales the picture from
// its own dots to the painter's units (the device's resolution over the screen's).
void PaintPageBackground(QPainter &Painter, const QRectF &Paper, const TPageBackground &Background,
                         double dPixelsPerPictureDot);

enum class TMeasureUnit { Millimetre, Inch };
double MmToUnit(double dMm, TMeasureUnit Unit);
double UnitToMm(double dValue, TMeasureUnit Unit);
// " mm" or " in", as spin boxes show after their values.
QString UnitSuffix(TMeasureUnit Unit);
int UnitDecimals(TMeasureUnit Unit);

// The preview's preferences, kept for the running program.
struct TPreviewPreferences {
    enum TOpeningZoom { PageWidth, WholePage };
    TMeasureUnit Unit = TMeasureUnit::Millimetre;
    bool bShowMargins = false; // margin lines on the pages
    TOpeningZoom Zoom = PageWidth;
    bool operator==(const TPreviewPreferences &) const = default;
};

enum class TMarginEdge { None, Left, Top, Right, Bottom };

// The margin whose line on a page shown at PageOnScreen lies within dTolerance pixels of
// Pos; the nearest when two do, None when none does. PaperMm is the paper as it lies.
TMarginEdge MarginAt(const QRectF &PageOnScreen, const QSizeF &PaperMm, const QMarginsF &MarginsMm,
                     const QPointF &Pos, double dTolerance);
// The margins after the line of Edge was dragged to Pos. A margin is never smaller than its
// side of SmallestMm (none, or what holds the header and footer) and never leaves less than
// MIN_BODY_MM of paper between it and the margin opposite.
constexpr double MIN_BODY_MM = 20.0;
QMarginsF DraggedMargins(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                         const QMarginsF &MarginsMm, TMarginEdge Edge, const QPointF &Pos,
                         const QMarginsF &SmallestMm = QMarginsF());
// Where the margins' lines lie on the page's picture: the body's rectangle.
QRectF MarginLinesRect(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                       const QMarginsF &MarginsMm);

// The print style's own options, as its page set-up offers them. The header's and footer's
// texts are the print routines' and are not among them.
enum class TPageOrder { OverThenDown, DownThenOver };
enum class TShading { Colour, Grey };
struct TTitleBandStyle {
    QColor Background; // invalid: none, the paper shows through
    QString sFont;
    int iFontPixels = 11; // at 96 dots per inch
    bool bBold = false, bItalic = false;
    // Left and right titles change places on even pages, for pages bound as a book.
    bool bReverseOnEvenPages = false;
    bool operator==(const TTitleBandStyle &) const = default;
};
struct TPrintStyleOptions {
    QString sCaption;
    bool bCentreHorizontally = false, bCentreVertically = false;
    TPageOrder PageOrder = TPageOrder::OverThenDown;
    TShading Shading = TShading::Colour;
    TTitleBandStyle Header, Footer;
    // How far the header's and the footer's titles lie from the paper's edges (mm); fixed.
    double dHeaderBandMm = 0, dFooterBandMm = 0;
    bool operator==(const TPrintStyleOptions &) const = default;
};

// A title band's font on a device of dDpi dots per inch: plain glyphs, so that the text read
// back from a PDF is the text printed.
QFont TitleFont(const TTitleBandStyle &Band, double dDpi);
// The height of one line of the band's font (mm).
double TitleLineMm(const TTitleBandStyle &Band);

// What a colour or a picture prints as: itself in colour, its luminance in grey.
QColor ShadeColour(const QColor &Colour, TShading Shading);
QImage ShadeImage(const QImage &Image, TShading Shading);
TPageBackground ShadeBackground(const TPageBackground &Background, TShading Shading);

// Where content of size Content lies in Body, from the body's top left: centred along each
// axis asked for, never moved before the body's start when it is larger.
QPointF CentringOffset(const QSizeF &Body, const QSizeF &Content, bool bHorizontally,
                       bool bVertically);

// Whether the left and right titles of page iPage (1-based) change places.
bool TitlesReversed(bool bReverseOnEvenPages, int iPage);

// The room between a title band's line and the body.
constexpr double TITLE_GAP_MM = 1.5;
// The smallest margins that hold the style's header and footer: none at the sides.
QMarginsF SmallestTitleMargins(const TPrintStyleOptions &Style);
// The smallest top (bottom) margin that holds the header (footer): the band's distance from
// the paper's edge, one line of its font (dLineMm high) and the gap before the body.
double SmallestTitleMargin(double dBandMm, double dLineMm);
// Why margins do not fit on PaperMm (as it lies), or an empty text: they leave less than
// MIN_BODY_MM of paper, or (with a style) the top or bottom one cuts the header or footer,
// whose lines are dHeaderLineMm and dFooterLineMm high. The text names the smallest margin
// that fits, in Unit.
QString PageMarginsProblem(const QSizeF &PaperMm, const QMarginsF &MarginsMm,
                           const TPrintStyleOptions *pStyle, double dHeaderLineMm,
                           double dFooterLineMm, TMeasureUnit Unit);
