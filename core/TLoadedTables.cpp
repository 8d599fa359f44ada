/*
 * Builds the in-memory tables the views show from the loaded recording in EventList and
 * SensorList: the shock events table (CLDS), its top-ten copy (ClientDataSet1), the shock cards
 * (ClientDataSet2), a full copy of the events (ClientDataSet4), the sensor grid and the battery
 * grid. LoadZulFileData sets the global channel presence flags first, because every builder picks
 * its fields from them. It then builds the events table, whose per-event statistics in FStats the
 * cards table reuses, and copies from that table into the top-ten and all-shocks tables. Columns
 * are filled through TColumnAppender spans written by row index and committed once, with long
 * loops shared out over threads.
 */
#include "TLoadedTables.h"

#include "TClientDataSet.h"
#include "ToolkitFormat.h"
#include "uChannels.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uOtherSensors.h"
#include "uTChartTools.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace
{

// Progress is reported once per 100 rows, at rows 0, 100, 200 and so on, so a 250-row load reports
// "1", "101" and "201".
constexpr int ProgressEvery = 100;
// At most this many rows of the events table are copied in the chosen order, or fewer when the
// table runs out of rows.
constexpr int TopTenRows = 10;

// Field names of the tables. ResolveAnalogChannelNames reserves them, so a user's analog channel
// name cannot take the name of a fixed column.
const QString fID = QStringLiteral("ID");
const QString fTimestamp = QStringLiteral("Timestamp");
const QString fAccMax = QStringLiteral("Acceleration max");
const QString fToTTotal = QStringLiteral("ToT total");
const QString fToTMax = QStringLiteral("ToT max");
const QString fIoTTotal = QStringLiteral("IoT total");
const QString fIoTMax = QStringLiteral("IoT max");
const QString fTemp = QStringLiteral("Temp.");
const QString fTempP = QStringLiteral("Temp. P");
const QString fTempRH = QStringLiteral("Temp. RH");
const QString fHumidity = QStringLiteral("Humidity");
const QString fDewPoint = QStringLiteral("Dew Point");
const QString fLight = QStringLiteral("Light");
const QString fPressure = QStringLiteral("Pressure");
const QString fBattery = QStringLiteral("Battery");

// Channel names of the recording model.
const QString chTemp = QStringLiteral("Temperature");
const QString chTempRH = QStringLiteral("Temperature RH");
const QString chTempP = QStringLiteral("Temperature p");
const QString chRH = QStringLiteral("RH");
const QString chPressure = QStringLiteral("Pressure");
const QString chLight = QStringLiteral("L");
const QString chBattery = QStringLiteral("Battery");
const QString chMarker = QStringLiteral("Marker");

// Gives the default name of an analog channel, for example k = 0 gives "A1" and k = 3 gives "A4".
// The same string is the channel's name in the sensor list and the base of its index names.
QString AnalogChannel(int k) // k = 0..3
{
    return QStringLiteral("A%1").arg(k + 1);
}

// The environmental channels by name, each with its table field and its presence flag.
struct TEnvChannel {
    // The members are references to the namespace-scope names and to the global presence flags, so
    // an entry found by EnvChannelNamed can set its flag through bPresent.
    const QString &sChannel;
    const QString &sField;
    bool &bPresent;
};

// Looks up a name by exact, case-sensitive match. It returns nullptr for analog, marker and
// unknown names. The battery entry is included so that its flag is set, and the sensors table
// skips it by comparing flag addresses.
const TEnvChannel *EnvChannelNamed(const QString &sName)
{
    static const TEnvChannel Channels[] = {{chTemp, fTemp, bTempPresent},
                                           {chTempRH, fTempRH, bTempRHPresent},
                                           {chTempP, fTempP, bTempPPresent},
                                           {chRH, fHumidity, bRHPresent},
                                           {chPressure, fPressure, bPressurePresent},
                                           {chLight, fLight, bLightPresent},
                                           {chBattery, fBattery, bBatteryPresent}};
    for (const TEnvChannel &c : Channels)
        if (sName == c.sChannel)
            return &c;
    return nullptr;
}

// The first present channel of a name: the one whose samples the tables look up.
const TSensor *PresentChannel(const TSensorList &Sensors, const QString &sName)
{
    // Channels without samples are skipped, so an empty channel earlier in the list does not hide
    // a later one of the same name; the result is nullptr when none has samples.
    for (int i = 0; i < Sensors.Count(); ++i)
        if (Sensors[i].Name == sName && Sensors[i].Count() > 0)
            return &Sensors[i];
    return nullptr;
}

// Adds two indexes on one field, named base + "Desc" (flag true) and base + "ASC" (flag false).
// For example, base "Int" on "IoT total" gives "IntDesc", which OrderByIndexName returns for
// choice 1.
void AddIndexPair(TClientDataSet &Table, const QString &sBase, const QString &sField)
{
    Table.IndexDefs().AddFields(sBase + QStringLiteral("Desc"), {sField}, {true});
    Table.IndexDefs().AddFields(sBase + QStringLiteral("ASC"), {sField}, {false});
}

// Does nothing when the table lacks the field, so formats can be applied to every table whatever
// columns it was built with.
void SetTimestampFormat(TClientDataSet &Table, const QString &sField, const QString &sFormat)
{
    if (TField *f = Table.FindField(sField))
        f->SetDisplayFormat(sFormat);
}

// Clearing the null flag marks the cell as holding a value. A cell that is never put keeps the
// null flag the appender gave it.
void PutSingle(const TColumnAppender::TSpan<float> &Column, int i, float fValue)
{
    Column.Values[i] = fValue;
    Column.Nulls[i] = 0;
}

// Leaves the cell untouched for nullopt, so a dew point that could not be computed stays without a
// value.
void PutOptionalSingle(const TColumnAppender::TSpan<float> &Column, int i,
                       const std::optional<float> &Value)
{
    if (Value)
        PutSingle(Column, i, *Value);
}

// One channel of the sensors table: its column and the channel whose samples fill it.
struct TChannelColumn {
    TColumnAppender::TSpan<float> Column;
    // Never null: entries are built only from sensors in the list that have samples.
    const TSensor *pSensor;
};

// One analog or environmental channel of the events and cards tables: its column and the
// channel whose sample at the event's time fills it.
struct TLookupColumn {
    TColumnAppender::TSpan<float> Column;
    TSensorLookup Lookup;
};

// The per-event columns the events and cards tables share: the ID, the event's time, its
// statistics and the channel values at that time.
struct TEventRowColumns {
    TColumnAppender::TSpan<qint32> ID;
    TColumnAppender::TSpan<double> Stamp;
    TColumnAppender::TSpan<float> AccMax, ToTTotal, ToTMax, IoTTotal, IoTMax;

    // Takes the columns by field name, so the table must already be created with these fields and
    // the appender made for it.
    TEventRowColumns(TColumnAppender &Rows, TClientDataSet &Table, const QString &sStampField)
        : ID(Rows.Integers(Table.FieldByName(fID))),
          Stamp(Rows.Doubles(Table.FieldByName(sStampField))),
          AccMax(Rows.Singles(Table.FieldByName(fAccMax))),
          ToTTotal(Rows.Singles(Table.FieldByName(fToTTotal))),
          ToTMax(Rows.Singles(Table.FieldByName(fToTMax))),
          IoTTotal(Rows.Singles(Table.FieldByName(fIoTTotal))),
          IoTMax(Rows.Singles(Table.FieldByName(fIoTMax)))
    {
    }

    // Fills row i for event i; returns the event's time (days).
    double Put(int i, const TEventStats &Stats, const std::vector<TLookupColumn> &Channels) const
    {
        // The row index, the ID and the position in EventList are the same number, so the IDs run
        // 0..n-1.
        const TEvent &e = EventList[i];
        const double start = EventList.StartTime;
        // The event's date-time in days, from the recording's start time and the event's own
        // start.
        const double when = SampleDateTime(start, e.GetStartTime());
        ID.Values[i] = i;
        ID.Nulls[i] = 0;
        Stamp.Values[i] = when;
        Stamp.Nulls[i] = 0;
        PutSingle(AccMax, i, e.Max);
        PutSingle(ToTTotal, i, ToSingle(Stats.dToT));
        PutSingle(ToTMax, i, ToSingle(Stats.dToTMax));
        PutSingle(IoTTotal, i, ToSingle(Stats.dIoT));
        PutSingle(IoTMax, i, ToSingle(Stats.dIoTMax));
        // Each channel column gets the channel's value looked up at the event's time.
        for (const TLookupColumn &c : Channels)
            PutSingle(c.Column, i, c.Lookup.ValueAt(when));
        return when;
    }
};

// Runs Work(iFirst, iEnd) over consecutive ranges of 0..iRows-1, on several cores when the
// rows are many; each row is written by one range only.
void ForRowRanges(int iRows, const std::function<void(int, int)> &Work)
{
    // With 120000 rows, 120000/50000 = 2 threads are used when the machine has at least 2 cores.
    // With 30000 rows the result 0 is clamped to 1 and everything runs on the caller. The count is
    // capped at 8, and a hardware_concurrency of 0 counts as 1.
    constexpr int RowsPerThread = 50000;
    const int threads = std::clamp(iRows / RowsPerThread, 1,
                                   int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
    std::vector<std::thread> pool;
    // The step is a ceiling division, so the ranges cover every row: 120000 rows on 2 threads give
    // [0,60000) and [60000,120000). std::min keeps the last ranges inside iRows.
    const int step = (iRows + threads - 1) / threads;
    // Starting a thread can throw. The catch then runs, on this thread, every range from the first
    // one without a thread onward, so no row is skipped.
    try {
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(Work, std::min(iRows, t * step), std::min(iRows, (t + 1) * step));
    } catch (...) {
        // No thread to be had: the rows of the missing ranges are done here.
        for (int t = int(pool.size()) + 1; t < threads; ++t)
            Work(std::min(iRows, t * step), std::min(iRows, (t + 1) * step));
    }
    // The caller takes range 0 after starting the others so that it works alongside them. All
    // threads are joined before returning because Work may refer to the caller's locals.
    Work(0, std::min(iRows, step));
    for (std::thread &t : pool)
        t.join();
}

// The index pairs of the environmental channels both the events and the sensors tables have.
void AddEnvironmentIndexPairs(TClientDataSet &Table)
{
    if (bTempPresent)
        AddIndexPair(Table, fTemp, fTemp);
    if (bTempPPresent)
        AddIndexPair(Table, fTempP, fTempP);
    if (bTempRHPresent)
        AddIndexPair(Table, fTempRH, fTempRH);
    if (bLightPresent)
        AddIndexPair(Table, fLight, fLight);
    if (bPressurePresent)
        AddIndexPair(Table, fPressure, fPressure);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Plain routines

float CalcDewPoint(float T, float RH)
{
    // !(RH > 0) also rejects NaN, zero and negative humidity, where the logarithm below has no
    // finite value.
    if (!(RH > 0) || !std::isfinite(T) || !std::isfinite(RH))
        return std::numeric_limits<float>::quiet_NaN();
    const double t = T;
    // x and es give the saturation vapour pressure in hPa, e is the actual vapour pressure at RH
    // percent, and the dew point is solved back from ln(e). For T = 20 and RH = 50: x ≈ 0.582, es
    // ≈ 23.35, e ≈ 11.67, l ≈ 2.457, so the result is (584.0 - 430.22) / 16.62 ≈ 9.25.
    const double x = 7.5 * t / (237.7 + t);
    const double es = 6.11 * std::pow(10.0, x);
    const double e = double(RH) * es / 100.0;
    const double l = std::log(e);
    const double result = (237.7 * l - 430.22) / (19.08 - l);
    // A temperature near -237.7 or a denominator near zero yields inf or NaN, which is passed on
    // as NaN.
    if (!std::isfinite(result))
        return std::numeric_limits<float>::quiet_NaN();
    return float(result);
}

std::optional<float> TableDewPoint(float T, float RH)
{
    const float dp = CalcDewPoint(T, RH);
    if (std::isnan(dp))
        return std::nullopt;
    // Decimal rounding with halves to the even neighbour (the current rounding mode).
    const double rounded = std::nearbyint(double(dp) * 100.0) / 100.0;
    if (!std::isfinite(rounded))
        return std::nullopt;
    return float(rounded);
}

QStringList ResolveAnalogChannelNames(const QStringList &UserNames)
{
    // These are the fixed columns of the events and sensors tables; a user name equal to any of
    // them, ignoring case, falls back to the channel's default.
    static const QStringList Reserved = {fID,       fTimestamp, fAccMax, fToTTotal, fToTMax,
                                         fIoTTotal, fIoTMax,    fTemp,   fTempP,    fTempRH,
                                         fHumidity, fDewPoint,  fLight,  fPressure, fBattery};
    const auto taken = [](const QStringList &List, const QString &s) {
        for (const QString &t : List)
            if (t.compare(s, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QStringList result;
    // Always yields four names. For {"Force", "force", "A1", ""} the result is "Force", "A2"
    // (already taken, ignoring case), "A3" (it is A1's default) and "A4" (empty). A channel may
    // keep its own default name, since j == k is skipped.
    for (int k = 0; k < 4; ++k) {
        const QString own = AnalogChannel(k);
        const QString name = k < UserNames.size() ? UserNames[k] : QString();
        bool ok = !name.trimmed().isEmpty() && !taken(Reserved, name) && !taken(result, name);
        // Another channel's default name stays free for that channel's fallback.
        for (int j = 0; ok && j < 4; ++j)
            if (j != k && name.compare(AnalogChannel(j), Qt::CaseInsensitive) == 0)
                ok = false;
        result << (ok ? name : own);
    }
    return result;
}

void SetChannelPresenceFlags(const TSensorList &Sensors)
{
    // All flags are cleared first so that channels of the previous file do not stay present. The
    // builders read these globals, so this must run before them.
    bTempPresent = bTempRHPresent = bTempPPresent = bRHPresent = bPressurePresent = false;
    bLightPresent = bBatteryPresent = false;
    bA1Present = bA2Present = bA3Present = bA4Present = false;
    bool *analog[] = {&bA1Present, &bA2Present, &bA3Present, &bA4Present};
    for (int i = 0; i < Sensors.Count(); ++i) {
        const TSensor &s = Sensors[i];
        // A channel with no samples counts as absent, and PresentChannel applies the same rule, so
        // a set flag always has a channel with samples behind it.
        if (s.Count() == 0)
            continue;
        if (const TEnvChannel *c = EnvChannelNamed(s.Name))
            c->bPresent = true;
        else
            for (int k = 0; k < 4; ++k)
                if (s.Name == AnalogChannel(k))
                    *analog[k] = true;
    }
}

// Copies the current record of Source into the current record of Dest by field name, skipping
// fields Dest lacks. Strings and fields whose types differ go through text; the rest copy the
// value directly. Dest must already be in append or edit state.
void CopyRecordFields(TClientDataSet &Source, TClientDataSet &Dest)
{
    for (int i = 0; i < Source.FieldCount(); ++i) {
        TField *src = Source.Fields(i);
        TField *dst = Dest.FindField(src->FieldName());
        if (!dst)
            continue;
        if (src->DataType() == ftString || src->DataType() != dst->DataType())
            dst->SetAsString(src->AsString());
        else
            dst->SetValue(src->Value());
    }
}

// ---------------------------------------------------------------------------------------
// TLoadedTables

TLoadedTables::TLoadedTables(QObject *pParent) : QObject(pParent)
{
    // Each table has this object as its Qt parent and is deleted with it; change logging is off.
    const auto make = [this](const char *sName) {
        auto *t = new TClientDataSet(this);
        t->setObjectName(QString::fromLatin1(sName));
        t->SetLogChanges(false);
        return t;
    };
    CLDS = make("CLDS");
    ClientDataSet1 = make("ClientDataSet1");
    ClientDataSet2 = make("ClientDataSet2");
    ClientDataSet4 = make("ClientDataSet4");
    cldsSensorsGridTemp = make("cldsSensorsGridTemp");
    cldsSensorsGridBattery = make("cldsSensorsGridBattery");
}

TLoadedTables::~TLoadedTables() = default;

// FStats must already be sized to the event count. The work is interleaved: with 4 threads, thread
// 1 takes events 1, 5, 9 and so on. Each slot is written by one thread only, so no lock is taken.
// Below 64 events everything runs on the caller, and all threads are joined before FStats is read.
void TLoadedTables::ComputeEventStats()
{
    // Each event on its own and read-only: the statistics of a long recording are shared
    // out over the processor's cores.
    const int n = int(FStats.size());
    const auto work = [this, n](int iFirst, int iStep) {
        for (int i = iFirst; i < n; i += iStep) {
            const TToTIoT r = CalcEventToTIoT(i);
            FStats[size_t(i)] = {r.dToT, r.dToTMax, r.dIoT, r.dIoTMax};
        }
    };
    const int threads = n < 64 ? 1 : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, t, threads);
    work(0, threads);
    for (std::thread &t : pool)
        t.join();
}

// Maps the order choice to one of the descending indexes BuildEventsTable adds: 0 is IoT max, 1
// IoT total, 2 ToT max, 3 ToT total and 4 Acceleration max. Any other value gives an empty name,
// and CopyTopTen then keeps the events table's current index.
QString TLoadedTables::OrderByIndexName(int iOrderBy)
{
    switch (iOrderBy) {
    case 0:
        return QStringLiteral("IntSMDesc");
    case 1:
        return QStringLiteral("IntDesc");
    case 2:
        return QStringLiteral("DBCSMDesc");
    case 3:
        return QStringLiteral("DBCDesc");
    case 4:
        return QStringLiteral("MaxAccDesc");
    default:
        return QString();
    }
}

// Returns an empty text without events, so a view shows nothing rather than a total of zero.
QString TLoadedTables::TotalIntensityText() const
{
    return FHasEvents ? ToolkitFormat::FormatFloat(QStringLiteral("0.##"), double(FTotalIoT))
                      : QString();
}

// Leaves the table closed with no field or index definitions; the caller then adds fields and
// calls CreateDataSet.
void TLoadedTables::ResetTable(TClientDataSet &Table)
{
    // Filters and orders set by the views belong to the previous file.
    if (Table.Active() && !Table.IsEmpty())
        Table.EmptyDataSet();
    Table.Close();
    Table.SetFiltered(false);
    Table.SetFilter(QString());
    Table.SetIndexName(QString());
    Table.IndexDefs().Clear();
    Table.FieldDefs().Clear();
}

// Unlike ResetTable, this keeps each table's fields and open state and clears only rows, filters
// and the chosen index. The index is set only on active tables, and the event totals are reset
// with them.
void TLoadedTables::Clear()
{
    for (TClientDataSet *t : {CLDS, ClientDataSet1, ClientDataSet2, ClientDataSet4,
                              cldsSensorsGridTemp, cldsSensorsGridBattery}) {
        TDisableControlsGuard guard(*t);
        if (t->Active() && !t->IsEmpty())
            t->EmptyDataSet();
        t->SetFiltered(false);
        t->SetFilter(QString());
        if (t->Active())
            t->SetIndexName(QString());
    }
    FStats.clear();
    FTotalIoT = 0;
    FMaxIoTEventID = 0;
    FHasEvents = false;
}

// The order matters: the flags come first, then the events table, whose statistics the cards table
// reuses and whose rows the top-ten and all-shocks tables copy. SetTimestampFormats runs last,
// over all tables.
void TLoadedTables::LoadZulFileData(const TTableLoadOptions &Options, const TProgress &Progress)
{
    SetChannelPresenceFlags(SensorList);
    BuildEventsTable(Options, Progress);
    // Published to the global as soon as the events table has found it.
    iMaxIoTEventID = FMaxIoTEventID;
    if (FHasEvents) {
        BuildTopTenTable(Options.iOrderBy);
        BuildCardsTable(Progress);
        // The cards read their dates in the chosen pattern from the first showing on.
        SetTimestampFormat(*ClientDataSet2, QStringLiteral("Date and Time"),
                           Options.sDateFormat + QStringLiteral(" hh:nn:ss"));
        BuildAllShocksTable();
    } else {
        // The other event tables may not keep the previous file's events.
        EmptyEventTables();
    }
    BuildSensorsTable(Options, Progress);
    BuildBatteryTable(Progress);
    SetTimestampFormats(Options.sDateFormat);
}

void TLoadedTables::BuildEventsTable(const TTableLoadOptions &Options, const TProgress &Progress)
{
    TClientDataSet &t = *CLDS;
    const int n = EventList.Count();
    // Sized here for ComputeEventStats to fill. It stays valid for BuildCardsTable, which runs
    // later in the same load.
    FStats.assign(size_t(n), TEventStats());
    FTotalIoT = 0;
    FMaxIoTEventID = 0;
    FHasEvents = n > 0;
    {
        TDisableControlsGuard guard(t);
        if (Progress)
            Progress(tr("Populating Shock Event Dataset..."), 2);
        ResetTable(t);

        // The third argument marks the field required; the dew point field below is the one event
        // column added without it.
        t.AddField(fID, ftInteger, true);
        t.AddField(fTimestamp, ftDateTime, true);
        for (const QString &f : {fAccMax, fToTTotal, fToTMax, fIoTTotal, fIoTMax})
            t.AddField(f, ftSingle, true);

        // Pairs each added field with the channel that fills it. A set flag implies a present
        // channel of that name, so the pointer is not null when it is dereferenced below.
        std::vector<std::pair<QString, const TSensor *>> channels;
        const auto channel = [&](bool bPresent, const QString &sField, const QString &sName) {
            if (!bPresent)
                return;
            t.AddField(sField, ftSingle, true);
            channels.emplace_back(sField, PresentChannel(SensorList, sName));
        };
        channel(bTempPresent, fTemp, chTemp);
        channel(bTempPPresent, fTempP, chTempP);
        channel(bTempRHPresent, fTempRH, chTempRH);
        channel(bRHPresent, fHumidity, chRH);
        // The dew point needs both temperature and humidity columns. Its field sits between
        // humidity and light in the column order.
        const bool dewPoint = bTempPresent && bRHPresent;
        // Not required, unlike its neighbours: a row whose humidity gives no dew point
        // holds no value there rather than a made-up one.
        if (dewPoint)
            t.AddField(fDewPoint, ftSingle, false);
        channel(bLightPresent, fLight, chLight);
        channel(bPressurePresent, fPressure, chPressure);
        channel(bBatteryPresent, fBattery, chBattery);
        const bool analog[] = {bA1Present, bA2Present, bA3Present, bA4Present};
        for (int k = 0; k < 4; ++k)
            channel(analog[k], Options.AnalogNames.value(k, AnalogChannel(k)), AnalogChannel(k));
        t.CreateDataSet();

        TColumnAppender rows(t, n);
        const TEventRowColumns row(rows, t, fTimestamp);
        std::vector<TLookupColumn> columns;
        // Positions in columns of the temperature and humidity channels. Both are set whenever
        // dewPoint is true, since both fields were added.
        int tempColumn = -1, rhColumn = -1;
        for (const auto &[name, sensor] : channels) {
            if (name == fTemp)
                tempColumn = int(columns.size());
            else if (name == fHumidity)
                rhColumn = int(columns.size());
            columns.push_back(
                {rows.Singles(t.FieldByName(name)), TSensorLookup(*sensor, EventList.StartTime)});
        }
        std::optional<TColumnAppender::TSpan<float>> dew;
        if (dewPoint)
            dew = rows.Singles(t.FieldByName(fDewPoint));

        ComputeEventStats();
        float best = 0;
        for (int i = 0; i < n; ++i) {
            const TEventStats &s = FStats[size_t(i)];
            row.Put(i, s, columns);
            if (dew)
                PutOptionalSingle(*dew, i,
                                  TableDewPoint(columns[size_t(tempColumn)].Column.Values[i],
                                                columns[size_t(rhColumn)].Column.Values[i]));

            // The strict > keeps the first of equal maxima: IoT values 3, 5, 5 give ID 1. When
            // every IoT is at most 0, the ID stays 0.
            const float iot = float(s.dIoT);
            FTotalIoT += iot;
            if (iot > best) {
                best = iot;
                FMaxIoTEventID = i;
            }
            if (i % ProgressEvery == 0 && Progress)
                Progress(tr("Loading Shock Events (%1 of %2)").arg(i + 1).arg(n), -1);
        }
        rows.Commit();

        // Indexes are added only when there are rows.
        if (FHasEvents) {
            AddIndexPair(t, QStringLiteral("MaxAcc"), fAccMax);
            AddIndexPair(t, QStringLiteral("DBC"), fToTTotal);
            AddIndexPair(t, QStringLiteral("Int"), fIoTTotal);
            AddIndexPair(t, QStringLiteral("DBCSM"), fToTMax);
            AddIndexPair(t, QStringLiteral("IntSM"), fIoTMax);
            AddIndexPair(t, fID, fID);
            AddIndexPair(t, fTimestamp, fTimestamp);
            AddEnvironmentIndexPairs(t);
            if (bRHPresent)
                AddIndexPair(t, fHumidity, fHumidity);
            if (bBatteryPresent)
                AddIndexPair(t, fBattery, fBattery);
            if (dewPoint)
                AddIndexPair(t, QStringLiteral("DewPoint"), fDewPoint);
            for (int k = 0; k < 4; ++k)
                if (analog[k])
                    AddIndexPair(t, AnalogChannel(k),
                                 Options.AnalogNames.value(k, AnalogChannel(k)));
            SetTimestampFormat(t, fTimestamp, Options.sDateFormat + QStringLiteral(" hh:nn:ss.z"));
        }
    }
    // Outside the guard block, the table is put in time order at its first record, the order
    // CopyTopTen also restores.
    if (FHasEvents) {
        t.SetFiltered(false);
        t.SetIndexName(QStringLiteral("TimestampASC"));
        t.First();
    }
}

void TLoadedTables::BuildTopTenTable(int iOrderBy)
{
    CopyTopTen(iOrderBy, false);
}

void TLoadedTables::BuildTopTenFromView(int iOrderBy)
{
    CopyTopTen(iOrderBy, true);
}

// Copies the first ten rows of the events table in the chosen order, so any filter already on CLDS
// limits what is copied. bKeepFilter decides whether that filter stays afterwards; either way CLDS
// goes back to time order at its first record.
void TLoadedTables::CopyTopTen(int iOrderBy, bool bKeepFilter)
{
    TClientDataSet &top = *ClientDataSet1;
    TClientDataSet &events = *CLDS;
    {
        TDisableControlsGuard guard(top);
        ResetTable(top);
        // Takes the events table's field definitions, so CopyRecordFields finds every field by
        // name with the same type.
        top.FieldDefs().Assign(events.FieldDefs());
        top.CreateDataSet();

        TDisableControlsGuard eventsGuard(events);
        const QString order = OrderByIndexName(iOrderBy);
        if (!order.isEmpty())
            events.SetIndexName(order);
        events.First();
        for (int copied = 0; copied < TopTenRows && !events.Eof(); ++copied) {
            top.Append();
            CopyRecordFields(events, top);
            top.Post();
            events.Next();
        }
        events.SetIndexName(QStringLiteral("TimestampASC"));
        if (!bKeepFilter)
            events.SetFiltered(false);
        events.First();
    }
    top.First();
}

// The cards table has a fixed set of channel fields whatever is present. A field whose channel is
// missing keeps null cells, and the statistics come from FStats filled by BuildEventsTable.
void TLoadedTables::BuildCardsTable(const TProgress &Progress)
{
    TClientDataSet &t = *ClientDataSet2;
    const int n = EventList.Count();
    if (Progress)
        Progress(tr("Populating the Shock Cards Dataset..."), 3);
    {
        TDisableControlsGuard guard(t);
        ResetTable(t);
        t.AddField(fID, ftInteger, true);
        t.AddField(QStringLiteral("Date and Time"), ftDateTime, true);
        for (const QString &f : {fAccMax, fToTTotal, fToTMax, fIoTTotal, fIoTMax})
            t.AddField(f, ftSingle, true);
        t.AddField(QStringLiteral("Chart"), ftBlob, false);
        const QString channelFields[] = {QStringLiteral("Temperature"),
                                         QStringLiteral("Temperature (Pressure)"),
                                         QStringLiteral("Temperature (Humidity)"),
                                         fHumidity,
                                         fDewPoint,
                                         fLight,
                                         fPressure,
                                         fBattery};
        for (const QString &f : channelFields)
            t.AddField(f, ftSingle, false);
        t.CreateDataSet();

        TColumnAppender rows(t, n);
        const TEventRowColumns row(rows, t, QStringLiteral("Date and Time"));
        const TColumnAppender::TSpan<float> dew = rows.Singles(t.FieldByName(fDewPoint));
        const TSensor *temp = PresentChannel(SensorList, chTemp);
        const TSensor *rh = PresentChannel(SensorList, chRH);
        // The dew point field (index 4) has no source channel, since it is computed below. Entries
        // with a null sensor get no column.
        const std::pair<const QString &, const TSensor *> sources[] = {
            {channelFields[0], temp},
            {channelFields[1], PresentChannel(SensorList, chTempP)},
            {channelFields[2], PresentChannel(SensorList, chTempRH)},
            {channelFields[3], rh},
            {channelFields[5], PresentChannel(SensorList, chLight)},
            {channelFields[6], PresentChannel(SensorList, chPressure)},
            {channelFields[7], PresentChannel(SensorList, chBattery)}};
        const double start = EventList.StartTime;
        std::vector<TLookupColumn> columns;
        for (const auto &[name, sensor] : sources)
            if (sensor)
                columns.push_back(
                    {rows.Singles(t.FieldByName(name)), TSensorLookup(*sensor, start)});

        // Dew point is computed only when both channels exist, from their values looked up at the
        // event's time.
        std::optional<TSensorLookup> tempLookup, rhLookup;
        if (temp && rh) {
            tempLookup.emplace(*temp, start);
            rhLookup.emplace(*rh, start);
        }
        for (int i = 0; i < n; ++i) {
            const double when = row.Put(i, FStats[size_t(i)], columns);
            if (tempLookup)
                PutOptionalSingle(
                    dew, i, TableDewPoint(tempLookup->ValueAt(when), rhLookup->ValueAt(when)));
            if (i % ProgressEvery == 0 && Progress)
                Progress(tr("Loading Shock Cards (%1 of %2)").arg(i + 1).arg(n), -1);
        }
        rows.Commit();
    }
    t.First();
}

// A full copy of the events table's rows and index definitions. The timestamp display format is
// taken from CLDS so both tables show the same pattern.
void TLoadedTables::BuildAllShocksTable()
{
    TClientDataSet &all = *ClientDataSet4;
    {
        TDisableControlsGuard guard(all);
        ResetTable(all);
        all.AssignData(*CLDS);
        all.IndexDefs().Assign(CLDS->IndexDefs());
        if (TField *f = CLDS->FindField(fTimestamp))
            SetTimestampFormat(all, fTimestamp, f->DisplayFormat());
        all.SetIndexName(QStringLiteral("TimestampASC"));
    }
    all.First();
}

// Used when the file has no events: the tables keep their fields but lose rows, filter and index,
// so nothing of the previous file shows.
void TLoadedTables::EmptyEventTables()
{
    for (TClientDataSet *t : {ClientDataSet1, ClientDataSet2, ClientDataSet4}) {
        TDisableControlsGuard guard(*t);
        if (t->Active() && !t->IsEmpty())
            t->EmptyDataSet();
        t->SetFiltered(false);
        t->SetFilter(QString());
        if (t->Active())
            t->SetIndexName(QString());
    }
}

// Builds one row per sample of a reference channel. The other channels are paired with the rows by
// sample index, not by time.
void TLoadedTables::BuildSensorsTable(const TTableLoadOptions &Options, const TProgress &Progress)
{
    TClientDataSet &t = *cldsSensorsGridTemp;
    if (Progress)
        Progress(tr("Populating Sensors Dataset..."), 4);
    {
        TDisableControlsGuard guard(t);
        ResetTable(t);
        t.AddField(fID, ftInteger, true);
        t.AddField(fTimestamp, ftDateTime, true);
        const bool analog[] = {bA1Present, bA2Present, bA3Present, bA4Present};
        QStringList analogFields;
        for (int k = 0; k < 4; ++k)
            analogFields << Options.AnalogNames.value(k, AnalogChannel(k));
        const bool dewPoint = bTempPresent && bRHPresent;
        if (bTempPresent)
            t.AddField(fTemp, ftSingle);
        if (bTempPPresent)
            t.AddField(fTempP, ftSingle);
        if (bTempRHPresent)
            t.AddField(fTempRH, ftSingle);
        if (bRHPresent)
            t.AddField(fHumidity, ftSingle);
        if (dewPoint)
            t.AddField(fDewPoint, ftSingle);
        if (bPressurePresent)
            t.AddField(fPressure, ftSingle);
        if (bLightPresent)
            t.AddField(fLight, ftSingle);
        for (int k = 0; k < 4; ++k)
            if (analog[k])
                t.AddField(analogFields[k], ftSingle);
        t.CreateDataSet();

        // The row source: the first channel that is neither battery, marker nor pressure.
        const TSensor *reference = nullptr;
        for (int i = 0; i < SensorList.Count() && !reference; ++i) {
            const QString &name = SensorList[i].Name;
            if (name != chBattery && name != chMarker && name != chPressure)
                reference = &SensorList[i];
        }

        // Zero rows when no channel qualifies as reference. A channel with fewer samples fills
        // only its first ones: with 1000 reference samples and 800 humidity samples, humidity rows
        // 800..999 stay null.
        const int rows = reference ? reference->Count() : 0;
        TColumnAppender append(t, rows);

        // Every channel that has a field here, paired with the rows by sample index; a later
        // channel of the same field overwrites an earlier one.
        std::vector<TChannelColumn> columns;
        TField *tempField = t.FindField(fTemp);
        TField *rhField = t.FindField(fHumidity);
        std::optional<TColumnAppender::TSpan<float>> tempColumn, rhColumn;
        for (int i = 0; i < SensorList.Count(); ++i) {
            const TSensor &s = SensorList[i];
            QString field;
            if (const TEnvChannel *c = EnvChannelNamed(s.Name)) {
                // The battery has a table of its own.
                if (&c->bPresent != &bBatteryPresent)
                    field = c->sField;
            } else
                for (int k = 0; k < 4; ++k)
                    if (s.Name == AnalogChannel(k))
                        field = analogFields[k];
            if (field.isEmpty() || s.Count() == 0)
                continue;
            if (TField *f = t.FindField(field)) {
                columns.push_back({append.Singles(f), &s});
                if (f == tempField)
                    tempColumn = columns.back().Column;
                else if (f == rhField)
                    rhColumn = columns.back().Column;
            }
        }
        const double start = EventList.StartTime;
        if (rows > 0) {
            const TColumnAppender::TSpan<qint32> id = append.Integers(t.FieldByName(fID));
            const TColumnAppender::TSpan<double> stamp = append.Doubles(t.FieldByName(fTimestamp));
            // The row ID is the sample index, and the row time is the time of the reference
            // channel's sample j.
            const TSensorValue *ref = reference->data();
            for (int j = 0; j < rows; ++j) {
                id.Values[j] = j;
                stamp.Values[j] = SampleDateTime(start, ref[j].time);
            }
            std::fill(id.Nulls, id.Nulls + rows, quint8(0));
            std::fill(stamp.Nulls, stamp.Nulls + rows, quint8(0));
            for (const TChannelColumn &c : columns) {
                const int m = std::min(rows, c.pSensor->Count());
                const TSensorValue *v = c.pSensor->data();
                for (int j = 0; j < m; ++j)
                    c.Column.Values[j] = v[j].xvalue;
                std::fill(c.Column.Nulls, c.Column.Nulls + m, quint8(0));
            }
            // Dew point is computed only for rows where both temperature and humidity were
            // written. The ranges split the rows so each dew cell is written by one thread.
            if (dewPoint && tempColumn && rhColumn) {
                const TColumnAppender::TSpan<float> dew = append.Singles(t.FieldByName(fDewPoint));
                const auto temp = *tempColumn, rh = *rhColumn;
                ForRowRanges(rows, [&](int iFirst, int iEnd) {
                    for (int j = iFirst; j < iEnd; ++j)
                        if (!temp.Nulls[j] && !rh.Nulls[j])
                            PutOptionalSingle(dew, j, TableDewPoint(temp.Values[j], rh.Values[j]));
                });
            }
        }
        // The rows are already filled in bulk; this only reports progress for every 100 rows, for
        // example "1", "101" and "201" for 250 rows.
        for (int j = 0; j < rows; j += ProgressEvery)
            if (Progress)
                Progress(tr("Loading Sensors data (%1 of %2)").arg(j + 1).arg(rows), -1);
        append.Commit();

        AddIndexPair(t, fTimestamp, fTimestamp);
        AddEnvironmentIndexPairs(t);
        for (int k = 0; k < 4; ++k)
            if (analog[k])
                AddIndexPair(t, AnalogChannel(k), analogFields[k]);
        if (bRHPresent)
            AddIndexPair(t, fHumidity, fHumidity);
        if (dewPoint)
            AddIndexPair(t, QStringLiteral("DewPoint"), fDewPoint);
        SetTimestampFormat(t, fTimestamp, Options.sDateFormat + QStringLiteral(" hh:nn:ss.z"));
    }
    t.First();
}

void TLoadedTables::BuildBatteryTable(const TProgress &Progress)
{
    TClientDataSet &t = *cldsSensorsGridBattery;
    if (Progress)
        Progress(tr("Populating the Battery Dataset..."), 5);
    TDisableControlsGuard guard(t);
    ResetTable(t);
    // Without a battery channel the table stays closed with no fields, and SetTimestampFormat then
    // skips it.
    if (!bBatteryPresent)
        return; // left closed
    t.AddField(fID, ftInteger, true);
    t.AddField(fTimestamp, ftDateTime, true);
    t.AddField(fBattery, ftSingle);
    t.CreateDataSet();
    TField *id = t.FieldByName(fID);
    TField *stamp = t.FieldByName(fTimestamp);
    TField *value = t.FieldByName(fBattery);
    const double start = EventList.StartTime;
    // Every channel named Battery is appended in list order, each in its own committed block with
    // IDs counting from 0.
    for (int i = 0; i < SensorList.Count(); ++i) {
        const TSensor &s = SensorList[i];
        if (s.Name != chBattery)
            continue;
        const int n = s.Count();
        TColumnAppender rows(t, n);
        const TColumnAppender::TSpan<qint32> ids = rows.Integers(id);
        const TColumnAppender::TSpan<double> stamps = rows.Doubles(stamp);
        const TColumnAppender::TSpan<float> values = rows.Singles(value);
        const TSensorValue *v = s.data();
        for (int j = 0; j < n; ++j) {
            ids.Values[j] = j;
            stamps.Values[j] = SampleDateTime(start, v[j].time);
            values.Values[j] = v[j].xvalue;
        }
        for (quint8 *nulls : {ids.Nulls, stamps.Nulls, values.Nulls})
            std::fill(nulls, nulls + n, quint8(0));
        for (int j = 0; j < n; j += ProgressEvery)
            if (Progress)
                Progress(tr("Loading Battery data (%1 of %2)").arg(j + 1).arg(n), -1);
        rows.Commit();
    }
    // The same index names the other tables get from AddIndexPair, added directly here.
    t.AddIndex(QStringLiteral("TimestampDesc"), fTimestamp, ixDescending);
    t.AddIndex(QStringLiteral("TimestampASC"), fTimestamp);
    t.AddIndex(QStringLiteral("BatteryDesc"), fBattery, ixDescending);
    t.AddIndex(QStringLiteral("BatteryASC"), fBattery);
    t.First();
}

// The grids show milliseconds; the top-ten table and the cards show whole seconds. This runs after
// every table is built, so it covers them all.
void TLoadedTables::SetTimestampFormats(const QString &sDateFormat)
{
    const QString withMs = sDateFormat + QStringLiteral(" hh:nn:ss.z");
    for (TClientDataSet *t : {CLDS, ClientDataSet4, cldsSensorsGridTemp, cldsSensorsGridBattery})
        SetTimestampFormat(*t, fTimestamp, withMs);
    SetTimestampFormat(*ClientDataSet1, fTimestamp, sDateFormat + QStringLiteral(" hh:nn:ss"));
    SetTimestampFormat(*ClientDataSet2, QStringLiteral("Date and Time"),
                       sDateFormat + QStringLiteral(" hh:nn:ss"));
}
