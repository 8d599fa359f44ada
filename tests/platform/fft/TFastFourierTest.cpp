#include "TFastFourier.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{

// pi as a double for the expected values; the reference DFT uses the long double constant.
constexpr double pi = std::numbers::pi;
using cplx = std::complex<long double>;

// Declared ahead because the transform test uses it, while its definition sits with the window
// tests further down.
double ReferenceWindow(int w, int n, int N);

// Straightforward O(N^2) reference: sum_n w[n] z[n] exp(+2 pi i n k / N).
std::vector<cplx> NaiveDft(const std::vector<cplx> &z, const std::vector<double> &w)
{
    const size_t N = z.size();
    std::vector<cplx> F(N);
    for (size_t k = 0; k < N; ++k) {
        cplx sum = 0;
        for (size_t n = 0; n < N; ++n) {
            const long double a =
                2.0L * std::numbers::pi_v<long double> * (long double)((n * k) % N) / N;
            sum += z[n] * (long double)w[n] * cplx(std::cos(a), std::sin(a));
        }
        F[k] = sum;
    }
    return F;
}

// The vectors are 0-based and the entries are 1-based, so sample i goes to entry i+1. When im is
// left empty, the imaginary entries stay as SetSpectrumSize zeroed them.
void Load(TFastFourier &f, const std::vector<double> &re, const std::vector<double> &im = {})
{
    for (size_t i = 0; i < re.size(); ++i)
        f.SetRealSpec(int(i) + 1, re[i]);
    for (size_t i = 0; i < im.size(); ++i)
        f.SetImagSpec(int(i) + 1, im[i]);
}

// A real signal of N samples from a function of the sample index.
template <class Fn> std::vector<double> Signal(int N, Fn fn)
{
    std::vector<double> v(static_cast<size_t>(N));
    for (int n = 0; n < N; ++n)
        v[size_t(n)] = fn(n);
    return v;
}

} // namespace

// --- size, entries, window index --------------------------------------------------------

TEST(TFastFourierSize, AcceptsPowersOfTwoAndZeroesEntries)
{
    TFastFourier f;
    EXPECT_EQ(f.SpectrumSize(), 0);
    // MaxSpectrumSize itself must be accepted; twice it is rejected in the next test.
    for (int N : {1, 2, 4, 128, 256, 1024, 8192, TFastFourier::MaxSpectrumSize}) {
        SCOPED_TRACE(N);
        f.SetSpectrumSize(N);
        EXPECT_EQ(f.SpectrumSize(), N);
        f.SetRealSpec(N, 3.0);
        f.SetImagSpec(1, -2.0);
        f.SetSpectrumSize(N); // the same size again still zeroes
        EXPECT_EQ(f.RealSpec(N), 0.0);
        EXPECT_EQ(f.ImagSpec(1), 0.0);
    }
}

TEST(TFastFourierSize, RejectsEverythingElseAndKeepsState)
{
    TFastFourier f;
    f.SetSpectrumSize(8);
    f.SetRealSpec(3, 1.5);
    // Covers zero, negatives, non-powers of two, numbers just around a power, double the maximum
    // and the int extremes. Each rejected call must leave the size and the entry already set
    // untouched.
    for (int N : {0, -1, -8, 3, 6, 12, 100, 129, 8191, TFastFourier::MaxSpectrumSize * 2, INT_MIN,
                  INT_MAX}) {
        SCOPED_TRACE(N);
        EXPECT_THROW(f.SetSpectrumSize(N), std::invalid_argument);
        EXPECT_EQ(f.SpectrumSize(), 8);
        EXPECT_EQ(f.RealSpec(3), 1.5);
    }
}

