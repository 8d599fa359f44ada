/*
 * Tests the shock spectrum routines: the sample-period and combo tables, spectrum sizing, the
 * median, nearest-table lookup, sample-period detection, and ComputeShockSpectrum itself. The
 * spectrum is checked line by line against a naive long-double transform built in ReferenceLine.
 * Sample data comes from small generators with times in milliseconds. The SpectrumState fixture
 * clears the global EventList and MissionData before and after each test. Its AddEvent helper
 * appends events, so the index-based overloads read a known list.
 */
#include "uShockSpectrum.h"

#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace
{

constexpr double pi = std::numbers::pi;

// Samples at a fixed step (ms) with x, y, z from functions of the sample index.
template <class FX, class FY, class FZ>
std::vector<TEventValue> MakeSamples(int count, double stepMs, FX fx, FY fy, FZ fz,
                                     double startMs = 5000.0)
{
    // Times start at startMs (5000 ms by default) and advance by stepMs. Each axis value is
    // narrowed to float, as the event samples store it.
    std::vector<TEventValue> s;
    for (int n = 0; n < count; ++n)
        s.push_back({startMs + n * stepMs, float(fx(n)), float(fy(n)), float(fz(n))});
    return s;
}

// Only the times matter for period detection, so every axis value is left at zero.
std::vector<TEventValue> StepSamples(const std::vector<double> &timesMs)
{
    std::vector<TEventValue> s;
    for (double t : timesMs)
        s.push_back({t, 0.f, 0.f, 0.f});
    return s;
}

// All-zero values at a regular step. This is enough wherever only the period or the spectrum size
// is under test.
std::vector<TEventValue> RegularSamples(int count, double stepMs)
{
    return MakeSamples(
        count, stepMs, [](int) { return 0.0; }, [](int) { return 0.0; }, [](int) { return 0.0; });
}

// Every test starts and ends with an empty recording.
class SpectrumState : public testing::Test
{
protected:
    // The reset runs on both sides, so no test sees events or mission data left behind by another.
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }

    // NewEvent has to come before AddValues so the samples land in a fresh event. The first event
    // added is index 0, the second index 1, and so on.
    static void AddEvent(const std::vector<TEventValue> &samples)
    {
        EventList.NewEvent();
        for (const TEventValue &v : samples)
            EventList.AddValues(v.time, v.xvalue, v.yvalue, v.zvalue);
    }
};

} // namespace

// --- tables and small routines -------------------------------------------------------------

TEST(SpectrumTables, SamplePeriodTableHoldsTheStandardRates)
{
    // The table holds periods in seconds, from 25 Hz at index 0 (0.04 s) to 6400 Hz at index 9
    // (0.00015625 s).
    const double rates[10] = {25, 50, 100, 200, 400, 800, 1000, 1600, 3200, 6400};
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(SamplePeriodTable[i], 1.0 / rates[i]) << i;
}

TEST(SpectrumTables, ComboItemsInIndexOrder)
{
    // The list order must match the enum constants, because a combo box index is used directly as
    // the type or window number.
    EXPECT_EQ(SpecTypeItems(), QStringList({"Magnitude", "Power Spec", "Phase Angle", "Cos. Terms",
                                            "Sine Terms", "Real Spec", "Imag Spec"}));
    EXPECT_EQ(SpecTypeItems().size(), SpecTypeCount);
    EXPECT_EQ(SpecTypeItems().indexOf("Imag Spec"), stImagSpec);
    EXPECT_EQ(WeightingWindowItems(),
              QStringList({"Rectangle", "Triangle", "Cos2", "Gauss", "Hamming", "Blackman",
                           "Blackman-Harris", "Blackman-Nuttall"}));
    EXPECT_EQ(WeightingWindowItems().size(), WeightingWindowCount);
    EXPECT_EQ(WeightingWindowItems().indexOf("Blackman-Nuttall"), fwBlkmNuttall);
}

