#pragma once
// What the print preview decides about pages, as plain values: the background behind every
// page, the unit its measures are shown in, the preferences kept while the program runs,
// and which margin a point on a page's picture grabs and where a drag puts it.
#include <QColor>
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
// The margins after the line of Edge was dragged to Pos. A margin is never negative and
// never leaves less than MIN_BODY_MM of paper between it and the margin opposite.
constexpr double MIN_BODY_MM = 20.0;
QMarginsF DraggedMargins(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                         const QMarginsF &MarginsMm, TMarginEdge Edge, const QPointF &Pos);
// Where the margins' lines lie on the page's picture: the body's rectangle.
QRectF MarginLinesRect(const QRectF &PageOnScreen, const QSizeF &PaperMm,
                       const QMarginsF &MarginsMm);
