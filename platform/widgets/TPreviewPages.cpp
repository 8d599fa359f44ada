/*
 * Shows a document's pages as a scrollable grid of paper sheets and paints each page only when it
 * comes into view. Page sizes come from the printer's page layout at 96 pixels per inch times the
 * zoom; Columns, ContentSize and ContentOffset turn that into page rectangles and scroll bar
 * ranges. updatePreview must run before anything is shown: it copies the printer's layout, counts
 * pages through PageCount and refits the zoom. Rendered pages are cached in FPictures, keyed by
 * page index; paintEvent keeps only the pages in view, and any change of zoom or layout clears the
 * cache. Margin drags run press → move → release, and release emits MarginsDropped without
 * changing the layout itself.
 */
#include "TPreviewPages.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace
{

// Used both as the border around the content and as the space between pages, so a row of n pages
// is n × (width + Gap) + Gap wide.
constexpr int Gap = 12; // around and between pages, screen pixels
// At zoom 1 the paper is shown at this density; for example, 210 mm of A4 width gives 210 / 25.4 ×
// 96 ≈ 793.7 pixels.
constexpr double ScreenDpi = 96;
constexpr double MinZoom = TPreviewPages::MinZoomFactor, MaxZoom = TPreviewPages::MaxZoomFactor;
// Each step multiplies or divides the zoom by this, so two steps in turn 1.0 into 1.5625.
constexpr double ZoomStep = 1.25;
constexpr int MinPaintDpi = 200;
// PageAt widens each page by this much, so a margin line lying on the paper's edge can still be
// grabbed.
constexpr double GrabTolerance = 4; // pixels either side of a margin line

} // namespace

