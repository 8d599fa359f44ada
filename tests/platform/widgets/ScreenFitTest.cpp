/*
 * Table-driven checks of the ScreenFit functions: where a pop-up opens beside its anchor, which
 * rectangle bounds it, how items wrap into rows and where a restored window goes. Each test lists
 * named cases, makes one call per case, compares the result with the expected rectangle or row
 * list, and prints the case's name when they differ.
 */
#include "uScreenFit.h"

#include <gtest/gtest.h>

using namespace ScreenFit;

// A pop-up opens below its anchor at the anchor's left edge and is moved or cut to stay in bounds.
// For example, 923 + 1141 = 2064 passes 1366, so x becomes 1366 - 1141 = 225. Below 600 + 80 = 680
// there is no room for 300 on a 768 screen, so the pop-up opens above, at 600 - 300.
TEST(ScreenFit, PopupStaysOnTheScreen)
{
    struct TCase {
        const char *sName;
        QRect Anchor;
        QSize Size;
        QRect Bounds;
        QRect Expected;
    };
    const TCase cases[] = {
        {"room below and to the right", QRect(100, 100, 60, 80), QSize(300, 200),
         QRect(0, 0, 1366, 768), QRect(100, 180, 300, 200)},
        // The alarm group's pop-up as it was met: 1,141 px from x = 923 on a 1366 screen.
        {"too far right moves left", QRect(923, 50, 70, 90), QSize(1141, 120),
         QRect(0, 0, 1366, 768), QRect(225, 140, 1141, 120)},
        {"wider than the screen is cut", QRect(1206, 50, 70, 90), QSize(2000, 120),
         QRect(0, 0, 1920, 1040), QRect(0, 140, 1920, 120)},
        {"no room below opens above", QRect(10, 600, 60, 80), QSize(200, 300),
         QRect(0, 0, 1366, 768), QRect(10, 300, 200, 300)},
        {"a screen that does not start at 0", QRect(1500, 10, 50, 40), QSize(400, 100),
         QRect(1366, 0, 500, 700), QRect(1466, 50, 400, 100)},
        {"no bounds known: at the anchor", QRect(5, 5, 10, 10), QSize(40, 40), QRect(),
         QRect(5, 15, 40, 40)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(PopupGeometry(c.Anchor, c.Size, c.Bounds), c.Expected) << c.sName;
}

// The bounds are the window clipped to the screen when the point lies in the window, and the whole
// screen otherwise. The window ending at 2000 is cut to 1600 - 900 = 700 wide, and x = 1500 lies
// right of the window's 1440 edge.
TEST(ScreenFit, PopupBoundsAreTheWindowOnTheScreen)
{
    struct TCase {
        const char *sName;
        QRect Available, Window;
        QPoint At;
        QRect Expected;
    };
    const QRect screen1600(0, 0, 1600, 1000);
    const TCase cases[] = {
        {"a window centred on its screen", screen1600, QRect(160, 70, 1280, 860),
         QPoint(1400, 100), QRect(160, 70, 1280, 860)},
        {"a window reaching past the screen's edge", screen1600, QRect(900, 70, 1100, 700),
         QPoint(1000, 100), QRect(900, 70, 700, 700)},
        {"opened outside the window: the screen", screen1600, QRect(160, 70, 1280, 860),
         QPoint(1500, 100), screen1600},
        {"a second screen right of the first", QRect(1920, 0, 1600, 1000),
         QRect(2080, 70, 1280, 860), QPoint(3300, 120), QRect(2080, 70, 1280, 860)},
        {"no screen known: the window", QRect(), QRect(10, 10, 500, 400), QPoint(20, 20),
         QRect(10, 10, 500, 400)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(PopupBounds(c.Available, c.Window, c.At), c.Expected) << c.sName;
}

// The 2 is counted between neighbours: 3 × 50 + 2 × 2 = 154, so 153 drops the third item. Five
// 100s need 508 > 420 and are shared three and two. Even shares of 10, 10, 10 and 10 + 2 + 315 =
// 327 would not fit 320, so the rows fill as far as they go.
TEST(ScreenFit, ColumnsWrapIntoRows)
{
    struct TCase {
        const char *sName;
        QList<int> Widths;
        int iMax;
        QList<int> Rows;
    };
    const TCase cases[] = {
        {"all fit", {50, 50, 50}, 154, {0, 0, 0}},
        {"third needs a row", {50, 50, 50}, 153, {0, 0, 1}},
        {"one wider than the row", {50, 400, 50}, 200, {0, 1, 2}},
        {"no items", {}, 100, {}},
        {"hidden items take no room", {100, 0, 100}, 206, {0, 0, 0}},
        // Two rows needed: shared evenly, not eight and two.
        {"alarm pairs on 1366",
         {60, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150},
         1350,
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"five in two rows", {100, 100, 100, 100, 100}, 420, {0, 0, 0, 1, 1}},
        {"even shares would not fit: as many as fit", {10, 10, 10, 10, 315}, 320, {0, 0, 0, 0, 1}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(WrapIntoRows(c.Widths, 2, c.iMax), c.Rows) << c.sName;
}

// The preferred size is cut to the available area and centred in it: (1920 - 1280) / 2 = 320 and
// (1040 - 860) / 2 = 90. On 1366 × 728, x = 43 and the height is cut to 728; the second screen
// adds its 1920 offset.
TEST(ScreenFit, RestoredWindowFitsTheAvailableScreen)
{
    struct TCase {
        const char *sName;
        QSize Preferred;
        QRect Available;
        QRect Expected;
    };
    const TCase cases[] = {
        {"large screen keeps the size, centred", QSize(1280, 860), QRect(0, 0, 1920, 1040),
         QRect(320, 90, 1280, 860)},
        {"768 screen less a task bar", QSize(1280, 860), QRect(0, 0, 1366, 728),
         QRect(43, 0, 1280, 728)},
        {"small screen", QSize(1280, 860), QRect(0, 0, 1100, 700), QRect(0, 0, 1100, 700)},
        {"second screen", QSize(1280, 860), QRect(1920, 0, 1366, 768), QRect(1963, 0, 1280, 768)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(RestoredWindowGeometry(c.Preferred, c.Available), c.Expected) << c.sName;
}
