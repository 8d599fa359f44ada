#pragma once
// Menus as a user goes through them: a click on the button, then on the item of the menu it
// pops up.
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// Clicks the item sItem of the menu that is open; a menu without it is closed.
inline void ClickOpenMenuItem(const QString &sItem)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu for " << sItem.toStdString();
    for (QAction *a : menu->actions())
        if (a->text() == sItem) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
    menu->close();
    ADD_FAILURE() << "no menu item " << sItem.toStdString();
}

// Clicks the item sItem of the menu that a click on pButton pops up.
inline void ClickMenuItem(QToolButton *pButton, const QString &sItem)
{
    QTimer::singleShot(0, [sItem] { ClickOpenMenuItem(sItem); });
    QTest::mouseClick(pButton, Qt::LeftButton);
}

namespace MenuClicksDetail
{
// Clicks Path[i] in the open menu; an item with a menu of its own opens it, and the next
// step follows in it. bDone is set after the last click (or a failure).
inline void ClickFrom(const QStringList &Path, int i, const std::shared_ptr<bool> &pbDone)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
        *pbDone = true;
        ADD_FAILURE() << "no menu for " << Path[i].toStdString();
        return;
    }
    for (QAction *a : menu->actions())
        if (a->text() == Path[i]) {
            const QPoint at = menu->actionGeometry(a).center();
            QTest::mouseMove(menu, at);
            if (i + 1 < Path.size()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, at);
                QTimer::singleShot(100, [Path, i, pbDone] { ClickFrom(Path, i + 1, pbDone); });
            } else {
                *pbDone = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            }
            return;
        }
    while (QWidget *w = QApplication::activePopupWidget())
        w->close();
    *pbDone = true;
    ADD_FAILURE() << "no menu item " << Path[i].toStdString();
}
} // namespace MenuClicksDetail

// Clicks through the menus that a click on pButton pops up: each item of Path but the last
// opens the next menu, the last is chosen. Menus that pop up without holding the caller
// (popup rather than exec) are followed until the last item was clicked.
inline void ClickMenuPath(QToolButton *pButton, const QStringList &Path)
{
    auto done = std::make_shared<bool>(false);
    QTimer::singleShot(0, [Path, done] { MenuClicksDetail::ClickFrom(Path, 0, done); });
    QTest::mouseClick(pButton, Qt::LeftButton);
    QDeadlineTimer deadline(10000);
    while (!*done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(*done) << "the menus did not open";
}
