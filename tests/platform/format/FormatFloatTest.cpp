/*
 * Checks FormatFloat. Its patterns use '0' and '#' digit places, a decimal point, ',' grouping, E
 * or e exponents, quoted or plain literals, and up to three ';' sections for positive, negative
 * and zero values. ExpectAll runs lists of pattern, value and expected text. The cases pin down
 * rounding halves away from zero on the shortest decimal text of the value, carries through nines,
 * section choice by the rounded sign, non-finite values, the general text for an empty pattern,
 * and bounded output for random patterns.
 */
#include "ToolkitFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using ToolkitFormat::FormatFloat;

namespace
{

struct TFloatCase {
    const char *sPattern;
    double dValue;
    const char *sExpected;
};

// Each failure names its pattern and value, so the failing row is easy to find in a long list.
void ExpectAll(std::initializer_list<TFloatCase> Cases)
{
    for (const TFloatCase &C : Cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(C.sPattern), C.dValue).toStdString(), C.sExpected)
            << "pattern \"" << C.sPattern << "\", value " << C.dValue;
}

} // namespace

TEST(FormatFloat, RoundsHalvesAwayFromZero)
{
    // Halves go away from zero, not to even: 0.5 gives 1, 2.5 gives 3 and -2.5 gives -3. 0.574
    // stays below the half and gives 0.57.
    ExpectAll({
        {"0", 12.6, "13"},
        {"0", 12.4, "12"},
        {"0", 0.5, "1"},
        {"0", -0.5, "-1"},
        {"0", 1.5, "2"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.#", 2.25, "2.3"},
        {"0.#", -2.25, "-2.3"},
        {"0.##", 45.678, "45.68"},
        {"0.##", 0.574, "0.57"},
        {"0.##", 0.005, "0.01"},
        {"0.###", 1.5, "1.5"},
        {"0.000", 1, "1.000"},
        {"0.00", 123456789.125, "123456789.13"},
    });
}

// The double nearest to 0.575 lies just below it; the user wrote 0.575 and expects 0.58.
TEST(FormatFloat, RoundsTheShortestDecimalTextNotTheBinaryNoise)
{
    // Rounding starts from the shortest digits that read back as the double. 0.1 + 0.2 has the
    // shortest text 0.30000000000000004. At sixteen places its seventeenth digit, a 4, rounds
    // down, and the trailing zeros on '#' places drop, leaving 0.3. Starting from the shortest
    // text is also why 9.995 carries to 10.00.
    ExpectAll({
        {"0.##", 0.575, "0.58"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 9.995, "10.00"},
        {"0.##", 0.1 + 0.2, "0.3"},
        {"0.################", 0.1 + 0.2, "0.3"},
    });
}

TEST(FormatFloat, CarriesThroughAllNines)
{
    // 999.999 at two places becomes 1000.00, and the zeros on '#' places drop to give "1000". In
    // the E form, 9.999 becomes 10.00 and renormalises to 1.00E+01.
    ExpectAll({
        {"0", 99.5, "100"},
        {"0.###", 0.9999, "1"},
        {"0.000", 0.9999, "1.000"},
        {"0.##", 999.999, "1000"},
        {"#,##0", 999.5, "1,000"},
        {"0.00E+00", 9.999, "1.00E+01"},
    });
}

// Callers hand single-precision values widened to double; the double is what is formatted.
TEST(FormatFloat, SinglePrecisionValuesWidenedToDouble)
{
    // Widened 0.1f is 0.100000001490116..., so nine '0' places expose the 1 at the ninth place,
    // while eight '#' places round it away.
    ExpectAll({
        {"0.########", double(0.1f), "0.1"},
        {"0.000000000", double(0.1f), "0.100000001"},
        {"0.##", double(0.574f), "0.57"},
        {"0.######", double(1.1f), "1.1"},
        {"0.000000", double(3.14159274f), "3.141593"},
    });
}

TEST(FormatFloat, EverySettingsDecimalPattern)
{
    // '#' places drop trailing zeros and '0' places keep them. 0.0000015 at six places rounds its
    // half up to 0.000002, and 0.0000001 rounds away entirely.
    ExpectAll({
        {"0", 1234.56789, "1235"},
        {"0.#", 1234.56789, "1234.6"},
        {"0.##", 1234.56789, "1234.57"},
        {"0.###", 1234.56789, "1234.568"},
        {"0.####", 1234.56789, "1234.5679"},
        {"0.#####", 1234.56789, "1234.56789"},
        {"0.######", 1234.56789, "1234.56789"},
        {"0.0", 1234.56789, "1234.6"},
        {"0.00", 1234.56789, "1234.57"},
        {"0.000", 1234.56789, "1234.568"},
        {"0.0000", 1234.56789, "1234.5679"},
        {"0.00000", 1234.56789, "1234.56789"},
        {"0.000000", 1234.56789, "1234.567890"},
        {"0.######", 0.0000015, "0.000002"},
        {"0.######", 0.0000001, "0"},
        {"0.000000", 0.0000001, "0.000000"},
        {"0.#", 0, "0"},
        {"0.000000", 0, "0.000000"},
        {"0.###", -0.25, "-0.25"},
    });
}

// The classic toolkit's own table of patterns against 1234, -1234, 0.5 and 0.
TEST(FormatFloat, ToolkitReferenceTable)
{
    struct TRow {
        const char *sPattern;
        const char *sExpected[4];
    };
    // "#.##" writes ".5" for 0.5 and nothing for 0, because no '0' place forces a digit. "E-"
    // writes a sign only on negative exponents, while "E+" writes both signs.
    const TRow Rows[] = {
        {"", {"1234", "-1234", "0.5", "0"}},
        {"0", {"1234", "-1234", "1", "0"}},
        {"0.00", {"1234.00", "-1234.00", "0.50", "0.00"}},
        {"#.##", {"1234", "-1234", ".5", ""}},
        {"#,##0.00", {"1,234.00", "-1,234.00", "0.50", "0.00"}},
        {"#,##0.00;(#,##0.00)", {"1,234.00", "(1,234.00)", "0.50", "0.00"}},
        {"#,##0.00;;Zero", {"1,234.00", "-1,234.00", "0.50", "Zero"}},
        {"0.000E+00", {"1.234E+03", "-1.234E+03", "5.000E-01", "0.000E+00"}},
        {"#.###E-0", {"1.234E3", "-1.234E3", "5E-1", "0E0"}},
    };
    const double Values[4] = {1234, -1234, 0.5, 0};
    for (const TRow &R : Rows)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(FormatFloat(QString::fromUtf8(R.sPattern), Values[i]).toStdString(),
                      R.sExpected[i])
                << "pattern \"" << R.sPattern << "\", value " << Values[i];
}

TEST(FormatFloat, SectionsChooseByRoundedSign)
{
    // A negative value still takes the second section when it rounds to zero and no third section
    // exists. -0.004 at two places gives "(0 msec)", and the negative section writes no minus sign
    // of its own.
    ExpectAll({
        {"0.00;(0.00)", -3.14159, "(3.14)"},
        {"0.00;(0.00)", 3.14159, "3.14"},
        {"0.00;(0.00)", 0, "0.00"},
        {"0.### g;(0.### g)", -1.5, "(1.5 g)"},
        {"0 msec;(0 msec)", 12.6, "13 msec"},
        {"0.## msec;(0.## msec)", -0.004, "(0 msec)"},
        // An empty section falls back to the first, which writes the minus sign itself.
        {"0;;zero", -5, "-5"},
        {"0;", -5, "-5"},
        {";(0)", -5, "(5)"},
        {";(0)", 5, "5"},
        // A value that rounds to zero takes the zero section when there is one.
        {"0.0;-0.0;zero", 0.01, "zero"},
        {"0;(0);zero", -0.4, "zero"},
        {"0;(0);zero", 0, "zero"},
        {"0;(0);zero", -0.6, "(1)"},
        // A fourth section is ignored.
        {"0;(0);zero;junk", 0, "zero"},
    });
}

// The toolkit writes "-0" for a small negative value formatted by a one-section pattern;
// we keep that so that the sign of a reading is never lost from a table cell.
TEST(FormatFloat, NegativeValueRoundingToZeroKeepsMinusSignLikeTheToolkit)
{
    // -0.4 under "0" rounds to 0 yet keeps its minus sign. -0.0 compares equal to zero and gets
    // none.
    ExpectAll({
        {"0", -0.4, "-0"},
        {"0.00", -0.001, "-0.00"},
        {"0.##", -0.001, "-0"},
        // Negative zero is not negative.
        {"0", -0.0, "0"},
        {"0.00", -0.0, "0.00"},
    });
}

TEST(FormatFloat, IntegerPlaceholdersAndGrouping)
{
    // '#' alone writes nothing for 0 or 0.4, while one '0' place forces a digit. A comma before
    // the point turns on groups of three wherever it stands, and leading '0' padding is grouped
    // too, so 12 gives "0,012". Integer digits beyond the places are all written: 12345 under
    // "000" gives "12345".
    ExpectAll({
        {"#", 0, ""},
        {"#", 0.4, ""},
        {"#", 7, "7"},
        {"#0", 0.4, "0"},
        {"000", 7, "007"},
        {"000", 12345, "12345"},
        {"#,##0", 1234567.891, "1,234,568"},
        {"#,##0", -1234567, "-1,234,567"},
        {"#,##0", 123, "123"},
        {"0,000", 12, "0,012"},
        {"#,#", 1234567, "1,234,567"},
        {",0", 1000, "1,000"},
        // A comma after the decimal point does not group.
        {"0.0,0", 1234.5, "1234.50"},
        {"0", 1e20, "100000000000000000000"},
        {"#,##0", 1e9, "1,000,000,000"},
        {".00", 12.5, "12.50"},
        {".00", 0.5, ".50"},
    });
}

TEST(FormatFloat, LiteralsAndQuotes)
{
    // Literals stay between the digit places they separate. "00-00" gives 12-34, and extra digits
    // go to the first group. A second point is dropped, but the places after it still count as
    // decimals, so 1.25 keeps both digits. The minus sign goes before a literal prefix: "[0]" of
    // -3 gives "-[3]".
    ExpectAll({
        {"'#'0", 5, "#5"},
        {"\"x;y\"0", 5, "x;y5"},
        {"0.0 \"E+\"", 5, "5.0 E+"},
        {"0 'unterminated", 5, "5 unterminated"},
        {"00-00", 1234, "12-34"},
        {"00-00", 123456, "1234-56"},
        {"0.0.0", 1.25, "1.25"},
        {"x", 5, "x"},
        {"0 Events", 3, "3 Events"},
        {"0 \u00B5s", 3, "3 \u00B5s"},
        {"[0]", -3, "-[3]"},
    });
}

TEST(FormatFloat, ScientificForms)
{
    // The mantissa gets as many integer digits as there are '0' places before the point, so
    // "00.0E+00" gives 12.3E+03 and ".00E+00" gives .12E+05. The exponent is padded to its '0'
    // count, but six zeros still give only four digits.
    ExpectAll({
        {"0.0E+0000", 1.5e-7, "1.5E-0007"},
        {"0E+0", 12345, "1E+4"},
        {"00.0E+00", 12345, "12.3E+03"},
        {"0.00e-00", 1.5e10, "1.50e10"},
        {"0.00e-00", 1.5e-10, "1.50e-10"},
        {"0.##E+00", 2.5, "2.5E+00"},
        {".00E+00", 12345, ".12E+05"},
        {"0.0E+0", -0.000123, "-1.2E-4"},
        {"0.0E+000000", 1.5, "1.5E+0000"},
    });
}

TEST(FormatFloat, NonFiniteValues)
{
    const double dInf = std::numeric_limits<double>::infinity();
    // Non-finite values ignore the pattern and its sections: -INF stays "-INF" even when a
    // negative section exists.
    ExpectAll({
        {"0.00", std::nan(""), "NAN"},
        {"0.00", dInf, "INF"},
        {"0.00", -dInf, "-INF"},
        {"0;(0)", -dInf, "-INF"},
        {"", std::nan(""), "NAN"},
    });
}

TEST(FormatFloat, EmptyPatternIsTheGeneralText)
{
    // ";;" leaves every section empty, so 0 falls back to the general text.
    ExpectAll({
        {"", 1e-5, "1E-5"},
        {"", 6.0, "6"},
        {"", -2.5, "-2.5"},
        {";;", 0, "0"},
    });
}

TEST(FormatFloat, ExtremeValuesStayFinite)
{
    const double dMax = std::numeric_limits<double>::max();
    // The plain "0" pattern writes all 309 integer digits of the largest double. denorm_min rounds
    // to 0.00 in fixed form but shows as 5.0E-324 in the E form.
    const QString sMax = FormatFloat("0", dMax);
    EXPECT_EQ(sMax.size(), 309);
    EXPECT_TRUE(sMax.startsWith("17976931348623157"));
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::denorm_min()), "0.00");
    EXPECT_EQ(FormatFloat("0.0E+0", std::numeric_limits<double>::denorm_min()), "5.0E-324");
}

