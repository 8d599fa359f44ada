#include "uPointAbsorption.h"

#include <gtest/gtest.h>

namespace
{
const QRectF Plot(0, 0, 400, 300);
constexpr int Half = 4;

std::vector<bool> Shown(const TAbsorption &a)
{
    return a.PointShown;
}

TEST(PointAbsorption, ThreeOverlappingPointsMergeIntoTheFirst)
{
    const TAbsorption a =
        AbsorbOverlappingPoints({{100, 100}, {103, 100}, {106, 101}}, Plot, Half, Half);
    EXPECT_EQ(Shown(a), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(a.PointAbsorbs[0]);
    EXPECT_EQ(a.AbsorbedLists[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(a.MergeCount(0), 3);
    EXPECT_EQ(a.MergeCount(1), 0);
}

TEST(PointAbsorption, PointsThatOnlyTouchStayApart)
{
    // 8 px apart with half sizes of 4: the rectangles share an edge only.
    const TAbsorption a = AbsorbOverlappingPoints({{100, 100}, {108, 100}}, Plot, Half, Half);
    EXPECT_EQ(Shown(a), (std::vector<bool>{true, true}));
    EXPECT_EQ(a.MergeCount(0), 0);
    const TAbsorption b = AbsorbOverlappingPoints({{100, 100}, {107, 100}}, Plot, Half, Half);
    EXPECT_EQ(Shown(b), (std::vector<bool>{true, false}));
}

TEST(PointAbsorption, TheEnlargedPointTakesEarlierNeighbours)
{
    // 0 and 1 are 11 px apart: apart at normal size. 2 overlaps 1; once 1 has grown to
    // twice its size it covers 0 as well.
    const TAbsorption a =
        AbsorbOverlappingPoints({{89, 100}, {100, 100}, {104, 100}}, Plot, Half, Half);
    EXPECT_EQ(Shown(a), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(a.AbsorbedLists[1], (std::vector<int>{2, 0}));
    EXPECT_EQ(a.MergeCount(1), 3);
}

TEST(PointAbsorption, OutsidePointIsAbsorbedButAbsorbsNothing)
{
    // Point 0 lies left of the plot; its rectangle does not reach it.
    const TAbsorption a = AbsorbOverlappingPoints({{-10, 100}, {-4.5, 100}}, Plot, Half, Half);
    EXPECT_EQ(Shown(a), (std::vector<bool>{true, true}));
    // Now point 1 is inside (its rectangle reaches into the plot) and takes point 0.
    const TAbsorption b = AbsorbOverlappingPoints({{-5, 100}, {1, 100}}, Plot, Half, Half);
    EXPECT_EQ(Shown(b), (std::vector<bool>{false, true}));
    EXPECT_EQ(b.MergeCount(1), 2);
}

TEST(PointAbsorption, MergedCountsCarryOver)
{
    // 0 takes 1 and grows. 2 is too far from 0 at first; it takes 3, grows, and then covers
    // the grown 0, which brings 1 along: the mark counts four events, each once.
    const TAbsorption a =
        AbsorbOverlappingPoints({{100, 100}, {104, 100}, {114, 100}, {118, 100}}, Plot, Half, Half);
    EXPECT_EQ(Shown(a), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(a.AbsorbedLists[2], (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(a.MergeCount(2), 4);
    EXPECT_FALSE(a.PointAbsorbs[0]);
    EXPECT_TRUE(a.AbsorbedLists[0].empty());
}

TEST(PointAbsorption, NoPointsAndBadPixels)
{
    EXPECT_EQ(AbsorbOverlappingPoints({}, Plot, Half, Half).Count(), 0);
    const TAbsorption a =
        AbsorbOverlappingPoints({{qQNaN(), 100}, {100, 100}, {101, 100}}, Plot, Half, Half);
    EXPECT_EQ(Shown(a), (std::vector<bool>{true, true, false}));
}
} // namespace
