/*
 * Checks the report-window logic on its own and on loaded tables. The picker rules clamp a begin
 * and end time to the file and keep at least one second between them, and IsReportTimeFiltered
 * decides whether the window differs from the whole file. ReportWindowEventIDs and
 * ReportWindowIntensity pick the events in the window, ComputeReportWindow filters the tables for
 * the window, rebuilds the top ten and then puts the tables' filters back, and TFilterRestorer
 * does that restoring even when a step throws. Sort column mapping, configuration defaults and the
 * panel layout are checked last.
 */
#include "support/TestModel.h"
#include "TClientDataSet.h"
#include "TLoadedTables.h"
#include "uReportWindow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Times here are in days, so one second is ONE_SECOND_DAYS and a millisecond is a thousandth of
// it.
constexpr double S = ONE_SECOND_DAYS;
constexpr double F = 45000.0;      // file begin, 2023-03-15 00:00:00
constexpr double E = 45000.5;      // file end, 12:00:00
constexpr double Ms = S / 1000.0;

// Reads the ID field of every record in the data set's current order, so a sorted table yields its
// IDs in sort order.
std::vector<int> IDs(TClientDataSet &t)
{
    std::vector<int> ids;
    for (int r = 0; r < t.RecordCount(); ++r)
        ids.push_back(t.FieldByName("ID")->ValueAt(r).toInt());
    return ids;
}

} // namespace

TEST(ReportWindowTest, PickerRules)
{
    struct TCase {
        const char *sName;
        double dBegin, dEnd, dExpected;
    };
    // A begin at or past the end, or in the same shown second as the end, moves one second before
    // the end; a begin before the file moves to the file begin.
    const TCase begin[] = {
        {"inside stays", F + 10 * S, E, F + 10 * S},
        {"at the end", E, E, E - S},
        {"after the end", E + 5 * S, E, E - S},
        {"same shown second", E + 100 * Ms, E + 500 * Ms, E + 500 * Ms - S},
        {"before the file", F - 100 * S, E, F},
        {"at the file begin", F, E, F},
    };
    for (const TCase &c : begin)
        EXPECT_DOUBLE_EQ(ReportBeginRule(c.dBegin, c.dEnd, F), c.dExpected) << c.sName;

    // An end at or before the begin moves one second past the begin, even past the file end, and
    // that rule wins over clamping to the file end.
    const TCase end[] = {
        {"inside stays", F, E - 10 * S, E - 10 * S},
        {"at the begin", F + 10 * S, F + 10 * S, F + 11 * S},
        {"before the begin", F + 10 * S, F + 5 * S, F + 11 * S},
        {"after the file", F, E + 100 * S, E},
        {"begin at the file end", E, E + 5 * S, E + S},
    };
    for (const TCase &c : end)
        EXPECT_DOUBLE_EQ(ReportEndRule(c.dBegin, c.dEnd, E), c.dExpected) << c.sName;
}

TEST(ReportWindowTest, PickerRulesSettleForAFileShorterThanASecond)
{
    const double fileBegin = F + 10 * S;
    const double fileEnd = fileBegin + 500 * Ms;
    // The file is only half a second long and the begin starts a second before it, so the two
    // rules correct each other in turn.
    double b = fileBegin - S, e = fileEnd;
    // What a picker does: each correction raises the change again.
    for (int round = 0; round < 3; ++round) {
        const double nb = ReportBeginRule(b, e, fileBegin);
        const double ne = ReportEndRule(nb, e, fileEnd);
        if (nb == b && ne == e)
            break;
        b = nb;
        e = ne;
        // Fails if the pair still changes on the third round; when it settles, the begin lies a
        // second before the file end, ahead of the file begin.
        ASSERT_LT(round, 2) << "the rules do not settle";
    }
    EXPECT_LT(b, e);
    EXPECT_DOUBLE_EQ(b, fileEnd - S);
    EXPECT_DOUBLE_EQ(e, fileEnd);
}

TEST(ReportWindowTest, TimeFilteredNotice)
{
    EXPECT_FALSE(IsReportTimeFiltered(F, E, F, E));
    // Differences under a millisecond, as a picker rounds them, do not count as filtering; a whole
    // second does.
    EXPECT_FALSE(IsReportTimeFiltered(F + 0.2 * Ms, E - 0.2 * Ms, F, E)); // as a picker holds it
    EXPECT_TRUE(IsReportTimeFiltered(F, E - S, F, E));
    EXPECT_TRUE(IsReportTimeFiltered(F + S, E, F, E));
}

