/*
 * Checks the print preview window and the scripted dialogs' preview. A request carries a caption,
 * a page layout and two ways to draw: Paint draws the whole document onto a paged device, while
 * PageCount and PaintPage count the pages for a layout and paint one page at a time. The counting
 * document records each layout it is asked to count and each page it paints, so the tests can show
 * that a new orientation lays the pages out again and that pages out of view are not painted.
 */
#include "TPreviewPages.h"
#include "TPrintPreview.h"
#include "TScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

// Both ways of drawing are given and either one adds to *pPainted, so a test counts drawing
// whichever way the preview takes; the page count is 3 for any layout.
TPrintPreviewRequest ThreePages(int *pPainted)
{
    TPrintPreviewRequest r;
    r.sCaption = "Shock Report: trip";
    r.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    r.Paint = [pPainted](QPagedPaintDevice &d) {
        QPainter p(&d);
        for (int i = 0; i < 3; ++i) {
            // A new page comes before every page but the first, so three pages come out with no
            // blank one at the end.
            if (i > 0)
                d.newPage();
            p.drawText(100, 100, QString("page %1").arg(i + 1));
        }
        ++*pPainted;
        return true;
    };
    r.PageCount = [](const QPageLayout &) { return 3; };
    r.PaintPage = [pPainted](QPaintDevice &d, const QPageLayout &, int) {
        QPainter p(&d);
        p.fillRect(QRect(0, 0, 20, 20), Qt::black);
        ++*pPainted;
        return true;
    };
    return r;
}

// A document of twelve pages per portrait sheet and six per landscape sheet that counts
// what it was asked for, and marks each page's top left corner.
struct TCountingDocument {
    QList<QPageLayout::Orientation> LaidOut;
    QList<int> Painted;
    TPrintPreviewRequest Request()
    {
        TPrintPreviewRequest r;
        r.sCaption = "cards";
        r.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        r.PageCount = [this](const QPageLayout &l) {
            LaidOut << l.orientation();
            return l.orientation() == QPageLayout::Portrait ? 12 : 6;
        };
        r.PaintPage = [this](QPaintDevice &d, const QPageLayout &, int iPage) {
            Painted << iPage;
            QPainter p(&d);
            // The top left quarter is blacked out, so a shown page is black near its top left
            // corner and white near its bottom right.
            p.fillRect(QRect(0, 0, d.width() / 4, d.height() / 4), Qt::black);
            return true;
        };
        return r;
    }
};

} // namespace

TEST(PrintPreview, AdvancedOptionsShowAndHideThreeToolbars)
{
    int painted = 0;
    QPrinter printer;
    TPrintPreview w(ThreePages(&painted), &printer);
    EXPECT_EQ(w.windowTitle(), "Shock Report: trip");
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    // The request's landscape layout reaches the printer as soon as the window is made.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    w.Preview->updatePreview();
    EXPECT_EQ(w.Preview->pageCount(), 3);
    EXPECT_FALSE(w.Preview->PageImage(0).isNull());
    EXPECT_GE(painted, 1);

    // Hidden from the start; the view and quick-access bars never show.
    const auto shown = [&w] {
        QStringList s;
        for (QToolBar *b : {w.dxBarOutput, w.dxBarView, w.dxBarFormat, w.dxBarExplorer,
                            w.dxBarQuickAccess, w.dxBarReport})
            if (!b->isHidden())
                s << b->objectName();
        return s;
    };
    struct TStep {
        const char *sCaption;
        QStringList Shown;
    } steps[] = {
        {"Show Advanced Options", {"dxBarOutput"}},
        {"Hide Advanced Options", {"dxBarOutput", "dxBarFormat", "dxBarExplorer", "dxBarReport"}},
        {"Show Advanced Options", {"dxBarOutput"}},
    };
    // The action reads "Show" while the advanced bars are hidden and "Hide" while they show, and
    // each trigger flips it.
    for (const TStep &s : steps) {
        EXPECT_EQ(w.actAdvancedOptions->text(), s.sCaption);
        EXPECT_EQ(shown(), s.Shown);
        w.actAdvancedOptions->trigger();
    }
}

