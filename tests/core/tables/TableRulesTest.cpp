/*
 * Table-driven tests of the grid display rules. CellLook takes a field name, a null flag, a value,
 * a preformatted timestamp text and a TCellContext (display options, alarm limits, current analog
 * names) and returns a branch, a text and an icon. CellNeededWidth and CellTextOrigin turn such a
 * look into a width and a text position. SortIndexBase, NextSortIndexName and SortedTitleColumn
 * map grid columns to index names and the bold header column. RowStepOfKey, IsGridNavigationKey,
 * TWheelSteps and NearestHeldID turn keys, wheel deltas and held IDs into row moves.
 */
#include "uTableRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// One cell input with its expected branch, text and icon; rows with bNull set carry a value that
// must be ignored.
struct TCellCase {
    const char *sName;
    const char *sField;
    bool bNull;
    double dValue;
    bool bAlarmsOn;
    TCellBranch Branch;
    const char *sText;
    int iIcon;
};

// Limits used by every case: humidity 20 .. 30.1, temperature 0 .. 36, acceleration -6 .. 6,
// battery 3 .. 5, A2 0 .. 10.
TAlarmLimits CaseLimits(bool bOn)
{
    TAlarmLimits a;
    a[TAlarmPair::RH] = {20, 30.1};
    a[TAlarmPair::Temp] = {0, 36};
    a[TAlarmPair::Acc] = {-6, 6};
    a[TAlarmPair::Bat] = {3, 5};
    a[TAlarmPair::A2] = {0, 10};
    // bActive controls alarm icons in the Alarm branch only; the temperature cases below still get
    // icons with alarms off.
    a.bActive = bOn;
    return a;
}

// A NaN value must print as "NAN" and get no icon.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Icon 2 marks an alarm value outside its limits, and both bounds count as inside.
// Temperature-like fields, Dew Point included, get 3 above, 4 below and 5 inside. By default two
// decimals are kept with trailing zeros dropped, acceleration keeps three, ToT rounds half away
// from zero to whole msec, and Light rounds to whole lux. "Flow" is slot 1's user name and uses
// the A2 limits 0 .. 10, while the default "A2" is then no column.
const TCellCase CellCases[] = {
    {"humidity inside", "Humidity", false, 25, true, TCellBranch::Alarm, "25 %RH", -1},
    {"humidity rounded", "Humidity", false, 45.678, false, TCellBranch::Alarm, "45.68 %RH", -1},
    {"humidity above, alarms on", "Humidity", false, 45.678, true, TCellBranch::Alarm, "45.68 %RH",
     2},
    {"humidity below, alarms on", "Humidity", false, 19.99, true, TCellBranch::Alarm, "19.99 %RH",
     2},
    {"humidity at min", "Humidity", false, 20, true, TCellBranch::Alarm, "20 %RH", -1},
    // A stored single 30.1 is 30.1000003814..., above the double limit 30.1.
    {"humidity single above max", "Humidity", false, 30.1, true, TCellBranch::Alarm, "30.1 %RH", 2},
    {"humidity 0.01 above max", "Humidity", false, 30.11, true, TCellBranch::Alarm, "30.11 %RH", 2},
    {"humidity above, alarms off", "Humidity", false, 90, false, TCellBranch::Alarm, "90 %RH", -1},
    {"acceleration below", "Acceleration max", false, -6.5, true, TCellBranch::Alarm, "-6.5", 2},
    {"acceleration at max", "Acceleration max", false, 6, true, TCellBranch::Alarm, "6", -1},
    {"acceleration pattern", "Acceleration max", false, 1.23456, true, TCellBranch::Alarm, "1.235",
     -1},
    {"ToT rounds up", "ToT total", false, 12.6, true, TCellBranch::Plain, "13 msec", -1},
    {"ToT half away from zero", "ToT max", false, 2.5, true, TCellBranch::Plain, "3 msec", -1},
    {"IoT never an icon", "IoT total", false, 1e9, true, TCellBranch::Plain, "1000000000", -1},
    {"IoT max half", "IoT max", false, 0.125, true, TCellBranch::Plain, "0.13", -1},
    {"timestamp own text", "Timestamp", false, 45000.5, true, TCellBranch::Timestamp,
     "23-03-15 12:00:00.0", -1},
    {"ID own text", "ID", false, 7, true, TCellBranch::Timestamp, "23-03-15 12:00:00.0", -1},
    {"battery above", "Battery", false, 5.01, true, TCellBranch::Alarm, "5.01 V", 2},
    {"pressure unit", "Pressure", false, 1013.254, false, TCellBranch::Alarm, "1013.25 mbar", -1},
    {"light unit", "Light", false, 120.5, false, TCellBranch::Alarm, "121 lux", -1},
    {"analog by user name", "Flow", false, 10.5, true, TCellBranch::Alarm, "10.5", 2},
    {"analog default name is not a column", "A2", false, 10.5, true, TCellBranch::Default, "", -1},
    {"temperature above, alarms off", "Temp.", false, 36.5, false, TCellBranch::Temperature, "36.5",
     3},
    {"temperature below", "Temp. RH", false, -0.01, false, TCellBranch::Temperature, "-0.01", 4},
    {"temperature at min", "Temp. P", false, 0, false, TCellBranch::Temperature, "0", 5},
    {"temperature at max", "Temp.", false, 36, true, TCellBranch::Temperature, "36", 5},
    {"dew point uses temperature limits", "Dew Point", false, 40, true, TCellBranch::Temperature,
     "40", 3},
    {"dew point without humidity", "Dew Point", false, NaN, true, TCellBranch::Temperature, "NAN",
     -1},
    {"humidity not a number", "Humidity", false, NaN, true, TCellBranch::Alarm, "NAN %RH", -1},
    {"null humidity", "Humidity", true, 99, true, TCellBranch::Default, "", -1},
    {"null temperature", "Temp.", true, 99, true, TCellBranch::Default, "", -1},
    {"other column", "Marker", false, 1, true, TCellBranch::Default, "", -1},
    {"names are case-sensitive", "humidity", false, 99, true, TCellBranch::Default, "", -1},
};