TEST(ReportWindowTest, IntensityOfTheEventsInTheWindow)
{
    TTestModel model;
    model.Event(1000, 3).Event(2000, 4).Event(3000, 5);
    // Only the third field of each entry, the intensity, matters here; an entry belongs to the
    // event at the same position.
    const std::vector<TEventStats> stats = {{0, 0, 1.5, 0}, {0, 0, 2.25, 0}, {0, 0, 4, 0}};
    // Both ends of the span are inclusive, so all three events count: 1.5 + 2.25 + 4 = 7.75.
    const TReportSpan both{TTestModel::At(1000), TTestModel::At(3000)};
    EXPECT_EQ(ReportWindowEventIDs(EventList, both), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(ReportWindowIntensity(EventList, stats, both), 7.75f);
    const TReportSpan inner{TTestModel::At(1001), TTestModel::At(2999)};
    EXPECT_EQ(ReportWindowEventIDs(EventList, inner), (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(ReportWindowIntensity(EventList, stats, inner), 2.25f);
    EXPECT_FLOAT_EQ(ReportWindowIntensity(EventList, {}, both), 0.f); // no stats: no crash
}

TEST(ReportWindowTest, TablesThroughTheWindowAndBack)
{
    TTestModel model;
    model.Event(1000, 3).Event(2000, 9).Event(3000, 5).Event(4000, 7);
    model.Sensor("Temperature", {{500, 20.f}, {2500, 21.f}});
    // The report reads these shared presence flags; all three acceleration axes must be present
    // for shock data.
    bAccXPresent = bAccYPresent = bAccZPresent = true;
    bTempPresent = true;
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions{});
    // A user filter that ComputeReportWindow must leave as it found it.
    tables.CLDS->SetFilter("ID >= 1");
    tables.CLDS->SetFiltered(true);

    TReportWindowInput in;
    in.dBegin = TTestModel::At(2000); // events exactly at both ends count
    in.dEnd = TTestModel::At(4000);
    in.dFileBegin = TTestModel::At(0);
    in.dFileEnd = TTestModel::At(4000);
    in.iOrderBy = 4; // acceleration max
    in.sDateFormat = "yyyy-mm-dd";
    in.sIntDec = "0.##";
    // The window holds the events at 2000, 3000 and 4000 ms; with ordering by acceleration maximum
    // the top ten lists IDs 1, 3, 2, matching the second Event values 9, 7 and 5.
    const TReportWindowResult r = ComputeReportWindow(tables, in);
    EXPECT_TRUE(r.bTimeFiltered);
    EXPECT_EQ(r.iEventCount, 3);
    EXPECT_FALSE(r.bNoShock);
    EXPECT_EQ(r.sEventsNo, "3");
    EXPECT_EQ(r.iAccelerationImage, IMG_STATUS_ALARM);
    EXPECT_EQ(r.sBeginTime, "2023-03-15 00:00:02");
    EXPECT_EQ(r.sEndTime, "2023-03-15 00:00:04");
    EXPECT_EQ(r.iSortColumn, 3);
    EXPECT_TRUE(r.bTopTenRebuilt);
    EXPECT_EQ(IDs(*tables.ClientDataSet1), (std::vector<int>{1, 3, 2}));
    // The filter as it was, the events in time order.
    EXPECT_EQ(tables.CLDS->Filter(), "ID >= 1");
    EXPECT_TRUE(tables.CLDS->Filtered());
    EXPECT_EQ(tables.CLDS->IndexName(), "TimestampASC");
    EXPECT_FALSE(tables.cldsSensorsGridTemp->Filtered());

    // A window without events keeps the last top ten.
    in.dBegin = TTestModel::At(5000);
    in.dEnd = TTestModel::At(6000);
    const TReportWindowResult empty = ComputeReportWindow(tables, in);
    EXPECT_EQ(empty.iEventCount, 0);
    EXPECT_TRUE(empty.bNoShock);
    EXPECT_EQ(empty.sEventsNo, "0");
    EXPECT_EQ(empty.sTotalIntensity, "0");
    EXPECT_EQ(empty.iAccelerationImage, IMG_STATUS_OK);
    EXPECT_FALSE(empty.bTopTenRebuilt);
    EXPECT_EQ(IDs(*tables.ClientDataSet1), (std::vector<int>{1, 3, 2}));

    // A missing acceleration axis takes the same path with events in the window.
    bAccZPresent = false;
    in.dBegin = TTestModel::At(0);
    in.dEnd = TTestModel::At(4000);
    const TReportWindowResult noAxis = ComputeReportWindow(tables, in);
    // The window now covers the whole file, so bTimeFiltered is false, and four events are found,
    // but without a Z axis the result reports no shock and zero events.
    EXPECT_EQ(noAxis.iEventCount, 4);
    EXPECT_TRUE(noAxis.bNoShock);
    EXPECT_EQ(noAxis.sEventsNo, "0");
    EXPECT_FALSE(noAxis.bTimeFiltered);
}

TEST(ReportWindowTest, FiltersComeBackAfterAFailure)
{
    TClientDataSet t;
    t.AddField("ID", ftInteger);
    t.CreateDataSet();
    t.SetFilter("ID > 2");
    t.SetFiltered(true);
    try {
        // Its destructor puts back the filter text and state that were saved at construction, so
        // the throw below still restores them.
        const TFilterRestorer restore({&t});
        t.SetFiltered(false);
        t.SetFilter("ID < 1");
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(t.Filter(), "ID > 2");
    EXPECT_TRUE(t.Filtered());
}

TEST(ReportWindowTest, SortColumnsConfigurationAndPanel)
{
    const int columns[] = {2, 4, 5, 6, 3};
    // Order choices 0 to 4 map to grid columns 2, 4, 5, 6, 3; any other index gives -1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReportSortColumn(i), columns[i]);
    EXPECT_EQ(ReportSortColumn(5), -1);
    EXPECT_EQ(ReportSortColumn(-1), -1);

    // The configuration defaults read shared flags, so the state is reset before and after to keep
    // other tests apart.
    ResetSharedState();
    bNoShockData = true;
    bLightPresent = true;
    bA3Present = true;
    const TReportConfChoice c = ReportConfDefaults();
    EXPECT_TRUE(c.bShowLogo);
    EXPECT_FALSE(c.bShock);
    EXPECT_FALSE(c.bShockEnabled);
    EXPECT_FALSE(c.bApplyFiltering);
    // The ten sensor boxes follow the report channel order, so Light is index 5 and A3 is index 8;
    // each is checked and enabled only when present.
    const std::array<bool, 10> present = {false, false, false, false, false,
                                          true,  false, false, true,  false};
    EXPECT_EQ(c.Sensor, present);
    EXPECT_EQ(c.SensorEnabled, present);
    ResetSharedState();

    const TReportPanelGeometry low = ReportPanelGeometry(1300, 1000, 300, 100, 900);
    EXPECT_EQ(low.iBoxTop, 0);
    EXPECT_EQ(low.iBoxHeight, 1000);
    EXPECT_EQ(low.iBoxWidth, 900);
    EXPECT_EQ(low.iBoxLeft, 192);
    EXPECT_EQ(low.iLoadingLeft, 492);
    EXPECT_EQ(low.iLoadingTop, 310);
    // A tall panel caps the box at 1200 and centres it: (1400 - 1200) / 2 = 100.
    const TReportPanelGeometry high = ReportPanelGeometry(1300, 1400, 300, 100, 900);
    EXPECT_EQ(high.iBoxTop, 100);
    EXPECT_EQ(high.iBoxHeight, 1200);
    EXPECT_EQ(high.iBoxLeft, 192);
    const TReportPanelGeometry odd = ReportPanelGeometry(931, 1401, 300, 101, 900);
    EXPECT_EQ(odd.iBoxLeft, 7); // (931 - 900) / 2 truncates to 15
    EXPECT_EQ(odd.iBoxTop, 100);
    EXPECT_EQ(odd.iBoxHeight, 1200);
    // A panel narrower than the pages: the box fills it, its left edge stays in view.
    for (const int iWidth : {901, 900, 600}) {
        const TReportPanelGeometry narrow = ReportPanelGeometry(iWidth, 800, 300, 100, 900);
        EXPECT_EQ(narrow.iBoxWidth, std::min(iWidth, 900)) << iWidth;
        EXPECT_EQ(narrow.iBoxLeft, 0) << iWidth;
    }
}
