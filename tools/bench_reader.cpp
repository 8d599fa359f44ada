// bench-reader [--path FILE] [--events N] [--max-samples N] [--days N] [--runs N]
//              [--keep-memory]
// Times the reader against zlib alone on one large recording: (a) inflating the file in
// 64 KiB pieces and throwing the bytes away, (b) the whole read by the reader thread up to
// its final message. The file is written first unless it is already there.
//
// (b) includes the first writes to the model's fresh memory, which on some virtual machines
// cost more than the whole decompression; the large sample arrays take their pages from the
// system (huge pages where offered), so that cost is paid once per page of 2 MiB rather than
// of 4 KiB. --keep-memory asks the C library to keep freed memory for the next run; it no
// longer touches those arrays, only what the C library itself hands out.
//
// Every run is a load as the window makes it: the previous recording is dropped, then read
// anew. Each run prints its peak resident memory from the moment before the drop; the
// first run is a first load, the second one a second load of the same file.
#include "BenchRecording.h"
#include "BenchUtil.h"
#include "ReaderRun.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uOtherSensors.h"
#include "uReadFileThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{

long MinorFaults()
{
#ifdef Q_OS_UNIX
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
#else
    return 0;
#endif
}

// What the memory of the model costs by itself: first writes to as many fresh bytes.
double FirstTouchSeconds(qint64 iBytes)
{
    QElapsedTimer t;
    t.start();
    char *p = static_cast<char *>(std::malloc(size_t(iBytes)));
    if (!p)
        return -1;
    for (qint64 i = 0; i < iBytes; i += 4096)
        p[i] = char(i);
    const double d = t.nsecsElapsed() / 1e9;
    std::free(p);
    return d;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TLargeRecordingArgs Large;
    bool bKeepMemory = false;
    const QStringList Args = app.arguments().mid(1);
    for (int i = 0; i < Args.size(); ++i) {
        const QString &a = Args[i];
        const QString v = i + 1 < Args.size() ? Args[i + 1] : QString();
        bool bOk = true;
        if (a == "--keep-memory") {
            bKeepMemory = true;
            continue;
        }
        if (!Large.Take(a, v, bOk))
            bOk = false;
        if (!bOk || v.isEmpty()) {
            std::fprintf(stderr, "usage: bench-reader [--path FILE] [--events N] "
                                 "[--max-samples N] [--days N] [--runs N] [--keep-memory]\n");
            return 2;
        }
        ++i;
    }
    if (bKeepMemory) {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
#else
        std::fprintf(stderr, "--keep-memory: not available with this C library\n");
#endif
    }

    const QString &sPath = Large.sPath;
    const int iRuns = Large.iRuns;
    if (RecordingMissing(sPath)) {
        std::printf("writing %s ...\n", qPrintable(sPath));
        std::fflush(stdout);
        QElapsedTimer w;
        w.start();
        const TDemoSummary s = WriteDemoRecording(sPath, Large.Options);
        std::printf("written in %.1f s: %lld event rows, %lld environmental rows, %lld data "
                    "blocks\n",
                    w.elapsed() / 1000.0, s.iEventRows, s.iEnvRows, s.iDataBlocks);
    }
    std::printf("file: %s, %.1f MiB compressed\n", qPrintable(sPath),
                QFileInfo(sPath).size() / 1048576.0);

    // Brings the file into the page cache for both measurements.
    const double dMiB = InflateOnly(sPath) / 1048576.0;
    const bool bPeaks = ResetPeakRss();
    double dInflate = 1e300, dRead = 1e300, dFirstRatio = 0, dDrop = 1e300;
    std::vector<double> Peaks;
    qint64 iBytes = 0;
    TReaderRun Run;
    for (int r = 0; r < iRuns; ++r) {
        QElapsedTimer t;
        t.start();
        iBytes = InflateOnly(sPath);
        const double a = t.nsecsElapsed() / 1e9;

        // A load: the previous file goes, then the reader runs.
        ResetPeakRss();
        t.restart();
        ResetSharedState();
        const double d = t.nsecsElapsed() / 1e9;
        const long iFaults0 = MinorFaults();
        t.restart();
        Run = RunReaderThread(sPath, 3600 * 1000);
        const double b = t.nsecsElapsed() / 1e9;
        if (Run.Final().wParam != READFILE_FINISHED) {
            std::fprintf(stderr, "the reader failed: lParam %lld\n", Run.Final().lParam);
            return 1;
        }
        const double peak = PeakRssMiB();
        Peaks.push_back(peak);
        std::printf("run %d: (a) %.3f s, (b) %.3f s, ratio %.2f, %ld page faults in (b); "
                    "dropping the previous file %.3f s; peak %.0f MiB (%.2f x decompressed)\n",
                    r + 1, a, b, b / a, MinorFaults() - iFaults0, d, peak, peak / dMiB);
        std::fflush(stdout);
        dInflate = std::min(dInflate, a);
        dRead = std::min(dRead, b);
        dDrop = std::min(dDrop, d);
        if (r == 0)
            dFirstRatio = b / a;
    }
    qint64 iSamples = 0, iChannelSamples = 0;
    for (int i = 0; i < EventList.Count(); ++i)
        iSamples += EventList[i].Count();
    for (int i = 0; i < SensorList.Count(); ++i)
        iChannelSamples += SensorList[i].Count();

    std::printf("decompressed: %.1f MiB; %d events, %lld acceleration samples, %d channels, "
                "%lld channel samples, %d data blocks\n",
                iBytes / 1048576.0, EventList.Count(), iSamples, SensorList.Count(),
                iChannelSamples, Run.ProgressCount());
    std::printf("(a) zlib inflate alone: %.3f s (%.0f MiB/s)\n", dInflate,
                iBytes / 1048576.0 / dInflate);
    std::printf("(b) reader thread:      %.3f s\n", dRead);
    std::printf("    dropping the previous file before it: %.3f s\n", dDrop);
    std::printf("ratio (b)/(a): %.2f (target <= 1.25), best times of %d runs; first run %.2f\n",
                dRead / dInflate, iRuns, dFirstRatio);
    if (bPeaks) {
        std::printf("peak resident memory of a first load: %.0f MiB, %.2f x decompressed\n",
                    Peaks[0], Peaks[0] / dMiB);
        if (Peaks.size() > 1)
            std::printf("peak resident memory of a second load: %.0f MiB, %.2f x decompressed\n",
                        Peaks[1], Peaks[1] / dMiB);
    } else {
        std::printf("peak resident memory: %.0f MiB (of the whole run)\n", PeakRssMiB());
    }
    std::printf("resident memory with the recording loaded: %.0f MiB\n", CurrentRssMiB());
    const qint64 iModel =
        iSamples * qint64(sizeof(TEventValue)) + iChannelSamples * qint64(sizeof(TSensorValue));
    std::printf("for scale: first writes to %.0f MiB of fresh memory (the model's size) take "
                "%.3f s here\n",
                iModel / 1048576.0, FirstTouchSeconds(iModel));
    return 0;
}
