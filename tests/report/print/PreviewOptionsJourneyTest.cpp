// The print preview's own options as a user meets them: the preview opened by the ribbon, its
// page background, report design, margins, preferences and advanced toolbars, and what the
// printout made from it holds.
#include "PreviewJourney.h"
#include "TPreviewDialogs.h"
#include "TPreviewPages.h"
#include "TReportDesignDialog.h"
#include "support/FileSizeLimit.h"
#include "uMain.h"
#include "ufrmReportConf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <functional>

// A printout to a PDF file chosen in the print dialog, over an earlier printout, on a full
// disk: the earlier file stays as it was and the box names the file and the reason; with
// room again the same print replaces it with a whole document.
TEST_F(PreviewOptionsJourney, APrintoutToAFileOnAFullDiskKeepsTheEarlierFile)
{
    const QString pdf = Dir.Path("cards.pdf");
    const QByteArray earlier = QByteArray("an earlier printout\n").repeated(300);
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    const auto bytes = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The print dialog asks before it prints over a file: the user says yes.
    QTimer replace;
    replace.callOnTimeout([] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                QTest::mouseClick(yes, Qt::LeftButton);
    });
    replace.start(50);
    PreviewCards([&](TPrintPreview &w, QPrinter &printer) {
        {
            TFileSizeLimit full(0);
            PrintToPdf(w, printer, pdf);
        }
        EXPECT_EQ(bytes(), earlier);
        EXPECT_EQ(QDir(Dir.Folder()).entryList({"*.pdf*", ".*.pdf*"}, QDir::Files | QDir::Hidden),
                  QStringList{"cards.pdf"});
        ASSERT_EQ(H.Dialogs.Messages.size(), 1);
        EXPECT_EQ(H.Dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_TRUE(H.Dialogs.Messages[0].sText.contains(QDir::toNativeSeparators(pdf)))
            << H.Dialogs.Messages[0].sText.toStdString();
        EXPECT_TRUE(H.Dialogs.Messages[0].sText.contains("File too large"))
            << H.Dialogs.Messages[0].sText.toStdString();
        H.Dialogs.Clear();
        PrintToPdf(w, printer, pdf);
    });
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());
    EXPECT_TRUE(bytes().startsWith("%PDF-"));
    EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+[1-9]")));
}

