// The sensors chart in the real window: what a load leaves, the buttons' road to the axes,
// the tool actions' states in the document.
#include "TChart.h"
#include "TColorLine.h"
#include "TDocument.h"
#include "TMainRibbon.h"
#include "TRibbon.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TValueCursor.h"
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>

namespace
{

using S = TSensorAxisSlot;

TTestRecording Recording()
{
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}, {500, 12}};
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}, {1000, 23}};
    r.Channels["p"] = {{0, 1000}, {250, 1001}, {600, 1002}, {1000, 1003}};
    r.Channels["RH"] = {{0, 40}, {250, 45}, {600, 50}, {1000, 55}};
    r.Channels["BAT"] = {{0, 3.6}, {400, 3.6}, {600, 3.6}, {1000, 3.5}};
    return r;
}

class SensorsWindow : public ::testing::Test
{
protected:
    TTempDir Dir;
    static TSensorsChart *Chart(TMainWindowHarness &h)
    {
        return h.Window->MainOverviewPanel->SensorsChart;
    }
    static void Click(TMainWindowHarness &h, const char *sButton)
    {
        QAction *a = h.Window->findChild<QAction *>(QString::fromLatin1(sButton));
        ASSERT_NE(a, nullptr) << sButton;
        a->trigger();
    }
    static void ExpectAllNone(TMainWindowHarness &h)
    {
        for (int a = 0; a < 4; ++a)
            EXPECT_EQ(h.Window->SensorAxes->Combo(a)->currentText(), QStringLiteral("None"));
        EXPECT_TRUE(h.Window->Document->SensorAxes().IsEmpty());
        for (const auto &c : Chart(h)->Channels())
            EXPECT_EQ(c.pSeries->valueAxis(), Chart(h)->Axes.Parking);
        for (QCPAxis *axis : Chart(h)->Axes.ValueAxes()) {
            EXPECT_EQ(axis->label(), QStringLiteral(" "));
            EXPECT_EQ(axis->basePen().color(), QColor(Qt::black));
        }
    }
};

TEST_F(SensorsWindow, EveryLoadStartsWithNoSensorAndTheButtonsLeadToTheAxes)
{
    TMainWindowHarness h;
    const QString path = Recording().Save(Dir, QStringLiteral("sensors.joltek"));
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    ExpectAllNone(h);

    h.Window->actSetViewOverviewExecute();
    // The Sensors view shows no ribbon context: the tools sit beside the chart.
    EXPECT_FALSE(h.Window->Ribbon->Ribbon()->IsContextVisible(TMainRibbon::CONTEXT_OVERVIEW_TOOLS));
    EXPECT_TRUE(Chart(h)->ComputeOverlay().bInvitation);

    Click(h, "barbtnSensorsSetLeftAxisToTemp");
    Click(h, "barbtnSensorsSetRightOuterAxisToBattery");
    EXPECT_EQ(Chart(h)->SeriesOVTemp->valueAxis(), Chart(h)->Axes.LeftInner);
    EXPECT_EQ(Chart(h)->Axes.LeftInner->label(), QString::fromUtf8("Temperature (\u00B0C)"));
    EXPECT_EQ(Chart(h)->SeriesOVBattery->valueAxis(), Chart(h)->Axes.RightOuter);
    EXPECT_EQ(h.Window->Document->SensorAxes().Code(S::RightOuter), 7);
    // The battery table's first row sets the cursor (the battery row wins).
    EXPECT_DOUBLE_EQ(Chart(h)->ChartAllSensorsToolValueCursor->XValue(), Start);
    const TSensorsOverlay o = Chart(h)->ComputeOverlay();
    EXPECT_FALSE(o.bInvitation);
    EXPECT_TRUE(o.Line().startsWith(QStringLiteral("Timestamp: ")));
    EXPECT_TRUE(o.Line().contains(QStringLiteral("Battery (V): 3.6 Temperature (\u00B0C): 22 ")))
        << o.Line().toStdString(); // the band is 375 .. 625 s: first points shown

    Click(h, "barbtnSensorsSetRightAxisToTemp");
    EXPECT_EQ(h.Window->SensorAxes->imgcmbSensorsLeftAxis->currentText(), QStringLiteral("None"));
    EXPECT_EQ(h.Window->SensorAxes->imgcmbSensorsRightAxis->currentText(), QStringLiteral("Temp."));
    EXPECT_EQ(Chart(h)->SeriesOVTemp->valueAxis(), Chart(h)->Axes.RightInner);
    for (const auto &ch : Chart(h)->Channels()) {
        if (ch.pSeries == Chart(h)->SeriesOVTemp) {
            EXPECT_EQ(ch.pAlarmMax->Axis(), Chart(h)->Axes.RightInner);
        }
    }

    ASSERT_EQ(h.OpenThroughDialog(path), true);
    ExpectAllNone(h);
}

TEST_F(SensorsWindow, ToolActionsKeepTheirStatesInTheDocument)
{
    TMainWindowHarness h;
    TSensorsChart *c = Chart(h);
    EXPECT_TRUE(h.Window->Document->Toggles().bSensorsPoints);
    c->actSensorsToolsPointsExecute();
    EXPECT_FALSE(h.Window->Document->Toggles().bSensorsPoints);
    c->actSensorsAZoomRightII->trigger();
    EXPECT_FALSE(h.Window->Document->Toggles().bSensorsZoomLockRightOuter);
    EXPECT_EQ(c->actSensorsAZoomRightII->text(), QStringLiteral("Unlock Zoom"));
    // A stored state comes back through the document and shows its caption.
    h.Window->Document->SetToggle(&TChartToggles::bSensorsIndicatorLock, false);
    EXPECT_FALSE(c->actSensorIndicatorMouseLock->isChecked());
    EXPECT_EQ(c->actSensorIndicatorMouseLock->text(), QStringLiteral("Unlock Indicator"));
    EXPECT_FALSE(c->ChartAllSensorsToolValueCursor->FollowMouse());
}

} // namespace
