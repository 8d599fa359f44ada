// The links of the backstage "Help" page hand their address to the system.

#include "ArdevoVersion.h"
#include "TBackstageView.h"
#include "TMainBackstage.h"
#include "TShell.h"
#include "support/MainWindowHarness.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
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