// Counts up to 150 give 128. Above 150 the size is the smallest power of two not below the count,
// capped at 8192. So 151 gives 256, 257 gives 512, and anything above 8192 gives 8192.
TEST(GetSpectrumSize, BySampleCount)
{
    const struct {
        int count, size;
    } cases[] = {
        {INT_MIN, 128}, {-5, 128},    {0, 128},      {1, 128},      {128, 128},      {129, 128},
        {150, 128},     {151, 256},   {256, 256},    {257, 512},    {512, 512},      {513, 1024},
        {1024, 1024},   {1025, 2048}, {2048, 2048},  {2049, 4096},  {4096, 4096},    {4097, 8192},
        {8192, 8192},   {8193, 8192}, {10000, 8192}, {25000, 8192}, {INT_MAX, 8192},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetSpectrumSize(c.count), c.size) << c.count;
}

// The vector is sorted in place. An even count averages the two middle entries, so {1, 2, 3, 4}
// gives 2.5, and an empty vector gives 0.
TEST(GetMedian, SortsInPlaceAndTakesTheMiddle)
{
    const struct {
        std::vector<double> in, sorted;
        double median;
    } cases[] = {
        {{}, {}, 0.0},
        {{5}, {5}, 5.0},
        {{3, 1, 2}, {1, 2, 3}, 2.0},
        {{4, 1, 3, 2}, {1, 2, 3, 4}, 2.5},
        {{0.001, 0.001, 0.5, 0.001}, {0.001, 0.001, 0.001, 0.5}, 0.001},
        {{-1, 7, -3}, {-3, -1, 7}, -1.0},
    };
    for (const auto &c : cases) {
        std::vector<double> v = c.in;
        EXPECT_DOUBLE_EQ(GetMedian(v), c.median);
        EXPECT_EQ(v, c.sorted);
    }
}

// The NaNs still count towards the size. The sorted vector is {1, 2, 3, NaN, NaN}, and its middle
// entry, index 2, is 3.
TEST(GetMedian, NaNsAreSortedToTheEnd)
{
    std::vector<double> v{NAN, 3, NAN, 1, 2};
    EXPECT_EQ(GetMedian(v), 3.0);
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 2.0);
    EXPECT_EQ(v[2], 3.0);
    EXPECT_TRUE(std::isnan(v[3]) && std::isnan(v[4]));
}

