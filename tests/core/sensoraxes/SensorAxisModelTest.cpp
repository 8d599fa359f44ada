/*
 * Checks the sensor-axis model used by the chart: the two-way table between sensor codes and combo
 * texts with their axis titles, and the assignment of sensors to the four axis slots, in which
 * each sensor sits on at most one axis. TDocument holds that assignment, signals only real changes
 * and clears it for a new file. The remaining tests cover the axis range fitter and the pure rules
 * of the sensors tool: action captions, axis menu titles, click zones around each axis, zoom-lock
 * effects and channel display order.
 */
#include "TDocument.h"
#include "TSensorAxisModel.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using S = TSensorAxisSlot;

TEST(SensorAxisTexts, CodesTextsAndTitles)
{
    const char *const texts[] = {"None",  "Temp.",   "Temp. P.", "Tmp. RH", "Pressure", "RH",
                                 "Light", "Battery", "A1",       "A2",      "A3",       "A4"};
    for (int code = 0; code < 12; ++code) {
        // Codes 0 to 11 map to combo texts and back; the lookup by text is exact and
        // case-sensitive, so near matches give -1.
        EXPECT_EQ(SensorAxisText(code), QString::fromLatin1(texts[code])) << code;
        EXPECT_EQ(SensorAxisCodeOfText(QString::fromLatin1(texts[code])), code) << code;
    }
    EXPECT_EQ(SensorAxisCodeOfText(QStringLiteral("temp.")), -1);
    EXPECT_EQ(SensorAxisCodeOfText(QStringLiteral("Temperature")), -1);
    EXPECT_EQ(SensorAxisText(12), QString());

    const std::array<QString, 4> names{"Door", "A2", "Fuel level", "A4"};
    // Code 0 gives a single space as its title; codes 8 to 11 take the analog name at index code -
    // 8.
    EXPECT_EQ(SensorAxisTitle(0, names), QStringLiteral(" "));
    EXPECT_EQ(SensorAxisTitle(1, names), QString::fromUtf8("Temperature (\u00B0C)"));
    EXPECT_EQ(SensorAxisTitle(2, names), QString::fromUtf8("Temperature P. (\u00B0C)"));
    EXPECT_EQ(SensorAxisTitle(3, names), QString::fromUtf8("Temperature RH (\u00B0C)"));
    EXPECT_EQ(SensorAxisTitle(4, names), QStringLiteral("Pressure (mbar)"));
    EXPECT_EQ(SensorAxisTitle(5, names), QStringLiteral("Humidity (%RH)"));
    EXPECT_EQ(SensorAxisTitle(6, names), QStringLiteral("Light (lux)"));
    EXPECT_EQ(SensorAxisTitle(7, names), QStringLiteral("Battery (V)"));
    EXPECT_EQ(SensorAxisTitle(8, names), QStringLiteral("Door"));
    EXPECT_EQ(SensorAxisTitle(10, names), QStringLiteral("Fuel level"));
}

TEST(SensorAxisAssignment, NoAxisHoldsASensorTwice)
{
    TSensorAxisAssignment m;
    EXPECT_TRUE(m.IsEmpty());
    // AxisOf returns the slot index, in the order LeftInner 0, LeftOuter 1, RightInner 2,
    // RightOuter 3.
    m.Assign(S::LeftOuter, 4);
    EXPECT_EQ(m.AxisOf(4), 1);
    // Pressure moves to the right inner axis; the left outer axis is left empty.
    const auto changed = m.Assign(S::RightInner, 4);
    // The changed slots come back with the target slot first, then the slot the sensor left.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], S::RightInner);
    EXPECT_EQ(changed[1], S::LeftOuter);
    EXPECT_EQ(m.Code(S::LeftOuter), 0);
    EXPECT_EQ(m.Code(S::RightInner), 4);
    // A sensor on an axis that held another replaces it; the other is parked.
    m.Assign(S::RightInner, 1);
    EXPECT_EQ(m.AxisOf(4), -1);
    EXPECT_EQ(m.AxisOf(1), 2);
    m.Assign(S::LeftInner, 8);
    m.Assign(S::RightOuter, 11);
    m.Assign(S::LeftOuter, 8);
    EXPECT_EQ(m.Code(S::LeftInner), 0);
    EXPECT_EQ(m.Code(S::LeftOuter), 8);
    // None never clears the other axes; codes outside the table change nothing.
    EXPECT_TRUE(m.Assign(S::LeftInner, 0).empty());
    EXPECT_TRUE(m.Assign(S::LeftInner, 12).empty());
    EXPECT_TRUE(m.Assign(S::LeftInner, -1).empty());
    EXPECT_EQ(m.Code(S::RightOuter), 11);
    m.Reset();
    EXPECT_TRUE(m.IsEmpty());
}

