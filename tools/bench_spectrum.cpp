// Timing of the shock view's spectrum alone: the largest event (25,000 samples, four
// transforms of 8192) and small ones, with and without mission data (the measured period
// sorts the steps). Not a test: bench-spectrum
#include "uShockSpectrum.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// Builds a synthetic event of count samples spaced 0.625 ms apart on three axes; for 25000 samples
// the last time is 24999 × 0.625 = 15624.375 ms.
std::vector<TEventValue> MakeEvent(int count)
{
    std::vector<TEventValue> s(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) {
        const double t = n * 0.625;
        s[size_t(n)] = {t, float(3 * std::sin(n * 0.05)), float(std::cos(n * 0.31)),
                        float(0.5 * std::sin(n * 1.7) - 1)};
    }
    return s;
}

// Returns the mean time of one call over reps calls, not a median. The same fourier and result
// objects are passed on every call, as they are across all cases in main.
double TimeMs(const std::vector<TEventValue> &s, bool bMission, int iType, int iWindow,
              TShockSpectrumTransforms &fourier, TShockSpectrum &result, int reps)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i)
        ComputeShockSpectrum(s, bMission, 0.000625, iType, iWindow, fourier, result);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / reps;
}

} // namespace

int main()
{
    TShockSpectrumTransforms fourier;
    TShockSpectrum result;

    const auto big = MakeEvent(25000);
    // The very first call is timed on its own and before any case, so its cost is kept out of
    // every per-case figure.
    const auto t0 = std::chrono::steady_clock::now();
    ComputeShockSpectrum(big, true, 0.000625, stMagnitude, fwRectangle, fourier, result);
    const double first =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("first display, 25000 samples (plans made): %.3f ms\n", first);

    struct Case {
        int count;
        bool mission;
        int type, window;
        const char *what;
    };
    const Case cases[] = {
        {25000, true, stMagnitude, fwRectangle, "25000 samples, mission period, Magnitude"},
        {25000, true, stPowerSpec, fwBlkmHarris, "25000 samples, mission period, Power/BH"},
        {25000, false, stMagnitude, fwHamming, "25000 samples, measured period, Magnitude"},
        {8192, true, stPhaseAngle, fwGauss, "8192 samples, mission period, Phase/Gauss"},
        {150, true, stMagnitude, fwRectangle, "150 samples, mission period"},
        {151, false, stMagnitude, fwCos2, "151 samples, measured period"},
    };
    for (const Case &c : cases) {
        const auto s = MakeEvent(c.count);
        // The event size changes from case to case, so three untimed calls run on each new size
        // before timing starts.
        TimeMs(s, c.mission, c.type, c.window, fourier, result, 3); // warm-up
        // Large events get fewer repetitions to keep the run short: 200 for the 25000 and 8192
        // sample cases, 2000 for 150 and 151.
        const int reps = c.count > 1000 ? 200 : 2000;
        std::printf("%-45s %8.3f ms per display (N=%d)\n", c.what,
                    TimeMs(s, c.mission, c.type, c.window, fourier, result, reps), result.N);
    }
    return 0;
}
