#pragma once
#include "uPreviewRules.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPageLayout>
#include <functional>
#include <map>

class QPrinter;

// The pages of a document as a print preview shows them. A page is painted only when it
// comes into view, at the zoom it is shown at, and only the pages in view are kept; so a
// document of a thousand pages costs no more than the few on the screen, and a new paper,
// orientation or zoom never waits for pages nobody looks at.
class TPreviewPages : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class TViewMode { SinglePage, FacingPages, AllPages };
    enum class TZoomMode { FitToWidth, FitInView, Custom };

    // The printer holds the page layout; changing it here changes the printer's.
    explicit TPreviewPages(QPrinter *pPrinter, QWidget *pParent = nullptr);

    // Lays the document out for a page layout and returns its number of pages.
    std::function<int(const QPageLayout &Layout)> PageCount;
    // Paints page iPage (0-based) of the document laid out for Layout onto Page, a device
    // of the whole paper's size. False when painting failed.
    std::function<bool(QPaintDevice &Page, const QPageLayout &Layout, int iPage)> PaintPage;

    int pageCount() const { return FPageCount; }
    // 1-based, the page at the top of the view.
    int currentPage() const;
    void setCurrentPage(int iPage);
    double zoomFactor() const { return FZoom; }
    // A zoom of the user's own; the point of the content at Anchor (in the viewport; its
    // middle when left out) stays where it is.
    void setZoomFactor(double dZoom);
    void setZoomFactor(double dZoom, const QPoint &Anchor);
    // One step larger or smaller, as Ctrl + wheel and Ctrl + "+"/"-" do.
    void zoomIn();
    void zoomOut();
    static constexpr double MinZoomFactor = 0.05, MaxZoomFactor = 8.0;
    TViewMode viewMode() const { return FViewMode; }
    TZoomMode zoomMode() const { return FZoomMode; }
    // Whether the last page painted without failing.
    bool lastPaintOk() const { return FLastPaintOk; }

    // Lays the pages out again for the printer's page layout.
    void updatePreview();
    void fitToWidth();
    void fitInView();
    void setPortraitOrientation();
    void setLandscapeOrientation();
    void setSinglePageViewMode();
    void setFacingPagesViewMode();
    void setAllPagesViewMode();

    // Page iPage (0-based) as the view shows it at the current zoom; null when out of range.
    QImage PageImage(int iPage);
    // The place of page iPage in the scrolled content.
    QRect PageRect(int iPage) const;
    // The same in the viewport, as the user sees it now.
    QRect PageRectInView(int iPage) const;

    // The margins as lines on the pages.
    void setMarginLinesShown(bool bShown);
    bool marginLinesShown() const { return FShowMargins; }
    // Whether the margins' lines can be dragged; they are shown while they can.
    void setMarginsDraggable(bool bDraggable);
    bool marginsDraggable() const { return FDragMargins; }
    // The smallest margins a drag may leave (what holds the header and footer).
    void setSmallestMargins(const QMarginsF &SmallestMm) { FSmallest = SmallestMm; }

signals:
    void PagesLaidOut(int iPageCount);
    void ZoomChanged(double dZoom);
    // A margin line was dragged and dropped: the new margins, in millimetres.
    void MarginsDropped(const QMarginsF &MarginsMm);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
    void wheelEvent(QWheelEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    QSizeF PageSizePx() const; // one page at zoom 1, in screen pixels
    int Columns() const;
    QSize ContentSize() const;
    QPoint ContentOffset() const; // where the content starts in the viewport
    void ApplyZoomMode();
    void UpdateScrollBars();
    void DropPictures();
    // FZoom := dZoom (within the limits); the pictures of another zoom are dropped.
    void SetZoom(double dZoom);
    QSizeF PaperMm() const;
    QMarginsF MarginsMm() const;
    // The page in view under Pos, or -1.
    int PageAt(const QPoint &Pos) const;

    QPrinter *FPrinter;
    QPageLayout FLayout;
    int FPageCount = 0;
    double FZoom = 1.0;
    TViewMode FViewMode = TViewMode::SinglePage;
    TZoomMode FZoomMode = TZoomMode::FitToWidth;
    // Single and facing pages return to their own zoom after all pages, and all pages to
    // theirs.
    TZoomMode FPagedZoomMode = TZoomMode::FitToWidth;
    double FPagedZoom = 1.0;
    double FAllPagesZoom = 0.25;
    bool FLastPaintOk = true;
    std::map<int, QImage> FPictures; // pages in view, at FZoom
    bool FShowMargins = false, FDragMargins = false;
    TMarginEdge FDragEdge = TMarginEdge::None;
    int FDragPage = -1;
    QMarginsF FDragged; // the margins while a line is dragged
    QMarginsF FSmallest;
};
