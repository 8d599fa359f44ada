/*
 * Checks the print helpers that need no printer: parsing and rendering page titles, the default
 * page style and four named ones, and footer texts. It also checks which events and cards go on
 * which page, how report blocks split across pages and how titles shrink to fit their room. Titles
 * joins a band's three titles with | so a whole header or footer compares at once. Chars counts
 * one unit per character, so fitted widths can be checked by hand.
 */
#include "uPrintPages.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

using K = TTitlePart::TKind;

// 2023-03-15 12:00:00 and 18:00:00.
constexpr double Noon = 45000.5;
constexpr double Evening = 45000.75;

QString Titles(const std::array<TPageTitle, 3> &T, int iPage, int iPages)
{
    return TitleText(T[0], iPage, iPages) + "|" + TitleText(T[1], iPage, iPages) + "|" +
           TitleText(T[2], iPage, iPages);
}

} // namespace

TEST(PrintTitles, ProgramTextsHoldFieldsOutsideTextsNever)
{
    // Only [Image=0] and [Page # of Pages #] act as fields in a program text; anything else, such
    // as [Image=1] or [Page #], stays literal. The fields split the text into parts in their
    // order.
    EXPECT_EQ(ProgramTitle("[Image=0]"), (TPageTitle{{K::Logo, {}}}));
    EXPECT_EQ(ProgramTitle("Page: [Page # of Pages #]"),
              (TPageTitle{{K::Text, "Page: "}, {K::PageOfPages, {}}}));
    EXPECT_EQ(ProgramTitle("a[Image=0]b[Page # of Pages #]"),
              (TPageTitle{{K::Text, "a"}, {K::Logo, {}}, {K::Text, "b"}, {K::PageOfPages, {}}}));
    EXPECT_EQ(ProgramTitle("[Image=1] [Page #]"), (TPageTitle{{K::Text, "[Image=1] [Page #]"}}));
    // A mission title that looks like a field stays text.
    const TPageTitle plain = PlainTitle("Trip [Page # of Pages #] [Image=0]");
    EXPECT_EQ(TitleText(plain, 2, 7), "Trip [Page # of Pages #] [Image=0]");
    EXPECT_FALSE(TitleHasLogo(plain));
    EXPECT_TRUE(PlainTitle("").isEmpty());

    // The page field renders as "Page i of n" and the logo renders as no text, so "x[Image=0]y"
    // gives "xy" while still reporting a logo.
    EXPECT_EQ(TitleText(ProgramTitle("[Page # of Pages #]"), 1, 3), "Page 1 of 3");
    EXPECT_EQ(TitleText(ProgramTitle("Page: [Page # of Pages #]"), 12, 12), "Page: Page 12 of 12");
    EXPECT_EQ(TitleText(ProgramTitle("x[Image=0]y"), 1, 1), "xy");
    EXPECT_TRUE(TitleHasLogo(ProgramTitle("x[Image=0]y")));
}

TEST(PrintPageStyle, A4WithItsMarginsBandsAndFont)
{
    TPageStyle s;
    EXPECT_EQ(TPageStyle::PAPER_CODE_A4, 9);
    EXPECT_EQ(s.sCaption, "ZUL Print Style");
    EXPECT_EQ(s.sHeaderFont, "Tahoma");
    EXPECT_EQ(s.iHeaderFontPixels, 15);
    EXPECT_TRUE(s.bHeaderFontBold);
    EXPECT_DOUBLE_EQ(s.dMarginLeft, 12.7);
    EXPECT_DOUBLE_EQ(s.dMarginTop, 12.7);
    EXPECT_DOUBLE_EQ(s.dMarginRight, 12.7);
    EXPECT_DOUBLE_EQ(s.dMarginBottom, 12.7);
    EXPECT_DOUBLE_EQ(s.dHeaderBand, 2.54);
    EXPECT_DOUBLE_EQ(s.dFooterBand, 5.08);
    EXPECT_DOUBLE_EQ(s.PageWidth(), 210.0);
    // Body width is 210 less both 12.7 mm margins. Body height is 297 less only the top and bottom
    // margins, so the header and footer bands are not taken out of it.
    EXPECT_DOUBLE_EQ(s.BodyWidth(), 184.6);
    EXPECT_DOUBLE_EQ(s.BodyHeight(), 271.6);
    // Landscape swaps the sides, so body height becomes 210 less 25.4.
    s.Orientation = TPageOrientation::Landscape;
    EXPECT_DOUBLE_EQ(s.PageWidth(), 297.0);
    EXPECT_DOUBLE_EQ(s.PageHeight(), 210.0);
    EXPECT_DOUBLE_EQ(s.BodyHeight(), 184.6);
}

