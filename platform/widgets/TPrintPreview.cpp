/*
 * Shows a document's pages in a dialog before printing, and lets the user print them, change
 * paper, orientation, margins, background, design and preferences, zoom, and move between pages.
 * The constructor puts the request's page layout into the given printer and hands the request's
 * page count and painter to a TPreviewPages view. It also wires each toolbar action either to that
 * view or to a handler here. Every layout change goes through LayoutChanged, which tells the
 * caller's PageLayoutChanged callback and then redraws the preview. Printing records its success
 * in FPainted, which Painted combines with the preview's last paint.
 */
#include "TPrintPreview.h"

#include "TDialogs.h"
#include "TFlowLayout.h"
#include "TPreviewDialogs.h"
#include "TPreviewPages.h"
#include "WholeFile.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace
{

// The advanced-options action's caption doubles as its state: PreviewAdvancedOptionsClick compares
// the current text with ShowAdvanced to know which way to switch.
const QString ShowAdvanced = QStringLiteral("Show Advanced Options");
const QString HideAdvanced = QStringLiteral("Hide Advanced Options");

// Makes a text-only toolbar carrying the given object name, so each bar can be found by name.
QToolBar *Bar(QWidget *pParent, const char *sName)
{
    auto *bar = new QToolBar(pParent);
    bar->setObjectName(QString::fromLatin1(sName));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Whole bars side by side: none folds its buttons away behind an extension arrow.
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return bar;
}

} // namespace