TEST(CellLookTest, TableOfCases)
{
    TDisplayOptions options;
    // Slot 1 is renamed in the options and in the context's analog list alike, so both agree on
    // "Flow".
    options.AnalogNames[1] = QStringLiteral("Flow");
    for (const TCellCase &c : CellCases) {
        SCOPED_TRACE(c.sName);
        const TAlarmLimits limits = CaseLimits(c.bAlarmsOn);
        // The context holds pointers to options and limits, so both must outlive it; limits is
        // rebuilt for each case.
        const TCellContext context{&options, &limits, {"A1", "Flow", "A3", "A4"}};
        // The passed timestamp text is what Timestamp and ID cells show, in place of a formatted
        // value.
        const TCellLook look = CellLook(QString::fromUtf8(c.sField), c.bNull, c.dValue,
                                        QStringLiteral("23-03-15 12:00:00.0"), context);
        EXPECT_EQ(look.Branch, c.Branch);
        EXPECT_EQ(look.sText, QString::fromUtf8(c.sText));
        EXPECT_EQ(look.iIcon, c.iIcon);
    }
}

TEST(CellLookTest, PatternsFollowTheOptions)
{
    TDisplayOptions options;
    // Each pattern replaces the default one: 45 becomes "45.0", 12.6 becomes "12.60", 21.5 rounds
    // to "22", and A4's 0.25 rounds to "0.3".
    options.sRHDec = QStringLiteral("0.0");
    options.sToTDec = QStringLiteral("0.00");
    options.sTempDec = QStringLiteral("0");
    options.AnalogDec[3] = QStringLiteral("0.#");
    const TAlarmLimits limits;
    const TCellContext context{&options, &limits, {"A1", "A2", "A3", "A4"}};
    EXPECT_EQ(CellLook("Humidity", false, 45, {}, context).sText, "45.0 %RH");
    EXPECT_EQ(CellLook("ToT total", false, 12.6, {}, context).sText, "12.60 msec");
    EXPECT_EQ(CellLook("Temp.", false, 21.5, {}, context).sText, "22");
    EXPECT_EQ(CellLook("A4", false, 0.25, {}, context).sText, "0.3");
}

