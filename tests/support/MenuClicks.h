#pragma once
// Menus as a user goes through them: a click on the button, then on the item of the menu it
// pops up.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// Clicks the item sItem of the menu that a click on pButton pops up.
inline void ClickMenuItem(QToolButton *pButton, const QString &sItem)
{
    QTimer::singleShot(0, [sItem] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu for " << sItem.toStdString();
        for (QAction *a : menu->actions())
            if (a->text() == sItem) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
        ADD_FAILURE() << "no menu item " << sItem.toStdString();
    });
    QTest::mouseClick(pButton, Qt::LeftButton);
}
