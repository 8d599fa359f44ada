#pragma once
// A selected-event panel of its own (its actions made in the panel) over a recording built
// in memory, for the tests of this folder.

#include "TChart.h"
#include "TSelectedEventPanel.h"
#include "ToolkitFormat.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"

#include <QAction>
#include <gtest/gtest.h>
#include <memory>
#include <qcustomplot.h>

class ShockPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResetSharedState();
        EventList.StartTime = ToolkitFormat::EncodeDateTime(2024, 1, 2, 3, 4, 5);
        Panel = std::make_unique<TSelectedEventPanel>();
        Panel->actSetViewShock->setChecked(true);
        Panel->resize(1300, 400);
    }

    void TearDown() override
    {
        Panel.reset();
        ResetSharedState();
    }

    // Appends an event of Count samples, StepMs apart from StartMs, with x, y, z from
    // functions of the sample index.
    template <class FX, class FY, class FZ>
    static int AddEvent(int Count, double StartMs, double StepMs, FX fx, FY fy, FZ fz)
    {
        EventList.NewEvent();
        for (int n = 0; n < Count; ++n)
            EventList.AddValues(StartMs + n * StepMs, float(fx(n)), float(fy(n)), float(fz(n)));
        return EventList.Count() - 1;
    }

    static int AddFlatEvent(int Count, double StartMs = 1000, double StepMs = 1.0,
                            double Value = 0.5)
    {
        return AddEvent(
            Count, StartMs, StepMs, [Value](int) { return Value; }, [](int) { return 0.0; },
            [](int) { return 0.0; });
    }

    QImage RenderChart2() { return Panel->Chart2->RenderToImage(QSize(900, 300)); }
    QImage RenderSpectrum() { return Panel->chartSpecAnalysis->RenderToImage(QSize(900, 300)); }

    // The overlay text that starts with a prefix; empty when there is none.
    static QString Piece(const TShockOverlay &Overlay, const QString &sPrefix)
    {
        for (const QString &s : Overlay.Texts())
            if (s.startsWith(sPrefix))
                return s;
        return {};
    }

    std::unique_ptr<TSelectedEventPanel> Panel;
};
