/*
 * Tests two small widgets. The colour gallery maps a point to a swatch index through its swatch
 * rects, and on a click or Pick it emits Change with that colour. The radial menu wraps an
 * existing action in a named item that runs the action and follows its caption.
 */
#include "TColorGallery.h"
#include "TRadialMenu.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

TEST(ColorGalleryTest, AClickOnASwatchPicksItsColour)
{
    TColorGallery g;
    // Four colours with index 2 preselected; the click below picks index 3, the black swatch.
    g.SetColors({Qt::red, Qt::green, Qt::blue, Qt::black}, 2);
    QSignalSpy change(&g, &TColorGallery::Change);
    const QRect r = g.SwatchRect(3);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(g.SwatchAt(r.center()), 3);
    QTest::mouseClick(&g, Qt::LeftButton, {}, r.center());
    ASSERT_EQ(change.count(), 1);
    EXPECT_EQ(change[0][0].value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(g.ColorValue(), QColor(Qt::black));

    // Between the swatches and outside the list nothing is picked.
    EXPECT_EQ(g.SwatchAt(QPoint(1, 1)), -1);
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(g.Pick(4));
    EXPECT_FALSE(g.Pick(-1));
    EXPECT_EQ(change.count(), 1);
}

TEST(ColorGalleryTest, SwatchesFillTheGalleryWithoutOverlapping)
{
    TColorGallery g;
    // The default gallery is 184 by 154 and holds at least 16 swatches; each must lie inside the
    // widget and be found again from its own centre.
    EXPECT_EQ(g.size(), QSize(184, 154));
    ASSERT_GE(g.Colors().size(), 16);
    for (int i = 0; i < g.Colors().size(); ++i) {
        const QRect r = g.SwatchRect(i);
        EXPECT_TRUE(g.rect().contains(r)) << i;
        EXPECT_EQ(g.SwatchAt(r.center()), i);
    }
}

TEST(RadialMenuTest, ItemsRunTheirActionOnlyWhileItIsEnabled)
{
    QAction action(QStringLiteral("Hide X"));
    action.setCheckable(true);
    TRadialMenu menu;
    QAction *item = menu.AddItem(QStringLiteral("barbtnShockShowX"), &action);
    EXPECT_EQ(item->objectName(), "barbtnShockShowX");
    EXPECT_EQ(menu.Item(QStringLiteral("barbtnShockShowX")), item);
    item->trigger();
    EXPECT_TRUE(action.isChecked());
    action.setText(QStringLiteral("Show X"));
    EXPECT_EQ(item->text(), "Show X");
    // Once the wrapped action is disabled, triggering the item leaves it checked as before.
    action.setEnabled(false);
    item->trigger();
    EXPECT_TRUE(action.isChecked());
    EXPECT_EQ(menu.Item(QStringLiteral("none")), nullptr);
}

} // namespace
