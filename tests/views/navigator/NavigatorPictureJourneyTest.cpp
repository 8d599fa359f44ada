// What the navigator and the events chart show on the screen after a change made elsewhere:
// alarm colours of the shock points, the hatched span of a chart that left the window, the
// selection of a file that is no longer open, the colours of the curves, the events of the
// window and no others, the selection's time. Checked on the pixels as the window shows
// them, without drawing it again first.
#include "support/MainWindowHarness.h"
#include "support/MenuClicks.h"
#include "support/TestRecording.h"

#include "TChart.h"
#include "TColorLine.h"
#include "TDataGrid.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TExports.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TRadialMenu.h"
#include "TRibbon.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "ToolkitFormat.h"
#include "uEventPoints.h"
#include "uGlobalSharedVariables.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace NavigatorPictureTests
{

// Pixels of a chart's plot (or of a part of it) as the screen shows it that pass a test.
int CountPixels(TChart *pChart, const std::function<bool(const QColor &)> &Match,
                QRect Part = QRect())
{
    const QImage shown = pChart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = Part.isNull() ? pChart->axisRect()->rect() : Part;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.rect().contains(x, y) && Match(shown.pixelColor(x, y)))
                ++n;
    return n;
}

std::function<bool(const QColor &)> Near(const QColor &Wanted, int iTolerance = 6)
{
    return [Wanted, iTolerance](const QColor &c) {
        return std::abs(c.red() - Wanted.red()) <= iTolerance &&
               std::abs(c.green() - Wanted.green()) <= iTolerance &&
               std::abs(c.blue() - Wanted.blue()) <= iTolerance;
    };
}

const QColor PointBlue(0x82, 0x9B, 0xFE); // alarms off
const QColor AlarmGreen(0x00, 0x80, 0x00);
const QColor AlarmRed(0xFF, 0x00, 0x00);
// The hatch's orange lines, also under the band's light blue.
bool IsHatch(const QColor &c)
{
    return c.red() > 150 && c.green() > 90 && c.green() < 150 && c.blue() < 70;
}

class NavigatorPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Eleven events 600 s apart with peaks 3 .. 13 g, humidity every 300 s.
        TTestRecording r;
        for (int i = 0; i < 11; ++i)
            r.Events.push_back({600.0 * i, 3.0 + i});
        for (int t = 0; t <= 6000; t += 300)
            r.Channels["RH"].push_back({double(t), 40.0 + t / 1000.0});
        Path = r.Save(Dir, "picture.joltek");
        H.Window->setWindowState(Qt::WindowNoState);
        H.Window->resize(1366, 768);
        ASSERT_EQ(H.OpenThroughDialog(Path), true);
        W = H.Window.get();
        Click(W->Ribbon->dxBarLargeShockView);
        ASSERT_TRUE(W->Ribbon->actSetViewShock->isChecked());
        // A window with room on both sides.
        W->ApplyNavigatorWindow(Start + 1000 * Sec, Start + 2500 * Sec);
        TMainWindowHarness::Spin(60);
    }

    void Click(QWidget *pButton)
    {
        ASSERT_TRUE(pButton->isVisible()) << pButton->objectName().toStdString();
        QTest::mouseClick(pButton, Qt::LeftButton);
        TMainWindowHarness::Spin(60);
    }
    // "Alarm Active", from the group's pop-up when the ribbon has no room for the group.
    void ClickAlarmActive()
    {
        TRibbonGroup *group = W->Ribbon->btngrpAlarm;
        if (group->IsCollapsed())
            Click(group->CollapsedButton());
        Click(W->Ribbon->barbtnlrgAlarm);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        TMainWindowHarness::Spin(60);
    }
    TChart *Nav() const { return W->Navigator->ChartNavigator; }
    // A zoom rectangle dragged with the left button, corners in parts of the plot.
    static void DragZoom(TChart *pChart, QPointF From, QPointF To)
    {
        const QRect plot = pChart->axisRect()->rect();
        const auto at = [&plot](QPointF f) {
            return QPoint(plot.left() + int(f.x() * plot.width()),
                          plot.top() + int(f.y() * plot.height()));
        };
        QTest::mouseMove(pChart, at(From));
        QTest::mousePress(pChart, Qt::LeftButton, Qt::NoModifier, at(From));
        QTest::mouseMove(pChart, at(To));
        QTest::mouseRelease(pChart, Qt::LeftButton, Qt::NoModifier, at(To));
        TMainWindowHarness::Spin(60);
    }
    int HatchPixels() const
    {
        return HatchPixelsBetween(Nav()->xAxis->range().lower, Nav()->xAxis->range().upper);
    }
    // The hatch's pixels over the navigator between two times.
    int HatchPixelsBetween(double dFrom, double dTo) const
    {
        QCPAxis *x = Nav()->xAxis;
        const double a = x->coordToPixel(dFrom), b = x->coordToPixel(dTo);
        const QImage shown = Nav()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect plot = Nav()->axisRect()->rect();
        int n = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int px = int(std::ceil(std::min(a, b))) + 1; px < int(std::max(a, b)) - 1; ++px)
                if (px >= plot.left() && px <= plot.right() && IsHatch(shown.pixelColor(px, y)))
                    ++n;
        return n;
    }

    TTempDir Dir;
    QString Path;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
};