// A page background colour and a wider gap between the cards, both set in the preview,
// reach every page of the printout; the printout before them has neither.
TEST_F(PreviewOptionsJourney, BackgroundColourAndCardGapReachEveryPrintedPage)
{
    const QString before = Dir.Path("before.pdf"), after = Dir.Path("after.pdf");
    const QColor background(0xff, 0xd8, 0xa0);
    QImage shownPage;
    PreviewCards([&](TPrintPreview &w, QPrinter &printer) {
        PrintToPdf(w, printer, before);
        ClickPreviewButton(w, "Show Advanced Options");
        WhenOpen<TPageBackgroundDialog>([](TPageBackgroundDialog &d) {
            QTest::keyClick(d.cbMode, Qt::Key_Down); // "None" -> "Colour"
            TypeOver(d.edColour, "#ffd8a0");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        ClickPreviewButton(w, "Page Background...");
        WhenOpen<TReportDesignDialog>([](TReportDesignDialog &d) {
            ASSERT_NE(d.edVertGap, nullptr);
            EXPECT_EQ(d.edVertGap->value(), 10);
            TypeOver(d.edVertGap, "40");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        ClickPreviewButton(w, "Report Design...");
        QCoreApplication::processEvents();
        shownPage = w.Preview->PageImage(0);
        PrintToPdf(w, printer, after);
    });
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();

    // The preview shows the background too.
    ASSERT_FALSE(shownPage.isNull());
    EXPECT_TRUE(NearColour(shownPage.pixelColor(3, 3), background))
        << shownPage.pixelColor(3, 3).name().toStdString();

    struct TCase {
        QString sPdf;
        QColor Corner;
        double dTitlesApart; // points between the first two cards' titles
    } cases[] = {
        // A card 107.9 mm high: 10 px (2.65 mm) or 40 px (10.58 mm) below the one before.
        {before, Qt::white, (107.92 + 2.65) / 25.4 * 72},
        {after, background, (107.92 + 10.58) / 25.4 * 72},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sPdf.toStdString());
        ASSERT_TRUE(QFile::exists(c.sPdf));
        const std::vector<QImage> pages =
            PdfPages(c.sPdf, Dir.Path(QFileInfo(c.sPdf).baseName()), 210, 297);
        ASSERT_EQ(pages.size(), 2u); // two cards on the first page, one on the second
        for (const QImage &page : pages)
            for (const QPoint at : {QPoint(2, 2), QPoint(207, 2), QPoint(2, 294), QPoint(105, 280)})
                EXPECT_TRUE(NearColour(page.pixelColor(at), c.Corner))
                    << at.x() << "," << at.y() << " " << page.pixelColor(at).name().toStdString();
        const std::map<int, double> tops = CardTitleTops(c.sPdf);
        ASSERT_TRUE(tops.count(0) && tops.count(1));
        EXPECT_NEAR(tops.at(1) - tops.at(0), c.dTitlesApart, 1.0);
    }
}

// Cancel in the report design leaves the pages and the settings as they were.
TEST_F(PreviewOptionsJourney, CancelInTheReportDesignChangesNothing)
{
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        ClickPreviewButton(w, "Show Advanced Options");
        QCoreApplication::processEvents();
        const QImage page = w.Preview->PageImage(0).copy();
        const int pages = w.Preview->pageCount();
        WhenOpen<TReportDesignDialog>([](TReportDesignDialog &d) {
            TypeOver(d.edVertGap, "120");
            TypeOver(d.edRightMargin, "40");
            QTest::mouseClick(d.chkBorders, Qt::LeftButton);
            QTest::mouseClick(d.chkShadow, Qt::LeftButton);
            ClickButton(d.Buttons, QDialogButtonBox::Cancel);
        });
        ClickPreviewButton(w, "Report Design...");
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Preview->pageCount(), pages);
        EXPECT_EQ(w.Preview->PageImage(0), page);
        EXPECT_NEAR(w.MarginsMm().right(), 10.16, 0.01);
        // Opened again, it shows the design as it was.
        WhenOpen<TReportDesignDialog>([](TReportDesignDialog &d) {
            EXPECT_EQ(d.edVertGap->value(), 10);
            EXPECT_EQ(d.edRightMargin->text(), "10.16 mm");
            EXPECT_FALSE(d.chkBorders->isChecked());
            EXPECT_FALSE(d.chkShadow->isChecked());
            ClickButton(d.Buttons, QDialogButtonBox::Cancel);
        });
        ClickPreviewButton(w, "Report Design...");
    });
}

// The margins dragged on the page: the left one moves the cards to the right, the bottom
// one leaves room for one card a page, and the pages are laid out again when it is dropped.
TEST_F(PreviewOptionsJourney, DraggedMarginsLayThePagesOutAgain)
{
    PreviewCards([&](TPrintPreview &w, QPrinter &printer) {
        ClickPreviewButton(w, "Show Advanced Options");
        ClickPreviewButton(w, "Page Margins");
        QCoreApplication::processEvents();
        TPreviewPages *pages = w.Preview;
        QWidget *view = pages->viewport();
        EXPECT_EQ(pages->pageCount(), 2);
        const int inkBefore = FirstInkColumn(pages->PageImage(0));

        // Left margin: 12.7 mm -> 32.7 mm.
        QRect r = pages->PageRectInView(0);
        double perMm = r.width() / 210.0;
        const int y = r.top() + r.height() / 3;
        const int x = int(std::lround(r.left() + 12.7 * perMm));
        DragInPreview(w, QPoint(x, y), QPoint(x + int(std::lround(20 * perMm)), y));
        EXPECT_NEAR(w.MarginsMm().left(), 32.7, 0.6);
        EXPECT_NEAR(printer.pageLayout().margins(QPageLayout::Millimeter).left(), 32.7, 0.6);
        const QImage moved = pages->PageImage(0);
        EXPECT_NEAR(FirstInkColumn(moved) - inkBefore, 20 * moved.width() / 210.0, 3);
        EXPECT_EQ(pages->pageCount(), 2);

        // Bottom margin: 12.7 mm -> 92.7 mm, scrolled to the page's foot first.
        pages->verticalScrollBar()->setValue(pages->PageRect(0).bottom() - view->height() + 40);
        QCoreApplication::processEvents();
        r = pages->PageRectInView(0);
        perMm = r.width() / 210.0;
        const int bx = r.center().x();
        const int by = int(std::lround(r.top() + (297 - 12.7) * perMm));
        ASSERT_GT(by, 0);
        ASSERT_LT(by, view->height());
        DragInPreview(w, QPoint(bx, by), QPoint(bx, by - int(std::lround(80 * perMm))));
        EXPECT_NEAR(w.MarginsMm().bottom(), 92.7, 0.6);
        EXPECT_EQ(pages->pageCount(), 3);
    });
}

