#pragma once
#include "uChannels.h"
#include "uOtherSensors.h"
#include "uSystemMemory.h"

#include <QString>
#include <algorithm>
#include <vector>

// One point of a channel's series: its date-time (days) and value.
struct TChannelPoint {
    double key;
    double value;
};

// Appends the series of a channel name as the sensors chart draws it: the samples of every
// channel of that name (a name the file lists twice is two channels), in the list's order,
// merged by time when a second channel or samples out of order need it. The merge is stable,
// so samples of the same time keep the list's order. TContainer holds points built from
// (key, value) with a member key (TChannelPoint, the chart's graph data).
template <class TContainer>
void AppendChannelSeries(const TSensorList &Sensors, const QString &sName, double dStartTime,
                         TContainer &Points)
{
    using TPoint = typename TContainer::value_type;
    const auto first = Points.size();
    bool sorted = true;
    for (int i = 0; i < Sensors.Count(); ++i) {
        const TSensor &s = Sensors[i];
        if (s.Name != sName || s.Count() == 0)
            continue;
        const auto at = Points.size();
        const int n = s.Count();
        if (Points.capacity() < at + n) {
            Points.reserve(at + n);
            // A year of samples: megabytes written once, best on huge pages.
            AdviseHugePages(Points.data() + at, (Points.capacity() - at) * sizeof(TPoint));
        }
        // Sized once and written through a pointer: appending point by point asked the
        // container for its room and its last point at every sample.
        Points.resize(at + n);
        TPoint *out = Points.data() + at;
        const TSensorValue *v = s.data();
        double last = at > first ? out[-1].key : 0;
        for (int j = 0; j < n; ++j) {
            const double key = SampleDateTime(dStartTime, v[j].time);
            sorted = sorted && (at + j == first || !(key < last));
            last = key;
            out[j] = TPoint{key, double(v[j].xvalue)};
        }
    }
    if (!sorted)
        std::stable_sort(Points.begin() + first, Points.end(),
                         [](const TPoint &a, const TPoint &b) { return a.key < b.key; });
}

inline std::vector<TChannelPoint> ChannelSeries(const TSensorList &Sensors, const QString &sName,
                                                double dStartTime)
{
    std::vector<TChannelPoint> points;
    AppendChannelSeries(Sensors, sName, dStartTime, points);
    return points;
}
