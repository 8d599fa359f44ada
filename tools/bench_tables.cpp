// Time of the sensors table with a long recording: a file loaded into the offscreen window,
// the whole recording in the navigator window, then title clicks (the sort and the table drawn
// again) and one-row steps by the arrow key (the table drawn again), with median and spread.
//
//   bench-tables FILE [--runs N]
// e.g. joltek-make-demo --days 365 --env-interval 60 /tmp/year.joltek
#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TClientDataSet.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TNavigator.h"
#include "TTableLinks.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

using TClock = std::chrono::steady_clock;

double Ms(TClock::time_point a, TClock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void Print(const char *sWhat, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("%-28s median %8.2f ms  min %8.2f  max %8.2f  (%zu runs)\n", sWhat, v[v.size() / 2],
                v.front(), v.back(), v.size());
}

} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();
    QStringList args = app.arguments().mid(1);
    int runs = 20;
    const qsizetype r = args.indexOf(QStringLiteral("--runs"));
    if (r >= 0 && r + 1 < args.size()) {
        runs = std::max(1, args[r + 1].toInt());
        args.remove(r, 2);
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: bench-tables FILE [--runs N]\n");
        return 2;
    }
    TToolMainWindow tool;
    TZulMainForm &w = tool.Window;
    w.resize(1366, 768);
    w.show();
    if (!LoadAndWait(w, args[0])) {
        std::fprintf(stderr, "file refused\n");
        return 1;
    }
    w.actSetViewOverviewExecute();
    double lo = 0, hi = 0;
    w.Navigator->DataRange(lo, hi);
    w.Navigator->SetBand(lo - 1, hi + 1);
    w.Navigator->NavigatorBandDragging(false);
    QCoreApplication::processEvents();
    TDataGrid *grid = w.DBGrid2;
    TClientDataSet *t = grid->DataSet();
    std::printf("sensors table: %d rows, %d columns\n", t->RecordCount(),
                grid->Model()->columnCount());

    std::vector<double> sorts, steps;
    const int columns = grid->Model()->columnCount();
    for (int i = 0; i < runs; ++i) {
        const auto a = TClock::now();
        w.TableLinks->dbgSensorsTitleCellsClick(1 + i % (columns - 1));
        grid->viewport()->repaint();
        sorts.push_back(Ms(a, TClock::now()));
    }
    for (int i = 0; i < runs * 10; ++i) {
        const auto a = TClock::now();
        QKeyEvent ev(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &ev);
        grid->viewport()->repaint();
        steps.push_back(Ms(a, TClock::now()));
    }
    Print("title-click sort", sorts);
    Print("arrow-key step", steps);
    return 0;
}
