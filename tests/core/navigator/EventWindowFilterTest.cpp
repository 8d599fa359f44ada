#include "TClientDataSet.h"
#include "TEventWindowFilter.h"
#include "TFilterExpression.h"
#include "TLoadedTables.h"
#include "support/TestModel.h"

#include <gtest/gtest.h>

using namespace NavigatorRules;

namespace
{
TBandSpan Window(double dFromMs, double dToMs)
{
    return {TTestModel::At(dFromMs), TTestModel::At(dToMs)};
}

const QString Over6 = QStringLiteral("[Acceleration max] >= 6");

// Four events 10 s apart with peaks 3, 7, 5 and 9 g, and a temperature every 10 s.
struct TFourEvents {
    TTestModel Model;
    TLoadedTables Tables;
    TEventWindowFilter Filter;
    TFourEvents()
    {
        Model.Event(0, 3).Event(10000, 7).Event(20000, 5).Event(30000, 9);
        Model.Sensor(QStringLiteral("Temperature"),
                     {{0, 20.f}, {10000, 21.f}, {20000, 22.f}, {30000, 23.f}});
        Tables.LoadZulFileData(TTableLoadOptions());
    }
};

TEST(EventWindowFilter, ListsAndSelectionPerWindowFilterAndOrder)
{
    const TSelectionDecision hidden{TSelectionStep::Hidden, -1};
    const auto show = [](int id) { return TSelectionDecision{TSelectionStep::Show, id}; };
    const struct {
        const char *sName;
        TBandSpan Band;
        QString sCard;
        bool bFilterOn;
        QString sIndex;
        QVector<int> Visible, Filtered, VisibleFiltered;
        TSelectionDecision Selection;
    } cases[] = {
        {"first two", Window(0, 15000), {}, false, {}, {0, 1}, {0, 1, 2, 3}, {0, 1}, show(0)},
        {"card filter, display off",
         Window(0, 15000),
         Over6,
         false,
         {},
         {0, 1},
         {1, 3},
         {1},
         show(0)},
        {"card filter, display on",
         Window(0, 15000),
         Over6,
         true,
         {},
         {0, 1},
         {1, 3},
         {1},
         show(1)},
        // Sorted by IoT, largest first: the lists follow the table, the selection takes the
        // earliest event that passes.
        {"IoT descending",
         Window(0, 40000),
         Over6,
         true,
         QStringLiteral("IntDesc"),
         {0, 1, 2, 3},
         {3, 1},
         {3, 1},
         show(1)},
        {"IoT descending, no card",
         Window(5000, 25000),
         {},
         false,
         QStringLiteral("IntDesc"),
         {1, 2},
         {3, 1, 2, 0},
         {1, 2},
         show(1)},
        // The last event of the window lies on its end: in the lists, but hidden.
        {"event at the end",
         Window(5000, 20000),
         {},
         false,
         {},
         {1, 2},
         {0, 1, 2, 3},
         {1, 2},
         hidden},
        {"before the first event",
         Window(-20000, -10000),
         {},
         false,
         {},
         {},
         {0, 1, 2, 3},
         {},
         hidden},
        {"between two events", Window(12000, 18000), Over6, false, {}, {}, {1, 3}, {}, hidden},
        {"after the last event", Window(40000, 50000), {}, false, {}, {}, {0, 1, 2, 3}, {}, hidden},
        {"nothing passes in the window",
         Window(15000, 25000),
         Over6,
         true,
         {},
         {2},
         {1, 3},
         {},
         hidden},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        TFourEvents f;
        f.Tables.CLDS->SetIndexName(c.sIndex);
        f.Tables.ClientDataSet4->SetIndexName(QString());
        const auto d = f.Filter.Rebuild(f.Tables, {c.Band, c.sCard, c.bFilterOn, false});
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(VisibleEventIDs, c.Visible);
        EXPECT_EQ(FilteredEventIDs, c.Filtered);
        EXPECT_EQ(VisibleFilteredEventIDs, c.VisibleFiltered);
        EXPECT_EQ(*d, c.Selection);
        // The tables show the window: the events table the visible filtered events.
        EXPECT_EQ(f.Tables.CLDS->RecordCount(), c.VisibleFiltered.size());
        EXPECT_EQ(f.Tables.ClientDataSet4->RecordCount(), c.Visible.size());
    }
}

TEST(EventWindowFilter, JumpedBandKeepsTheSelection)
{
    TFourEvents f;
    EXPECT_EQ(f.Filter.Rebuild(f.Tables, {Window(0, 15000), {}, false, true}),
              (TSelectionDecision{TSelectionStep::KeepJumped, -1}));
}

TEST(EventWindowFilter, EventsAtTheEndAllCountAndTimesMayGoBack)
{
    TTestModel m;
    // A clock reset: event 2 lies before event 1.
    m.Event(0, 3).Event(30000, 4).Event(10000, 5).Event(20000, 6).Event(20000, 7);
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    tables.ClientDataSet4->SetIndexName(QString());
    tables.CLDS->SetIndexName(QString());
    TEventWindowFilter filter;
    filter.Rebuild(tables, {Window(5000, 20000), {}, false, false});
    EXPECT_EQ(VisibleEventIDs, (QVector<int>{2, 3, 4}));
    filter.Rebuild(tables, {Window(25000, 35000), {}, false, false});
    EXPECT_EQ(VisibleEventIDs, (QVector<int>{1}));
}

TEST(EventWindowFilter, CardFilterIgnoresAFilterLeftOnTheCards)
{
    TFourEvents f;
    f.Tables.ClientDataSet2->SetFilter(QStringLiteral("ID = 0"));
    f.Tables.ClientDataSet2->SetFiltered(true);
    f.Filter.Rebuild(f.Tables, {Window(0, 40000), Over6, true, false});
    EXPECT_EQ(FilteredEventIDs, (QVector<int>{1, 3}));
    EXPECT_EQ(f.Tables.ClientDataSet2->RecordCount(), 1);
}

TEST(EventWindowFilter, RebuildsOnlyWhenSomethingChanged)
{
    TFourEvents f;
    const TEventWindowFilter::TRequest r{Window(0, 15000), {}, false, false};
    EXPECT_TRUE(f.Filter.Rebuild(f.Tables, r).has_value());
    EXPECT_FALSE(f.Filter.Rebuild(f.Tables, r).has_value());
    f.Filter.Force();
    EXPECT_TRUE(f.Filter.Rebuild(f.Tables, r).has_value());
    f.Filter.Reset();
    EXPECT_DOUBLE_EQ(f.Filter.LastBandStart(), -1.0);
    EXPECT_TRUE(f.Filter.Rebuild(f.Tables, r).has_value());
}

TEST(EventWindowFilter, BadCardFilterLeavesTheMemory)
{
    TFourEvents f;
    EXPECT_THROW(f.Filter.Rebuild(f.Tables,
                                  {Window(0, 15000), QStringLiteral("[No such] > 1"), true, false}),
                 EFilterError);
    EXPECT_TRUE(f.Filter.Forced());
    EXPECT_DOUBLE_EQ(f.Filter.LastBandStart(), -1.0);
}

TEST(EventWindowFilter, SensorTablesFollowTheWindow)
{
    TFourEvents f;
    f.Filter.Rebuild(f.Tables, {Window(5000, 20000), {}, false, false});
    EXPECT_EQ(f.Tables.cldsSensorsGridTemp->RecordCount(), 2);
    const auto texts = TEventWindowFilter::FilterTexts(f.Tables);
    EXPECT_EQ(texts.value(QStringLiteral("cldsSensorsGridTemp")),
              QStringLiteral("ID >= 1 AND ID <= 2"));
    EXPECT_EQ(texts.value(QStringLiteral("ClientDataSet4")), QStringLiteral("ID IN (1, 2)"));
}

TEST(EventWindowFilter, FileWithoutEventsEmptiesTheLists)
{
    TFourEvents f;
    f.Filter.Rebuild(f.Tables, {Window(0, 40000), {}, false, false});
    ASSERT_FALSE(VisibleEventIDs.isEmpty());
    ResetSharedState();
    f.Filter.Reset();
    f.Filter.Rebuild(f.Tables, {Window(0, 40000), {}, false, false});
    EXPECT_TRUE(VisibleEventIDs.isEmpty());
    EXPECT_TRUE(FilteredEventIDs.isEmpty());
    EXPECT_TRUE(VisibleFilteredEventIDs.isEmpty());
}
} // namespace