TEST_F(NavigatorPicture, AlarmActiveRecoloursTheShockPointsAtOnce)
{
    EXPECT_GT(CountPixels(Nav(), Near(PointBlue)), 0);
    EXPECT_EQ(CountPixels(Nav(), Near(AlarmGreen)), 0);

    // Limits -6 .. 6 g: the peaks of 3 to 5 g are green, the others red.
    ClickAlarmActive();
    ASSERT_TRUE(W->Ribbon->actAlarmSet->isChecked());
    EXPECT_GT(CountPixels(Nav(), Near(AlarmGreen)), 0);
    EXPECT_GT(CountPixels(Nav(), Near(AlarmRed)), 0);
    EXPECT_EQ(CountPixels(Nav(), Near(PointBlue)), 0);

    // A band step changes nothing of that; switching alarms off again turns them blue.
    Click(W->Ribbon->Button(QStringLiteral("dxBarNavigatorFwd")));
    EXPECT_GT(CountPixels(Nav(), Near(AlarmGreen)), 0);
    ClickAlarmActive();
    ASSERT_FALSE(W->Ribbon->actAlarmSet->isChecked());
    EXPECT_GT(CountPixels(Nav(), Near(PointBlue)), 0);
    EXPECT_EQ(CountPixels(Nav(), Near(AlarmGreen)), 0);
}

