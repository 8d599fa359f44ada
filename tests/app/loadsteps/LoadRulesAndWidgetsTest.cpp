/*
 * Checks the pure rules and small widgets used by the load steps against hand-worked cases: event
 * point colours and labels, the first navigator window, the acceleration status icon, whether the
 * sensors view is offered, the axis combos and their assignment menus, the top-ten table's column
 * widths and formats, and the report window's date-time pickers. Several tests first set global
 * presence flags or fill a TTestModel. The calls then take EventList, SensorList or those flags as
 * their input.
 */
#include "support/TestModel.h"
#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TLoadedTables.h"
#include "TSensorAxisControls.h"
#include "TTopTenGrid.h"
#include "uEventPoints.h"
#include "uLoadCompletion.h"
#include "uLoadRules.h"
#include "TDateTimeWheelPicker.h"
#include "ufrmReportFiltering.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// ---------------------------------------------------------------------------------------
// Event points

TEST(EventPointColor, GreenStrictlyBetweenTheLimitsRedAtOrOutside)
{
    // One row per peak, with the colour expected when the alarm display is on and the limits are
    // -6 and 6.
    struct TCase {
        double dPeak;
        TColor Expected;
    };
    // A peak just inside either limit gives green, and a peak exactly on or beyond a limit gives
    // red. 6.0f converts to exactly 6.0, so it behaves like the 6.0 case.
    const TCase cases[] = {
        {5.999, clGreen}, {6.0, clRed}, {6.001, clRed}, {-5.999, clGreen},
        {-6.0, clRed},    {-7, clRed},  {0, clGreen},   {double(6.0f), clRed},
    };
    for (const TCase &c : cases) {
        // With the second argument true the colour depends on the limits. With it false, every
        // peak gets EVENT_POINT_COLOR whatever its value.
        EXPECT_EQ(EventPointColor(c.dPeak, true, -6, 6), c.Expected) << c.dPeak;
        EXPECT_EQ(EventPointColor(c.dPeak, false, -6, 6), EVENT_POINT_COLOR) << c.dPeak;
    }
    // A single-precision peak is widened, not rounded: 5.9f lies above a limit of 5.9.
    EXPECT_EQ(EventPointColor(double(5.9f), true, -6, 5.9), clRed);
    // With the limit raised to 5.95, the same widened peak lies strictly inside and turns green.
    EXPECT_EQ(EventPointColor(double(5.9f), true, -6, 5.95), clGreen);
    // The TColor of the plain event colour converts to this RGB triple.
    EXPECT_EQ(TColorToQColor(EVENT_POINT_COLOR), QColor(0x82, 0x9B, 0xFE));
}

// The arguments are the total and maximum of the first pair, then the total and maximum of the
// second, then one format for each pair. The result reads "total (max) - total (max)".
TEST(EventPointLabel, TotalAndMaximumOfToTAndIoT)
{
    // 0.574 under "0.##" gives 0.57, while 0.41 already fits two decimals.
    EXPECT_EQ(EventPointLabel(12, 8, 0.574, 0.41, "0", "0.##"), "12 (8) - 0.57 (0.41)");
    // 12.5 and 7.5 under "0" round up to 13 and 8. Under "0.##" the optional decimals of 1 and 0
    // are dropped.
    EXPECT_EQ(EventPointLabel(12.5, 7.5, 1, 0, "0", "0.##"), "13 (8) - 1 (0)");
    // Zero still fills every fixed digit of each format.
    EXPECT_EQ(EventPointLabel(0, 0, 0, 0, "0.0", "0.000"), "0.0 (0.0) - 0.000 (0.000)");
}

// Only the two totals are shown, joined by " - ", with no bracketed maxima.
TEST(EventPointLabel, TotalsOnlyAfterAPatternChange)
{
    EXPECT_EQ(EventTotalsLabel(12, 0.574, "0", "0.##"), "12 - 0.57");
    // 12.5 under "0.0" keeps its one decimal, while 1 under "0.##" shows bare.
    EXPECT_EQ(EventTotalsLabel(12.5, 1, "0.0", "0.##"), "12.5 - 1");
    EXPECT_EQ(EventTotalsLabel(0, 0, "0.00", "0.000"), "0.00 - 0.000");
}

// ---------------------------------------------------------------------------------------
// First navigator window

