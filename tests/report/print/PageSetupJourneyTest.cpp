// The page set-up as a user meets it in the print preview: the zoom in every view, the paper,
// orientation and margins kept for later previews, printouts and exports, and the print
// style's options (centring, page order, shading, the header's and footer's look).
#include "PreviewJourney.h"
#include "TPreviewDialogs.h"
#include "TPreviewPages.h"
#include "uMain.h"
#include "ufrmReportConf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace
{

constexpr double PtPerMm = 72 / 25.4;

// One notch of the mouse wheel over the middle of Widget, with Modifiers held.
void Wheel(QWidget *pWidget, int iNotches, Qt::KeyboardModifiers Modifiers)
{
    const QPointF at = QRectF(pWidget->rect()).center();
    QWheelEvent e(at, pWidget->mapToGlobal(at), QPoint(), QPoint(0, 120 * iNotches), Qt::NoButton,
                  Modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pWidget, &e);
    QCoreApplication::processEvents();
}

void ClickTab(QTabWidget *pTabs, const QString &sText)
{
    QTabBar *bar = pTabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == sText) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            return;
        }
    ADD_FAILURE() << "no tab " << sText.toStdString();
}

// A check box clicked on its box, as a user does where the box is wider than its text.
void ClickCheck(QCheckBox *pBox)
{
    QTest::mouseClick(pBox, Qt::LeftButton, {}, QPoint(6, pBox->height() / 2));
}

// A combo box moved down iDowns items from its first, by keys.
void ChooseByKeys(QComboBox *pBox, int iDowns)
{
    pBox->setFocus();
    QTest::keyClick(pBox, Qt::Key_Home);
    for (int i = 0; i < iDowns; ++i)
        QTest::keyClick(pBox, Qt::Key_Down);
}

// The words of page iPage whose top lies within [dFromPt, dToPt).
std::vector<TWord> WordsBetween(const QString &sPdf, int iPage, double dFromPt, double dToPt)
{
    std::vector<TWord> found;
    for (const TWord &w : Words(sPdf, nullptr))
        if (w.iPage == iPage && w.y0 >= dFromPt && w.y0 < dToPt)
            found.push_back(w);
    return found;
}

double LeftmostWord(const std::vector<TWord> &Words)
{
    double x = 1e9;
    for (const TWord &w : Words)
        x = std::min(x, w.x0);
    return x;
}

// The x of the word after "Event" that reads sId on page iPage, or -1.
QPointF EventTitleAt(const QString &sPdf, int iPage, const QString &sId)
{
    const std::vector<TWord> words = Words(sPdf, nullptr);
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].iPage == iPage && words[i].sText == "Event" && words[i + 1].sText == sId)
            return QPointF(words[i].x0, words[i].y0);
    return QPointF(-1, -1);
}

QString PdfPageSize(const QString &sPdf)
{
    const QString info = RunTool("pdfinfo", {sPdf});
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([^\\n]+)").match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

class PageSetupJourney : public PreviewOptionsJourney
{
protected:
    // "Print" in the report view, OK in the report configuration.
    void PrintReport()
    {
        H.Window->actSetViewReportExecute();
        QTimer::singleShot(
            0, [] { QTest::mouseClick(frmReportConf->btnReportConfigOK, Qt::LeftButton); });
        QTest::mouseClick(Ribbon()->barbtnlrgPrintOnly, Qt::LeftButton);
    }
    void ExportReport(const QString &sPdf)
    {
        H.Window->actSetViewReportExecute();
        H.Dialogs.QueueSaveFile(sPdf);
        QTimer::singleShot(
            0, [] { QTest::mouseClick(frmReportConf->btnReportConfigOK, Qt::LeftButton); });
        QTest::mouseClick(Ribbon()->barbtnlrgExportOnly, Qt::LeftButton);
    }
    void ExportCards(const QString &sPdf)
    {
        H.Dialogs.QueueSaveFile(sPdf);
        ClickMenuItem(Ribbon()->barbtnlrgExport, "Cards");
    }
    // The page set-up opened from the preview; Act answers it.
    void PageSetup(TPrintPreview &w, std::function<void(TPageSetupDialog &)> Act)
    {
        WhenOpen<TPageSetupDialog>(std::move(Act));
        ClickPreviewButton(w, "Page Setup...");
        QCoreApplication::processEvents();
    }
};

} // namespace

