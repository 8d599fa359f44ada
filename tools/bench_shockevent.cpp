// Time of one display of the selected event: ShowShockEvent on an event of 25,000 samples
// (four transforms of 8192, the series filled, the first replot of the chart in front) and on
// one of 150 samples, in a shown panel on the offscreen platform. Prints the median and the
// spread of many runs, and the share of each stage for the large event.
//
//   bench-shockevent [--runs N] [--spectrum] [--grab FILE.png]
//
// --spectrum shows the spectrum chart in front; --grab saves a picture of the panel.
#include "BenchUtil.h"
#include "TChart.h"
#include "TSelectedEventPanel.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

using TClock = std::chrono::steady_clock;

double Ms(TClock::time_point a, TClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void AddEvent(int iCount, double dStartMs, double dStepMs)
{
    EventList.NewEvent();
    for (int n = 0; n < iCount; ++n) {
        // A decaying knock on three axes with some noise, as a drop on a logger looks.
        const double t = n * dStepMs;
        const double decay = std::exp(-t / 4000.0);
        EventList.AddValues(
            dStartMs + t, float(6 * decay * std::sin(n * 0.05) + 0.1 * std::sin(n * 1.3)),
            float(3 * decay * std::cos(n * 0.11)), float(1 + 2 * decay * std::sin(n * 0.023)));
    }
}

struct TStats {
    double dMedian, dMin, dMax;
};

TStats Stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size();
    const double median = m % 2 ? v[m / 2] : (v[m / 2 - 1] + v[m / 2]) / 2;
    return {median, v.front(), v.back()};
}

TStats TimeDisplays(TSelectedEventPanel &Panel, int Index, int Runs)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const auto t0 = TClock::now();
        Panel.ShowShockEvent(Index);
        times.push_back(Ms(t0, TClock::now()));
        QCoreApplication::processEvents();
    }
    return Stats(times);
}

} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    int runs = 101;
    bool bSpectrum = false;
    QString sGrab;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == "--spectrum")
            bSpectrum = true;
        else if (args[i] == "--grab" && i + 1 < args.size())
            sGrab = args[++i];
    }

    ResetSharedState();
    EventList.StartTime = 45000.5;
    MissionData.bValid = true;
    MissionData.rec_fast_rate = 0.000625;
    MissionData.adxl_level_on = 2.0f;
    MissionData.adxl_level_off = 1.5f;
    AddEvent(25000, 1000.0, 0.625);
    AddEvent(150, 90000.0, 0.625);

    TSelectedEventPanel panel;
    panel.actSetViewShock->setChecked(true);
    panel.actShockShowTotal->setChecked(true);
    panel.resize(1400, 450);
    panel.show();
    panel.swtSpecAnalysis->setChecked(bSpectrum);
    QCoreApplication::processEvents();

    // The first display makes the FFT plans; it is reported apart.
    auto t0 = TClock::now();
    panel.ShowShockEvent(0);
    const double first = Ms(t0, TClock::now());

    const TStats large = TimeDisplays(panel, 0, runs);
    const TStats small = TimeDisplays(panel, 1, runs);

    // Stages of the large display, measured on their own.
    panel.ShowShockEvent(0);
    std::vector<double> replot;
    for (int i = 0; i < runs; ++i) {
        t0 = TClock::now();
        panel.FrontChart()->replot();
        replot.push_back(Ms(t0, TClock::now()));
    }
    std::vector<double> spectrum;
    TShockSpectrumTransforms fourier;
    TShockSpectrum result;
    for (int i = 0; i < runs; ++i) {
        t0 = TClock::now();
        ComputeShockSpectrum(0, 0, 0, fourier, result);
        spectrum.push_back(Ms(t0, TClock::now()));
    }

    std::printf("chart in front: %s, %d runs each\n", bSpectrum ? "spectrum" : "signal", runs);
    std::printf("first display, 25000 samples (FFT plans made): %8.3f ms\n", first);
    std::printf("ShowShockEvent, 25000 samples:  median %8.3f ms  (min %.3f, max %.3f)\n",
                large.dMedian, large.dMin, large.dMax);
    std::printf("ShowShockEvent, 150 samples:    median %8.3f ms  (min %.3f, max %.3f)\n",
                small.dMedian, small.dMin, small.dMax);
    std::printf("  of which, 25000 samples: spectrum %.3f ms, replot %.3f ms (medians)\n",
                Stats(spectrum).dMedian, Stats(replot).dMedian);
    std::printf("target: 25000 samples at most 15 ms median: %s\n",
                large.dMedian <= 15.0 ? "met" : "NOT met");

    if (!sGrab.isEmpty()) {
        panel.actShockShowTable->setChecked(true);
        QCoreApplication::processEvents();
        panel.ShowShockEvent(0);
        panel.grab().save(sGrab);
    }
    return large.dMedian <= 15.0 ? 0 : 1;
}
