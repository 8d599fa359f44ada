// The card filter as a user builds it: text and caption from the same conditions, groups,
// removal by ID, and the value that follows a field of another kind.
#include "TCardFilter.h"
#include "TClientDataSet.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Each field gives, in order, the name used in brackets in the filter text, the caption shown to
// the user, whether it holds a date, and the value a condition takes when it gets this field, as
// the later tests show.
const TCardFilterField Acc{"Acceleration max", "Max. Acc. (g)", false, 2.07};
const TCardFilterField Tot{"ToT total", "ToT total", false, 0};
// 2024-04-16 06:00:00 is the default of a date condition.
const TCardFilterField When{"Date and Time", "Date and Time", true, 45398.25};
// Date values in captions are written with this pattern, while the filter text keeps the raw
// number.
const QString Pattern = QStringLiteral("dd.mm.yyyy hh:nn:ss");
} // namespace

// Each case builds a filter and checks the text and the caption it gives, so both are always made
// from the same conditions.
TEST(CardFilter, TextAndCaptionComeFromTheSameConditions)
{
    struct TCase {
        const char *sName;
        std::function<void(TCardFilter &)> Build;
        const char *sText, *sCaption;
    } cases[] = {
        {"empty", [](TCardFilter &) {}, "", ""},
        {"one condition", [](TCardFilter &f) { f.AddCondition(TCardFilter::RootID, Acc, ">=", 6); },
         "[Acceleration max] >= 6", "Max. Acc. (g) >= 6"},
        {"OR with a group of two",
         [](TCardFilter &f) {
             // The root joins with OR here, and the inner AND group is then written in brackets.
             f.SetJoin(TCardFilter::RootID, TCardFilterJoin::Or);
             f.AddCondition(TCardFilter::RootID, Acc, ">=", 8.5);
             const int g = f.AddGroup(TCardFilter::RootID, TCardFilterJoin::And);
             f.AddCondition(g, Tot, "<>", 0);
             // 1200 seconds as a fraction of a day adds 0.0138888..., so the text holds
             // 45398.26388888889 and the caption shows a time twenty minutes past the default.
             f.AddCondition(g, When, "<", 45398.25 + 1200.0 / 86400);
         },
         "[Acceleration max] >= 8.5 OR ([ToT total] <> 0 AND [Date and Time] < "
         "45398.26388888889)",
         "Max. Acc. (g) >= 8.5 OR (ToT total <> 0 AND Date and Time < 16.04.2024 06:20:00)"},
        {"a group of one and an empty group need no brackets",
         [](TCardFilter &f) {
             // The root keeps its default AND join, a group with one condition is written without
             // brackets, and the empty group adds nothing to either string.
             const int g = f.AddGroup(TCardFilter::RootID, TCardFilterJoin::Or);
             f.AddCondition(g, Acc, "<", -1.5);
             f.AddGroup(TCardFilter::RootID, TCardFilterJoin::Or);
             f.AddCondition(TCardFilter::RootID, Tot, "=", 12);
         },
         "[Acceleration max] < -1.5 AND [ToT total] = 12",
         "Max. Acc. (g) < -1.5 AND ToT total = 12"},
        {"groups inside groups",
         [](TCardFilter &f) {
             const int a = f.AddGroup(TCardFilter::RootID, TCardFilterJoin::Or);
             f.AddCondition(a, Acc, ">", 1);
             const int b = f.AddGroup(a, TCardFilterJoin::And);
             f.AddCondition(b, Acc, "<", 9);
             f.AddCondition(b, Tot, ">", 2);
             f.AddCondition(TCardFilter::RootID, Tot, "<=", 40);
         },
         "([Acceleration max] > 1 OR ([Acceleration max] < 9 AND [ToT total] > 2)) AND "
         "[ToT total] <= 40",
         "(Max. Acc. (g) > 1 OR (Max. Acc. (g) < 9 AND ToT total > 2)) AND ToT total <= 40"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        TCardFilter f;
        c.Build(f);
        EXPECT_EQ(f.Text(), c.sText);
        EXPECT_EQ(f.Caption(Pattern), c.sCaption);
        // An empty filter is one whose text is empty.
        EXPECT_EQ(f.IsEmpty(), QString(c.sText).isEmpty());
    }
}

TEST(CardFilter, RemovalKeepsEveryOtherConditionItsOwnID)
{
    TCardFilter f;
    f.SetJoin(TCardFilter::RootID, TCardFilterJoin::Or);
    // Conditions added without an operator or value take ">=" and the field's own value; the
    // caption below shows ">=" for inGroup, which only had its value set.
    const int first = f.AddCondition(TCardFilter::RootID, Acc);
    const int gone = f.AddCondition(TCardFilter::RootID, Acc);
    const int group = f.AddGroup(TCardFilter::RootID, TCardFilterJoin::And);
    const int inGroup = f.AddCondition(group, Tot);
    const int last = f.AddCondition(group, Acc);
    ASSERT_TRUE(f.Remove(gone));
    // The removed ID no longer resolves, while the four other IDs still reach their own conditions
    // below.
    EXPECT_EQ(f.Node(gone), nullptr);
    // The edits reach the conditions they were made for.
    ASSERT_TRUE(f.SetField(last, When));
    ASSERT_TRUE(f.SetOperator(last, "<"));
    ASSERT_TRUE(f.SetValue(inGroup, 3));
    ASSERT_TRUE(f.SetValue(first, 8.5));
    EXPECT_EQ(f.Caption(Pattern), "Max. Acc. (g) >= 8.5 OR (ToT total >= 3 AND Date and Time < "
                                  "16.04.2024 06:00:00)");
    // A group goes with its conditions; the root stays.
    ASSERT_TRUE(f.Remove(group));
    EXPECT_EQ(f.Node(inGroup), nullptr);
    EXPECT_EQ(f.Node(last), nullptr);
    EXPECT_FALSE(f.Remove(TCardFilter::RootID));
    // Removing gone and then group, whose members go with it, leaves first as the root's only
    // member.
    EXPECT_EQ(f.Members(TCardFilter::RootID), std::vector<int>{first});
}

TEST(CardFilter, AFieldOfAnotherKindBringsItsOwnValue)
{
    TCardFilter f;
    const int id = f.AddCondition(TCardFilter::RootID, Acc, ">=", 6);
    f.SetField(id, Tot); // a number again: the value stays
    // Tot is also a number field, so the 6 stays; When replaces it with its own date value
    // 45398.25, and going back to Acc brings Acc's 2.07, not the date's number.
    EXPECT_EQ(f.Node(id)->dValue, 6);
    f.SetField(id, When); // a date: never the number read as a date
    EXPECT_TRUE(f.Node(id)->bDate);
    EXPECT_EQ(f.Node(id)->dValue, 45398.25);
    f.SetField(id, Acc);
    EXPECT_EQ(f.Node(id)->dValue, 2.07);
}

TEST(CardFilter, WhatCannotBeAFilterChangesNothing)
{
    TCardFilter f;
    const int id = f.AddCondition(TCardFilter::RootID, Acc, ">=", 6);
    // Each bad input returns -1 or false, and the filter keeps only its first condition.
    EXPECT_EQ(f.AddCondition(TCardFilter::RootID, Acc, "LIKE", 1), -1);
    EXPECT_EQ(f.AddCondition(TCardFilter::RootID, Acc, ">", std::nan("")), -1);
    EXPECT_EQ(f.AddCondition(TCardFilter::RootID, TCardFilterField{}, ">", 1), -1);
    EXPECT_EQ(f.AddCondition(id, Acc, ">", 1), -1); // a condition holds no members
    EXPECT_EQ(f.AddGroup(99, TCardFilterJoin::Or), -1);
    EXPECT_FALSE(f.SetOperator(id, "; DROP"));
    EXPECT_FALSE(f.SetValue(id, INFINITY));
    EXPECT_FALSE(f.SetValue(99, 1));
    EXPECT_FALSE(f.SetJoin(id, TCardFilterJoin::Or));
    // A field name that would end the brackets stays one name.
    f.SetField(id, TCardFilterField{"a] OR [b", "x", false, 0});
    // A closing bracket inside the name is doubled, so "a] OR [b" stays one bracketed name and
    // cannot start a second condition.
    EXPECT_EQ(f.Text(), "[a]] OR [b] >= 6");
}

TEST(CardFilter, CardsPassingATextAreReadFromEveryCard)
{
    TClientDataSet cards;
    cards.AddField("ID", ftInteger);
    cards.AddField("Acceleration max", ftSingle);
    cards.CreateDataSet();
    // Cards 0, 2 and 3 have peaks of at least 6, and card 1 has 2.07.
    const float peaks[] = {7, 2.07f, 9, 6};
    for (int i = 0; i < 4; ++i) {
        cards.Append();
        cards.FieldByName("ID")->SetAsInteger(i);
        cards.FieldByName("Acceleration max")->SetAsFloat(peaks[i]);
        cards.Post();
    }
    // A filter the table has (a print's) does not count.
    cards.SetFilter("ID = 1");
    // The table's own filter would leave only card 1, so the result below shows it is not applied.
    cards.SetFiltered(true);
    // Empty text gives no set at all, which is different from an empty set.
    EXPECT_EQ(CardIDsPassing(cards, ""), nullptr);
    const auto ids = CardIDsPassing(cards, "[Acceleration max] >= 6");
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, (std::unordered_set<int>{0, 2, 3}));
    // A field missing from the table raises a database error instead of matching no cards.
    EXPECT_THROW(CardIDsPassing(cards, "[No field] > 1"), EDatabaseError);
}
