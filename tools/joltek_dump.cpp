// joltek-dump FILE
// Reads FILE with the program's own reader thread and prints what it decoded as one JSON
// object: the final message, the flags, the mission data, and per event and per channel
// the sample count, the first and last sample and the sums of every column.
// joltek-dump --tables FILE
// Loads FILE as the program does and prints its in-memory tables (see DumpTables.h).
// joltek-dump --report [--window FROM TO] FILE
// Loads FILE as the program does and prints its report (see DumpReport.h).
// joltek-dump --navigator FROM TO [--card-filter TEXT] [--alarm on|off] FILE
// The lists, filters and point colours of a navigator band (see DumpNavigator.h).
// joltek-dump --pdf KIND OUT [options] FILE
// Loads FILE as the program does and exports KIND as the PDF OUT (see DumpPdf.h).
// joltek-dump --spectrum ID TYPE WINDOW FILE
// Prints the spectrum of one event as the shock view shows it (see DumpSpectrum.h).
// joltek-dump --export KIND OUT FILE
// Writes the program's export KIND of FILE into the folder OUT (see DumpExport.h).
#include "JsonOut.h"
#include "ReaderRun.h"
#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uReadFileThread.h"
#ifdef ARDEVO_DUMP_STATS
#include "uTChartTools.h"
#endif

#include <QCoreApplication>
#ifdef ARDEVO_DUMP_TABLES
#include "DumpNavigator.h"
#include "DumpPdf.h"
#include "DumpReport.h"
#include "DumpTables.h"
#include <cstring>
#endif
#ifdef ARDEVO_DUMP_EXPORT
#include "DumpExport.h"
#endif
#ifdef ARDEVO_DUMP_SPECTRUM
#include "DumpSpectrum.h"
#include <cstring>
#endif
#include <QStringList>
#include <cstdio>