TEST(SensorAxisAssignment, DocumentHoldsItAndEveryLoadClearsIt)
{
    TDocument doc;
    QSignalSpy spy(&doc, &TDocument::SensorAxesChanged);
    doc.AssignSensorToAxis(S::RightOuter, 7);
    // Assigning the same sensor to the same slot again emits no second signal.
    doc.AssignSensorToAxis(S::RightOuter, 7);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(doc.SensorAxes().Code(S::RightOuter), 7);
    doc.ResetForNewFile();
    EXPECT_TRUE(doc.SensorAxes().IsEmpty());
}

// One fitter case: the input values, the optional minimum and maximum lines, and the axis ends
// expected.
struct TFitCase {
    const char *sName;
    std::vector<double> Values;
    TFitLine Min, Max;
    double dMin, dMax;
};

TEST(FitSensorAxis, Table)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const TFitCase cases[] = {
        {"20 .. 25, no lines", {20, 22, 25}, {}, {}, 12.25, 28.05},
        {"constant 7", {7, 7, 7}, {}, {}, 1.96, 12.24},
        {"negative, wide", {-30, -20, -10}, {}, {}, -30.6, -9.8},
        {"active max above", {20, 25}, {}, {true, 30}, 12.25, 30.6},
        {"active min at 0", {20, 25}, {true, 0}, {}, 0, 28.05},
        {"inactive lines do not count", {20, 25}, {false, -100}, {false, 100}, 12.25, 28.05},
        {"empty", {}, {}, {}, -5.1, 5.1},
        {"wide positive", {100, 200}, {}, {}, 98, 204},
        {"only NaN counts as empty", {nan, nan}, {}, {}, -5.1, 5.1},
        {"NaN and infinities left out", {nan, 20, inf, 25, -inf}, {}, {}, 12.25, 28.05},
        {"NaN line ignored", {20, 25}, {true, nan}, {true, nan}, 12.25, 28.05},
    };
    for (const TFitCase &c : cases) {
        // NaN and infinite values are dropped before fitting; with nothing left the span counts as
        // empty, and the axis falls back to -5.1 to 5.1.
        const TValueSpan span = FiniteValueSpan(c.Values.data(), c.Values.size());
        // Only an active line with a finite value widens the range: an active maximum of 30 lifts
        // the top to 30.6, and an active minimum of 0 puts the bottom at 0.
        const TAxisRange r = FitSensorAxisRange(span, c.Min, c.Max);
        EXPECT_NEAR(r.dMin, c.dMin, 1e-9) << c.sName;
        EXPECT_NEAR(r.dMax, c.dMax, 1e-9) << c.sName;
        EXPECT_TRUE(std::isfinite(r.dMin) && std::isfinite(r.dMax)) << c.sName;
    }
}

TEST(SensorsToolRules, Captions)
{
    // Toggle actions show the opposite of their state, Hide when shown and Show when hidden; the
    // lock and zoom-lock actions read Lock when true, and an action outside these rules gets an
    // empty caption.
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorsToolsIndicator", true), "Hide Indicator");
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorsToolsIndicator", false), "Show Indicator");
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorIndicatorMouseLock", true), "Lock Indicator");
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorIndicatorMouseLock", false), "Unlock Indicator");
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorsToolsPoints", false), "Show Points");
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorsToolsNearest", true), "Hide Nearest");
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorsAZoomRightII", true), "Lock Zoom");
    EXPECT_EQ(TSensorsToolRules::Caption("actSensorsAZoomLeftI", false), "Unlock Zoom");
    EXPECT_EQ(TSensorsToolRules::Caption("actShockShowX", true), QString());
}

