// The navigator, the events chart and their tool buttons as a user drives them: real clicks
// and drags on the shown window, checked on what it shows.
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include "TCardFilterBuilder.h"
#include "TChart.h"
#include "TColorBand.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "TTableLinks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace
{
constexpr double Tol = 1e-9;

class NavigatorJourney : public testing::Test
{
protected:
    void SetUp() override
    {
        // Eleven events 600 s apart, a temperature every 300 s.
        TTestRecording r;
        for (int i = 0; i < 11; ++i)
            r.Events.push_back({600.0 * i, 3.0 + i});
        for (int t = 0; t <= 6000; t += 300)
            r.Channels["T"].push_back({double(t), 20.0 + t / 1000.0});
        Path = r.Save(Dir, "journey.joltek");
        H.Window->resize(1366, 768);
        ASSERT_EQ(H.OpenThroughDialog(Path), true);
        W = H.Window.get();
        W->actSetViewShockExecute();
        W->ApplyNavigatorWindow(Start + 1000 * Sec, Start + 2000 * Sec);
        TMainWindowHarness::Spin(50);
    }

    // The hatched band as the navigator draws it: its pixel columns on the rendered chart.
    QRectF HatchedBand() const
    {
        TColorBand *band = W->Navigator->NavigatorBandUnSyncedView;
        return band->Active() ? band->PixelRect() : QRectF();
    }
    // Whether the hatched band is drawn over a column of the navigator's plot.
    bool HatchAt(const QImage &Image, double dX) const
    {
        const QRectF band = HatchedBand();
        return !Image.isNull() && band.width() > 0 && dX >= band.left() && dX <= band.right();
    }
    QImage NavigatorImage() const
    {
        TChart *nav = W->Navigator->ChartNavigator;
        nav->replot();
        return nav->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The band dragged by the mouse on the navigator, iPixels to the right.
    void DragBand(int iPixels)
    {
        TChart *nav = W->Navigator->ChartNavigator;
        const QPoint from = W->Navigator->NavigatorBand->PixelRect().center().toPoint();
        const QPoint to = from + QPoint(iPixels, 0);
        QTest::mousePress(nav, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(nav, from + QPoint(iPixels / 2, 0));
        QTest::mouseMove(nav, to);
        QTest::mouseRelease(nav, Qt::LeftButton, Qt::NoModifier, to);
        TMainWindowHarness::Spin(50);
    }
    // The time axis as the chart shows it on the screen: the part of its picture below the
    // plot, where the dates are and no cursor or value row reaches.
    static QImage ShownTimeAxis(TChart *pChart)
    {
        const QImage shown = pChart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int top = pChart->axisRect()->rect().bottom() + 2;
        return shown.copy(0, top, shown.width(), shown.height() - top);
    }
    // The chart shows the window of the band: what is on the screen is what a drawing of it
    // now gives, with the band's dates on the time axis.
    void ExpectShowsTheBand(TChart *pChart)
    {
        SCOPED_TRACE(pChart->objectName().toStdString());
        ASSERT_TRUE(pChart->isVisible());
        // The events chart pads the window by a few pixels for whole edge points.
        const double start = W->Navigator->BandStart(), end = W->Navigator->BandEnd();
        EXPECT_NEAR(pChart->xAxis->range().center(), (start + end) / 2, Tol);
        EXPECT_NEAR(pChart->xAxis->range().size(), end - start, (end - start) * 0.02);
        const QImage shown = ShownTimeAxis(pChart);
        pChart->replot();
        EXPECT_TRUE(shown == ShownTimeAxis(pChart)) << "the chart shows an older drawing";
    }
    // The navigator as it is on the screen is a drawing of it now: band, shading, dates and
    // the selection's line where they are, though a drag repaints only their layers.
    void ExpectNavigatorCurrent(const char *sWhen)
    {
        SCOPED_TRACE(sWhen);
        TChart *nav = W->Navigator->ChartNavigator;
        const QImage shown = nav->grab().toImage();
        nav->replot();
        EXPECT_TRUE(shown == nav->grab().toImage()) << "the navigator shows an older drawing";
    }
    void Click(QWidget *pButton)
    {
        ASSERT_TRUE(pButton->isVisible()) << pButton->objectName().toStdString();
        QTest::mouseClick(pButton, Qt::LeftButton);
        TMainWindowHarness::Spin(50);
    }

    TTempDir Dir;
    QString Path;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
};

TEST_F(NavigatorJourney, TheHatchedBandFollowsEveryJumpAndZoomOfTheEventsChart)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    TChart *chart1 = events->Chart1;
    Click(events->btnToolsNavigatorFwdEvents);
    const QCPRange first = chart1->xAxis->range();
    ASSERT_TRUE(W->Navigator->NavigatorBandUnSyncedView->Active());
    EXPECT_NEAR(W->Navigator->NavigatorBandUnSyncedView->StartValue(), first.lower, Tol);

    // A second jump: the band shows the second span, not the first.
    Click(events->btnToolsNavigatorFwdEvents);
    const QCPRange second = chart1->xAxis->range();
    ASSERT_GT(second.lower, first.lower);
    EXPECT_NEAR(W->Navigator->NavigatorBandUnSyncedView->StartValue(), second.lower, Tol);
    EXPECT_NEAR(W->Navigator->NavigatorBandUnSyncedView->EndValue(), second.upper, Tol);
    QImage image = NavigatorImage();
    QCPAxis *navX = W->Navigator->ChartNavigator->xAxis;
    const double secondMid = navX->coordToPixel((second.lower + second.upper) / 2);
    const double firstMid = navX->coordToPixel(first.lower + (second.lower - first.lower) * 0.3);
    EXPECT_TRUE(HatchAt(image, secondMid));
    EXPECT_FALSE(HatchAt(image, firstMid));

    // A zoom dragged on the events chart: the band shrinks to the zoomed span.
    const QRect plot = chart1->axisRect()->rect();
    const QPoint from(plot.left() + plot.width() / 4, plot.center().y());
    const QPoint to(plot.left() + plot.width() / 2, plot.center().y() + 20);
    QTest::mousePress(chart1, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(chart1, to);
    QTest::mouseRelease(chart1, Qt::LeftButton, Qt::NoModifier, to);
    TMainWindowHarness::Spin(50);
    const QCPRange zoomed = chart1->xAxis->range();
    ASSERT_LT(zoomed.size(), second.size() * 0.5);
    EXPECT_NEAR(W->Navigator->NavigatorBandUnSyncedView->StartValue(), zoomed.lower, Tol);
    EXPECT_NEAR(W->Navigator->NavigatorBandUnSyncedView->EndValue(), zoomed.upper, Tol);
    image = NavigatorImage();
    EXPECT_TRUE(HatchAt(image, navX->coordToPixel((zoomed.lower + zoomed.upper) / 2)));
    EXPECT_FALSE(HatchAt(image, navX->coordToPixel(second.upper - second.size() * 0.05)));
}

TEST_F(NavigatorJourney, ABandDraggedInOneViewShowsInTheOtherOnceItIsShown)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    TSensorsChart *sensors = W->MainOverviewPanel->SensorsChart;
    // Dragged in the Shock view: the Sensors view's charts, which nobody sees, wait.
    DragBand(120);
    ASSERT_GT(W->Navigator->BandStart(), Start + 1200 * Sec);
    EXPECT_TRUE(sensors->ChartAllSensors->IsStale());
    EXPECT_TRUE(sensors->Chart20->IsStale());
    ExpectShowsTheBand(events->Chart1);
    ExpectNavigatorCurrent("dragged in the Shock view");
    const int selected = W->Document->SelectedEventID();
    Click(W->MainShockPanel->SelectedEvent->btnToolsShockNextEvent);
    ASSERT_EQ(W->Document->SelectedEventID(), selected + 1);
    ExpectNavigatorCurrent("the next event selected");
    const double stepped = W->Navigator->BandEnd();
    Click(W->Ribbon->Button("dxBarNavigatorFwd"));
    ASSERT_NEAR(W->Navigator->BandStart(), stepped, Tol);
    ExpectNavigatorCurrent("a step forward");
    // Current from the view's first paint on, before the event loop has run.
    QTest::mouseClick(W->Ribbon->Button("dxBarOverview"), Qt::LeftButton);
    ASSERT_TRUE(W->Ribbon->actSetViewOverview->isChecked());
    EXPECT_FALSE(sensors->ChartAllSensors->IsStale());
    ExpectShowsTheBand(sensors->ChartAllSensors);
    ExpectShowsTheBand(sensors->Chart20);

    // And back: dragged in the Sensors view, the events chart shows it in the Shock view.
    const double dragged = W->Navigator->BandStart();
    DragBand(-80);
    ASSERT_LT(W->Navigator->BandStart(), dragged);
    EXPECT_TRUE(events->Chart1->IsStale());
    // The Sensors view's charts show the new window right after the drag, not with the
    // next timed repaint.
    ExpectShowsTheBand(sensors->ChartAllSensors);
    ExpectShowsTheBand(sensors->Chart20);
    ExpectNavigatorCurrent("dragged in the Sensors view");
    QTest::mouseClick(W->Ribbon->Button("dxBarLargeShockView"), Qt::LeftButton);
    ASSERT_TRUE(W->Ribbon->actSetViewShock->isChecked());
    EXPECT_FALSE(events->Chart1->IsStale());
    ExpectShowsTheBand(events->Chart1);
}

TEST_F(NavigatorJourney, TheSensorsChartsIntervalButtonOpensTheIntervalMenu)
{
    W->actSetViewOverviewExecute();
    TMainWindowHarness::Spin(50);
    QToolButton *button = W->MainOverviewPanel->SensorsChart->cxButtonSensorsInterval;
    EXPECT_EQ(button->toolTip(), "Select Interval");
    Click(button);
    QMenu *menu = W->Navigator->radmnuNavigatorInterval;
    ASSERT_TRUE(menu->isVisible());
    QAction *hour = menu->findChild<QAction *>(QStringLiteral("barbtnNavIntervalHour"));
    ASSERT_NE(hour, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(hour).center());
    TMainWindowHarness::Spin(50);
    // An hour from the band's start.
    EXPECT_NEAR(W->Navigator->BandStart(), Start + 1000 * Sec, Tol);
    EXPECT_NEAR(W->Navigator->BandEnd(), Start + 4600 * Sec, Tol);
    TChart *sensors = W->MainOverviewPanel->SensorsChart->ChartAllSensors;
    EXPECT_NEAR(sensors->xAxis->range().upper, Start + 4600 * Sec, Tol);
}

TEST_F(NavigatorJourney, TheFilterBuilderButtonBesideTheFilteredTable)
{
    W->Ribbon->actFilterActive->trigger();
    TMainWindowHarness::Spin(50);
    QToolButton *button = W->TableLinks->cxButton16;
    EXPECT_EQ(button->toolTip(), "Show Event Cards");
    QString opened;
    QTimer::singleShot(100, [&opened] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            if (qobject_cast<TCardFilterBuilder *>(w))
                opened = QStringLiteral("builder");
            w->close();
        }
    });
    Click(button);
    EXPECT_EQ(opened, "builder");
}

TEST_F(NavigatorJourney, TheAbsorptionOptionExplainsItself)
{
    QCheckBox *box = W->Options->chboxShockChartPointAbsorption;
    const QPoint at(5, box->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, box->mapToGlobal(at));
    QCoreApplication::sendEvent(box, &help);
    EXPECT_EQ(QToolTip::text(), "If turned on the overlapping points in the Shock Events chart "
                                "will be absorbed into a bigger point");
}
} // namespace