TEST(FindNearestIndex, OnThePeriodTable)
{
    const struct {
        double value;
        int index;
    } cases[] = {
        {0.04, 0},   {1.0, 0},    {0.001, 6}, {0.00099, 6},    {0.00101, 6},   {0.00125, 5},
        {0.0012, 5}, {0.0, 9},    {-0.5, 9},  {0.00015625, 9}, {0.0003125, 8}, {0.000625, 7},
        {0.02, 1},   {0.0049, 3}, {1e10, -1}, {-1e10, -1},     {NAN, -1},      {INFINITY, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindNearestIndex(SamplePeriodTable, 9, c.value), c.index) << c.value;
}

// On a tie the earlier index wins. A highest index above the table's size is cut down to the
// table, while a negative highest index or an empty table gives -1.
TEST(FindNearestIndex, TiesKeepTheEarlierEntryAndTheRangeIsHonoured)
{
    const double table[] = {4.0, 2.0, 1.0, 2.0};
    EXPECT_EQ(FindNearestIndex(table, 3, 3.0), 0); // 4 and 2 equally near
    EXPECT_EQ(FindNearestIndex(table, 3, 1.5), 1); // 2 and 1 equally near
    EXPECT_EQ(FindNearestIndex(table, 3, 2.0), 1); // exact match, the first one
    EXPECT_EQ(FindNearestIndex(table, 0, 1.0), 0); // only entry 0 considered
    EXPECT_EQ(FindNearestIndex(table, 1, 1.0), 1);
    EXPECT_EQ(FindNearestIndex(table, -1, 1.0), -1);
    EXPECT_EQ(FindNearestIndex(table, 99, 1.1), 2); // highest index cut to the table
    EXPECT_EQ(FindNearestIndex({}, 5, 1.0), -1);
}

// This is a plain membership test: duplicates in the array do no harm, and an empty array holds
// nothing.
TEST(ValueInArray, Cases)
{
    const QVector<int> ids{4, 9, 9, 17};
    EXPECT_FALSE(ValueInArray({}, 0));
    EXPECT_TRUE(ValueInArray(ids, 4));
    EXPECT_TRUE(ValueInArray(ids, 9));
    EXPECT_TRUE(ValueInArray(ids, 17));
    EXPECT_FALSE(ValueInArray(ids, 5));
    EXPECT_FALSE(ValueInArray(ids, -1));
}

// --- sample period -------------------------------------------------------------------------

TEST(GetEventSamplePeriod, EveryTablePeriodIsFoundFromItsStep)
{
    // Step times are in milliseconds and periods in seconds, hence the factor of 1000. Each table
    // entry must come back exactly.
    for (double period : SamplePeriodTable)
        EXPECT_EQ(GetEventSamplePeriod(RegularSamples(50, period * 1000)), period) << period;
}

TEST(GetEventSamplePeriod, MedianStepSnapsToTheTable)
{
    const struct {
        std::vector<double> times;
        double period;
    } cases[] = {
        {{0, 0.99, 1.98, 2.97}, 0.001},          // 0.99 ms steps -> 1000 Hz
        {{10, 11.25, 12.5, 13.75, 15}, 0.00125}, // 1.25 ms steps -> 800 Hz
        // A long gap and a jitter do not move the median.
        {{0, 1, 2, 500, 501, 502.2, 503}, 0.001},
        // Even count of steps: (1 + 2.5) / 2 = 1.75 ms -> nearest is 0.00125.
        {{0, 1, 3.5}, 0.00125},
        // Samples out of order give a negative median: the shortest period is nearest.
        {{10, 9, 8}, 0.00015625},
        // Equal times: a zero step, again the shortest period.
        {{3, 3, 3}, 0.00015625},
        {{0, 40}, 0.04},
    };
    for (const auto &c : cases) {
        const auto s = StepSamples(c.times);
        EXPECT_EQ(GetEventSamplePeriod(s), c.period) << c.times.size();
    }
}

TEST(GetEventSamplePeriod, FallsBackWhereTheTimesGiveNoPeriod)
{
    // Empty input, a single sample, NaN times and a gap of 1e15 ms all fall back to the default
    // period of 0.001 s.
    EXPECT_EQ(GetEventSamplePeriod(std::span<const TEventValue>{}), DefaultSamplePeriod);
    EXPECT_EQ(GetEventSamplePeriod(StepSamples({12.5})), DefaultSamplePeriod);
    EXPECT_EQ(GetEventSamplePeriod(StepSamples({NAN, NAN, NAN})), DefaultSamplePeriod);
    EXPECT_EQ(GetEventSamplePeriod(StepSamples({0, 1e15})), DefaultSamplePeriod);
    EXPECT_EQ(DefaultSamplePeriod, 0.001);
}

// The index overloads read EventList, so here 2.5 ms steps give 0.0025 s. Indices outside the list
// give the default period and an empty sample span rather than failing.
TEST_F(SpectrumState, GetEventSamplePeriodByIndexChecksTheIndex)
{
    AddEvent(RegularSamples(10, 2.5));
    AddEvent(RegularSamples(10, 0.625));
    EXPECT_EQ(GetEventSamplePeriod(0), 0.0025);
    EXPECT_EQ(GetEventSamplePeriod(1), 0.000625);
    for (int i : {-1, 2, 1000, INT_MIN, INT_MAX})
        EXPECT_EQ(GetEventSamplePeriod(i), DefaultSamplePeriod) << i;
    EXPECT_TRUE(EventSamples(-1).empty());
    EXPECT_TRUE(EventSamples(2).empty());
    EXPECT_EQ(EventSamples(1).size(), 10u);
}

// The mission rate is taken as given, even off the table (0.0005), but only while the data is
// valid and the rate is finite and above zero. Otherwise the period measured from the samples,
// 0.00125 s, stands in.
TEST(ShockEventPeriod, MissionRateWinsOnlyWhileUsable)
{
    const auto s = RegularSamples(20, 1.25); // measured: 0.00125
    const struct {
        bool valid;
        double rate, period;
    } cases[] = {
        {true, 0.0005, 0.0005}, // whatever the sample times say
        {true, 0.001, 0.001},       {false, 0.0005, 0.00125}, {true, 0.0, 0.00125},
        {true, -0.001, 0.00125},    {true, NAN, 0.00125},     {true, INFINITY, 0.00125},
        {true, -INFINITY, 0.00125},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShockEventPeriod(s, c.valid, c.rate), c.period) << c.valid << " " << c.rate;
    // Without mission data and with fewer than two samples.
    EXPECT_EQ(ShockEventPeriod(RegularSamples(1, 1.25), false, 0.0), DefaultSamplePeriod);
}

// --- the spectrum ---------------------------------------------------------------------------

namespace
{

using cplx = std::complex<long double>;

// The shown value of line k of a real signal, straight from the definitions: a naive
// transform of the windowed, zero-filled N-entry frame and the paired line formulas.
double ReferenceLine(const std::vector<double> &signal, int N, int window, int type, int k)
{
    std::vector<cplx> F(static_cast<size_t>(N));
    for (int j : {k, (N - k) % N}) {
        cplx sum = 0;
        for (int n = 0; n < N; ++n) {
            const double z = n < int(signal.size()) ? signal[size_t(n)] : 0.0;
            const long double a =
                2.0L * std::numbers::pi_v<long double> * (long double)((long long)n * j % N) / N;
            sum += (long double)(z * TFastFourier::WindowWeight(window, n, N)) *
                   cplx(std::cos(a), std::sin(a));
        }
        F[size_t(j)] = sum;
    }
    const cplx a = F[size_t(k)], b = F[size_t(N - k)];
    switch (type) {
    case stMagnitude:
        return double(std::hypot(a.real() + b.real(), a.imag() - b.imag()) / N);
    case stPowerSpec:
        return double((std::norm(a) + std::norm(b)) / N);
    case stPhaseAngle:
        // Only bin k enters the phase, and atan keeps it within ±π/2. A zero real part gives +π/2
        // for a positive imaginary part and -π/2 otherwise, so an all-zero line reads -π/2.
        return a.real() == 0 ? (a.imag() > 0 ? pi / 2 : -pi / 2)
                             : double(std::atan(a.imag() / a.real()));
    case stCosTerms:
        return double((a.real() + b.real()) / N);
    case stSineTerms:
        return double((a.imag() - b.imag()) / N);
    // The real and imaginary spectra are returned unscaled by N, unlike the paired formulas above.
    case stRealSpec:
        return double(a.real());
    case stImagSpec:
        return double(a.imag());
    }
    return NAN;
}

} // namespace

TEST(ComputeShockSpectrum, EveryTypeAndWindowMatchesTheDefinitions)
{
    // 151 samples: N = 256, so 105 entries of every frame are zero-filled.
    std::mt19937 rng(99);
    // A fixed seed keeps the random samples, and so the expected lines, the same on every run.
    std::uniform_real_distribution<double> dist(-4.0, 4.0);
    std::vector<TEventValue> samples;
    std::vector<double> xs, ys, zs, ts;
    for (int n = 0; n < 151; ++n) {
        const float x = float(dist(rng)), y = float(dist(rng)), z = float(dist(rng));
        samples.push_back({n * 0.625, x, y, z});
        xs.push_back(x);
        ys.push_back(y);
        zs.push_back(z);
        // Total is the vector magnitude of the three float axes, worked in double like the values
        // it is compared against.
        ts.push_back(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
    }
    TShockSpectrumTransforms fourier;
    TShockSpectrum r;
    for (int type = 0; type < SpecTypeCount; ++type) {
        for (int window = 0; window < WeightingWindowCount; ++window) {
            SCOPED_TRACE(testing::Message() << "type " << type << " window " << window);
            // With the mission flag false, the period comes from the 0.625 ms steps, which gives T
            // = 0.000625 s.
            ASSERT_TRUE(ComputeShockSpectrum(samples, false, 0, type, window, fourier, r));
            ASSERT_EQ(r.N, 256);
            EXPECT_EQ(r.T, 0.000625);
            ASSERT_EQ(r.Lines(), 128);
            for (int k : {1, 2, 37, 127, 128}) {
                SCOPED_TRACE(k);
                const size_t i = size_t(k - 1);
                EXPECT_DOUBLE_EQ(r.Freq[i], k / (256 * 0.000625));
                // Unscaled and squared values are larger; give them room in proportion.
                const double tol = type >= stRealSpec || type == stPowerSpec ? 1e-9 : 1e-11;
                EXPECT_NEAR(r.X[i], ReferenceLine(xs, 256, window, type, k), tol);
                EXPECT_NEAR(r.Y[i], ReferenceLine(ys, 256, window, type, k), tol);
                EXPECT_NEAR(r.Z[i], ReferenceLine(zs, 256, window, type, k), tol);
                EXPECT_NEAR(r.Total[i], ReferenceLine(ts, 256, window, type, k), tol);
            }
            // The transforms passed in are left set to the window just used.
            EXPECT_EQ(fourier.SpecFastFourierX.WeightingWindow(), window);
            EXPECT_EQ(fourier.SpecFastFourierTotal.WeightingWindow(), window);
        }
    }
}

TEST(ComputeShockSpectrum, KnownSignalsOnTheirLines)
{
    // 128 samples at 1000 Hz: x a cosine of 2 g on line 8, y a sine of 0.5 g on line 20,
    // z a constant that must not show (line 0 is never shown).
    const int N = 128;
    const auto samples = MakeSamples(
        N, 1.0, [](int n) { return 2.0 * std::cos(2 * pi * 8 * n / N); },
        [](int n) { return 0.5 * std::sin(2 * pi * 20 * n / N); }, [](int) { return 1.0; });
    TShockSpectrumTransforms fourier;
    TShockSpectrum r;
    ASSERT_TRUE(ComputeShockSpectrum(samples, true, 0.001, stMagnitude, fwRectangle, fourier, r));
    ASSERT_EQ(r.N, N);
    ASSERT_EQ(r.Lines(), N / 2);
    EXPECT_EQ(r.T, 0.001);
    EXPECT_DOUBLE_EQ(r.Freq.front(), 1000.0 / N);
    EXPECT_DOUBLE_EQ(r.Freq.back(), 500.0); // the last bar sits at 1/(2T)
    for (int k = 1; k <= N / 2; ++k) {
        SCOPED_TRACE(k);
        const size_t i = size_t(k - 1);
        EXPECT_NEAR(r.X[i], k == 8 ? 2.0 : 0.0, 1e-6);
        EXPECT_NEAR(r.Y[i], k == 20 ? 0.5 : 0.0, 1e-6);
        EXPECT_NEAR(r.Z[i], 0.0, 1e-6);
    }
    // A pure sine shows only in the sine terms (0.5 on Y, index 19), and a pure cosine only in the
    // cosine terms (2 on X, index 7).
    ASSERT_TRUE(ComputeShockSpectrum(samples, true, 0.001, stSineTerms, fwRectangle, fourier, r));
    EXPECT_NEAR(r.Y[19], 0.5, 1e-6);
    EXPECT_NEAR(r.X[7], 0.0, 1e-6);
    ASSERT_TRUE(ComputeShockSpectrum(samples, true, 0.001, stCosTerms, fwRectangle, fourier, r));
    EXPECT_NEAR(r.X[7], 2.0, 1e-6);
}

// Sample counts of 150, 151, 10000 and 25000 land on N = 128, 256, 8192 and 8192.
TEST(ComputeShockSpectrum, OnlyTheFirstNSamplesEnterTheTransform)
{
    const struct {
        int count, N;
    } cases[] = {{150, 128}, {151, 256}, {10000, 8192}, {25000, 8192}};
    TShockSpectrumTransforms fourier;
    TShockSpectrum a, b;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        auto s = MakeSamples(
            c.count, 1.0, [](int n) { return std::sin(n * 0.1); },
            [](int n) { return std::cos(n * 0.3); }, [](int n) { return n % 7 * 0.1; });
        ASSERT_TRUE(ComputeShockSpectrum(s, false, 0, stRealSpec, fwCos2, fourier, a));
        EXPECT_EQ(a.N, c.N);
        EXPECT_EQ(a.Lines(), c.N / 2);
        // Changing samples beyond N changes nothing; changing one inside does.
        for (size_t i = size_t(c.N); i < s.size(); ++i)
            s[i].xvalue = s[i].yvalue = s[i].zvalue = 100.f;
        ASSERT_TRUE(ComputeShockSpectrum(s, false, 0, stRealSpec, fwCos2, fourier, b));
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Total, b.Total);
        s[size_t(c.N / 2)].xvalue += 1.f; // mid-frame, where the window is not zero
        ASSERT_TRUE(ComputeShockSpectrum(s, false, 0, stRealSpec, fwCos2, fourier, b));
        EXPECT_NE(a.X, b.X);
    }
}