// Inches chosen in the preferences: the page set-up shows its measures in inches, and the
// next preview opens with the preferences as they were left, margins drawn, whole page.
TEST_F(PreviewOptionsJourney, PreferencesAreKeptForTheNextPreview)
{
    const auto expectInches = [](TPrintPreview &w) {
        WhenOpen<TPageSetupDialog>([](TPageSetupDialog &d) {
            EXPECT_EQ(d.edLeft->text(), "0.500 in");
            EXPECT_EQ(d.edRight->text(), "0.400 in"); // the cards' 10.16 mm
            EXPECT_EQ(d.cbPaper->currentText(), "A4");
            ClickButton(d.Buttons, QDialogButtonBox::Cancel);
        });
        ClickPreviewButton(w, "Page Setup...");
    };
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        ClickPreviewButton(w, "Show Advanced Options");
        WhenOpen<TPageSetupDialog>([](TPageSetupDialog &d) {
            EXPECT_EQ(d.edLeft->text(), "12.70 mm");
            ClickButton(d.Buttons, QDialogButtonBox::Cancel);
        });
        ClickPreviewButton(w, "Page Setup...");
        EXPECT_EQ(w.Preview->zoomMode(), TPreviewPages::TZoomMode::FitToWidth);
        WhenOpen<TPreviewPreferencesDialog>([](TPreviewPreferencesDialog &d) {
            QTest::keyClick(d.cbUnit, Qt::Key_Down); // "Inches"
            QTest::mouseClick(d.chkShowMargins, Qt::LeftButton);
            QTest::keyClick(d.cbZoom, Qt::Key_Down); // "Whole page"
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        ClickPreviewButton(w, "Preferences...");
        expectInches(w);
    });
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.Preview->zoomMode(), TPreviewPages::TZoomMode::FitInView);
        // The whole first page in view, its left margin drawn as a line.
        const QRect r = w.Preview->PageRectInView(0);
        EXPECT_TRUE(w.Preview->viewport()->rect().contains(r));
        const QImage shown = w.Preview->viewport()->grab().toImage();
        const int x = int(std::lround(r.left() + 12.7 * r.width() / 210.0));
        int blue = 0;
        for (int y = r.top() + 2; y < r.bottom() - 2; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (NearColour(shown.pixelColor(x + dx, y), QColor(0x1e, 0x6f, 0xd9), 40))
                    ++blue;
        EXPECT_GT(blue, r.height() / 4);
        ClickPreviewButton(w, "Show Advanced Options");
        expectInches(w);
    });
}

// "Show Advanced Options" shows the toolbars with the page set-up, background, margins,
// report design and preferences; "Hide Advanced Options" hides them again.
TEST_F(PreviewOptionsJourney, AdvancedOptionsShowAndHideTheOptionsToolbars)
{
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        w.show();
        const QStringList options = {"Page Setup...", "Page Background...", "Page Margins",
                                     "Report Design...", "Preferences..."};
        const auto shown = [&w, &options] {
            QCoreApplication::processEvents();
            QStringList s;
            for (QToolBar *b : w.findChildren<QToolBar *>())
                for (QAction *a : b->actions())
                    if (options.contains(a->text()) && b->widgetForAction(a)->isVisible())
                        s << a->text();
            return s;
        };
        struct TStep {
            const char *sButton;
            QStringList Shown;
        } steps[] = {{nullptr, {}},
                     {"Show Advanced Options", options},
                     {"Hide Advanced Options", {}},
                     {"Show Advanced Options", options}};
        for (const TStep &s : steps) {
            if (s.sButton)
                ClickPreviewButton(w, s.sButton);
            EXPECT_EQ(shown(), s.Shown) << (s.sButton ? s.sButton : "opened");
        }
    });
}