TEST(TFastFourierEntries, SetGetAndOutOfRange)
{
    TFastFourier f;
    // Before any size every entry is out of range.
    f.SetRealSpec(1, 5.0);
    EXPECT_EQ(f.RealSpec(1), 0.0);
    f.Transform(); // nothing to do, must not fail
    EXPECT_EQ(f.Magnitude(0), 0.0);

    f.SetSpectrumSize(4);
    for (int e = 1; e <= 4; ++e) {
        f.SetRealSpec(e, e);
        f.SetImagSpec(e, -e);
    }
    for (int e = 1; e <= 4; ++e) {
        EXPECT_EQ(f.RealSpec(e), e);
        EXPECT_EQ(f.ImagSpec(e), -e);
    }
    // Entry 0 is out of range because entries start at 1, and 5 is the first entry past N = 4.
    for (int e : {0, -1, 5, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(e);
        f.SetRealSpec(e, 99.0);
        f.SetImagSpec(e, 99.0);
        EXPECT_EQ(f.RealSpec(e), 0.0);
        EXPECT_EQ(f.ImagSpec(e), 0.0);
    }
    // Ignored writes touched no valid entry.
    for (int e = 1; e <= 4; ++e)
        EXPECT_EQ(f.RealSpec(e), e);

    f.Clear();
    for (int e = 1; e <= 4; ++e) {
        EXPECT_EQ(f.RealSpec(e), 0.0);
        EXPECT_EQ(f.ImagSpec(e), 0.0);
    }
}

TEST(TFastFourierWindow, IndexOutsideTheListMeansRectangleAndWindowSurvivesResize)
{
    TFastFourier f;
    for (int w = 0; w < WeightingWindowCount; ++w) {
        f.SetWeightingWindow(w);
        EXPECT_EQ(f.WeightingWindow(), w);
    }
    // Hamming is set first, so the check shows that an invalid index falls back to fwRectangle
    // rather than keeping the previous window.
    for (int w : {-1, 8, 100, INT_MIN}) {
        f.SetWeightingWindow(fwHamming);
        f.SetWeightingWindow(w);
        EXPECT_EQ(f.WeightingWindow(), fwRectangle) << w;
    }
    f.SetWeightingWindow(fwBlackman);
    // Neither a resize nor Clear resets the chosen window.
    f.SetSpectrumSize(16);
    f.Clear();
    EXPECT_EQ(f.WeightingWindow(), fwBlackman);
}

// --- the transform against a naive DFT -----------------------------------------------------

TEST(TFastFourierTransform, MatchesNaiveDftForEveryWindowAndSmallSize)
{
    // A fixed seed makes any failing case reproducible.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> dist(-3.0, 3.0);
    TFastFourier f;
    for (int N : {1, 2, 4, 8, 16, 64, 128}) {
        for (int w = 0; w < WeightingWindowCount; ++w) {
            SCOPED_TRACE(testing::Message() << "N=" << N << " window=" << w);
            const size_t n0 = static_cast<size_t>(N);
            std::vector<double> re(n0), im(n0), weights(n0);
            std::vector<cplx> z(n0);
            for (int n = 0; n < N; ++n) {
                re[size_t(n)] = dist(rng);
                im[size_t(n)] = dist(rng);
                z[size_t(n)] = cplx(re[size_t(n)], im[size_t(n)]);
                // A frame of one entry is left unweighted.
                weights[size_t(n)] = N == 1 ? 1.0 : ReferenceWindow(w, n, N);
            }
            f.SetSpectrumSize(N);
            f.SetWeightingWindow(w);
            Load(f, re, im);
            f.Transform();
            const auto ref = NaiveDft(z, weights);
            for (int k = 0; k < N; ++k) {
                // The tolerance grows with N because rounding error accumulates over N summed
                // terms: 1.28e-8 at N = 128.
                EXPECT_NEAR(f.RealSpec(k + 1), double(ref[size_t(k)].real()), 1e-10 * N);
                EXPECT_NEAR(f.ImagSpec(k + 1), double(ref[size_t(k)].imag()), 1e-10 * N);
            }
        }
    }
}

TEST(TFastFourierTransform, ObjectsOfDifferentSizesShareCachedPlansSafely)
{
    // Interleave sizes and objects so that a plan or buffer mix-up would show.
    TFastFourier a, b;
    // Size 8 comes back after other sizes and on alternating objects. A plan cached under the
    // wrong size, or a buffer shared between objects, would show up as wrong values.
    const std::vector<int> sizes{8, 32, 8, 1024, 32, 8};
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int N = sizes[i];
        // Odd steps use a and even steps use b.
        TFastFourier &f = (i % 2) ? a : b;
        f.SetSpectrumSize(N);
        f.SetRealSpec(2, 1.0); // a unit impulse at n = 1: F[k] = exp(+2 pi i k / N)
        f.Transform();
        for (int k = 0; k < N; ++k) {
            EXPECT_NEAR(f.RealSpec(k + 1), std::cos(2 * pi * k / N), 1e-12);
            EXPECT_NEAR(f.ImagSpec(k + 1), std::sin(2 * pi * k / N), 1e-12);
        }
    }
}

