// Time of the sensors chart with long recordings: four channels of a year at one-minute rate
// on the four value axes, the value cursor on. Measures a mouse move over the plot (the
// overlay drawn again) and a move of the time window by a drag's step (the whole chart drawn
// again), in a shown chart on the offscreen platform, and prints median and spread.
//
//   bench-sensors [--runs N]
#include "BenchUtil.h"
#include "TChart.h"
#include "TDocument.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "uGlobalSharedVariables.h"
#include "uLoadCompletion.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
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

} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();
    int runs = 200;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == QStringLiteral("--runs"))
            runs = std::max(1, args[i + 1].toInt());

    TDocument doc;
    TSensorsChart chart;
    chart.resize(1366, 600);
    chart.actSetViewOverview->setChecked(true);
    chart.Bind(&doc);
    chart.show();

    const double day0 = 45293.0, minute = 1.0 / 1440;
    const int n = 365 * 1440;
    const TChannelKind kinds[] = {TChannelKind::Temp, TChannelKind::Pressure, TChannelKind::RH,
                                  TChannelKind::Battery};
    for (int k = 0; k < 4; ++k) {
        QVector<QCPGraphData> d(n);
        for (int i = 0; i < n; ++i)
            d[i] = QCPGraphData(day0 + i * minute, 10 * k + std::sin(i * 0.001 * (k + 1)));
        chart.SeriesOf(kinds[k])->data()->set(d, true);
    }
    bTempPresent = bPressurePresent = bRHPresent = bBatteryPresent = true;
    chart.AxisControls->FillCombos(SensorAxisComboItems());
    chart.AxisControls->SelectNoneOnAll();
    const int codes[] = {1, 4, 5, 7};
    for (int a = 0; a < 4; ++a)
        chart.AxisControls->SelectCode(a, codes[a]);
    // A quarter of the year in view, as a first navigator window is.
    doc.SetTimeWindow(day0 + 100, day0 + 191);
    if (args.contains(QStringLiteral("--no-points")))
        chart.actSensorsToolsPoints->setChecked(false);
    TChart *c = chart.ChartAllSensors;
    c->replot(QCustomPlot::rpImmediateRefresh);
    QCoreApplication::processEvents();

    const QRect plot = c->axisRect()->rect();
    std::vector<double> moves, drags;
    for (int r = 0; r < runs; ++r) {
        const QPointF pos(plot.left() + 10 + (r * 7) % (plot.width() - 20), plot.center().y());
        QMouseEvent move(QEvent::MouseMove, pos, c->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        const auto t0 = TClock::now();
        QApplication::sendEvent(c, &move);
        c->repaint();
        moves.push_back(Ms(t0, TClock::now()));
    }
    for (int r = 0; r < runs / 4 + 1; ++r) {
        const double shift = (r % 20) * 0.5;
        const auto t0 = TClock::now();
        doc.SetTimeWindow(day0 + 100 + shift, day0 + 191 + shift);
        c->replot(QCustomPlot::rpImmediateRefresh);
        drags.push_back(Ms(t0, TClock::now()));
    }
    const TStats m = Stats(moves), d = Stats(drags);
    std::printf("mouse move with value cursor: median %.2f ms (min %.2f, max %.2f), %zu runs\n",
                m.dMedian, m.dMin, m.dMax, moves.size());
    std::printf("time window step:             median %.2f ms (min %.2f, max %.2f), %zu runs\n",
                d.dMedian, d.dMin, d.dMax, drags.size());
    return 0;
}