// The page count stays 0 until updatePreview runs, so nothing is painted or counted before that.
TPreviewPages::TPreviewPages(QPrinter *pPrinter, QWidget *pParent)
    : QAbstractScrollArea(pParent), FPrinter(pPrinter), FLayout(pPrinter->pageLayout())
{
    setObjectName(QStringLiteral("PreviewPages"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

QSizeF TPreviewPages::PageSizePx() const
{
    const QRectF mm = FLayout.fullRect(QPageLayout::Millimeter);
    return QSizeF(mm.width() / 25.4 * ScreenDpi, mm.height() / 25.4 * ScreenDpi);
}

int TPreviewPages::Columns() const
{
    switch (FViewMode) {
    case TViewMode::SinglePage:
        return 1;
    case TViewMode::FacingPages:
        return 2;
    case TViewMode::AllPages: {
        const double w = PageSizePx().width() * FZoom + Gap;
        // Counts how many page widths plus one Gap fit after the leading Gap; for example, a
        // viewport 800 wide at zoom 0.25 gives (800 − 12) / 210.4 → 3 columns. The clamp keeps at
        // least one column and no more columns than pages.
        const int fit = int((viewport()->width() - Gap) / std::max(1.0, w));
        return std::clamp(fit, 1, std::max(1, FPageCount));
    }
    }
    return 1;
}

QSize TPreviewPages::ContentSize() const
{
    const QSizeF page = PageSizePx() * FZoom;
    const int columns = Columns();
    // Rounds up to whole rows and keeps at least one row, so the content still has a size when
    // there are no pages.
    const int rows = std::max(1, (FPageCount + columns - 1) / columns);
    return QSize(int(std::ceil(columns * (page.width() + Gap) + Gap)),
                 int(std::ceil(rows * (page.height() + Gap) + Gap)));
}

QPoint TPreviewPages::ContentOffset() const
{
    const QSize content = ContentSize();
    // Content narrower than the viewport is centred and the horizontal scroll bar is ignored;
    // vertically, content always starts at the top.
    const int x = content.width() < viewport()->width()
                      ? (viewport()->width() - content.width()) / 2
                      : -horizontalScrollBar()->value();
    return QPoint(x, -verticalScrollBar()->value());
}

QRect TPreviewPages::PageRect(int iPage) const
{
    const QSizeF page = PageSizePx() * FZoom;
    const int columns = Columns();
    // Pages run row by row, left to right, from 0-based indexes.
    const int row = iPage / columns, column = iPage % columns;
    return QRect(int(std::round(Gap + column * (page.width() + Gap))),
                 int(std::round(Gap + row * (page.height() + Gap))), int(std::round(page.width())),
                 int(std::round(page.height())));
}

QRect TPreviewPages::PageRectInView(int iPage) const
{
    return PageRect(iPage).translated(ContentOffset());
}

QSizeF TPreviewPages::PaperMm() const
{
    return FLayout.fullRect(QPageLayout::Millimeter).size();
}

QMarginsF TPreviewPages::MarginsMm() const
{
    return FLayout.margins(QPageLayout::Millimeter);
}

int TPreviewPages::PageAt(const QPoint &Pos) const
{
    for (int i = 0; i < FPageCount; ++i) {
        const QRect r = PageRectInView(i);
        // Rows only move further down as i grows, so once a page starts below the viewport no
        // later page can be under Pos.
        if (r.top() > viewport()->height())
            break;
        if (r.adjusted(-int(GrabTolerance), -int(GrabTolerance), int(GrabTolerance),
                       int(GrabTolerance))
                .contains(Pos))
            return i;
    }
    return -1;
}

void TPreviewPages::setMarginLinesShown(bool bShown)
{
    FShowMargins = bShown;
    viewport()->update();
}

void TPreviewPages::setMarginsDraggable(bool bDraggable)
{
    // Turning dragging on or off drops any drag in progress. Mouse tracking delivers moves with no
    // button held, which the cursor hints in mouseMoveEvent need.
    FDragMargins = bDraggable;
    FDragEdge = TMarginEdge::None;
    viewport()->unsetCursor();
    viewport()->setMouseTracking(bDraggable);
    viewport()->update();
}

void TPreviewPages::mousePressEvent(QMouseEvent *pEvent)
{
    if (!FDragMargins || pEvent->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(pEvent);
    const int page = PageAt(pEvent->position().toPoint());
    if (page < 0)
        return;
    const TMarginEdge edge =
        MarginAt(PageRectInView(page), PaperMm(), MarginsMm(), pEvent->position(), GrabTolerance);
    if (edge == TMarginEdge::None)
        return;
    FDragEdge = edge;
    FDragPage = page;
    // The drag starts from the current margins, so the lines stay where they are until the pointer
    // moves.
    FDragged = MarginsMm();
}

void TPreviewPages::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (!FDragMargins)
        return QAbstractScrollArea::mouseMoveEvent(pEvent);
    if (FDragEdge != TMarginEdge::None) {
        // The drag is measured against the page it started on and against the layout's own
        // margins, and FSmallest bounds it. Only the drawn lines follow the pointer; the layout
        // stays unchanged.
        FDragged = DraggedMargins(PageRectInView(FDragPage), PaperMm(), MarginsMm(), FDragEdge,
                                  pEvent->position(), FSmallest);
        viewport()->update();
        return;
    }
    // The cursor tells where a margin can be taken.
    const int page = PageAt(pEvent->position().toPoint());
    const TMarginEdge edge = page < 0 ? TMarginEdge::None
                                      : MarginAt(PageRectInView(page), PaperMm(), MarginsMm(),
                                                 pEvent->position(), GrabTolerance);
    if (edge == TMarginEdge::Left || edge == TMarginEdge::Right)
        viewport()->setCursor(Qt::SizeHorCursor);
    else if (edge == TMarginEdge::Top || edge == TMarginEdge::Bottom)
        viewport()->setCursor(Qt::SizeVerCursor);
    else
        viewport()->unsetCursor();
}

void TPreviewPages::mouseReleaseEvent(QMouseEvent *pEvent)
{
    if (FDragEdge == TMarginEdge::None || pEvent->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(pEvent);
    // The drop is worked out once more at the release point. FLayout is left as it is, and whoever
    // receives the signal must apply the new margins and call updatePreview.
    const QMarginsF dropped = DraggedMargins(PageRectInView(FDragPage), PaperMm(), MarginsMm(),
                                             FDragEdge, pEvent->position(), FSmallest);
    FDragEdge = TMarginEdge::None;
    FDragPage = -1;
    viewport()->update();
    if (dropped != MarginsMm())
        emit MarginsDropped(dropped);
}

int TPreviewPages::currentPage() const
{
    if (FPageCount <= 0)
        return 0;
    const double rowHeight = PageSizePx().height() * FZoom + Gap;
    // Picks the row whose top is nearest the scroll position, rounding at half a row, and returns
    // that row's first page. For example, rows 300 high scrolled to 160 give row 1, which with 2
    // columns is page 3.
    const int row = int((verticalScrollBar()->value() + rowHeight / 2) / rowHeight);
    return std::clamp(row * Columns() + 1, 1, FPageCount);
}

void TPreviewPages::setCurrentPage(int iPage)
{
    if (FPageCount <= 0)
        return;
    iPage = std::clamp(iPage, 1, FPageCount);
    // Puts the page's row one Gap below the top of the view; the scroll bar clamps this to its
    // range, so the last rows may stay lower.
    verticalScrollBar()->setValue(PageRect(iPage - 1).top() - Gap);
    viewport()->update();
}

void TPreviewPages::setZoomFactor(double dZoom)
{
    setZoomFactor(dZoom, viewport()->rect().center());
}

void TPreviewPages::setZoomFactor(double dZoom, const QPoint &Anchor)
{
    // The anchor's place in the content, as a share of the content's size.
    const QSize before = ContentSize();
    const QPoint offset = ContentOffset();
    // Example: anchor at x 400, content 1000 wide starting at 0, gives fx 0.4. If the content
    // grows to 2000, the scroll becomes 0.4 × 2000 − 400 = 400, which keeps content point 800
    // under the anchor.
    const double fx = before.width() > 0 ? double(Anchor.x() - offset.x()) / before.width() : 0;
    const double fy = before.height() > 0 ? double(Anchor.y() - offset.y()) / before.height() : 0;
    // A zoom of the user's own is kept as Custom, so later resizes do not refit it.
    FZoomMode = TZoomMode::Custom;
    SetZoom(dZoom);
    // The scroll bar ranges must grow before the new values are set, or setValue would clamp them
    // to the old range.
    UpdateScrollBars();
    const QSize after = ContentSize();
    horizontalScrollBar()->setValue(int(std::lround(fx * after.width() - Anchor.x())));
    verticalScrollBar()->setValue(int(std::lround(fy * after.height() - Anchor.y())));
}

void TPreviewPages::zoomIn()
{
    setZoomFactor(FZoom * ZoomStep);
}

void TPreviewPages::zoomOut()
{
    setZoomFactor(FZoom / ZoomStep);
}

void TPreviewPages::wheelEvent(QWheelEvent *pEvent)
{
    if (!(pEvent->modifiers() & Qt::ControlModifier))
        return QAbstractScrollArea::wheelEvent(pEvent);
    // One notch of the wheel is 120 units. Smaller deltas give no step, but the event is still
    // accepted so the view does not scroll.
    const int steps = pEvent->angleDelta().y() / 120;
    if (steps != 0)
        setZoomFactor(FZoom * std::pow(ZoomStep, steps), pEvent->position().toPoint());
    pEvent->accept();
}

void TPreviewPages::keyPressEvent(QKeyEvent *pEvent)
{
    // Also where no window's shortcut takes Ctrl + "+" and Ctrl + "-".
    if (pEvent->modifiers() & Qt::ControlModifier) {
        switch (pEvent->key()) {
        case Qt::Key_Plus:
        // "+" is usually typed on the "=" key, so Ctrl + "=" zooms in without Shift.
        case Qt::Key_Equal:
            zoomIn();
            return;
        case Qt::Key_Minus:
            zoomOut();
            return;
        default:
            break;
        }
    }
    QAbstractScrollArea::keyPressEvent(pEvent);
}

void TPreviewPages::SetZoom(double dZoom)
{
    dZoom = std::clamp(dZoom, MinZoom, MaxZoom);
    // An unchanged zoom keeps the cached pictures and emits nothing.
    if (dZoom == FZoom)
        return;
    FZoom = dZoom;
    DropPictures();
    emit ZoomChanged(FZoom);
}

void TPreviewPages::updatePreview()
{
    FLayout = FPrinter->pageLayout();
    DropPictures();
    // Without a PageCount callback the document has 0 pages, and a negative count also becomes 0.
    // The count must be set before ApplyZoomMode and UpdateScrollBars, because Columns and
    // ContentSize read it.
    FPageCount = PageCount ? std::max(0, PageCount(FLayout)) : 0;
    ApplyZoomMode();
    UpdateScrollBars();
    emit PagesLaidOut(FPageCount);
}

void TPreviewPages::fitToWidth()
{
    // The fit mode is remembered, so resizeEvent refits the zoom to the new viewport.
    FZoomMode = TZoomMode::FitToWidth;
    ApplyZoomMode();
    UpdateScrollBars();
}

void TPreviewPages::fitInView()
{
    FZoomMode = TZoomMode::FitInView;
    ApplyZoomMode();
    UpdateScrollBars();
}

void TPreviewPages::setPortraitOrientation()
{
    FPrinter->setPageOrientation(QPageLayout::Portrait);
    updatePreview();
}

void TPreviewPages::setLandscapeOrientation()
{
    FPrinter->setPageOrientation(QPageLayout::Landscape);
    updatePreview();
}

void TPreviewPages::setSinglePageViewMode()
{
    // The page is read before the mode changes, because Columns, and with it the row arithmetic,
    // differs between modes.
    const int page = currentPage();
    if (FViewMode == TViewMode::AllPages) {
        FAllPagesZoom = FZoom;
        FZoomMode = FPagedZoomMode;
        // Leaving all pages saves that mode's zoom and restores the fit mode and zoom the paged
        // modes had, and ApplyZoomMode then refits if that mode is a fit mode.
        SetZoom(FPagedZoom);
    }
    FViewMode = TViewMode::SinglePage;
    ApplyZoomMode();
    UpdateScrollBars();
    setCurrentPage(page);
}

void TPreviewPages::setFacingPagesViewMode()
{
    const int page = currentPage();
    if (FViewMode == TViewMode::AllPages) {
        FAllPagesZoom = FZoom;
        FZoomMode = FPagedZoomMode;
        SetZoom(FPagedZoom);
    }
    FViewMode = TViewMode::FacingPages;
    ApplyZoomMode();
    UpdateScrollBars();
    setCurrentPage(page);
}

void TPreviewPages::setAllPagesViewMode()
{
    // Returning early keeps a second call from overwriting the saved paged zoom with the all-pages
    // zoom.
    if (FViewMode == TViewMode::AllPages)
        return;
    const int page = currentPage();
    FPagedZoomMode = FZoomMode;
    FPagedZoom = FZoom;
    FViewMode = TViewMode::AllPages;
    // Small pages, as many as fit side by side, at the zoom all pages had last.
    FZoomMode = TZoomMode::Custom;
    SetZoom(FAllPagesZoom);
    UpdateScrollBars();
    setCurrentPage(page);
}

void TPreviewPages::ApplyZoomMode()
{
    const QSizeF page = PageSizePx();
    // An empty paper would mean dividing by zero below.
    if (page.isEmpty())
        return;
    const int columns = FViewMode == TViewMode::FacingPages ? 2 : 1;
    // Example: a viewport 818 wide fits one A4 page at (818 − 24) / 793.7 ≈ 1.0, or two facing
    // pages at (818 − 36) / 1587.4 ≈ 0.49. In Custom mode the zoom is only clamped again.
    const double width = viewport()->width() - (columns + 1) * Gap;
    const double height = viewport()->height() - 2 * Gap;
    double zoom = FZoom;
    if (FZoomMode == TZoomMode::FitToWidth)
        zoom = width / (columns * page.width());
    else if (FZoomMode == TZoomMode::FitInView)
        zoom = std::min(width / (columns * page.width()), height / page.height());
    SetZoom(zoom);
}

void TPreviewPages::UpdateScrollBars()
{
    const QSize content = ContentSize();
    const QSize view = viewport()->size();
    // A range covers only the part of the content that overflows the view, so content that fits
    // cannot be scrolled.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
    viewport()->update();
}

void TPreviewPages::DropPictures()
{
    FPictures.clear();
    viewport()->update();
}

QImage TPreviewPages::PageImage(int iPage)
{
    if (iPage < 0 || iPage >= FPageCount || !PaintPage)
        return QImage();
    const auto it = FPictures.find(iPage);
    if (it != FPictures.end())
        return it->second;
    const qreal ratio = devicePixelRatioF();
    // Includes the screen's device pixel ratio; for example, zoom 1 at ratio 2 gives 192, which is
    // painted at 200 and then scaled to 192.
    const int shownDpi = std::max(1, int(std::lround(ScreenDpi * FZoom * ratio)));
    // Painted at no less than a printer's coarsest resolution, then scaled to the zoom: at a
    // screen's few dots per inch, texts and the boxes around them round differently, and a
    // line can fall out of its box where the printout shows it whole.
    const int dpi = std::max(shownDpi, MinPaintDpi);
    const QRect paper = FLayout.fullRectPixels(dpi);
    // A paper wider or taller than 20000 pixels at the paint resolution gives a null image, and
    // only the white sheet is drawn.
    if (paper.isEmpty() || paper.width() > 20000 || paper.height() > 20000)
        return QImage();
    QImage image(paper.size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Converts dots per inch to dots per metre (200 gives 7874), so painting that measures by the
    // device's resolution works in real units.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    // Set only when a page is actually painted; a cache hit leaves the result of the last painting
    // in place.
    FLastPaintOk = PaintPage(image, FLayout, iPage);
    if (dpi != shownDpi)
        image = image.scaled(FLayout.fullRectPixels(shownDpi).size(), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    FPictures[iPage] = image;
    return image;
}

void TPreviewPages::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    if (FPageCount <= 0)
        return;
    const QPoint offset = ContentOffset();
    const QRect view = viewport()->rect();
    // Collects the pictures of the pages drawn in this pass, which replace the cache at the end.
    std::map<int, QImage> shown;
    for (int i = 0; i < FPageCount; ++i) {
        const QRect r = PageRect(i).translated(offset);
        if (r.top() > view.bottom())
            break;
        if (!r.intersects(view))
            continue;
        const QImage image = PageImage(i);
        // A translucent shadow 3 pixels down and right, then a white sheet, so a page whose image
        // is null still shows as paper.
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 60));
        p.fillRect(r, Qt::white);
        if (!image.isNull())
            p.drawImage(r, image);
        p.setPen(Qt::darkGray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Margin lines are drawn whenever dragging is on, even with FShowMargins off. The page
        // being dragged shows FDragged instead of the layout's margins.
        if (FShowMargins || FDragMargins) {
            const bool dragged = FDragEdge != TMarginEdge::None && FDragPage == i;
            const QRectF body =
                MarginLinesRect(QRectF(r), PaperMm(), dragged ? FDragged : MarginsMm());
            p.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 1, Qt::DashLine));
            p.drawLine(QPointF(body.left(), r.top()), QPointF(body.left(), r.bottom()));
            p.drawLine(QPointF(body.right(), r.top()), QPointF(body.right(), r.bottom()));
            p.drawLine(QPointF(r.left(), body.top()), QPointF(r.right(), body.top()));
            p.drawLine(QPointF(r.left(), body.bottom()), QPointF(r.right(), body.bottom()));
        }
        shown[i] = image;
    }
    // Only what is in view stays.
    FPictures.swap(shown);
}

void TPreviewPages::resizeEvent(QResizeEvent *pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    // In Custom mode the zoom is kept, but the scroll ranges still follow the new viewport size.
    ApplyZoomMode();
    UpdateScrollBars();
}

void TPreviewPages::scrollContentsBy(int, int)
{
    // ContentOffset reads the scroll bars at paint time, so a full repaint replaces the base
    // class's shifting of the viewport's pixels.
    viewport()->update();
}
