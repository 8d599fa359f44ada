/*
 * Checks ToolkitFormat::TryStrToFloat, which returns whether the whole text is one decimal
 * floating-point number and stores the parsed double only when it is. Accepted texts include
 * signs, a missing integer or fraction part, exponents, surrounding spaces or tabs, and values
 * that underflow to zero; rejected texts include partial numbers, other notations, non-finite or
 * overflowing values and non-ASCII digits or blanks.
 */
#include "ToolkitFormat.h"

#include <gtest/gtest.h>

#include <cmath>

using ToolkitFormat::TryStrToFloat;

TEST(TryStrToFloat, AcceptsCompleteNumbers)
{
    struct TCase {
        const char *sText;
        double dExpected;
    };
    // Exact equality is used, so each text must give the same double as its literal. Underflow
    // below the smallest subnormal gives 0 and still succeeds, while overflow fails.
    const TCase Cases[] = {
        {"0", 0.0},
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"+2", 2.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"-2.5e-3", -0.0025},
        {"  7  ", 7.0},
        {"\t7", 7.0},
        {"000123.4500", 123.45},
        {"-10.5", -10.5},
        {"1E-5", 1e-5},
        {"1.7976931348623157E308", 1.7976931348623157e308},
        {"4.9e-324", 4.9e-324},
        {"1e-400", 0.0},
        {"0e999999999999", 0.0},
    };
    for (const TCase &C : Cases) {
        // Seeding with NaN makes a skipped store fail the check below, since NaN compares unequal
        // to every expected value.
        double d = std::nan("");
        EXPECT_TRUE(TryStrToFloat(QString::fromUtf8(C.sText), d)) << C.sText;
        EXPECT_EQ(d, C.dExpected) << C.sText;
    }
    // Checked apart from the table because EXPECT_EQ treats -0.0 and 0.0 as equal; only signbit
    // shows that the underflowed negative text keeps its sign.
    double d = 0;
    ASSERT_TRUE(TryStrToFloat("-1e-400", d));
    EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(std::signbit(d));
}

TEST(TryStrToFloat, RejectsIncompleteOrForeignTexts)
{
    const char16_t *const Texts[] = {
        u"",
        u" ",
        u"-",
        u"+",
        u".",
        u"-.",
        u"e5",
        u"1e",
        u"1e+",
        u"1,5",
        u"1.2.3",
        u"1 2",
        u"0x1F",
        u"$1F",
        u"nan",
        u"NAN",
        u"inf",
        u"INF",
        u"-INF",
        u"1e400",
        u"-1e400",
        u"abc",
        u"12abc",
        u"1.5f",
        u"--1",
        u"+-1",
        u"1e5.5",
        u"1e--5",
        u"\uFF11\uFF12",
        u"\u0663",
        u"1\u00A0",
        u"1\n",
        u"1;",
        u"Infinity",
        u"1e99999999999999999999",
        u"1.79769313486232E308",
    };
    for (const char16_t *sText : Texts) {
        double d = 42.0;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf16(sText), d))
            << QString::fromUtf16(sText).toStdString();
        EXPECT_EQ(d, 42.0) << "a failed parse leaves the value alone";
    }
}

TEST(TryStrToFloat, HostileTexts)
{
    double d = 42.0;
    // A NUL inside the text or alone is rejected, so the whole text counts and not just the part
    // before the NUL.
    EXPECT_FALSE(TryStrToFloat(QString("1") + QChar(0) + "2", d));
    EXPECT_FALSE(TryStrToFloat(QString(QChar(0)), d));
    EXPECT_FALSE(TryStrToFloat(QString(1000000, u'x'), d));
    EXPECT_FALSE(TryStrToFloat("1" + QString(400, u'0'), d)) << "beyond the double range";
    EXPECT_EQ(d, 42.0);

    ASSERT_TRUE(TryStrToFloat(QString(1000000, u'0'), d));
    EXPECT_EQ(d, 0.0);
    ASSERT_TRUE(TryStrToFloat("0." + QString(1000000, u'0') + "1", d));
    EXPECT_EQ(d, 0.0);
    ASSERT_TRUE(TryStrToFloat("1" + QString(300, u'0'), d));
    EXPECT_EQ(d, 1e300);
    // 300 zeros after the point and then "1" give 1e-301, and the exponent 300 brings it to 1e-1;
    // EXPECT_DOUBLE_EQ allows for rounding on the way.
    ASSERT_TRUE(TryStrToFloat("0." + QString(300, u'0') + "1e300", d));
    EXPECT_DOUBLE_EQ(d, 1e-1);
}
