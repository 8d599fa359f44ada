#pragma once
#include <vector>

struct fftw_plan_s;

// Weighting windows by the item index of the "Weighting Win." combo.
enum TWeightingWindow {
    fwRectangle = 0,
    fwTriangle = 1,
    fwCos2 = 2,
    fwGauss = 3,
    fwHamming = 4,
    fwBlackman = 5,
    fwBlkmHarris = 6,
    fwBlkmNuttall = 7
};
constexpr int WeightingWindowCount = 8;

// A complex transform of N entries (N a power of two) on FFTW.
//
// Entries are numbered 1..N: entry e holds z[e-1]. Transform weights every entry (real and
// imaginary part) with the chosen window and replaces them by
//     F[k] = sum_n z[n] * exp(+2*pi*i*n*k/N),   n = 0..N-1,
// unscaled; afterwards entry k+1 holds line k, and lines above N/2 are the mirrored negative
// frequencies. The line functions read F.
//
// Threading: FFTW's planner is not thread-safe, and plans are made lazily by SpectrumSize.
// Size changes belong on the GUI thread; the plan cache is also guarded by a lock so that a
// stray call elsewhere is merely slow, not a corruption. Transform itself only executes a
// finished plan and may run on any thread for its own object.
class TFastFourier
{
public:
    // Largest size accepted; far beyond what a shock event needs, small enough that a bad
    // request cannot exhaust memory.
    static constexpr int MaxSpectrumSize = 1 << 20;

    TFastFourier() = default;
    ~TFastFourier();
    TFastFourier(const TFastFourier &) = delete;
    TFastFourier &operator=(const TFastFourier &) = delete;

    int SpectrumSize() const { return FSize; }
    // Resizes and zeroes the entries. N must be a power of two from 1 to MaxSpectrumSize;
    // anything else throws std::invalid_argument and leaves the object as it was.
    void SetSpectrumSize(int N);

    int WeightingWindow() const { return FWindow; }
    // An index outside the known windows means no weighting (fwRectangle).
    void SetWeightingWindow(int w);

    // All entries, real and imaginary, to 0.
    void Clear();

    // Entry e in 1..N. Setting an entry outside that range does nothing; reading one gives 0.
    double RealSpec(int e) const;
    double ImagSpec(int e) const;
    void SetRealSpec(int e, double v);
    void SetImagSpec(int e, double v);

    // Weights the entries with the window, then transforms them in place (sign +, no
    // scaling). Nothing happens while the size is 0.
    void Transform();

    // Line functions of k = 0..N/2, on the transformed entries. Any other k gives 0.
    double PowerSpec(int k) const;
    double Magnitude(int k) const;
    double Phase(int k) const;
    double FourSerCosCoeff(int k) const;
    double FourSerSinCoeff(int k) const;
    // k / (T * N) for 1 <= k <= N/2; 0 for any other k, or when T * N is not a positive
    // finite number.
    double FreqOfLine(int k, double T) const;

    // Weight of window w at entry n (0-based) of an N-entry frame; symmetric about
    // (N-1)/2. Unknown windows weigh 1; n outside 0..N-1 weighs 0.
    static double WindowWeight(int w, int n, int N);
    static bool IsPowerOfTwo(int N) { return N > 0 && (N & (N - 1)) == 0; }

private:
    bool LineInRange(int k) const { return FSize > 0 && k >= 0 && k <= FSize / 2; }
    double Re(int k) const { return FData[2 * k]; }
    double Im(int k) const { return FData[2 * k + 1]; }
    void UpdateWeights();

    int FSize = 0;
    int FWindow = fwRectangle;
    double *FData = nullptr;      // 2*N doubles, interleaved re/im, from fftw_malloc
    fftw_plan_s *FPlan = nullptr; // the cached plan for FSize, owned by the cache
    std::vector<double> FWeights; // window weights for (FWindow, FSize); empty = not built
    int FWeightsWindow = -1;
    int FWeightsSize = -1;
};
