/*
 * Checks how the selected-event panel turns one event into time curves, a spectrum and cursor
 * overlays, using a fixture that owns the panel, EventList and MissionData. Each test builds
 * events, calls ShowShockEvent, then reads back graph data, Spectrum() parameters, signal counts
 * or the overlay a render produced. Expected spectra are recomputed here by a plain discrete sum
 * over the same single-precision samples and window weights, so any change in frame size, window
 * or scaling shows up as a numeric mismatch. Parameterised tables pin frame sizes, sample periods
 * and out-of-range indices.
 */
#include "ShockPanelFixture.h"

#include "TChartGridModel.h"
#include "TValueCursor.h"
#include "uShockSpectrum.h"
#include "uTChartTools.h"

#include <QComboBox>
#include <QSignalSpy>
#include <climits>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>

namespace
{

constexpr double pi = std::numbers::pi;

// Keys, Values and BarValues copy a plottable's points in container order, which QCustomPlot keeps
// sorted by key, so the comparisons below match point by point.
std::vector<double> Keys(const QCPGraph *g)
{
    std::vector<double> k;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it)
        k.push_back(it->key);
    return k;
}

std::vector<double> Values(const QCPGraph *g)
{
    std::vector<double> v;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it)
        v.push_back(it->value);
    return v;
}

std::vector<double> BarValues(const QCPBars *b)
{
    std::vector<double> v;
    for (auto it = b->data()->constBegin(); it != b->data()->constEnd(); ++it)
        v.push_back(it->value);
    return v;
}

// A signal as the event stores it: single precision, from a function of the sample index.
std::vector<double> Stored(int Count, const std::function<double(int)> &f)
{
    std::vector<double> s;
    for (int n = 0; n < Count; ++n)
        s.push_back(double(float(f(n))));
    return s;
}

// Weights of an N-entry frame as functions of x = n / (N - 1).
double Rectangle(double)
{
    return 1.0;
}
double Hamming(double x)
{
    // Hamming and Blackman–Nuttall are cosine sums over x in [0, 1]; Hamming's ends are 0.54 −
    // 0.46 = 0.08, not zero.
    return 0.54 - 0.46 * std::cos(2 * pi * x);
}
double BlackmanNuttall(double x)
{
    return 0.3635819 - 0.4891775 * std::cos(2 * pi * x) + 0.1365995 * std::cos(4 * pi * x) -
           0.0106411 * std::cos(6 * pi * x);
}

// Line k of the weighted, zero-filled N-entry frame by the plain sum
// F[k] = sum over n of w[n] s[n] exp(+2 pi i n k / N).
std::complex<double> NaiveLine(const std::vector<double> &s, int N, double (*Weight)(double), int k)
{
    std::complex<double> sum = 0;
    // The sum stops at the frame size or at the end of the signal, whichever comes first: 300
    // samples in a 512 frame leave entries 300 to 511 as zeros, and 150 samples in a 128 frame
    // drop the last 22.
    for (int n = 0; n < N && n < int(s.size()); ++n)
        sum += Weight(double(n) / (N - 1)) * s[size_t(n)] *
               std::polar(1.0, 2 * pi * double(n * k % N) / N);
    return sum;
}

