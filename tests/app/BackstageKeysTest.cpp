// The backstage from the keyboard: its pages chosen with the arrow keys, the page under
// the keyboard marked, Escape back to the window.
#include "support/MainWindowHarness.h"

#include "TBackstageView.h"
#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TRibbon.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Whether the item's frame is drawn in white on the list's blue: the mark of the page under
// the keyboard.
bool Marked(QListWidget *pList, int iRow)
{
    const QImage shot = pList->grab().toImage();
    const QRect r = pList->visualItemRect(pList->item(iRow));
    const QColor left = shot.pixelColor(r.left(), r.center().y());
    const QColor top = shot.pixelColor(r.center().x(), r.top());
    return left == QColor(Qt::white) && top == QColor(Qt::white);
}

} // namespace

TEST(BackstageKeys, ArrowKeysChooseThePagesWithAVisibleMark)
{
    TMainWindowHarness H;
    TZulMainForm &w = *H.Window;
    w.setWindowState(Qt::WindowNoState);
    w.resize(1366, 768);
    QApplication::setActiveWindow(&w);
    TMainWindowHarness::Spin(50);
    QTest::mouseClick(w.Ribbon->Ribbon()->ApplicationButton(), Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    TBackstageView *view = w.Backstage->View();
    ASSERT_TRUE(view->IsShown());
    auto *pages = view->findChild<QListWidget *>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(view->ActivePage(), w.Backstage->PageFiles);
    // The keyboard is on the list of pages at once, and its page is marked.
    ASSERT_TRUE(pages->hasFocus());
    EXPECT_TRUE(Marked(pages, 0));

    struct TStep {
        Qt::Key Key;
        QString sPage; // its caption in the list
        QWidget *pPage;
    };
    const TStep steps[] = {
        {Qt::Key_Down, "Options", w.Backstage->PageOptions},
        {Qt::Key_Down, "Help", w.Backstage->PageHelp},
        {Qt::Key_Down, "User manuals", w.Backstage->PageUserManuals},
        {Qt::Key_Down, "About", w.Backstage->PageAbout},
        {Qt::Key_Down, "About", w.Backstage->PageAbout}, // the last stays
        {Qt::Key_Up, "User manuals", w.Backstage->PageUserManuals},
        {Qt::Key_Home, "Files", w.Backstage->PageFiles},
        {Qt::Key_End, "About", w.Backstage->PageAbout},
    };
    for (const TStep &s : steps) {
        SCOPED_TRACE(s.sPage.toStdString());
        QTest::keyClick(QApplication::focusWidget(), s.Key);
        TMainWindowHarness::Spin(20);
        EXPECT_EQ(view->ActivePage(), s.pPage);
        EXPECT_TRUE(s.pPage->isVisible());
        ASSERT_EQ(pages->currentItem()->text(), s.sPage);
        EXPECT_TRUE(Marked(pages, pages->currentRow()));
    }
    // Without the keyboard on the list, no mark.
    const int row = pages->currentRow();
    w.Backstage->PageAbout->setFocus();
    if (!pages->hasFocus()) {
        EXPECT_FALSE(Marked(pages, row));
    }

    pages->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(view->IsShown());
}
