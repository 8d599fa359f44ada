#pragma once
#include "TClientDataSet.h"
#include "ToolkitFormat.h"
#include <QSignalSpy>
#include <optional>
#include <vector>

// One row of the small events-like table most tests use.
struct TEventRow {
    int ID;
    double Timestamp;                  // days
    std::optional<float> Acceleration; // "Acceleration max"; empty = null
    QString Name;                      // "Name"; null when empty
};

inline double Day(int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
    return ToolkitFormat::EncodeDateTime(2024, 5, d, h, n, s, ms);
}

// Fields: "ID" (Integer, required), "Timestamp" (DateTime, required), "Acceleration max"
// (Single), "Name" (String), "Chart" (Blob).
inline void DefineEventFields(TClientDataSet &ds)
{
    ds.FieldDefs().Clear();
    ds.AddField(QStringLiteral("ID"), ftInteger, true);
    ds.AddField(QStringLiteral("Timestamp"), ftDateTime, true);
    ds.AddField(QStringLiteral("Acceleration max"), ftSingle);
    ds.AddField(QStringLiteral("Name"), ftString, false, 40);
    ds.AddField(QStringLiteral("Chart"), ftBlob);
    ds.CreateDataSet();
}

inline void AppendEvent(TClientDataSet &ds, const TEventRow &r)
{
    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(r.ID);
    ds.FieldByName(QStringLiteral("Timestamp"))->SetAsDateTime(r.Timestamp);
    if (r.Acceleration)
        ds.FieldByName(QStringLiteral("Acceleration max"))->SetAsFloat(*r.Acceleration);
    if (!r.Name.isEmpty())
        ds.FieldByName(QStringLiteral("Name"))->SetAsString(r.Name);
    ds.Post();
}

// IDs 0..5 with ties on "Acceleration max" (0 and 3, 1 and 4) and one null (5).
inline std::vector<TEventRow> SampleEvents()
{
    return {
        {0, Day(1, 10), 6.0f, QStringLiteral("alpha")},
        {1, Day(1, 11), 2.5f, QStringLiteral("Beta")},
        {2, Day(2, 9, 30), 9.75f, QStringLiteral("gamma")},
        {3, Day(3, 0), 6.0f, QStringLiteral("delta's")},
        {4, Day(3, 12, 0, 0, 500), 2.5f, QString()},
        {5, Day(4, 8), std::nullopt, QStringLiteral("Beta")},
    };
}

inline void FillSample(TClientDataSet &ds)
{
    DefineEventFields(ds);
    for (const TEventRow &r : SampleEvents())
        AppendEvent(ds, r);
    ds.First();
}

// The "ID" of every record of the view, first to last; the cursor ends past the last record.
inline std::vector<int> IDs(TClientDataSet &ds, const QString &sField = QStringLiteral("ID"))
{
    std::vector<int> ids;
    ds.First();
    while (!ds.Eof()) {
        ids.push_back(ds.FieldByName(sField)->AsInteger());
        ds.Next();
    }
    return ids;
}
