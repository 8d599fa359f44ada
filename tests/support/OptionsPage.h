#pragma once
// The Options page as a user works it: "File" in the ribbon, "Options" in the backstage's
// list, a choice box opened and its item picked with the keys, Escape back to the window.
#include "TBackstageView.h"
#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "TRibbon.h"
#include "uMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

// Picks sItem in the choice box pBox of the Options page: a click on the box, keys down or
// up its list to the item, Enter, and Escape back to the window.
inline void ChooseOnOptionsPage(TZulMainForm &w, QComboBox *pBox, const QString &sItem)
{
    QTest::mouseClick(w.Ribbon->Ribbon()->ApplicationButton(), Qt::LeftButton);
    TBackstageView *backstage = w.Backstage->View();
    ASSERT_TRUE(backstage->IsShown());
    auto *pages = backstage->findChild<QListWidget *>();
    ASSERT_TRUE(pages);
    const QList<QListWidgetItem *> options = pages->findItems("Options", Qt::MatchExactly);
    ASSERT_EQ(options.size(), 1);
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pages->visualItemRect(options[0]).center());
    ASSERT_EQ(backstage->ActivePage(), w.Backstage->PageOptions);
    ASSERT_TRUE(pBox->isVisible());
    QTest::mouseClick(pBox, Qt::LeftButton);
    QAbstractItemView *list = pBox->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    const int item = pBox->findText(sItem);
    ASSERT_GE(item, 0);
    for (int i = pBox->currentIndex(); i != item; i += item > i ? 1 : -1)
        QTest::keyClick(list, item > i ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
    ASSERT_EQ(pBox->currentText(), sItem);
    QTest::keyClick(backstage, Qt::Key_Escape);
    ASSERT_FALSE(backstage->IsShown());
}

// "Cards Display Mode" on the Options page.
inline void ChooseCardsMode(TZulMainForm *W, const QString &sItem)
{
    ChooseOnOptionsPage(*W, W->Options->cxComboSettingsCardsDisplayMode, sItem);
}
