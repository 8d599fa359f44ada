/*
 * Tests the pure layout and labelling rules of TShockToolRules by running tables of inputs through
 * each rule and comparing the result with the expected value. The rules covered are action
 * captions, curve and bar switching, grid column widths, axis title centring, the cursor label's
 * time limit, bar drawing order and the split of the view's height. The helper States builds the
 * shared TShockToolStates input. The suppression, column-width and layout tests all start from it.
 * No test keeps state between cases, so the rows can run in any order.
 */
#include "TShockToolRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// One caption row: the action's name, whether it is checked now, and the caption expected for the
// next click. An empty expected caption marks an action whose caption the rule leaves fixed,
// including an unknown name.
struct TCaptionCase {
    const char *sAction;
    bool bChecked;
    const char *sCaption;
};

class CaptionTest : public testing::TestWithParam<TCaptionCase>
{
};

// Both strings go through fromLatin1, so the table has to stay plain ASCII for the comparison to
// hold.
TEST_P(CaptionTest, NamesWhatTheNextClickDoes)
{
    const TCaptionCase &c = GetParam();
    EXPECT_EQ(TShockToolRules::Caption(QString::fromLatin1(c.sAction), c.bChecked),
              QString::fromLatin1(c.sCaption));
}

// Show actions and both indicator actions read "Hide" when checked and "Show" when not. The two
// lock families run opposite ways: MouseLock names "Lock" when checked, while both GAxisLock
// actions name "Unlock" when checked.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptionTest,
    testing::Values(TCaptionCase{"actShockShowX", true, "Hide X"},
                    TCaptionCase{"actShockShowX", false, "Show X"},
                    TCaptionCase{"actShockShowY", true, "Hide Y"},
                    TCaptionCase{"actShockShowZ", false, "Show Z"},
                    TCaptionCase{"actShockShowTotal", true, "Hide Total"},
                    TCaptionCase{"actShockShowTotal", false, "Show Total"},
                    TCaptionCase{"actShockShowPoints", true, "Hide Points"},
                    TCaptionCase{"actShockShowPoints", false, "Show Points"},
                    TCaptionCase{"actShockShowNearest", true, "Hide Nearest"},
                    TCaptionCase{"actShockShowNearest", false, "Show Nearest"},
                    TCaptionCase{"actShockToolsIndicator", true, "Hide Indicator"},
                    TCaptionCase{"actShockToolsIndicator", false, "Show Indicator"},
                    TCaptionCase{"actShockEventsToolsIndicator", true, "Hide Indicator"},
                    TCaptionCase{"actShockEventsToolsIndicator", false, "Show Indicator"},
                    // Following the mouse: the next click locks the indicator.
                    TCaptionCase{"actShockIndicatorMouseLock", true, "Lock Indicator"},
                    TCaptionCase{"actShockIndicatorMouseLock", false, "Unlock Indicator"},
                    TCaptionCase{"actShockGAxisLock", true, "Unlock Acc. Axis"},
                    TCaptionCase{"actShockGAxisLock", false, "Lock Acc. Axis"},
                    TCaptionCase{"actShockEventsGAxisLock", true, "Unlock Acc. Axis"},
                    TCaptionCase{"actShockEventsGAxisLock", false, "Lock Acc. Axis"},
                    // Fixed captions.
                    TCaptionCase{"actShockShowEvents", true, ""},
                    TCaptionCase{"actShockShowTable", false, ""},
                    TCaptionCase{"unknown", true, ""}));

// The four show flags are stored in the order X, Y, Z, Total. By default points are on, nearest is
// off and the indicator is on, so a test only spells out the flags it changes.
TShockToolStates States(bool x, bool y, bool z, bool total, bool points = true,
                        bool nearest = false, bool indicator = true)
{
    TShockToolStates s;
    s.bShow = {x, y, z, total};
    s.bShowPoints = points;
    s.bShowNearest = nearest;
    s.bIndicator = indicator;
    return s;
}

