#pragma once
#include "uPreviewRules.h"
#include "uPrintPages.h"

#include <QImage>
#include <QObject>
#include <QPageSize>
#include <QPixmap>
#include <functional>
#include <map>

class QPagedPaintDevice;
class QPageLayout;
class QPaintDevice;
class QPainter;
class QRectF;
class TDialogs;
class TWindowHost;

// The print style's options as the program starts: its caption, the header's font and the
// distances of the header and footer from the paper's edges.
TPrintStyleOptions DefaultPrintStyle();

// One document to print or export: the page style and what goes into each page's body.
// PaintBody draws page iPage (0-based) into Body (device pixels) and may throw.
struct TPrintDocument {
    TPageStyle Style;
    int iPageCount = 0;
    std::function<void(QPainter &Painter, int iPage, const QRectF &Body)> PaintBody;
    // How large what page iPage holds is (mm, from the body's top left), for centring it
    // on the page; without it the page is not centred.
    std::function<QSizeF(int iPage)> ContentSizeMm;
    // Drawn behind every page.
    TPageBackground Background;
    // The header's and footer's look, centring and shading.
    TPrintStyleOptions Options = DefaultPrintStyle();
};

// Paints every page of Doc on Device: headers and footers with their fields, the logo,
// the bodies; lossless images and plain (unshaped) text. False when painting failed.
bool PaintPrintDocument(QPagedPaintDevice &Device, const TPrintDocument &Doc, const QPixmap &Logo);
// Paints page iPage of Doc with Painter on Device, whose paper is laid out as Layout.
void PaintPrintPage(QPainter &Painter, const QPaintDevice &Device, const QPageLayout &Layout,
                    const TPrintDocument &Doc, int iPage, const QPixmap &Logo);
// A document laid out for a page style: its paper and orientation decide the pages.
using TDocumentMaker = std::function<TPrintDocument(const TPageStyle &Style)>;

// Printing and PDF export of the report, the shock cards and the two charts: the print
// preview (from which the user prints) or a PDF file.
class TPrinting : public QObject
{
    Q_OBJECT
public:
    TPrinting(TWindowHost *pHost, TDialogs &Dialogs);

    // The page style every document prints with; the last print routine set its titles.
    TPageStyle dxPrintStyleZUL;
    // The sensors chart or the selected-event chart, as the chart page prints it.
    QImage imgSensorsChart;
    // "Now" on the pages (days since 1899-12-30); tests put a clock of their own.
    std::function<double()> Now;
    // Called before each card's picture is taken and before each report step, with the
    // card's event ID or -1 (tests make one fail).
    std::function<void(int)> OnPrintStep;
    // What the preview lets the user change, kept for the running program and used by every
    // printout and PDF: the background behind the pages, the preview's preferences and the
    // design of the cards, the report (its scale to the page's width) and the chart pages
    // (their scale to the page).
    TPageBackground PageBackground;
    TPreviewPreferences PreviewPreferences;
    TCardsDesign CardsDesign;
    // The print style's options and the paper, orientation and margins last chosen in a
    // preview (its page set-up, a dragged margin, the design's right margin of the cards).
    // The paper and margins hold for every later document (the cards keep their own right
    // margin); an orientation holds for later documents of the same kind, each kind starting
    // with its own.
    TPrintStyleOptions PrintStyle = DefaultPrintStyle();
    QPageSize PaperSize = QPageSize(QPageSize::A4);
    QMarginsF PageMarginsMm = QMarginsF(12.7, 12.7, 12.7, 12.7);
    int iReportScalePercent = 100;
    int iChartScalePercent = 100;
    // The file of the last PDF written (empty when none was).
    QString LastPdfPath() const { return FLastPdf; }

    void PrintOrExportShockCards(const QString &sMode);
    void PrepareSensorsChartPrint();
    void PrepareSelectedEventChartPrint();
    void PrepareReportPrint();

    void dxBarButtonPrintCardsClick() { PrintOrExportShockCards(QStringLiteral("Print")); }
    void dxBarButtonExportCardsClick() { PrintOrExportShockCards(QStringLiteral("Export")); }
    void dxBarButtonPrintSensorsChartClick();
    void dxBarButtonExportSensorsChartClick();
    void barbtnShockPrintChartImageClick();
    // The selected-event chart as a PDF (the dump tool's "event").
    void ExportSelectedEventChart();
    void dxBarButtonPrintReportClick();
    void dxBarButtonExportReportClick();

    // The enabled state of the print and export items follows the loaded file.
    void EnableItems(bool bLoaded);

private:
    enum class TOutput { Preview, Pdf };
    enum class TLink { Report, Chart, Cards };
    void ChartPage(TOutput Output, bool bSelectedEvent, const QString &sTitlePrefix,
                   const QString &sDescription);
    void ReportFlow(TOutput Output);
    // Preview or PDF of the document Make lays out (for Style, or for the paper and
    // orientation chosen in the preview); the PDF's name is the base name, its title sTitlePrefix +
    // the base name, sDescription its description. A PDF that cannot be written is reported. True
    // when it was shown or written.
    bool Output(TOutput Output, TLink Link, const TPageStyle &Style, const TDocumentMaker &Make,
                const QString &sTitlePrefix, const QString &sDescription, bool bOpenAfterExport);
    // The link's design window, shown from the preview; true when the user accepted it.
    bool Design(TLink Link, QWidget *pParent, QMarginsF &MarginsMm);
    // Style with the paper, orientation and margins kept for Link.
    TPageStyle KeptPageSetup(const TPageStyle &Style, TLink Link) const;
    // Keeps a page layout the user chose in the preview of Link.
    void KeepPageLayout(const QPageLayout &Layout, TLink Link);
    bool ExportPdf(const TPageStyle &Style, const TDocumentMaker &Make, const QString &sTitle,
                   const QString &sDescription);
    // Doc as the PDF file sPath, with the title, creator and description every PDF of ours
    // carries. A file that cannot be written is reported; the earlier file stays.
    bool WritePdf(const QString &sPath, const QPageLayout &Layout, const TPrintDocument &Doc,
                  const QString &sTitle, const QString &sDescription);
    TPageTitle Heading() const;
    QPixmap CompanyLogo() const;
    void Step(int iID) const;

    TWindowHost *FMain;
    TDialogs &FDialogs;
    bool FActive = false;   // one print or export at a time
    int FDesignChanges = 0; // a laid-out document of fewer changes is laid out again
    QString FLastPdf;
    // The orientation the user chose, per kind of document.
    std::map<TLink, TPageOrientation> FOrientations;
};
