/*
 * Checks the general number text. FloatToStr writes a double with up to fifteen significant
 * digits, FloatToStrDigits takes the digit count, GeneralTextValue gives the number that such a
 * text reads back as, and TryStrToFloat reads the text back. The cases pin down when plain
 * notation gives way to the E form, that the exact binary value is rounded with halves going up,
 * how single-precision values widened to double appear, and how out-of-range digit counts are
 * clamped.
 */
#include "ToolkitFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using ToolkitFormat::FloatToStr;
using ToolkitFormat::FloatToStrDigits;
using ToolkitFormat::TryStrToFloat;

namespace
{

// One double and the exact text expected for it.
struct TGeneralCase {
    double dValue;
    const char *sExpected;
};

} // namespace

TEST(FloatToStr, FifteenSignificantDigits)
{
    const double dInf = std::numeric_limits<double>::infinity();
    // Plain notation is used from 1E-4 up to anything that rounds below 1E15. Smaller magnitudes
    // and larger ones take the E form, with no plus sign and no padded exponent. For example,
    // 999999999999999.9 rounds at fifteen digits to 1000000000000000 and is written "1E15".
    // Negative zero prints as "0".
    const TGeneralCase Cases[] = {
        {6.0, "6"},
        {-6.0, "-6"},
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {1000, "1000"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {123.456, "123.456"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {1e-5, "1E-5"},
        {-1e-5, "-1E-5"},
        {0.00001234, "1.234E-5"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"},
        {1e15, "1E15"},
        {123456789012345678.0, "1.23456789012346E17"},
        {2.5e20, "2.5E20"},
        {1e100, "1E100"},
        {1.5e-300, "1.5E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::nan(""), "NAN"},
        {dInf, "INF"},
        {-dInf, "-INF"},
    };
    for (const TGeneralCase &C : Cases)
        EXPECT_EQ(FloatToStr(C.dValue).toStdString(), C.sExpected) << C.dValue;
}

// The exact binary value is rounded once, halves away from zero; rounding the shortest
// round-trip digits instead gives a different last digit for values like these.
TEST(FloatToStr, RoundsTheExactBinaryValueOnce)
{
    const struct {
        double dValue;
        int iDigits;
        const char *sExpected;
    } Cases[] = {
        {0x1p-22, 15, "2.38418579101563E-7"},        // 2.384185791015625E-7, a true half
        {15.44952392578125, 15, "15.4495239257813"}, // a true half
        {double(-2.96997737884521484375f), 15, "-2.96997737884521"},
        {1.005, 3, "1"},                       // the double is 1.00499999999999989...
        {-2.675, 3, "-2.67"},                  // the double is -2.67499999999999982...
        {double(0x1p-11f), 7, "0.0004882813"}, // 0.00048828125, a true half
        {0.25, 1, "0.3"},                      // a true half
        {0.35, 1, "0.3"},                      // the double is 0.34999999999999997...
        {0.45, 1, "0.5"},                      // the double is 0.45000000000000001...
        {9.9999999999999995, 15, "10"},
        {0.00009999999999999999, 15, "0.0001"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(FloatToStrDigits(C.dValue, C.iDigits).toStdString(), C.sExpected)
            << C.dValue << " to " << C.iDigits;
    // With the default digit count, FloatToStr gives the same half-up text as the first case gives
    // at fifteen digits.
    EXPECT_EQ(FloatToStr(0x1p-22), "2.38418579101563E-7");
}

TEST(GeneralTextValue, IsTheNumberTheTextReadsBackAs)
{
    // The expected value is the number the rounded text parses to, not the input. For example,
    // 0.35 at one digit yields the text "0.3", so the result is 0.3.
    const struct {
        double dValue;
        int iDigits;
        double dExpected;
    } Cases[] = {
        {0x1p-22, 15, 2.38418579101563E-7},
        {double(-2.96997737884521484375f), 15, -2.96997737884521},
        {double(0x1p-11f), 7, 0.0004882813},
        {double(0.1f), 7, 0.1},
        {0.35, 1, 0.3},
        {0.0, 15, 0.0},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(ToolkitFormat::GeneralTextValue(C.dValue, C.iDigits), C.dExpected) << C.dValue;
    // NaN never compares equal, so it is checked with isnan instead of being in the table.
    EXPECT_TRUE(std::isnan(ToolkitFormat::GeneralTextValue(std::nan(""), 15)));
}

// Single-precision values are widened exactly; the general text shows the widened double.
TEST(FloatToStr, WidenedSinglePrecisionShowsItsDoubleDigits)
{
    // 0.1f widens to 0.100000001490116..., so fifteen digits expose the single-precision error
    // that seven digits hide.
    EXPECT_EQ(FloatToStr(double(0.1f)), "0.100000001490116");
    EXPECT_EQ(FloatToStr(double(1.1f)), "1.10000002384186");
    EXPECT_EQ(FloatToStr(double(6.0f)), "6");
    EXPECT_EQ(FloatToStr(double(0.0001f)), "9.99999974737875E-5");
}

TEST(FloatToStrDigits, SevenDigitsForSinglePrecision)
{
    // At seven digits, 12345678 needs eight digits and switches to the E form. 9999999.5 rounds to
    // 10000000, which gives "1E7". 16777217.0f is stored as 16777216 and rounds to 1.677722E7.
    const TGeneralCase Cases[] = {
        {double(0.1f), "0.1"},
        {double(1.1f), "1.1"},
        {double(3.14159274f), "3.141593"},
        {double(-2.5f), "-2.5"},
        {12345678.0, "1.234568E7"},
        {1234567.0, "1234567"},
        {9999999.5, "1E7"},
        {double(16777217.0f), "1.677722E7"},
        {double(1e-5f), "1E-5"},
        {double(0.0001f), "0.0001"},
        {double(0.0f), "0"},
    };
    for (const TGeneralCase &C : Cases)
        EXPECT_EQ(FloatToStrDigits(C.dValue, 7).toStdString(), C.sExpected) << C.dValue;
}

TEST(FloatToStrDigits, DigitsAreClampedToAUsableRange)
{
    // A count of 0 or below acts as one digit: 1234 gives "1E3" and 1.5 gives "2". A count of 100
    // acts as seventeen, which is enough to expose the binary error of 0.1.
    EXPECT_EQ(FloatToStrDigits(1234, 0), "1E3");
    EXPECT_EQ(FloatToStrDigits(1.5, -3), "2");
    EXPECT_EQ(FloatToStrDigits(0.1, 100), "0.10000000000000001"); // 0.1000000000000000055...
    // Seventeen digits show that 0.1 + 0.2 is not 0.3. Fifteen digits, the FloatToStr default,
    // hide the difference.
    EXPECT_EQ(FloatToStrDigits(0.1 + 0.2, 17), "0.30000000000000004");
    EXPECT_EQ(FloatToStrDigits(0.1 + 0.2, 15), "0.3");
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0.3");
}

// Settings are written with FloatToStr and read back with TryStrToFloat.
TEST(FloatToStr, ReadsBackThroughTryStrToFloat)
{
    for (double d : {-6.0, 2.5, 1000.0, 0.1, 1e-5, -10.5, 123456789012345.0, 2.5e20, 0.0}) {
        // dBack starts as NaN, so EXPECT_EQ fails if TryStrToFloat reports success without writing
        // to it.
        double dBack = std::nan("");
        ASSERT_TRUE(TryStrToFloat(FloatToStr(d), dBack)) << d;
        EXPECT_EQ(dBack, d);
    }
    // The fixed seed keeps the 2000 random values the same on every run, with magnitudes from
    // about 1e-30 to 1e30.
    std::mt19937_64 Rng(12345);
    std::uniform_real_distribution<double> Mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> Exponent(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        const double d = Mantissa(Rng) * std::pow(10.0, Exponent(Rng));
        double dBack = std::nan("");
        ASSERT_TRUE(TryStrToFloat(FloatToStr(d), dBack)) << d;
        // Random values only need to come back within a relative 1e-14, because fifteen
        // significant digits do not pin down every double exactly.
        EXPECT_NEAR(dBack, d, std::fabs(d) * 1e-14) << FloatToStr(d).toStdString();
    }
}