TEST(PrintPageStyle, TheFourPageSetUps)
{
    // The heading is plain text, so the page field inside the title is still unexpanded when the
    // headers below render it.
    const QString heading = PrintHeading("Acme", "Trip [Page # of Pages #]", "ID-7");
    EXPECT_EQ(heading, "Acme: Trip [Page # of Pages #] (ID-7)");

    struct TCase {
        const char *sName;
        TPageStyle Style;
        TPageOrientation Orientation;
        const char *sHeader, *sFooter;
    } cases[] = {
        {"cards", CardsPageStyle(heading, "Timespan:x"), TPageOrientation::Portrait,
         "Acme: Trip [Page # of Pages #] (ID-7)||", "Timespan:x||Page: Page 2 of 5"},
        {"sensors", SensorsChartPageStyle(heading, "dd.mm.yyyy", Evening, Noon, Evening),
         TPageOrientation::Landscape, "Acme: Trip [Page # of Pages #] (ID-7)||",
         "Created On: 15.03.2023 18:00:00||Chart timespan: 15.03.2023 12:00:00 - 15.03.2023 "
         "18:00:00"},
        {"event", EventChartPageStyle(heading, "yyyy-mm-dd", Noon, 42, -2.5, 1250),
         TPageOrientation::Landscape, "Acme: Trip [Page # of Pages #] (ID-7)||",
         "Created On: 2023-03-15 12:00:00|Event ID: 42|Chart timespan: -2.5 ms - 1250 ms"},
        {"report", ReportPageStyle("Acme [Image=0]", "yy-mm-dd", Noon, "trip.joltek"),
         TPageOrientation::Portrait, "Acme [Image=0]||",
         "Created On: 23-03-15 12:00:00|Created from file: trip.joltek|Page 2 of 5"},
    };
    // Only the cards style narrows the right margin, to 10.16 mm, which leaves 210 - 12.7 - 10.16
    // = 187.14 for the body.
    EXPECT_DOUBLE_EQ(cases[0].Style.dMarginRight, 10.16);
    EXPECT_DOUBLE_EQ(cases[0].Style.BodyWidth(), 187.14);
    EXPECT_DOUBLE_EQ(cases[1].Style.dMarginRight, 12.7);
    // Each style renders at page 2 of 5. The right header part carries the logo and renders empty,
    // which is why every header ends in ||. Footers combine creation time, event ID or source
    // file, and a span or page count, with dates in the format passed in.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        EXPECT_EQ(c.Style.Orientation, c.Orientation);
        EXPECT_EQ(Titles(c.Style.Header, 2, 5), c.sHeader);
        EXPECT_EQ(Titles(c.Style.Footer, 2, 5), c.sFooter);
        // The logo right in the header, and nowhere else.
        EXPECT_FALSE(TitleHasLogo(c.Style.Header[0]));
        EXPECT_TRUE(TitleHasLogo(c.Style.Header[2]));
        for (const TPageTitle &t : c.Style.Footer)
            EXPECT_FALSE(TitleHasLogo(t));
    }
}

