// Which docks a layout leaves open, per view.

#include "TMainLayouts.h"

#include <gtest/gtest.h>

// Each case pairs a view and the dock toggles with the docks expected open. The None view closes
// all four. Shock opens at most the first two, as their toggles say, so with the toggles some only
// the first one stays open. Sensors copies the toggles unchanged.
TEST(LayoutRules, StartupLayoutOpensTheDocksOfTheViewAsTheirTogglesSay)
{
    const TDockShow all{true, true, true, true};
    const TDockShow some{true, false, true, false};
    struct TCase {
        TLayoutView View;
        TDockShow Toggles, Expected;
    };
    const TCase cases[] = {
        {TLayoutView::None, all, {false, false, false, false}},
        {TLayoutView::Shock, all, {true, true, false, false}},
        {TLayoutView::Shock, some, {true, false, false, false}},
        {TLayoutView::Sensors, all, all},
        {TLayoutView::Sensors, some, some},
    };
    // The view's number goes into the failure message, since every case runs inside one test.
    for (const TCase &c : cases)
        EXPECT_EQ(DocksAfterStartupLayout(c.View, c.Toggles), c.Expected) << int(c.View);
}

// The layout buttons take no toggles. Shock always opens the first two docks. Sensors opens all
// four, except the second when there is no shock data.
TEST(LayoutRules, LayoutButtonsOpenTheDocksOfTheView)
{
    struct TCase {
        TLayoutView View;
        bool bNoShockData;
        TDockShow Expected;
    };
    const TCase cases[] = {
        {TLayoutView::None, false, {false, false, false, false}},
        {TLayoutView::None, true, {false, false, false, false}},
        {TLayoutView::Shock, false, {true, true, false, false}},
        {TLayoutView::Shock, true, {true, true, false, false}},
        {TLayoutView::Sensors, false, {true, true, true, true}},
        {TLayoutView::Sensors, true, {true, false, true, true}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DocksAfterLayoutButton(c.View, c.bNoShockData), c.Expected)
            << int(c.View) << c.bNoShockData;
}