// Patterns come from settings files too; no pattern and value may crash or run away.
TEST(FormatFloat, RandomPatternsNeverMisbehave)
{
    // The alphabet covers every pattern special character plus quotes, a blank, a stray letter and
    // '%'.
    const QString sAlphabet = QStringLiteral("0#.,;Ee+-'\"x %");
    const double Values[] = {0.0,
                             -0.0,
                             1.5,
                             -1234.5678,
                             0.000123,
                             9.995,
                             1e21,
                             -1e-300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::nan(""),
                             -std::numeric_limits<double>::infinity()};
    std::uint32_t uSeed = 12345;
    // This is the same fixed-seed step as in the date-time test, with another seed, so runs repeat
    // exactly.
    auto Next = [&uSeed]() {
        uSeed = uSeed * 1664525u + 1013904223u;
        return uSeed >> 8;
    };
    for (int i = 0; i < 5000; ++i) {
        QString sPattern;
        const int iLen = static_cast<int>(Next() % 16);
        for (int k = 0; k < iLen; ++k)
            sPattern += sAlphabet[static_cast<int>(Next() % sAlphabet.size())];
        for (double d : Values) {
            const QString s = FormatFloat(sPattern, d);
            // The longest number is the largest double with grouping: 309 digits, 102 commas.
            EXPECT_LE(s.size(), 412 + 2 * sPattern.size()) << sPattern.toStdString();
        }
    }
}
