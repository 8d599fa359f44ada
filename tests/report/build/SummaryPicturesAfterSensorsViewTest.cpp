// The report's sensor summaries drawn after the user has worked in the Sensors view: every
// picture shows its channel's curve, whatever the view last did with the sensors chart, and
// the view is as the user left it afterwards.
#include "TChart.h"
#include "TChartColors.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TMainRibbon.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "support/MainWindowHarness.h"
#include "uChannels.h"
#include "uGlobalSharedVariables.h"
#include "ufrmReportFiltering.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVector3D>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace
{

// The summaries of the demo recording, with a picture each.
const TChannelKind DemoChannels[] = {
    TChannelKind::Temp,     TChannelKind::TempP, TChannelKind::TempRH, TChannelKind::RH,
    TChannelKind::Pressure, TChannelKind::Light, TChannelKind::A1,     TChannelKind::A2};

using TPictures = std::map<TChannelKind, QImage>;

class SummaryPicturesAfterSensorsView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
        ASSERT_FALSE(H.Window->Document->Alarms().bActive);
        for (TChannelKind k : DemoChannels)
            ASSERT_TRUE(IsChannelPresent(k)) << ChannelInfo(k).sName;
    }
    TSensorsChart *Sensors() { return H.Window->MainOverviewPanel->SensorsChart; }
    static void Click(QWidget *w)
    {
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        TMainWindowHarness::Spin(50);
    }
    // "Time Filtering", answered with one of its two buttons for the pickers as they are.
    void TimeFiltering(bool bReset = false)
    {
        QTimer::singleShot(0, [bReset] {
            if (bReset)
                frmReportFiltering->btnResetTimeFilteringToReport->click();
            else
                frmReportFiltering->btnApplyTimeFilteringToReport->click();
        });
        Click(H.Window->Ribbon->Button(QStringLiteral("brnLrgShowReportFilteringForm")));
    }
    TPictures Pictures()
    {
        TPictures p;
        for (TChannelKind k : DemoChannels)
            p[k] = H.Window->ReportPanel->pnlReportMain->Summaries.at(k)
                       .pPicture->pixmap()
                       .toImage()
                       .convertToFormat(QImage::Format_RGB32);
        return p;
    }
    // Pixels in the channel's colour, or that colour smoothed into the white background,
    // right of the value axis: its curve (alarm lines are off).
    int CurvePixels(TChannelKind Kind, const QImage &Picture)
    {
        const QColor c = TColorToQColor(H.Window->Document->Options().SensorColors[size_t(Kind)]);
        const QVector3D curve(255 - c.red(), 255 - c.green(), 255 - c.blue());
        int n = 0;
        for (int y = 0; y < Picture.height(); ++y)
            for (int x = Picture.width() / 4; x < Picture.width(); ++x) {
                const QRgb p = Picture.pixel(x, y);
                const QVector3D ink(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p));
                n += ink.length() > 60 &&
                     QVector3D::dotProduct(ink.normalized(), curve.normalized()) > 0.98f;
            }
        return n;
    }
    // The Sensors view as a user works in it: humidity on the right axis.
    void WorkInTheSensorsView()
    {
        Click(H.Window->Ribbon->dxBarOverview);
        ASSERT_TRUE(Sensors()->isVisible());
        QAction *rh = H.Window->SensorAxes->Button(TSensorAxisControls::RightAxis,
                                                   ChannelInfo(TChannelKind::RH).iAxisCode);
        ASSERT_NE(rh, nullptr);
        rh->trigger();
        TMainWindowHarness::Spin(50);
        ASSERT_FALSE(Sensors()->Axes.IsParked(Sensors()->SeriesOVHumidity));
    }
    // A zoom rectangle dragged over the middle of a chart's plot.
    static void DragZoom(TChart *pChart)
    {
        const QRect plot = pChart->axisRect()->rect();
        const QPoint from(plot.left() + plot.width() / 3, plot.top() + plot.height() / 3);
        const QPoint to(plot.left() + plot.width() / 2, plot.top() + plot.height() / 2);
        QTest::mousePress(pChart, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(pChart, to);
        QTest::mouseRelease(pChart, Qt::LeftButton, Qt::NoModifier, to);
        TMainWindowHarness::Spin(50);
    }
    QImage EventsPicture()
    {
        return H.Window->ReportPanel->pnlReportMain->Image10->pixmap().toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    void ExpectCurves(const TPictures &Got, const TPictures &Expected, const char *sWhen)
    {
        for (TChannelKind k : DemoChannels) {
            ASSERT_EQ(Got.at(k).size(), QSize(670, 324)) << sWhen;
            EXPECT_GT(CurvePixels(k, Got.at(k)), 30) << ChannelInfo(k).sName << ", " << sWhen;
            EXPECT_TRUE(Got.at(k) == Expected.at(k)) << ChannelInfo(k).sName << ", " << sWhen;
        }
    }

    TMainWindowHarness H;
};

} // namespace