// With no samples at all, the frame is still N = 128 entries of zeros at the default period. Each
// line is then zero, and its phase reads -π/2.
TEST(ComputeShockSpectrum, PeriodRulesAndEventsWithoutSamples)
{
    TShockSpectrumTransforms fourier;
    TShockSpectrum r;
    // No samples and no mission data: 0.001 s, N = 128 of zeros; a zero line's phase is -pi/2.
    ASSERT_TRUE(ComputeShockSpectrum(std::span<const TEventValue>{}, false, 0, stPhaseAngle, 0,
                                     fourier, r));
    EXPECT_EQ(r.N, 128);
    EXPECT_EQ(r.T, 0.001);
    EXPECT_DOUBLE_EQ(r.Freq.back(), 500.0);
    for (int i = 0; i < r.Lines(); ++i) {
        EXPECT_EQ(r.X[size_t(i)], -pi / 2);
        EXPECT_EQ(r.Total[size_t(i)], -pi / 2);
    }
    // A single sample: the same default period.
    ASSERT_TRUE(ComputeShockSpectrum(RegularSamples(1, 1.0), false, 0, 0, 0, fourier, r));
    EXPECT_EQ(r.T, 0.001);

    // The mission's period wins while usable, else the measured one stands in.
    const auto s = RegularSamples(300, 1.25);
    const struct {
        bool valid;
        double rate, T;
    } cases[] = {{true, 0.0025, 0.0025}, {false, 0.0025, 0.00125}, {true, 0.0, 0.00125},
                 {true, -1.0, 0.00125},  {true, NAN, 0.00125},     {true, INFINITY, 0.00125}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(ComputeShockSpectrum(s, c.valid, c.rate, 0, 0, fourier, r));
        EXPECT_EQ(r.T, c.T);
        // 300 samples give N = 512, so the first line sits at 1 / (512 T).
        EXPECT_DOUBLE_EQ(r.Freq[0], 1 / (512 * c.T));
        for (double f : r.Freq)
            EXPECT_TRUE(std::isfinite(f));
    }
}