// --- line functions on analytic signals ----------------------------------------------------

TEST(TFastFourierLines, CosineOfKnownAmplitudeAndPhaseOnABin)
{
    // k0 = 5 falls exactly on a bin, so the cosine leaks into no other line.
    const int N = 64, k0 = 5;
    const double A = 2.5, phi = 0.6;
    TFastFourier f;
    f.SetSpectrumSize(N);
    Load(f, Signal(N, [&](int n) { return A * std::cos(2 * pi * k0 * n / N + phi); }));
    f.Transform();

    // With the + exponent, the bin holds F = N*A/2 * exp(-i phi). The expected values fit
    // Magnitude = 2|F|/N = A and Phase = -phi.
    EXPECT_NEAR(f.Magnitude(k0), A, 1e-12);
    EXPECT_NEAR(f.FourSerCosCoeff(k0), A * std::cos(phi), 1e-12);
    // cos(t + phi) = cos(phi) cos(t) - sin(phi) sin(t)
    EXPECT_NEAR(f.FourSerSinCoeff(k0), -A * std::sin(phi), 1e-12);
    // 2|F|^2/N = N*A^2/2 = 200 here, so the tolerance is looser than for the amplitudes.
    EXPECT_NEAR(f.PowerSpec(k0), N * A * A / 2, 1e-9);
    EXPECT_NEAR(f.Phase(k0), -phi, 1e-12);
    EXPECT_NEAR(f.RealSpec(k0 + 1), N * A / 2 * std::cos(phi), 1e-10);
    EXPECT_NEAR(f.ImagSpec(k0 + 1), -N * A / 2 * std::sin(phi), 1e-10);
    // Every other line from 0 to N/2 must be empty.
    for (int k = 0; k <= N / 2; ++k) {
        if (k == k0)
            continue;
        SCOPED_TRACE(k);
        EXPECT_NEAR(f.Magnitude(k), 0.0, 1e-12);
        EXPECT_NEAR(f.PowerSpec(k), 0.0, 1e-12);
        EXPECT_NEAR(f.FourSerCosCoeff(k), 0.0, 1e-12);
        EXPECT_NEAR(f.FourSerSinCoeff(k), 0.0, 1e-12);
    }
}

TEST(TFastFourierLines, SineGivesItsSineCoefficientOnly)
{
    const int N = 128, k0 = 17;
    const double A = 0.75;
    TFastFourier f;
    f.SetSpectrumSize(N);
    Load(f, Signal(N, [&](int n) { return A * std::sin(2 * pi * k0 * n / N); }));
    f.Transform();
    // A sin(t) = A cos(t - pi/2), so phi = -pi/2 and the sine coefficient -A sin(phi) comes out as
    // A.
    EXPECT_NEAR(f.FourSerSinCoeff(k0), A, 1e-12);
    EXPECT_NEAR(f.FourSerCosCoeff(k0), 0.0, 1e-12);
    EXPECT_NEAR(f.Magnitude(k0), A, 1e-12);
    // The real part is zero up to rounding, so the arctangent sits at one of its ends.
    EXPECT_NEAR(std::fabs(f.Phase(k0)), pi / 2, 1e-9);
    // The neighbouring bin checks that there is no leakage.
    EXPECT_NEAR(f.Magnitude(k0 + 1), 0.0, 1e-12);
}

TEST(TFastFourierLines, AlternatingSignalAtTheLastLineUsesThePairedFormula)
{
    // At k = N/2 the line and its mirror are the same entry, so the paired formulas count it
    // twice: an alternating signal of amplitude A shows 2A, and power 2*N*A^2.
    const int N = 32;
    const double A = 1.5;
    TFastFourier f;
    f.SetSpectrumSize(N);
    // A at even n and -A at odd n is A cos(pi n), which falls on line N/2.
    Load(f, Signal(N, [&](int n) { return n % 2 ? -A : A; }));
    f.Transform();
    // exp(+i pi n) = (-1)^n cancels the sign flips, so all 32 terms add to N*A = 48.
    EXPECT_NEAR(f.RealSpec(N / 2 + 1), N * A, 1e-12);
    // 2*48/32 = 3 = 2A.
    EXPECT_NEAR(f.Magnitude(N / 2), 2 * A, 1e-12);
    EXPECT_NEAR(f.FourSerCosCoeff(N / 2), 2 * A, 1e-12);
    EXPECT_NEAR(f.FourSerSinCoeff(N / 2), 0.0, 1e-12);
    // 2*48^2/32 = 144 = 2*32*1.5^2.
    EXPECT_NEAR(f.PowerSpec(N / 2), 2 * N * A * A, 1e-9);
    EXPECT_NEAR(f.Phase(N / 2), 0.0, 1e-12);
    for (int k = 0; k < N / 2; ++k)
        EXPECT_NEAR(f.Magnitude(k), 0.0, 1e-12) << k;
}

