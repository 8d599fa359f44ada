// The sensors chart's value cursor in the real window: it goes where the user sends it
// through the sensors table or an axis assignment, and stays there while the band moves.
#include "TChart.h"
#include "TClientDataSet.h"
#include "TDataGrid.h"
#include "TDocument.h"
#include "TMainRibbon.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsOverlay.h"
#include "TSensorsView.h"
#include "TValueCursor.h"
#include "ToolkitFormat.h"
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace SensorsCursorTests
{

constexpr double Hour = 3600 * Sec;
constexpr double Tol = 1e-6; // days, below a tenth of a second

TEST(SensorsCursorJourney, BandMovesLeaveTheCursorWhereTheUserPutIt)
{
    TTempDir dir;
    TTestRecording r;
    r.Events = {{3600, 7}, {13 * 3600, 8}};
    for (int t = 0; t <= 24 * 3600; t += 1800)
        r.Channels["T"].push_back({double(t), 20.0 + t / 7200.0});
    TMainWindowHarness h;
    h.Window->setWindowState(Qt::WindowNoState);
    h.Window->resize(1366, 768);
    ASSERT_EQ(h.OpenThroughDialog(r.Save(dir, QStringLiteral("day.joltek"))), true);
    TZulMainForm *w = h.Window.get();
    TSensorsChart *chart = w->MainOverviewPanel->SensorsChart;
    QTest::mouseClick(w->Ribbon->dxBarOverview, Qt::LeftButton);
    TMainWindowHarness::Spin(60);
    ASSERT_TRUE(w->Ribbon->actSetViewOverview->isChecked());
    w->ApplyNavigatorWindow(Start, Start + 12 * Hour);
    TMainWindowHarness::Spin(60);

    // The cursor stays where it is put, not under the mouse.
    chart->actSensorIndicatorMouseLock->trigger();
    ASSERT_FALSE(chart->actSensorIndicatorMouseLock->isChecked());
    // An assignment takes the cursor to the sensors table's current row.
    TDataGrid *grid = w->DBGrid2;
    ASSERT_TRUE(grid->isVisible());
    const TField *stamp = grid->DataSet()->FindField(QStringLiteral("Timestamp"));
    ASSERT_NE(stamp, nullptr);
    ASSERT_TRUE(w->SensorAxes->SelectCode(0, 1));
    TMainWindowHarness::Spin(60);
    TValueCursor *cursor = chart->ChartAllSensorsToolValueCursor;
    EXPECT_NEAR(cursor->XValue(), stamp->AsDateTime(), Tol);
    int row = -1;
    for (int i = 0; i < grid->DataSet()->RecordCount() && row < 0; ++i)
        if (std::abs(stamp->ValueAt(i).toDouble() - (Start + 6 * Hour)) < Tol)
            row = i;
    ASSERT_GE(row, 0);
    const QModelIndex cell = grid->model()->index(row, 0);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(cell).center());
    TMainWindowHarness::Spin(60);
    ASSERT_NEAR(cursor->XValue(), Start + 6 * Hour, Tol);

    // A key in the table moves it on by a row.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    TMainWindowHarness::Spin(60);
    const double shown = Start + 6.5 * Hour;
    ASSERT_NEAR(cursor->XValue(), shown, Tol);

    // "Step Fwd": the table shows the next twelve hours, the cursor stays.
    QTest::mouseClick(w->Ribbon->Button(QStringLiteral("dxBarNavigatorFwd")), Qt::LeftButton);
    TMainWindowHarness::Spin(60);
    ASSERT_NEAR(chart->ChartAllSensors->xAxis->range().lower, Start + 12 * Hour, Tol);
    EXPECT_NEAR(cursor->XValue(), shown, Tol);
    // And back: still there, and the value row reads its time.
    QTest::mouseClick(w->Ribbon->Button(QStringLiteral("dxBarNavigatorRwd")), Qt::LeftButton);
    TMainWindowHarness::Spin(60);
    EXPECT_NEAR(cursor->XValue(), shown, Tol);
    const QString time = ToolkitFormat::FormatDateTime(
        w->Document->Options().sDateFormat + QStringLiteral(" hh:nn:ss"), shown);
    EXPECT_TRUE(chart->ComputeOverlay().Line().contains(time))
        << chart->ComputeOverlay().Line().toStdString();
}

} // namespace SensorsCursorTests