// After "All Pages" the single and facing pages come back at the zoom they had; Ctrl + wheel,
// Ctrl + "+"/"-" and the zoom field change the zoom in every view, and all pages keep theirs.
TEST_F(PageSetupJourney, ZoomComesBackAfterAllPagesAndWorksInEveryView)
{
    Open(10);
    struct TStep {
        std::string sWhat;
        double dZoom;
        int iShownWidth, iField;
    };
    std::vector<TStep> steps;
    Preview([&](TPrintPreview &w, QPrinter &) {
        ClickPreviewButton(w, "Show Advanced Options");
        TPreviewPages *pages = w.Preview;
        QWidget *view = pages->viewport();
        const auto note = [&](const std::string &sWhat) {
            QCoreApplication::processEvents();
            steps.push_back(
                {sWhat, pages->zoomFactor(), pages->PageRectInView(0).width(), w.edZoom->value()});
        };
        const auto typeZoom = [&](const QString &sPercent) {
            TypeOver(w.edZoom, sPercent);
            QTest::keyClick(w.edZoom, Qt::Key_Return);
        };
        note("opened");
        ClickPreviewButton(w, "All Pages");
        note("all pages");
        ClickPreviewButton(w, "Single Page");
        note("single page again");
        Wheel(view, 1, Qt::ControlModifier);
        note("single page, ctrl + wheel");
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        note("single page, ctrl + plus");
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        note("single page, ctrl + minus");
        ClickPreviewButton(w, "Facing Pages");
        note("facing pages");
        typeZoom("60");
        note("facing pages, typed");
        ClickPreviewButton(w, "All Pages");
        note("all pages again");
        Wheel(view, -1, Qt::ControlModifier);
        note("all pages, ctrl + wheel");
        typeZoom("30");
        note("all pages, typed");
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        note("all pages, ctrl + plus");
        ClickPreviewButton(w, "Facing Pages");
        note("facing pages after all pages");
        ClickPreviewButton(w, "All Pages");
        note("all pages, their own zoom");
        ClickPreviewButton(w, "Single Page");
        note("single page after all pages");
        Wheel(view, 1, Qt::NoModifier);
        note("single page, plain wheel");
    });
    PrintReport();
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    ASSERT_EQ(steps.size(), 16u);
    const double fit = steps[0].dZoom; // the page's width in the window
    ASSERT_GT(fit, 0.6);
    const double want[16] = {fit,        0.25,  fit,  fit * 1.25, fit * 1.5625, fit * 1.25,
                             fit * 1.25, 0.6,   0.25, 0.2,        0.3,          0.375,
                             0.6,        0.375, 0.6,  0.6};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].sWhat);
        EXPECT_NEAR(steps[i].dZoom, want[i], 1e-6);
        // The page as wide as the zoom says (an A4 page is 793.7 screen pixels wide at 100 %),
        // and the field shows the zoom.
        EXPECT_NEAR(steps[i].iShownWidth, 793.7 * want[i], 1.5);
        EXPECT_EQ(steps[i].iField, int(std::lround(want[i] * 100)));
    }
}

