// bench-report [--path FILE] [--events N] [--max-samples N] [--days N] [--runs N]
// Loads the large recording into the main window offscreen and times the report for a
// window of the middle half of the file (all summaries and pictures); prints every run and
// the best. Not a test.
#include "BenchMainWindow.h"
#include "BenchRecording.h"
#include "BenchUtil.h"
#include "TDocument.h"
#include "TReportBuilder.h"
#include "uGlobalSharedVariables.h"
#include "ufrmReportFiltering.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    TLargeRecordingArgs Large;
    const QStringList Args = app.arguments().mid(1);
    for (int i = 0; i < Args.size(); ++i) {
        const QString v = i + 1 < Args.size() ? Args[i + 1] : QString();
        bool bOk = true;
        if (!Large.Take(Args[i], v, bOk) || !bOk || v.isEmpty()) {
            std::fprintf(stderr, "usage: bench-report [--path FILE] [--events N] "
                                 "[--max-samples N] [--days N] [--runs N]\n");
            return 2;
        }
        ++i;
    }
    EnsureLargeRecording(Large);

    TToolMainWindow tool;
    TZulMainForm &window = tool.Window;
    window.resize(1400, 900);
    window.show();
    const bool bAccepted = LoadAndWait(window, Large.sPath);
    if (!bAccepted) {
        std::fprintf(stderr, "bench-report: %s was not accepted\n", qPrintable(Large.sPath));
        return 1;
    }
    const TTimeWindow w = window.Document->Window();
    const double quarter = (w.FFileEndTime - w.FFileBeginTime) / 4;
    bUIBusy = true;
    frmReportFiltering->SetBeginDateTime(w.FFileBeginTime + quarter);
    frmReportFiltering->SetEndDateTime(w.FFileEndTime - quarter);
    bUIBusy = false;
    qint64 best = -1;
    for (int run = 0; run < Large.iRuns; ++run) {
        QElapsedTimer t;
        t.start();
        window.Report->ReportApplyTimeFiltering();
        const qint64 ms = t.elapsed();
        std::printf("report window, run %d: %lld ms\n", run + 1, (long long)ms);
        best = best < 0 ? ms : std::min(best, ms);
    }
    std::printf("best of %d: %lld ms\n", Large.iRuns, (long long)best);
    return 0;
}
