// The program-wide rules for menus and for wheel turns over fields.

#include "TFieldRules.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{

// The widget's rectangle in screen coordinates, so that a pop-up menu and the window it belongs to
// are compared in one coordinate space.
QRect GlobalRect(const QWidget *pWidget)
{
    return QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
}

} // namespace

TEST(FieldRules, AMenuOpensWithinItsWindow)
{
    // The window stands at 300, 200 with 500 by 300 pixels, and each case opens the menu so close
    // to its right or bottom edge that a menu left where it was asked for would stick out.
    TFieldRules::Install();
    QWidget window;
    window.resize(500, 300);
    window.move(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu menu(&window);
    for (int i = 0; i < 8; ++i)
        menu.addAction(QStringLiteral("A menu item of some width %1").arg(i));
    auto *sub = menu.addMenu(QStringLiteral("More"));
    for (int i = 0; i < 4; ++i)
        sub->addAction(QStringLiteral("Another item %1").arg(i));
    const QRect win = GlobalRect(&window);
    struct TCase {
        const char *sName;
        QPoint At; // in the window
    };
    // The screen has room beyond the window on every side.
    const TCase cases[] = {{"near the right edge", QPoint(480, 20)},
                           {"near the bottom", QPoint(20, 290)},
                           {"in the bottom right corner", QPoint(495, 295)}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        // processEvents lets the menu be placed and shown before its geometry is read.
        menu.popup(window.mapToGlobal(c.At));
        QCoreApplication::processEvents();
        ASSERT_TRUE(menu.isVisible());
        EXPECT_TRUE(win.contains(GlobalRect(&menu)));
        // Its submenu, too, opens inside the window, beside the menu.
        menu.setActiveAction(sub->menuAction());
        sub->popup(menu.mapToGlobal(menu.actionGeometry(sub->menuAction()).topRight()));
        QCoreApplication::processEvents();
        ASSERT_TRUE(sub->isVisible());
        EXPECT_TRUE(win.contains(GlobalRect(sub)));
        // Both are hidden so that the next case pops up a closed menu.
        sub->hide();
        menu.hide();
    }
}

TEST(FieldRules, WheelFocusIsTakenFromFieldsInScrollingPagesOnly)
{
    TFieldRules::Install();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *page = new QScrollArea(&window);
    auto *body = new QWidget;
    auto *bl = new QVBoxLayout(body);
    auto *inPageCombo = new QComboBox;
    auto *inPageSpin = new QDoubleSpinBox;
    bl->addWidget(inPageCombo);
    bl->addWidget(inPageSpin);
    page->setWidget(body);
    layout->addWidget(page);
    auto *plainSpin = new QDoubleSpinBox(&window);
    layout->addWidget(plainSpin);
    window.show();
    QCoreApplication::processEvents();

    // FieldOf climbs from an inner widget, here the spin box's line edit, to the field it belongs
    // to; a container that is no field gives null.
    EXPECT_EQ(TFieldRules::FieldOf(inPageSpin->findChild<QLineEdit *>()), inPageSpin);
    EXPECT_EQ(TFieldRules::FieldOf(body), nullptr);
    EXPECT_TRUE(TFieldRules::StandsInScrollingPage(inPageCombo));
    EXPECT_FALSE(TFieldRules::StandsInScrollingPage(plainSpin));
    // StrongFocus is WheelFocus without the wheel, so a wheel turn no longer gives these fields in
    // the scroll area focus.
    EXPECT_EQ(inPageCombo->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(inPageSpin->focusPolicy(), Qt::StrongFocus);
    // A field outside any scrolling page keeps the toolkit's ways.
    EXPECT_EQ(plainSpin->focusPolicy(), Qt::WheelFocus);

    // In a pop-up: only in one marked as a page of fields.
    QFrame popup(&window, Qt::Popup);
    auto *inPopup = new QDoubleSpinBox(&popup);
    // A pop-up frame is no scroll area, so its fields count as in a page only once MarkAsPage has
    // marked it.
    EXPECT_FALSE(TFieldRules::StandsInScrollingPage(inPopup));
    TFieldRules::MarkAsPage(&popup);
    EXPECT_TRUE(TFieldRules::StandsInScrollingPage(inPopup));
}