// X and Z are shown with points on, so bActive and bSymbols both come out as {X, Z}. The nearest
// and indicator flags are both flipped from their defaults here, and the expected tool and cursor
// states follow that flip.
TEST(CurveStatesTest, ActionsDecideLinesSymbolsAndTools)
{
    const TShockCurveStates s = TShockToolRules::CurveStates(
        States(true, false, true, false, true, true, false), false, false, false);
    EXPECT_EQ(s.bActive, (std::array<bool, 4>{true, false, true, false}));
    // A hidden curve shows no symbols although points are on.
    EXPECT_EQ(s.bSymbols, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_TRUE(s.bNearestTools);
    EXPECT_FALSE(s.bValueCursor);
    EXPECT_TRUE(s.bVisibilityButtonEnabled);

    // Every curve is shown but points are off, so all four curves stay active and no curve gets
    // symbols.
    const TShockCurveStates noPoints =
        TShockToolRules::CurveStates(States(true, true, true, true, false), false, false, false);
    EXPECT_EQ(noPoints.bActive, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(noPoints.bSymbols, (std::array<bool, 4>{false, false, false, false}));
}

// The first three fields are the inputs, and the last two are the expected outcome for all four
// curves and for the visibility button.
struct TSuppressCase {
    bool bHidden, bFilterActive, bFilteredEmpty;
    bool bSuppressed, bButtonEnabled;
};

class SuppressTest : public testing::TestWithParam<TSuppressCase>
{
};

// The same inputs feed both CurveStates and BarStates, and every curve index must come out as the
// opposite of bSuppressed in both results.
TEST_P(SuppressTest, HiddenSelectionOrEmptyFilterSwitchesEverythingOff)
{
    const TSuppressCase &c = GetParam();
    const TShockToolStates all = States(true, true, true, true);
    const TShockCurveStates s =
        TShockToolRules::CurveStates(all, c.bHidden, c.bFilterActive, c.bFilteredEmpty);
    const auto bars = TShockToolRules::BarStates(all, c.bHidden, c.bFilterActive, c.bFilteredEmpty);
    for (int i = 0; i < ShockCurveCount; ++i) {
        EXPECT_EQ(s.bActive[size_t(i)], !c.bSuppressed) << i;
        EXPECT_EQ(bars[size_t(i)], !c.bSuppressed) << i;
    }
    // Only a hidden selection disables the visibility button; an empty filter does not.
    EXPECT_EQ(s.bVisibilityButtonEnabled, c.bButtonEnabled);
}

// These rows show curves are switched off only for a hidden selection, or for an active filter
// that is also empty. An empty flag without an active filter, or an active filter with results,
// leaves everything on. Only a hidden selection disables the button.
INSTANTIATE_TEST_SUITE_P(Table, SuppressTest,
                         testing::Values(TSuppressCase{false, false, false, false, true},
                                         TSuppressCase{false, false, true, false, true},
                                         TSuppressCase{false, true, false, false, true},
                                         TSuppressCase{false, true, true, true, true},
                                         TSuppressCase{true, false, false, true, false},
                                         TSuppressCase{true, true, true, true, false}));

// With nothing suppressed, the bar flags copy the show flags one for one.
TEST(BarStatesTest, FollowTheShowActions)
{
    EXPECT_EQ(TShockToolRules::BarStates(States(false, true, false, true), false, false, false),
              (std::array<bool, 4>{false, true, false, true}));
}

// The first two widths, 30 and 80, are fixed. Each of X, Y, Z and Total then takes 80 when shown
// and 0 when hidden, and the seventh width is 0 in both rows.
TEST(GridColumnWidthsTest, NumberTimeAndOneColumnPerShownCurve)
{
    EXPECT_EQ(TShockToolRules::GridColumnWidths(States(true, true, true, false)),
              (std::array<int, 7>{30, 80, 80, 80, 80, 0, 0}));
    EXPECT_EQ(TShockToolRules::GridColumnWidths(States(false, true, false, true)),
              (std::array<int, 7>{30, 80, 0, 80, 0, 80, 0}));
}

// One row: the panel height, the threshold under test, and whether the title should be centred.
struct TTitleCase {
    int iHeight, iThreshold;
    bool bCentred;
};

class AxisTitleTest : public testing::TestWithParam<TTitleCase>
{
};

TEST_P(AxisTitleTest, CentredOnlyAboveTheThreshold)
{
    const TTitleCase &c = GetParam();
    EXPECT_EQ(TShockToolRules::AxisTitleCentred(c.iHeight, c.iThreshold), c.bCentred);
}

// Each threshold is bracketed by a pair of rows one pixel apart, so moving either constant breaks
// the test. A height of 0 is never centred.
INSTANTIATE_TEST_SUITE_P(
    Table, AxisTitleTest,
    testing::Values(TTitleCase{130, TShockToolRules::EventsPanelTitleThreshold, false},
                    TTitleCase{131, TShockToolRules::EventsPanelTitleThreshold, true},
                    TTitleCase{120, TShockToolRules::SelectedEventPanelTitleThreshold, false},
                    TTitleCase{121, TShockToolRules::SelectedEventPanelTitleThreshold, true},
                    TTitleCase{0, TShockToolRules::EventsPanelTitleThreshold, false}));

// The argument counts elapsed milliseconds, so 1000 is the last value that still shows the label.
TEST(CursorLabelTest, ShownDuringTheFirstSecondOnly)
{
    EXPECT_TRUE(TShockToolRules::CursorLabelShown(0));
    EXPECT_TRUE(TShockToolRules::CursorLabelShown(1000));
    EXPECT_FALSE(TShockToolRules::CursorLabelShown(1001));
    EXPECT_FALSE(TShockToolRules::CursorLabelShown(-1)); // stopwatch never started
}

// One row: the value of each curve in the order X, Y, Z, Total, whether each curve is active, and
// the expected indices in drawing order.
struct TBarOrderCase {
    std::array<double, 4> Values;
    std::array<bool, 4> Active;
    std::vector<int> Order;
};

class CursorBarOrderTest : public testing::TestWithParam<TBarOrderCase>
{
};

// Take the first row, {1, 4, 2, 3}. Sorting by magnitude, largest first, gives Y(4), Total(3),
// Z(2), X(1), which is {1, 3, 2, 0}.
TEST_P(CursorBarOrderTest, LargestMagnitudeFirst)
{
    const TBarOrderCase &c = GetParam();
    EXPECT_EQ(TShockToolRules::CursorBarOrder(c.Values, c.Active), c.Order);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::array<bool, 4> AllActive{true, true, true, true};

// The rows also show which curves are left out: zero values, a NaN value and inactive curves. For
// example, {-5, 2, 0, 3} drops Z and draws X first, because |-5| is the largest magnitude.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorBarOrderTest,
    testing::Values(TBarOrderCase{{1, 4, 2, 3}, AllActive, {1, 3, 2, 0}},
                    // A large negative bar is drawn first, not last over the others.
                    TBarOrderCase{{-5, 2, 0, 3}, AllActive, {0, 3, 1}},
                    TBarOrderCase{{-1, -3, 2, -2}, AllActive, {1, 2, 3, 0}},
                    // Equal magnitudes keep the order X, Y, Z, Total.
                    TBarOrderCase{{2, -2, 2, 1}, AllActive, {0, 1, 2, 3}},
                    TBarOrderCase{{5, 4, 3, 2}, {false, true, false, true}, {1, 3}},
                    TBarOrderCase{{NaN, 0, 0, 1}, AllActive, {3}},
                    TBarOrderCase{{0, 0, 0, 0}, AllActive, {}}));

// The rows mark where the cut falls. With the events chart and 190-pixel cards, a total of 580
// fits below and 579 does not; with 246-pixel cards, 636 fits and 635 does not. Both are 390 plus
// the card height, and without the events chart 200 less is needed. Going beside also needs a
// width of at least 822 when the selected event's minimum is 600, and never happens without cards.
TEST(ShockViewAreaHeights, CardsGoBesideWhereWholeCardsDoNotFitBelow)
{
    struct TCase {
        int iTotal, iWidth, iSelectedMin;
        bool bEvents, bCards;
        int iCardsHeight;
        bool bBeside;
    };
    const TCase Cases[] = {
        {465, 840, 600, true, true, 190, true},    // 1100 x 700
        {531, 1106, 600, true, true, 190, true},   // 1366 x 768
        {531, 1106, 1060, true, true, 190, false}, // with the point table: too narrow beside
        {531, 822, 600, true, true, 190, true},    // exactly wide enough
        {531, 821, 600, true, true, 190, false},
        {580, 1106, 600, true, true, 190, false}, // the three least heights fit
        {579, 1106, 600, true, true, 190, true},
        {850, 1650, 600, true, true, 190, false},  // 1920 x 1080
        {380, 1106, 600, false, true, 190, false}, // no events chart: room for both
        {379, 1106, 600, false, true, 190, true},
        {300, 1106, 600, true, false, 190, false}, // no cards to place
        // Cards with their pictures are higher: they need more room below.
        {636, 1106, 600, true, true, 246, false},
        {635, 1106, 600, true, true, 246, true},
        {770, 1370, 600, true, true, 246, false}, // 1600 x 1000
        {850, 1650, 600, true, true, 246, false},
    };
    // The failure message prints each case's inputs, since the table rows carry no names.
    for (const TCase &c : Cases)
        EXPECT_EQ(TShockToolRules::ShockCardsBeside(c.iTotal, c.iWidth, c.iSelectedMin, c.bEvents,
                                                    c.bCards, c.iCardsHeight),
                  c.bBeside)
            << c.iTotal << " " << c.iWidth << " " << c.bEvents << c.bCards << " " << c.iCardsHeight;
}

// The result is the heights of the events chart, the selected event and the cards, and the three
// add up to the total in every row. For 850 the split is 297, 383 and 170, close to 35, 45 and 20
// per cent. In the 600 row the selected event keeps 190 and the events chart 210, so the cards get
// the 200 that remain.
TEST(ShockViewAreaHeights, ProportionsWithRoomForTheEventsChartAndWholeCards)
{
    struct TCase {
        int iTotal;
        bool bEvents, bCards;
        int iCardsHeight;
        std::array<int, 3> Heights;
    };
    const TCase Cases[] = {
        {531, true, true, 125, {200, 206, 125}}, // both minimums apply
        {850, true, true, 125, {297, 383, 170}}, // the proportions alone
        {531, false, true, 125, {0, 368, 163}},
        {531, true, false, 125, {232, 299, 0}},
        {150, true, true, 125, {119, 1, 30}}, // less than the minimums: the events chart first
        {0, true, true, 125, {0, 0, 0}},
        {-5, true, true, 125, {0, 0, 0}},
        // Whole cards at full size take their height from the selected event's share.
        {850, true, true, 176, {297, 377, 176}}, // 1920 x 1080
        {850, true, true, 246, {297, 307, 246}},
        {770, true, true, 246, {269, 255, 246}}, // 1600 x 1000
        {600, true, true, 246, {210, 190, 200}}, // the selected event keeps its least height
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.iTotal);
        EXPECT_EQ(
            TShockToolRules::ShockViewAreaHeights(c.iTotal, c.bEvents, c.bCards, c.iCardsHeight),
            c.Heights);
    }
}

} // namespace
