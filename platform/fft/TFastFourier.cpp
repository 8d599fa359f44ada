#include "TFastFourier.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <numbers>
#include <stdexcept>
#include <string>

namespace
{

// One in-place plan per size, made once and kept for the life of the process. Plans are run
// through the new-array execute call on each object's own fftw_malloc'd buffer, which FFTW
// allows because every such buffer has the same alignment as the one planned on.
class TPlanCache
{
public:
    ~TPlanCache()
    {
        for (auto &[n, entry] : FPlans) {
            fftw_destroy_plan(entry.plan);
            fftw_free(entry.scratch);
        }
    }

    fftw_plan Get(int N)
    {
        std::lock_guard lock(FLock);
        auto it = FPlans.find(N);
        if (it != FPlans.end())
            return it->second.plan;
        auto *scratch = static_cast<fftw_complex *>(fftw_malloc(sizeof(fftw_complex) * size_t(N)));
        if (!scratch)
            throw std::bad_alloc();
        fftw_plan plan = fftw_plan_dft_1d(N, scratch, scratch, FFTW_BACKWARD, FFTW_ESTIMATE);
        if (!plan) {
            fftw_free(scratch);
            throw std::runtime_error("FFTW could not plan a transform of size " +
                                     std::to_string(N));
        }
        FPlans.emplace(N, Entry{plan, scratch});
        return plan;
    }

private:
    struct Entry {
        fftw_plan plan;
        fftw_complex *scratch; // the buffer the plan was made on; kept with the plan
    };
    std::mutex FLock;
    std::map<int, Entry> FPlans;
};

TPlanCache &PlanCache()
{
    static TPlanCache cache;
    return cache;
}

} // namespace

TFastFourier::~TFastFourier()
{
    fftw_free(FData);
}

void TFastFourier::SetSpectrumSize(int N)
{
    if (!IsPowerOfTwo(N) || N > MaxSpectrumSize)
        throw std::invalid_argument("Spectrum size " + std::to_string(N) +
                                    " is not a power of two from 1 to " +
                                    std::to_string(MaxSpectrumSize));
    if (N != FSize) {
        fftw_plan plan = PlanCache().Get(N);
        auto *data = static_cast<double *>(fftw_malloc(sizeof(fftw_complex) * size_t(N)));
        if (!data)
            throw std::bad_alloc();
        fftw_free(FData);
        FData = data;
        FSize = N;
        FPlan = plan;
    }
    Clear();
}

void TFastFourier::SetWeightingWindow(int w)
{
    FWindow = (w >= 0 && w < WeightingWindowCount) ? w : fwRectangle;
}

void TFastFourier::Clear()
{
    if (FData)
        std::memset(FData, 0, sizeof(fftw_complex) * size_t(FSize));
}

double TFastFourier::RealSpec(int e) const
{
    return (e >= 1 && e <= FSize) ? FData[2 * (e - 1)] : 0.0;
}

double TFastFourier::ImagSpec(int e) const
{
    return (e >= 1 && e <= FSize) ? FData[2 * (e - 1) + 1] : 0.0;
}

void TFastFourier::SetRealSpec(int e, double v)
{
    if (e >= 1 && e <= FSize)
        FData[2 * (e - 1)] = v;
}

void TFastFourier::SetImagSpec(int e, double v)
{
    if (e >= 1 && e <= FSize)
        FData[2 * (e - 1) + 1] = v;
}

