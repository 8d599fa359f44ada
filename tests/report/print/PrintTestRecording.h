#pragma once
// The recording the printing tests print: evenly spaced events of growing peaks.

#include "support/TestRecording.h"

// Events at 100 .. 100 + 50 (n - 1) s, peaks 7 g and more; temperature and humidity.
inline TTestRecording Recording(int iEvents)
{
    TTestRecording r;
    for (int i = 0; i < iEvents; ++i)
        r.Events.push_back({100.0 + 50.0 * i, 7.0 + (i % 5)});
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}, {3000, 23}};
    r.Channels["RH"] = {{0, 40}, {250, 45}, {600, 70}, {3000, 80}};
    return r;
}
