#pragma once
// A recording written as a logger file in a few lines, for the tests of the whole load.
#include "JoltekFixture.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

inline constexpr double Start = 45398.25;
inline constexpr double Sec = 1.0 / 86400.0;

// A recording: shock events (start in s, peak in g) and channels (file name -> samples of
// time in s and value).
struct TTestRecording {
    double dStart = Start; // recording start (days)
    std::vector<std::pair<double, double>> Events;
    std::map<QString, std::vector<std::pair<double, double>>> Channels;

    QString Save(const TTempDir &Dir, const QString &sName) const
    {
        TJoltekFixture f;
        QStringList columns = {"ACC x", "ACC y", "ACC z"};
        for (const auto &[name, samples] : Channels)
            columns << name;
        f.Creator("zul700_fetch.exe").Start(dStart).Channels(columns);
        // Rows in time order: events are three samples 1 ms apart and a separator.
        std::multimap<double, std::function<void()>> rows;
        for (const auto &[t, peak] : Events)
            rows.emplace(t, [&f, t = t, peak = peak] {
                for (int i = 0; i < 3; ++i)
                    f.NamedRow((t + i * 0.001) * Sec,
                               {{"ACC x", peak}, {"ACC y", 0}, {"ACC z", 0}});
                f.Separator((t + 0.003) * Sec);
            });
        for (const auto &[name, samples] : Channels)
            for (const auto &[t, v] : samples) {
                const QByteArray n = name.toLatin1();
                rows.emplace(t, [&f, t = t, v = v, n] {
                    f.NamedRow(t * Sec, {{n.constData(), v}});
                });
            }
        for (auto &[t, write] : rows)
            write();
        const QString path = Dir.Path(sName);
        f.Save(path);
        return path;
    }
};