TEST_F(NavigatorPicture, TheSpanOfAChartThatLeftTheWindowIsHatched)
{
    const double start = W->Navigator->BandStart(), end = W->Navigator->BandEnd();
    EXPECT_EQ(HatchPixelsBetween(Nav()->xAxis->range().lower, Nav()->xAxis->range().upper), 0);

    // "Jump Fwd" pages the events chart past the band.
    TEventsChart *events = W->MainShockPanel->EventsChart;
    Click(events->btnToolsNavigatorFwdEvents);
    const QCPRange paged = events->Chart1->xAxis->range();
    ASSERT_GT(paged.lower, start);
    EXPECT_GT(HatchPixelsBetween(paged.lower, paged.upper), 50);
    EXPECT_EQ(HatchPixelsBetween(Nav()->xAxis->range().lower, start), 0);

    // "Zoom Reset": back to the window, no hatch.
    Click(events->cxButtonEventsZoomReset);
    EXPECT_EQ(HatchPixelsBetween(Nav()->xAxis->range().lower, Nav()->xAxis->range().upper), 0);

    // A zoom rectangle on the sensors chart, with humidity on an axis.
    Click(W->Ribbon->dxBarOverview);
    ASSERT_TRUE(W->SensorAxes->SelectCode(0, 5));
    TMainWindowHarness::Spin(60);
    TChart *sensors = W->MainOverviewPanel->SensorsChart->ChartAllSensors;
    const QRect plot = sensors->axisRect()->rect();
    const QPoint from(plot.left() + plot.width() / 4, plot.top() + 20);
    const QPoint to(plot.left() + plot.width() / 2, plot.bottom() - 20);
    QTest::mousePress(sensors, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(sensors, to);
    QTest::mouseRelease(sensors, Qt::LeftButton, Qt::NoModifier, to);
    TMainWindowHarness::Spin(60);
    const QCPRange zoomed = sensors->xAxis->range();
    ASSERT_LT(zoomed.size(), (end - start) * 0.6);
    EXPECT_GT(HatchPixelsBetween(zoomed.lower, zoomed.upper), 50);
    EXPECT_EQ(HatchPixelsBetween(zoomed.upper + (end - zoomed.upper) * 0.2, end), 0);

    // The Shock view's chart shows the window: the band is the one of the view shown.
    Click(W->Ribbon->dxBarLargeShockView);
    ASSERT_TRUE(events->IsSynced());
    EXPECT_EQ(HatchPixelsBetween(Nav()->xAxis->range().lower, Nav()->xAxis->range().upper), 0);
    // And the other way round.
    Click(events->btnToolsNavigatorFwdEvents);
    EXPECT_GT(HatchPixelsBetween(end, end + (end - start)), 50);
    Click(W->Ribbon->dxBarOverview);
    EXPECT_EQ(HatchPixelsBetween(end, end + (end - start)), 0);
    EXPECT_GT(HatchPixelsBetween(zoomed.lower, zoomed.upper), 50);
}

// Windows without an event, so that no new selection redraws the navigator on the way.
TEST_F(NavigatorPicture, TheHatchLeavesAtOnceWhenTheChartShowsTheWindowAgain)
{
    W->ApplyNavigatorWindow(Start + 1300 * Sec, Start + 1500 * Sec);
    TMainWindowHarness::Spin(60);
    TEventsChart *events = W->MainShockPanel->EventsChart;
    ASSERT_EQ(HatchPixels(), 0);

    // "Jump Fwd", then "Sync" and OK: the paged span is the window, nothing is hatched.
    Click(events->btnToolsNavigatorFwdEvents);
    const QCPRange paged = events->Chart1->xAxis->range();
    ASSERT_GT(HatchPixelsBetween(paged.lower, paged.upper), 50);
    const qsizetype asked = H.Dialogs.Confirmations.size();
    H.Dialogs.QueueConfirm(true);
    Click(events->btnToolsShockSyncWNav);
    ASSERT_EQ(H.Dialogs.Confirmations.size(), asked + 1);
    ASSERT_TRUE(events->IsSynced());
    EXPECT_NEAR(W->Navigator->BandStart(), paged.lower, 1e-9);
    EXPECT_EQ(HatchPixels(), 0);

    // A zoom rectangle, then "Step Bwd": the chart shows the new window.
    DragZoom(events->Chart1, {0.1, 0.2}, {0.8, 0.8});
    const QCPRange zoomed = events->Chart1->xAxis->range();
    ASSERT_LT(zoomed.size(), paged.size() * 0.8);
    ASSERT_GT(HatchPixelsBetween(zoomed.lower, zoomed.upper), 20);
    const double bandBefore = W->Navigator->BandStart();
    Click(W->Ribbon->Button(QStringLiteral("dxBarNavigatorRwd")));
    ASSERT_LT(W->Navigator->BandStart(), bandBefore);
    ASSERT_TRUE(events->IsSynced());
    EXPECT_EQ(HatchPixels(), 0);
    // The zoom went with the old window: a step back of the zoom finds nothing to go back to.
    Click(events->cxButtonEventsZoomBack);
    EXPECT_TRUE(events->IsSynced());
    EXPECT_EQ(HatchPixels(), 0);
}

TEST_F(NavigatorPicture, ASyncAfterAZoomRectangleShowsTheSensorsCurveOnEveryAxis)
{
    Click(W->Ribbon->dxBarOverview);
    ASSERT_TRUE(W->Ribbon->actSetViewOverview->isChecked());
    TSensorsChart *sensors = W->MainOverviewPanel->SensorsChart;
    ClickMenuItem(sensors->btnToolsSensorsChartLeftAxis, QStringLiteral("Humidity"));
    TMainWindowHarness::Spin(60);
    TChart *chart = sensors->ChartAllSensors;
    ASSERT_EQ(chart->yAxis->label(), QStringLiteral("Humidity (%RH)"));
    // The humidity curve (clBlue) inside the plot, off its edges and the axes' ticks.
    const auto curvePixels = [chart] {
        return CountPixels(
            chart, [](const QColor &c) { return c.blue() > 150 && c.red() < 90 && c.green() < 90; },
            chart->axisRect()->rect().adjusted(8, 3, -8, -3));
    };
    const QCPRange fitted = chart->yAxis->range();
    ASSERT_GT(curvePixels(), 50);

    // A rectangle over the upper part of the plot: humidity rises from 41 to 42.5 % in this
    // window and lies below it.
    DragZoom(chart, {0.25, 0.05}, {0.6, 0.3});
    ASSERT_TRUE(chart->IsZoomed());
    ASSERT_GT(chart->yAxis->range().lower, 43.0);
    ASSERT_EQ(curvePixels(), 0);
    const QCPRange zoomed = chart->xAxis->range();

    // "Sync" and OK: the zoomed time span is the window, every axis unzoomed.
    H.Dialogs.QueueConfirm(true);
    Click(sensors->btnToolsSensorsChartSyncWNav);
    EXPECT_EQ(W->Navigator->BandStart(), zoomed.lower);
    EXPECT_EQ(W->Navigator->BandEnd(), zoomed.upper);
    EXPECT_EQ(chart->xAxis->range(), zoomed);
    EXPECT_FALSE(chart->IsZoomed());
    EXPECT_DOUBLE_EQ(chart->yAxis->range().lower, fitted.lower);
    EXPECT_DOUBLE_EQ(chart->yAxis->range().upper, fitted.upper);
    EXPECT_GT(curvePixels(), 50);
    EXPECT_EQ(HatchPixels(), 0);
    // The shock strip under the chart shows the window too.
    EXPECT_EQ(sensors->Chart20->xAxis->range(), zoomed);
}

TEST_F(NavigatorPicture, TheLastFilesSelectionLeavesWithIt)
{
    // Event 90 of the demo file, clicked in the events table.
    ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    Click(W->Ribbon->dxBarLargeShockView);
    // The whole span, so that the table lists every event.
    Click(W->Navigator->btnToolsNavigatorMaxReturn);
    TDataGrid *grid = W->ShockTables->DBGrid1;
    QAbstractItemModel *model = grid->model();
    int row = -1;
    const int idColumn = int(grid->ColumnFieldNames().indexOf(QStringLiteral("ID")));
    ASSERT_GE(idColumn, 0);
    for (int r = 0; r < model->rowCount() && row < 0; ++r)
        if (model->index(r, idColumn).data().toInt() == 90)
            row = r;
    ASSERT_GE(row, 0);
    grid->scrollTo(model->index(row, idColumn));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(model->index(row, idColumn)).center());
    TMainWindowHarness::Spin(60);
    ASSERT_EQ(W->Document->SelectedEventID(), 90);
    const double when = EventDateTime(90);
    EXPECT_GT(CountPixels(Nav(), Near(AlarmRed, 30)), 0) << "the selection's line and marker";

    // A recording without shocks around that very time.
    TTestRecording quiet;
    quiet.dStart = when - 1.0 / 24;
    for (int t = 0; t <= 7200; t += 300)
        quiet.Channels["RH"].push_back({double(t), 50.0 + t / 1000.0});
    ASSERT_EQ(H.OpenThroughDialog(quiet.Save(Dir, "quiet.joltek")), true);
    ASSERT_TRUE(bNoShockData);
    Click(W->Ribbon->dxBarOverview);
    ASSERT_TRUE(W->Ribbon->actSetViewOverview->isChecked());
    QCPAxis *x = Nav()->xAxis;
    ASSERT_TRUE(x->range().contains(when));
    EXPECT_EQ(CountPixels(Nav(), Near(AlarmRed, 30)), 0) << "no line and no marker";
    ASSERT_TRUE(W->SensorAxes->SelectCode(0, 5));
    TMainWindowHarness::Spin(60);
    EXPECT_EQ(CountPixels(W->MainOverviewPanel->SensorsChart->ChartAllSensors, Near(AlarmRed, 30)),
              0)
        << "no line on the sensors chart either";
    // Nor once the Shock view has been shown.
    Click(W->Ribbon->dxBarLargeShockView);
    Click(W->Ribbon->dxBarOverview);
    EXPECT_EQ(CountPixels(Nav(), Near(AlarmRed, 30)), 0);
}

