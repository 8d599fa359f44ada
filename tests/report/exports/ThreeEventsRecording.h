#pragma once
// The recording the export tests export: three shock events 2 s apart, sampled at 1 ms, each
// after a temperature reading.
#include "JoltekFixture.h"

#include <QString>
#include <array>

// Saves the recording as sPath. Samples: how many samples each event has. ACC x grows with
// the event, ACC y stays at 0.25, ACC z starts at -1 and grows by dZStep a sample.
inline void SaveThreeEvents(const QString &sPath, const std::array<int, 3> &Samples,
                            double dZStep = 0)
{
    constexpr double Ms = 1.0 / 86400000.0;
    TJoltekFixture f;
    f.Creator(QStringLiteral("zul700_fetch.exe")).Start(45398.25);
    f.Channels({"ACC x", "ACC y", "ACC z", "T"});
    double t = 0;
    for (int e = 0; e < 3; ++e) {
        f.NamedRow(t, {{"T", 20.5 + e}});
        for (int i = 0; i < Samples[size_t(e)]; ++i) {
            f.NamedRow(t, {{"ACC x", 0.5 * (e + 1) * (i % 4)},
                           {"ACC y", 0.25},
                           {"ACC z", -1.0 + dZStep * i}});
            t += Ms;
        }
        f.Separator(t);
        t += 2000 * Ms;
    }
    f.Save(sPath);
}
