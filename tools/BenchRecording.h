// The large recording bench-reader and bench-load both time: one file in the temporary folder,
// written once and then reused by either.
#pragma once

#include "DemoRecording.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdio>

inline QString LargeRecordingPath()
{
    return QDir::temp().filePath("ardevo-bench-reader.joltek");
}

// A year of a busy logger: many events, some of them long.
inline TDemoOptions LargeRecordingOptions()
{
    TDemoOptions Options;
    Options.iEvents = 2000;
    Options.iMaxSamples = 25000;
    Options.dDays = 365;
    Options.dEnvInterval = 60;
    return Options;
}

// The options both benchmarks take for the large recording and the number of runs.
struct TLargeRecordingArgs {
    QString sPath = LargeRecordingPath();
    TDemoOptions Options = LargeRecordingOptions();
    int iRuns = 3;

    // Takes option a with its value v; false when a is none of these. bOk turns false for a
    // value that is not a number.
    bool Take(const QString &a, const QString &v, bool &bOk)
    {
        if (a == "--path")
            sPath = v;
        else if (a == "--events")
            Options.iEvents = v.toInt(&bOk);
        else if (a == "--max-samples")
            Options.iMaxSamples = v.toInt(&bOk);
        else if (a == "--days")
            Options.dDays = v.toDouble(&bOk);
        else if (a == "--runs")
            iRuns = std::max(1, v.toInt(&bOk));
        else
            return false;
        return true;
    }
};

// An empty file counts as missing: a write that was cut short.
inline bool RecordingMissing(const QString &sPath)
{
    return !QFileInfo(sPath).isFile() || QFileInfo(sPath).size() == 0;
}

// Writes the large recording the arguments describe when it is not there yet.
inline void EnsureLargeRecording(const TLargeRecordingArgs &Large)
{
    if (!RecordingMissing(Large.sPath))
        return;
    std::printf("writing %s ...\n", qPrintable(Large.sPath));
    std::fflush(stdout);
    WriteDemoRecording(Large.sPath, Large.Options);
}