TEST(FirstNavigatorWindow, QuarterOfTheSpanCentredOnTheEventCutAtTheEnds)
{
    // Each case gives the key range, the number of events, the key of the centre event and the
    // window expected back.
    struct TCase {
        const char *sName;
        double dMin, dMax;
        int iEvents;
        double dCentre;
        TNavigatorWindow Expected;
    };
    // A span of 100 gives a window 25 wide, 12.5 either side of the centre, so 50 gives
    // 37.5..62.5. Near an end the window is clipped, not shifted: 5 gives 0..17.5 and 95 gives
    // 82.5..100. With fewer than two events the whole range is returned.
    const TCase cases[] = {
        {"centred", 0, 100, 5, 50, {37.5, 62.5}},
        {"cut at the start", 0, 100, 5, 5, {0, 17.5}},
        {"cut at the end", 0, 100, 5, 95, {82.5, 100}},
        {"at the very start", 0, 100, 2, 0, {0, 12.5}},
        {"one event: the whole range", 0, 100, 1, 30, {0, 100}},
        {"no events: the whole range", 10, 20, 0, 0, {10, 20}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FirstNavigatorWindow(c.dMin, c.dMax, c.iEvents, c.dCentre), c.Expected)
            << c.sName;
}

// ---------------------------------------------------------------------------------------
// Status icons

TEST(StatusImages, AccelerationAlarmOnlyStrictlyAboveTheMaximum)
{
    // Two events, with peaks 5 and 6 at keys 0 and 1000.
    TTestModel m;
    m.Event(0, 5).Event(1000, 6);
    // The largest peak, 6, equals the maximum 6.0, so there is no alarm. Lowering the maximum to
    // 5.99 puts that peak strictly above it.
    EXPECT_EQ(AccelerationStatusImage(false, EventList, 6.0), IMG_STATUS_OK);
    EXPECT_EQ(AccelerationStatusImage(false, EventList, 5.99), IMG_STATUS_ALARM);
    // With the first argument true the icon is the absent one, whatever the maximum.
    EXPECT_EQ(AccelerationStatusImage(true, EventList, 0), IMG_STATUS_ABSENT);
    // Below the minimum gives no alarm icon.
    EXPECT_EQ(AccelerationStatusImage(false, EventList, 100), IMG_STATUS_OK);
}

// ---------------------------------------------------------------------------------------
// Sensors view availability

TEST(SensorsViewAvailability, ByTheChannelsOfTheFile)
{
    struct TCase {
        QStringList Channels;
        bool bAvailable;
    };
    // A lone Battery and a lone Marker do not make the view available, alone or together. Any
    // other channel, or a second copy of Battery or Marker, does.
    const TCase cases[] = {
        {{}, false},
        {{"Battery"}, false},
        {{"Marker"}, false},
        {{"Battery", "Marker"}, false},
        {{"Marker", "Battery"}, false},
        {{"Temperature"}, true},
        {{"Battery", "Battery"}, true},
        {{"Battery", "Temperature"}, true},
        {{"Marker", "Marker", "Battery"}, true},
        {{"Battery", "Marker", "RH"}, true},
    };
    for (const TCase &c : cases) {
        TTestModel m;
        // Each case builds its own model and adds one single-sample channel per name.
        for (const QString &name : c.Channels)
            m.Sensor(name, {{0, 1}});
        EXPECT_EQ(IsSensorsViewAvailable(SensorList), c.bAvailable)
            << c.Channels.join(',').toStdString();
    }
}

// ---------------------------------------------------------------------------------------
// Axis combos and assignment menus

TEST(SensorAxisComboItems, NoneThenThePresentChannelsInCodeOrder)
{
    TTestModel m;
    // The presence flags are globals, and setting four of them decides which items follow "None".
    bTempRHPresent = bLightPresent = bA2Present = bBatteryPresent = true;
    // Items come in ascending code order (0, 3, 6, 7, 9), not in the order the flags were set.
    const std::vector<TAxisComboItem> expected = {
        {0, "None", 0}, {3, "Tmp. RH", 1}, {6, "Light", 4}, {7, "Battery", 5}, {9, "A2", 5}};
    EXPECT_EQ(SensorAxisComboItems(), expected);
}

TEST(SensorAxisControls, ButtonsSetTheirAxisComboAndFollowPresence)
{
    TTestModel m;
    QWidget owner;
    TSensorAxisControls c(&owner);
    // Only these two channels are marked present for this test.
    bTempPPresent = bA3Present = true;
    c.FillCombos(SensorAxisComboItems());
    c.EnableByPresence();
    // Each of the four axes gets None plus the two present channels. Its last item carries code
    // 10, the code that the A3 action selects below.
    for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(c.Combo(a)->count(), 3);
        EXPECT_EQ(c.Combo(a)->itemText(1), "Temp. P.");
        EXPECT_EQ(c.Combo(a)->itemData(2).toInt(), 10);
        EXPECT_TRUE(c.TemperatureMenu(a)->isEnabled());
        EXPECT_TRUE(c.AnalogMenu(a)->isEnabled());
        EXPECT_TRUE(c.Button(a, 2)->isEnabled());
        EXPECT_FALSE(c.Button(a, 1)->isEnabled());
        EXPECT_FALSE(c.Button(a, 7)->isEnabled());
        EXPECT_TRUE(c.Button(a, 0)->isEnabled());
    }
    // The assignment actions and sub-menus are found as children of the owner widget by object
    // name.
    ASSERT_NE(owner.findChild<QAction *>("barbtnSensorsSetRightOuterAxisToA3"), nullptr);
    ASSERT_NE(owner.findChild<QMenu *>("barsubSensorsSetLeftOuterToA"), nullptr);
    ASSERT_NE(owner.findChild<QMenu *>("barsubLeftAxisTempCanister"), nullptr);

    // Triggering the A3 action for the right axis selects code 10 in that axis's combo only. The
    // left axis stays at 0, which is None.
    owner.findChild<QAction *>("barbtnSensorsSetRightAxisToA3")->trigger();
    EXPECT_EQ(c.SelectedCode(TSensorAxisControls::RightAxis), 10);
    EXPECT_EQ(c.SelectedCode(TSensorAxisControls::LeftAxis), 0);
    // An absent sensor has no item: nothing changes.
    EXPECT_FALSE(c.SelectCode(TSensorAxisControls::RightAxis, 5));
    EXPECT_EQ(c.SelectedCode(TSensorAxisControls::RightAxis), 10);

    // Clearing the flags and calling EnableByPresence again disables the menus, so enabling
    // follows the flags on each call.
    bTempPPresent = bA3Present = false;
    c.EnableByPresence();
    EXPECT_FALSE(c.TemperatureMenu(0)->isEnabled());
    EXPECT_FALSE(c.AnalogMenu(3)->isEnabled());
}

