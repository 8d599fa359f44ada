/*
 * Prints and exports the mission report, chart pages and shock cards as paged documents, to a
 * preview or straight to PDF. Each command prepares its content once (a chart picture, card
 * pictures or recorded report widgets) and passes Output a maker that turns a page style into a
 * TPrintDocument with a page count, a body painter and content sizes for centring. Output applies
 * the kept paper, orientation and margins, then either writes a PDF made whole in memory or hands
 * the preview callbacks that remake the document only when layout, background, style or design
 * change. PaintPrintPage draws the frame shared by every page: background, header and footer bands
 * and the clipped body. FActive keeps a second command from starting while one runs.
 */
#include "TPrinting.h"

#include "TChart.h"
#include "TClientDataSet.h"
#include "TDialogs.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TFinally.h"
#include "TLoadedTables.h"
#include "TNavigator.h"
#include "TPictureBox.h"
#include "TReportBuilder.h"
#include "TReportDesignDialog.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShell.h"
#include "TShockView.h"
#include "TTopTenGrid.h"
#include "TWindowHost.h"
#include "ToolkitFormat.h"
#include "WholeFile.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

namespace
{

// The creator name written into every PDF's information and its metadata packet.
const QString Creator = QStringLiteral("Zul Ardevo");
const QString CardsDescription = QStringLiteral("ZUL Data File Shock Events");

// The document's metadata packet: title, creator and description.
QByteArray PdfMetadata(const QString &sTitle, const QString &sDescription)
{
    // Each language-alternative entry holds one x-default item; the text is HTML-escaped so markup
    // characters in a title stay text inside the XML.
    const auto alt = [](const QString &s) {
        return QStringLiteral("<rdf:Alt><rdf:li xml:lang=\"x-default\">") + s.toHtmlEscaped() +
               QStringLiteral("</rdf:li></rdf:Alt>");
    };
    // The packet holds Dublin Core title, description and creator, plus the creator tool, with the
    // escaped texts inserted between fixed XML parts.
    const QString xmp =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description rdf:about=\"\" "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                       "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n") +
        QStringLiteral("<dc:title>") + alt(sTitle) + QStringLiteral("</dc:title>\n") +
        QStringLiteral("<dc:description>") + alt(sDescription) +
        QStringLiteral("</dc:description>\n<dc:creator><rdf:Seq><rdf:li>") +
        Creator.toHtmlEscaped() +
        QStringLiteral("</rdf:li></rdf:Seq></dc:creator>\n<xmp:CreatorTool>") +
        Creator.toHtmlEscaped() +
        QStringLiteral("</xmp:CreatorTool>\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
                       "<?xpacket end=\"w\"?>");
    return xmp.toUtf8();
}
// Chart pictures are rendered at this fixed size, whatever size the chart has on screen, so a
// printed chart page does not depend on the window.
const QSize ChartPageImageSize(1020, 680);

// Millimetres to device pixels at the device's vertical logical DPI, used for horizontal distances
// as well; e.g. 25.4 mm at 300 dpi gives 300 px.
double Px(const QPaintDevice &d, double dMm)
{
    return dMm * d.logicalDpiY() / 25.4;
}