TEST_F(ShockPanelTest, CurvesShowMillisecondsSinceTheFirstSampleAndTheTotal)
{
    EventList.NewEvent();
    // AddValues takes a time in ms and X, Y, Z; the first time, 5000, becomes key 0, so the keys
    // are 0, 1 and 2.5.
    EventList.AddValues(5000.0, 3, 4, 0);
    EventList.AddValues(5001.0, 1, 2, 2);
    EventList.AddValues(5002.5, 0, 0, -1);
    // Max is set by hand, and the placed signal passes it on as its second argument.
    EventList[0].Max = 5;
    QSignalSpy placed(Panel.get(), &TSelectedEventPanel::SelectedEventPlaced);
    QSignalSpy tools(Panel.get(), &TSelectedEventPanel::SelectionToolsActivated);

    Panel->ShowShockEvent(0);

    EXPECT_EQ(iSelectedEventID, 0);
    EXPECT_TRUE(Panel->EventShown());
    const std::vector<double> keys{0, 1, 2.5};
    for (const QCPGraph *g :
         {Panel->Series2, Panel->Series3, Panel->Series4, Panel->Series17, Panel->Series18})
        EXPECT_EQ(Keys(g), keys) << g->objectName().toStdString();
    EXPECT_EQ(Values(Panel->Series2), (std::vector<double>{3, 1, 0}));
    EXPECT_EQ(Values(Panel->Series3), (std::vector<double>{4, 2, 0}));
    EXPECT_EQ(Values(Panel->Series4), (std::vector<double>{0, 2, -1}));
    // Series17 is the total magnitude: sqrt(3² + 4²) = 5, sqrt(1 + 4 + 4) = 3, |−1| = 1; Series18
    // plots each key against itself.
    EXPECT_EQ(Values(Panel->Series17), (std::vector<double>{5, 3, 1}));
    EXPECT_EQ(Values(Panel->Series18), keys);
    // The companion chart draws the very same points.
    EXPECT_EQ(Panel->Series13->data().data(), Panel->Series17->data().data());

    ASSERT_EQ(tools.count(), 1);
    ASSERT_EQ(placed.count(), 1);
    // The placed time is the file start plus the first sample's 5000 ms, converted to days.
    EXPECT_DOUBLE_EQ(placed[0][0].toDouble(), EventList.StartTime + 5000.0 / 86400000.0);
    EXPECT_DOUBLE_EQ(placed[0][1].toDouble(), 5.0);
}

