/*
 * Computes the frequency spectrum of one shock event's X, Y, Z and total acceleration. The samples
 * decide a power-of-two spectrum length and are loaded as real parts into four TFastFourier
 * objects. After the transform, each line is read back as the chosen spectrum type, with its
 * frequency taken from the sample period. The period is the mission's fast rate when valid;
 * otherwise it is the median step between samples, snapped to the nearest entry of
 * SamplePeriodTable. The index overloads read the event from EventList and the mission from
 * MissionData.
 */
#include "uShockSpectrum.h"

#include "uMissionData.h"

#include <algorithm>
#include <cmath>

const QStringList &SpecTypeItems()
{
    static const QStringList items{QStringLiteral("Magnitude"),   QStringLiteral("Power Spec"),
                                   QStringLiteral("Phase Angle"), QStringLiteral("Cos. Terms"),
                                   QStringLiteral("Sine Terms"),  QStringLiteral("Real Spec"),
                                   QStringLiteral("Imag Spec")};
    return items;
}

const QStringList &WeightingWindowItems()
{
    static const QStringList items{QStringLiteral("Rectangle"),
                                   QStringLiteral("Triangle"),
                                   QStringLiteral("Cos2"),
                                   QStringLiteral("Gauss"),
                                   QStringLiteral("Hamming"),
                                   QStringLiteral("Blackman"),
                                   QStringLiteral("Blackman-Harris"),
                                   QStringLiteral("Blackman-Nuttall")};
    return items;
}

// Sorts the caller's vector in place. Example: {3, 1, 2, 4} sorts to 1, 2, 3, 4 and gives (2 + 3)
// / 2 = 2.5; an empty vector gives 0.
double GetMedian(std::vector<double> &Values)
{
    // NaN breaks the ordering std::sort relies on; keep them apart at the end.
    std::sort(Values.begin(), Values.end(), [](double a, double b) {
        // NaN is never less than anything and every number is less than NaN, so NaNs end up
        // together at the back.
        if (std::isnan(a))
            return false;
        return std::isnan(b) || a < b;
    });
    const size_t m = Values.size();
    if (m == 0)
        return 0.0;
    if (m % 2 == 1)
        return Values[m / 2];
    return (Values[m / 2 - 1] + Values[m / 2]) / 2;
}