TEST(ComputeShockSpectrum, UnknownTypeOrWindowComputesNothing)
{
    TShockSpectrumTransforms fourier;
    TShockSpectrum r;
    const auto s = RegularSamples(20, 1.0);
    const struct {
        int type, window;
    } cases[] = {{-1, 0}, {SpecTypeCount, 0}, {0, -1}, {0, WeightingWindowCount}, {INT_MIN, 0}};
    for (const auto &c : cases) {
        // A valid run comes first, so the failed call is seen to clear a filled result: N and the
        // line count return to 0 and the vectors empty.
        ASSERT_TRUE(ComputeShockSpectrum(s, false, 0, 0, 0, fourier, r));
        EXPECT_FALSE(ComputeShockSpectrum(s, false, 0, c.type, c.window, fourier, r));
        EXPECT_EQ(r.N, 0);
        EXPECT_EQ(r.Lines(), 0);
        EXPECT_TRUE(r.X.empty() && r.Total.empty());
    }
}

TEST(ComputeShockSpectrum, AReusedResultShrinksToTheNewEvent)
{
    TShockSpectrumTransforms fourier;
    TShockSpectrum r;
    // 25000 samples give N = 8192 and 4096 lines. The later 100-sample event gives N = 128 and 64
    // lines, and both the result vectors and the reused transforms follow the smaller size.
    ASSERT_TRUE(ComputeShockSpectrum(RegularSamples(25000, 1.0), false, 0, 0, 0, fourier, r));
    EXPECT_EQ(r.Lines(), 4096);
    ASSERT_TRUE(ComputeShockSpectrum(RegularSamples(100, 1.0), false, 0, 0, 0, fourier, r));
    EXPECT_EQ(r.Lines(), 64);
    EXPECT_EQ(r.Y.size(), 64u);
    EXPECT_EQ(fourier.SpecFastFourierZ.SpectrumSize(), 128);
}