TEST(SensorsToolRules, AxisMenuTitlesNameThePlaceAndTheSensor)
{
    const std::array<QString, 4> names{QStringLiteral("Door"), QString(), QStringLiteral(" "),
                                       QStringLiteral("Tilt")};
    struct TCase {
        TSensorAxisSlot Axis;
        int iCode;
        const char *sTitle;
    };
    // Code 0 and unknown codes read "no sensor"; an analog name that is empty or blank falls back
    // to the combo text.
    const TCase cases[] = {
        {TSensorAxisSlot::LeftInner, 1, "Left Axis: Temperature (°C)"},
        {TSensorAxisSlot::LeftOuter, 4, "Left Outer Axis: Pressure (mbar)"},
        {TSensorAxisSlot::RightInner, 5, "Right Axis: Humidity (%RH)"},
        {TSensorAxisSlot::RightOuter, 0, "Right Outer Axis: no sensor"},
        {TSensorAxisSlot::RightOuter, 8, "Right Outer Axis: Door"},
        // An analog channel without a name of its own goes by its combo text.
        {TSensorAxisSlot::LeftInner, 9, "Left Axis: A2"},
        {TSensorAxisSlot::LeftInner, 10, "Left Axis: A3"},
        {TSensorAxisSlot::LeftInner, 99, "Left Axis: no sensor"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TSensorsToolRules::AxisMenuTitle(c.Axis, c.iCode, names).toStdString(),
                  std::string(c.sTitle))
            << c.iCode;
}

TEST(SensorsToolRules, ZoomLockItemsShowTheLockBesideTheCaption)
{
    // The caption and the lock state are joined by a tab: true reads "follows zoom", false reads
    // "zoom locked".
    EXPECT_EQ(TSensorsToolRules::ZoomLockItemText("Lock Zoom", true), "Lock Zoom\tfollows zoom");
    EXPECT_EQ(TSensorsToolRules::ZoomLockItemText("Unlock Zoom", false),
              "Unlock Zoom\tzoom locked");
}

TEST(SensorsToolRules, HotZoneBoundaries)
{
    // Axes at 75, 24, 1236 and 1287 px.
    const std::array<double, 4> p{75, 24, 1236, 1287};
    struct TCase {
        double dX;
        int iAxis;
    };
    // The zones are lopsided: the axis at 75 takes 70 to 78, the one at 24 takes 19 to 27, the one
    // at 1236 takes 1237 to 1242 and the one at 1287 takes 1284 to 1293, each bound inclusive.
    const TCase cases[] = {{69, -1},   {70, 0},   {78, 0},    {79, -1},   {18, -1},  {19, 1},
                           {27, 1},    {28, -1},  {1236, -1}, {1237, 2},  {1242, 2}, {1243, -1},
                           {1283, -1}, {1284, 3}, {1293, 3},  {1294, -1}, {500, -1}};
    for (const TCase &c : cases)
        EXPECT_EQ(TSensorsToolRules::HotZoneAxis(c.dX, p), c.iAxis) << c.dX;
    // Overlapping zones go to the first axis in slot order.
    EXPECT_EQ(TSensorsToolRules::HotZoneAxis(100, {100, 100, 100, 100}), 0);
}

TEST(SensorsToolRules, ZoomLockTable)
{
    using E = TSensorsToolRules::TZoomEffect;
    struct TCase {
        std::array<bool, 4> Locks;
        std::array<E, 4> Effects;
    };
    // A locked slot always zooms to the rectangle; an unlocked slot 0 scales automatically, and
    // any other unlocked slot keeps its range.
    const TCase cases[] = {
        {{true, true, true, true},
         {E::ToRectangle, E::ToRectangle, E::ToRectangle, E::ToRectangle}},
        {{true, false, true, true}, {E::ToRectangle, E::Keep, E::ToRectangle, E::ToRectangle}},
        {{false, true, true, true}, {E::Automatic, E::ToRectangle, E::ToRectangle, E::ToRectangle}},
        {{false, false, false, false}, {E::Automatic, E::Keep, E::Keep, E::Keep}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TSensorsToolRules::ZoomEffects(c.Locks), c.Effects);
}

TEST(SensorsToolRules, ColorFormsAndValueRowOrder)
{
    using K = TChannelKind;
    // Every channel but the four analog ones uses the long color form.
    for (K k : {K::Temp, K::TempP, K::TempRH, K::Pressure, K::RH, K::Light, K::Battery})
        EXPECT_TRUE(TSensorsToolRules::LongColorForm(k));
    for (K k : {K::A1, K::A2, K::A3, K::A4})
        EXPECT_FALSE(TSensorsToolRules::LongColorForm(k));
    // The value rows start with Battery, put Pressure third and Temp fifth, and end with A4 at
    // index 10.
    const auto &o = TSensorsToolRules::ValueRowOrder();
    EXPECT_EQ(o[0], K::Battery);
    EXPECT_EQ(o[2], K::Pressure);
    EXPECT_EQ(o[4], K::Temp);
    EXPECT_EQ(o[10], K::A4);
}

} // namespace