struct TWidthCase {
    const char *sName;
    TCellBranch Branch;
    int iIcon;
    int iTextWidth;
    int iWidth;
};

TEST(CellLookTest, NeededWidths)
{
    // Every shown branch adds 6 pixels to the text width (40 gives 46). An alarm icon adds 16 more
    // (62), and a temperature icon 16 on top of that (30 gives 52). Default needs 0.
    const TWidthCase cases[] = {
        {"alarm without icon", TCellBranch::Alarm, -1, 40, 46},
        {"alarm with icon", TCellBranch::Alarm, 2, 40, 62},
        {"temperature", TCellBranch::Temperature, 5, 30, 52},
        {"temperature without a number", TCellBranch::Temperature, -1, 30, 36},
        {"plain", TCellBranch::Plain, -1, 50, 56},
        {"timestamp", TCellBranch::Timestamp, -1, 120, 126},
        {"default asks nothing", TCellBranch::Default, -1, 120, 0},
    };
    for (const TWidthCase &c : cases) {
        SCOPED_TRACE(c.sName);
        TCellLook look;
        look.Branch = c.Branch;
        look.iIcon = c.iIcon;
        EXPECT_EQ(CellNeededWidth(look, c.iTextWidth), c.iWidth);
    }
}

TEST(CellLookTest, TextOriginIsThreePixelsFromTheRightAndCentred)
{
    // Cell 10..109 wide 100, 20..38 high 19; text 40 x 13: left 110 - 40 - 3, top 20 + 9 - 6.
    EXPECT_EQ(CellTextOrigin(QRect(10, 20, 100, 19), 40, 13), QPoint(67, 23));
    // 0 + 50 - 10 - 3 = 37 across, and 0 + 20 / 2 - 14 / 2 = 3 down.
    EXPECT_EQ(CellTextOrigin(QRect(0, 0, 50, 20), 10, 14), QPoint(37, 3));
}

TEST(SortRulesTest, IndexBases)
{
    const QStringList analog{"A1", "Flow", "A3", "A4"};
    // ID sorts by Timestamp, measures use short bases, and Dew Point loses its space. The user
    // name "Flow" maps to its slot's default "A2", so "A2" itself and Marker give an empty base
    // and do not sort.
    const std::pair<const char *, const char *> cases[] = {{"ID", "Timestamp"},
                                                           {"Timestamp", "Timestamp"},
                                                           {"Acceleration max", "MaxAcc"},
                                                           {"ToT total", "DBC"},
                                                           {"ToT max", "DBCSM"},
                                                           {"IoT total", "Int"},
                                                           {"IoT max", "IntSM"},
                                                           {"Temp.", "Temp."},
                                                           {"Temp. P", "Temp. P"},
                                                           {"Temp. RH", "Temp. RH"},
                                                           {"Humidity", "Humidity"},
                                                           {"Dew Point", "DewPoint"},
                                                           {"Pressure", "Pressure"},
                                                           {"Light", "Light"},
                                                           {"Battery", "Battery"},
                                                           {"A1", "A1"},
                                                           {"Flow", "A2"},
                                                           {"A2", ""},
                                                           {"Marker", ""}};
    for (const auto &[field, base] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(SortIndexBase(QString::fromUtf8(field), analog), QString::fromUtf8(base));
    }
}

TEST(SortRulesTest, ClicksCycleDescAscDesc)
{
    QString index = QStringLiteral("TimestampASC");
    // Repeated clicks on one base alternate Desc and ASC, starting with Desc, because TimestampASC
    // has another base.
    const char *expected[] = {"DBCSMDesc", "DBCSMASC", "DBCSMDesc", "DBCSMASC"};
    for (const char *e : expected) {
        index = NextSortIndexName(index, QStringLiteral("DBCSM"));
        EXPECT_EQ(index, QString::fromLatin1(e));
    }
    // Another column starts again with descending.
    EXPECT_EQ(NextSortIndexName(QStringLiteral("DBCSMDesc"), QStringLiteral("Int")), "IntDesc");
    // With no current index the first click is descending too.
    EXPECT_EQ(NextSortIndexName(QString(), QStringLiteral("Timestamp")), "TimestampDesc");
    EXPECT_EQ(NextSortIndexName(QStringLiteral("TimestampDesc"), QStringLiteral("Timestamp")),
              "TimestampASC");
}