namespace
{

struct TDumpOptions {
    QString sFile;
};

bool ParseArgs(const QStringList &Args, TDumpOptions &Options)
{
    for (const QString &a : Args) {
        if (a.startsWith("--"))
            return false;
        if (!Options.sFile.isEmpty())
            return false;
        Options.sFile = a;
    }
    return !Options.sFile.isEmpty();
}

void WriteMission(TJsonOut &j, const TMissionData &m)
{
    j.BeginObject()
        .Field("bValid", m.bValid)
        .Field("fileVersion", m.fileVersion)
        .Field("version", m.version)
        .Field("sZulType", m.sZulType)
        .Field("sZulVersion", m.sZulVersion)
        .Field("sID", m.sID)
        .Field("sTitle", m.sTitle)
        .Field("sOperator", m.sOperator)
        .Field("rec_starttime", m.rec_starttime)
        .Field("rec_endtime", m.rec_endtime)
        .Field("rec_ctrl", m.rec_ctrl)
        .Field("options", m.options)
        .Field("rec_startmode", m.rec_startmode)
        .Field("rec_stopmode", m.rec_stopmode)
        .Field("rtc_starttime", m.rtc_starttime)
        .Field("rtc_stoptime", m.rtc_stoptime)
        .Field("adxl_level_on", m.adxl_level_on)
        .Field("adxl_level_off", m.adxl_level_off)
        .Field("rec_fast_rate", m.rec_fast_rate)
        .Field("buffer_pre_cnts", m.buffer_pre_cnts)
        .Field("buffer_post_cnts", m.buffer_post_cnts)
        .Field("rec_std_mask", m.rec_std_mask)
        .Field("tb_meas_rate", m.tb_meas_rate)
        .EndObject();
}

void WriteSample(TJsonOut &j, const TEventValue &v)
{
    j.BeginArray(true).Value(v.time).Value(v.xvalue).Value(v.yvalue).Value(v.zvalue).EndArray();
}

void WriteSample(TJsonOut &j, const TSensorValue &v)
{
    j.BeginArray(true).Value(v.time).Value(v.xvalue).EndArray();
}

void WriteEvent(TJsonOut &j, const TEvent &e)
{
    double s[4] = {0, 0, 0, 0};
    for (int i = 0; i < e.Count(); ++i) {
        const TEventValue &v = e[i];
        s[0] += v.time;
        s[1] += v.xvalue;
        s[2] += v.yvalue;
        s[3] += v.zvalue;
    }
    j.BeginObject()
        .Field("id", e.ID)
        .Field("count", e.Count())
        .Field("max", e.Max)
        .Field("maxSingle", e.MaxSingle)
        .Field("maxAxis", e.MaxAxis);
    j.Key("first");
    e.Count() ? WriteSample(j, e[0]) : void(j.Null());
    j.Key("last");
    e.Count() ? WriteSample(j, e[e.Count() - 1]) : void(j.Null());
    j.Key("sum").BeginArray(true).Value(s[0]).Value(s[1]).Value(s[2]).Value(s[3]).EndArray();
#ifdef ARDEVO_DUMP_STATS
    // The statistics exactly as the window computes them, with the mission's levels or
    // the defaults.
    double dMax = 0;
    const double dToT = CalcEventToT(e.ID, dMax);
    j.Key("tot").BeginArray(true).Value(dToT).Value(dMax).EndArray();
    const double dIoT = CalcEventIoT(e.ID, dMax);
    j.Key("iot").BeginArray(true).Value(dIoT).Value(dMax).EndArray();
#endif
    j.EndObject();
}

void WriteSensor(TJsonOut &j, const TSensor &c)
{
    double s[2] = {0, 0};
    for (int i = 0; i < c.Count(); ++i) {
        s[0] += c[i].time;
        s[1] += c[i].xvalue;
    }
    j.BeginObject().Field("id", c.ID).Field("name", c.Name).Field("count", c.Count());
    j.Key("first");
    c.Count() ? WriteSample(j, c[0]) : void(j.Null());
    j.Key("last");
    c.Count() ? WriteSample(j, c[c.Count() - 1]) : void(j.Null());
    j.Key("sum").BeginArray(true).Value(s[0]).Value(s[1]).EndArray();
    j.EndObject();
}

std::string Dump(const TReaderRun &Run)
{
    const TReaderMessage Final = Run.Final();
    TJsonOut j;
    j.BeginObject()
        .Field("message", Final.wParam == READFILE_FINISHED ? "finished" : "failed")
        .Field("code", Final.lParam)
        .Field("progress", Run.LastProgress())
        .Field("validCreator", EventList.ValidCreator)
        .Field("startTime", EventList.StartTime)
        .Field("lastError", sLastError);
    j.Key("acc")
        .BeginObject()
        .Field("x", bAccXPresent)
        .Field("y", bAccYPresent)
        .Field("z", bAccZPresent)
        .EndObject();
    j.Key("mission");
    WriteMission(j, MissionData);
    j.Key("events").BeginArray();
    for (int i = 0; i < EventList.Count(); ++i)
        WriteEvent(j, EventList[i]);
    j.EndArray();
    j.Key("sensors").BeginArray();
    for (int i = 0; i < SensorList.Count(); ++i)
        WriteSensor(j, SensorList[i]);
    j.EndArray();
    j.EndObject();
    return j.Text();
}

} // namespace

int main(int argc, char **argv)
{
#ifdef ARDEVO_DUMP_TABLES
    // The tables need the whole window, and so an application with widgets.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--tables") == 0)
            return DumpTablesMain(argc, argv);
        else if (std::strcmp(argv[i], "--report") == 0)
            return DumpReportMain(argc, argv);
        else if (std::strcmp(argv[i], "--pdf") == 0)
            return DumpPdfMain(argc, argv);
#endif
#ifdef ARDEVO_DUMP_EXPORT
    // Before --spectrum: with an export, that option chooses the shown event.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--export") == 0)
            return DumpExportMain(argc, argv);
#endif
#ifdef ARDEVO_DUMP_TABLES
    // After --export, whose --navigator option sets the band of an export.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--navigator") == 0)
            return DumpNavigatorMain(argc, argv);
#endif
#ifdef ARDEVO_DUMP_SPECTRUM
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--spectrum") == 0)
            return DumpSpectrumMain(argc, argv);
#endif
    QCoreApplication app(argc, argv);
    TDumpOptions Options;
    if (!ParseArgs(app.arguments().mid(1), Options)) {
        std::fprintf(stderr, "usage: joltek-dump FILE\n");
        return 2;
    }
    // Hours: a reader that never ends is a fault worth seeing as one.
    const TReaderRun Run = RunReaderThread(Options.sFile, 6 * 3600 * 1000);
    if (!Run.bFinal) {
        std::fprintf(stderr, "joltek-dump: the reader sent no final message\n");
        return 1;
    }
    const std::string sText = Dump(Run);
    std::fwrite(sText.data(), 1, sText.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
