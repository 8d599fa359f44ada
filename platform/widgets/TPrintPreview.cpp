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
#include <QScreen>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

const QString ShowAdvanced = QStringLiteral("Show Advanced Options");
const QString HideAdvanced = QStringLiteral("Hide Advanced Options");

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
            FPainted = FPrinter->outputFormat() == QPrinter::PdfFormat &&
                               !FPrinter->outputFileName().isEmpty()
                           ? PrintToFile()
                           : FRequest.Paint && FRequest.Paint(*FPrinter);
            // The print dialog may have chosen other paper.
            Preview->updatePreview();
        }
    });
    QAction *close = dxBarOutput->addAction(tr("Close"));
    connect(close, &QAction::triggered, this, &QDialog::accept);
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
    connect(dxBarFormat->addAction(tr("Portrait")), &QAction::triggered, Preview,
            &TPreviewPages::setPortraitOrientation);
    connect(dxBarFormat->addAction(tr("Landscape")), &QAction::triggered, Preview,
            &TPreviewPages::setLandscapeOrientation);
    actPageBackground = dxBarFormat->addAction(tr("Page Background..."));
    actPageBackground->setEnabled(FRequest.pBackground != nullptr);
    connect(actPageBackground, &QAction::triggered, this, &TPrintPreview::PageBackgroundClick);
    actPageMargins = dxBarFormat->addAction(tr("Page Margins"));
    actPageMargins->setCheckable(true);
    connect(actPageMargins, &QAction::toggled, Preview, &TPreviewPages::setMarginsDraggable);
    connect(Preview, &TPreviewPages::MarginsDropped, this, &TPrintPreview::SetMarginsMm);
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
    if (FPreferences->Zoom == TPreviewPreferences::WholePage)
        Preview->fitInView();
    else
        Preview->fitToWidth();
    Preview->updatePreview();
}

bool TPrintPreview::PrintToFile()
{
    // The printer would write the file as it goes and never say that a write failed: the
    // document is made in memory with the printer's settings and written whole or not at
    // all, so that a failure leaves the earlier file as it was and is shown.
    const QString path = FPrinter->outputFileName();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    bool ok = buffer.open(QIODevice::WriteOnly) && FRequest.Paint;
    if (ok) {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(FPrinter->resolution());
        pdf.setPageLayout(FPrinter->pageLayout());
        pdf.setTitle(FPrinter->docName());
        pdf.setCreator(FPrinter->creator());
        ok = FRequest.Paint(pdf);
    }
    buffer.close();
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
    QPageLayout layout = FPrinter->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(MarginsMm);
    FPrinter->setPageLayout(layout);
    FPrinter->setFullPage(true);
    Preview->updatePreview();
}

void TPrintPreview::PageSetupClick()
{
    TPageSetupDialog dlg(FPrinter->pageLayout(), FPreferences->Unit, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    FPrinter->setPageLayout(dlg.Layout());
    FPrinter->setFullPage(true);
    Preview->updatePreview();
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
    Preview->setMarginLinesShown(FPreferences->bShowMargins);
}

bool TPrintPreview::Painted() const
{
    return FPainted && Preview->lastPaintOk();
}

void TPrintPreview::PreviewAdvancedOptionsClick()
{
    const bool show = actAdvancedOptions->text() == ShowAdvanced;
    for (QToolBar *b : {dxBarFormat, dxBarExplorer, dxBarReport})
        b->setVisible(show);
    actAdvancedOptions->setText(show ? HideAdvanced : ShowAdvanced);
}