// The selected-event chart's time span to a tenth of a millisecond, no digits that only
// arithmetic left behind.
TEST(PrintPageStyle, EventChartTimespanInTenthsOfAMillisecond)
{
    const struct {
        double dMin, dMax;
        const char *sFooter;
    } cases[] = {
        {-23.799999999999997, 2279.4999999999995, "Chart timespan: -23.8 ms - 2279.5 ms"},
        {-23.84375, 2279.46875, "Chart timespan: -23.8 ms - 2279.5 ms"},
        {-3e-14, 1000.0000000000001, "Chart timespan: 0 ms - 1000 ms"},
        {-0.04, 123456.75, "Chart timespan: 0 ms - 123456.8 ms"},
    };
    // Values round to a tenth: -23.84375 gives -23.8 and 2279.46875 gives 2279.5. Small negatives
    // such as -3e-14 and -0.04 print as 0 with no sign, and NaN gives an empty text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sFooter);
        const TPageStyle s = EventChartPageStyle("Acme", "yyyy-mm-dd", Noon, 7, c.dMin, c.dMax);
        EXPECT_EQ(TitleText(s.Footer[2], 1, 1), c.sFooter);
    }
    EXPECT_EQ(EventChartTimeText(std::nan("")), "");
}

TEST(PrintCards, TimespanTextWithAndWithoutTheCardFilter)
{
    // An empty filter leaves out the Filter: prefix; otherwise the filter comes first, then a
    // space and the span.
    EXPECT_EQ(CardsTimespanText("yyyy-mm-dd", Noon, Evening, ""),
              "Timespan:2023-03-15 12:00:00 - 2023-03-15 18:00:00");
    EXPECT_EQ(CardsTimespanText("yyyy-mm-dd", Noon, Evening, "Max. Acc. (g) >= 6"),
              "Filter:Max. Acc. (g) >= 6 Timespan:2023-03-15 12:00:00 - 2023-03-15 18:00:00");
}

TEST(PrintCards, IDRangeIncludesBothEndsOfTheWindow)
{
    // Results are zero-based positions in t. Events exactly at either end of the window are
    // included, and a window with no event gives NO_EVENT_ID for both.
    const std::vector<double> t{1.0, 2.0, 3.0, 4.0, 5.0};
    struct TCase {
        double dStart, dEnd;
        int iFirst, iLast;
    } cases[] = {
        {2.0, 4.0, 1, 3},                     // events at both ends printed
        {1.5, 4.5, 1, 3},                     //
        {0.0, 9.0, 0, 4},                     //
        {5.0, 5.0, 4, 4},                     // only the last event
        {5.5, 9.0, NO_EVENT_ID, NO_EVENT_ID}, // nothing after the start
        {2.2, 2.8, NO_EVENT_ID, NO_EVENT_ID}, // nothing inside
        {0.0, 0.5, NO_EVENT_ID, NO_EVENT_ID}, // all after the end
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dStart << " " << c.dEnd);
        EXPECT_EQ(CardIDRange(t, c.dStart, c.dEnd), (TCardIDRange{c.iFirst, c.iLast}));
    }
    EXPECT_EQ(CardIDRange({}, 0, 1), (TCardIDRange{NO_EVENT_ID, NO_EVENT_ID}));
}

TEST(PrintCards, FilterTextQuestionAndBaseName)
{
    // The ID range and the user filter are each put in parentheses and joined by AND; with no user
    // filter only the range appears.
    EXPECT_EQ(CardsFilterText({3, 17}, ""), "(ID >= 3 AND ID <= 17)");
    EXPECT_EQ(CardsFilterText({3, 17}, "[Acceleration max] >= 6"),
              "(ID >= 3 AND ID <= 17) AND ([Acceleration max] >= 6)");
    EXPECT_EQ(CardsFilterText({}, ""), "(ID >= 999999 AND ID <= 999999)");

    // The question is asked only above 20 cards.
    EXPECT_FALSE(CardsNeedQuestion(1));
    EXPECT_FALSE(CardsNeedQuestion(20));
    EXPECT_TRUE(CardsNeedQuestion(21));

    // Only the last extension is removed, and a name whose only dot is its first character is kept
    // whole.
    EXPECT_EQ(PrintBaseName("trip.joltek"), "trip");
    EXPECT_EQ(PrintBaseName("trip.2024.zul"), "trip.2024");
    EXPECT_EQ(PrintBaseName("noext"), "noext");
    EXPECT_EQ(PrintBaseName(".hidden"), ".hidden");
}