TEST(TFastFourierLines, ConstantLandsOnLineZeroOnly)
{
    const int N = 16;
    const double c = -0.8;
    TFastFourier f;
    f.SetSpectrumSize(N);
    Load(f, Signal(N, [&](int) { return c; }));
    f.Transform();
    EXPECT_NEAR(f.Magnitude(0), std::fabs(c), 1e-14);
    EXPECT_NEAR(f.FourSerCosCoeff(0), c, 1e-14);
    EXPECT_EQ(f.FourSerSinCoeff(0), 0.0);
    // (N*c)^2/N = N*c^2.
    EXPECT_NEAR(f.PowerSpec(0), N * c * c, 1e-12);
    for (int k = 1; k <= N / 2; ++k) {
        EXPECT_NEAR(f.Magnitude(k), 0.0, 1e-14) << k;
        EXPECT_NEAR(f.PowerSpec(k), 0.0, 1e-14) << k;
    }
}

TEST(TFastFourierLines, PhaseWithZeroRealPart)
{
    // The line functions read the entries as they stand, so set them directly.
    struct Case {
        double re, im, phase;
    };
    // Phase follows atan(im/re) and stays within [-pi/2, pi/2]. Thus (-1,1) gives -pi/4 rather
    // than 3 pi/4, and (-1,0) gives 0. With re = +0 or -0, a positive im gives pi/2, while a zero
    // or negative im gives -pi/2.
    const Case cases[] = {
        {0.0, 0.0, -pi / 2},  {0.0, 2.0, pi / 2},
        {0.0, -2.0, -pi / 2}, {-0.0, 1.0, pi / 2},
        {1.0, 1.0, pi / 4},   {-1.0, 1.0, -pi / 4},
        {-1.0, 0.0, 0.0},     {2.0, -2.0 * std::sqrt(3.0), -pi / 3},
    };
    TFastFourier f;
    f.SetSpectrumSize(8);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.re << "," << c.im);
        f.SetRealSpec(3, c.re);
        f.SetImagSpec(3, c.im);
        EXPECT_NEAR(f.Phase(2), c.phase, 1e-14);
    }
}

TEST(TFastFourierLines, ParsevalHoldsForTheRectangleWindow)
{
    // sum of |z|^2 = PowerSpec(0) + PowerSpec(1..N/2-1) + PowerSpec(N/2)/2
    std::mt19937 rng(7);
    std::normal_distribution<double> dist(0.0, 2.0);
    // 8192 checks that the identity still holds to relative accuracy on a large frame.
    for (int N : {2, 8, 256, 8192}) {
        SCOPED_TRACE(N);
        TFastFourier f;
        f.SetSpectrumSize(N);
        double energy = 0;
        for (int e = 1; e <= N; ++e) {
            const double re = dist(rng), im = dist(rng);
            f.SetRealSpec(e, re);
            f.SetImagSpec(e, im);
            energy += re * re + im * im;
        }
        f.Transform();
        // For complex input the identity only balances if PowerSpec(k) takes in both entry k+1 and
        // its mirror N-k+1. At N/2 these are the same entry counted twice, hence the halving.
        double sum = f.PowerSpec(0) + f.PowerSpec(N / 2) / 2;
        for (int k = 1; k < N / 2; ++k)
            sum += f.PowerSpec(k);
        // The tolerance is relative to the total energy.
        EXPECT_NEAR(sum, energy, 1e-9 * energy);
    }
}

