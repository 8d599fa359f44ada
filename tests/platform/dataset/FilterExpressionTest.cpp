/*
 * Checks the filter language of TClientDataSet against the six sample records. SetFilter parses
 * the text at once and throws EFilterError on bad text, which leaves the previous filter in place;
 * SetFiltered then applies it to the view. The tests cover valid forms and their expected IDs,
 * precision rules for single and date-time fields, error messages and positions, the limits on
 * depth and length, a seeded random run, and the helpers FilterQuote, FilterNumber and
 * FilterFieldName.
 */
#include "DataSetFixtures.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace
{

class FilterTest : public ::testing::Test
{
protected:
    void SetUp() override { FillSample(ds); }

    // Sets the text, switches filtering on and returns the visible IDs in view order. IDs leaves
    // the cursor past the last record.
    std::vector<int> Apply(const QString &sFilter)
    {
        ds.SetFilter(sFilter);
        ds.SetFiltered(true);
        return IDs(ds);
    }

    TClientDataSet ds;
};

struct TValidCase {
    const char *Text;
    std::vector<int> Expected;
};

// Every form of filter text the program builds, and the language around them.
TEST_F(FilterTest, ValidTextsSelectTheExpectedRecords)
{
    // Sample data: IDs 0 to 5; accelerations 6.0, 2.5, 9.75, 6.0, 2.5 and null; names alpha, Beta,
    // gamma, delta's, empty and Beta. For "Name > 'b'", the comparison is by character code, so
    // "Beta" (capital B) falls below 'b' while "gamma" and "delta's" pass. Comparisons with a null
    // fail, and so does NOT of them, as the "< 100" cases show.
    const TValidCase cases[] = {
        // the navigator's window filters
        {"ID >= 1 AND ID <= 3", {1, 2, 3}},
        {"(ID >= 1 AND ID <= 3)", {1, 2, 3}},
        {"ID >= -1 AND ID <= -1", {}},
        {"ID >= 999999 AND ID <= 999999", {}},
        {"ID >= 4 AND ID <= 3", {}},
        // window filter combined with a card filter
        {"(ID >= 0 AND ID <= 4) AND ([Acceleration max] >= 6)", {0, 2, 3}},
        {"(ID >= 0 AND ID <= 4) AND (([Acceleration max] >= 6))", {0, 2, 3}},
        // the report's time window, lower-case "and", 15 significant digits
        {"(Timestamp >= 45413.4166666667) and (Timestamp <= 45415)", {0, 1, 2, 3}},
        // comparisons
        {"ID = 2", {2}},
        {"ID <> 2", {0, 1, 3, 4, 5}},
        {"ID != 2", {0, 1, 3, 4, 5}},
        {"ID < 2", {0, 1}},
        {"ID > 4", {5}},
        {"ID<=1", {0, 1}},
        {"2 < ID", {3, 4, 5}},
        {"1 >= ID", {0, 1}},
        {"ID >= +4", {4, 5}},
        {"ID > - 1 AND ID < .5e1", {0, 1, 2, 3, 4}},
        {"ID = 2.0", {2}},
        {"ID = 2.5", {}},
        {"[Acceleration max] > 2.5E0", {0, 2, 3}},
        {"[Acceleration max] = '9.75'", {2}},
        // logic and precedence: AND binds tighter than OR
        {"ID = 0 OR ID = 1 AND ID = 2", {0}},
        {"(ID = 0 OR ID = 1) AND ID = 1", {1}},
        {"NOT ID = 0", {1, 2, 3, 4, 5}},
        {"NOT (ID < 2 OR ID > 3)", {2, 3}},
        {"NOT NOT ID = 3", {3}},
        // keywords and field names are case-insensitive; names in brackets or quotes
        {"id = 1 oR iD = 2", {1, 2}},
        {"[acceleration MAX] = 9.75", {2}},
        {"\"Acceleration max\" = 9.75", {2}},
        {"[ID] = 4", {4}},
        // nulls
        {"[Acceleration max] IS NULL", {5}},
        {"[Acceleration max] IS NOT NULL", {0, 1, 2, 3, 4}},
        {"Name = NULL", {4}},
        {"Name <> null", {0, 1, 2, 3, 5}},
        {"[Acceleration max] < 100", {0, 1, 2, 3, 4}},
        {"NOT ([Acceleration max] < 100)", {}},
        {"[Acceleration max] < 100 OR ID = 5", {0, 1, 2, 3, 4, 5}},
        // texts
        {"Name = 'Beta'", {1, 5}},
        {"Name = 'beta'", {}},
        {"Name = 'delta''s'", {3}},
        {"Name > 'b'", {2, 3}},
        {"Name = 'Bet*'", {}},
        // date-times: numbers of days, quoted date-times, millisecond resolution
        {"Timestamp = '2024-05-03 12:00:00.5'", {4}},
        {"Timestamp >= '2024-05-03'", {3, 4, 5}},
        {"Timestamp < '2024-05-01T11:00'", {0}},
        // field against field, constants
        {"ID = ID", {0, 1, 2, 3, 4, 5}},
        {"[Acceleration max] > ID", {0, 1, 2, 3}},
        {"1 = 1", {0, 1, 2, 3, 4, 5}},
        {"'a' = 'b' OR ID = 0", {0}},
        {"NULL IS NULL AND ID = 1", {1}},
        // blank texts pass everything
        {"", {0, 1, 2, 3, 4, 5}},
        {"   \t\r\n ", {0, 1, 2, 3, 4, 5}},
    };
    for (const TValidCase &c : cases) {
        SCOPED_TRACE(c.Text);
        // Filtering is switched off first, so each case starts from the full table; RecordCount
        // then counts only the records that pass.
        ds.SetFiltered(false);
        EXPECT_EQ(Apply(QString::fromUtf8(c.Text)), c.Expected);
        EXPECT_EQ(ds.RecordCount(), int(c.Expected.size()));
    }
}

TEST_F(FilterTest, CaseInsensitiveOptionAppliesToTexts)
{
    // With this option, 'BETA' matches both "Beta" names.
    ds.SetFilterOptions(foCaseInsensitive);
    EXPECT_EQ(Apply(QStringLiteral("Name = 'BETA'")), (std::vector<int>{1, 5}));
}

// A value the grid shows as 4.1 must pass ">= 4.1" although the single-precision value is
// below the double 4.1.
TEST_F(FilterTest, SingleFieldsCompareInSinglePrecision)
{
    ds.First();
    ds.Edit();
    // The field stores 4.1 as a single. The assertion below confirms that value is below the
    // double 4.1, yet both filters still find it.
    ds.FieldByName(QStringLiteral("Acceleration max"))->SetAsFloat(4.1);
    ds.Post();
    ASSERT_LT(double(4.1f), 4.1);
    EXPECT_EQ(Apply(QStringLiteral("[Acceleration max] >= 4.1 AND [Acceleration max] < 5")),
              (std::vector<int>{0}));
    EXPECT_EQ(Apply(QStringLiteral("[Acceleration max] = 4.1")), (std::vector<int>{0}));
}

// The window ends are written with 15 significant digits; a record exactly at either end is
// still inside.
TEST_F(FilterTest, WindowEndsWrittenWithFifteenDigitsStayInclusive)
{
    // 1/86400000 of a day is one millisecond, so begin lies 0.3 ms after record 1's stamp. The
    // expected IDs still include 1.
    const double begin = Day(1, 11) + 1.0 / 3 / 86400000.0 * 0.9; // below a millisecond off
    const double end = Day(3, 0);
    for (double b : {Day(1, 11), begin}) {
        const QString text = QStringLiteral("(Timestamp >= %1) and (Timestamp <= %2)")
                                 .arg(ToolkitFormat::FloatToStr(b), ToolkitFormat::FloatToStr(end));
        SCOPED_TRACE(text.toStdString());
        ds.SetFiltered(false);
        EXPECT_EQ(Apply(text), (std::vector<int>{1, 2, 3}));
    }
}

struct TBadCase {
    QString Text;
    const char *Message; // part of the error message
};

TEST_F(FilterTest, MalformedTextsThrowAClearErrorAndKeepThePreviousFilter)
{
    // This filter must survive every bad text below: the filter text and the view stay at IDs 4
    // and 5.
    ds.SetFilter(QStringLiteral("ID > 3"));
    ds.SetFiltered(true);
    const TBadCase cases[] = {
        {QStringLiteral("ID >"), "field name or value expected"},
        {QStringLiteral("ID"), "comparison operator expected"},
        {QStringLiteral("ID = 1 AND"), "field name or value expected"},
        {QStringLiteral("(ID = 1"), "')' expected"},
        {QStringLiteral("ID = 1)"), "unexpected ')'"},
        {QStringLiteral("((ID = 1)"), "')' expected"},
        {QStringLiteral("()"), "field name or value expected"},
        {QStringLiteral("ID = 1 ID = 2"), "unexpected field name"},
        {QStringLiteral("Nope = 1"), "field 'Nope' not found"},
        {QStringLiteral("Acceleration max >= 6"), "field 'Acceleration' not found"},
        {QStringLiteral("[Acceleration max >= 6"), "not closed"},
        {QStringLiteral("[] = 1"), "empty field name"},
        {QStringLiteral("Name = 'open"), "not closed"},
        {QStringLiteral("ID = 1.2.3"), "malformed number"},
        {QStringLiteral("ID = 12abc"), "malformed number"},
        {QStringLiteral("ID = 1e"), "malformed number"},
        {QStringLiteral("ID = 1e999"), "number out of range"},
        {QStringLiteral("ID = - Name"), "number expected after sign"},
        {QStringLiteral("ID == 1"), "field name or value expected"},
        {QStringLiteral("ID ! 1"), "unexpected character '!'"},
        {QStringLiteral("ID = 1; DROP"), "unexpected character ';'"},
        {QStringLiteral("ID = 1 # x"), "unexpected character '#'"},
        {QStringLiteral("ID = ") + QChar(0x0007), "unexpected character U+0007"},
        {QStringLiteral("ID = 'x'"), "'x' is not a valid number"},
        {QStringLiteral("Name = 5"), "holds text"},
        {QStringLiteral("Chart = 1"), "'Chart' cannot be compared"},
        {QStringLiteral("Name = ID"), "cannot be compared"},
        {QStringLiteral("Timestamp = '2024-02-30'"), "not a valid date-time"},
        {QStringLiteral("Timestamp = 'yesterday'"), "not a valid date-time"},
        {QStringLiteral("ID < NULL"), "NULL can only be compared"},
        {QStringLiteral("ID IS 5"), "NULL expected after IS"},
        {QStringLiteral("'a' = 1"), "a text cannot be compared with a number"},
        {QStringLiteral("NOT"), "field name or value expected"},
    };
    for (const TBadCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        try {
            // Parsing happens in SetFilter itself, so bad text throws before anything is applied.
            ds.SetFilter(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const EFilterError &e) {
            EXPECT_NE(e.Message().indexOf(QLatin1String(c.Message)), -1)
                << e.Message().toStdString();
            // Every message carries the "Filter: " prefix.
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("Filter: ")));
        }
        EXPECT_EQ(ds.Filter(), QStringLiteral("ID > 3"));
        EXPECT_EQ(IDs(ds), (std::vector<int>{4, 5}));
    }
}