// ---------------------------------------------------------------------------------------
// The report's top-ten table

TEST(FitColumnWidths, EveryColumnAsWideAsItsWidestTextThenWidened)
{
    // Given holds the set widths, Content the widths the texts need, and iMinTotal the least total
    // width.
    struct TCase {
        std::vector<int> Given, Content;
        int iMinTotal;
        std::vector<int> Widths;
    };
    // Case 1: the larger of each pair gives 40, 120 and 90, total 250, which is at least 200, so
    // they are kept. Case 2: 300 - 250 = 50, spread as 50 / 3 = 16 each, giving 56, 136 and 106
    // (total 298, with the remainder 2 unplaced). Empty content keeps the given widths, and no
    // given columns yields none.
    const TCase Cases[] = {
        {{25, 120, 80}, {40, 100, 90}, 200, {40, 120, 90}},
        {{25, 120, 80}, {40, 100, 90}, 300, {56, 136, 106}},
        {{25, 120}, {}, 0, {25, 120}},
        {{}, {10}, 100, {}},
    };
    for (const TCase &c : Cases)
        EXPECT_EQ(FitColumnWidths(c.Given, c.Content, c.iMinTotal), c.Widths);
}

TEST(WidenColumnsToFit, EvenExtraWidthBelowTheMinimum)
{
    // 45 extra over 7 columns is 6 each (42 in all), reaching 642. The last 3 pixels are not
    // placed.
    std::vector<int> w = {25, 120, 120, 120, 120, 50, 45}; // 600 over 7 columns
    WidenColumnsToFit(w, 645);
    EXPECT_EQ(w, (std::vector<int>{31, 126, 126, 126, 126, 56, 51}));
    // These columns already total 645, so nothing is added.
    std::vector<int> wide = {400, 245};
    WidenColumnsToFit(wide, 645);
    EXPECT_EQ(wide, (std::vector<int>{400, 245}));
    std::vector<int> none;
    WidenColumnsToFit(none, 645);
    EXPECT_TRUE(none.empty());
}

