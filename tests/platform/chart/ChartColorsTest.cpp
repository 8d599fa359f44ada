#include <gtest/gtest.h>

#include "TChartColors.h"

namespace
{

struct TColorCase {
    TColor cColor;
    QColor expected;
};

class TColorToQColorTest : public ::testing::TestWithParam<TColorCase>
{
};

TEST_P(TColorToQColorTest, ConvertsBgrIntegers)
{
    const TColorCase &c = GetParam();
    EXPECT_EQ(TColorToQColor(c.cColor), c.expected) << std::hex << c.cColor;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TColorToQColorTest,
    ::testing::Values(TColorCase{clBlack, QColor(0, 0, 0)}, TColorCase{clRed, QColor(255, 0, 0)},
                      TColorCase{clGreen, QColor(0, 128, 0)}, TColorCase{clBlue, QColor(0, 0, 255)},
                      TColorCase{clYellow, QColor(255, 255, 0)},
                      TColorCase{clWhite, QColor(255, 255, 255)},
                      // The events chart's light blue: red 0x82, green 0x9B, blue 0xFE.
                      TColorCase{0xFE9B82, QColor(0x82, 0x9B, 0xFE)},
                      TColorCase{0x123456, QColor(0x56, 0x34, 0x12)},
                      // Palette-relative values keep their low three bytes.
                      TColorCase{0x02123456, QColor(0x56, 0x34, 0x12)},
                      TColorCase{clWindow, QColor(255, 255, 255)},
                      TColorCase{clWindowText, QColor(0, 0, 0)},
                      TColorCase{clBtnFace, QColor(0xF0, 0xF0, 0xF0)},
                      // A system colour index beyond the table gives black, not garbage.
                      TColorCase{TColor(0x800000FFu), QColor(0, 0, 0)}));

TEST(ChartColorsTest, SpecialValues)
{
    EXPECT_EQ(TColorToQColor(clNone).alpha(), 0);
    EXPECT_FALSE(TColorToQColor(clDefault).isValid());
    EXPECT_EQ(QColorToTColor(QColor()), clDefault);
    EXPECT_EQ(QColorToTColor(QColor(10, 20, 30, 0)), clNone);
}

TEST(ChartColorsTest, RoundTripsEveryChannel)
{
    for (TColor c : {clBlack, clRed, clGreen, clBlue, clWhite, TColor(0xFE9B82), TColor(0x010203),
                     TColor(0xFFFFFE)})
        EXPECT_EQ(QColorToTColor(TColorToQColor(c)), c) << std::hex << c;
    // Alpha is not part of the stored colour.
    EXPECT_EQ(QColorToTColor(QColor(1, 2, 3, 100)), TColor(0x030201));
    // Other colour specs are converted to RGB first.
    EXPECT_EQ(QColorToTColor(QColor::fromHsv(0, 255, 255)), clRed);
}

} // namespace
