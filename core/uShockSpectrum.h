#pragma once
#include "TFastFourier.h"
#include "uEvents.h"

#include <QStringList>
#include <QVector>
#include <span>
#include <vector>

// Sample period and spectrum of one shock event, free of widgets: the shock view, the CSV and
// XLSX spectrum exports and the dump tool all take their numbers from ComputeShockSpectrum.

// The logger's standard sample periods in seconds, 25 Hz to 6400 Hz.
inline constexpr double SamplePeriodTable[10] = {0.04,    0.02,  0.01,     0.005,     0.0025,
                                                 0.00125, 0.001, 0.000625, 0.0003125, 0.00015625};

// Period used when an event's samples give none (fewer than two, or unusable times).
inline constexpr double DefaultSamplePeriod = 0.001;

// Spectrum types by the item index of the "Spectrum Type" combo.
enum TSpecType {
    stMagnitude = 0,
    stPowerSpec = 1,
    stPhaseAngle = 2,
    stCosTerms = 3,
    stSineTerms = 4,
    stRealSpec = 5,
    stImagSpec = 6
};
constexpr int SpecTypeCount = 7;

// The items of the "Spectrum Type" and "Weighting Win." combos, in index order.
const QStringList &SpecTypeItems();
const QStringList &WeightingWindowItems();

// Sorts Values ascending in place (NaNs last) and returns the median: the middle entry of an
// odd count, the mean of the two middle entries of an even count; 0 for an empty array.
double GetMedian(std::vector<double> &Values);

// Index of the entry of Table[0..HighIndex] nearest to Value; the first of equally near
// entries wins, an exact match returns at once. -1 when no entry is nearer than 2147483647
// (also for a NaN value). HighIndex beyond the table is cut to its last entry.
int FindNearestIndex(std::span<const double> Table, int HighIndex, double Value);

// Spectrum size for a sample count: up to 150 -> 128, then the next power of two up to 8192.
int GetSpectrumSize(int Count);

// True when Value occurs in Values.
bool ValueInArray(const QVector<int> &Values, int Value);

// Period of an event in seconds from its sample times: the median step snapped to
// SamplePeriodTable. DefaultSamplePeriod for fewer than two samples or a median that snaps to
// nothing. The index form reads EventList; an index outside it gives DefaultSamplePeriod.
double GetEventSamplePeriod(std::span<const TEventValue> Samples);
double GetEventSamplePeriod(int Index);

// The period the shock view uses: the mission's rec_fast_rate while the mission data are valid
// and the rate is a positive finite number, else the measured period.
double ShockEventPeriod(std::span<const TEventValue> Samples, bool bMissionValid,
                        double rec_fast_rate);

// What the spectrum chart shows for an event: N and T, and for line k = 1..N/2 (stored at
// k-1) its frequency and the X, Y, Z and Total values of the chosen spectrum type.
struct TShockSpectrum {
    int N = 0;    // spectrum size; 0 when nothing was computed
    double T = 0; // sample period, seconds
    std::vector<double> Freq, X, Y, Z, Total;

    int Lines() const { return int(Freq.size()); }
    void Reset();
};

// The four transforms of the spectrum. The main window keeps one set for its whole life, so
// buffers are reused; each transform keeps the window last given to it.
struct TShockSpectrumTransforms {
    TFastFourier SpecFastFourierX;
    TFastFourier SpecFastFourierY;
    TFastFourier SpecFastFourierZ;
    TFastFourier SpecFastFourierTotal;
};

// Computes the spectrum of an event from its samples, or from event Index of EventList with
// MissionData. Only the first N samples enter the transforms; Total is the vector magnitude
// of each sample. Returns false, with Result reset, when the index is outside EventList or
// the spectrum type or window index is unknown. Result's vectors keep their capacity, so a
// caller that reuses one Result allocates nothing after the first event.
bool ComputeShockSpectrum(std::span<const TEventValue> Samples, bool bMissionValid,
                          double rec_fast_rate, int iSpecType, int iWindow,
                          TShockSpectrumTransforms &Fourier, TShockSpectrum &Result);
bool ComputeShockSpectrum(int Index, int iSpecType, int iWindow, TShockSpectrumTransforms &Fourier,
                          TShockSpectrum &Result);
// The same with transforms of its own, for one-off callers (exports, tools).
TShockSpectrum ComputeShockSpectrum(int Index, int iSpecType, int iWindow);

// The samples of an event as a span (empty for an index outside EventList).
std::span<const TEventValue> EventSamples(int Index);