namespace
{

// The rows of a picture's region that hold text, as bands (first and last row).
std::vector<std::pair<int, int>> InkBands(const QImage &Page, const QRect &Region)
{
    std::vector<std::pair<int, int>> bands;
    bool in = false;
    for (int y = Region.top(); y <= Region.bottom(); ++y) {
        bool ink = false;
        for (int x = Region.left(); x <= Region.right() && !ink; ++x)
            ink = qGray(Page.pixel(x, y)) < 150;
        if (ink && !in)
            bands.push_back({y, y});
        if (ink)
            bands.back().second = y;
        in = ink;
    }
    return bands;
}

} // namespace

// The report's cover in the preview, at every zoom, holds its rows where the printout has
// them: the mission details' rows ("No. of Events" among them) are whole and in place.
TEST_F(PreviewOptionsJourney, ReportCoverInThePreviewIsThePrintedCover)
{
    ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    H.Dialogs.Clear();
    TShell::Handler() = [](const QUrl &) {};
    H.Window->actSetViewReportExecute();
    const QString pdf = Dir.Path("report.pdf");
    std::vector<QImage> shown;
    bool bRowsInView = false;
    Preview(
        [&](TPrintPreview &w, QPrinter &printer) {
            // As it opens, as large as the screen's free area: the cover's mission details
            // (a fifth down the page) are in view.
            QCoreApplication::processEvents();
            const QSize screen = w.screen()->availableGeometry().size();
            EXPECT_GE(w.frameGeometry().width(), screen.width() - 8);
            EXPECT_GE(w.frameGeometry().height(), screen.height() - 8);
            const QRect r = w.Preview->PageRectInView(0);
            bRowsInView = r.top() + 0.25 * r.height() < w.Preview->viewport()->height();
            for (double zoom : {0.3, 0.45, 0.7, 1.0, 1.6}) {
                w.Preview->setZoomFactor(zoom);
                QCoreApplication::processEvents();
                shown.push_back(w.Preview->PageImage(0).copy());
            }
            PrintToPdf(w, printer, pdf);
        },
        true);
    QTimer::singleShot(0,
                       [] { QTest::mouseClick(frmReportConf->btnReportConfigOK, Qt::LeftButton); });
    QTest::mouseClick(Ribbon()->barbtnlrgPrintOnly, Qt::LeftButton);
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(bRowsInView);

    for (size_t i = 0; i < shown.size(); ++i) {
        const QImage &page = shown[i];
        SCOPED_TRACE(page.width());
        const std::vector<QImage> printed =
            PdfPages(pdf, Dir.Path(QString("report-%1").arg(i)), page.width(), page.height());
        ASSERT_FALSE(printed.empty());
        // The mission details' box: the middle third of the page's width, below the title.
        const QRect details(int(page.width() * 0.38), int(page.height() * 0.12),
                            int(page.width() * 0.28), int(page.height() * 0.12));
        // The texts' rows, in place and whole.
        const auto want = InkBands(printed[0], details);
        const auto got = InkBands(page, details);
        ASSERT_GE(want.size(), 4u); // the caption and the four rows at least
        ASSERT_EQ(got.size(), want.size());
        const double tolerance = std::max(1.5, page.height() * 0.002);
        for (size_t k = 0; k < want.size(); ++k) {
            EXPECT_NEAR(got[k].first, want[k].first, tolerance) << "band " << k;
            EXPECT_NEAR(got[k].second, want[k].second, tolerance) << "band " << k;
        }
    }
}