// Paper, margins and orientation chosen in one preview hold for the later previews, the
// printout and the exported PDF of every kind; each kind keeps its own orientation.
TEST_F(PageSetupJourney, PageSetUpIsKeptForLaterPreviewsPrintoutsAndExports)
{
    Open(10);
    struct TSeen {
        QPageSize::PageSizeId Paper;
        QPageLayout::Orientation Orientation;
        QMarginsF Margins;
    };
    std::vector<TSeen> seen;
    const auto look = [&seen](TPrintPreview &, QPrinter &printer) {
        const QPageLayout l = printer.pageLayout();
        seen.push_back({l.pageSize().id(), l.orientation(), l.margins(QPageLayout::Millimeter)});
    };
    const QString printed = Dir.Path("printed.pdf"), exported = Dir.Path("exported.pdf");

    // The sensors chart: Letter, left 25 mm, top 20 mm.
    Preview([&](TPrintPreview &w, QPrinter &printer) {
        look(w, printer);
        ClickPreviewButton(w, "Show Advanced Options");
        PageSetup(w, [](TPageSetupDialog &d) {
            ChooseByKeys(d.cbPaper, 3); // A4, A3, A5, Letter
            TypeOver(d.edLeft, "25");
            TypeOver(d.edTop, "20");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        look(w, printer);
    });
    H.Window->actSetViewOverviewExecute();
    ClickMenuItem(Ribbon()->barbtnlrgPrint, "Sensors Chart");
    // The report: the same paper and margins, its own orientation; printed from the preview.
    Preview([&](TPrintPreview &w, QPrinter &printer) {
        look(w, printer);
        PrintToPdf(w, printer, printed);
    });
    PrintReport();
    ExportReport(exported);
    // The chart again.
    Preview(look);
    H.Window->actSetViewOverviewExecute();
    ClickMenuItem(Ribbon()->barbtnlrgPrint, "Sensors Chart");
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();

    ASSERT_EQ(seen.size(), 4u);
    const QMarginsF a4(12.7, 12.7, 12.7, 12.7), chosen(25, 20, 12.7, 12.7);
    const TSeen want[4] = {{QPageSize::A4, QPageLayout::Landscape, a4},
                           {QPageSize::Letter, QPageLayout::Landscape, chosen},
                           {QPageSize::Letter, QPageLayout::Portrait, chosen},
                           {QPageSize::Letter, QPageLayout::Landscape, chosen}};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].Paper, want[i].Paper);
        EXPECT_EQ(seen[i].Orientation, want[i].Orientation);
        EXPECT_NEAR(seen[i].Margins.left(), want[i].Margins.left(), 0.01);
        EXPECT_NEAR(seen[i].Margins.top(), want[i].Margins.top(), 0.01);
        EXPECT_NEAR(seen[i].Margins.right(), want[i].Margins.right(), 0.01);
        EXPECT_NEAR(seen[i].Margins.bottom(), want[i].Margins.bottom(), 0.01);
    }
    // The printout and the export: Letter, nothing left of the 25 mm margin, the header's
    // first line below the paper's top band.
    for (const QString &pdf : {printed, exported}) {
        SCOPED_TRACE(pdf.toStdString());
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(PdfPageSize(pdf).startsWith("612 x 792 pts")) << PdfPageSize(pdf).toStdString();
        const std::vector<TWord> body = WordsBetween(pdf, 2, 20 * PtPerMm, 250 * PtPerMm);
        ASSERT_FALSE(body.empty());
        EXPECT_GT(LeftmostWord(body), 25 * PtPerMm - 0.5);
        EXPECT_LT(LeftmostWord(body), 25 * PtPerMm + 15);
    }
}

// A margin dragged on the cards' page holds for the next export of the cards.
TEST_F(PageSetupJourney, DraggedMarginReachesTheNextExport)
{
    const QString before = Dir.Path("before.pdf"), after = Dir.Path("after.pdf");
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        const QRect r = ShowMarginsInPreview(w);
        const double perMm = r.width() / 210.0;
        const int y = r.top() + r.height() / 3;
        const int x = int(std::lround(r.left() + 12.7 * perMm));
        const int to = x + int(std::lround(20 * perMm));
        DragInPreview(w, QPoint(x, y), QPoint(to, y));
    });
    ExportCards(after);
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    const QPointF title = EventTitleAt(after, 1, "0");
    // The card's title 2 mm inside the card, the card at the margin: 32.7 mm, not 12.7 mm.
    EXPECT_NEAR(title.x(), (32.7 + 2) * PtPerMm, 2);
}

