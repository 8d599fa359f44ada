/*
 * Tests a key filter on TClientDataSet that limits an integer field to a shared set of keys or to
 * a closed range. The key filter combines with the text filter and applies only while Filtered is
 * on. Fill builds six rows with ID 0..5 and Value = ID*10, so each expected count can be traced by
 * hand.
 */
#include "TClientDataSet.h"

#include <gtest/gtest.h>

namespace
{
void Fill(TClientDataSet &t)
{
    t.AddField(QStringLiteral("ID"), ftInteger);
    t.AddField(QStringLiteral("Value"), ftFloat);
    t.CreateDataSet();
    for (int i = 0; i < 6; ++i) {
        t.Append();
        t.FieldByName(QStringLiteral("ID"))->SetAsInteger(i);
        t.FieldByName(QStringLiteral("Value"))->SetAsFloat(i * 10.0);
        t.Post();
    }
}

TEST(KeySetFilter, JoinsTheFilterTextAndFollowsFiltered)
{
    TClientDataSet t;
    Fill(t);
    // The set {1,3,4} is stored here but does not apply until SetFiltered(true).
    t.SetKeySetFilter(QStringLiteral("ID"), std::make_shared<const std::unordered_set<qint32>>(
                                                std::unordered_set<qint32>{1, 3, 4}));
    EXPECT_EQ(t.RecordCount(), 6); // not filtered yet
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 3);
    t.SetFilter(QStringLiteral("Value >= 30"));
    // Value >= 30 keeps IDs 3,4,5; intersected with {1,3,4} that leaves 3 and 4.
    EXPECT_EQ(t.RecordCount(), 2);
    // A null set removes the key filter and clears KeySetField, so the text filter alone gives IDs
    // 3,4,5.
    t.SetKeySetFilter(QStringLiteral("ID"), nullptr);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_TRUE(t.KeySetField().isEmpty());
    // An empty set, unlike nullptr, is a live filter that matches no row.
    t.SetKeySetFilter(QStringLiteral("ID"), std::make_shared<const std::unordered_set<qint32>>());
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST(KeySetFilter, RangeOfKeys)
{
    TClientDataSet t;
    Fill(t);
    t.SetFiltered(true);
    // The range is inclusive: IDs 2, 3 and 4.
    t.SetKeyRangeFilter(QStringLiteral("ID"), 2, 4);
    EXPECT_EQ(t.RecordCount(), 3);
    // A low bound above the high bound matches nothing; the bounds are not swapped.
    t.SetKeyRangeFilter(QStringLiteral("ID"), 5, 1);
    EXPECT_EQ(t.RecordCount(), 0);
    // A set replaces the range.
    t.SetKeySetFilter(QStringLiteral("ID"), std::make_shared<const std::unordered_set<qint32>>(
                                                std::unordered_set<qint32>{0}));
    EXPECT_FALSE(t.KeyRange().has_value());
    EXPECT_EQ(t.RecordCount(), 1);
    // Value is ftFloat, so the range filter rejects it just as the set filter does.
    EXPECT_THROW(t.SetKeyRangeFilter(QStringLiteral("Value"), 0, 1), EDatabaseError);
}

TEST(KeySetFilter, OnlyOnIntegerFields)
{
    TClientDataSet t;
    Fill(t);
    const auto keys = std::make_shared<const std::unordered_set<qint32>>();
    EXPECT_THROW(t.SetKeySetFilter(QStringLiteral("Value"), keys), EDatabaseError);
    EXPECT_THROW(t.SetKeySetFilter(QStringLiteral("Nope"), keys), EDatabaseError);
}
} // namespace