TEST(PrintCards, WholeCardsPerPage)
{
    // 100 high, cards 45 with a gap of 10: two fit (45 + 10 + 45), three do not.
    const auto pages = CardPages(5, 100, 45, 10);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], (std::vector<int>{0, 1}));
    EXPECT_EQ(pages[1], (std::vector<int>{2, 3}));
    EXPECT_EQ(pages[2], (std::vector<int>{4}));
    EXPECT_TRUE(CardPages(0, 100, 45, 10).empty());
    // A card taller than the page still gets a page of its own.
    EXPECT_EQ(CardPages(2, 100, 130, 10).size(), 2u);
}

TEST(PrintReport, BlocksSplitBetweenGroupsNeverThroughALine)
{
    struct TCase {
        const char *sName;
        std::vector<TPrintBlock> Blocks;
        std::vector<TPrintPage> Pages;
    } cases[] = {
        {"all on one page", {{30, {}}, {40, {}}}, {{{0, 0, 30, 0}, {1, 0, 40, 35}}}},
        {"the second group goes to the next page",
         {{60, {}}, {50, {}}},
         {{{0, 0, 60, 0}}, {{1, 0, 50, 0}}}},
        {"a group exactly filling what is left",
         {{45, {}}, {50, {}}},
         {{{0, 0, 45, 0}, {1, 0, 50, 50}}}},
        {"a group taller than a page is cut at its last fitting line",
         {{20, {}}, {250, {40, 90, 95, 160, 230}}},
         {{{0, 0, 20, 0}}, {{1, 0, 95, 0}}, {{1, 95, 160, 0}}, {{1, 160, 250, 0}}}},
        {"without lines it is cut at the page's end",
         {{150, {}}},
         {{{0, 0, 100, 0}}, {{0, 100, 150, 0}}}},
        {"a group whose last line fits ends on that page when only its frames are left",
         {{104, {40, 90, 98, 102}, 98}},
         {{{0, 0, 100, 0}}}},
        {"a line below the page's end still gets the next page",
         {{104, {40, 90, 102}, 102}},
         {{{0, 0, 90, 0}}, {{0, 90, 104, 0}}}},
        {"empty groups take no room", {{0, {}}, {10, {}}}, {{{1, 0, 10, 0}}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        // The page height is 100 and groups are 5 apart. Each entry gives block, start and end
        // within it, and top on the page: block 1 sits at 30 + 5 = 35. For the tall group, 95 is
        // the last line at or below 100 and 160 the last at or below 195, and the remaining 90
        // then fits.
        EXPECT_EQ(PaginateBlocks(c.Blocks, 100, 5), c.Pages);
    }
    EXPECT_TRUE(PaginateBlocks({}, 100, 5).empty());
}

namespace
{

// One unit a character, "…" included.
double Chars(const QString &s)
{
    return double(s.size());
}

} // namespace

TEST(PrintTitles, TextsThatDoNotFitAreShortenedCompanyNameFirst)
{
    struct TCase {
        const char *sName;
        double dWidth;
        const char *sExpected;
    } cases[] = {
        {"fits", 30, "Acme Freight Ltd: Trip (M7)"},
        {"company shortened, title and ID whole", 20, "Acme Fre\u2026: Trip (M7)"},
        {"company down to its ellipsis", 12, "\u2026: Trip (M7)"},
        {"then the whole text from its end", 8, "\u2026: Trip\u2026"},
        {"nothing fits", 0, ""},
    };
    const TPageTitle heading = PrintHeadingTitle("Acme Freight Ltd", "Trip", "M7");
    EXPECT_EQ(TitleText(heading, 1, 1), PrintHeading("Acme Freight Ltd", "Trip", "M7"));
    // At width 20 the company shrinks to "Acme Fre…" so that 9 + 11 characters fill it, and at 12
    // only its ellipsis is left. Below that the whole rendered text is cut from its end, so 8
    // gives "…: Trip…".
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        EXPECT_EQ(FitTitleText(heading, 1, 1, c.dWidth, Chars), QString(c.sExpected));
    }
    // Titles without a part that gives way are cut from their end; page numbers count.
    EXPECT_EQ(FitTitleText(ProgramTitle("Page: [Page # of Pages #]"), 3, 12, 12, Chars),
              "Page: Page \u2026");
    // When not even the ellipsis fits, as at 0.5, the result is empty.
    EXPECT_EQ(ElideText("abc", 3, Chars), "abc");
    EXPECT_EQ(ElideText("abcd", 3, Chars), "ab\u2026");
    EXPECT_EQ(ElideText("abcd", 0.5, Chars), "");
}

TEST(PrintTitles, RoomOfTheThreeTitlesOfABand)
{
    struct TCase {
        const char *sName;
        std::array<double, 3> Wanted, Room;
    } cases[] = {
        {"all fit", {30, 0, 20}, {30, 0, 20}},
        {"a long heading stops before the logo", {150, 0, 20}, {78, 0, 20}},
        {"no right title: the whole band", {150, 0, 0}, {100, 0, 0}},
        {"footer: all three fit", {25, 30, 15}, {25, 30, 15}},
        {"a long centre title leaves the left its width", {30, 80, 15}, {30, 36, 15}},
        {"a long left title stops before the centre", {60, 20, 15}, {38, 20, 15}},
        {"a right title wider than the band", {10, 0, 120}, {0, 0, 100}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        // The band is 100 wide with a gap of 2, and the right title keeps its width up to the
        // band. The left title ends a gap before it: 100 - 20 - 2 = 78. A centre title stays
        // centred, so its room is twice its distance to the nearer neighbour: 50 - (30 + 2) = 18
        // gives 36. A left title stops at 40 - 2 = 38 before a centred 20.
        const std::array<double, 3> room = TitleRoom(100, c.Wanted, 2);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(room[size_t(i)], c.Room[size_t(i)]) << i;
    }
}

TEST(PrintCards, LaidOutByTheirDesign)
{
    // Gaps in screen pixels: 96 px = 25.4 mm.
    const auto design = [](int iHorz, int iVert, bool bEqual) {
        TCardsDesign d;
        d.iHorzGap = iHorz;
        d.iVertGap = iVert;
        d.bEqualHeights = bEqual;
        return d;
    };
    using P = TCardPlace;
    // A 96 px gap is 25.4 mm, so card 1 sits at 40 + 25.4 = 65.4, and card 2 would end at 170.8,
    // past 110, so it starts a page. Two 45 mm columns fit 100 with a 19 px gap, but 45 + 12.7 +
    // 45 = 102.7 does not. A new row starts below the row's tallest card, 40 rather than 30.
    struct TCase {
        const char *sName;
        std::vector<double> Heights;
        double dCardWidth, dBodyWidth, dBodyHeight;
        TCardsDesign Design;
        std::vector<std::vector<P>> Want;
    } cases[] = {
        {"one column, the vertical gap between",
         {40, 40, 40},
         80,
         100,
         110,
         design(0, 96, false),
         {{{0, 0, 0, 80, 40}, {1, 0, 65.4, 80, 40}}, {{2, 0, 0, 80, 40}}}},
        {"two columns with the horizontal gap",
         {40, 30, 20},
         45,
         100,
         200,
         design(19, 0, false),
         {{{0, 0, 0, 45, 40}, {1, 45 + 19 * 25.4 / 96, 0, 45, 30}, {2, 0, 40, 45, 20}}}},
        {"a gap too wide for two columns",
         {40, 40},
         45,
         100,
         200,
         design(48, 0, false),
         {{{0, 0, 0, 45, 40}, {1, 0, 40, 45, 40}}}},
        {"equal heights: every card as high as the highest",
         {10, 30, 20},
         50,
         50,
         200,
         design(0, 0, true),
         {{{0, 0, 0, 50, 30}, {1, 0, 30, 50, 30}, {2, 0, 60, 50, 30}}}},
        {"a card wider than the body is as wide as the body",
         {40},
         300,
         100,
         100,
         design(0, 10, false),
         {{{0, 0, 0, 100, 40}}}},
        {"a card taller than the page has a page of its own",
         {150, 40},
         80,
         100,
         100,
         design(0, 10, false),
         {{{0, 0, 0, 80, 150}}, {{1, 0, 0, 80, 40}}}},
        {"no cards", {}, 80, 100, 100, design(0, 10, false), {}},
        {"no room", {40}, 80, 0, 100, design(0, 10, false), {}},
    };
    // Pages, cards per page and every place are compared one at a time, so a failure names its
    // case, page and card.
    for (const TCase &c : cases) {
        const auto got = CardLayout(c.Heights, c.dCardWidth, c.dBodyWidth, c.dBodyHeight, c.Design);
        ASSERT_EQ(got.size(), c.Want.size()) << c.sName;
        for (size_t p = 0; p < got.size(); ++p) {
            ASSERT_EQ(got[p].size(), c.Want[p].size()) << c.sName << " page " << p;
            for (size_t i = 0; i < got[p].size(); ++i) {
                const P &g = got[p][i], &w = c.Want[p][i];
                EXPECT_EQ(g.iCard, w.iCard) << c.sName;
                EXPECT_NEAR(g.dLeft, w.dLeft, 1e-9) << c.sName << " card " << g.iCard;
                EXPECT_NEAR(g.dTop, w.dTop, 1e-9) << c.sName << " card " << g.iCard;
                EXPECT_NEAR(g.dWidth, w.dWidth, 1e-9) << c.sName << " card " << g.iCard;
                EXPECT_NEAR(g.dHeight, w.dHeight, 1e-9) << c.sName << " card " << g.iCard;
            }
        }
    }
}

// Down, then over: a page's first column is filled top to bottom before the next one starts,
// and a page is full when its last column is.
TEST(PrintCardLayout, DownThenOverFillsColumnsFirst)
{
    TCardsDesign design;
    design.iHorzGap = 0;
    design.iVertGap = 0;
    using P = TCardPlace;
    struct TCase {
        const char *sName;
        std::vector<double> Heights;
        double dBodyHeight;
        std::vector<std::vector<P>> Want;
    } cases[] = {
        {"two columns of two",
         {40, 40, 40, 40},
         90,
         {{{0, 0, 0, 45, 40}, {1, 0, 40, 45, 40}, {2, 45, 0, 45, 40}, {3, 45, 40, 45, 40}}}},
        {"the fifth card starts a page",
         {40, 40, 40, 40, 30},
         90,
         {{{0, 0, 0, 45, 40}, {1, 0, 40, 45, 40}, {2, 45, 0, 45, 40}, {3, 45, 40, 45, 40}},
          {{4, 0, 0, 45, 30}}}},
        {"a card taller than the page has a column of its own",
         {120, 20},
         90,
         {{{0, 0, 0, 45, 120}, {1, 45, 0, 45, 20}}}},
    };
    for (const TCase &c : cases) {
        // The final true selects down-then-over order. Two 40 mm cards use 80 of a 90 mm column,
        // so the third moves to the column at 45, and the fifth finds both columns full and starts
        // a page.
        const auto got = CardLayout(c.Heights, 45, 100, c.dBodyHeight, design, true);
        ASSERT_EQ(got.size(), c.Want.size()) << c.sName;
        for (size_t p = 0; p < got.size(); ++p)
            EXPECT_EQ(got[p], c.Want[p]) << c.sName << " page " << p;
    }
    // Over, then down, as before: the same cards in rows.
    const auto rows = CardLayout({40, 40, 40, 40}, 45, 100, 90, design, false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], (P{1, 45, 0, 45, 40}));
}
