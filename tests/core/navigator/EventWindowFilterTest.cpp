/*
 * Tests TEventWindowFilter, which turns a time band of the events chart into the shared
 * VisibleEventIDs, FilteredEventIDs and VisibleFilteredEventIDs lists, filters the loaded tables
 * to the band and returns what the selection should do. TTestModel builds events and sensor
 * samples, TLoadedTables loads them, and every test calls Rebuild with a band, card filter text,
 * whether the filter is shown and whether the band was jumped. Rebuild returns no value when the
 * request has not changed since the last rebuild; Force and Reset make the next call rebuild. The
 * time-index cases check how a band's events are found when event times go back.
 */
#include "TClientDataSet.h"
#include "TEventWindowFilter.h"
#include "TFilterExpression.h"
#include "TLoadedTables.h"
#include "support/TestModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

using namespace NavigatorRules;

namespace
{
// Bands are given in milliseconds and turned into chart times by TTestModel::At.
TBandSpan Window(double dFromMs, double dToMs)
{
    return {TTestModel::At(dFromMs), TTestModel::At(dToMs)};
}

// Of the four events, only 1 (7 g) and 3 (9 g) pass this filter.
const QString Over6 = QStringLiteral("[Acceleration max] >= 6");

// Four events 10 s apart with peaks 3, 7, 5 and 9 g, and a temperature every 10 s.
struct TFourEvents {
    TTestModel Model;
    TLoadedTables Tables;
    TEventWindowFilter Filter;
    TFourEvents()
    {
        // The events get IDs 0 to 3 in the order they are added.
        Model.Event(0, 3).Event(10000, 7).Event(20000, 5).Event(30000, 9);
        Model.Sensor(QStringLiteral("Temperature"),
                     {{0, 20.f}, {10000, 21.f}, {20000, 22.f}, {30000, 23.f}});
        // Loading comes after the model is filled, so the tables hold these events.
        Tables.LoadZulFileData(TTableLoadOptions());
    }
};

TEST(EventWindowFilter, ListsAndSelectionPerWindowFilterAndOrder)
{
    const TSelectionDecision hidden{TSelectionStep::Hidden, -1};
    const auto show = [](int id) { return TSelectionDecision{TSelectionStep::Show, id}; };
    // Visible follows the band in the all-shocks table; Filtered holds every event that passes the
    // card filter, in the events table's order; VisibleFiltered is the part of Filtered inside the
    // band. With the filter not shown, the selection takes the first visible event even if that
    // event fails the filter.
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
        // The last event of the window lies on its end: in the lists and, like any event
        // of the window, not hidden.
        {"event at the end",
         Window(5000, 20000),
         {},
         false,
         {},
         {1, 2},
         {0, 1, 2, 3},
         {1, 2},
         show(1)},
        {"only event at the end", Window(15000, 20000), {}, false, {}, {2}, {0, 1, 2, 3}, {2},
         show(2)},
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
        // Only the events table gets the case's order; the all-shocks table stays in ID order.
        f.Tables.CLDS->SetIndexName(c.sIndex);
        f.Tables.ClientDataSet4->SetIndexName(QString());
        // The request holds the band, the card filter text, whether the filter is shown and
        // whether the band was jumped.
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
    // A jumped band leaves the selection as it is: KeepJumped, with no event ID.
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
    // The card filter is evaluated on its own and leaves this filter on the cards table as it was,
    // still giving one record.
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
    // The second identical request finds nothing changed and returns no value.
    EXPECT_FALSE(f.Filter.Rebuild(f.Tables, r).has_value());
    f.Filter.Force();
    EXPECT_TRUE(f.Filter.Rebuild(f.Tables, r).has_value());
    f.Filter.Reset();
    // After Reset, LastBandStart is -1, so no real band can match it.
    EXPECT_DOUBLE_EQ(f.Filter.LastBandStart(), -1.0);
    EXPECT_TRUE(f.Filter.Rebuild(f.Tables, r).has_value());
}

TEST(EventWindowFilter, BadCardFilterLeavesTheMemory)
{
    TFourEvents f;
    // An unknown field makes the filter throw; the filter stays forced with no remembered band, so
    // the next call rebuilds.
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
    // The band 5000 to 20000 holds events 1 and 2, so the temperature table is cut to the ID range
    // 1 to 2, which is two rows.
    EXPECT_EQ(f.Tables.cldsSensorsGridTemp->RecordCount(), 2);
    const auto texts = TEventWindowFilter::FilterTexts(f.Tables);
    EXPECT_EQ(texts.value(QStringLiteral("cldsSensorsGridTemp")),
              QStringLiteral("ID >= 1 AND ID <= 2"));
    EXPECT_EQ(texts.value(QStringLiteral("ClientDataSet4")), QStringLiteral("ID >= 1 AND ID <= 2"));
}

// Of sorts the IDs by time and drops NaN times; bIDsRise tells whether the sorted IDs come out in
// rising order. Slice gives a half-open range of positions in IDs whose times lie in the band,
// both ends included. In the clock reset case the sorted IDs are 0, 2, 3, 4, 1, and the band 5 to
// 20 gives positions 1 to 4, which are events 2, 3 and 4.
TEST(EventWindowFilter, TimeIndexFindsTheWindowsEventsInAnyOrder)
{
    using TIndex = TEventWindowFilter::TTimeIndex;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *sName;
        std::vector<double> Times;
        std::vector<int> IDs;
        bool bRise;
        TBandSpan Window;
        std::pair<size_t, size_t> Slice;
    } cases[] = {
        {"in order", {1, 2, 3, 4}, {0, 1, 2, 3}, true, {2, 3}, {1, 3}},
        {"both ends on events", {1, 2, 2, 4}, {0, 1, 2, 3}, true, {2, 2}, {1, 3}},
        {"between two events", {1, 2, 3, 4}, {0, 1, 2, 3}, true, {2.2, 2.8}, {2, 2}},
        {"after the last", {1, 2, 3, 4}, {0, 1, 2, 3}, true, {5, 6}, {4, 4}},
        {"before the first", {1, 2, 3, 4}, {0, 1, 2, 3}, true, {-1, 0}, {0, 0}},
        {"clock reset", {0, 30, 10, 20, 20}, {0, 2, 3, 4, 1}, false, {5, 20}, {1, 4}},
        {"no usable time", {1, nan, 3}, {0, 2}, false, {0, 5}, {0, 2}},
        {"no events", {}, {}, true, {0, 5}, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        const TIndex index = TIndex::Of(c.Times);
        EXPECT_EQ(index.IDs, c.IDs);
        EXPECT_EQ(index.bIDsRise, c.bRise);
        EXPECT_EQ(index.Slice(c.Window), c.Slice);
    }
}

// A band dragged step by step: each window gets the lists a fresh rebuild gives, and a table
// whose rows a step leaves as they are is not touched.
TEST(EventWindowFilter, MovedWindowsTouchOnlyTheTablesTheyChange)
{
    TFourEvents f;
    TClientDataSet &all = *f.Tables.ClientDataSet4, &events = *f.Tables.CLDS,
                   &temp = *f.Tables.cldsSensorsGridTemp;
    // The events table is kept in ID order; only the all-shocks table changes order between steps.
    events.SetIndexName(QString());
    // A "touched" flag is true when the step made that table emit DataSetChanged. A new order on
    // the all-shocks table refills it even when the same events are visible; clearing the card
    // filter changes only the events table.
    const struct {
        const char *sName;
        TBandSpan Band;
        QString sCard;
        QString sOrder; // of the all-shocks table, set before the step
        QVector<int> Visible, Filtered, VisibleFiltered;
        int iTempRows;
        bool bAllTouched, bEventsTouched, bTempTouched;
    } steps[] = {
        {"first", Window(0, 15000), Over6, {}, {0, 1}, {1, 3}, {1}, 2, true, true, true},
        {"same events", Window(0, 16000), Over6, {}, {0, 1}, {1, 3}, {1}, 2, false, false, false},
        {"one more event",
         Window(1000, 21000),
         Over6,
         {},
         {1, 2},
         {1, 3},
         {1},
         2,
         true,
         true,
         true},
        {"the table sorted",
         Window(2000, 22000),
         Over6,
         QStringLiteral("MaxAccDesc"),
         {1, 2},
         {1, 3},
         {1},
         2,
         true,
         false,
         false},
        {"the card filter cleared",
         Window(2500, 22500),
         {},
         QStringLiteral("MaxAccDesc"),
         {1, 2},
         {0, 1, 2, 3},
         {1, 2},
         2,
         false,
         true,
         false},
        {"nothing in the window",
         Window(41000, 42000),
         {},
         {},
         {},
         {0, 1, 2, 3},
         {},
         0,
         true,
         true,
         true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.sName);
        if (all.IndexName() != s.sOrder)
            all.SetIndexName(s.sOrder);
        // The spies are made after the order change, so only signals from Rebuild are counted.
        QSignalSpy allSpy(&all, &TClientDataSet::DataSetChanged);
        QSignalSpy eventsSpy(&events, &TClientDataSet::DataSetChanged);
        QSignalSpy tempSpy(&temp, &TClientDataSet::DataSetChanged);
        ASSERT_TRUE(f.Filter.Rebuild(f.Tables, {s.Band, s.sCard, false, false}).has_value());
        EXPECT_EQ(VisibleEventIDs, s.Visible);
        EXPECT_EQ(FilteredEventIDs, s.Filtered);
        EXPECT_EQ(VisibleFilteredEventIDs, s.VisibleFiltered);
        EXPECT_EQ(all.RecordCount(), s.Visible.size());
        EXPECT_EQ(events.RecordCount(), s.VisibleFiltered.size());
        EXPECT_EQ(temp.RecordCount(), s.iTempRows);
        EXPECT_EQ(!allSpy.isEmpty(), s.bAllTouched);
        EXPECT_EQ(!eventsSpy.isEmpty(), s.bEventsTouched);
        EXPECT_EQ(!tempSpy.isEmpty(), s.bTempTouched);
    }
}

TEST(EventWindowFilter, FileWithoutEventsEmptiesTheLists)
{
    TFourEvents f;
    f.Filter.Rebuild(f.Tables, {Window(0, 40000), {}, false, false});
    ASSERT_FALSE(VisibleEventIDs.isEmpty());
    // After ResetSharedState the same band gives empty lists; Reset is needed because otherwise
    // the unchanged request would not rebuild.
    ResetSharedState();
    f.Filter.Reset();
    f.Filter.Rebuild(f.Tables, {Window(0, 40000), {}, false, false});
    EXPECT_TRUE(VisibleEventIDs.isEmpty());
    EXPECT_TRUE(FilteredEventIDs.isEmpty());
    EXPECT_TRUE(VisibleFilteredEventIDs.isEmpty());
}
} // namespace