TEST(SortRulesTest, BoldTitleStaysOnTheRememberedColumn)
{
    // Column indexes refer to this list, so 4 is Marker and 7 is past its five entries.
    const QStringList fields{"ID", "Timestamp", "ToT max", "Humidity", "Marker"};
    const QStringList analog{"A1", "A2", "A3", "A4"};
    struct TCase {
        const char *sName;
        int iSortCol;
        int iBold;
    } cases[] = {
        {"nothing clicked", -1, -1},
        {"a measure", 2, 2},
        {"ID", 0, 0},
        {"a sensor", 3, 3},
        {"a column that does not sort", 4, -1},
        {"column beyond a new table's columns", 7, -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        // Only an in-range column whose field sorts stays bold; everything else gives -1.
        EXPECT_EQ(SortedTitleColumn(c.iSortCol, fields, analog), c.iBold);
    }
}

TEST(MoveRulesTest, KeysAndWheel)
{
    // Down and Right step one row forward, Up and Left one back, and other keys give 0.
    EXPECT_EQ(RowStepOfKey(Qt::Key_Down), 1);
    EXPECT_EQ(RowStepOfKey(Qt::Key_Right), 1);
    EXPECT_EQ(RowStepOfKey(Qt::Key_Up), -1);
    EXPECT_EQ(RowStepOfKey(Qt::Key_Left), -1);
    EXPECT_EQ(RowStepOfKey(Qt::Key_PageDown), 0);
    EXPECT_EQ(RowStepOfKey(Qt::Key_Tab), 0);
    // PageDown and Home count as grid navigation even though they step 0 here.
    EXPECT_TRUE(IsGridNavigationKey(Qt::Key_PageDown));
    EXPECT_TRUE(IsGridNavigationKey(Qt::Key_Home));
    EXPECT_FALSE(IsGridNavigationKey(Qt::Key_Tab));
    EXPECT_FALSE(IsGridNavigationKey(Qt::Key_F5));

    TWheelSteps wheel;
    // Deltas are in 120 units per notch, and the sign is inverted: negative means forward.
    EXPECT_EQ(wheel.Add(-120), 1); // one notch down: one row forward
    EXPECT_EQ(wheel.Add(120), -1);
    EXPECT_EQ(wheel.Add(-240), 2);
    EXPECT_EQ(wheel.Add(-60), 0); // half a notch waits
    EXPECT_EQ(wheel.Add(-60), 1);
    EXPECT_EQ(wheel.Add(-60), 0);
    // Had the pending -60 been kept, +120 would total +60 and give 0 instead of -1.
    EXPECT_EQ(wheel.Add(120), -1); // a turn back drops the collected half notch
}

TEST(MoveRulesTest, NearestHeldID)
{
    // Held IDs need not be sorted; the search looks for the nearest held ID strictly beyond iFrom
    // in the given direction.
    const std::vector<int> held{9, 2, 5, 7};
    struct TCase {
        int iFrom, iDirection, iCount;
        std::optional<int> Expected;
    } cases[] = {
        {2, 1, 10, 5},
        {5, 1, 10, 7},
        {9, 1, 10, std::nullopt},
        {7, -1, 10, 5},
        {2, -1, 10, std::nullopt},
        {3, 1, 10, 5},
        {7, 1, 9, std::nullopt},
        {0, 1, 10, 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.iFrom << " dir " << c.iDirection);
        EXPECT_EQ(NearestHeldID(held, c.iFrom, c.iDirection, c.iCount), c.Expected);
    }
    // An empty held list never finds an ID.
    EXPECT_EQ(NearestHeldID({}, 3, 1, 10), std::nullopt);
}

} // namespace