double TFastFourier::WindowWeight(int w, int n, int N)
{
    if (N <= 0 || n < 0 || n >= N)
        return 0.0;
    if (N == 1)
        return 1.0;
    // Evaluate on the nearer half so that w[n] and w[N-1-n] are bit-for-bit equal.
    const int m = std::min(n, N - 1 - n);
    const double L = N - 1;
    const double x = m / L;         // 0 at the ends, 0.5 (or just below) at the centre
    const double u = 2.0 * x - 1.0; // -1 at the ends, 0 at the centre
    constexpr double pi = std::numbers::pi;
    double r;
    switch (w) {
    case fwTriangle:
        // w = 1 - |u|
        r = 1.0 - std::fabs(u);
        break;
    case fwCos2:
        // w = 0.5 - 0.5*cos(2*pi*x) (= cos^2(pi*u/2)); this form is exactly 0 at the ends,
        // where cos(pi/2) squared is not.
        r = 0.5 - 0.5 * std::cos(2 * pi * x);
        break;
    case fwGauss: {
        // w = exp(-0.5 * (u/sigma)^2), sigma = 0.4 of the half-width
        constexpr double sigma = 0.4;
        r = std::exp(-0.5 * (u / sigma) * (u / sigma));
        break;
    }
    case fwHamming:
        // w = 0.54 - 0.46*cos(2*pi*x)
        r = 0.54 - 0.46 * std::cos(2 * pi * x);
        break;
    case fwBlackman:
        // w = 0.42 - 0.5*cos(2*pi*x) + 0.08*cos(4*pi*x)
        r = 0.42 - 0.5 * std::cos(2 * pi * x) + 0.08 * std::cos(4 * pi * x);
        break;
    case fwBlkmHarris:
        // w = 0.35875 - 0.48829*cos(2*pi*x) + 0.14128*cos(4*pi*x) - 0.01168*cos(6*pi*x)
        r = 0.35875 - 0.48829 * std::cos(2 * pi * x) + 0.14128 * std::cos(4 * pi * x) -
            0.01168 * std::cos(6 * pi * x);
        break;
    case fwBlkmNuttall:
        // w = 0.3635819 - 0.4891775*cos(2*pi*x) + 0.1365995*cos(4*pi*x) - 0.0106411*cos(6*pi*x)
        r = 0.3635819 - 0.4891775 * std::cos(2 * pi * x) + 0.1365995 * std::cos(4 * pi * x) -
            0.0106411 * std::cos(6 * pi * x);
        break;
    default:
        return 1.0;
    }
    // The Blackman sum is zero at the ends only up to rounding; never weigh negatively.
    return std::max(0.0, r);
}

void TFastFourier::UpdateWeights()
{
    if (FWeightsWindow == FWindow && FWeightsSize == FSize)
        return;
    FWeights.resize(size_t(FSize));
    for (int n = 0; n < FSize; ++n)
        FWeights[size_t(n)] = WindowWeight(FWindow, n, FSize);
    FWeightsWindow = FWindow;
    FWeightsSize = FSize;
}

void TFastFourier::Transform()
{
    if (FSize == 0)
        return;
    if (FWindow != fwRectangle) {
        UpdateWeights();
        const double *w = FWeights.data();
        for (int n = 0; n < FSize; ++n) {
            FData[2 * n] *= w[n];
            FData[2 * n + 1] *= w[n];
        }
    }
    auto *z = reinterpret_cast<fftw_complex *>(FData);
    fftw_execute_dft(FPlan, z, z);
}

double TFastFourier::PowerSpec(int k) const
{
    if (!LineInRange(k))
        return 0.0;
    const double N = FSize;
    const double p = Re(k) * Re(k) + Im(k) * Im(k);
    if (k == 0)
        return p / N;
    const int j = FSize - k;
    return (p + Re(j) * Re(j) + Im(j) * Im(j)) / N;
}

double TFastFourier::Magnitude(int k) const
{
    if (!LineInRange(k))
        return 0.0;
    const double N = FSize;
    if (k == 0)
        return std::sqrt(Re(0) * Re(0) + Im(0) * Im(0)) / N;
    const int j = FSize - k;
    const double a = Re(k) + Re(j), b = Im(k) - Im(j);
    return std::sqrt(a * a + b * b) / N;
}

double TFastFourier::Phase(int k) const
{
    if (!LineInRange(k))
        return 0.0;
    const double re = Re(k), im = Im(k);
    // arctan of the ratio, not atan2: the shown angle stays within -pi/2..pi/2.
    if (re == 0.0)
        return im > 0.0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    return std::atan(im / re);
}

double TFastFourier::FourSerCosCoeff(int k) const
{
    if (!LineInRange(k))
        return 0.0;
    if (k == 0)
        return Re(0) / FSize;
    return (Re(k) + Re(FSize - k)) / FSize;
}

double TFastFourier::FourSerSinCoeff(int k) const
{
    if (!LineInRange(k) || k == 0)
        return 0.0;
    return (Im(k) - Im(FSize - k)) / FSize;
}

double TFastFourier::FreqOfLine(int k, double T) const
{
    const double span = T * FSize;
    if (k < 1 || k > FSize / 2 || !std::isfinite(span) || span <= 0.0)
        return 0.0;
    return k / span;
}