namespace
{

// How wide the drawing is between the header and the footer: from the leftmost to the
// rightmost column that is not white.
int BodyInkWidth(const QImage &Page)
{
    int left = Page.width(), right = -1;
    for (int y = Page.height() / 6; y < Page.height() * 5 / 6; ++y)
        for (int x = 0; x < Page.width(); ++x)
            if (qGray(Page.pixel(x, y)) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

} // namespace

// The report's and the chart's design: their scale to the page. At half the scale the chart
// is half as wide and the report needs fewer pages.
TEST_F(PreviewOptionsJourney, ScaleOfTheReportAndTheChartToThePage)
{
    Open(10);
    struct TSeen {
        int iPages = 0;
        int iWidth = 0;
    };
    std::vector<TSeen> seen;
    Preview([&](TPrintPreview &w, QPrinter &) {
        ClickPreviewButton(w, "Show Advanced Options");
        QCoreApplication::processEvents();
        seen.push_back({w.Preview->pageCount(), BodyInkWidth(w.Preview->PageImage(0))});
        WhenOpen<TReportDesignDialog>([](TReportDesignDialog &d) {
            ASSERT_NE(d.edScale, nullptr);
            EXPECT_EQ(d.edScale->value(), 100);
            TypeOver(d.edScale, "50");
            ClickButton(d.Buttons, QDialogButtonBox::Ok);
        });
        ClickPreviewButton(w, "Report Design...");
        QCoreApplication::processEvents();
        seen.push_back({w.Preview->pageCount(), BodyInkWidth(w.Preview->PageImage(0))});
    });
    H.Window->actSetViewReportExecute();
    QTimer::singleShot(0,
                       [] { QTest::mouseClick(frmReportConf->btnReportConfigOK, Qt::LeftButton); });
    QTest::mouseClick(Ribbon()->barbtnlrgPrintOnly, Qt::LeftButton);
    H.Window->actSetViewOverviewExecute();
    ClickMenuItem(Ribbon()->barbtnlrgPrint, "Sensors Chart");
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();

    ASSERT_EQ(seen.size(), 4u);
    // The report: fewer pages.
    EXPECT_GE(seen[0].iPages, 3);
    EXPECT_LT(seen[1].iPages, seen[0].iPages);
    // The chart: one page, half as wide.
    EXPECT_EQ(seen[2].iPages, 1);
    EXPECT_EQ(seen[3].iPages, 1);
    EXPECT_NEAR(double(seen[3].iWidth) / seen[2].iWidth, 0.5, 0.05);
}

// A picture behind the pages, chosen from a file: stretched over the paper, centred at its
// own size or tiled from the paper's corner. The picture is red on its left half and blue on
// its right, 40 x 40 screen pixels (10.6 mm).
TEST_F(PreviewOptionsJourney, PictureBackgroundStretchedCentredOrTiled)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, 20, 40, Qt::red);
    const QString file = Dir.Path("back.png");
    ASSERT_TRUE(picture.save(file));
    struct TSeen {
        QColor Corner, NearCorner, LeftOfMiddle, RightOfMiddle;
    };
    std::vector<TSeen> seen;
    PreviewCards([&](TPrintPreview &w, QPrinter &) {
        ClickPreviewButton(w, "Show Advanced Options");
        H.Dialogs.QueueOpenFile(file);
        for (int downs = 2; downs <= 4; ++downs) { // stretched, centred, tiled
            WhenOpen<TPageBackgroundDialog>([downs](TPageBackgroundDialog &d) {
                QTest::keyClick(d.cbMode, Qt::Key_Home);
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(d.cbMode, Qt::Key_Down);
                if (d.edPicture->text().isEmpty())
                    QTest::mouseClick(d.findChild<QPushButton *>("btnBackgroundPicture"),
                                      Qt::LeftButton);
                ClickButton(d.Buttons, QDialogButtonBox::Ok);
            });
            ClickPreviewButton(w, "Page Background...");
            QCoreApplication::processEvents();
            // The second page: one card at its top, the middle of the paper free.
            const QImage page = w.Preview->PageImage(1);
            const double perMm = page.width() / 210.0;
            const auto at = [&](double xMm, double yMm) {
                return page.pixelColor(int(xMm * perMm), int(yMm * perMm));
            };
            seen.push_back({at(1, 1), at(8, 1), at(103, 148.5), at(107, 148.5)});
        }
    });
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    ASSERT_EQ(seen.size(), 3u);
    const QColor red(Qt::red), blue(Qt::blue), white(Qt::white);
    const TSeen want[3] = {
        {red, red, red, blue},     // stretched: the left half of the paper is red
        {white, white, red, blue}, // centred: 10.6 mm in the paper's middle
        {red, blue, blue, red},    // tiled every 10.58 mm: 103 mm is in a tile's right half
    };
    const char *names[3] = {"stretched", "centred", "tiled"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(NearColour(seen[i].Corner, want[i].Corner, 40)) << names[i];
        EXPECT_TRUE(NearColour(seen[i].NearCorner, want[i].NearCorner, 40)) << names[i];
        EXPECT_TRUE(NearColour(seen[i].LeftOfMiddle, want[i].LeftOfMiddle, 40)) << names[i];
        EXPECT_TRUE(NearColour(seen[i].RightOfMiddle, want[i].RightOfMiddle, 40)) << names[i];
    }
}