// FPreferences points at the caller's preferences when the request carries them, and otherwise at
// this dialog's own copy; PreferencesClick writes through it, so a caller's object receives the
// user's changes.
TPrintPreview::TPrintPreview(const TPrintPreviewRequest &Request, QPrinter *pPrinter,
                             QWidget *pParent)
    : QDialog(pParent), FRequest(Request), FPrinter(pPrinter),
      FPreferences(Request.pPreferences ? Request.pPreferences : &FOwnPreferences)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(Request.sCaption);
    // The document's margins travel with the layout; the paper is painted whole.
    FPrinter->setFullPage(true);
    FPrinter->setPageLayout(Request.Layout);
    FPrinter->setDocName(Request.sCaption);
    if (!Request.sCreator.isEmpty())
        FPrinter->setCreator(Request.sCreator);
    // The preview calls the request's own PageCount and PaintPage, so the caller's code draws the
    // pages.
    Preview = new TPreviewPages(FPrinter, this);
    Preview->PageCount = FRequest.PageCount;
    Preview->PaintPage = FRequest.PaintPage;

    dxBarOutput = Bar(this, "dxBarOutput");
    dxBarView = Bar(this, "dxBarView");
    dxBarFormat = Bar(this, "dxBarFormat");
    dxBarExplorer = Bar(this, "dxBarExplorer");
    dxBarQuickAccess = Bar(this, "dxBarQuickAccess");
    dxBarReport = Bar(this, "dxBarReport");

    QAction *print = dxBarOutput->addAction(tr("Print..."));
    connect(print, &QAction::triggered, this, [this] {
        QPrintDialog dlg(FPrinter, this);
        if (dlg.exec() == QDialog::Accepted) {
            // A PDF file gets the document's own properties, as an exported one does, and is
            // written whole or not at all.
            const bool toFile = FPrinter->outputFormat() == QPrinter::PdfFormat &&
                                !FPrinter->outputFileName().isEmpty();
            // There are three paths: the request's own PDF writer when it has one, else a
            // whole-file PDF made here, else painting straight to the printer. A missing Paint
            // counts as a failed print, and each path sets FPainted, which Painted reads later.
            if (toFile && FRequest.WritePdf)
                FPainted = FRequest.WritePdf(FPrinter->outputFileName(), FPrinter->pageLayout());
            else if (toFile)
                FPainted = PrintToFile();
            else
                FPainted = FRequest.Paint && FRequest.Paint(*FPrinter);
            // The print dialog may have chosen other paper.
            LayoutChanged();
        }
    });
    QAction *close = dxBarOutput->addAction(tr("Close"));
    connect(close, &QAction::triggered, this, &QDialog::accept);
    // At first only the output bar is visible; this action toggles the Format, Explorer and Report
    // bars.
    actAdvancedOptions = dxBarOutput->addAction(ShowAdvanced);
    actAdvancedOptions->setObjectName(QStringLiteral("PreviewAdvancedOptions"));
    connect(actAdvancedOptions, &QAction::triggered, this,
            &TPrintPreview::PreviewAdvancedOptionsClick);

    connect(dxBarView->addAction(tr("Fit Width")), &QAction::triggered, Preview,
            &TPreviewPages::fitToWidth);
    connect(dxBarView->addAction(tr("Whole Page")), &QAction::triggered, Preview,
            &TPreviewPages::fitInView);
    actPageSetup = dxBarFormat->addAction(tr("Page Setup..."));
    connect(actPageSetup, &QAction::triggered, this, &TPrintPreview::PageSetupClick);
    connect(dxBarFormat->addAction(tr("Portrait")), &QAction::triggered, this, [this] {
        FPrinter->setPageOrientation(QPageLayout::Portrait);
        LayoutChanged();
    });
    connect(dxBarFormat->addAction(tr("Landscape")), &QAction::triggered, this, [this] {
        FPrinter->setPageOrientation(QPageLayout::Landscape);
        LayoutChanged();
    });
    actPageBackground = dxBarFormat->addAction(tr("Page Background..."));
    // Page Background, like Report Design further on, is enabled only when the request supplies
    // something to edit; the click handlers check the same condition again.
    actPageBackground->setEnabled(FRequest.pBackground != nullptr);
    connect(actPageBackground, &QAction::triggered, this, &TPrintPreview::PageBackgroundClick);
    actPageMargins = dxBarFormat->addAction(tr("Page Margins"));
    actPageMargins->setCheckable(true);
    // Checking Page Margins lets the margin lines be dragged; a drop arrives as MarginsDropped
    // with millimetre margins, which SetMarginsMm applies like any other layout change.
    connect(actPageMargins, &QAction::toggled, Preview, &TPreviewPages::setMarginsDraggable);
    connect(Preview, &TPreviewPages::MarginsDropped, this, &TPrintPreview::SetMarginsMm);
    // First goes to page 1 and Last to pageCount, so pages are numbered from one here.
    connect(dxBarExplorer->addAction(tr("First Page")), &QAction::triggered, this,
            [this] { Preview->setCurrentPage(1); });
    connect(dxBarExplorer->addAction(tr("Previous Page")), &QAction::triggered, this,
            [this] { Preview->setCurrentPage(Preview->currentPage() - 1); });
    connect(dxBarExplorer->addAction(tr("Next Page")), &QAction::triggered, this,
            [this] { Preview->setCurrentPage(Preview->currentPage() + 1); });
    connect(dxBarExplorer->addAction(tr("Last Page")), &QAction::triggered, this,
            [this] { Preview->setCurrentPage(Preview->pageCount()); });
    connect(dxBarReport->addAction(tr("Single Page")), &QAction::triggered, Preview,
            &TPreviewPages::setSinglePageViewMode);
    connect(dxBarReport->addAction(tr("Facing Pages")), &QAction::triggered, Preview,
            &TPreviewPages::setFacingPagesViewMode);
    connect(dxBarReport->addAction(tr("All Pages")), &QAction::triggered, Preview,
            &TPreviewPages::setAllPagesViewMode);
    auto *zoomLabel = new QLabel(tr("Zoom:"), dxBarReport);
    zoomLabel->setContentsMargins(6, 0, 2, 0);
    dxBarReport->addWidget(zoomLabel);
    edZoom = new QSpinBox(dxBarReport);
    edZoom->setObjectName(QStringLiteral("edZoom"));
    // The spin box spans the preview's zoom limits in whole percent; with factors of, say, 0.1 and
    // 4.0 it would run from 10 to 400.
    edZoom->setRange(int(std::lround(TPreviewPages::MinZoomFactor * 100)),
                     int(std::lround(TPreviewPages::MaxZoomFactor * 100)));
    edZoom->setSuffix(QStringLiteral(" %"));
    // Taken when typed and confirmed, not at each key.
    edZoom->setKeyboardTracking(false);
    zoomLabel->setBuddy(edZoom);
    dxBarReport->addWidget(edZoom);
    // A value equal to the current zoom rounded to a whole percent leaves the zoom alone, so
    // confirming 83 % over an exact zoom of 0.8337 keeps 0.8337 instead of snapping it to 0.83.
    connect(edZoom, &QSpinBox::valueChanged, this, [this](int iPercent) {
        if (iPercent != int(std::lround(Preview->zoomFactor() * 100)))
            Preview->setZoomFactor(iPercent / 100.0);
    });
    // Zoom changes from fitting, the shortcuts or the preview itself show up in the box; the
    // blocker keeps that setValue from coming back through valueChanged as a new zoom request.
    connect(Preview, &TPreviewPages::ZoomChanged, this, [this](double dZoom) {
        const QSignalBlocker quiet(edZoom);
        edZoom->setValue(int(std::lround(dZoom * 100)));
    });
    // The zoom actions sit on the dialog rather than on a toolbar, so their shortcuts work while
    // the bars are hidden; Zoom In also answers Ctrl with the equals key.
    actZoomIn = new QAction(tr("Zoom In"), this);
    actZoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(actZoomIn, &QAction::triggered, Preview, &TPreviewPages::zoomIn);
    actZoomOut = new QAction(tr("Zoom Out"), this);
    actZoomOut->setShortcuts({QKeySequence::ZoomOut});
    connect(actZoomOut, &QAction::triggered, Preview, &TPreviewPages::zoomOut);
    addAction(actZoomIn);
    addAction(actZoomOut);
    actReportDesign = dxBarReport->addAction(tr("Report Design..."));
    actReportDesign->setEnabled(bool(FRequest.Design));
    connect(actReportDesign, &QAction::triggered, this, &TPrintPreview::ReportDesignClick);
    actPreferences = dxBarReport->addAction(tr("Preferences..."));
    connect(actPreferences, &QAction::triggered, this, &TPrintPreview::PreferencesClick);

    // The bars wrap into a second row on a narrow window.
    auto *barArea = new QWidget(this);
    auto *bars = new TFlowLayout(barArea, 0);
    bars->setContentsMargins(0, 0, 0, 0);
    for (QToolBar *b :
         {dxBarOutput, dxBarView, dxBarFormat, dxBarExplorer, dxBarQuickAccess, dxBarReport})
        bars->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addWidget(barArea);
    l->addWidget(Preview, 1);

    // The preview opens plain: only printing and the switch are offered.
    for (QToolBar *b : {dxBarView, dxBarFormat, dxBarExplorer, dxBarQuickAccess, dxBarReport})
        b->setVisible(false);
    // As large as the screen's free area also where no window manager maximises it: the
    // pages are never shown in a window of a few buttons' size.
    if (QScreen *screen = pParent ? pParent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    Preview->setMarginLinesShown(FPreferences->bShowMargins);
    // With a style in the request, the preview gets that style's SmallestTitleMargins;
    // PageSetupClick does the same again when the style changes.
    if (FRequest.pStyle)
        Preview->setSmallestMargins(SmallestTitleMargins(*FRequest.pStyle));
    // The preference decides the first fit: whole page, or page width for any other value.
    if (FPreferences->Zoom == TPreviewPreferences::WholePage)
        Preview->fitInView();
    else
        Preview->fitToWidth();
    // Painted once, after the fit; the zoom box is then set under a blocker so the starting value
    // is not sent back as a zoom change.
    Preview->updatePreview();
    const QSignalBlocker quiet(edZoom);
    edZoom->setValue(int(std::lround(Preview->zoomFactor() * 100)));
}

