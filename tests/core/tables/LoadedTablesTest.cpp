/*
 * Tests how TLoadedTables builds its client datasets from the events and sensor channels that
 * TTestModel sets up. They cover which fields and indexes exist for the channels present, the
 * values in the event, card, sensor and battery rows, the top-ten order, the maximum IoT event,
 * the progress texts and what a reload leaves behind. The free helpers CalcDewPoint,
 * TableDewPoint, ResolveAnalogChannelNames, SetChannelPresenceFlags and CopyRecordFields are also
 * tested on their own. Several tests clear SensorList or EventList between loads, or preset the
 * globals iMaxIoTEventID and bRHPresent, so they depend on each load overwriting that shared
 * state.
 */
#include "support/TestModel.h"
#include "TClientDataSet.h"
#include "TLoadedTables.h"
#include "uTChartTools.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace
{

// Field names in field order, so a test can compare a table's whole layout with one QStringList.
QStringList FieldNames(const TClientDataSet &t)
{
    QStringList names;
    for (int i = 0; i < t.FieldCount(); ++i)
        names << t.Fields(i)->FieldName();
    return names;
}

// Index definition names in definition order; the list is empty when the table has no index
// definitions.
QStringList IndexNames(const TClientDataSet &t)
{
    QStringList names;
    for (int i = 0; i < t.IndexDefs().Count(); ++i)
        names << t.IndexDefs().Items(i).Name;
    return names;
}

// The values of one field in the table's current order.
std::vector<QVariant> Column(TClientDataSet &t, const QString &sField)
{
    // Values are read by row number, so the vector follows whatever index is active when the
    // helper is called.
    std::vector<QVariant> values;
    TField *f = t.FieldByName(sField);
    for (int r = 0; r < t.RecordCount(); ++r)
        values.push_back(f->ValueAt(r));
    return values;
}

// Converts the ID column to ints, so that sort tests can compare the row order directly.
std::vector<int> IDs(TClientDataSet &t)
{
    std::vector<int> ids;
    for (const QVariant &v : Column(t, QStringLiteral("ID")))
        ids.push_back(v.toInt());
    return ids;
}

// The seven fields that start every event table; the tests append the channel fields they expect
// after these.
const QStringList EventBase = {"ID",      "Timestamp", "Acceleration max", "ToT total",
                               "ToT max", "IoT total", "IoT max"};

// Records one entry in Texts and one in Positions per callback call, so both vectors grow
// together.
struct TProgressLog {
    QStringList Texts;
    std::vector<int> Positions;
    TLoadedTables::TProgress Callback()
    {
        // The lambda captures this, so the log must outlive the load that calls it.
        return [this](const QString &s, int p) {
            Texts << s;
            Positions.push_back(p);
        };
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Dew point

TEST(CalcDewPoint, MagnusFormulaValues)
{
    struct TCase {
        float T, RH, dExpected, dTolerance;
    };
    // Each case gives temperature in °C, relative humidity in %, and the expected dew point with a
    // 0.001 tolerance. Even at 100 % the result is only close to T (19.9991 for 20 °C).
    const TCase cases[] = {
        {20, 50, 9.2535f, 0.001f},  {20, 100, 19.9991f, 0.001f},  {0, 100, 0.0f, 0.001f},
        {30, 80, 26.1591f, 0.001f}, {-10, 60, -16.2736f, 0.001f},
    };
    for (const TCase &c : cases)
        EXPECT_NEAR(CalcDewPoint(c.T, c.RH), c.dExpected, c.dTolerance) << c.T << " " << c.RH;
}

TEST(CalcDewPoint, NoDewPointWithoutHumidityOrForBadInput)
{
    const float nan = std::nanf("");
    // Zero or negative humidity, NaN in either argument, and the listed temperatures must all
    // count as having no dew point.
    for (auto [t, rh] : std::vector<std::pair<float, float>>{
             {20, 0}, {20, -5}, {20, nan}, {nan, 50}, {-237.7f, 50}, {INFINITY, 50}}) {
        // CalcDewPoint reports no dew point as NaN, while TableDewPoint returns an empty optional,
        // which lets table rows stay null instead of holding NaN.
        EXPECT_TRUE(std::isnan(CalcDewPoint(t, rh))) << t << " " << rh;
        EXPECT_FALSE(TableDewPoint(t, rh).has_value()) << t << " " << rh;
    }
}

TEST(CalcDewPoint, TableValueIsRoundedToTwoDecimals)
{
    struct TCase {
        float T, RH, fExpected;
    };
    // Unrounded: 9.2535, 12.9308, 26.1591, -16.2736.
    const TCase cases[] = {{20, 50, 9.25f}, {21, 60, 12.93f}, {30, 80, 26.16f}, {-10, 60, -16.27f}};
    // Rounding is to the nearest hundredth: for example 12.9308 becomes 12.93 and -16.2736 becomes
    // -16.27.
    for (const TCase &c : cases) {
        const auto v = TableDewPoint(c.T, c.RH);
        ASSERT_TRUE(v.has_value()) << c.T << " " << c.RH;
        // EXPECT_FLOAT_EQ allows only a few ULPs, so the rounded float must match the literal
        // almost exactly.
        EXPECT_FLOAT_EQ(*v, c.fExpected) << c.T << " " << c.RH;
    }
}

// ---------------------------------------------------------------------------------------
// Analog channel names

TEST(ResolveAnalogChannelNames, EmptyOrClashingNamesFallBack)
{
    struct TCase {
        QStringList In, Out;
    };
    // Distinct, non-blank names are kept as written, punctuation included. A blank or whitespace
    // name falls back to its slot's "A<n>". A name that repeats an earlier one ignoring case
    // ("strain") also falls back. So does a name that is another slot's default ("A2" in slot 1)
    // or that matches a fixed column ignoring case ("timestamp", "Battery"). An empty input yields
    // all four defaults.
    const TCase cases[] = {
        {{"A1", "A2", "A3", "A4"}, {"A1", "A2", "A3", "A4"}},
        {{"Strain", "A2", "A3", "A4"}, {"Strain", "A2", "A3", "A4"}},
        {{"", "  ", "A3", "A4"}, {"A1", "A2", "A3", "A4"}},
        {{"Strain", "strain", "A3", "A4"}, {"Strain", "A2", "A3", "A4"}},
        {{"A2", "A1", "x", "y"}, {"A1", "A2", "x", "y"}},
        {{"Temp.", "ID", "timestamp", "Dew Point"}, {"A1", "A2", "A3", "A4"}},
        {{"Battery", "Light", "Pressure", "Humidity"}, {"A1", "A2", "A3", "A4"}},
        {{"Volt;age", "[x]", "a'b", "A4"}, {"Volt;age", "[x]", "a'b", "A4"}},
        {{}, {"A1", "A2", "A3", "A4"}},
    };
    for (const TCase &c : cases) {
        const QStringList out = ResolveAnalogChannelNames(c.In);
        EXPECT_EQ(out, c.Out) << c.In.join('|').toStdString();
        // Never empty, never two alike.
        QStringList lower;
        for (const QString &s : out)
            lower << s.toLower();
        lower.removeDuplicates();
        // Four distinct lowercase names also proves that every input, including the empty list,
        // yields exactly four names.
        EXPECT_EQ(lower.size(), 4);
    }
}

TEST(LoadedTables, ClashingAnalogNamesNeverAbortTheLoad)
{
    TTestModel m;
    m.Event(1000, 7).Sensor("A1", {{0, 1}}).Sensor("A2", {{0, 2}}).Sensor("Temperature", {{0, 20}});
    TLoadedTables tables;
    TTableLoadOptions o;
    // By the rules above this resolves to A1 .. A4, so the loaded fields are Temp., A1 and A2. A3
    // and A4 have no channel and therefore no field.
    o.AnalogNames = ResolveAnalogChannelNames({"Temp.", "temp.", "", "A4"});
    ASSERT_NO_THROW(tables.LoadZulFileData(o));
    EXPECT_EQ(FieldNames(*tables.CLDS), EventBase + QStringList({"Temp.", "A1", "A2"}));
}

// ---------------------------------------------------------------------------------------
// Presence flags

TEST(SetChannelPresenceFlags, OnlyChannelsWithSamplesCount)
{
    // RH has no samples and must count as absent. "temperature p" differs from the known name only
    // in case, so it sets no flag.
    TTestModel m;
    m.Sensor("Temperature", {{0, 1}})
        .Sensor("RH", {})
        .Sensor("L", {{0, 5}})
        .Sensor("Marker", {{0, 1}})
        .Sensor("A3", {{0, 1}})
        .Sensor("temperature p", {{0, 1}}); // names are exact
    bRHPresent = true;                      // from an earlier file
    // Each call sets or clears every flag; the stale bRHPresent shows that a flag left over from
    // an earlier file is cleared.
    SetChannelPresenceFlags(SensorList);
    EXPECT_TRUE(bTempPresent);
    EXPECT_FALSE(bRHPresent);
    EXPECT_TRUE(bLightPresent);
    EXPECT_FALSE(bTempPPresent);
    EXPECT_FALSE(bA1Present);
    EXPECT_TRUE(bA3Present);
    EXPECT_FALSE(bBatteryPresent);
}

// ---------------------------------------------------------------------------------------
// Field and index lists

TEST(LoadedTables, FieldsFollowTheChannelsPresent)
{
    // For each case: the channels to add, the fields expected after EventBase in the event tables,
    // and the fields expected after ID and Timestamp in the sensor table.
    struct TCase {
        const char *sName;
        QStringList Channels;
        QStringList EventFields, SensorFields;
    };
    // Field order is fixed whatever order the channels come in: the "all channels" case adds them
    // in reverse. The sensor table puts Pressure before Light and never holds Battery. Dew Point
    // needs both "Temperature" and "RH"; "Temperature p" with RH is not enough. Marker never gives
    // a field.
    const TCase cases[] = {
        {"temperature and humidity, no light",
         {"Temperature", "RH"},
         {"Temp.", "Humidity", "Dew Point"},
         {"Temp.", "Humidity", "Dew Point"}},
        {"all channels",
         {"A4", "A3", "A2", "A1", "Battery", "Pressure", "L", "RH", "Temperature RH",
          "Temperature p", "Temperature", "Marker"},
         {"Temp.", "Temp. P", "Temp. RH", "Humidity", "Dew Point", "Light", "Pressure", "Battery",
          "A1", "A2", "A3", "A4"},
         {"Temp.", "Temp. P", "Temp. RH", "Humidity", "Dew Point", "Pressure", "Light", "A1", "A2",
          "A3", "A4"}},
        {"humidity without temperature: no dew point",
         {"RH", "Temperature p"},
         {"Temp. P", "Humidity"},
         {"Temp. P", "Humidity"}},
        {"battery and marker only", {"Battery", "Marker"}, {"Battery"}, {}},
        {"no channels", {}, {}, {}},
    };
    for (const TCase &c : cases) {
        TTestModel m;
        // One event at 10 ms with a 7 g peak gives the event tables a row.
        m.Event(10, 7);
        for (const QString &ch : c.Channels)
            m.Sensor(ch, {{0, 10}, {1000, 20}});
        TLoadedTables tables;
        tables.LoadZulFileData(TTableLoadOptions());
        // CLDS, ClientDataSet1 and ClientDataSet4 share one layout.
        EXPECT_EQ(FieldNames(*tables.CLDS), EventBase + c.EventFields) << c.sName;
        EXPECT_EQ(FieldNames(*tables.ClientDataSet1), EventBase + c.EventFields) << c.sName;
        EXPECT_EQ(FieldNames(*tables.ClientDataSet4), EventBase + c.EventFields) << c.sName;
        EXPECT_EQ(FieldNames(*tables.cldsSensorsGridTemp),
                  QStringList({"ID", "Timestamp"}) + c.SensorFields)
            << c.sName;
        // The cards table has the same fields for every case, even with no channels, under its own
        // names ("Date and Time", "Chart") and without analog fields.
        EXPECT_EQ(FieldNames(*tables.ClientDataSet2),
                  QStringList({"ID", "Date and Time", "Acceleration max", "ToT total", "ToT max",
                               "IoT total", "IoT max", "Chart", "Temperature",
                               "Temperature (Pressure)", "Temperature (Humidity)", "Humidity",
                               "Dew Point", "Light", "Pressure", "Battery"}))
            << c.sName;
        // The event fields are required; the channel fields of the other tables are not.
        for (int i = 0; i < tables.CLDS->FieldCount(); ++i) {
            TField *f = tables.CLDS->Fields(i);
            // In CLDS the channel fields are required as well; only Dew Point is not, because rows
            // without a dew point leave it null.
            EXPECT_EQ(f->Required(), f->FieldName() != "Dew Point") << f->FieldName().toStdString();
        }
    }
}

TEST(LoadedTables, IndexDefinitionsInOrder)
{
    TTestModel m;
    m.Event(10, 7);
    // A1 and A4 are the only analog channels, and AnalogNames renames them to Strain and Volt.
    for (const char *ch : {"A1", "Battery", "Pressure", "L", "RH", "Temperature RH",
                           "Temperature p", "Temperature", "A4"})
        m.Sensor(ch, {{0, 10}});
    TLoadedTables tables;
    TTableLoadOptions o;
    o.AnalogNames = {"Strain", "A2", "A3", "Volt"};
    tables.LoadZulFileData(o);
    // Each sortable column gets a Desc then ASC pair. The measures come first under their base
    // names, then ID, Timestamp and the channels present. Dew Point's index base has no space, and
    // A2 and A3 get no pair because they have no channel.
    const QStringList events = {
        "MaxAccDesc",    "MaxAccASC",    "DBCDesc",     "DBCASC",     "IntDesc",      "IntASC",
        "DBCSMDesc",     "DBCSMASC",     "IntSMDesc",   "IntSMASC",   "IDDesc",       "IDASC",
        "TimestampDesc", "TimestampASC", "Temp.Desc",   "Temp.ASC",   "Temp. PDesc",  "Temp. PASC",
        "Temp. RHDesc",  "Temp. RHASC",  "LightDesc",   "LightASC",   "PressureDesc", "PressureASC",
        "HumidityDesc",  "HumidityASC",  "BatteryDesc", "BatteryASC", "DewPointDesc", "DewPointASC",
        "A1Desc",        "A1ASC",        "A4Desc",      "A4ASC"};
    EXPECT_EQ(IndexNames(*tables.CLDS), events);
    EXPECT_EQ(IndexNames(*tables.ClientDataSet4), events);
    // The top-ten and cards tables carry no index definitions.
    EXPECT_TRUE(IndexNames(*tables.ClientDataSet1).isEmpty());
    EXPECT_TRUE(IndexNames(*tables.ClientDataSet2).isEmpty());
    // The sensor table starts at Timestamp, has no ID or measure pairs, and places A1 and A4
    // before Humidity and DewPoint.
    EXPECT_EQ(IndexNames(*tables.cldsSensorsGridTemp),
              QStringList({"TimestampDesc", "TimestampASC", "Temp.Desc",    "Temp.ASC",
                           "Temp. PDesc",   "Temp. PASC",   "Temp. RHDesc", "Temp. RHASC",
                           "LightDesc",     "LightASC",     "PressureDesc", "PressureASC",
                           "A1Desc",        "A1ASC",        "A4Desc",       "A4ASC",
                           "HumidityDesc",  "HumidityASC",  "DewPointDesc", "DewPointASC"}));
    // The battery table sorts only by Timestamp and Battery.
    EXPECT_EQ(IndexNames(*tables.cldsSensorsGridBattery),
              QStringList({"TimestampDesc", "TimestampASC", "BatteryDesc", "BatteryASC"}));

    // The user's name is the field; the index keeps the channel's own name.
    EXPECT_NE(tables.CLDS->FindField("Strain"), nullptr);
    // The index keeps the channel name A1 but sorts the field named Strain.
    EXPECT_EQ(tables.CLDS->IndexDefs().Find("A1Desc")->Fields, QStringList{"Strain"});
    EXPECT_EQ(tables.CLDS->IndexDefs().Find("A4ASC")->Fields, QStringList{"Volt"});
    // After a load the two event tables are positioned in time order, while the sensor tables have
    // no active index and keep their load order.
    EXPECT_EQ(tables.CLDS->IndexName(), "TimestampASC");
    EXPECT_EQ(tables.ClientDataSet4->IndexName(), "TimestampASC");
    EXPECT_EQ(tables.cldsSensorsGridTemp->IndexName(), "");
    EXPECT_EQ(tables.cldsSensorsGridBattery->IndexName(), "");
}

TEST(LoadedTables, AnalogFieldSortsByItsIndexes)
{
    TTestModel m;
    // The events at 0, 1 and 2 s meet A1 samples at the same times, so the Strain values by ID are
    // 5, 9 and 1. Descending gives 1, 0, 2; ascending gives 2, 0, 1.
    m.Event(0, 7).Event(1000, 8).Event(2000, 9);
    m.Sensor("A1", {{0, 5}, {1000, 9}, {2000, 1}});
    TLoadedTables tables;
    TTableLoadOptions o;
    o.AnalogNames = {"Strain", "A2", "A3", "A4"};
    tables.LoadZulFileData(o);
    tables.CLDS->SetIndexName("A1Desc");
    EXPECT_EQ(IDs(*tables.CLDS), (std::vector<int>{1, 0, 2}));
    tables.CLDS->SetIndexName("A1ASC");
    EXPECT_EQ(IDs(*tables.CLDS), (std::vector<int>{2, 0, 1}));
}

// ---------------------------------------------------------------------------------------
// Rows

TEST(LoadedTables, EventRowsHoldTheEventsValues)
{
    TTestModel m;
    m.Event(60000, 7.5).Event(120000, 9);
    // The samples are at 0 s, 61 s and 200 s; the event at 60 s is 1 s from the 61 s sample and 60
    // s from the 0 s one.
    m.Sensor("Temperature", {{0, 20}, {61000, 21}, {200000, 22}});
    m.Sensor("RH", {{0, 50}, {61000, 0}, {200000, 55}});
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    TClientDataSet &t = *tables.CLDS;
    ASSERT_EQ(t.RecordCount(), 2);
    t.First();
    EXPECT_EQ(t.FieldByName("ID")->AsInteger(), 0);
    EXPECT_DOUBLE_EQ(t.FieldByName("Timestamp")->AsDateTime(), TTestModel::At(60000));
    EXPECT_FLOAT_EQ(float(t.FieldByName("Acceleration max")->AsFloat()), 7.5f);
    // Three samples of 7.5 g at 0, 1, 2 ms: above 6 g for 2 ms in one run, and
    // (6.5 + 6.5) / 2 g·ms over 1 g in each of the two steps.
    EXPECT_FLOAT_EQ(float(t.FieldByName("ToT total")->AsFloat()), 2);
    EXPECT_FLOAT_EQ(float(t.FieldByName("ToT max")->AsFloat()), 2);
    EXPECT_FLOAT_EQ(float(t.FieldByName("IoT total")->AsFloat()), 13);
    EXPECT_FLOAT_EQ(float(t.FieldByName("IoT max")->AsFloat()), 13);
    // The nearest sample: 61 s for an event at 60 s.
    EXPECT_FLOAT_EQ(float(t.FieldByName("Temp.")->AsFloat()), 21);
    // Humidity 0 there: no dew point, and no NaN either.
    EXPECT_FLOAT_EQ(float(t.FieldByName("Humidity")->AsFloat()), 0);
    EXPECT_TRUE(t.FieldByName("Dew Point")->IsNull());
    t.Next();
    // The event at 120 s is 59 s from the 61 s sample and 80 s from the 200 s one, so it also
    // takes 21 and the humidity 0.
    EXPECT_FLOAT_EQ(float(t.FieldByName("Temp.")->AsFloat()), 21);
    EXPECT_TRUE(t.FieldByName("Dew Point")->IsNull());

    // The same event on its card, where the humidity at 120 s is again the 61 s sample.
    TClientDataSet &c = *tables.ClientDataSet2;
    ASSERT_EQ(c.RecordCount(), 2);
    c.First();
    EXPECT_DOUBLE_EQ(c.FieldByName("Date and Time")->AsDateTime(), TTestModel::At(60000));
    EXPECT_FLOAT_EQ(float(c.FieldByName("Temperature")->AsFloat()), 21);
    EXPECT_TRUE(c.FieldByName("Dew Point")->IsNull());
    // There is no L channel, so the card's Light is null; the load leaves Chart null as well.
    EXPECT_TRUE(c.FieldByName("Light")->IsNull());
    EXPECT_TRUE(c.FieldByName("Chart")->IsNull());
}

TEST(LoadedTables, DewPointOfAnEventRow)
{
    TTestModel m;
    m.Event(0, 7).Sensor("Temperature", {{0, 20}}).Sensor("RH", {{0, 50}});
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    // 20 °C and 50 % give 9.2535, stored rounded as 9.25 in both the event and the card table.
    EXPECT_FLOAT_EQ(float(tables.CLDS->FieldByName("Dew Point")->AsFloat()), 9.25f);
    EXPECT_FLOAT_EQ(float(tables.ClientDataSet2->FieldByName("Dew Point")->AsFloat()), 9.25f);
}

TEST(LoadedTables, SensorRowsPairChannelsBySampleIndex)
{
    TTestModel m;
    m.Sensor("Battery", {{0, 3.6f}, {500, 3.5f}});
    m.Sensor("Temperature", {{0, 20}, {1000, 21}, {2000, 22}});
    // The rows come from Temperature's three samples, and the other channels are paired by sample
    // position, not by time. RH's 1500 ms sample lands in the 1000 ms row, Pressure's fourth
    // sample has no row, and Battery goes to its own table.
    m.Sensor("RH", {{0, 50}, {1500, 60}}); // fewer samples, other times
    m.Sensor("Pressure", {{0, 1000}, {1000, 1001}, {2000, 1002}, {3000, 1003}});
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    TClientDataSet &s = *tables.cldsSensorsGridTemp;
    ASSERT_EQ(s.RecordCount(), 3); // rows of the temperature channel
    EXPECT_EQ(IDs(s), (std::vector<int>{0, 1, 2}));
    const auto stamps = Column(s, "Timestamp");
    EXPECT_DOUBLE_EQ(stamps[1].toDouble(), TTestModel::At(1000));
    const auto rh = Column(s, "Humidity");
    EXPECT_FLOAT_EQ(rh[1].toFloat(), 60); // the second sample, whatever its time
    // RH has only two samples, so row 2 has no humidity and therefore no dew point.
    EXPECT_FALSE(rh[2].isValid());
    const auto dew = Column(s, "Dew Point");
    EXPECT_FLOAT_EQ(dew[0].toFloat(), 9.25f);  // 20 °C, 50 %
    EXPECT_FLOAT_EQ(dew[1].toFloat(), 12.93f); // 21 °C, 60 %
    EXPECT_FALSE(dew[2].isValid());
    const auto pres = Column(s, "Pressure");
    EXPECT_FLOAT_EQ(pres[2].toFloat(), 1002);
    // Battery is never a field of this table, even when the channel is present.
    EXPECT_EQ(s.FindField("Battery"), nullptr);

    // Battery rows take the battery samples' own timestamps (500 ms for the second row), not those
    // of the temperature rows.
    TClientDataSet &b = *tables.cldsSensorsGridBattery;
    ASSERT_TRUE(b.Active());
    EXPECT_EQ(FieldNames(b), QStringList({"ID", "Timestamp", "Battery"}));
    EXPECT_EQ(IDs(b), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(Column(b, "Battery")[1].toFloat(), 3.5f);
    EXPECT_DOUBLE_EQ(Column(b, "Timestamp")[1].toDouble(), TTestModel::At(500));
}

TEST(LoadedTables, DewPointsOfALongSensorTable)
{
    // Long enough for the dew points to be worked out in several ranges at once.
    std::vector<std::pair<double, float>> temp, rh;
    // Row j has T = 20 + j % 3 and, while j < 120000, RH = 50 + 10 · (j % 2). Rows from 120000 on
    // have no humidity sample.
    for (int j = 0; j < 150001; ++j)
        temp.push_back({j * 1000.0, float(20 + j % 3)});
    for (int j = 0; j < 120000; ++j)
        rh.push_back({j * 1000.0, float(50 + 10 * (j % 2))});
    TTestModel m;
    m.Sensor("Temperature", temp);
    m.Sensor("RH", rh);
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    TClientDataSet &s = *tables.cldsSensorsGridTemp;
    ASSERT_EQ(s.RecordCount(), 150001);
    const auto dew = Column(s, "Dew Point");
    struct TCase {
        int iRow;
        std::optional<float> Dew; // from T and RH of that row
    };
    // For example, row 119999 has 119999 % 3 = 2, giving 22 °C, and odd parity, giving 60 %, which
    // yields 13.87. Row 100002 has remainder 0 and even parity, giving 20 °C and 50 % and so 9.25.
    const TCase cases[] = {
        {0, 9.25f},       // 20 °C, 50 %
        {49999, 12.93f},  // 21 °C, 60 %
        {50000, 11.09f},  // 22 °C, 50 %
        {50001, 11.99f},  // 20 °C, 60 %
        {99999, 11.99f},  // 20 °C, 60 %
        {100002, 9.25f},  // 20 °C, 50 %
        {119999, 13.87f}, // 22 °C, 60 %
        {120000, std::nullopt},
        {150000, std::nullopt},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.iRow);
        // ASSERT stops the case when null and value disagree, before toFloat could read a missing
        // value.
        ASSERT_EQ(dew[size_t(c.iRow)].isValid(), c.Dew.has_value());
        if (c.Dew) {
            EXPECT_FLOAT_EQ(dew[size_t(c.iRow)].toFloat(), *c.Dew);
        }
    }
    // The last row's timestamp is 150000 · 1000 ms, so long tables keep their time spacing to the
    // end.
    EXPECT_DOUBLE_EQ(Column(s, "Timestamp")[150000].toDouble(), TTestModel::At(150000000.0));
}

TEST(LoadedTables, OnlyBatteryMarkerAndPressureGiveNoSensorRows)
{
    TTestModel m;
    m.Sensor("Battery", {{0, 3.6f}}).Sensor("Marker", {{0, 1}}).Sensor("Pressure", {{0, 999}});
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    // Pressure alone gives the sensor table its field but no rows. The single Battery sample still
    // fills the battery table.
    EXPECT_EQ(FieldNames(*tables.cldsSensorsGridTemp),
              QStringList({"ID", "Timestamp", "Pressure"}));
    EXPECT_EQ(tables.cldsSensorsGridTemp->RecordCount(), 0);
    EXPECT_EQ(tables.cldsSensorsGridBattery->RecordCount(), 1);
}

TEST(LoadedTables, WithoutBatteryTheBatteryTableIsClosed)
{
    TTestModel m;
    m.Sensor("Battery", {{0, 3.6f}});
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    // The first load opens the battery table with its one row; the second load, without Battery,
    // must close it.
    ASSERT_EQ(tables.cldsSensorsGridBattery->RecordCount(), 1);

    SensorList.Clear();
    m.Sensor("Temperature", {{0, 20}});
    tables.LoadZulFileData(TTableLoadOptions());
    EXPECT_FALSE(tables.cldsSensorsGridBattery->Active());
    // Nothing of the last file can come back.
    try {
        // Reopening may either fail with EDatabaseError or open empty; both are accepted, as long
        // as the old row never returns.
        tables.cldsSensorsGridBattery->Open();
        EXPECT_EQ(tables.cldsSensorsGridBattery->RecordCount(), 0);
    } catch (const EDatabaseError &) {
        EXPECT_FALSE(tables.cldsSensorsGridBattery->Active());
    }
}

// ---------------------------------------------------------------------------------------
// Top ten, intensity, iMaxIoTEventID

TEST(LoadedTables, TopTenOrderedByTheChosenColumn)
{
    TTestModel m;
    // Seven events; peaks chosen so that IoT and acceleration orders differ from ID order.
    const double peaks[] = {7, 12, 9, 15, 8, 11, 10};
    for (int i = 0; i < 7; ++i)
        m.Event(1000.0 * i, peaks[i]);
    struct TCase {
        int iOrderBy;
        const char *sField;
    };
    // iOrderBy 0 to 4 select IoT max, IoT total, ToT max, ToT total and Acceleration max, and each
    // chosen column must come out non-increasing.
    for (const TCase c : {TCase{0, "IoT max"}, TCase{1, "IoT total"}, TCase{2, "ToT max"},
                          TCase{3, "ToT total"}, TCase{4, "Acceleration max"}}) {
        TLoadedTables tables;
        TTableLoadOptions o;
        o.iOrderBy = c.iOrderBy;
        tables.LoadZulFileData(o);
        ASSERT_EQ(tables.ClientDataSet1->RecordCount(), 7);
        const auto v = Column(*tables.ClientDataSet1, c.sField);
        for (size_t i = 1; i < v.size(); ++i)
            EXPECT_GE(v[i - 1].toDouble(), v[i].toDouble()) << c.sField;
        // The events table goes back to time order.
        EXPECT_EQ(tables.CLDS->IndexName(), "TimestampASC");
        // RecNo 1 means the events table is also back on its first row.
        EXPECT_EQ(tables.CLDS->RecNo(), 1);
    }
    TLoadedTables tables;
    TTableLoadOptions o;
    o.iOrderBy = 4;
    tables.LoadZulFileData(o);
    EXPECT_EQ(IDs(*tables.ClientDataSet1), (std::vector<int>{3, 1, 5, 6, 2, 4, 0}));
    o.iOrderBy = -1; // no choice: time order
    tables.LoadZulFileData(o);
    EXPECT_EQ(IDs(*tables.ClientDataSet1), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(LoadedTables, TopTenKeepsTenRowsAndTiesKeepIDOrder)
{
    TTestModel m;
    for (int i = 0; i < 14; ++i)
        m.Event(1000.0 * i, i % 2 ? 9 : 8); // two values, seven events each
    TLoadedTables tables;
    TTableLoadOptions o;
    o.iOrderBy = 4;
    tables.LoadZulFileData(o);
    // All seven 9 g events come first in ascending ID order; the remaining three places go to the
    // lowest even IDs 0, 2 and 4.
    EXPECT_EQ(IDs(*tables.ClientDataSet1), (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 0, 2, 4}));
}

TEST(LoadedTables, MaxIoTEventAndTotalIntensity)
{
    struct TCase {
        std::vector<double> Peaks;
        int iExpected;
        float fTotal;
        const char *sTotal;
    };
    // An event of peak p > 1 g has the IoT total 2 (p - 1): two 1 ms steps at p - 1 g.
    const TCase cases[] = {
        {{3, 9, 5, 9, 2}, 1, 46, "46"}, // equal maxima: the lower ID
        {{0.5, 0.2, 0.9}, 0, 0, "0"},   // every IoT total 0 (below 1 g)
        {{2, 3, 4}, 2, 12, "12"},
        {{1.125, 1.25, 1.0}, 1, 0.75f, "0.75"},
    };
    for (const TCase &c : cases) {
        TTestModel m;
        for (size_t i = 0; i < c.Peaks.size(); ++i)
            m.Event(1000.0 * double(i), c.Peaks[i]);
        // Preset to 77 so the test sees the load overwrite the global.
        iMaxIoTEventID = 77;
        TLoadedTables tables;
        tables.LoadZulFileData(TTableLoadOptions());
        EXPECT_EQ(iMaxIoTEventID, c.iExpected);
        EXPECT_EQ(tables.MaxIoTEventID(), c.iExpected);
        EXPECT_FLOAT_EQ(tables.TotalIoT(), c.fTotal);
        // The text drops trailing zeros: "46", "0", "0.75".
        EXPECT_EQ(tables.TotalIntensityText(), c.sTotal);
    }
}

// ---------------------------------------------------------------------------------------
// Progress

TEST(LoadedTables, ProgressTextsAtEveryHundredthRow)
{
    TTestModel m;
    // 250 events 100 ms apart, 101 temperature samples and one battery sample, so each phase has
    // rows 1, 101, 201 ... to report.
    for (int i = 0; i < 250; ++i)
        m.Event(100.0 * i, 7);
    std::vector<std::pair<double, float>> samples;
    for (int j = 0; j < 101; ++j)
        samples.emplace_back(1000.0 * j, 20);
    m.Sensor("Temperature", samples).Sensor("Battery", {{0, 3.6f}});
    TLoadedTables tables;
    TProgressLog log;
    tables.LoadZulFileData(TTableLoadOptions(), log.Callback());
    // Each dataset gets a header text followed by a text at row 1 and at every hundredth row after
    // it.
    const QStringList expected = {
        "Populating Shock Event Dataset...",     "Loading Shock Events (1 of 250)",
        "Loading Shock Events (101 of 250)",     "Loading Shock Events (201 of 250)",
        "Populating the Shock Cards Dataset...", "Loading Shock Cards (1 of 250)",
        "Loading Shock Cards (101 of 250)",      "Loading Shock Cards (201 of 250)",
        "Populating Sensors Dataset...",         "Loading Sensors data (1 of 101)",
        "Loading Sensors data (101 of 101)",     "Populating the Battery Dataset...",
        "Loading Battery data (1 of 1)",
    };
    EXPECT_EQ(log.Texts, expected);
    std::vector<int> positions;
    // Calls with a negative position are dropped, and the remaining positions must be 2, 3, 4, 5
    // in that order.
    for (size_t i = 0; i < log.Positions.size(); ++i)
        if (log.Positions[i] >= 0)
            positions.push_back(log.Positions[i]);
    EXPECT_EQ(positions, (std::vector<int>{2, 3, 4, 5}));
}

// ---------------------------------------------------------------------------------------
// Formats, copies, reloads

TEST(LoadedTables, TimestampFormats)
{
    TTestModel m;
    m.Event(0, 7).Sensor("Temperature", {{0, 20}}).Sensor("Battery", {{0, 3}});
    TLoadedTables tables;
    TTableLoadOptions o;
    o.sDateFormat = "dd.mm.yyyy";
    tables.LoadZulFileData(o);
    // The events, all-shocks, sensor and battery tables add ".z" for tenths of a second after the
    // time.
    for (TClientDataSet *t : {tables.CLDS, tables.ClientDataSet4, tables.cldsSensorsGridTemp,
                              tables.cldsSensorsGridBattery})
        EXPECT_EQ(t->FieldByName("Timestamp")->DisplayFormat(), "dd.mm.yyyy hh:nn:ss.z")
            << t->objectName().toStdString();
    // The top-ten timestamps end at whole seconds.
    EXPECT_EQ(tables.ClientDataSet1->FieldByName("Timestamp")->DisplayFormat(),
              "dd.mm.yyyy hh:nn:ss");
    EXPECT_EQ(tables.CLDS->FieldByName("Timestamp")->DisplayText(), "15.03.2023 00:00:00.0");
}

TEST(LoadedTables, AllShocksTableIsACopyOfTheEventsTable)
{
    TTestModel m;
    // ID 0 is at 2 s with a 9 g peak and ID 1 at 1 s with 8 g, so the time order reverses the IDs.
    m.Event(2000, 9).Event(1000, 8).Sensor("L", {{0, 100}});
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    // Time order: the second event came first.
    EXPECT_EQ(IDs(*tables.CLDS), (std::vector<int>{1, 0}));
    EXPECT_EQ(IDs(*tables.ClientDataSet4), (std::vector<int>{1, 0}));
    // Peaks 8 g and 9 g: IoT totals 14 and 16 g·ms; the light is the single sample's.
    for (TClientDataSet *t : {tables.CLDS, tables.ClientDataSet4}) {
        const auto light = Column(*t, "Light"), iot = Column(*t, "IoT total");
        ASSERT_EQ(light.size(), 2u);
        ASSERT_EQ(iot.size(), 2u);
        EXPECT_FLOAT_EQ(light[0].toFloat(), 100);
        EXPECT_FLOAT_EQ(light[1].toFloat(), 100);
        EXPECT_FLOAT_EQ(iot[0].toFloat(), 14);
        EXPECT_FLOAT_EQ(iot[1].toFloat(), 16);
    }
    // Rows of the cards table in event order.
    EXPECT_EQ(IDs(*tables.ClientDataSet2), (std::vector<int>{0, 1}));
}

TEST(LoadedTables, AFileWithoutEventsLeavesNothingOfThePreviousFile)
{
    TTestModel m;
    m.Event(0, 7).Event(1000, 9).Sensor("Temperature", {{0, 20}}).Sensor("Battery", {{0, 3}});
    TLoadedTables tables;
    tables.LoadZulFileData(TTableLoadOptions());
    // The views filter the tables by the navigator window.
    tables.ClientDataSet4->SetFilter("ID >= 1 AND ID <= 1");
    tables.ClientDataSet4->SetFiltered(true);
    tables.cldsSensorsGridTemp->SetFilter("ID >= 5 AND ID <= 9");
    tables.cldsSensorsGridTemp->SetFiltered(true);
    ASSERT_EQ(tables.ClientDataSet1->RecordCount(), 2);

    EventList.Clear();
    SensorList.Clear();
    m.Sensor("Temperature", {{0, 20}, {1000, 21}});
    // Preset to 1 so the test sees the load reset it to 0 when there are no events.
    iMaxIoTEventID = 1;
    tables.LoadZulFileData(TTableLoadOptions());
    // The event table layout still follows the channels present, even without rows.
    EXPECT_EQ(FieldNames(*tables.CLDS), EventBase + QStringList({"Temp."}));
    for (TClientDataSet *t :
         {tables.CLDS, tables.ClientDataSet1, tables.ClientDataSet2, tables.ClientDataSet4})
        EXPECT_EQ(t->RecordCount(), 0) << t->objectName().toStdString();
    EXPECT_TRUE(IndexNames(*tables.CLDS).isEmpty());
    EXPECT_FALSE(tables.ClientDataSet4->Filtered());
    EXPECT_FALSE(tables.cldsSensorsGridTemp->Filtered());
    // Both new temperature samples are visible, because the old "ID 5 .. 9" filter is gone.
    EXPECT_EQ(tables.cldsSensorsGridTemp->RecordCount(), 2);
    EXPECT_EQ(iMaxIoTEventID, 0);
    // Without events the intensity text is empty rather than "0".
    EXPECT_TRUE(tables.TotalIntensityText().isEmpty());
    EXPECT_TRUE(tables.EventStats().empty());
}

TEST(CopyRecordFields, CopiesSameNamedFieldsAndConvertsThroughText)
{
    TClientDataSet a, b;
    a.AddField("ID", ftInteger);
    a.AddField("Value", ftSingle);
    a.AddField("Name", ftString);
    a.AddField("Only in a", ftInteger);
    a.CreateDataSet();
    // "id" in b receives a's "ID", so fields are matched by name ignoring case; "Only in a" has no
    // match and is skipped.
    b.AddField("id", ftInteger);
    b.AddField("Value", ftString); // another type: passes as text
    b.AddField("Name", ftString);
    b.CreateDataSet();
    a.Append();
    a.FieldByName("ID")->SetAsInteger(5);
    a.FieldByName("Value")->SetAsFloat(2.5);
    a.FieldByName("Name")->SetAsString("x'y");
    a.FieldByName("Only in a")->SetAsInteger(1);
    a.Post();
    // b is put into append state before the copy and posted after it, so the copied values land in
    // one new record.
    b.Append();
    CopyRecordFields(a, b);
    b.Post();
    EXPECT_EQ(b.FieldByName("ID")->AsInteger(), 5);
    // The single 2.5 arrives in the string field as the text "2.5".
    EXPECT_EQ(b.FieldByName("Value")->AsString(), "2.5");
    EXPECT_EQ(b.FieldByName("Name")->AsString(), "x'y");
}
