// Printing as a user does it: the real window, the ribbon's buttons and menus, the real
// preview window and its buttons, and what comes out (the preview's pages, the PDF's text
// and pictures).
#include "TDocument.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TPictureBox.h"
#include "TPreviewPages.h"
#include "TPrintPreview.h"
#include "TPrinting.h"
#include "TShell.h"
#include "PrintJourney.h"
#include "support/MainWindowHarness.h"
#include "PrintTestRecording.h"
#include "support/RunTool.h"
#include "support/TestRecording.h"
#include "uEventPoints.h"
#include "uMissionData.h"
#include "ufrmReportConf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>


// The cards preview: a new orientation while the pages are painted lays the cards out again
// from the pictures taken once before, and the pages show them.
TEST_F(PrintJourney, CardPreviewOrientationChangedWhileItRepaints)
{
    Open(3);
    H.Window->actSetViewShockExecute();
    Band(EventDateTime(0), EventDateTime(2));
    std::vector<int> pictures;
    H.Window->Printing->OnPrintStep = [&](int id) { pictures.push_back(id); };

    struct TSeen {
        int iPages = 0;
        bool bLandscapePage = false;
        int iColoured = 0;
    };
    std::vector<TSeen> seen;
    int previews = 0;
    H.Dialogs.OnPreview = [&](const TPrintPreviewRequest &Request) {
        ++previews;
        QPrinter printer;
        TPrintPreview w(Request, &printer);
        const auto look = [&] {
            QCoreApplication::processEvents();
            TSeen s;
            s.iPages = w.Preview->pageCount();
            const QImage page = w.Preview->PageImage(0);
            s.bLandscapePage = page.width() > page.height();
            s.iColoured = ColouredPixels(page);
            // What the window shows: the first page's picture on the screen.
            const QImage shown = w.Preview->viewport()->grab().toImage();
            s.iColoured = std::min(s.iColoured, ColouredPixels(shown));
            seen.push_back(s);
        };
        // Clicks arrive as soon as the window runs its loop: while the pages are painted,
        // had painting let the loop run.
        QTimer::singleShot(0, &w, [&] {
            ClickPreviewButton(w, "Show Advanced Options");
            ClickPreviewButton(w, "Landscape");
            look();
            ClickPreviewButton(w, "Portrait");
            look();
            w.resize(700, 500);
            ClickPreviewButton(w, "Landscape");
            look();
            ClickPreviewButton(w, "Close");
        });
        w.exec();
    };
    ClickMenuItem(Ribbon()->barbtnlrgPrint, "Cards");

    EXPECT_EQ(previews, 1);
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    // Each card's picture was taken once, before the pages.
    EXPECT_EQ(pictures, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(seen.size(), 3u);
    const int pages[3] = {3, 2, 3}; // one card a landscape page, two a portrait page
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].iPages, pages[i]);
        EXPECT_EQ(seen[i].bLandscapePage, i != 1);
        EXPECT_GT(seen[i].iColoured, 50); // the card's chart is on the page
    }
    EXPECT_TRUE(H.Window->isEnabled());
}

// The card's chart uses the picture's whole height: no empty band above the curves.
TEST_F(PrintJourney, CardPicturesHaveNoEmptyBandAboveThePlot)
{
    Open(3);
    H.Window->actSetViewShockExecute();
    Band(EventDateTime(0), EventDateTime(2));
    const QString pdf = Dir.Path("cards.pdf");
    H.Dialogs.QueueSaveFile(pdf);
    ClickMenuItem(Ribbon()->barbtnlrgExport, "Cards");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString prefix = Dir.Path("img");
    RunTool("pdfimages", {"-png", pdf, prefix});
    int charts = 0;
    for (const QString &f : QDir(Dir.Folder()).entryList({"img-*.png"})) {
        const QImage img(Dir.Path(f));
        if (img.size() != QSize(674, 200))
            continue; // the logo
        ++charts;
        // The first row, from the top, that holds anything but white across the plot.
        int top = -1;
        for (int y = 0; y < img.height() && top < 0; ++y)
            for (int x = 120; x < 600; ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white)) {
                    top = y;
                    break;
                }
        EXPECT_GE(top, 0) << f.toStdString();
        EXPECT_LE(top, 20) << f.toStdString();
    }
    EXPECT_EQ(charts, 3);
}

