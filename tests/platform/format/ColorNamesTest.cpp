// Colours as the settings file stores them.

#include "TChartColors.h"

#include <gtest/gtest.h>

// Each pair is checked both ways: ColorToString must write exactly the text, and TryStringToColor
// must read that text back to the same value. A colour with a name is written by that name, and
// any other colour is written as "$" followed by eight hex digits.
TEST(ColorNames, WrittenByNameOrAsEightHexDigits)
{
    const std::pair<TColor, const char *> cases[] = {
        {clBlue, "clBlue"},         {0x0000FF, "clRed"},          {0x808000, "clTeal"},
        {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},      {0xF0FBFF, "clCream"},
        {0xA4A0A0, "clMedGray"},    {0xFFFFFF, "clWhite"},        {0x00FF8000, "$00FF8000"},
        {0x00000001, "$00000001"},  {clNone, "$1FFFFFFF"},        {clBtnFace, "$8000000F"},
    };
    for (const auto &[c, s] : cases) {
        EXPECT_EQ(ColorToString(c), QString::fromLatin1(s)) << s;
        // back starts at 0, so a reader that reports success without writing the out value still
        // fails every case whose colour is not 0.
        TColor back = 0;
        ASSERT_TRUE(TryStringToColor(QString::fromLatin1(s), back)) << s;
        EXPECT_EQ(back, c) << s;
    }
}

TEST(ColorNames, ReadsOtherNamesAndNumbers)
{
    // Reading accepts more forms than writing produces: any letter case, surrounding blanks, plain
    // decimal, "0x" hex and the alias clLtGray for clSilver. "$FFFFFFFF" and "-1" both read as
    // TColor(-1).
    const std::pair<const char *, TColor> cases[] = {
        {"clbtnface", TColor(0x8000000Fu)}, {"clNone", clNone},        {"clDefault", clDefault},
        {"clLtGray", clSilver},             {" clRed ", clRed},        {"255", 0x0000FF},
        {"0x00FF00", 0x00FF00},             {"$FFFFFFFF", TColor(-1)}, {"-1", TColor(-1)},
        {"clInfoBk", TColor(0x80000018u)},
    };
    for (const auto &[s, c] : cases) {
        TColor got = 0;
        ASSERT_TRUE(TryStringToColor(QString::fromLatin1(s), got)) << s;
        EXPECT_EQ(got, c) << s;
    }
    // The rejected texts are an empty string, an unknown name, a bare "$", nine hex digits,
    // trailing letters, a bare "0x", a name without the "cl" prefix and an eleven-digit decimal.
    for (const char *bad : {"", "clNoSuchColour", "$", "$1FFFFFFFF", "12abc", "0x", "blue",
                            "99999999999"}) {
        // got starts at 7, so the check below proves that a rejected text leaves the out value as
        // it was.
        TColor got = 7;
        EXPECT_FALSE(TryStringToColor(QString::fromLatin1(bad), got)) << bad;
        EXPECT_EQ(got, 7) << bad;
    }
}