int FindNearestIndex(std::span<const double> Table, int HighIndex, double Value)
{
    // Only indices 0..min(HighIndex, size - 1) are searched; an empty table or negative HighIndex
    // gives -1.
    const int last = std::min(HighIndex, int(Table.size()) - 1);
    int best = -1;
    double bestDistance = 2147483647.0;
    for (int i = 0; i <= last; ++i) {
        const double distance = std::fabs(Value - Table[size_t(i)]);
        // An exact match returns at once; among equal distances the first index wins.
        if (distance == 0.0)
            return i;
        // A NaN value never compares less, so it gives -1, as does any distance of 2147483647 or
        // more.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int GetSpectrumSize(int Count)
{
    // 150 or fewer gives 128; 151..256 gives 256, 300 gives 512, anything above 4096 gives 8192.
    if (Count <= 150)
        return 128;
    for (int n = 256; n <= 4096; n *= 2)
        if (Count <= n)
            return n;
    return 8192;
}

bool ValueInArray(const QVector<int> &Values, int Value)
{
    for (int v : Values)
        if (v == Value)
            return true;
    return false;
}

std::span<const TEventValue> EventSamples(int Index)
{
    // An out-of-range index gives an empty span, which the period and spectrum code treat as no
    // samples.
    if (Index < 0 || Index >= EventList.Count())
        return {};
    const TEvent &event = EventList[Index];
    return {event.data(), size_t(event.Count())};
}

double GetEventSamplePeriod(std::span<const TEventValue> Samples)
{
    // With fewer than two samples there is no step, so the default period is used.
    if (Samples.size() < 2)
        return DefaultSamplePeriod;
    std::vector<double> steps(Samples.size() - 1);
    for (size_t i = 0; i + 1 < Samples.size(); ++i)
        steps[i] = (Samples[i + 1].time - Samples[i].time) / 1000;
    // Only table entries 0..9 are candidates; no match falls back to the default period.
    const int i = FindNearestIndex(SamplePeriodTable, 9, GetMedian(steps));
    return i >= 0 ? SamplePeriodTable[i] : DefaultSamplePeriod;
}

double GetEventSamplePeriod(int Index)
{
    return GetEventSamplePeriod(EventSamples(Index));
}

double ShockEventPeriod(std::span<const TEventValue> Samples, bool bMissionValid,
                        double rec_fast_rate)
{
    // The mission's fast rate wins only when the mission is valid and the rate is finite and
    // positive.
    if (bMissionValid && std::isfinite(rec_fast_rate) && rec_fast_rate > 0)
        return rec_fast_rate;
    return GetEventSamplePeriod(Samples);
}

void TShockSpectrum::Reset()
{
    N = 0;
    T = 0;
    Freq.clear();
    X.clear();
    Y.clear();
    Z.clear();
    Total.clear();
}

namespace
{

double LineValue(const TFastFourier &f, int iSpecType, int k)
{
    switch (iSpecType) {
    case stMagnitude:
        return f.Magnitude(k);
    case stPowerSpec:
        return f.PowerSpec(k);
    case stPhaseAngle:
        return f.Phase(k);
    case stCosTerms:
        return f.FourSerCosCoeff(k);
    case stSineTerms:
        return f.FourSerSinCoeff(k);
    case stRealSpec:
        return f.RealSpec(k + 1);
    case stImagSpec:
        return f.ImagSpec(k + 1);
    }
    return 0.0;
}

} // namespace

bool ComputeShockSpectrum(std::span<const TEventValue> Samples, bool bMissionValid,
                          double rec_fast_rate, int iSpecType, int iWindow,
                          TShockSpectrumTransforms &Fourier, TShockSpectrum &Result)
{
    // The result is cleared first, so a rejected call leaves it empty.
    Result.Reset();
    if (iSpecType < 0 || iSpecType >= SpecTypeCount || iWindow < 0 ||
        iWindow >= WeightingWindowCount)
        return false;

    // The count is capped at 2^30 before the int conversion, so huge spans cannot overflow.
    const int N = GetSpectrumSize(int(std::min<size_t>(Samples.size(), 1u << 30)));
    const double T = ShockEventPeriod(Samples, bMissionValid, rec_fast_rate);
    TFastFourier *all[4] = {&Fourier.SpecFastFourierX, &Fourier.SpecFastFourierY,
                            &Fourier.SpecFastFourierZ, &Fourier.SpecFastFourierTotal};
    for (TFastFourier *f : all) {
        f->SetSpectrumSize(N); // also zeroes every entry
        f->SetWeightingWindow(iWindow);
    }

    // At most N samples are loaded from entry 1 on: 140 samples give N = 128 and the last 12 are
    // left out; shorter events leave zeros in the rest.
    const int used = int(std::min<size_t>(Samples.size(), size_t(N)));
    for (int e = 1; e <= used; ++e) {
        const TEventValue &s = Samples[size_t(e - 1)];
        const double x = s.xvalue, y = s.yvalue, z = s.zvalue;
        Fourier.SpecFastFourierX.SetRealSpec(e, x);
        Fourier.SpecFastFourierY.SetRealSpec(e, y);
        Fourier.SpecFastFourierZ.SetRealSpec(e, z);
        // The total channel is the vector magnitude of the three axes.
        Fourier.SpecFastFourierTotal.SetRealSpec(e, std::sqrt(x * x + y * y + z * z));
    }
    for (TFastFourier *f : all)
        f->Transform();

    Result.N = N;
    Result.T = T;
    const int lines = N / 2;
    Result.Freq.resize(size_t(lines));
    Result.X.resize(size_t(lines));
    Result.Y.resize(size_t(lines));
    Result.Z.resize(size_t(lines));
    Result.Total.resize(size_t(lines));
    for (int k = 1; k <= lines; ++k) {
        const size_t i = size_t(k - 1);
        // All four transforms share N and T, so X's line frequencies serve every channel.
        Result.Freq[i] = Fourier.SpecFastFourierX.FreqOfLine(k, T);
        Result.X[i] = LineValue(Fourier.SpecFastFourierX, iSpecType, k);
        Result.Y[i] = LineValue(Fourier.SpecFastFourierY, iSpecType, k);
        Result.Z[i] = LineValue(Fourier.SpecFastFourierZ, iSpecType, k);
        Result.Total[i] = LineValue(Fourier.SpecFastFourierTotal, iSpecType, k);
    }
    return true;
}

bool ComputeShockSpectrum(int Index, int iSpecType, int iWindow, TShockSpectrumTransforms &Fourier,
                          TShockSpectrum &Result)
{
    // An invalid index returns false without touching the transforms.
    if (Index < 0 || Index >= EventList.Count()) {
        Result.Reset();
        return false;
    }
    return ComputeShockSpectrum(EventSamples(Index), MissionData.bValid, MissionData.rec_fast_rate,
                                iSpecType, iWindow, Fourier, Result);
}

TShockSpectrum ComputeShockSpectrum(int Index, int iSpecType, int iWindow)
{
    // Fresh transforms each call; on failure the result comes back empty.
    TShockSpectrumTransforms fourier;
    TShockSpectrum result;
    ComputeShockSpectrum(Index, iSpecType, iWindow, fourier, result);
    return result;
}
