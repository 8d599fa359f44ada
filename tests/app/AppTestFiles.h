#pragma once
// Small recordings for the window tests.

#include "JoltekFixture.h"

#include <QStringList>

namespace AppTestFiles
{

constexpr double Start = 45398.25; // 2024-04-16 06:00
constexpr double Ms = 1.0 / 86400000.0;

inline TJoltekFixture Recording(const QString &sCreator = QStringLiteral("zul700_fetch.exe"))
{
    TJoltekFixture f;
    f.Creator(sCreator).Start(Start);
    return f;
}

// iEvents shock events of iSamples samples each, one temperature sample per event.
inline TJoltekFixture Shocks(int iEvents, int iSamples = 3,
                             const QString &sCreator = QStringLiteral("zul700_fetch.exe"))
{
    TJoltekFixture f = Recording(sCreator);
    f.Channels({"ACC x", "ACC y", "ACC z", "T"});
    double t = 0;
    for (int e = 0; e < iEvents; ++e) {
        for (int i = 0; i < iSamples; ++i) {
            f.Row(t, {1.0 + i, 2.0, 3.0 + e % 7, i == 0 ? TCell(20.5) : TCell::NoValue()});
            t += Ms;
        }
        f.Separator(t);
        t += 1000 * Ms;
    }
    return f;
}

// One event of iSamples samples on the three acceleration channels only.
inline TJoltekFixture LongEvent(int iSamples)
{
    TJoltekFixture f = Recording();
    f.Channels({"ACC x", "ACC y", "ACC z"});
    f.ShockEvent(0, iSamples, 8.0);
    return f;
}

// Environmental channels only: no shock data.
inline TJoltekFixture SensorsOnly(const QStringList &Channels)
{
    TJoltekFixture f = Recording();
    f.Channels(Channels);
    for (int i = 0; i < 5; ++i) {
        std::vector<TCell> cells;
        for (int c = 0; c < Channels.size(); ++c)
            cells.push_back(TCell(10.0 + i + c));
        f.Row(i * 60000 * Ms, cells);
    }
    return f;
}

} // namespace AppTestFiles
