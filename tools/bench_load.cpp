// bench-load [--path FILE] [--events N] [--max-samples N] [--days N] [--runs N]
//            [--demo FILE]
// Times the load of one large recording in an offscreen main window, step by step: the
// reader, the tables, the chart series, the columns, the report picture and the load
// completion; then the whole load against inflating the same file with zlib alone, and the
// peak memory of each run from the moment the previous file was dropped, so that the second
// run of the large file shows what a second load costs. The same for the demo file, which
// must be ready in under a second. The large file is the one bench-reader writes, unless it
// is already there.
#include "BenchMainWindow.h"
#include "BenchRecording.h"
#include "BenchUtil.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

const char *const StepNames[] = {"read file",      "tables",         "chart series",
                                 "columns and UI", "report picture", "load completion"};

struct TLoadTimes {
    bool bAccepted = false;
    std::vector<double> Steps; // seconds, one per StepNames entry
    double dTotal = 0;
    double dDropped = 0;    // resident MiB once the previous file was dropped
    double dPeakBefore = 0; // peak MiB up to then
    double dPeak = 0;       // peak MiB from then to the ready window
};

TLoadTimes TimeLoad(TZulMainForm &Window, const QString &sPath)
{
    TLoadTimes times;
    QElapsedTimer clock;
    std::vector<double> marks;
    QEventLoop loop;
    const auto c1 = QObject::connect(&Window, &TZulMainForm::LoadStepStarted,
                                     [&](int) { marks.push_back(clock.nsecsElapsed() / 1e9); });
    const auto c2 = QObject::connect(&Window, &TZulMainForm::LoadEnded, [&](bool bAccepted) {
        times.bAccepted = bAccepted;
        marks.push_back(clock.nsecsElapsed() / 1e9);
        loop.quit();
    });
    ResetPeakRss();
    clock.start();
    if (Window.LoadingDisplay(sPath)) {
        // The previous file is gone now: what follows is this file's own peak.
        times.dPeakBefore = PeakRssMiB();
        times.dDropped = CurrentRssMiB();
        ResetPeakRss();
        loop.exec();
    }
    times.dPeak = PeakRssMiB();
    QObject::disconnect(c1);
    QObject::disconnect(c2);
    double last = 0;
    for (double m : marks) {
        times.Steps.push_back(m - last);
        last = m;
    }
    times.dTotal = last;
    return times;
}

void Report(const char *sTitle, const QString &sPath, int iRuns, TZulMainForm &Window)
{
    std::printf("\n%s: %s (%.1f MiB)\n", sTitle, qPrintable(sPath),
                QFileInfo(sPath).size() / 1048576.0);
    const double dMiB = InflateOnly(sPath) / 1048576.0; // also into the page cache
    const bool bPeaks = ResetPeakRss();
    double inflate = 1e300;
    TLoadTimes best;
    best.dTotal = 1e300;
    std::vector<double> peaks;
    for (int r = 0; r < iRuns; ++r) {
        inflate = std::min(inflate, InflateSeconds(sPath));
        const TLoadTimes t = TimeLoad(Window, sPath);
        if (!t.bAccepted) {
            std::printf("  the load was refused or failed\n");
            return;
        }
        peaks.push_back(t.dPeak);
        std::printf("  run %d: %.3f s, peak %.0f MiB (%.2f x decompressed); before it: %.0f MiB "
                    "with the previous file, %.0f MiB once it was dropped\n",
                    r + 1, t.dTotal, t.dPeak, t.dPeak / dMiB, t.dPeakBefore, t.dDropped);
        if (t.dTotal < best.dTotal)
            best = t;
    }
    for (size_t i = 0; i < best.Steps.size() && i < std::size(StepNames); ++i)
        std::printf("  %-16s %8.3f s\n", StepNames[i], best.Steps[i]);
    std::printf("  %-16s %8.3f s\n", "total", best.dTotal);
    std::printf("  bare inflate     %8.3f s   ratio total/inflate %.2f\n", inflate,
                best.dTotal / inflate);
    std::printf("  events %d, decompressed %.1f MiB\n", EventList.Count(), dMiB);
    if (bPeaks) {
        std::printf("  peak memory of the first run  %6.0f MiB, %.2f x decompressed\n", peaks[0],
                    peaks[0] / dMiB);
        if (peaks.size() > 1)
            std::printf("  peak memory of the second run %6.0f MiB, %.2f x decompressed\n",
                        peaks[1], peaks[1] / dMiB);
    } else {
        std::printf("  peak memory %.0f MiB (of the whole run)\n", PeakRssMiB());
    }
    std::printf("  resident now %.0f MiB\n", CurrentRssMiB());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    TLargeRecordingArgs Large;
    QString sDemo = QCoreApplication::applicationDirPath() + "/data/demo.joltek";
    const QStringList Args = app.arguments().mid(1);
    for (int i = 0; i < Args.size(); ++i) {
        const QString &a = Args[i];
        const QString v = i + 1 < Args.size() ? Args[i + 1] : QString();
        bool bOk = true;
        if (a == "--demo")
            sDemo = v;
        else if (!Large.Take(a, v, bOk))
            bOk = false;
        if (!bOk || v.isEmpty()) {
            std::fprintf(stderr, "usage: bench-load [--path FILE] [--events N] [--max-samples N] "
                                 "[--days N] [--runs N] [--demo FILE]\n");
            return 2;
        }
        ++i;
    }

    const QString &sPath = Large.sPath;
    const int iRuns = Large.iRuns;
    if (RecordingMissing(sPath)) {
        std::printf("writing %s ...\n", qPrintable(sPath));
        std::fflush(stdout);
        WriteDemoRecording(sPath, Large.Options);
    }

    TToolMainWindow tool;
    TZulMainForm &window = tool.Window;
    window.resize(1400, 900);
    window.show();
    QCoreApplication::processEvents();

    std::printf("resident memory of the window before any load: %.0f MiB\n", CurrentRssMiB());
    Report("large recording", sPath, iRuns, window);
    if (QFileInfo(sDemo).isFile())
        Report("demo file", sDemo, iRuns, window);
    else
        std::printf("\ndemo file not found: %s\n", qPrintable(sDemo));
    for (const auto &m : tool.Dialogs.Messages)
        std::printf("message: %s\n", qPrintable(m.sText));
    return 0;
}
