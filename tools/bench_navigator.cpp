// bench-navigator [--path FILE] [--events N] [--max-samples N] [--days N] [--drags N]
// Times band drags on the large recording in an offscreen 1920 x 1080 main window with point
// absorption on: a band of 10 % of the span dragged step by step across the file, first in
// the Shock view, then in the Sensors view. Each drag rebuilds the event-ID lists and replots
// the events chart, the sensors chart, the shock strip and the navigator at once, then paints
// what else the drag left for the window's next paint. Prints the median and the slowest time
// per drag (not a test).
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
    std::vector<TChart *> charts{Window.MainShockPanel->EventsChart->Chart1,
                                 Window.MainOverviewPanel->SensorsChart->ChartAllSensors,
                                 Window.MainOverviewPanel->SensorsChart->Chart20,
                                 nav->ChartNavigator};
    std::vector<double> ms, bandMs, paintMs;
    std::vector<std::vector<double>> chartMs(charts.size());
    QElapsedTimer t, part;
    for (int i = 0; i < iDrags; ++i) {
        const double start = axis.dStart + i * step;
        t.start();
        nav->NavigatorBand->SetBand(start, start + width, TBandTool::TNotify::Dragging);
        bandMs.push_back(t.nsecsElapsed() / 1e6);
        for (size_t c = 0; c < charts.size(); ++c) {
            part.start();
            charts[c]->replot(QCustomPlot::rpImmediateRefresh);
            chartMs[c].push_back(part.nsecsElapsed() / 1e6);
        }
        // What the drag left for the window's next paint (the selected event's chart, the
        // tables), as a user's event loop would paint it.
        part.start();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        paintMs.push_back(part.nsecsElapsed() / 1e6);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%s view: %d drags, median %.2f ms, slowest %.2f ms\n", sView, iDrags,
                ms[ms.size() / 2], ms.back());
    std::printf("  medians: band and lists %.2f ms; events chart %.2f, sensors chart %.2f, "
                "strip %.2f, navigator %.2f ms; the window's pending paint %.2f ms\n",
                median(bandMs), median(chartMs[0]), median(chartMs[1]), median(chartMs[2]),
                median(chartMs[3]), median(paintMs));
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
