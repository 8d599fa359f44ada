#pragma once
// Builds a recording straight into the shared model (EventList, SensorList), for tests of
// the load steps that need no file.

#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uOtherSensors.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

class TTestModel
{
public:
    static constexpr double Start = 45000.0; // 2023-03-15 00:00

    TTestModel()
    {
        ResetSharedState();
        EventList.StartTime = Start;
    }
    ~TTestModel() { ResetSharedState(); }
    TTestModel(const TTestModel &) = delete;
    TTestModel &operator=(const TTestModel &) = delete;

    // An event of three samples 1 ms apart, all with x = dPeak g, starting at dTimeMs.
    TTestModel &Event(double dTimeMs, double dPeak)
    {
        EventList.NewEvent();
        for (int i = 0; i < 3; ++i)
            EventList.AddValues(dTimeMs + i, float(dPeak), 0, 0);
        return *this;
    }
    // A channel with samples (time ms, value).
    TTestModel &Sensor(const QString &sName,
                       std::initializer_list<std::pair<double, float>> Samples)
    {
        TSensor &s = SensorList.Add(sName);
        for (const auto &[t, v] : Samples)
            s.AddValues(t, v);
        return *this;
    }
    TTestModel &Sensor(const QString &sName, const std::vector<std::pair<double, float>> &Samples)
    {
        TSensor &s = SensorList.Add(sName);
        for (const auto &[t, v] : Samples)
            s.AddValues(t, v);
        return *this;
    }
    static double At(double dTimeMs) { return Start + dTimeMs / 86400000.0; }
};
