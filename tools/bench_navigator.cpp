// bench-navigator [--path FILE] [--events N] [--max-samples N] [--days N] [--drags N]
// Times band drags on the large recording in an offscreen 1920 x 1080 main window with point
// absorption on: a band of 10 % of the span dragged step by step across the file, first in
// the Shock view, then in the Sensors view. A drag is what the program does for one mouse
// move of the band: the band and what follows it at once (the event-ID lists, the tables'
// filters, the selection and the selected event's charts), then the replots the program
// queued (the charts that show the window; those of the other view only become stale and
// are drawn when that view is shown), then the window's paint. Prints the median and the
// slowest time per drag and the medians of the parts (not a test).
#include "BenchMainWindow.h"
#include "BenchRecording.h"
#include "BenchUtil.h"
#include "TChart.h"
#include "TColorBand.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TNavigator.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
void Drags(TZulMainForm &Window, const char *sView, int iDrags)
{
    TNavigator *nav = Window.Navigator;
    const TBandSpan axis = nav->AxisSpan();
    const double width = (axis.dEnd - axis.dStart) / 10;
    const double step = (axis.dEnd - axis.dStart - width) / iDrags;
    const std::vector<TChart *> charts{Window.MainShockPanel->EventsChart->Chart1,
                                       Window.MainOverviewPanel->SensorsChart->ChartAllSensors,
                                       Window.MainOverviewPanel->SensorsChart->Chart20,
                                       nav->ChartNavigator};
    // The time each chart spends in its replots during one drag, whoever asked for them.
    std::vector<double> replotMs(charts.size());
    std::vector<QElapsedTimer> replotClock(charts.size());
    std::vector<QMetaObject::Connection> connections;
    for (size_t c = 0; c < charts.size(); ++c) {
        connections.push_back(QObject::connect(charts[c], &QCustomPlot::beforeReplot,
                                               [&replotClock, c] { replotClock[c].start(); }));
        connections.push_back(
            QObject::connect(charts[c], &QCustomPlot::afterReplot, [&replotMs, &replotClock, c] {
                replotMs[c] += replotClock[c].nsecsElapsed() / 1e6;
            }));
    }
    std::vector<double> ms, bandMs, queuedMs, paintMs;
    std::vector<std::vector<double>> chartMs(charts.size());
    QElapsedTimer t, part;
    for (int i = 0; i < iDrags; ++i) {
        const double start = axis.dStart + i * step;
        std::fill(replotMs.begin(), replotMs.end(), 0.0);
        t.start();
        nav->NavigatorBand->SetBand(start, start + width, TBandTool::TNotify::Dragging);
        bandMs.push_back(t.nsecsElapsed() / 1e6);
        // The replots the drag queued, as the event loop runs them before it paints.
        part.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        queuedMs.push_back(part.nsecsElapsed() / 1e6);
        part.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        paintMs.push_back(part.nsecsElapsed() / 1e6);
        ms.push_back(t.nsecsElapsed() / 1e6);
        for (size_t c = 0; c < charts.size(); ++c)
            chartMs[c].push_back(replotMs[c]);
    }
    for (const QMetaObject::Connection &c : connections)
        QObject::disconnect(c);
    std::sort(ms.begin(), ms.end());
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%s view: %d drags, median %.2f ms, slowest %.2f ms\n", sView, iDrags,
                ms[ms.size() / 2], ms.back());
    std::printf("  medians: band, lists and selection %.2f ms; queued replots %.2f ms (events "
                "chart %.2f, sensors chart %.2f, strip %.2f, navigator %.2f); the window's "
                "paint %.2f ms\n",
                median(bandMs), median(queuedMs), median(chartMs[0]), median(chartMs[1]),
                median(chartMs[2]), median(chartMs[3]), median(paintMs));
}
} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    TLargeRecordingArgs Large;
    int iDrags = 200;
    const QStringList Args = app.arguments().mid(1);
    for (int i = 0; i < Args.size(); ++i) {
        const QString &a = Args[i];
        const QString v = i + 1 < Args.size() ? Args[i + 1] : QString();
        bool bOk = true;
        if (a == "--drags")
            iDrags = std::max(1, v.toInt(&bOk));
        else if (!Large.Take(a, v, bOk))
            bOk = false;
        if (!bOk || v.isEmpty()) {
            std::fprintf(stderr, "usage: bench-navigator [--path FILE] [--events N] "
                                 "[--max-samples N] [--days N] [--drags N]\n");
            return 2;
        }
        ++i;
    }
    EnsureLargeRecording(Large);

    TToolMainWindow tool;
    TZulMainForm &window = tool.Window;
    window.resize(1920, 1080);
    window.show();
    const bool bAccepted = LoadAndWait(window, Large.sPath);
    if (!bAccepted) {
        std::fprintf(stderr, "bench-navigator: %s was not loaded\n", qPrintable(Large.sPath));
        return 1;
    }
    TDisplayOptions o = window.Document->Options();
    o.bPointAbsorption = true;
    window.Document->SetOptions(o);
    window.actSetViewShockExecute();
    QCoreApplication::processEvents();
    Drags(window, "Shock", iDrags);
    window.actSetViewOverviewExecute();
    QCoreApplication::processEvents();
    Drags(window, "Sensors", iDrags);
    return 0;
}