// The size is given in 96-dpi screen pixels and converted to the device, at least 1 px; e.g. 14
// screen px at 300 dpi is lround(43.75) = 44 px.
QFont PrintFont(const QPaintDevice &d, const QString &sFamily, double dScreenPixels, bool bBold)
{
    QFont f(sFamily);
    f.setPixelSize(std::max(1, int(std::lround(dScreenPixels * d.logicalDpiY() / 96.0))));
    f.setBold(bBold);
    // Plain glyphs, so that the text read back from a PDF is the text printed.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// The painter's state for the life of the scope, also when painting throws.
struct TSavedPainter {
    QPainter &p;
    explicit TSavedPainter(QPainter &Painter) : p(Painter) { p.save(); }
    ~TSavedPainter() { p.restore(); }
    // Not copyable, so each save is matched by exactly one restore.
    TSavedPainter(const TSavedPainter &) = delete;
    TSavedPainter &operator=(const TSavedPainter &) = delete;
};

// Draws the left, centre and right titles in Band with the painter's current font. Each title's
// wanted width is its logo, a gap when it has both logo and text, and its text; TitleRoom splits
// the band among the three, and each text is then fitted to what its room leaves beside the logo.
void DrawTitles(QPainter &p, const QPaintDevice &d, const std::array<TPageTitle, 3> &Titles,
                const QRectF &Band, Qt::Alignment Vertical, int iPage, int iPages,
                const QPixmap &Logo)
{
    const Qt::Alignment across[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const QFontMetricsF metrics(p.font(), p.device());
    const auto width = [&metrics](const QString &s) { return metrics.horizontalAdvance(s); };
    // The gap between a logo and its text, and the gap passed to TitleRoom between titles: 2 mm.
    const double gap = Px(d, 2);
    // What each title wants: its logo, the gap after it, its text.
    std::array<double, 3> wanted{}, logoWidth{};
    std::array<QString, 3> texts;
    for (size_t i = 0; i < 3; ++i) {
        texts[i] = TitleText(Titles[i], iPage, iPages);
        if (TitleHasLogo(Titles[i]) && !Logo.isNull())
            logoWidth[i] = QSizeF(Logo.size()).scaled(Band.size(), Qt::KeepAspectRatio).width();
        wanted[i] = logoWidth[i] + (logoWidth[i] > 0 && !texts[i].isEmpty() ? gap : 0) +
                    (texts[i].isEmpty() ? 0 : width(texts[i]));
    }
    // Titles share the band: one that does not fit is shortened, never drawn under another.
    const std::array<double, 3> room = TitleRoom(Band.width(), wanted, gap);
    for (int i = 0; i < 3; ++i) {
        const size_t k = size_t(i);
        const TPageTitle &t = Titles[k];
        QRectF r = Band;
        // The left title's room starts at the band's left, the centre one is centred on the band's
        // centre, the right one ends at the band's right.
        if (i == 0)
            r.setWidth(room[k]);
        else if (i == 1)
            r = QRectF(Band.center().x() - room[k] / 2, Band.top(), room[k], Band.height());
        else
            r.setLeft(Band.right() - room[k]);
        if (logoWidth[k] > 0) {
            const QSizeF s = QSizeF(Logo.size()).scaled(Band.size(), Qt::KeepAspectRatio);
            // The logo sits at the start of its title's room: left edge, centre or right edge. The
            // text then keeps only the part of the room on the logo's inner side.
            double x = r.left();
            if (i == 1)
                x = r.center().x() - s.width() / 2;
            else if (i == 2)
                x = r.right() - s.width();
            // Logos in a top band align with the band's top, those in a bottom band with its
            // bottom.
            const QRectF logo(x, Vertical == Qt::AlignTop ? Band.top() : Band.bottom() - s.height(),
                              s.width(), s.height());
            p.drawPixmap(logo, Logo, QRectF(Logo.rect()));
            if (i == 2)
                r.setRight(logo.left() - gap);
            else
                r.setLeft(logo.right() + gap);
        }
        // Nothing is left to draw for a title without text or without room after its logo.
        if (texts[k].isEmpty() || r.width() <= 0)
            continue;
        // FitTitleText shortens the text to the room, measured with the painter's font; an empty
        // result draws nothing.
        const QString text = FitTitleText(t, iPage, iPages, r.width(), width);
        if (!text.isEmpty())
            p.drawText(r, int(across[i] | Vertical) | Qt::TextSingleLine, text);
    }
}

// The page style laid out for other paper or another orientation.
TPageStyle StyleFor(const TPageStyle &Style, const QPageLayout &Layout)
{
    TPageStyle s = Style;
    // Paper is stored as width ≤ height, with the orientation kept apart; e.g. a layout of 297×210
    // mm in landscape gives 210 wide, 297 high and Landscape. A layout without a valid size keeps
    // Style's paper.
    const QSizeF paper = Layout.pageSize().size(QPageSize::Millimeter);
    if (paper.width() > 0 && paper.height() > 0) {
        s.dPaperWidth = std::min(paper.width(), paper.height());
        s.dPaperHeight = std::max(paper.width(), paper.height());
    }
    s.Orientation = Layout.orientation() == QPageLayout::Landscape ? TPageOrientation::Landscape
                                                                   : TPageOrientation::Portrait;
    const QMarginsF m = Layout.margins(QPageLayout::Millimeter);
    s.dMarginLeft = m.left();
    s.dMarginTop = m.top();
    s.dMarginRight = m.right();
    s.dMarginBottom = m.bottom();
    return s;
}

// The paper, orientation and margins of Style. The paper is painted whole: the margins are
// the document's, not the printer's.
QPageLayout LayoutOf(const TPageStyle &Style)
{
    // The page size is built from the portrait width and height in millimetres; the layout applies
    // the orientation and takes the style's margins.
    QPageLayout layout(
        QPageSize(QSizeF(Style.dPaperWidth, Style.dPaperHeight), QPageSize::Millimeter),
        Style.Orientation == TPageOrientation::Landscape ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait,
        QMarginsF(Style.dMarginLeft, Style.dMarginTop, Style.dMarginRight, Style.dMarginBottom),
        QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

// The options matching a default TPageStyle: caption, header font, band sizes; the footer takes
// the header's font family at 11 px and not bold.
TPrintStyleOptions DefaultPrintStyle()
{
    const TPageStyle s;
    TPrintStyleOptions o;
    o.sCaption = s.sCaption;
    o.Header.sFont = s.sHeaderFont;
    o.Header.iFontPixels = s.iHeaderFontPixels;
    o.Header.bBold = s.bHeaderFontBold;
    o.Footer.sFont = s.sHeaderFont;
    o.Footer.iFontPixels = 11;
    o.dHeaderBandMm = s.dHeaderBand;
    o.dFooterBandMm = s.dFooterBand;
    return o;
}

namespace
{

// Grey pages draw their body as a picture of at most this resolution, turned grey.
constexpr int GreyBodyDpi = 300;

void PaintBody(QPainter &p, const TPrintDocument &Doc, int iPage, const QRectF &Body)
{
    // A document without a body painter gets only its page frame.
    if (!Doc.PaintBody)
        return;
    const TPrintStyleOptions &o = Doc.Options;
    const QPaintDevice &d = *p.device();
    const double pxPerMm = d.logicalDpiY() / 25.4;
    QRectF at = Body;
    // CentringOffset works in millimetres, comparing the body's size with this page's content
    // size; the offset is turned back into pixels.
    if (Doc.ContentSizeMm && (o.bCentreHorizontally || o.bCentreVertically)) {
        const QPointF offset = CentringOffset(Body.size() / pxPerMm, Doc.ContentSizeMm(iPage),
                                              o.bCentreHorizontally, o.bCentreVertically) *
                               pxPerMm;
        at.translate(offset);
    }
    if (o.Shading == TShading::Colour) {
        Doc.PaintBody(p, iPage, at);
        return;
    }
    // Painted on a picture of its own, then drawn grey where it belongs.
    const double dpi = std::min<double>(d.logicalDpiY(), GreyBodyDpi);
    const double k = dpi / d.logicalDpiY();
    QImage body(QSize(std::max(1, int(std::ceil(Body.width() * k))),
                      std::max(1, int(std::ceil(Body.height() * k)))),
                QImage::Format_ARGB32_Premultiplied);
    // Setting the image's resolution makes Px and PrintFont on the image's painter give the same
    // physical sizes as on the page.
    body.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    body.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    // Transparent, so only what the body paints is turned grey and the page's background shows
    // through.
    body.fill(Qt::transparent);
    {
        QPainter bp(&body);
        bp.setRenderHints(p.renderHints());
        // The body is painted at its possibly centred place relative to the image, scaled down by
        // k.
        Doc.PaintBody(bp, iPage, QRectF((at.topLeft() - Body.topLeft()) * k, at.size() * k));
    }
    // The image is drawn over the unshifted Body, which maps it back to full size.
    p.drawImage(Body, ShadeImage(body, TShading::Grey));
}

} // namespace

void PaintPrintPage(QPainter &p, const QPaintDevice &Device, const QPageLayout &Layout,
                    const TPrintDocument &Doc, int iPage, const QPixmap &Logo)
{
    const TPageStyle &s = Doc.Style;
    const TPrintStyleOptions &o = Doc.Options;
    // paper and paint differ by the margins the device keeps; translating by their difference
    // below puts page coordinate 0,0 at the paper's corner.
    const QRect paper = Layout.fullRectPixels(Device.logicalDpiY());
    const QRect paint = Layout.paintRectPixels(Device.logicalDpiY());
    // Pages laid out for other paper than the device's are scaled to fit.
    const QRectF paperMm = Layout.fullRect(QPageLayout::Millimeter);
    // fit is never above 1: e.g. a style 297 mm high on paper 279 mm high gives 279/297 ≈ 0.94,
    // while larger paper leaves the page at full size.
    const double fit =
        std::min({1.0, paperMm.width() / s.PageWidth(), paperMm.height() / s.PageHeight()});
    const double w = Px(Device, s.PageWidth()), h = Px(Device, s.PageHeight());
    // The header fills the top margin from dHeaderBandMm down to TITLE_GAP_MM above the body,
    // between the side margins.
    const QRectF header(Px(Device, s.dMarginLeft), Px(Device, o.dHeaderBandMm),
                        w - Px(Device, s.dMarginLeft + s.dMarginRight),
                        Px(Device, s.dMarginTop - o.dHeaderBandMm - TITLE_GAP_MM));
    const double footerHeight = Px(Device, s.dMarginBottom - o.dFooterBandMm - TITLE_GAP_MM);
    // The footer mirrors it: it ends dFooterBandMm above the page's bottom and starts TITLE_GAP_MM
    // below the body.
    const QRectF footer(header.left(), h - Px(Device, o.dFooterBandMm) - footerHeight,
                        header.width(), footerHeight);
    const QRectF body(Px(Device, s.dMarginLeft), Px(Device, s.dMarginTop),
                      w - Px(Device, s.dMarginLeft + s.dMarginRight),
                      h - Px(Device, s.dMarginTop + s.dMarginBottom));
    // Restores the painter after the page, also when painting throws.
    const TSavedPainter page(p);
    // Page coordinates from the paper's corner, whatever margins the device keeps.
    p.translate(paper.topLeft() - paint.topLeft());
    p.scale(fit, fit);
    // The background's picture at the size it has on the screen.
    PaintPageBackground(p, QRectF(0, 0, w, h), ShadeBackground(Doc.Background, o.Shading),
                        Device.logicalDpiY() / 96.0);
    // A grey page greys the logo as well; a coloured page uses it as given.
    const QPixmap logo = o.Shading == TShading::Colour
                             ? Logo
                             : QPixmap::fromImage(ShadeImage(Logo.toImage(), o.Shading));
    const auto band = [&](const TTitleBandStyle &Band, std::array<TPageTitle, 3> Titles,
                          const QRectF &Rect, Qt::Alignment Vertical) {
        if (Band.Background.isValid() && Rect.height() > 0)
            p.fillRect(Rect, ShadeColour(Band.Background, o.Shading));
        // Page numbers handed on are 1-based. Titles is a copy, so swapping the outer titles on
        // even pages leaves the style untouched.
        if (TitlesReversed(Band.bReverseOnEvenPages, iPage + 1))
            std::swap(Titles[0], Titles[2]);
        p.setPen(Qt::black);
        p.setFont(TitleFont(Band, Device.logicalDpiY()));
        DrawTitles(p, Device, Titles, Rect, Vertical, iPage + 1, Doc.iPageCount, logo);
    };
    band(o.Header, s.Header, header, Qt::AlignTop);
    band(o.Footer, s.Footer, footer, Qt::AlignBottom);
    // A second saved state keeps the body's clip from outliving the body.
    const TSavedPainter clipped(p);
    p.setClipRect(body);
    PaintBody(p, Doc, iPage, body);
}

// Paints every page of Doc onto Device. Returns false when the painter cannot begin, a new page
// fails or ending fails; an exception first ends the painter and then goes on to the caller.
bool PaintPrintDocument(QPagedPaintDevice &Device, const TPrintDocument &Doc, const QPixmap &Logo)
{
    QPainter p;
    if (!p.begin(&Device))
        return false;
    // LosslessImageRendering makes PDF output encode images losslessly instead of as JPEG.
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QPageLayout layout = Device.pageLayout();
    try {
        for (int i = 0; i < Doc.iPageCount; ++i) {
            // The first page exists once begin has succeeded; each later one needs newPage.
            if (i > 0 && !Device.newPage())
                return false;
            PaintPrintPage(p, Device, layout, Doc, i, Logo);
        }
    } catch (...) {
        p.end();
        throw;
    }
    return p.end();
}

TPrinting::TPrinting(TWindowHost *pHost, TDialogs &Dialogs)
    : QObject(pHost->Widget()), FMain(pHost), FDialogs(Dialogs)
{
    // Now gives the current time as the toolkit's day count; it is passed to the page-style
    // builders.
    Now = [] { return ToolkitFormat::DateTimeToDays(QDateTime::currentDateTime()); };
    // The two large buttons reuse the report's print and export handlers.
    const std::pair<const char *, void (TPrinting::*)()> items[] = {
        {"dxBarButtonPrintReport", &TPrinting::dxBarButtonPrintReportClick},
        {"dxBarButtonPrintSensorsChart", &TPrinting::dxBarButtonPrintSensorsChartClick},
        {"dxBarButtonPrintCards", &TPrinting::dxBarButtonPrintCardsClick},
        {"dxBarButtonExportReport", &TPrinting::dxBarButtonExportReportClick},
        {"dxBarButtonExportSensorsChart", &TPrinting::dxBarButtonExportSensorsChartClick},
        {"dxBarButtonExportCards", &TPrinting::dxBarButtonExportCardsClick},
        {"barbtnlrgPrintOnly", &TPrinting::dxBarButtonPrintReportClick},
        {"barbtnlrgExportOnly", &TPrinting::dxBarButtonExportReportClick}};
    // Actions the host does not have are skipped.
    for (const auto &[name, handler] : items)
        if (QAction *a = pHost->RibbonAction(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, handler);
    // FileReset disables and FileLoaded enables the same named actions through EnableItems, whose
    // list must stay in step with the one above.
    connect(pHost->Document(), &TDocument::FileReset, this, [this] { EnableItems(false); });
    connect(pHost->Document(), &TDocument::FileLoaded, this, [this] { EnableItems(true); });
    EnableItems(false);
}

void TPrinting::Step(int iID) const
{
    // OnPrintStep is an optional hook: it gets each card's event ID before its picture is taken,
    // and -1 at the report's stages.
    if (OnPrintStep)
        OnPrintStep(iID);
}

TPageTitle TPrinting::Heading() const
{
    return PrintHeadingTitle(FMain->Document()->Options().sCompanyName, MissionData.sTitle,
                             MissionData.sID);
}

QPixmap TPrinting::CompanyLogo() const
{
    return FMain->CompanyLogo();
}

void TPrinting::EnableItems(bool bLoaded)
{
    // Each found action is enabled or disabled and its tool tip set to its text.
    for (const char *name :
         {"dxBarButtonPrintReport", "dxBarButtonPrintSensorsChart", "dxBarButtonPrintCards",
          "dxBarButtonExportReport", "dxBarButtonExportSensorsChart", "dxBarButtonExportCards",
          "barbtnlrgPrintOnly", "barbtnlrgExportOnly"})
        if (QAction *a = FMain->RibbonAction(QString::fromLatin1(name))) {
            a->setEnabled(bLoaded);
            a->setToolTip(a->text());
        }
}

// ---------------------------------------------------------------------------------------
// Output

bool TPrinting::ExportPdf(const TPageStyle &Style, const TDocumentMaker &Make,
                          const QString &sTitle, const QString &sDescription)
{
    // Returns false when the dialog is cancelled or writing fails; on success FLastPdf holds the
    // path written.
    TFileDialogRequest req;
    req.Filters = ParseFileFilters(QStringLiteral("PDF Files|*.pdf"));
    req.sFileName = PrintBaseName(sCurrentFileName) + QStringLiteral(".pdf");
    req.sDefaultExt = QStringLiteral("pdf");
    req.sStartFolder = sFileDir;
    QString path = FDialogs.SaveFile(req);
    if (path.isEmpty())
        return false;
    // The suffix check ignores case: "report.PDF" stays, "report.txt" becomes "report.txt.pdf".
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    // Make receives Style itself, so a direct PDF uses the kept setup, not any preview layout.
    if (!WritePdf(path, LayoutOf(Style), Make(Style), sTitle, sDescription))
        return false;
    FLastPdf = path;
    return true;
}

bool TPrinting::WritePdf(const QString &sPath, const QPageLayout &Layout, const TPrintDocument &Doc,
                         const QString &sTitle, const QString &sDescription)
{
    // The document is made in memory and written whole or not at all: a failed write
    // leaves the earlier file under that name as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // When the buffer cannot open, no writer is made and ok stays false.
    bool ok = buffer.open(QIODevice::WriteOnly);
    if (ok) {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(sTitle);
        pdf.setCreator(Creator);
        pdf.setDocumentXmpMetadata(PdfMetadata(sTitle, sDescription));
        pdf.setPageLayout(Layout);
        ok = PaintPrintDocument(pdf, Doc, CompanyLogo());
    }
    buffer.close();
    // Only a fully painted document is written; an empty text from WriteFileWhole means success,
    // any other text is shown with the path.
    const QString error = ok ? WriteFileWhole(sPath, bytes) : tr("The pages could not be drawn.");
    if (!error.isEmpty()) {
        FDialogs.Error(tr("The PDF file could not be written:\n%1\n%2")
                           .arg(QDir::toNativeSeparators(sPath), error));
        return false;
    }
    return true;
}

// Sends one document to PDF or to the preview. Failures inside the preview's callbacks are caught,
// kept in failure and rethrown once PrintPreview returns; otherwise the result is true after the
// preview or a written PDF.
bool TPrinting::Output(TOutput Out, TLink Link, const TPageStyle &GivenStyle,
                       const TDocumentMaker &MakeBody, const QString &sTitlePrefix,
                       const QString &sDescription, bool bOpenAfterExport)
{
    const QString title = sTitlePrefix + PrintBaseName(sCurrentFileName);
    // Every page over the background and in the print style of the moment.
    const TDocumentMaker Make = [this, &MakeBody](const TPageStyle &PageStyle) {
        TPrintDocument doc = MakeBody(PageStyle);
        doc.Background = PageBackground;
        doc.Options = PrintStyle;
        return doc;
    };
    // The paper, orientation and margins the user chose last.
    const TPageStyle Style = KeptPageSetup(GivenStyle, Link);
    // The style with the kept setup applied is stored in dxPrintStyleZUL.
    dxPrintStyleZUL = Style;
    if (Out == TOutput::Pdf) {
        if (!ExportPdf(Style, Make, title, sDescription))
            return false;
        if (bOpenAfterExport)
            TShell::Open(QUrl::fromLocalFile(FLastPdf));
        return true;
    }
    TPrintPreviewRequest req;
    req.sCaption = title;
    req.Layout = LayoutOf(Style);
    // The preview gets pointers to these members, so it works on the live background, preferences
    // and print style, not on copies.
    req.pBackground = &PageBackground;
    req.pPreferences = &PreviewPreferences;
    req.pStyle = &PrintStyle;
    // Each layout the preview reports is kept: paper and margins for every kind of output,
    // orientation per link.
    req.PageLayoutChanged = [this, Link](const QPageLayout &Layout) {
        KeepPageLayout(Layout, Link);
    };
    req.Design = [this, Link](QWidget *pParent, QMarginsF &MarginsMm) {
        return Design(Link, pParent, MarginsMm);
    };
    const QPixmap logo = CompanyLogo();
    std::exception_ptr failure;
    // The pages of the layout last asked for: laid out once per paper and orientation, then
    // painted page by page from what the document holds.
    std::optional<std::pair<QPageLayout, TPrintDocument>> laidOut;
    int laidOutChanges = 0;
    // documentFor remakes the document for StyleFor(Style, Layout) when no document exists yet,
    // the paper or orientation differ, Design has counted another change, or the background or
    // print style differ from the cached one's; otherwise it returns the cached document.
    const auto documentFor = [&](const QPageLayout &Layout) -> const TPrintDocument & {
        // A new background or design is also a new document.
        if (!laidOut || !laidOut->first.isEquivalentTo(Layout) ||
            laidOut->first.orientation() != Layout.orientation() ||
            laidOutChanges != FDesignChanges || !(laidOut->second.Background == PageBackground) ||
            !(laidOut->second.Options == PrintStyle)) {
            laidOut.emplace(Layout, Make(StyleFor(Style, Layout)));
            laidOutChanges = FDesignChanges;
        }
        return laidOut->second;
    };
    req.sCreator = Creator;
    // The preview's own PDF export switches the layout to full-page mode, as LayoutOf does, so the
    // margins stay the document's.
    req.WritePdf = [&](const QString &sPath, const QPageLayout &Layout) {
        try {
            QPageLayout paper = Layout;
            paper.setMode(QPageLayout::FullPageMode);
            return WritePdf(sPath, paper, documentFor(paper), title, sDescription);
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    };
    req.Paint = [&](QPagedPaintDevice &Device) {
        try {
            // The device's own page layout selects the document, so a printer with other paper
            // gets its own pagination.
            return PaintPrintDocument(Device, documentFor(Device.pageLayout()), logo);
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    };
    req.PageCount = [&](const QPageLayout &Layout) {
        try {
            // A failure gives a page count of 0.
            return documentFor(Layout).iPageCount;
        } catch (...) {
            failure = std::current_exception();
            return 0;
        }
    };
    req.PaintPage = [&](QPaintDevice &Page, const QPageLayout &Layout, int iPage) {
        try {
            const TPrintDocument &doc = documentFor(Layout);
            // Pages outside the document paint nothing and report false.
            if (iPage < 0 || iPage >= doc.iPageCount)
                return false;
            QPainter p(&Page);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::Antialiasing);
            PaintPrintPage(p, Page, Layout, doc, iPage, logo);
            return true;
        } catch (...) {
            // Here an earlier failure is kept rather than overwritten.
            if (!failure)
                failure = std::current_exception();
            return false;
        }
    };
    FDialogs.PrintPreview(req);
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

// Applies the kept setup to Style. An empty PaperSize keeps Style's paper, otherwise paper is
// stored portrait-wise, e.g. 297×210 becomes 210 wide by 297 high. Without a kept orientation for
// Link, Style's stays. Cards take their right margin from CardsDesign, other links from
// PageMarginsMm.
TPageStyle TPrinting::KeptPageSetup(const TPageStyle &Style, TLink Link) const
{
    TPageStyle s = Style;
    const QSizeF paper = PaperSize.size(QPageSize::Millimeter);
    if (paper.width() > 0 && paper.height() > 0) {
        s.dPaperWidth = std::min(paper.width(), paper.height());
        s.dPaperHeight = std::max(paper.width(), paper.height());
    }
    if (const auto it = FOrientations.find(Link); it != FOrientations.end())
        s.Orientation = it->second;
    s.dMarginLeft = PageMarginsMm.left();
    s.dMarginTop = PageMarginsMm.top();
    s.dMarginBottom = PageMarginsMm.bottom();
    s.dMarginRight = Link == TLink::Cards ? CardsDesign.dRightMargin : PageMarginsMm.right();
    return s;
}

void TPrinting::KeepPageLayout(const QPageLayout &Layout, TLink Link)
{
    // Invalid layouts are ignored.
    if (!Layout.isValid())
        return;
    PaperSize = Layout.pageSize();
    FOrientations[Link] = Layout.orientation() == QPageLayout::Landscape
                              ? TPageOrientation::Landscape
                              : TPageOrientation::Portrait;
    const QMarginsF m = Layout.margins(QPageLayout::Millimeter);
    // The cards' right margin is their design's own.
    if (Link == TLink::Cards) {
        // For cards the right margin goes into CardsDesign and PageMarginsMm keeps its old right
        // margin; the other margins are shared by all links.
        CardsDesign.dRightMargin = m.right();
        PageMarginsMm = QMarginsF(m.left(), m.top(), PageMarginsMm.right(), m.bottom());
    } else {
        PageMarginsMm = m;
    }
}

// Opens the design dialog for Link; a cancelled dialog returns false and changes nothing. Cards
// edit a copy of CardsDesign and write the accepted right margin back to MarginsMm for the
// preview; other links edit the report or chart scale percentage. Each accepted dialog increments
// FDesignChanges, which makes the preview remake its document.
bool TPrinting::Design(TLink Link, QWidget *pParent, QMarginsF &MarginsMm)
{
    if (Link == TLink::Cards) {
        TCardsDesign design = CardsDesign;
        // The right margin as the pages have it now, also after a drag.
        design.dRightMargin = MarginsMm.right();
        TReportDesignDialog dlg(design, PreviewPreferences.Unit, pParent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        CardsDesign = dlg.CardsDesign();
        MarginsMm.setRight(CardsDesign.dRightMargin);
    } else {
        int &scale = Link == TLink::Report ? iReportScalePercent : iChartScalePercent;
        TReportDesignDialog dlg(Link == TLink::Report ? tr("Scale to the page width:")
                                                      : tr("Scale to the page:"),
                                scale, pParent);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        scale = dlg.ScalePercent();
    }
    ++FDesignChanges;
    return true;
}

// ---------------------------------------------------------------------------------------
// Chart pages

namespace
{

// The chart fitted to the page, then drawn at iScalePercent of that size.
TPrintDocument ImagePage(const TPageStyle &Style, const QImage &Image, int iScalePercent)
{
    // A one-page document showing Image fitted to the body and scaled by iScalePercent, clamped to
    // 1–100; e.g. a 1020×680 image in a 180×250 mm body fits at 180×120 mm, and at 50 % it is
    // 90×60 mm.
    TPrintDocument doc;
    doc.Style = Style;
    doc.iPageCount = 1;
    // size is shared by the painter, which passes pixels, and ContentSizeMm, which passes
    // millimetres; the aspect fit gives the same proportions in either unit.
    const auto size = [Image, iScalePercent](const QSizeF &Body) {
        return QSizeF(Image.size()).scaled(Body, Qt::KeepAspectRatio) *
               (std::clamp(iScalePercent, 1, 100) / 100.0);
    };
    // From the body's top left; the print style centres it when asked to.
    doc.PaintBody = [Image, size](QPainter &p, int, const QRectF &Body) {
        p.drawImage(QRectF(Body.topLeft(), size(Body.size())), Image);
    };
    const QSizeF body(Style.BodyWidth(), Style.BodyHeight());
    doc.ContentSizeMm = [size, body](int) { return size(body); };
    return doc;
}

} // namespace

// Renders the chart, after a replot, at ChartPageImageSize and builds the page style from the
// heading, date format, current time and the x range the chart shows.
void TPrinting::PrepareSensorsChartPrint()
{
    TChart *chart = FMain->SensorsChart()->ChartAllSensors;
    chart->replot();
    // imgSensorsChart holds the picture for both chart commands; ChartPage copies it into the
    // document's maker.
    imgSensorsChart = chart->RenderPicture(ChartPageImageSize);
    dxPrintStyleZUL =
        SensorsChartPageStyle(Heading(), FMain->Document()->Options().sDateFormat, Now(),
                              chart->xAxis->range().lower, chart->xAxis->range().upper);
}

void TPrinting::PrepareSelectedEventChartPrint()
{
    // The time series, also while the spectrum is shown.
    TChart *chart = FMain->ShockView()->SelectedEvent->Chart2;
    chart->replot();
    imgSensorsChart = chart->RenderPicture(ChartPageImageSize);
    dxPrintStyleZUL = EventChartPageStyle(Heading(), FMain->Document()->Options().sDateFormat,
                                          Now(), FMain->Document()->SelectedEventID(),
                                          chart->xAxis->range().lower, chart->xAxis->range().upper);
}

// Runs one chart print or export. Refused while another print runs or no file is loaded; TFinally
// clears FActive on every way out. Any exception from preparing, painting or writing is shown in
// an error dialog.
void TPrinting::ChartPage(TOutput Out, bool bSelectedEvent, const QString &sTitlePrefix,
                          const QString &sDescription)
{
    if (FActive || !FMain->Document()->IsLoaded())
        return;
    FActive = true;
    TFinally done{[this] { FActive = false; }};
    try {
        if (bSelectedEvent)
            PrepareSelectedEventChartPrint();
        else
            PrepareSensorsChartPrint();
        // The picture is captured by value, so the document never reads imgSensorsChart
        // afterwards.
        const QImage image = imgSensorsChart;
        Output(
            Out, TLink::Chart, dxPrintStyleZUL,
            [image, this](const TPageStyle &Style) {
                return ImagePage(Style, image, iChartScalePercent);
            },
            sTitlePrefix, sDescription, false);
    } catch (...) {
        FDialogs.Error(DescribeException(std::current_exception()));
    }
}

// The four chart commands differ in output kind, in which chart is prepared and in the title
// prefix.
void TPrinting::dxBarButtonPrintSensorsChartClick()
{
    ChartPage(TOutput::Preview, false, QStringLiteral("Sensor Report: "),
              QStringLiteral("ZUL Data File Sensors Report"));
}

void TPrinting::dxBarButtonExportSensorsChartClick()
{
    ChartPage(TOutput::Pdf, false, QStringLiteral("Sensor Report: "),
              QStringLiteral("ZUL Data File Sensors Report"));
}

void TPrinting::barbtnShockPrintChartImageClick()
{
    ChartPage(TOutput::Preview, true, QStringLiteral("Shock Report: "),
              QStringLiteral("ZUL Data File Sensors Report"));
}

void TPrinting::ExportSelectedEventChart()
{
    ChartPage(TOutput::Pdf, true, QStringLiteral("Shock Report: "),
              QStringLiteral("ZUL Data File Sensors Report"));
}

// ---------------------------------------------------------------------------------------
// Shock cards

namespace
{

// One text line per entry on every card, with the entry's caption and field name.
const auto &CardFields = EventCardFields;

// One card: event ID, the date-time text, one value text per card field in CardFields order, and
// the chart picture.
struct TCardRow {
    int iID = -1;
    QString sDateTime;
    QStringList Values;
    QByteArray Picture; // the chart, as PNG data
};

// A card's chart kept small until it is painted: a few kB each, also for thousands of cards.
QByteArray CardPicture(const QImage &Chart)
{
    // Throws when the chart image is null or cannot be encoded, so no card goes out without its
    // picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (Chart.isNull() || !buffer.open(QIODevice::WriteOnly) || !Chart.save(&buffer, "PNG"))
        throw std::runtime_error("The picture of a card could not be made.");
    return bytes;
}

// The pictures of the run in the card table's "Chart" fields, as the cards view shows them.
void StoreCardPictures(TClientDataSet &Cards, const std::vector<TCardRow> &Rows)
{
    // Writes each row's PNG into the matching record's "Chart" field with the filter off, so every
    // record is reached; nothing happens without that field or an open table.
    TField *chart = Cards.FindField(QStringLiteral("Chart"));
    if (!chart || !Cards.Active())
        return;
    // Rows are looked up by ID; with duplicate IDs the last row's picture is the one stored.
    std::map<int, const QByteArray *> byID;
    for (const TCardRow &r : Rows)
        byID[r.iID] = &r.Picture;
    // Controls stay quiet during the walk, and the filter and position are put back afterwards.
    const TDisableControlsGuard quiet(Cards);
    const TBookmark mark = Cards.GetBookmark();
    {
        TFilterRestorer restore({&Cards});
        Cards.SetFiltered(false);
        TField *id = Cards.FieldByName(QStringLiteral("ID"));
        for (Cards.First(); !Cards.Eof(); Cards.Next()) {
            const auto it = byID.find(id->AsInteger());
            if (it == byID.end())
                continue;
            Cards.Edit();
            chart->SetAsBytes(*it->second);
            Cards.Post();
        }
    }
    // The position goes back only to a bookmark that is still valid.
    if (!mark.IsNull() && Cards.BookmarkValid(mark))
        Cards.GotoBookmark(mark);
}

// A card's parts, top to bottom (mm).
constexpr double CardPad = 2, CardTitle = 6, CardLine = 5;
// The picture's height over its width, from the 674×200 chart picture on screen; e.g. a 170 mm
// wide picture is about 50.4 mm high.
constexpr double PictureAspect = 200.0 / 674.0;
// How far the drop shadow lies down and right of the card, in mm.
constexpr double CardShadow = 1.5;
// A card as wide as its chart's picture at the screen's size.
const double CardWidth = ScreenPixelsToMm(674) + 2 * CardPad;

// Pads above and below, the title, two text lines, the picture and one line per card field; e.g. a
// 174 mm card with 8 fields is 4 + 6 + 10 + 50.4 + 40 ≈ 110.4 mm high.
double CardHeight(double dWidth)
{
    const double picture = (dWidth - 2 * CardPad) * PictureAspect;
    return 2 * CardPad + CardTitle + 2 * CardLine + picture +
           CardLine * double(std::size(CardFields));
}

// The events of the navigator window that pass the card filter, with their card texts.
// The card table's filter and position are as they were afterwards.
std::vector<TCardRow> CardRows(TClientDataSet &Cards, const TCardIDRange &Range,
                               const QString &sCardFilter)
{
    // An inactive table gives no rows. Card texts are the fields' DisplayText, as the table shows
    // them; missing fields give empty texts.
    std::vector<TCardRow> rows;
    if (!Cards.Active())
        return rows;
    const TBookmark mark = Cards.GetBookmark();
    {
        TFilterRestorer restore({&Cards});
        Cards.SetFiltered(false);
        // The filter is switched off while its text changes, then on again; TFilterRestorer brings
        // the earlier filter back when the block ends.
        Cards.SetFilter(CardsFilterText(Range, sCardFilter));
        Cards.SetFiltered(true);
        TField *id = Cards.FieldByName(QStringLiteral("ID"));
        TField *when = Cards.FindField(QStringLiteral("Date and Time"));
        std::vector<TField *> fields;
        for (const auto &f : CardFields)
            fields.push_back(Cards.FindField(QString::fromLatin1(f.sField)));
        // RecordCount is taken with the new filter in effect and used only to reserve room.
        rows.reserve(size_t(Cards.RecordCount()));
        for (Cards.First(); !Cards.Eof(); Cards.Next()) {
            TCardRow r;
            r.iID = id->AsInteger();
            r.sDateTime = when ? when->DisplayText() : QString();
            for (TField *f : fields)
                r.Values << (f ? f->DisplayText() : QString());
            rows.push_back(std::move(r));
        }
    }
    if (!mark.IsNull() && Cards.BookmarkValid(mark))
        Cards.GotoBookmark(mark);
    return rows;
}

// Draws one card into Card: shadow and white face when asked, grey border when asked, then title,
// date, caption, picture and one line per field, whose caption and value share the left half of
// the card's width.
void PaintCard(QPainter &p, const QPaintDevice &d, const QRectF &Card, const TCardRow &Row,
               const QImage &Picture, const TCardsDesign &Design)
{
    const double pad = Px(d, CardPad), line = Px(d, CardLine);
    if (Design.bShadow) {
        // The shadow is a translucent rectangle offset down and right, then covered by the card's
        // white face.
        const double offset = Px(d, CardShadow);
        p.fillRect(Card.translated(offset, offset), QColor(0, 0, 0, 70));
        p.fillRect(Card, Qt::white);
    }
    if (Design.bBorders) {
        const TSavedPainter saved(p);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), Px(d, 0.3)));
        // With a shadow the border is filled white again; without one the card stays transparent
        // over the page's background.
        p.setBrush(Design.bShadow ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
        p.drawRect(Card);
    }
    double y = Card.top() + pad;
    const double left = Card.left() + pad, width = Card.width() - 2 * pad;
    p.setPen(Qt::black);
    p.setFont(PrintFont(d, QStringLiteral("Tahoma"), 14, true));
    p.drawText(QRectF(left, y, width, Px(d, CardTitle)), Qt::AlignLeft | Qt::AlignVCenter,
               QObject::tr("Event %1").arg(Row.iID));
    y += Px(d, CardTitle);
    const QFont text = PrintFont(d, QStringLiteral("Tahoma"), 11, false);
    p.setFont(text);
    p.setPen(Qt::darkGray);
    p.drawText(QRectF(left, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, Row.sDateTime);
    y += line;
    p.drawText(QRectF(left, y, width, line), Qt::AlignLeft | Qt::AlignVCenter,
               QObject::tr("Shock Chart"));
    y += line;
    // The picture takes the inner width and PictureAspect of it in height, as CardHeight counts
    // it.
    const double pictureHeight = width * PictureAspect;
    p.drawImage(QRectF(left, y, width, pictureHeight), Picture);
    y += pictureHeight;
    for (int i = 0; i < int(std::size(CardFields)); ++i) {
        const QRectF r(left, y, width / 2, line);
        p.setPen(Qt::darkGray);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QObject::tr(CardFields[i].sCaption));
        p.setPen(Qt::black);
        // value(i) gives an empty text when a row has fewer values than there are fields.
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, Row.Values.value(i));
        y += line;
    }
}

} // namespace

// Prints (sMode "Print") or exports (sMode "Export") one card per event in the navigator's time
// window that passes the cards view's filter. Refused while another print runs or no file is
// loaded. Every picture is taken first with the window disabled and the docks closed; all of that
// is undone on every way out, and errors are shown in a dialog.
void TPrinting::PrintOrExportShockCards(const QString &sMode)
{
    if (FActive || !FMain->Document()->IsLoaded())
        return;
    FActive = true;
    TFinally done{[this] { FActive = false; }};

    const TDocument *doc = FMain->Document();
    std::vector<double> times;
    times.reserve(size_t(EventList.Count()));
    for (int i = 0; i < EventList.Count(); ++i)
        times.push_back(EventDateTime(i));
    // CardIDRange finds, from the times of all events, the IDs inside the document's window.
    const TCardIDRange range = CardIDRange(times, doc->Window().dStart, doc->Window().dEnd);
    TEventCardView *view = FMain->CardView();
    std::vector<TCardRow> rows;
    try {
        // A failure while reading rows is shown and nothing else changes.
        rows = CardRows(*FMain->Tables()->ClientDataSet2, range, view->FilterText());
    } catch (...) {
        FDialogs.Error(DescribeException(std::current_exception()));
        return;
    }
    // Reading the rows filters the card table for a moment, which turns the cards view to
    // another card: when nothing is printed it goes back to the selected event's card (a
    // printout shows the selected event again when it ends).
    const auto backToSelectedCard = [&] { view->ShowEventCard(doc->SelectedEventID()); };
    if (rows.empty()) {
        backToSelectedCard();
        FDialogs.Warning(tr("Sorry but no events have been selected for this action!"));
        return;
    }
    // CardsNeedQuestion decides from the card count whether to ask first; cancelling also returns
    // to the selected card.
    if (CardsNeedQuestion(int(rows.size())) &&
        !FDialogs.Confirm(tr("You are about to print/export more then 10 pages. Are you sure you "
                             "want to continue?"),
                          TConfirmButtons::OkCancel)) {
        backToSelectedCard();
        return;
    }

    TPageStyle style = CardsPageStyle(
        Heading(), CardsTimespanText(doc->Options().sDateFormat, doc->Window().dStart,
                                     doc->Window().dEnd, view->FilterCaption()));
    // Cards use their design's right margin, as KeptPageSetup does.
    style.dMarginRight = CardsDesign.dRightMargin;
    dxPrintStyleZUL = style;

    // Everything below is undone whatever fails.
    FMain->Widget()->setEnabled(false);
    // Only docks that were visible are remembered, so only they are shown again.
    QList<QDockWidget *> shownDocks;
    for (QDockWidget *d : FMain->DataDocks())
        if (d->isVisible()) {
            shownDocks << d;
            d->close();
        }
    QWidget *frontWas = FMain->FrontPage();
    const int selectedWas = doc->SelectedEventID();
    bool bPicturesDone = false;
    // endPictures leaves the busy display, shows the event that was selected and brings back the
    // front page. The flag makes it run once: after the pictures, or from the final restore when
    // taking them failed.
    const auto endPictures = [&] {
        if (bPicturesDone)
            return;
        bPicturesDone = true;
        FMain->LeaveBusyDisplay();
        FMain->ShowShockEvent(selectedWas);
        FMain->SetFrontPage(frontWas);
    };
    // Runs on every way out: ends the pictures if needed, shows the docks again and enables the
    // window.
    TFinally restore{[&] {
        endPictures();
        for (QDockWidget *d : shownDocks)
            d->show();
        FMain->Widget()->setEnabled(true);
    }};
    try {
        FMain->SetFrontPage(nullptr);
        const int last = int(rows.size()) - 1;
        // The progress maximum is at least 1; with a single card last is 0 and the maximum is
        // still 1.
        FMain->EnterBusyDisplay(tr("Creating report cards..."), std::max(1, last));
        // Every card's picture first, once; the pages are then laid out and painted from
        // the stored pictures only, as often as the preview asks, without the event loop.
        for (int i = 0; i <= last; ++i) {
            TCardRow &row = rows[size_t(i)];
            FMain->BusyProgress(QString(), i, std::max(1, last));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            Step(row.iID);
            // Each event is shown before its chart bitmap is taken, and its picture is kept as PNG
            // data.
            FMain->ShowShockEvent(row.iID);
            row.Picture = CardPicture(FMain->Report()->GetSelectedShockChartBitmap());
        }
        // The pictures are also stored in the card table's "Chart" fields.
        StoreCardPictures(*FMain->Tables()->ClientDataSet2, rows);
        endPictures();
        // Until the cards are printed.
        FMain->Widget()->setEnabled(false);

        // make lays the cards out for the style it gets. Every card has the same width and height,
        // and CardLayout places them on pages in the print style's page order.
        const auto make = [&rows, this](const TPageStyle &Style) {
            const TCardsDesign design = CardsDesign;
            // Cards as wide as their picture, or as the page when it is narrower.
            const double width = std::min(CardWidth, Style.BodyWidth());
            const std::vector<double> heights(rows.size(), CardHeight(width));
            const std::vector<std::vector<TCardPlace>> pages =
                CardLayout(heights, width, Style.BodyWidth(), Style.BodyHeight(), design,
                           PrintStyle.PageOrder == TPageOrder::DownThenOver);
            TPrintDocument cards;
            cards.Style = Style;
            cards.iPageCount = int(pages.size());
            // A page's content is the box from the body's corner to the farthest card edge, used
            // for centring.
            cards.ContentSizeMm = [pages](int iPage) {
                QSizeF size;
                for (const TCardPlace &c : pages[size_t(iPage)])
                    size = size.expandedTo(QSizeF(c.dLeft + c.dWidth, c.dTop + c.dHeight));
                return size;
            };
            // rows is captured by reference; it outlives every use, since the output finishes
            // before this method returns.
            cards.PaintBody = [&rows, pages, design](QPainter &p, int iPage, const QRectF &Body) {
                const QPaintDevice &d = *p.device();
                for (const TCardPlace &c : pages[size_t(iPage)]) {
                    const TCardRow &row = rows[size_t(c.iCard)];
                    const QRectF card(Body.left() + Px(d, c.dLeft), Body.top() + Px(d, c.dTop),
                                      Px(d, c.dWidth), Px(d, c.dHeight));
                    // Pictures are decoded from PNG each time a page is painted, so only the small
                    // encoded data stays in memory.
                    PaintCard(p, d, card, row, QImage::fromData(row.Picture, "PNG"), design);
                }
            };
            return cards;
        };
        if (sMode == QStringLiteral("Print"))
            Output(TOutput::Preview, TLink::Cards, style, make, QStringLiteral("Shock Cards: "),
                   CardsDescription, false);
        else if (sMode == QStringLiteral("Export"))
            Output(TOutput::Pdf, TLink::Cards, style, make, QStringLiteral("Shock Cards: "),
                   CardsDescription, false);
    } catch (...) {
        FDialogs.Error(DescribeException(std::current_exception()));
    }
}

// ---------------------------------------------------------------------------------------
// Report

namespace
{

// The width the report's groups are laid out at for paper; the page is scaled to fit.
constexpr int ReportPrintWidth = 820;

// w's children laid out for w's present size, and theirs down the tree. A hidden widget
// gets no resize event until it is drawn, so its layouts still hold the screen's sizes.
void LayOutTree(QWidget *w)
{
    // Activating the layout computes its sizes; setGeometry then places the children in w's
    // contents rect. Only shown, non-window children are followed.
    if (QLayout *l = w->layout()) {
        l->activate();
        l->setGeometry(w->contentsRect());
    }
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && !c->isHidden())
            LayOutTree(c);
}

// The height of w when laid out ReportPrintWidth wide, and w left at that size.
int LayOutForPrint(QWidget *w)
{
    // The height is the largest of the size hint, the height for ReportPrintWidth when the widget
    // has one, and the minimum size hint; e.g. 300, 420 and 350 give 420.
    if (QLayout *l = w->layout())
        l->activate();
    int h = w->sizeHint().height();
    if (w->hasHeightForWidth())
        h = std::max(h, w->heightForWidth(ReportPrintWidth));
    h = std::max(h, w->minimumSizeHint().height());
    w->resize(ReportPrintWidth, h);
    LayOutTree(w);
    return h;
}

// Where a page may end inside w: below each of its visible pieces (texts, pictures, rows).
std::vector<double> LineBreaks(QWidget *w)
{
    std::vector<double> breaks;
    // Each visible descendant's bottom in w's coordinates, sorted with duplicates removed; two
    // labels both ending at 120 give one break.
    for (QWidget *c : w->findChildren<QWidget *>())
        if (c->isVisibleTo(w))
            breaks.push_back(double(c->mapTo(w, QPoint(0, c->height())).y()));
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    return breaks;
}

// Where the lowest widget that draws something of its own (one without shown children) ends:
// below it lie only the frames of the groups around it. Negative for a group without children.
double LastLine(QWidget *w)
{
    double last = -1;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisibleTo(w))
            continue;
        bool leaf = true;
        for (QWidget *g : c->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (g->isVisibleTo(c)) {
                leaf = false;
                break;
            }
        if (leaf)
            last = std::max(last, double(c->mapTo(w, QPoint(0, c->height())).y()));
    }
    return last;
}

// The report page's groups in page order, as far as they are shown.
QList<QWidget *> ReportGroups(QWidget *pLayoutControl)
{
    // Takes the layout's direct widgets and those of its nested row layouts, in layout order,
    // skipping widgets not visible within the control; deeper nesting is not followed.
    QList<QWidget *> groups;
    QLayout *col = pLayoutControl->layout();
    if (!col)
        return groups;
    for (int i = 0; i < col->count(); ++i) {
        QLayoutItem *item = col->itemAt(i);
        if (QWidget *w = item->widget()) {
            if (w->isVisibleTo(pLayoutControl))
                groups << w;
        } else if (QLayout *row = item->layout()) {
            for (int k = 0; k < row->count(); ++k)
                if (QWidget *w = row->itemAt(k)->widget(); w && w->isVisibleTo(pLayoutControl))
                    groups << w;
        }
    }
    return groups;
}

// A block of the report recorded once, when the document is made: each of its widgets'
// own painting (children not included) where the widget lies in the block. The pages play
// these recordings only, so nothing the window or the preview does to the widgets later
// can change a page.
struct TRecordedPiece {
    QRect Rect;
    QPicture Picture;
};
using TRecordedBlock = std::vector<TRecordedPiece>;

void RecordPieces(QWidget *w, QWidget *pBlock, TRecordedBlock &Block)
{
    TRecordedPiece piece;
    // The piece lies at its widget's top-left mapped into the block, at the widget's size.
    piece.Rect = QRect(w->mapTo(pBlock, QPoint(0, 0)), w->size());
    // No window background: the page's own background shows behind the report's boxes.
    w->render(&piece.Picture, QPoint(0, 0), QRegion(w->rect()), QWidget::RenderFlags());
    Block.push_back(std::move(piece));
    // Empty render flags record neither background nor children; each child is recorded as its own
    // piece after its parent, so it plays on top.
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && !c->isHidden())
            RecordPieces(c, pBlock, Block);
}

TRecordedBlock RecordBlock(QWidget *w)
{
    TRecordedBlock block;
    RecordPieces(w, w, block);
    return block;
}

// Rows [dFrom, dTo) of a recorded block, dScale device pixels to a widget pixel, the row
// dFrom at At. As when the widgets paint a region: every widget that reaches into the rows
// is drawn, cut at their ends.
void PlaySlice(QPainter &p, const TRecordedBlock &Block, double dScale, const QPointF &At,
               double dFrom, double dTo)
{
    const TSavedPainter saved(p);
    // The transforms put row dFrom at At; e.g. with dFrom 500 and scale 2, row 600 lands at At.y +
    // 200.
    p.translate(At);
    p.scale(dScale, dScale);
    p.translate(0, -dFrom);
    for (const TRecordedPiece &piece : Block) {
        // Pieces wholly above or below the rows are skipped.
        if (piece.Rect.isEmpty() || piece.Rect.top() >= dTo ||
            piece.Rect.top() + piece.Rect.height() <= dFrom)
            continue;
        const TSavedPainter one(p);
        // Each piece is clipped to its own width and to the rows, so a widget that crosses the
        // slice's edge is cut there.
        p.setClipRect(QRectF(piece.Rect.left(), dFrom, piece.Rect.width(), dTo - dFrom),
                      Qt::IntersectClip);
        p.translate(piece.Rect.topLeft());
        // Playing a picture scales it from its own resolution to the device's.
        const double play = double(piece.Picture.logicalDpiX()) / p.device()->logicalDpiX();
        p.scale(play, play);
        p.drawPicture(QPointF(0, 0), piece.Picture);
    }
}

} // namespace

void TPrinting::PrepareReportPrint()
{
    const TDisplayOptions &o = FMain->Document()->Options();
    // Sets the report's page style and hides four named groups of the page when they are found.
    dxPrintStyleZUL = ReportPageStyle(o.sCompanyName, o.sDateFormat, Now(), sCurrentFileName);
    QWidget *control = FMain->ReportView()->pnlReportMain->dxLayoutControl1;
    for (const char *name :
         {"dxMissionInfoGroup", "dxMissionDetailsGroup", "dxSensorDetailsGroup", "dxLayoutGroup2"})
        if (auto *g = control->findChild<QWidget *>(QString::fromLatin1(name)))
            g->hide();
    // The page layout's top and bottom margins are set to zero; ReportFlow restores the recorded
    // margins.
    if (QLayout *l = control->layout()) {
        QMargins m = l->contentsMargins();
        m.setTop(0);
        m.setBottom(0);
        l->setContentsMargins(m);
    }
}

void TPrinting::dxBarButtonPrintReportClick()
{
    ReportFlow(TOutput::Preview);
}

void TPrinting::dxBarButtonExportReportClick()
{
    ReportFlow(TOutput::Pdf);
}

// Builds the mission report. After the configuration dialog it may apply time filtering, records
// the screen state, sets the page up for paper, lays each group out at ReportPrintWidth and
// records it, then lets layouts run again. The document is made from these recordings only: page 0
// is the cover, the others are slices cut by PaginateBlocks. TFinally puts the screen back
// whatever fails.
void TPrinting::ReportFlow(TOutput Out)
{
    if (FActive || !FMain->Document()->IsLoaded())
        return;
    FActive = true;
    TFinally done{[this] { FActive = false; }};

    // A cancelled configuration ends the command with nothing changed.
    TfrmReportConf *conf = TfrmReportConf::Instance();
    if (conf->exec() != QDialog::Accepted)
        return;

    TReportMainPage *page = FMain->ReportView()->pnlReportMain;
    TReportCoverPage *cover = FMain->ReportView()->pnlReportCover;
    QWidget *control = page->dxLayoutControl1;
    QWidget *frontWas = FMain->FrontPage();
    // Every group's visibility, the spacing and the sizes as the screen shows them; put
    // back whatever fails. Taken after the time filtering below, which decides what the
    // report holds.
    std::map<QWidget *, bool> shown;
    QMargins marginsWas;
    QSize controlSizeWas, coverSizeWas;
    // Set once the screen state is recorded; before that the restore only re-enables layouts and
    // brings back the front page.
    bool bTaken = false;
    // The page's and the pages' own layouts, which let go of the groups while these are
    // laid out and recorded for paper.
    QLayout *pageLayout = control->layout();
    // The cover's parent layout, when there is one, is switched off with the page's own.
    QLayout *pagesLayout = cover->parentWidget() ? cover->parentWidget()->layout() : nullptr;
    TFinally restore{[&] {
        for (QLayout *l : {pageLayout, pagesLayout})
            if (l)
                l->setEnabled(true);
        if (bTaken) {
            page->cxGrid1->SetPrintLayout(false);
            // The pages take the view's font again.
            page->setFont(QFont());
            cover->setFont(QFont());
            // Visibility of the recorded widgets, the control's direct children and the cover
            // logo, goes back to what it was.
            for (const auto &[w, b] : shown)
                w->setVisible(b);
            if (QLayout *l = control->layout())
                l->setContentsMargins(marginsWas);
            // Layouts are invalidated and geometries updated so the page and cover size themselves
            // for the screen again; the recorded sizes are then put back.
            for (QWidget *w : {control, static_cast<QWidget *>(cover)}) {
                if (QLayout *l = w->layout())
                    l->invalidate();
                w->updateGeometry();
            }
            if (QWidget *pages = page->parentWidget()) {
                if (QLayout *l = pages->layout())
                    l->activate();
                pages->updateGeometry();
            }
            control->resize(controlSizeWas);
            cover->resize(coverSizeWas);
            if (QLayout *l = control->layout())
                l->activate();
        }
        FMain->SetFrontPage(frontWas);
    }};
    try {
        FMain->SetFrontPage(nullptr);
        if (conf->chkReportConfApplyFiltering->isChecked()) {
            // bUIBusy is true during the filtering; its earlier value returns afterwards, also
            // when the filtering throws.
            const bool busyWas = bUIBusy;
            bUIBusy = true;
            TFinally notBusy{[busyWas] { bUIBusy = busyWas; }};
            TfrmReportFiltering *pickers = TfrmReportFiltering::Instance();
            pickers->SetBeginDateTime(FMain->Document()->Window().dStart);
            pickers->SetEndDateTime(FMain->Document()->Window().dEnd);
            Step(-1);
            FMain->Report()->ReportApplyTimeFiltering();
        }

        // The visibility of the control's direct children, recorded before PrepareReportPrint
        // hides anything.
        for (QWidget *w : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            shown[w] = !w->isHidden();
        shown[cover->imgReportCoverLogo] = !cover->imgReportCoverLogo->isHidden();
        if (QLayout *l = control->layout())
            marginsWas = l->contentsMargins();
        controlSizeWas = control->size();
        coverSizeWas = cover->size();
        bTaken = true;

        PrepareReportPrint();
        // The top ten as a table of the page's width, whatever the window made of the grid.
        page->cxGrid1->SetPrintLayout(true);
        for (QWidget *w : {static_cast<QWidget *>(page), static_cast<QWidget *>(cover)}) {
            QFont f = w->font();
            f.setStyleStrategy(QFont::PreferNoShaping);
            w->setFont(f);
        }
        // The cover's logo shows only when the configuration asks for it.
        cover->imgReportCoverLogo->setVisible(conf->chkReportConfShowLogo->isChecked());
        // A report window without events shows no shock summary, whatever was chosen: its
        // table would still hold the events of an earlier window.
        page->dxLayoutGroup15->setVisible(conf->chkReportConfShowShockSummary->isChecked() &&
                                          shown[page->dxLayoutGroup15]);
        // Each sensor summary shows when its box is ticked and it was shown on screen; kinds the
        // page has no summary for are skipped.
        const std::pair<TChannelKind, QCheckBox *> boxes[] = {
            {TChannelKind::Temp, conf->chkReportConfShowTSummary},
            {TChannelKind::TempP, conf->chkReportConfShowTPSummary},
            {TChannelKind::TempRH, conf->chkReportConfShowTRHSummary},
            {TChannelKind::Pressure, conf->chkReportConfShowPSummary},
            {TChannelKind::RH, conf->chkReportConfShowRHSummary},
            {TChannelKind::Light, conf->chkReportConfShowLSummary},
            {TChannelKind::A1, conf->chkReportConfShowA1Summary},
            {TChannelKind::A2, conf->chkReportConfShowA2Summary},
            {TChannelKind::A3, conf->chkReportConfShowA3Summary},
            {TChannelKind::A4, conf->chkReportConfShowA4Summary}};
        for (const auto &[kind, box] : boxes) {
            const auto it = page->Summaries.find(kind);
            if (it != page->Summaries.end())
                it->second.pGroup->setVisible(box->isChecked() && shown[it->second.pGroup]);
        }
        Step(-1);

        // The groups are laid out once for paper, before any page is painted; the pages
        // are cut from them for the paper and orientation asked for.
        const TPageStyle style = dxPrintStyleZUL;
        // The page's layout is activated once at its current size before layouts are switched off.
        if (pageLayout)
            pageLayout->activate();
        // Drawing a hidden widget lays out its window first, at the window's size: the
        // page's layout and the pages' layout leave the groups and the cover at the paper's
        // width until they are recorded.
        for (QLayout *l : {pageLayout, pagesLayout})
            if (l)
                l->setEnabled(false);
        const QList<QWidget *> groups = ReportGroups(control);
        std::vector<int> heights;
        std::vector<std::vector<double>> breaks;
        std::vector<double> lastLines;
        // A group that cannot be made as narrow as the page is drawn smaller, never past
        // the margin.
        std::vector<double> fits;
        std::vector<TRecordedBlock> recorded;
        for (QWidget *g : groups) {
            heights.push_back(LayOutForPrint(g));
            breaks.push_back(LineBreaks(g));
            lastLines.push_back(LastLine(g));
            // A group wider than ReportPrintWidth is shrunk: 1025 px wide gives 820/1025 = 0.8;
            // narrower groups keep 1.
            fits.push_back(std::min(1.0, double(ReportPrintWidth) / std::max(1, g->width())));
            recorded.push_back(RecordBlock(g));
        }
        // The cover is laid out and recorded the same way, as one block for page 0.
        const int coverHeight = LayOutForPrint(cover);
        const TRecordedBlock coverRecorded = RecordBlock(cover);
        // Recorded: whatever lays the widgets out from now on leaves the pages alone.
        for (QLayout *l : {pageLayout, pagesLayout})
            if (l)
                l->setEnabled(true);

        // Turns the recorded pixel heights into millimetres for the style's body; e.g. a 180 mm
        // body at 100 % gives 180/820 ≈ 0.2195 mm per pixel, so a 1000 px group is about 219.5 mm,
        // and at 50 % about 109.8 mm.
        const auto make = [&](const TPageStyle &Style) {
            const double bodyWidthMm = Style.BodyWidth();
            // Shrunk to the page's width, then to the scale the design asks for.
            const double zoom = std::clamp(iReportScalePercent, 1, 100) / 100.0;
            const double mmPerPixel = bodyWidthMm / ReportPrintWidth * zoom;
            std::vector<TPrintBlock> blocks;
            for (size_t i = 0; i < heights.size(); ++i) {
                TPrintBlock b;
                b.dHeight = heights[i] * mmPerPixel * fits[i];
                for (double br : breaks[i])
                    b.Breaks.push_back(br * mmPerPixel * fits[i]);
                if (lastLines[i] >= 0)
                    b.dLastLine = lastLines[i] * mmPerPixel * fits[i];
                blocks.push_back(std::move(b));
            }
            const std::vector<TPrintPage> pages =
                PaginateBlocks(blocks, Style.BodyHeight(), 8 * mmPerPixel);
            TPrintDocument doc;
            doc.Style = Style;
            // Page 0 is the cover; the sliced pages follow.
            doc.iPageCount = 1 + int(pages.size());
            const double bodyHeightMm = Style.BodyHeight();
            doc.ContentSizeMm = [pages, bodyWidthMm, bodyHeightMm, mmPerPixel, zoom,
                                 coverHeight](int iPage) {
                if (iPage == 0) {
                    // The cover shrinks further when it would be taller than the body: a 1200 px
                    // cover at 0.2195 mm/px would be 263 mm, so on a 250 mm body s becomes
                    // 250/1200 ≈ 0.208.
                    const double s = std::min(mmPerPixel, bodyHeightMm / std::max(1, coverHeight));
                    return QSizeF(ReportPrintWidth * s, coverHeight * s);
                }
                double bottom = 0;
                for (const TPrintSlice &slice : pages[size_t(iPage - 1)])
                    bottom = std::max(bottom, slice.dTop + slice.dTo - slice.dFrom);
                return QSizeF(bodyWidthMm * zoom, bottom);
            };
            doc.PaintBody = [recorded, coverRecorded, coverHeight, fits, pages, bodyWidthMm,
                             mmPerPixel, zoom](QPainter &p, int iPage, const QRectF &Body) {
                // Device pixels per widget pixel for this body; mmPerPixel is the same factor in
                // millimetres.
                const double scale = Body.width() / ReportPrintWidth * zoom;
                if (iPage == 0) {
                    const double s = std::min(scale, Body.height() / std::max(1, coverHeight));
                    PlaySlice(p, coverRecorded, s, Body.topLeft(), 0, coverHeight);
                    return;
                }
                const double pxPerMm = Body.width() / bodyWidthMm;
                for (const TPrintSlice &slice : pages[size_t(iPage - 1)]) {
                    const double fit = fits[size_t(slice.iBlock)];
                    // A slice's rows are in millimetres and are turned back into the block's
                    // widget rows by the same factor that made them.
                    PlaySlice(p, recorded[size_t(slice.iBlock)], scale * fit,
                              QPointF(Body.left(), Body.top() + slice.dTop * pxPerMm),
                              slice.dFrom / (mmPerPixel * fit), slice.dTo / (mmPerPixel * fit));
                }
            };
            return doc;
        };
        // The report opens its PDF once it has been written.
        Output(Out, TLink::Report, style, make, QStringLiteral("Mission Report: "),
               QStringLiteral("Zul Data File Report"), true);
    } catch (...) {
        FDialogs.Error(DescribeException(std::current_exception()));
    }
}