TEST_F(FilterTest, ErrorPositionPointsAtTheProblem)
{
    try {
        ds.SetFilter(QStringLiteral("ID = 1 AND Nope = 2"));
        FAIL();
    } catch (const EFilterError &e) {
        // "ID = 1 AND " is 11 characters, so Nope starts at zero-based Position 11; the message
        // gives it one-based as 12.
        EXPECT_EQ(e.Position, 11);
        EXPECT_NE(e.Message().indexOf(QLatin1String("position 12")), -1);
    }
}

TEST_F(FilterTest, HostileTextsAreRefusedWithoutCrashOrHang)
{
    // Exactly MaxDepth parentheses are accepted; the first refused text has one level more.
    const int deep = TFilterExpression::MaxDepth;
    QString nestedOk = QString(deep, QLatin1Char('(')) + QStringLiteral("ID = 1") +
                       QString(deep, QLatin1Char(')'));
    EXPECT_EQ(Apply(nestedOk), (std::vector<int>{1}));

    // Each text must end in EFilterError: too deep, unclosed, a long NOT chain, over
    // MaxTextLength, a megabyte of name characters, and a megabyte of quotes.
    const QStringList refused = {
        QString(deep + 1, QLatin1Char('(')) + QStringLiteral("ID = 1") +
            QString(deep + 1, QLatin1Char(')')),
        QString(100000, QLatin1Char('(')),
        QStringLiteral("NOT ").repeated(5000) + QStringLiteral("ID = 1"),
        QStringLiteral("ID = 1 OR ").repeated(20000) + QStringLiteral("ID = 2"), // over the length
        QString(1024 * 1024, QLatin1Char('x')),
        QString(1024 * 1024, QLatin1Char('\'')),
    };
    for (const QString &text : refused) {
        SCOPED_TRACE(text.left(40).toStdString());
        EXPECT_THROW(ds.SetFilter(text), EFilterError);
    }
    // A long flat list within the limit is fine: no recursion per term.
    QString flat = QStringLiteral("ID = 0");
    for (int i = 1; i < 5000; ++i)
        flat += QStringLiteral(" OR ID = %1").arg(i);
    ASSERT_LE(flat.size(), TFilterExpression::MaxTextLength);
    EXPECT_EQ(Apply(flat), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Random bytes and random mixes of the language's own tokens either parse or throw a filter
// error; nothing else may happen.
TEST_F(FilterTest, RandomTextsEitherParseOrThrowFilterError)
{
    // The fixed seed makes every run produce the same 3000 texts.
    QRandomGenerator rng(20240501);
    const QStringList pieces = {QStringLiteral("ID"),     QStringLiteral("[Acceleration max]"),
                                QStringLiteral("Name"),   QStringLiteral("Timestamp"),
                                QStringLiteral("("),      QStringLiteral(")"),
                                QStringLiteral("AND"),    QStringLiteral("OR"),
                                QStringLiteral("NOT"),    QStringLiteral("IS"),
                                QStringLiteral("NULL"),   QStringLiteral("="),
                                QStringLiteral("<>"),     QStringLiteral(">="),
                                QStringLiteral("'x''y'"), QStringLiteral("-"),
                                QStringLiteral("1.5e3"),  QStringLiteral("'2024-05-01'"),
                                QStringLiteral("["),      QStringLiteral("'")};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int n = rng.bounded(1, 12);
        for (int k = 0; k < n; ++k) {
            // Even rounds join random language tokens; odd rounds use random UTF-16 units from 1
            // to below 0x3000.
            if (round % 2 == 0)
                text += pieces[rng.bounded(int(pieces.size()))] + QLatin1Char(' ');
            else
                text += QChar(char16_t(rng.bounded(1, 0x3000)));
        }
        // Any exception other than EFilterError escapes and fails the test.
        try {
            ds.SetFilter(text);
            ds.SetFiltered(true);
            (void)ds.RecordCount();
            ds.SetFiltered(false);
        } catch (const EFilterError &) {
        }
    }
    SUCCEED();
}

TEST(FilterTextBuilders, QuotedValuesCannotChangeTheExpression)
{
    TClientDataSet ds;
    FillSample(ds);
    // Each value is quoted with FilterQuote, and the filter must match exactly the records whose
    // Name equals it. Names that try to break out of the quotes must not widen the match. The
    // expected list skips empty names, so a quoted empty text must not match record 4's null Name.
    const QStringList hostile = {
        QStringLiteral("Beta"),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("delta's"),
        QStringLiteral("''''"),
        QStringLiteral("') OR (ID > 0"),
        QStringLiteral("]"),
        QString(),
        QStringLiteral("line\nbreak\ttab") + QChar(0),
    };
    for (const QString &value : hostile) {
        SCOPED_TRACE(value.toStdString());
        ds.SetFilter(QStringLiteral("Name = ") + FilterQuote(value));
        ds.SetFiltered(true);
        std::vector<int> expected;
        for (const TEventRow &r : SampleEvents())
            if (!r.Name.isEmpty() && r.Name == value)
                expected.push_back(r.ID);
        EXPECT_EQ(IDs(ds), expected);
        ds.SetFiltered(false);
    }
}

TEST(FilterTextBuilders, NumbersReadBackExactly)
{
    // The list includes negative zero, very small and very large magnitudes, and the smallest
    // subnormal. Each number written by FilterNumber must parse back to the stored value exactly,
    // so "=" finds the single record.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             1.0 / 3,
                             45413.41666666667,
                             1e-300,
                             -2.5e20,
                             123456789012345678.0,
                             5e-324};
    for (double v : values) {
        const QString text = FilterNumber(v);
        SCOPED_TRACE(text.toStdString());
        // The literal goes through the same parser as any filter text.
        TClientDataSet ds;
        ds.AddField(QStringLiteral("V"), ftFloat);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("V"))->SetAsFloat(v);
        ds.Post();
        ds.SetFilter(QStringLiteral("V = ") + text);
        ds.SetFiltered(true);
        EXPECT_EQ(ds.RecordCount(), 1);
    }
    // The integer forms print plainly, and NaN and infinity are refused with EDatabaseError.
    EXPECT_EQ(FilterNumber(qint64(-42)), QStringLiteral("-42"));
    EXPECT_EQ(FilterNumber(7), QStringLiteral("7"));
    EXPECT_THROW(FilterNumber(std::nan("")), EDatabaseError);
    EXPECT_THROW(FilterNumber(INFINITY), EDatabaseError);
}

TEST(FilterTextBuilders, BracketedNamesFitAnyFieldName)
{
    TClientDataSet ds;
    // These names contain brackets, a doubled bracket, a dot, a keyword and a quote.
    // FilterFieldName must make each one usable, and the distinct values 0 to 4 show the right
    // field was compared.
    const QStringList names = {QStringLiteral("Strain [x]"), QStringLiteral("a]]b"),
                               QStringLiteral("Temp. P"), QStringLiteral("AND"),
                               QStringLiteral("it's")};
    for (const QString &n : names)
        ds.AddField(n, ftInteger);
    ds.CreateDataSet();
    ds.Append();
    for (int i = 0; i < names.size(); ++i)
        ds.Fields(i)->SetAsInteger(i);
    ds.Post();
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        ds.SetFilter(FilterFieldName(names[i]) + QStringLiteral(" = ") + FilterNumber(i));
        ds.SetFiltered(true);
        EXPECT_EQ(ds.RecordCount(), 1);
        ds.SetFiltered(false);
    }
}

} // namespace