namespace
{

// Every ID of the top ten and every column title of its table in the text; no word
// outside the left and right margins (12.7 mm = 36 pt).
void ExpectWholeTopTenInsideTheMargins(const QString &sPdf)
{
    const QString layout = RunTool("pdftotext", {"-layout", sPdf, "-"});
    for (const char *title :
         {"ID", "Timestamp", "IoT max", "Acceleration max", "IoT total", "ToT max", "ToT total"})
        EXPECT_TRUE(layout.contains(title)) << title;
    // The rows under the table's header start with their IDs.
    const QStringList lines = layout.split('\n');
    std::set<int> ids;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].contains("Timestamp") || !lines[i].contains("ToT total"))
            continue;
        for (qsizetype k = i + 1; k < lines.size() && ids.size() < 10; ++k) {
            const auto m = QRegularExpression(R"(^\s*(\d+)\s+\d\d-\d\d-\d\d )").match(lines[k]);
            if (m.hasMatch())
                ids.insert(m.captured(1).toInt());
        }
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << layout.toStdString();
    double width = 0;
    const std::vector<TWord> words = Words(sPdf, &width);
    ASSERT_FALSE(words.empty());
    ASSERT_GT(width, 500);
    for (const TWord &w : words) {
        EXPECT_GE(w.x0, 36 - 1) << w.sText.toStdString() << " on page " << w.iPage;
        EXPECT_LE(w.x1, width - 36 + 1) << w.sText.toStdString() << " on page " << w.iPage;
    }
}

} // namespace

// The printed report is laid out for the page, whatever the size of the window it is
// printed from.
TEST_F(PrintJourney, ReportFromASmallAndALargeWindow)
{
    Open(10);
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        H.Window->setWindowState(Qt::WindowNoState);
        H.Window->resize(size);
        H.Window->actSetViewReportExecute();
        QCoreApplication::processEvents();
        const QString pdf = Dir.Path(QString("report-%1.pdf").arg(size.width()));
        H.Dialogs.QueueSaveFile(pdf);
        QTimer::singleShot(0, [] {
            ASSERT_TRUE(frmReportConf && frmReportConf->isVisible());
            QTest::mouseClick(frmReportConf->btnReportConfigOK, Qt::LeftButton);
        });
        QTest::mouseClick(Ribbon()->barbtnlrgExportOnly, Qt::LeftButton);
        ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
        ASSERT_TRUE(QFile::exists(pdf));
        ExpectWholeTopTenInsideTheMargins(pdf);
    }
}

// A company name too long for the heading gives way: the mission's title and ID stay on the
// page, and the heading ends before the logo.
TEST_F(PrintJourney, ALongCompanyNameGivesWayToTheTitleAndID)
{
    Open(3);
    TDisplayOptions o = H.Window->Document->Options();
    o.sCompanyName = QString("Transcontinental Refrigerated Freight and Logistics ").repeated(3);
    H.Window->Document->SetOptions(o);
    H.Window->actSetViewOverviewExecute();
    const QString pdf = Dir.Path("sensors.pdf");
    H.Dialogs.QueueSaveFile(pdf);
    ClickMenuItem(Ribbon()->barbtnlrgExport, "Sensors Chart");
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = RunTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("\u2026: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("(%1)").arg(MissionData.sID))) << text.toStdString();
    // The header's words end before the logo, which sits at the right margin, as high as
    // the header band (12.7 - 2.54 - 1.5 mm).
    const QPixmap logo = H.Window->Options->cxImageCompanyLogo->Picture();
    ASSERT_FALSE(logo.isNull());
    const double bandPt = (12.7 - 2.54 - 1.5) / 25.4 * 72;
    const double logoPt = bandPt * logo.width() / logo.height();
    double width = 0;
    const std::vector<TWord> words = Words(pdf, &width);
    double headerRight = 0;
    for (const TWord &w : words)
        if (w.y1 < 36) // in the top margin: the header
            headerRight = std::max(headerRight, w.x1);
    ASSERT_GT(headerRight, 0);
    EXPECT_LE(headerRight, width - 36 - logoPt + 1);
}
