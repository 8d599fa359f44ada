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
        if (Points.capacity() < Points.size() + s.Count()) {
            Points.reserve(Points.size() + s.Count());
            // A year of samples: megabytes written once, best on huge pages.
            AdviseHugePages(Points.data() + Points.size(),
                            (Points.capacity() - Points.size()) * sizeof(TPoint));
        }
        for (int j = 0; j < s.Count(); ++j) {
            const TPoint p{SampleDateTime(dStartTime, s[j].time), double(s[j].xvalue)};
            sorted = sorted && (Points.size() == first || !(p.key < Points.back().key));
            Points.push_back(p);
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
