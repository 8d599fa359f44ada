// Rough timings of the in-memory table on the program's largest tables: a year of minute
// samples in the sensors table (525,600 rows) and 100,000 events. Prints one line per step.
#include "TClientDataSet.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace
{

QElapsedTimer timer;

// Prints the time since the timer's last start or restart, then restarts it, so each line covers
// only the work done since the previous Report. The row figure is whatever the caller passes, not
// a count measured here.
void Report(const char *sStep, qint64 iRows)
{
    std::printf("%-48s %9lld rows %8.1f ms\n", sStep, static_cast<long long>(iRows),
                timer.nsecsElapsed() / 1e6);
    timer.restart();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int samples = 525600;
    const QStringList channels = {"Temp.",     "Temp. P",  "Temp. RH", "Humidity",
                                  "Dew Point", "Pressure", "Light",    "A1",
                                  "A2",        "A3",       "A4"};

    TClientDataSet sensors;
    sensors.AddField("ID", ftInteger, true);
    sensors.AddField("Timestamp", ftDateTime, true);
    for (const QString &c : channels)
        sensors.AddField(c, ftSingle);
    // The timer starts before CreateDataSet, so the first reported step includes creating the
    // table as well as the appends.
    timer.start();
    sensors.CreateDataSet();
    {
        TDisableControlsGuard guard(sensors);
        sensors.Reserve(samples);
        // Field pointers are fetched once, so the row loop does no per-row field lookups.
        std::vector<TField *> fields;
        for (int f = 0; f < sensors.FieldCount(); ++f)
            fields.push_back(sensors.Fields(f));
        for (int j = 0; j < samples; ++j) {
            sensors.Append();
            fields[0]->SetAsInteger(j);
            // Each row is one minute later than the one before: 1440 rows make a day, so j = 1440
            // is stamped 45293.
            fields[1]->SetAsDateTime(45292 + j / 1440.0);
            for (size_t f = 2; f < fields.size(); ++f)
                fields[f]->SetAsFloat(20 + ((j * 7 + int(f) * 13) % 1000) / 10.0);
            sensors.Post();
        }
    }
    Report("append sensors (13 fields)", samples);

    sensors.AddIndex("TimestampDesc", "Timestamp", ixDescending);
    sensors.AddIndex("Temp.ASC", "Temp.");
    sensors.AddIndex("Temp. PDesc", "Temp. P", ixDescending);
    sensors.SetIndexName("Temp.ASC");
    sensors.First();
    // The timed step covers switching the index and moving to the first record.
    Report("sort by a Single field (first use)", samples);
    sensors.SetIndexName("Temp. PDesc");
    sensors.First();
    Report("sort by another Single field", samples);
    sensors.SetIndexName("Temp.ASC");
    sensors.First();
    Report("back to the first sort (cached)", samples);
    sensors.SetIndexName("TimestampDesc");
    sensors.First();
    Report("sort by DateTime descending", samples);

    // IDs run from 0 to samples - 1, so this inclusive window keeps 300,001 rows.
    sensors.SetFilter("ID >= 100000 AND ID <= 400000");
    sensors.SetFiltered(true);
    Report("filter on (window)", sensors.RecordCount());
    for (int k = 0; k < 10; ++k)
        sensors.SetFilter(
            QStringLiteral("ID >= %1 AND ID <= %2").arg(k * 1000).arg(k * 1000 + 300000));
    // The count reported here is the table size, not the number of rows passing each window.
    Report("10 window changes", samples);
    // Timestamp 45400.5 is 108.5 days after the first stamp, which is j = 156,240. Timestamp
    // 45500.25 is j = 299,880.
    sensors.SetFilter("(Timestamp >= 45400.5) and (Timestamp <= 45500.25) and ([Temp.] >= 50)");
    Report("filter: time window and a Single field", sensors.RecordCount());

    qint64 walked = 0;
    {
        TDisableControlsGuard guard(sensors);
        TField *id = sensors.FieldByName("ID");
        for (sensors.First(); !sensors.Eof(); sensors.Next())
            walked += id->AsInteger() >= 0;
    }
    Report("walk First..Eof reading one field", walked);

    sensors.SetFiltered(false);
    sensors.SetIndexName(QString());
    int found = 0;
    for (int k = 0; k < 100000; ++k)
        found += sensors.Locate("ID", (k * 37) % samples);
    Report("100,000 Locate of ID (after one map build)", found);

    TClientDataSet events;
    events.AddField("ID", ftInteger, true);
    events.AddField("Timestamp", ftDateTime, true);
    events.AddField("Acceleration max", ftSingle, true);
    events.AddField("IoT total", ftSingle, true);
    events.CreateDataSet();
    {
        TDisableControlsGuard guard(events);
        for (int i = 0; i < 100000; ++i) {
            events.Append();
            events.Fields(0)->SetAsInteger(i);
            events.Fields(1)->SetAsDateTime(45292 + i / 100.0);
            // The result spans 0.00 to 19.99. The 64-bit product keeps the multiplication well
            // within range.
            events.Fields(2)->SetAsFloat((qint64(i) * 7919) % 2000 / 100.0);
            events.Fields(3)->SetAsFloat((qint64(i) * 104729) % 5000 / 1000.0);
            events.Post();
        }
    }
    Report("append events (4 fields)", 100000);
    TClientDataSet copy;
    copy.AssignData(events);
    Report("copy all events into another table", copy.RecordCount());
    events.AddIndex("IntDesc", "IoT total", ixDescending);
    events.SetIndexName("IntDesc");
    // Only rows with a remainder of 600 or more, that is a value of 6.00 or higher, pass this
    // filter.
    events.SetFilter("[Acceleration max] >= 6");
    events.SetFiltered(true);
    Report("events: sort IoT desc + card filter", events.RecordCount());
    return 0;
}