TEST_F(NavigatorPicture, OnlyAColourChangeOfAnAssignedSensorReachesItsCurve)
{
    const auto blue = [](const QColor &c) {
        return c.blue() > 150 && c.red() < 90 && c.green() < 90;
    };
    const auto teal = [](const QColor &c) {
        return c.red() < 60 && c.green() > 90 && c.blue() > 90 &&
               std::abs(c.green() - c.blue()) < 30;
    };
    const auto lime = [](const QColor &c) {
        return c.green() > 180 && c.red() < 100 && c.blue() < 100;
    };
    QComboBox *rh = W->Options->ccmbSensorsRH;
    const auto choose = [&](const char *sName) {
        const int i = rh->findText(QString::fromLatin1(sName));
        ASSERT_GE(i, 0) << sName;
        rh->setCurrentIndex(i);
        TMainWindowHarness::Spin(60);
    };
    ASSERT_GT(CountPixels(Nav(), blue), 20) << "the humidity curve, clBlue";

    // Humidity sits on the parking axis: the choice waits for its assignment.
    choose("clTeal");
    EXPECT_GT(CountPixels(Nav(), blue), 20);
    EXPECT_EQ(CountPixels(Nav(), teal), 0);

    // On an axis, a change reaches the chart's series and the navigator's curve together.
    Click(W->Ribbon->dxBarOverview);
    ASSERT_TRUE(W->SensorAxes->SelectCode(0, 5));
    choose("clLime");
    EXPECT_EQ(W->MainOverviewPanel->SensorsChart->SeriesOVHumidity->pen().color(),
              QColor(0x00, 0xFF, 0x00));
    EXPECT_GT(CountPixels(Nav(), lime), 20);
    EXPECT_EQ(CountPixels(Nav(), blue), 0);
}