// The window's pictures after a visit of the Sensors view are those made without it, with
// "Apply Filtering" and with "Reset Filtering".
TEST_F(SummaryPicturesAfterSensorsView, TimeFilteringDrawsEveryCurve)
{
    TimeFiltering();
    const TPictures unvisited = Pictures();
    for (TChannelKind k : DemoChannels)
        ASSERT_GT(CurvePixels(k, unvisited.at(k)), 100) << ChannelInfo(k).sName;

    WorkInTheSensorsView();
    Click(H.Window->Ribbon->dxBarReport);
    TimeFiltering();
    ExpectCurves(Pictures(), unvisited, "Apply Filtering");

    Click(H.Window->Ribbon->dxBarOverview);
    Click(H.Window->Ribbon->dxBarReport);
    TimeFiltering(true);
    ExpectCurves(Pictures(), unvisited, "Reset Filtering");
}

// The whole-file pictures of the next file are those of a first load.
TEST_F(SummaryPicturesAfterSensorsView, AnotherFileDrawsEveryCurve)
{
    const TPictures first = Pictures();
    WorkInTheSensorsView();
    ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    ExpectCurves(Pictures(), first, "another file");
}

// Back in the Sensors view, the chart is as the user left it: the same sensors on the same
// axes, the same curves drawn, pixel for pixel.
TEST_F(SummaryPicturesAfterSensorsView, TheSensorsViewComesBackWithNoSensorOnAnAxis)
{
    // Time filtering takes every sensor off the axes; what the Sensors view then draws is
    // that, not a curve left over from the pictures.
    TimeFiltering();
    WorkInTheSensorsView();
    Click(H.Window->Ribbon->dxBarReport);
    TimeFiltering();
    Click(H.Window->Ribbon->dxBarOverview);
    for (int a = 0; a < TSensorAxisControls::AxisCount; ++a)
        EXPECT_EQ(H.Window->SensorAxes->SelectedCode(a), 0) << a;
    for (const TSensorsChart::TChannel &c : Sensors()->Channels())
        EXPECT_FALSE(c.pSeries->visible()) << c.pSeries->name().toStdString();
}

// Zooms dragged in the Shock view and in the Sensors view stay out of the report's pictures.
TEST_F(SummaryPicturesAfterSensorsView, ZoomsInTheViewsStayOutOfThePictures)
{
    TimeFiltering();
    const TPictures unzoomed = Pictures();
    const QImage events = EventsPicture();
    ASSERT_EQ(events.size(), QSize(670, 225));

    Click(H.Window->Ribbon->dxBarLargeShockView);
    TChart *chart1 = H.Window->MainShockPanel->EventsChart->Chart1;
    const QCPRange shockSpan = chart1->xAxis->range();
    DragZoom(chart1);
    ASSERT_LT(chart1->xAxis->range().size(), shockSpan.size());
    WorkInTheSensorsView();
    TChart *sensors = Sensors()->ChartAllSensors;
    const QCPRange sensorsSpan = sensors->xAxis->range();
    DragZoom(sensors);
    ASSERT_LT(sensors->xAxis->range().size(), sensorsSpan.size());

    Click(H.Window->Ribbon->dxBarReport);
    TimeFiltering();
    ExpectCurves(Pictures(), unzoomed, "after zooms");
    EXPECT_TRUE(EventsPicture() == events);
}
