#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TClientDataSet;
class TSensorList;

// Statistics of one shock event, computed once per load and shared by the tables, the
// event labels and the cards.
struct TEventStats {
    double dToT = 0;    // ToT total (ms)
    double dToTMax = 0; // longest run over the threshold (ms)
    double dIoT = 0;    // IoT total
    double dIoTMax = 0; // largest run's intensity
};

// What the table builders take from the window's settings.
struct TTableLoadOptions {
    // Field names of the analog channels A1 .. A4, already made valid
    // (see ResolveAnalogChannelNames).
    QStringList AnalogNames{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                            QStringLiteral("A4")};
    // Item of "Most important by:": 0 IoT max, 1 IoT total, 2 ToT max, 3 ToT total,
    // 4 acceleration max; anything else keeps the time order.
    int iOrderBy = 0;
    // Date part of the "Timestamp" display formats.
    QString sDateFormat = QStringLiteral("yyyy-mm-dd");
};

// Magnus formula; NaN where no dew point exists (a relative humidity of 0 % or less, or
// values that give no finite result).
float CalcDewPoint(float T, float RH);
// The dew point as the tables hold it: rounded to 2 decimals (halves to even); no value
// where CalcDewPoint gives none.
std::optional<float> TableDewPoint(float T, float RH);

// The analog channels' field names from the user's names: a name that is empty, equal to
// another field of the tables, or equal to an earlier channel's name falls back to that
// channel's own "A1" .. "A4", so the four are never empty and never clash (compared without
// regard to case, as field names are).
QStringList ResolveAnalogChannelNames(const QStringList &UserNames);

// Sets the eleven channel-presence flags from the channels that hold samples.
void SetChannelPresenceFlags(const TSensorList &Sensors);

// Copies the current row of Source into the current row of Dest (in insert or edit state),
// field by same-named field; a text field, or fields of different types, pass the value as
// text.
void CopyRecordFields(TClientDataSet &Source, TClientDataSet &Dest);

// The six in-memory tables of a loaded file, built from EventList and SensorList. The
// dataset objects live as long as this object, so grids stay bound to them across loads.
class TLoadedTables : public QObject
{
    Q_OBJECT
public:
    // Progress of a long step: a text for the loading panel and, when iPosition >= 0, the
    // progress bar's position. The caller lets pending messages run in it.
    using TProgress = std::function<void(const QString &sText, int iPosition)>;

    explicit TLoadedTables(QObject *pParent = nullptr);
    ~TLoadedTables() override;

    TClientDataSet *CLDS;                   // events, one row per event
    TClientDataSet *ClientDataSet1;         // the ten most important events
    TClientDataSet *ClientDataSet2;         // shock cards
    TClientDataSet *ClientDataSet4;         // all shocks
    TClientDataSet *cldsSensorsGridTemp;    // sensor readings
    TClientDataSet *cldsSensorsGridBattery; // battery readings

    // The whole table step of a load: presence flags, the six tables, iMaxIoTEventID and
    // the total intensity.
    void LoadZulFileData(const TTableLoadOptions &Options, const TProgress &Progress = {});

    // The steps one by one (LoadZulFileData runs them in this order).
    void BuildEventsTable(const TTableLoadOptions &Options, const TProgress &Progress = {});
    void BuildTopTenTable(int iOrderBy);
    // The same from the events the events table's filter lets through (a report window).
    void BuildTopTenFromView(int iOrderBy);
    void BuildCardsTable(const TProgress &Progress = {});
    void BuildAllShocksTable();
    void BuildSensorsTable(const TTableLoadOptions &Options, const TProgress &Progress = {});
    void BuildBatteryTable(const TProgress &Progress = {});
    // "Timestamp" display formats of all tables for a date pattern.
    void SetTimestampFormats(const QString &sDateFormat);
    // Every table without rows, filters or active index; what the next load may not find.
    void Clear();

    // Results of the last BuildEventsTable.
    const std::vector<TEventStats> &EventStats() const { return FStats; }
    float TotalIoT() const { return FTotalIoT; }
    // The total intensity as the labels show it; empty for a file without events.
    QString TotalIntensityText() const;
    int MaxIoTEventID() const { return FMaxIoTEventID; }

    // "Intensity (max)" .. "Acceleration (max)" -> the descending index of CLDS; empty for
    // no choice.
    static QString OrderByIndexName(int iOrderBy);

private:
    void ResetTable(TClientDataSet &Table);
    void CopyTopTen(int iOrderBy, bool bKeepFilter);
    void ComputeEventStats();
    void EmptyEventTables();

    std::vector<TEventStats> FStats;
    float FTotalIoT = 0;
    int FMaxIoTEventID = 0;
    bool FHasEvents = false;
};