TEST(PrintPreview, ScriptedDialogsRecordAndPaintIntoAPdf)
{
    QTemporaryDir dir;
    int painted = 0;
    TScriptedDialogs d;
    d.PrintPreview(ThreePages(&painted));
    EXPECT_EQ(painted, 0); // nothing queued: recorded only
    d.QueuePreviewPdf(dir.filePath("p.pdf"));
    d.PrintPreview(ThreePages(&painted));
    EXPECT_EQ(painted, 1);
    // PreviewCaptions records every call, PreviewPainted only the call that had a PDF queued.
    EXPECT_EQ(d.PreviewCaptions, (QStringList{"Shock Report: trip", "Shock Report: trip"}));
    EXPECT_EQ(d.PreviewPainted, QList<bool>{true});
    EXPECT_EQ(d.PreviewLayouts.front().orientation(), QPageLayout::Landscape);
    QFile f(dir.filePath("p.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}

TEST(PrintPreview, OrientationLaysThePagesOutAgainAndOnlyPagesInViewArePainted)
{
    TCountingDocument doc;
    QPrinter printer;
    TPrintPreview w(doc.Request(), &printer);
    // The window is un-maximised and sized 900 by 700 so that the view has a known size.
    w.setWindowState(Qt::WindowNoState);
    w.resize(900, 700);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Preview->pageCount(), 12);
    ASSERT_FALSE(doc.Painted.isEmpty());
    // Fitted to the width, a page or two are in view; the rest wait.
    EXPECT_LE(*std::max_element(doc.Painted.begin(), doc.Painted.end()), 2);

    // The advanced options bring up the format and explorer bars that hold the orientation and
    // page buttons.
    w.actAdvancedOptions->trigger();
    const auto click = [&w](const QString &sText) {
        for (QToolBar *b : {w.dxBarFormat, w.dxBarExplorer})
            for (QAction *a : b->actions())
                if (a->text() == sText) {
                    QWidget *button = b->widgetForAction(a);
                    EXPECT_TRUE(button && button->isVisible()) << sText.toStdString();
                    if (button)
                        QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
        // A button that no bar holds fails the test instead of being passed over.
        ADD_FAILURE() << "no button " << sText.toStdString();
    };
    struct TStep {
        const char *sButton;
        int iPages;
        QPageLayout::Orientation Orientation;
    } steps[] = {{"Landscape", 6, QPageLayout::Landscape},
                 {"Portrait", 12, QPageLayout::Portrait},
                 {"Landscape", 6, QPageLayout::Landscape}};
    for (const TStep &s : steps) {
        SCOPED_TRACE(s.sButton);
        doc.Painted.clear();
        click(s.sButton);
        QCoreApplication::processEvents();
        // Each click lays the pages out again for the new orientation, 6 landscape or 12 portrait,
        // and the printer's layout follows.
        EXPECT_EQ(doc.LaidOut.back(), s.Orientation);
        EXPECT_EQ(w.Preview->pageCount(), s.iPages);
        EXPECT_EQ(printer.pageLayout().orientation(), s.Orientation);
        // The page as shown: as wide as high the other way round, the mark in its corner.
        const QImage page = w.Preview->PageImage(0);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.width() > page.height(), s.Orientation == QPageLayout::Landscape);
        EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::black));
        EXPECT_EQ(page.pixelColor(page.width() - 3, page.height() - 3), QColor(Qt::white));
    }
    // The last page, reached with its button, is painted; the pages between are not.
    doc.Painted.clear();
    click("Last Page");
    QCoreApplication::processEvents();
    // With six pages the last one is current page 6 and painted index 5; index 2, between them, is
    // never drawn.
    EXPECT_EQ(w.Preview->currentPage(), 6);
    EXPECT_TRUE(doc.Painted.contains(5));
    EXPECT_FALSE(doc.Painted.contains(2));
}