TEST_F(ShockPanelTest, SamplesWithoutUsableTimesStayOffTheTimeAxis)
{
    EventList.NewEvent();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Only finite times are kept, and they are sorted: 100, 101, 102 and 103 become keys 0 to 3,
    // so X reads 0, 2, 1, 4 from the samples' original positions.
    const double times[] = {100, 102, 101, nan, 103, std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 6; ++i)
        EventList.AddValues(times[i], float(i), 0, 0);
    Panel->ShowShockEvent(0);
    EXPECT_EQ(Keys(Panel->Series2), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(Values(Panel->Series2), (std::vector<double>{0, 2, 1, 4}));
    EXPECT_EQ(Keys(Panel->Series18), Values(Panel->Series18));
    // Four usable samples still get the 128 frame used for any count up to 150.
    EXPECT_EQ(Panel->Spectrum().N, 128);
    RenderChart2();
}

// One row of the frame-size table: the sample count and the frame size N the panel must choose.
struct TSizeCase {
    int iSamples;
    int iN;
};

class SpectrumSizeTest : public ShockPanelTest, public testing::WithParamInterface<TSizeCase>
{
};

TEST_P(SpectrumSizeTest, AllSamplesAreDrawnAndTheFirstNTransformed)
{
    const TSizeCase c = GetParam();
    AddFlatEvent(c.iSamples);
    Panel->ShowShockEvent(0);
    EXPECT_EQ(Panel->Series2->data()->size(), c.iSamples);
    EXPECT_EQ(Panel->Spectrum().N, c.iN);
    for (const QCPBars *b : {Panel->barSerSpecAnX, Panel->barSerSpecAnY, Panel->barSerSpecAnZ,
                             Panel->barSerSpecAnTotal})
        EXPECT_EQ(b->data()->size(), c.iN / 2);
    EXPECT_EQ(Panel->lnSerSpecAnHZ->data()->size(), c.iN / 2);
}

// The boundaries: up to 150 samples give 128 and 151 give 256; 10000 samples give 8192, so all
// 10000 are drawn but only the first 8192 are transformed.
INSTANTIATE_TEST_SUITE_P(Table, SpectrumSizeTest,
                         testing::Values(TSizeCase{1, 128}, TSizeCase{150, 128},
                                         TSizeCase{151, 256}, TSizeCase{10000, 8192}));

TEST_F(ShockPanelTest, BarsShowTheSpectrumOfTheShownEvent)
{
    // 128 samples at 1 ms: 8 whole periods of a 2 g sine on X, 1 g on Z.
    AddEvent(
        128, 200, 1.0, [](int n) { return 2 * std::sin(2 * pi * 8 * n / 128); },
        [](int) { return 0.0; }, [](int) { return 1.0; });
    Panel->ShowShockEvent(0);

    // T is the measured 1 ms spacing in seconds, with no mission rate applied.
    EXPECT_DOUBLE_EQ(Panel->Spectrum().T, 0.001);
    const auto x = BarValues(Panel->barSerSpecAnX);
    ASSERT_EQ(x.size(), 64u);
    // Line k sits at k / (N T): line 8 at 62.5 Hz, the last one at 1 / (2 T).
    EXPECT_DOUBLE_EQ(Panel->barSerSpecAnX->data()->at(7)->key, 62.5);
    EXPECT_DOUBLE_EQ(Panel->barSerSpecAnX->data()->at(63)->key, 500.0);
    // A sine of amplitude 2 over 8 whole periods gives |F[8]| = 2 · 128 / 2 = 128, and the scaling
    // 2 |F| / N turns that back into 2.
    EXPECT_NEAR(x[7], 2.0, 1e-6);
    for (size_t i = 0; i < x.size(); ++i) {
        if (i != 7) {
            EXPECT_NEAR(x[i], 0.0, 1e-6) << i;
        }
    }
    for (double v : BarValues(Panel->barSerSpecAnY))
        EXPECT_NEAR(v, 0.0, 1e-12);
    // A constant has no line above 0.
    for (double v : BarValues(Panel->barSerSpecAnZ))
        EXPECT_NEAR(v, 0.0, 1e-9);
    // The total is the magnitude of each sample; its line k shows 2 |F[k]| / N.
    std::vector<double> total;
    for (double x : Stored(128, [](int n) { return 2 * std::sin(2 * pi * 8 * n / 128); }))
        total.push_back(std::sqrt(x * x + 1));
    const auto t = BarValues(Panel->barSerSpecAnTotal);
    ASSERT_EQ(t.size(), 64u);
    // No window was chosen, so the expected lines use the rectangle weights.
    for (int k = 1; k <= 64; ++k)
        EXPECT_NEAR(t[size_t(k - 1)], 2 * std::abs(NaiveLine(total, 128, Rectangle, k)) / 128, 1e-9)
            << k;
    EXPECT_EQ(Panel->chartSpecAnalysis->yAxis->label(), "Magnitude");
}

TEST_F(ShockPanelTest, TheChosenTypeAndWindowReachTheSpectrum)
{
    AddEvent(
        300, 0, 0.625, [](int n) { return std::sin(n * 0.3); }, [](int n) { return n % 7; },
        [](int n) { return -0.01 * n; });
    // Both combos redraw the event; the window is set first so the redraw caused by the type
    // change already uses Hamming.
    Panel->cmbWghWindow->setCurrentIndex(fwHamming);
    Panel->cmbSpecType->setCurrentIndex(stPowerSpec); // redraws the selected event
    EXPECT_EQ(iSelectedEventID, 0);

    // 300 samples: N = 512, and the power of line k of a real signal is 2 |F[k]|^2 / N.
    const std::vector<double> xs = Stored(300, [](int n) { return std::sin(n * 0.3); });
    const std::vector<double> ys = Stored(300, [](int n) { return n % 7; });
    const std::vector<double> zs = Stored(300, [](int n) { return -0.01 * n; });
    std::vector<double> ts;
    for (size_t n = 0; n < 300; ++n)
        ts.push_back(std::sqrt(xs[n] * xs[n] + ys[n] * ys[n] + zs[n] * zs[n]));
    const std::pair<const QCPBars *, const std::vector<double> *> series[] = {
        {Panel->barSerSpecAnX, &xs},
        {Panel->barSerSpecAnY, &ys},
        {Panel->barSerSpecAnZ, &zs},
        {Panel->barSerSpecAnTotal, &ts}};
    for (const auto &[bars, signal] : series) {
        const auto v = BarValues(bars);
        ASSERT_EQ(v.size(), 256u) << bars->objectName().toStdString();
        for (int k : {1, 2, 37, 100, 255, 256}) {
            const double power = 2 * std::norm(NaiveLine(*signal, 512, Hamming, k)) / 512;
            // The tolerance scales with the power, which grows with the square of the signal, so
            // large lines are not held to an absolute 1e-9.
            EXPECT_NEAR(v[size_t(k - 1)], power, 1e-9 * std::max(1.0, power))
                << bars->objectName().toStdString() << " line " << k;
        }
    }
    // Line k at k / (N T) = k * 3.125 Hz.
    const auto hz = Values(Panel->lnSerSpecAnHZ);
    ASSERT_EQ(hz.size(), 256u);
    EXPECT_DOUBLE_EQ(hz[0], 3.125);
    EXPECT_DOUBLE_EQ(hz[36], 115.625);
    EXPECT_DOUBLE_EQ(hz[255], 800.0);
    EXPECT_EQ(Panel->chartSpecAnalysis->yAxis->label(), "Power Spec");
    // The bars are as wide as one frequency step.
    EXPECT_DOUBLE_EQ(Panel->barSerSpecAnX->width(), 1.0 / (512 * 0.000625));
}

// Whether the mission data is valid, its fast recording rate in seconds, and the period the
// spectrum must end up using.
struct TPeriodCase {
    bool bValid;
    double dRate;
    double dPeriod;
};

class MissionPeriodTest : public ShockPanelTest, public testing::WithParamInterface<TPeriodCase>
{
};

TEST_P(MissionPeriodTest, OnlyAPositiveFiniteMissionRateReplacesTheMeasuredPeriod)
{
    const TPeriodCase c = GetParam();
    AddFlatEvent(200, 0, 1.0); // measured: 1 ms
    MissionData.bValid = c.bValid;
    MissionData.rec_fast_rate = c.dRate;
    Panel->ShowShockEvent(0);
    EXPECT_DOUBLE_EQ(Panel->Spectrum().T, c.dPeriod);
    const auto *bars = Panel->barSerSpecAnX->data().data();
    // The last bar is line N/2, at (N/2) / (N T) = 1 / (2 T): 800 Hz for 0.000625 s, 50 Hz for
    // 0.01 s, 500 Hz for the 1 ms fallback.
    EXPECT_DOUBLE_EQ(bars->at(bars->size() - 1)->key, 1 / (2 * c.dPeriod));
}

constexpr double inf = std::numeric_limits<double>::infinity();

// Invalid mission data and rates that are zero, negative, NaN or infinite all fall back to the
// measured 1 ms.
INSTANTIATE_TEST_SUITE_P(
    Table, MissionPeriodTest,
    testing::Values(TPeriodCase{true, 0.000625, 0.000625}, TPeriodCase{true, 0.01, 0.01},
                    TPeriodCase{false, 0.000625, 0.001}, TPeriodCase{true, 0.0, 0.001},
                    TPeriodCase{true, -0.001, 0.001},
                    TPeriodCase{true, std::numeric_limits<double>::quiet_NaN(), 0.001},
                    TPeriodCase{true, inf, 0.001}));

TEST_F(ShockPanelTest, ASingleSampleWithoutMissionDataUsesOneMillisecond)
{
    // A single sample has no spacing to measure, so the period falls back to 1 ms and the last of
    // 64 bars sits at 64 / (128 · 0.001) = 500 Hz.
    AddFlatEvent(1, 0, 1.0);
    Panel->ShowShockEvent(0);
    EXPECT_DOUBLE_EQ(Panel->Spectrum().T, 0.001);
    EXPECT_DOUBLE_EQ(Panel->barSerSpecAnX->data()->at(63)->key, 500.0);
}

class BadIndexTest : public ShockPanelTest, public testing::WithParamInterface<int>
{
};

TEST_P(BadIndexTest, ShowsNothingAndReadsNothing)
{
    // Showing event 1 and switching the spectrum view on and off leaves drawn curves and spectrum
    // state for the bad index to clear.
    AddFlatEvent(50);
    AddFlatEvent(60);
    Panel->ShowShockEvent(1);
    ASSERT_FALSE(Panel->Series2->data()->isEmpty());
    Panel->swtSpecAnalysis->setChecked(true);
    Panel->swtSpecAnalysis->setChecked(false);

    // With two events, INT_MAX stands for Count() = 2, the first index past the end; 2 gives the
    // same index directly and 57 a larger one.
    const int index = GetParam() == INT_MAX ? EventList.Count() : GetParam();
    QSignalSpy placed(Panel.get(), &TSelectedEventPanel::SelectedEventPlaced);
    QSignalSpy tools(Panel.get(), &TSelectedEventPanel::SelectionToolsActivated);
    Panel->ShowShockEvent(index);

    // The bad index is still stored as the selection, and the tools signal still fires once, but
    // no placement is emitted.
    EXPECT_EQ(iSelectedEventID, index);
    EXPECT_FALSE(Panel->EventShown());
    EXPECT_EQ(tools.count(), 1);
    EXPECT_EQ(placed.count(), 0);
    for (const QCPGraph *g : {Panel->Series2, Panel->Series3, Panel->Series4, Panel->Series17,
                              Panel->Series18, Panel->Series13, Panel->lnSerSpecAnHZ})
        EXPECT_TRUE(g->data()->isEmpty()) << g->objectName().toStdString();
    for (const QCPBars *b : {Panel->barSerSpecAnX, Panel->barSerSpecAnTotal})
        EXPECT_TRUE(b->data()->isEmpty());
    EXPECT_EQ(Panel->Spectrum().N, 0);
    // Only the grid's header rows remain.
    EXPECT_EQ(Panel->GridModel()->rowCount(), TChartGridModel::HeaderRows);

    // Drawing and the handlers that read the selection stay quiet.
    RenderChart2();
    EXPECT_TRUE(Panel->Chart2Overlay().IsEmpty());
    Panel->swtSpecAnalysis->setChecked(true);
    RenderSpectrum();
    EXPECT_TRUE(Panel->SpecOverlay().IsEmpty());
    // A grid click and a spectrum-type change must not read the absent event: the selection stays
    // the same and the bars stay empty.
    Panel->ChartGrid2Click(2);
    Panel->cmbSpecType->setCurrentIndex(stPhaseAngle);
    EXPECT_EQ(iSelectedEventID, index);
    EXPECT_TRUE(Panel->barSerSpecAnX->data()->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, BadIndexTest, testing::Values(-1, -1000, INT_MIN, INT_MAX, 2, 57));

TEST_F(ShockPanelTest, ChangingTheSpectrumSettingsRedrawsTheSelectedEvent)
{
    AddEvent(
        150, 0, 1.0, [](int n) { return std::cos(n * 0.2); }, [](int) { return 0.0; },
        [](int) { return 0.0; });
    Panel->ShowShockEvent(0);
    QSignalSpy tools(Panel.get(), &TSelectedEventPanel::SelectionToolsActivated);
    const auto magnitude = BarValues(Panel->barSerSpecAnX);

    // The tools signal firing once shows that ShowShockEvent ran again for the same event.
    Panel->cmbSpecType->setCurrentIndex(stRealSpec);
    EXPECT_EQ(tools.count(), 1);
    // The first 128 samples enter the frame; the real spectrum shows Re F[k].
    const std::vector<double> xs = Stored(128, [](int n) { return std::cos(n * 0.2); });
    const auto expectRealSpec = [&](double (*Weight)(double)) {
        const auto v = BarValues(Panel->barSerSpecAnX);
        ASSERT_EQ(v.size(), 64u);
        for (int k = 1; k <= 64; ++k)
            EXPECT_NEAR(v[size_t(k - 1)], NaiveLine(xs, 128, Weight, k).real(), 1e-9) << k;
    };
    expectRealSpec(Rectangle);
    EXPECT_NE(BarValues(Panel->barSerSpecAnX), magnitude);
    // Changing the window redraws as well, and the expected lines switch to Blackman–Nuttall
    // weights.
    Panel->cmbWghWindow->setCurrentIndex(fwBlkmNuttall);
    EXPECT_EQ(tools.count(), 2);
    expectRealSpec(BlackmanNuttall);
}

TEST_F(ShockPanelTest, SwitchingToTheSpectrumRecomputesNothing)
{
    AddFlatEvent(100);
    Panel->ShowShockEvent(0);
    QSignalSpy tools(Panel.get(), &TSelectedEventPanel::SelectionToolsActivated);
    const auto before = BarValues(Panel->barSerSpecAnX);

    // Switching views only changes which chart is in front and which controls and grid header are
    // shown; the bars stay as computed and no redraw is signalled.
    Panel->swtSpecAnalysis->setChecked(true);
    EXPECT_EQ(tools.count(), 0);
    EXPECT_EQ(BarValues(Panel->barSerSpecAnX), before);
    EXPECT_EQ(Panel->FrontChart(), Panel->chartSpecAnalysis);
    EXPECT_FALSE(Panel->cmbSpecType->isHidden());
    EXPECT_FALSE(Panel->cmbWghWindow->isHidden());
    EXPECT_FALSE(Panel->lblSpecType->isHidden());
    EXPECT_EQ(Panel->GridModel()->CellText(0, 1), "Frequency");

    Panel->swtSpecAnalysis->setChecked(false);
    EXPECT_EQ(tools.count(), 0);
    EXPECT_EQ(Panel->FrontChart(), Panel->Chart2);
    EXPECT_TRUE(Panel->cmbSpecType->isHidden());
    EXPECT_TRUE(Panel->lblWghWindow->isHidden());
    EXPECT_EQ(Panel->GridModel()->CellText(0, 1), "Time");
}

// --- The overlay of the selected-event chart

TEST_F(ShockPanelTest, OverlayReadsThePointLeftOfTheCursor)
{
    // Ten samples 2 ms apart with X = 0.5 n and Y = −0.25 n, so each reading identifies its point.
    AddEvent(
        10, 100, 2.0, [](int n) { return 0.5 * n; }, [](int n) { return -0.25 * n; },
        [](int) { return 1.0; });
    Panel->ShowShockEvent(0);

    struct TCase {
        double dCursor;
        int iIndex;
    };
    // Keys 0, 2, ..., 18: left of all points the first one, right of all the last one.
    for (const TCase c :
         {TCase{-5, 0}, TCase{0, 0}, TCase{3.9, 1}, TCase{4, 2}, TCase{17.9, 8}, TCase{100, 9}}) {
        Panel->Chart2ToolValueCursor->SetXValue(c.dCursor);
        RenderChart2();
        EXPECT_EQ(Panel->iLastCursorIndex, c.iIndex) << c.dCursor;
        const TShockOverlay &o = Panel->Chart2Overlay();
        EXPECT_EQ(Piece(o, "Time: "), QStringLiteral("Time: %1 msec ").arg(2 * c.iIndex))
            << c.dCursor;
        EXPECT_DOUBLE_EQ(o.Values[scX], 0.5 * c.iIndex);
        EXPECT_DOUBLE_EQ(o.Values[scY], -0.25 * c.iIndex);
        EXPECT_FALSE(o.bValueShown[scTotal]); // Total starts hidden
        EXPECT_EQ(o.Marks.size(), 3);
    }
}

TEST_F(ShockPanelTest, OverlayShowsTheEventAndItsIntensity)
{
    // Without mission data: ToT at 6 g, IoT above 1 g.
    AddFlatEvent(20, 0, 1.0, 0.5); // event 0: nothing over either level
    EventList.NewEvent();
    const double mags[] = {2, 7, 8, 5, 9, 3};
    for (int i = 0; i < 6; ++i)
        EventList.AddValues(86400000.0 + i, float(mags[i]), 0, 0);
    // Only the date format is set; the other patterns keep their defaults.
    Panel->SetPatternSource([] {
        TShockPatterns p;
        p.sDateFormat = QStringLiteral("dd/mm/yyyy");
        return p;
    });

    Panel->ShowShockEvent(1);
    RenderChart2();
    const TShockOverlay &o = Panel->Chart2Overlay();
    EXPECT_EQ(Piece(o, "Event ID"), "Event ID: 1 ");
    EXPECT_EQ(Piece(o, "Start Timestamp"), "Start Timestamp: 03/01/2024 03:04:05 ");
    // Runs above 6 g: 1 -> 3 ms and 4 -> 5 ms.
    EXPECT_EQ(Piece(o, "ToT total"), "ToT total: 3 msec");
    EXPECT_EQ(Piece(o, "ToT max"), "ToT max: 2 msec");
    // Every sample above 1 g, one run: (1 + 6) / 2 + (6 + 7) / 2 + (7 + 4) / 2 + (4 + 8) / 2
    // + (8 + 2) / 2 = 26.5 g·ms.
    EXPECT_EQ(Piece(o, "IoT total"), "IoT total: 26.5");
    EXPECT_EQ(Piece(o, "IoT max"), "IoT max: 26.5");

    // The next event brings its own values, whatever a table shows.
    Panel->ShowShockEvent(0);
    RenderChart2();
    EXPECT_EQ(Piece(Panel->Chart2Overlay(), "ToT total"), "ToT total: 0 msec");
    EXPECT_EQ(Piece(Panel->Chart2Overlay(), "IoT total"), "IoT total: 0");
}

TEST_F(ShockPanelTest, OverlayUsesThePatternsOfTheSettings)
{
    AddEvent(
        4, 0, 0.5, [](int n) { return 1.23456 * n; }, [](int) { return 0.0; },
        [](int) { return 0.0; });
    Panel->SetPatternSource([] {
        return TShockPatterns{QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.0"),
                              QStringLiteral("0.000")};
    });
    Panel->ShowShockEvent(0);
    // Cursor 1.0 ms with 0.5 ms steps selects sample 2, where X = 2 · 1.23456 = 2.46912 g, shown
    // as 2.47 by the two-decimal pattern.
    Panel->Chart2ToolValueCursor->SetXValue(1.0);
    RenderChart2();
    EXPECT_EQ(Piece(Panel->Chart2Overlay(), "Time"), "Time: 1.0 msec ");
    EXPECT_EQ(Piece(Panel->Chart2Overlay(), "X: "), "X: 2.47 g ");
    EXPECT_EQ(Piece(Panel->Chart2Overlay(), "ToT total"), "ToT total: 0.0 msec");
}

TEST_F(ShockPanelTest, EveryDisplayForgetsTheCursorPoint)
{
    AddFlatEvent(10, 0, 1.0);      // keys 0..9
    AddFlatEvent(40, 0, 0.5, 2.0); // keys 0..19.5
    Panel->ShowShockEvent(0);
    Panel->swtSpecAnalysis->setChecked(true);
    Panel->SpecAnalysisToolValueCursor->SetXValue(100);
    RenderSpectrum();
    Panel->swtSpecAnalysis->setChecked(false);
    Panel->Chart2ToolValueCursor->SetXValue(8);
    RenderChart2();
    ASSERT_EQ(Panel->iLastCursorIndex, 8);
    ASSERT_GE(Panel->iSpecCursorIndex, 0);

    // Showing another event resets both the spectrum cursor index and its position to −1.
    Panel->ShowShockEvent(1);
    EXPECT_EQ(Panel->iSpecCursorIndex, -1);
    EXPECT_EQ(Panel->dSpecCursorX, -1.0);

    // The unmoved cursor now stands over point 16 of the new event, not point 8.
    RenderChart2();
    EXPECT_EQ(Panel->iLastCursorIndex, 16);
    EXPECT_EQ(Panel->dLastCursorX, 8.0);
    EXPECT_EQ(Piece(Panel->Chart2Overlay(), "Time"), "Time: 8 msec ");
    EXPECT_EQ(Piece(Panel->Chart2Overlay(), "X: "), "X: 2 g ");
}

TEST_F(ShockPanelTest, NoDisplayedPointMeansNoValues)
{
    AddFlatEvent(3, 0, 1.0); // keys 0, 1, 2
    Panel->ShowShockEvent(0);
    // A zoom between two samples: no point is displayed.
    Panel->Chart2->SetAxisAutomatic(Panel->Chart2->xAxis, false);
    Panel->Chart2->xAxis->setRange(0.2, 0.8);
    Panel->Chart2ToolValueCursor->SetXValue(0.5);
    RenderChart2();
    const TShockOverlay &o = Panel->Chart2Overlay();
    EXPECT_EQ(Panel->iLastCursorIndex, -1);
    // The event's own texts remain; only the cursor readings, marks and shown flags are cleared.
    EXPECT_FALSE(o.IsEmpty());
    EXPECT_TRUE(Piece(o, "Time").isEmpty());
    EXPECT_TRUE(o.Marks.isEmpty());
    EXPECT_EQ(o.bValueShown, (std::array<bool, 4>{false, false, false, false}));
}

// --- The overlay of the spectrum chart

TEST_F(ShockPanelTest, SpectrumOverlayFillsTheCursorBarsLargestMagnitudeFirst)
{
    // Real parts of line 1: X strongly negative, Y small positive, Z larger positive.
    AddEvent(
        128, 0, 1.0, [](int n) { return -3 * std::cos(2 * pi * n / 128); },
        [](int n) { return 0.5 * std::cos(2 * pi * n / 128); },
        [](int n) { return 1.5 * std::cos(2 * pi * n / 128); });
    // The real type lets signed values reach the overlay, and Total is switched on so its bar
    // takes part in the ordering too.
    Panel->cmbSpecType->setCurrentIndex(stRealSpec);
    Panel->actShockShowTotal->setChecked(true);
    Panel->ShowShockEvent(0);
    Panel->swtSpecAnalysis->setChecked(true);
    Panel->SpecAnalysisToolValueCursor->SetXValue(7.9); // line 1 lies at 7.8125 Hz

    RenderSpectrum();
    const TShockOverlay &o = Panel->SpecOverlay();
    EXPECT_EQ(Panel->iSpecCursorIndex, 0);
    EXPECT_EQ(Piece(o, "HZ"), "HZ: 7.813 ");
    // Single-precision samples: a few millionths off.
    EXPECT_NEAR(o.Values[scX], -3 * 64, 1e-4);
    EXPECT_NEAR(o.Values[scY], 0.5 * 64, 1e-4);
    EXPECT_NEAR(o.Values[scZ], 1.5 * 64, 1e-4);
    EXPECT_TRUE(o.bValueShown[scTotal]);
    std::vector<int> order;
    for (const auto &b : o.Bars)
        order.push_back(b.iSeries);
    // |X| = 192 before |Z| = 96 before |Y| = 32; the total's line 1 is next to nothing.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3),
              (std::vector<int>{scX, scZ, scY}));
    EXPECT_EQ(Piece(o, "X: "), "X: -192 ");
    // The largest bar takes the X curve's colour.
    EXPECT_EQ(o.Bars.front().Color, Panel->CurveColor(scX));
}

TEST_F(ShockPanelTest, SpectrumOverlayNeedsTheIndicatorAndAShownSelection)
{
    AddFlatEvent(100);
    Panel->ShowShockEvent(0);
    Panel->swtSpecAnalysis->setChecked(true);
    RenderSpectrum();
    EXPECT_FALSE(Panel->SpecOverlay().IsEmpty());

    // With the indicator off the overlay is empty and the spectrum cursor is inactive; it is
    // switched back on for the cases below.
    Panel->actShockToolsIndicator->setChecked(false);
    RenderSpectrum();
    EXPECT_TRUE(Panel->SpecOverlay().IsEmpty());
    EXPECT_FALSE(Panel->SpecAnalysisToolValueCursor->Active());
    Panel->actShockToolsIndicator->setChecked(true);

    // bUIBusy on its own also suppresses the overlay.
    bUIBusy = true;
    RenderSpectrum();
    EXPECT_TRUE(Panel->SpecOverlay().IsEmpty());
    bUIBusy = false;

    // The card filter on and no event passing it: no bars, no overlay.
    Panel->actFilterActive->setChecked(true);
    // With the filter active and an empty list, all four bar series are hidden.
    FilteredEventIDs.clear();
    RenderSpectrum();
    EXPECT_TRUE(Panel->SpecOverlay().IsEmpty());
    for (const QCPBars *b : {Panel->barSerSpecAnX, Panel->barSerSpecAnY, Panel->barSerSpecAnZ,
                             Panel->barSerSpecAnTotal})
        EXPECT_FALSE(b->visible());
    FilteredEventIDs = {0};
    RenderSpectrum();
    EXPECT_TRUE(Panel->barSerSpecAnX->visible());
    // Event 0 passes the filter, so the axis bars return, while Total stays hidden because it is
    // unchecked in this test.
    EXPECT_FALSE(Panel->barSerSpecAnTotal->visible());
    EXPECT_FALSE(Panel->SpecOverlay().IsEmpty());
}

} // namespace
