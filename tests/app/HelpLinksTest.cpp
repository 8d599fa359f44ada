// The links of the backstage "Help" page hand their address to the system.

#include "ArdevoVersion.h"
#include "TBackstageView.h"
#include "TMainBackstage.h"
#include "TShell.h"
#include "support/MainWindowHarness.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <gtest/gtest.h>

TEST(HelpLinks, TheTutorialPictureAndLinkOpenTheTutorialAddress)
{
    QList<QUrl> opened;
    const TShell::THandler previous = TShell::Handler();
    TShell::Handler() = [&](const QUrl &Url) { opened << Url; };
    {
        TMainWindowHarness h(TMainWindowHarness::TOptions::Hidden());
        TMainBackstage *b = h.Window->Backstage;
        QTest::mouseClick(b->Image12, Qt::LeftButton);
        emit b->cxLabel2->linkActivated(QStringLiteral("#"));
        ASSERT_EQ(opened.size(), 2);
        EXPECT_EQ(opened[0], QUrl(QStringLiteral(ARDEVO_TUTORIAL_URL)));
        EXPECT_EQ(opened[1], opened[0]);
        // Without an address the archive link is not offered and opens nothing.
        EXPECT_EQ(b->cxLabel1->isHidden(), QStringLiteral(ARDEVO_FIRST_STEPS_URL).isEmpty());
        b->cxLabel1Click();
        EXPECT_EQ(opened.size(), QStringLiteral(ARDEVO_FIRST_STEPS_URL).isEmpty() ? 2 : 3);
    }
    TShell::Handler() = previous;
}

TEST(HelpLinks, TheAboutPageLinksOpenTheirAddressAndTheFieldDoesNothing)
{
    QList<QUrl> opened;
    const TShell::THandler previous = TShell::Handler();
    TShell::Handler() = [&](const QUrl &Url) { opened << Url; };
    {
        TMainWindowHarness h;
        TMainBackstage *b = h.Window->Backstage;
        b->View()->ShowView();
        b->View()->SetActivePage(b->PageAbout);
        TMainWindowHarness::Spin(50);
        QTextBrowser *links = b->cxRichEdit1;
        ASSERT_TRUE(links->isVisible());
        // A click on the middle of the first link's text.
        const QString text = links->toPlainText();
        const int at = int(text.indexOf(QStringLiteral(ARDEVO_TUTORIAL_URL)));
        ASSERT_GE(at, 0);
        QTextCursor c(links->document());
        c.setPosition(at + 5);
        const QPoint p = links->cursorRect(c).center();
        QTest::mouseClick(links->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0], QUrl(QStringLiteral(ARDEVO_TUTORIAL_URL)));

        QTest::mouseClick(b->cxHyperLinkEdit1, Qt::LeftButton);
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(b->cxHyperLinkEdit1->text(), QStringLiteral(ARDEVO_TUTORIAL_URL));
    }
    TShell::Handler() = previous;
}

// The About page's links are read whole at every window size: the box is as high as its
// lines at the width it gets, and no line is cut at its bottom.
TEST(HelpLinks, TheAboutPageLinksShowWholeAtEveryWindowSize)
{
    TMainWindowHarness h;
    TMainBackstage *b = h.Window->Backstage;
    b->View()->ShowView();
    b->View()->SetActivePage(b->PageAbout);
    for (const QSize size : {QSize(1100, 700), QSize(1366, 768), QSize(1920, 1080), QSize(700, 500),
                             QSize(1280, 860)}) {
        SCOPED_TRACE(size.width());
        h.Window->resize(size);
        TMainWindowHarness::Spin(50);
        QTextBrowser *links = b->cxRichEdit1;
        ASSERT_TRUE(links->isVisible());
        EXPECT_EQ(links->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(links->horizontalScrollBar()->maximum(), 0);
        QTextDocument *doc = links->document();
        EXPECT_EQ(doc->textWidth(), links->viewport()->width());
        const int shown = links->viewport()->height();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QRectF r = doc->documentLayout()->blockBoundingRect(block);
            EXPECT_LE(r.bottom(), shown) << block.text().toStdString();
            ASSERT_NE(block.layout(), nullptr);
            for (int i = 0; i < block.layout()->lineCount(); ++i)
                EXPECT_LE(r.top() + block.layout()->lineAt(i).rect().bottom(), shown)
                    << block.text().toStdString() << " line " << i;
        }
        // No more than a few pixels below the last line.
        EXPECT_LE(shown, doc->size().height() + 10);
    }
}