TEST(TFastFourierLines, OutOfRangeLinesAndFrequencies)
{
    const int N = 16;
    TFastFourier f;
    f.SetSpectrumSize(N);
    for (int e = 1; e <= N; ++e)
        f.SetRealSpec(e, e);
    f.Transform();
    // Entries exist up to N, but the line functions stop at N/2, so N-1 and N read as zero too.
    for (int k : {-1, N / 2 + 1, N - 1, N, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(f.PowerSpec(k), 0.0);
        EXPECT_EQ(f.Magnitude(k), 0.0);
        EXPECT_EQ(f.Phase(k), 0.0);
        EXPECT_EQ(f.FourSerCosCoeff(k), 0.0);
        EXPECT_EQ(f.FourSerSinCoeff(k), 0.0);
        EXPECT_EQ(f.FreqOfLine(k, 0.001), 0.0);
    }

    struct Case {
        int k;
        double T, freq;
    };
    // FreqOfLine is k/(N*T): k=1, T=0.001, N=16 gives 62.5. A zero, negative, NaN or infinite T
    // gives 0.
    const Case cases[] = {
        {1, 0.001, 1000.0 / 16},
        {N / 2, 0.001, 500.0}, // the last line sits at 1/(2T)
        {N / 2, 0.00015625, 3200.0},
        {3, 0.04, 3 / (0.04 * 16)},
        {0, 0.001, 0.0},
        {1, 0.0, 0.0},
        {1, -0.001, 0.0},
        {1, NAN, 0.0},
        {1, INFINITY, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << " " << c.T);
        EXPECT_DOUBLE_EQ(f.FreqOfLine(c.k, c.T), c.freq);
    }
}

// --- windows against their formulas --------------------------------------------------------

namespace
{

// Written in the plain "n over N-1" form, independently of the centred form in the code.
double ReferenceWindow(int w, int n, int N)
{
    // L = N-1 is the span and c the centre. N = 1 would divide by zero here, which is why the
    // transform test uses weight 1 for a single entry.
    const double L = N - 1, x = n / L, c = L / 2;
    switch (w) {
    case fwRectangle:
        return 1.0;
    case fwTriangle:
        return 1.0 - std::fabs((n - c) / c);
    case fwCos2:
        return 0.5 * (1.0 - std::cos(2 * pi * x));
    case fwGauss:
        // The width is 0.4 of the half-span, so the ends sit 2.5 widths out, at exp(-3.125).
        return std::exp(-0.5 * std::pow((n - c) / (0.4 * c), 2));
    case fwHamming:
        return 0.54 - 0.46 * std::cos(2 * pi * x);
    case fwBlackman:
        return 0.42 - 0.5 * std::cos(2 * pi * x) + 0.08 * std::cos(4 * pi * x);
    case fwBlkmHarris:
        return 0.35875 - 0.48829 * std::cos(2 * pi * x) + 0.14128 * std::cos(4 * pi * x) -
               0.01168 * std::cos(6 * pi * x);
    case fwBlkmNuttall:
        return 0.3635819 - 0.4891775 * std::cos(2 * pi * x) + 0.1365995 * std::cos(4 * pi * x) -
               0.0106411 * std::cos(6 * pi * x);
    }
    // NaN for an unknown index makes any comparison against it fail.
    return NAN;
}

struct WindowCase {
    int w;
    const char *name;
    double endpoint; // weight of the first and last entry
};

// Each endpoint is the window at x = 0: for Hamming 0.54-0.46 = 0.08, for Blackman 0.42-0.5+0.08 =
// 0, and for Blackman-Harris 0.35875-0.48829+0.14128-0.01168 = 0.00006.
const WindowCase kWindows[] = {
    {fwRectangle, "Rectangle", 1.0},
    {fwTriangle, "Triangle", 0.0},
    {fwCos2, "Cos2", 0.0},
    {fwGauss, "Gauss", 0.0439369336234074}, // exp(-0.5 / 0.4^2)
    {fwHamming, "Hamming", 0.08},
    {fwBlackman, "Blackman", 0.0},
    {fwBlkmHarris, "BlackmanHarris", 0.00006},
    {fwBlkmNuttall, "BlackmanNuttall", 0.0003628},
};

// An empty fixture, needed only so that TEST_P can take a WindowCase.
class WindowShape : public testing::TestWithParam<WindowCase>
{
};

} // namespace

TEST(WindowEnds, ZeroEndsAreExactlyZero)
{
    // A weight of 1e-33 instead of 0 leaves a signal where there is none, and its phase.
    for (int w : {fwTriangle, fwCos2})
        for (int N : {2, 3, 8, 1024}) {
            SCOPED_TRACE(testing::Message() << w << " " << N);
            // An exact comparison, not NEAR, because a cosine evaluated at its period would leave
            // a tiny residue.
            EXPECT_EQ(TFastFourier::WindowWeight(w, 0, N), 0.0);
            EXPECT_EQ(TFastFourier::WindowWeight(w, N - 1, N), 0.0);
        }
}

TEST_P(WindowShape, FollowsItsFormulaIsSymmetricWithKnownEndsAndCentre)
{
    const WindowCase c = GetParam();
    // 2 is the smallest frame with a nonzero span; 9 and 1025 are odd, so they have a centre
    // entry.
    for (int N : {2, 8, 9, 128, 1025}) {
        SCOPED_TRACE(N);
        for (int n = 0; n < N; ++n) {
            const double wn = TFastFourier::WindowWeight(c.w, n, N);
            EXPECT_NEAR(wn, ReferenceWindow(c.w, n, N), 1e-12) << n;
            // The symmetry must be exact, bit for bit, between n and N-1-n.
            EXPECT_EQ(wn, TFastFourier::WindowWeight(c.w, N - 1 - n, N)) << n;
            EXPECT_GE(wn, 0.0);
            // A small excess above 1 is allowed for rounding at the centre.
            EXPECT_LE(wn, 1.0 + 1e-12);
        }
        EXPECT_NEAR(TFastFourier::WindowWeight(c.w, 0, N), c.endpoint, 1e-12);
        EXPECT_NEAR(TFastFourier::WindowWeight(c.w, N - 1, N), c.endpoint, 1e-12);
        if (N % 2 == 1) { // an odd frame has an entry exactly at the centre
            EXPECT_NEAR(TFastFourier::WindowWeight(c.w, N / 2, N), 1.0, 1e-12);
        }
    }
    // A single entry is unweighted. Indexes outside the frame, and a frame of zero entries, give
    // weight 0.
    EXPECT_EQ(TFastFourier::WindowWeight(c.w, 0, 1), 1.0);
    EXPECT_EQ(TFastFourier::WindowWeight(c.w, -1, 8), 0.0);
    EXPECT_EQ(TFastFourier::WindowWeight(c.w, 8, 8), 0.0);
    EXPECT_EQ(TFastFourier::WindowWeight(c.w, 0, 0), 0.0);
}

TEST_P(WindowShape, TransformWeighsRealAndImaginaryParts)
{
    // A constant (1 + 2i) frame gives F[0] = (1 + 2i) * sum of the weights.
    const WindowCase c = GetParam();
    const int N = 64;
    TFastFourier f;
    f.SetSpectrumSize(N);
    f.SetWeightingWindow(c.w);
    double sum = 0;
    for (int e = 1; e <= N; ++e) {
        f.SetRealSpec(e, 1.0);
        f.SetImagSpec(e, 2.0);
        sum += ReferenceWindow(c.w, e - 1, N);
    }
    f.Transform();
    // F[0] sums the inputs with no rotation, so the weighted sum shows directly in both parts.
    EXPECT_NEAR(f.RealSpec(1), sum, 1e-11);
    EXPECT_NEAR(f.ImagSpec(1), 2 * sum, 1e-11);
}

// Each instance is named after param.name, such as AllWindows/WindowShape.X/Hamming.
INSTANTIATE_TEST_SUITE_P(AllWindows, WindowShape, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowCase> &i) { return i.param.name; });

TEST(TFastFourierWindow, CoversZeroFilledEntriesOfTheFrame)
{
    // Only the first entry is set; the window is still laid over all N entries, so that
    // entry gets the end weight, not the centre weight.
    const int N = 16;
    TFastFourier f;
    f.SetSpectrumSize(N);
    f.SetWeightingWindow(fwHamming);
    f.SetRealSpec(1, 1.0);
    f.Transform();
    // An impulse at entry 1 transforms to a flat spectrum equal to its weight, which is the
    // Hamming end weight of 0.08 on every line.
    for (int k = 0; k < N; ++k)
        EXPECT_NEAR(f.RealSpec(k + 1), 0.08, 1e-14) << k;
}