TEST_F(NavigatorPicture, TheEventsChartShowsTheWindowAndNothingBeyondIt)
{
    // Events at 600 s and 2400 s lie a second outside the window.
    W->ApplyNavigatorWindow(Start + 601 * Sec, Start + 2399 * Sec);
    TMainWindowHarness::Spin(60);
    TEventsChart *events = W->MainShockPanel->EventsChart;
    TChart *chart1 = events->Chart1;
    EXPECT_EQ(chart1->xAxis->range().lower, W->Navigator->BandStart());
    EXPECT_EQ(chart1->xAxis->range().upper, W->Navigator->BandEnd());
    EXPECT_TRUE(events->IsSynced());
    const QRect plot = chart1->axisRect()->rect();
    EXPECT_GT(CountPixels(chart1, Near(PointBlue)), 0) << "the events at 1200 s and 1800 s";
    const QRect left(plot.left(), plot.top(), 6, plot.height());
    const QRect right(plot.right() - 5, plot.top(), 6, plot.height());
    EXPECT_EQ(CountPixels(chart1, Near(PointBlue), left), 0);
    EXPECT_EQ(CountPixels(chart1, Near(PointBlue), right), 0);

    // An event at the very start is drawn, cut by the frame.
    W->ApplyNavigatorWindow(Start + 600 * Sec, Start + 2399 * Sec);
    TMainWindowHarness::Spin(60);
    EXPECT_GT(CountPixels(chart1, Near(PointBlue), left), 0);
}

TEST_F(NavigatorPicture, TheSelectionsTimeLineCarriesItsDateAndTime)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    // The window around the event at 1200 s, which it selects.
    W->ApplyNavigatorWindow(Start + 1000 * Sec, Start + 1500 * Sec);
    TMainWindowHarness::Spin(60);
    ASSERT_EQ(W->Document->SelectedEventID(), 2);
    const double when = EventDateTime(2);
    TColorLine *line = events->ChartLineShock;
    ASSERT_TRUE(line->Active());
    const QString text = ToolkitFormat::FormatDateTime(
        W->Document->Options().sDateFormat + QStringLiteral(" hh:nn:ss"), when);
    EXPECT_EQ(line->LabelText().toStdString(), text.toStdString());
    // Red writing beside the line at the top of the plot, not only the line's own dashes.
    TChart *chart1 = events->Chart1;
    const int x = int(line->Pixel());
    const QRect plot = chart1->axisRect()->rect();
    const QRect beside(x + 3, plot.top(), QFontMetrics(chart1->font()).horizontalAdvance(text), 16);
    EXPECT_GT(CountPixels(chart1, Near(AlarmRed, 60), beside), 15);
}