// The header's background, its titles changing sides on even pages, a larger bold footer and
// the cards centred across the page: in the preview, the printout and the exported PDF.
TEST_F(PageSetupJourney, HeaderFooterAndCentringReachPreviewPrintoutAndPdf)
{
    const QString printed = Dir.Path("printed.pdf"), exported = Dir.Path("exported.pdf");
    const QColor background(0xff, 0xd8, 0xa0);
    QImage shown;
    QString captionSeen, titleSeen;
    PreviewCards([&](TPrintPreview &w, QPrinter &printer) {
        ClickPreviewButton(w, "Show Advanced Options");
        PageSetup(w, [](TPageSetupDialog &d) {
            EXPECT_EQ(d.edCaption->text(), "ZUL Print Style");
            TypeOver(d.edCaption, "Shipping Style");
            ClickCheck(d.chkCentreHorizontally);
            ClickTab(d.Tabs, "Header and Footer");
            TypeOver(d.Header.edBackground, "#ffd8a0");
            ClickCheck(d.Header.chkReverse);
            TypeOver(d.Footer.edFontSize, "16");
            ClickCheck(d.Footer.chkBold);
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        shown = w.Preview->PageImage(0).copy();
        PrintToPdf(w, printer, printed);
        // Opened again, the page set-up shows what was chosen.
        PageSetup(w, [&](TPageSetupDialog &d) {
            captionSeen = d.edCaption->text();
            titleSeen = d.windowTitle();
            EXPECT_TRUE(d.chkCentreHorizontally->isChecked());
            EXPECT_EQ(d.Header.edBackground->text(), "#ffd8a0");
            ClickButton(d.Buttons, QDialogButtonBox::Cancel);
        });
    });
    ExportCards(exported);
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    EXPECT_EQ(captionSeen, "Shipping Style");
    EXPECT_EQ(titleSeen, "Page Setup - Shipping Style");

    // The preview: the header's background below its text line.
    ASSERT_FALSE(shown.isNull());
    const double perMm = shown.width() / 210.0;
    EXPECT_TRUE(NearColour(shown.pixelColor(int(105 * perMm), int(10 * perMm)), background, 12))
        << shown.pixelColor(int(105 * perMm), int(10 * perMm)).name().toStdString();

    for (const QString &pdf : {printed, exported}) {
        SCOPED_TRACE(pdf.toStdString());
        ASSERT_TRUE(QFile::exists(pdf));
        const std::vector<QImage> pages =
            PdfPages(pdf, Dir.Path(QFileInfo(pdf).baseName()), 210, 297);
        ASSERT_EQ(pages.size(), 2u);
        for (const QImage &page : pages)
            EXPECT_TRUE(NearColour(page.pixelColor(105, 10), background, 12))
                << page.pixelColor(105, 10).name().toStdString();
        // The header's text on the left of page 1 and on the right of page 2.
        const std::vector<TWord> head1 = WordsBetween(pdf, 1, 0, 12 * PtPerMm);
        const std::vector<TWord> head2 = WordsBetween(pdf, 2, 0, 12 * PtPerMm);
        ASSERT_FALSE(head1.empty());
        ASSERT_FALSE(head2.empty());
        EXPECT_NEAR(LeftmostWord(head1), 12.7 * PtPerMm, 2);
        EXPECT_GT(LeftmostWord(head2), 105 * PtPerMm);

        // The footer's words 16 screen pixels (12 points) high.
        const std::vector<TWord> foot = WordsBetween(pdf, 1, 270 * PtPerMm, 297 * PtPerMm);
        ASSERT_FALSE(foot.empty());
        EXPECT_GT(foot.front().y1 - foot.front().y0, 11.0);
        // A card of 182.3 mm centred in 187.1 mm: 2.4 mm in, its title 2 mm inside it.
        EXPECT_NEAR(EventTitleAt(pdf, 1, "0").x(), (12.7 + 2.4 + 2) * PtPerMm, 1.5);
    }
}

// Down, then over on A3 landscape: the second card below the first, the third beside them.
// Over, then down (the program's own) puts the second beside the first.
TEST_F(PageSetupJourney, PageOrderOfTheCards)
{
    const QString across = Dir.Path("across.pdf"), down = Dir.Path("down.pdf");
    const auto a3Landscape = [this](int iOrder) {
        PreviewCards([this, iOrder](TPrintPreview &w, QPrinter &) {
            ClickPreviewButton(w, "Show Advanced Options");
            PageSetup(w, [iOrder](TPageSetupDialog &d) {
                ChooseByKeys(d.cbPaper, 1);       // A3
                ChooseByKeys(d.cbOrientation, 1); // landscape
                ChooseByKeys(d.cbPageOrder, iOrder);
                ClickButton(d.Buttons, QDialogButtonBox::Ok);
            });
        });
    };
    a3Landscape(0);
    ExportCards(across);
    a3Landscape(1);
    ExportCards(down);
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();

    const QPointF a0 = EventTitleAt(across, 1, "0"), a1 = EventTitleAt(across, 1, "1"),
                  a2 = EventTitleAt(across, 1, "2");
    EXPECT_NEAR(a1.y(), a0.y(), 1);
    EXPECT_GT(a1.x(), a0.x() + 150 * PtPerMm);
    EXPECT_NEAR(a2.x(), a0.x(), 1);
    EXPECT_GT(a2.y(), a0.y() + 100 * PtPerMm);

    const QPointF d0 = EventTitleAt(down, 1, "0"), d1 = EventTitleAt(down, 1, "1"),
                  d2 = EventTitleAt(down, 1, "2");
    EXPECT_NEAR(d1.x(), d0.x(), 1);
    EXPECT_GT(d1.y(), d0.y() + 100 * PtPerMm);
    EXPECT_NEAR(d2.y(), d0.y(), 1);
    EXPECT_GT(d2.x(), d0.x() + 150 * PtPerMm);
}

// Grey shading: the cards' charts and the page's background print grey, in the preview and
// in the PDF; the header and footer stay text.
TEST_F(PageSetupJourney, GreyShadingPrintsNoColour)
{
    const QString pdf = Dir.Path("grey.pdf");
    int colouredBefore = 0, colouredAfter = -1;
    QColor corner;
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        QCoreApplication::processEvents();
        colouredBefore = ColouredPixels(w.Preview->PageImage(0));
        ClickPreviewButton(w, "Show Advanced Options");
        WhenOpen<TPageBackgroundDialog>([](TPageBackgroundDialog &d) {
            QTest::keyClick(d.cbMode, Qt::Key_Down); // "None" -> "Colour"
            TypeOver(d.edColour, "#ff0000");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        ClickPreviewButton(w, "Page Background...");
        PageSetup(w, [](TPageSetupDialog &d) {
            ChooseByKeys(d.cbShading, 1); // grey
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        const QImage page = w.Preview->PageImage(0);
        colouredAfter = ColouredPixels(page);
        corner = page.pixelColor(2, 2);
    });
    ExportCards(pdf);
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    EXPECT_GT(colouredBefore, 50); // the charts' curves
    EXPECT_EQ(colouredAfter, 0);
    EXPECT_TRUE(NearColour(corner, QColor(87, 87, 87), 3)) << corner.name().toStdString();

    const std::vector<QImage> pages = PdfPages(pdf, Dir.Path("grey"), 420, 594);
    ASSERT_EQ(pages.size(), 2u);
    for (const QImage &page : pages) {
        EXPECT_EQ(ColouredPixels(page), 0);
        EXPECT_TRUE(NearColour(page.pixelColor(2, 2), QColor(87, 87, 87), 4));
    }
    EXPECT_FALSE(WordsBetween(pdf, 1, 0, 12 * PtPerMm).empty());
    EXPECT_FALSE(WordsBetween(pdf, 1, 270 * PtPerMm, 297 * PtPerMm).empty());
}

// A top margin that cuts the header, or a bottom one that cuts the footer, is refused with
// the smallest margin that fits; that margin is then taken, and the header prints whole.
TEST_F(PageSetupJourney, MarginsThatCutTheHeaderOrFooterAreRefused)
{
    const QString pdf = Dir.Path("smallest.pdf");
    QStringList errors;
    double smallestTop = 0, smallestBottom = 0;
    bool bStillOpen = false;
    PreviewCards([&](TPrintPreview &w, QPrinter &printer) {
        ClickPreviewButton(w, "Show Advanced Options");
        PageSetup(w, [&](TPageSetupDialog &d) {
            const QRegularExpression smallest("at least (\\d+\\.\\d\\d) mm\\.$");
            TypeOver(d.edTop, "6");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
            errors << (d.lblError->isVisible() ? d.lblError->text() : QString());
            smallestTop = smallest.match(errors.back()).captured(1).toDouble();
            TypeOver(d.edTop, "12.7");
            TypeOver(d.edBottom, "5");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
            errors << (d.lblError->isVisible() ? d.lblError->text() : QString());
            smallestBottom = smallest.match(errors.back()).captured(1).toDouble();
            TypeOver(d.edTop, "150");
            TypeOver(d.edBottom, "140");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
            errors << (d.lblError->isVisible() ? d.lblError->text() : QString());
            bStillOpen = d.isVisible();
            // The smallest margins named are taken.
            TypeOver(d.edTop, QString::number(smallestTop, 'f', 2));
            TypeOver(d.edBottom, QString::number(smallestBottom, 'f', 2));
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        EXPECT_NEAR(w.MarginsMm().top(), smallestTop, 0.001);
        EXPECT_NEAR(w.MarginsMm().bottom(), smallestBottom, 0.001);
        PrintToPdf(w, printer, pdf);
    });
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[0].startsWith("The top margin leaves no room for the header: it must be "
                                     "at least "))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith("The bottom margin leaves no room for the footer: it must "
                                     "be at least "))
        << errors[1].toStdString();
    EXPECT_EQ(errors[2], "The margins leave no room on the paper.");
    EXPECT_TRUE(bStillOpen);
    // Between the band's distance from the edge and the program's own 12.7 mm.
    EXPECT_GT(smallestTop, 6);
    EXPECT_LT(smallestTop, 12.7);
    EXPECT_GT(smallestBottom, 5.08);
    EXPECT_LT(smallestBottom, 12.7);
    // The header's words whole above the body.
    ASSERT_TRUE(QFile::exists(pdf));
    const std::vector<TWord> head = WordsBetween(pdf, 1, 0, smallestTop * PtPerMm);
    ASSERT_FALSE(head.empty());
    for (const TWord &w : head)
        EXPECT_LT(w.y1, smallestTop * PtPerMm + 0.5) << w.sText.toStdString();
}

// The top margin dragged into the header stops where the header still fits: at the smallest
// top margin the page set-up names.
TEST_F(PageSetupJourney, TopMarginDraggedIntoTheHeaderStopsAtTheSmallest)
{
    double dragged = 0, smallest = 0;
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        const QRect r = ShowMarginsInPreview(w);
        const double perMm = r.width() / 210.0;
        const int x = r.center().x();
        const int y = int(std::lround(r.top() + 12.7 * perMm));
        const int to = int(std::lround(r.top() + 3 * perMm));
        DragInPreview(w, QPoint(x, y), QPoint(x, to));
        dragged = w.MarginsMm().top();
        PageSetup(w, [&](TPageSetupDialog &d) {
            TypeOver(d.edTop, "3");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
            smallest = QRegularExpression("at least (\\d+\\.\\d\\d) mm")
                           .match(d.lblError->text())
                           .captured(1)
                           .toDouble();
            ClickButton(d.Buttons, QDialogButtonBox::Cancel);
        });
    });
    ASSERT_GT(smallest, 6);
    EXPECT_LT(dragged, 12.7);
    EXPECT_NEAR(dragged, smallest, 0.01);
}

// A report group a little taller than a landscape page ends on the page that holds its last
// line: no page is printed with nothing but the group's frame between header and footer.
TEST_F(PageSetupJourney, LandscapeReportPrintsNoPageOfFrameAlone)
{
    Open(10);
    const QString printed = Dir.Path("printed.pdf");
    Preview([&](TPrintPreview &w, QPrinter &printer) {
        ClickPreviewButton(w, "Show Advanced Options");
        PageSetup(w, [](TPageSetupDialog &d) {
            ChooseByKeys(d.cbOrientation, 1); // landscape
            TypeOver(d.edTop, "20");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        PrintToPdf(w, printer, printed);
    });
    PrintReport();
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    ASSERT_TRUE(QFile::exists(printed));
    EXPECT_TRUE(PdfPageSize(printed).startsWith("842 x 595 pts"))
        << PdfPageSize(printed).toStdString();
    // Every page has words between its top margin (the header lies in it) and its bottom
    // margin (the footer's).
    std::map<int, int> bodyWords;
    for (const TWord &word : Words(printed, nullptr)) {
        bodyWords[word.iPage] += 0;
        if (word.y0 > 20 * PtPerMm - 1 && word.y0 < 595 - 12.7 * PtPerMm)
            ++bodyWords[word.iPage];
    }
    ASSERT_GT(bodyWords.size(), 2u);
    for (const auto &[page, count] : bodyWords)
        EXPECT_GT(count, 0) << "page " << page << " holds only its header and footer";
}