TEST(TopTenGrid, ColumnsFormatsAndTheSortMark)
{
    TTestModel m;
    m.Event(0, 7.25).Event(1000, -9.5); // peaks are absolute values
    TLoadedTables tables;
    TTableLoadOptions o;
    o.iOrderBy = 3;
    tables.LoadZulFileData(o);
    TTopTenGrid grid(tables.ClientDataSet1);
    // The first argument picks the sorted column, here ToT total, descending. The three formats go
    // to the IoT, acceleration and ToT columns, each of which gets a unit and a bracketed second
    // section.
    grid.BuildColumns(3, "0.##", "0.###", "0");
    const auto &cols = grid.Columns();
    ASSERT_EQ(cols.size(), 7u);
    const QStringList fields = {"ID",        "Timestamp", "IoT max",  "Acceleration max",
                                "IoT total", "ToT max",   "ToT total"};
    for (size_t i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i].sField, fields[int(i)]);
        EXPECT_EQ(cols[i].sCaption, fields[int(i)]);
        EXPECT_EQ(cols[i].bSortedDescending, cols[i].sField == "ToT total");
    }
    EXPECT_EQ(cols[2].sDisplayFormat, "0.##;(0.##)");
    EXPECT_EQ(cols[3].sDisplayFormat, "0.### g;(0.### g)");
    EXPECT_EQ(cols[5].sDisplayFormat, "0 msec;(0 msec)");
    // ID and Timestamp get fixed widths of 25 and 120.
    EXPECT_EQ(cols[0].iWidth, 25);
    EXPECT_EQ(cols[1].iWidth, 120);
    // At least its set height, more where ten rows of this font need it.
    EXPECT_GE(grid.height(), TTopTenGrid::GridHeight);

    // The view shows those seven columns in that order, with the sort mark on one.
    QHeaderView *h = grid.cxGrid1DBTableView1->horizontalHeader();
    EXPECT_TRUE(h->isSortIndicatorShown());
    // The header marks the model column holding ToT total, looked up by field name.
    EXPECT_EQ(h->sortIndicatorSection(), grid.Model()->ColumnOfField("ToT total"));
    int shown = 0;
    for (int c = 0; c < grid.Model()->columnCount(); ++c)
        shown += grid.cxGrid1DBTableView1->isColumnHidden(c) ? 0 : 1;
    EXPECT_EQ(shown, 7);
    // Visual position 3 shows the acceleration column.
    EXPECT_EQ(h->logicalIndex(3), grid.Model()->ColumnOfField("Acceleration max"));

    // Acceleration with its unit.
    int negRow = -1;
    // The rows may be sorted, so the row of ID 1 (the -9.5 event, added second) is found by its
    // text.
    for (int r = 0; r < 2; ++r)
        if (grid.CellText(r, 0) == "1")
            negRow = r;
    ASSERT_GE(negRow, 0);
    EXPECT_EQ(grid.CellText(negRow, 3), "9.5 g");
    EXPECT_EQ(grid.CellText(1 - negRow, 3), "7.25 g");

    // -1 selects no sort column, which removes the mark.
    grid.BuildColumns(-1, "0.##", "0.###", "0");
    EXPECT_FALSE(h->isSortIndicatorShown());
}

// ---------------------------------------------------------------------------------------
// The report window's pickers

TEST(ReportFilteringWindow, PickersHoldExactDays)
{
    TfrmReportFiltering w;
    // Values are in days: .25 is six hours, and 1.234 / 86400 adds 1.234 s. Both values must come
    // back unchanged.
    const double begin = 45398.25 + 1.234 / 86400.0, end = 45400.123456789;
    w.SetBeginDateTime(begin);
    w.SetEndDateTime(end);
    EXPECT_EQ(w.BeginDateTime(), begin);
    EXPECT_EQ(w.EndDateTime(), end);
    // The minute wheel turned by one moves the value by a minute, its milliseconds kept.
    for (int i = 0; i < TDateTimeWheels::Minute; ++i)
        QTest::keyClick(w.dtwpReportEndDateTime, Qt::Key_Right);
    // Pressing Right TDateTimeWheels::Minute times steps along to the minute wheel, and Down then
    // turns it by one notch.
    QTest::keyClick(w.dtwpReportEndDateTime, Qt::Key_Down);
    // One minute is 60 / 86400 of a day. The 1e-8 day tolerance is about 0.86 ms, so the
    // sub-second part must survive.
    EXPECT_NEAR(w.EndDateTime(), end + 60.0 / 86400.0, 1e-8);
    // Values no picker can hold are ignored.
    w.SetBeginDateTime(std::nan(""));
    // NaN is refused, and the earlier begin value stays.
    EXPECT_EQ(w.BeginDateTime(), begin);
}