// Called from the print action when the print dialog chose a PDF file and the request has no
// WritePdf. Returns true when the file was written; otherwise shows an error naming the file and
// returns false.
bool TPrintPreview::PrintToFile()
{
    // The printer would write the file as it goes and never say that a write failed: the
    // document is made in memory with the printer's settings and written whole or not at
    // all, so that a failure leaves the earlier file as it was and is shown.
    const QString path = FPrinter->outputFileName();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A buffer that fails to open and a request without Paint both end in the drawing error below,
    // and the file is not touched.
    bool ok = buffer.open(QIODevice::WriteOnly) && FRequest.Paint;
    if (ok) {
        QPdfWriter pdf(&buffer);
        // The writer takes resolution, page layout, title and creator from the printer, so the
        // file matches what the print dialog and the preview set.
        pdf.setResolution(FPrinter->resolution());
        pdf.setPageLayout(FPrinter->pageLayout());
        pdf.setTitle(FPrinter->docName());
        pdf.setCreator(FPrinter->creator());
        ok = FRequest.Paint(pdf);
    }
    buffer.close();
    // An empty string from WriteFileWhole counts as success and any other string as its error
    // message; a drawing failure never reaches it.
    const QString error = ok ? WriteFileWhole(path, bytes) : tr("The pages could not be drawn.");
    if (error.isEmpty())
        return true;
    TDialogs::Instance().Error(
        tr("The file could not be written:\n%1\n%2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

QMarginsF TPrintPreview::MarginsMm() const
{
    return FPrinter->pageLayout().margins(QPageLayout::Millimeter);
}

void TPrintPreview::SetMarginsMm(const QMarginsF &MarginsMm)
{
    // The unit is switched to millimetres before the margins are set, so the values are read as
    // millimetres; a drop of 20, 15, 20, 15 gives those margins in mm even when the layout was in
    // inches.
    QPageLayout layout = FPrinter->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(MarginsMm);
    FPrinter->setPageLayout(layout);
    // Full-page mode is set again after setPageLayout, which replaces the printer's whole layout,
    // mode included.
    FPrinter->setFullPage(true);
    LayoutChanged();
}

void TPrintPreview::LayoutChanged()
{
    // The caller is told first, and then the preview lays out and paints again.
    if (FRequest.PageLayoutChanged)
        FRequest.PageLayoutChanged(FPrinter->pageLayout());
    Preview->updatePreview();
}

void TPrintPreview::PageSetupClick()
{
    // The dialog starts from the printer's current layout, in the preferred unit, and with the
    // style when there is one.
    TPageSetupDialog dlg(FPrinter->pageLayout(), FPreferences->Unit, FRequest.pStyle, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The style is copied back and the smallest margins are recomputed before the layout is set,
    // so LayoutChanged repaints with both.
    if (FRequest.pStyle) {
        *FRequest.pStyle = dlg.Style();
        Preview->setSmallestMargins(SmallestTitleMargins(*FRequest.pStyle));
    }
    FPrinter->setPageLayout(dlg.Layout());
    FPrinter->setFullPage(true);
    LayoutChanged();
}

void TPrintPreview::PageBackgroundClick()
{
    if (!FRequest.pBackground)
        return;
    TPageBackgroundDialog dlg(*FRequest.pBackground, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    *FRequest.pBackground = dlg.Background();
    // The pages are painted again with it.
    Preview->updatePreview();
}

void TPrintPreview::ReportDesignClick()
{
    if (!FRequest.Design)
        return;
    // The design callback gets the current margins in millimetres and may change them in place; a
    // false return means cancelled, and nothing is redone.
    QMarginsF margins = MarginsMm();
    if (!FRequest.Design(this, margins))
        return;
    // Laid out again with the new design, whether or not the margins changed.
    SetMarginsMm(margins);
}

void TPrintPreview::PreferencesClick()
{
    TPreviewPreferencesDialog dlg(*FPreferences, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    *FPreferences = dlg.Preferences();
    // Of the preferences, only the margin lines take effect at once; the zoom preference is read
    // only in the constructor.
    Preview->setMarginLinesShown(FPreferences->bShowMargins);
}

bool TPrintPreview::Painted() const
{
    // False when the last print failed or the preview's last page paint failed; FPainted starts
    // true, so a dialog closed without printing reports the preview's state alone.
    return FPainted && Preview->lastPaintOk();
}

void TPrintPreview::PreviewAdvancedOptionsClick()
{
    // While the caption reads Show, the bars are shown and the caption flips to Hide; the next
    // click reverses both.
    const bool show = actAdvancedOptions->text() == ShowAdvanced;
    for (QToolBar *b : {dxBarFormat, dxBarExplorer, dxBarReport})
        b->setVisible(show);
    actAdvancedOptions->setText(show ? HideAdvanced : ShowAdvanced);
}
