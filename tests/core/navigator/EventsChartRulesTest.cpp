/*
 * Tests the chart rules without a chart: the colour of an event point against the acceleration
 * limits, the look and count mark of points when overlapping points are absorbed, which event the
 * indicator row shows for a cursor position, and the texts of that row.
 */
#include "ToolkitFormat.h"
#include "uDocumentState.h"
#include "uEventPoints.h"
#include "uEventsChartRules.h"

#include <gtest/gtest.h>

using namespace EventsChartRules;

namespace
{
// A peak on a limit counts as beyond it (6.0 and -6.0 are red); with the limits off, every peak
// gets the same fixed colour.
TEST(EventPointColor, AtAndAroundTheLimits)
{
    const struct {
        double dPeak;
        bool bOn;
        TColor Expected;
    } cases[] = {
        {6.0, true, clRed}, {5.999, true, clGreen}, {-6.0, true, clRed},    {-5.99, true, clGreen},
        {7.5, true, clRed}, {6.0, false, 0xFE9B82}, {0.0, false, 0xFE9B82},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dPeak);
        EXPECT_EQ(EventPointColor(c.dPeak, c.bOn, -6.0, 6.0), c.Expected);
    }
    // The single-precision peak is widened, not rounded: 6.1f (6.0999999...) lies below 6.1.
    EXPECT_EQ(EventPointColor(double(6.1f), true, -6.0, 6.1), clGreen);
}

TEST(EventPointLook, CardFilterAbsorptionAndPlainPoints)
{
    // Points 0 and 1 lie 3 px apart, within the 4 px range, so point 0 keeps both and carries the
    // mark "2", while point 1 is hidden.
    const TAbsorption a =
        AbsorbOverlappingPoints({{100, 100}, {103, 100}, {200, 100}}, QRectF(0, 0, 400, 300), 4, 4);
    const std::unordered_set<int> filtered{1, 2};
    const struct {
        int iPoint;
        bool bAbsorb, bCard;
        TPointLook Expected;
        QString sMark;
    } cases[] = {
        {0, true, false, {true, true}, QStringLiteral("2")},
        {1, true, false, {false, false}, {}},
        {2, true, false, {true, false}, {}},
        // Card filter on: filtered events only, at normal size, no marks.
        {0, true, true, {false, false}, {}},
        {1, true, true, {true, false}, {}},
        // Absorption off: the series' own look, and still the card test.
        {1, false, false, {true, false}, {}},
        {0, false, true, {false, false}, {}},
        {2, false, true, {true, false}, {}},
        // Beyond the merge state.
        {7, true, false, {true, false}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.iPoint);
        EXPECT_EQ(EventPointLook(c.iPoint, c.bAbsorb, c.bCard, filtered, &a), c.Expected);
        EXPECT_EQ(EventPointMark(c.iPoint, c.bAbsorb, c.bCard, &a), c.sMark);
    }
}

// The result is the event with the largest x strictly left of the cursor, the first one in the
// list order on a tie; IDs outside x and an empty result give -1.
TEST(IndicatorRow, PointStrictlyLeftOfTheCursor)
{
    const std::vector<double> x{1.0, 2.0, 3.0, 3.0, 5.0};
    EXPECT_EQ(IndicatorEventID({0, 1, 2, 3, 4}, x, 4.0), 2);
    EXPECT_EQ(IndicatorEventID({0, 1, 2, 3, 4}, x, 3.0), 1); // a point at the cursor: no
    EXPECT_EQ(IndicatorEventID({4, 3, 2}, x, 4.0), 3);
    EXPECT_EQ(IndicatorEventID({0, 1}, x, 1.0), -1);
    EXPECT_EQ(IndicatorEventID({9, -1}, x, 10.0), -1);
}

TEST(IndicatorRow, Texts)
{
    TDisplayOptions o;
    o.sDateFormat = QStringLiteral("yyyy-mm-dd");
    o.sAccDec = QStringLiteral("0.00");
    // The row uses the date pattern and the "0.00" acceleration format, and appends units to the
    // ToT and IoT texts it is given.
    const double when = ToolkitFormat::EncodeDateTime(2024, 5, 6, 7, 8, 9);
    EXPECT_EQ(
        IndicatorRowTexts(12, when, 6.5, QStringLiteral("12 (8) - 0.57 (0.41)"), o),
        (QStringList{"Event ID: 12 ", "Time: 2024-05-06 07:08:09 ", "Acceleration max: 6.50 g ",
                     "ToT total: 12 (8) msec ", "IoT total: 0.57 (0.41)"}));
}
} // namespace