TEST_F(NavigatorPicture, TheTimeLineComesBackWhenTheChartsMenuClosesOutsideTheChart)
{
    TEventsChart *events = W->MainShockPanel->EventsChart;
    W->ApplyNavigatorWindow(Start + 1000 * Sec, Start + 1500 * Sec);
    TMainWindowHarness::Spin(60);
    ASSERT_EQ(W->Document->SelectedEventID(), 2);
    TColorLine *line = events->ChartLineShock;
    TChart *chart1 = events->Chart1;
    const QRect plot = chart1->axisRect()->rect();
    // The line's red date at the top of the plot.
    const auto datePixels = [&] {
        const QRect beside(int(line->Pixel()) + 3, plot.top(),
                           QFontMetrics(chart1->font()).horizontalAdvance(line->LabelText()), 16);
        return CountPixels(chart1, Near(AlarmRed, 60), beside);
    };
    ASSERT_TRUE(line->Active());
    ASSERT_GT(datePixels(), 15);

    // Over the chart the value cursor takes the line's place.
    const QPoint over(plot.right() - 30, plot.center().y());
    QTest::mouseMove(chart1, over);
    TMainWindowHarness::Spin(60);
    ASSERT_FALSE(line->Active());
    ASSERT_EQ(datePixels(), 0);

    // "Copy Chart" from the keyboard: its menu opens at the mouse, over the chart's right end.
    QToolButton *copy = W->Exports->cxButtonEventsCopyChart;
    QTest::keyClick(copy, Qt::Key_Space);
    TMainWindowHarness::Spin(60);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, W->Exports->radmnuEventsCopyChart);
    // Its first item, "Copy to Clipboard", clicked where it lies right of the chart.
    QAction *item = menu->actions().first();
    ASSERT_EQ(item->text(), QStringLiteral("Copy to Clipboard"));
    const QRect geometry = menu->actionGeometry(item);
    const QPoint at(geometry.right() - 4, geometry.center().y());
    ASSERT_FALSE(chart1->rect().contains(chart1->mapFromGlobal(menu->mapToGlobal(at))));
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    TMainWindowHarness::Spin(60);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(line->Active());
    EXPECT_GT(datePixels(), 15);
    // And it stays while the mouse goes on outside the chart.
    QTest::mouseMove(copy, copy->rect().center());
    TMainWindowHarness::Spin(60);
    EXPECT_GT(datePixels(), 15);
    // Back over the chart it gives way again.
    QTest::mouseMove(chart1, over);
    TMainWindowHarness::Spin(60);
    EXPECT_FALSE(line->Active());
}

// The curves take the colours the settings file holds, and keep them through a load.
TEST(NavigatorColours, TheSettingsColourTheCurves)
{
    TTempDir dir;
    {
        QFile ini(dir.Path("settings.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Colors]\nHumidity=clLime\n");
    }
    TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(dir.Folder()));
    h.Window->setWindowState(Qt::WindowNoState);
    h.Window->resize(1366, 768);
    TTestRecording r;
    r.Events = {{600, 4}, {1200, 5}};
    for (int t = 0; t <= 6000; t += 300)
        r.Channels["RH"].push_back({double(t), 40.0 + t / 1000.0});
    ASSERT_EQ(h.OpenThroughDialog(r.Save(dir, "lime.joltek")), true);
    QTest::mouseClick(h.Window->Ribbon->dxBarOverview, Qt::LeftButton);
    TMainWindowHarness::Spin(60);
    TChart *nav = h.Window->Navigator->ChartNavigator;
    EXPECT_GT(CountPixels(nav,
                          [](const QColor &c) {
                              return c.green() > 180 && c.red() < 100 && c.blue() < 100;
                          }),
              20);
}

} // namespace NavigatorPictureTests