TEST_F(SpectrumState, ByIndexReadsEventListAndMissionData)
{
    const auto s0 = MakeSamples(
        200, 2.5, [](int n) { return std::sin(n * 0.2); }, [](int) { return 0.0; },
        [](int) { return -1.0; });
    AddEvent(s0);
    AddEvent(RegularSamples(3, 0.625));

    std::vector<double> xs, zs, ts;
    for (const TEventValue &v : s0) {
        xs.push_back(v.xvalue);
        zs.push_back(v.zvalue);
        // Y is zero and Z is -1, so Total reduces to sqrt(x² + 1).
        ts.push_back(std::sqrt(double(v.xvalue) * v.xvalue + 1.0));
    }
    // 200 samples 2.5 ms apart: N = 256, line k at k / (256 * 0.0025 s) = 1.5625 k Hz.
    const auto expectEvent0 = [&](const TShockSpectrum &r) {
        EXPECT_EQ(r.N, 256);
        EXPECT_EQ(r.T, 0.0025);
        ASSERT_EQ(r.Lines(), 128);
        for (int k : {1, 2, 50, 128}) {
            SCOPED_TRACE(k);
            const size_t i = size_t(k - 1);
            EXPECT_DOUBLE_EQ(r.Freq[i], 1.5625 * k);
            EXPECT_NEAR(r.X[i], ReferenceLine(xs, 256, fwGauss, stPowerSpec, k), 1e-9);
            EXPECT_NEAR(r.Z[i], ReferenceLine(zs, 256, fwGauss, stPowerSpec, k), 1e-9);
            EXPECT_NEAR(r.Total[i], ReferenceLine(ts, 256, fwGauss, stPowerSpec, k), 1e-9);
        }
    };
    TShockSpectrumTransforms fourier;
    TShockSpectrum byIndex;
    ASSERT_TRUE(ComputeShockSpectrum(0, stPowerSpec, fwGauss, fourier, byIndex));
    expectEvent0(byIndex);
    // The one-off form too.
    expectEvent0(ComputeShockSpectrum(0, stPowerSpec, fwGauss));

    // Event 1 has 0.625 ms steps. The mission rate replaces that period only while bValid is set
    // and the rate is above zero.
    MissionData.bValid = true;
    MissionData.rec_fast_rate = 0.0003125;
    ASSERT_TRUE(ComputeShockSpectrum(1, stMagnitude, fwRectangle, fourier, byIndex));
    EXPECT_EQ(byIndex.T, 0.0003125);
    MissionData.rec_fast_rate = 0.0;
    ASSERT_TRUE(ComputeShockSpectrum(1, stMagnitude, fwRectangle, fourier, byIndex));
    EXPECT_EQ(byIndex.T, 0.000625);
    MissionData.bValid = false;
    MissionData.rec_fast_rate = 0.0003125;
    ASSERT_TRUE(ComputeShockSpectrum(1, stMagnitude, fwRectangle, fourier, byIndex));
    EXPECT_EQ(byIndex.T, 0.000625);
}

TEST_F(SpectrumState, IndexOutsideTheEventListComputesNothing)
{
    TShockSpectrumTransforms fourier;
    TShockSpectrum r;
    // Also on an empty list.
    EXPECT_FALSE(ComputeShockSpectrum(0, 0, 0, fourier, r));
    EXPECT_FALSE(ComputeShockSpectrum(-1, 0, 0, fourier, r));

    AddEvent(RegularSamples(40, 1.0));
    for (int index : {-1, -100, 1, 2, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        // Each pass starts from a filled result, so the failed call is seen to reset N and T to 0
        // and empty the lines. The one-off form returns an empty result too.
        ASSERT_TRUE(ComputeShockSpectrum(0, 0, 0, fourier, r));
        EXPECT_FALSE(ComputeShockSpectrum(index, 0, 0, fourier, r));
        EXPECT_EQ(r.N, 0);
        EXPECT_EQ(r.T, 0.0);
        EXPECT_EQ(r.Lines(), 0);
        EXPECT_EQ(ComputeShockSpectrum(index, 0, 0).N, 0);
    }
}
