// The report's pictures as the user meets them in the real window: the events chart and the
// sensors chart drawn for the report, whatever the screen's cursors and tools are doing.
#include "TChart.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"
#include "ufrmReportFiltering.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// 101 shocks 2 s apart from 100 s, closer than their symbols at the picture's scale, and
// temperature from 0 s to 1000 s, which makes the navigator's range.
TTestRecording DenseRecording()
{
    TTestRecording r;
    for (int i = 0; i <= 100; ++i)
        r.Events.push_back({100 + 2 * i, 7 + (i % 5)});
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}, {1000, 23}};
    return r;
}

class ReportPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The events picture's time axis, as each drawing of the chart at the picture's
        // size has it.
        TChart *chart = Events()->Chart1;
        QObject::connect(chart, &TChart::BeforeDrawSeries, chart, [this, chart] {
            if (chart->viewport().size() == QSize(670, 225))
                PictureSpans.push_back(chart->xAxis->range());
        });
        ASSERT_EQ(H.OpenThroughDialog(DenseRecording().Save(Dir, "dense.joltek")), true);
    }
    TEventsChart *Events() { return H.Window->MainShockPanel->EventsChart; }
    TSensorsChart *Sensors() { return H.Window->MainOverviewPanel->SensorsChart; }
    TReportMainPage *Page() { return H.Window->ReportPanel->pnlReportMain; }
    static void Click(QWidget *w)
    {
        ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        TMainWindowHarness::Spin(50);
    }
    // The mouse comes to rest at that share of the chart's width, in the middle.
    static void MoveOver(QWidget *w, double dAcross)
    {
        const QPoint p(int(w->width() * dAcross), w->height() / 2);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        TMainWindowHarness::Spin(50);
    }
    // "Time Filtering", answered with "Apply Filtering" for the pickers as they are.
    void ApplyTimeFiltering()
    {
        QTimer::singleShot(0, [] { frmReportFiltering->btnApplyTimeFilteringToReport->click(); });
        Click(H.Window->Ribbon->Button(QStringLiteral("brnLrgShowReportFilteringForm")));
    }
    QImage EventsPicture() { return Page()->Image10->pixmap().toImage(); }
    QImage TemperaturePicture()
    {
        return Page()->Summaries.at(TChannelKind::Temp).pPicture->pixmap().toImage();
    }
    // The Shock view and the Sensors view with their cursors at that share of the charts,
    // temperature on the sensors chart's left axis, then back to the Report view.
    void VisitViewsWithTheMouseAt(double dAcross)
    {
        Click(H.Window->Ribbon->dxBarLargeShockView);
        MoveOver(Events()->Chart1, dAcross);
        Click(H.Window->Ribbon->dxBarOverview);
        QComboBox *left = H.Window->SensorAxes->imgcmbSensorsLeftAxis;
        left->setCurrentIndex(left->findText(QStringLiteral("Temp.")));
        TMainWindowHarness::Spin(50);
        MoveOver(Sensors()->ChartAllSensors, dAcross);
        Click(H.Window->Ribbon->dxBarReport);
    }

    TTempDir Dir;
    TMainWindowHarness H;
    std::vector<QCPRange> PictureSpans;
};

int CountPixels(const QImage &Image, QRgb Color)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += (Image.pixel(x, y) & 0xFFFFFF) == (Color & 0xFFFFFF);
    return n;
}

// The rightmost column that holds anything but the white background.
int RightmostDrawnColumn(const QImage &Image)
{
    for (int x = Image.width() - 1; x >= 0; --x)
        for (int y = 0; y < Image.height(); ++y)
            if ((Image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return x;
    return -1;
}

} // namespace

// Cursors, the indicator row and the sync badge belong to the screen: where the mouse last
// stood in the Shock and Sensors views changes nothing in the report's pictures.
TEST_F(ReportPictures, ScreenOverlaysStayOutOfThePictures)
{
    VisitViewsWithTheMouseAt(0.3);
    ApplyTimeFiltering();
    const QImage events = EventsPicture(), temperature = TemperaturePicture();
    ASSERT_EQ(events.size(), QSize(670, 225));
    ASSERT_EQ(temperature.size(), QSize(670, 324));

    VisitViewsWithTheMouseAt(0.6);
    ApplyTimeFiltering();
    EXPECT_TRUE(EventsPicture() == events);
    EXPECT_TRUE(TemperaturePicture() == temperature);
}

// The window's events picture draws every point in its own colour: nothing merged into a
// big yellow point.
TEST_F(ReportPictures, WindowPictureMergesNoPoints)
{
    ASSERT_TRUE(H.Window->Document->Options().bPointAbsorption);
    ApplyTimeFiltering();
    const QImage events = EventsPicture();
    ASSERT_EQ(events.size(), QSize(670, 225));
    EXPECT_EQ(CountPixels(events, qRgb(255, 255, 0)), 0);
}

// The whole-file picture spans the navigator's range, from a minute before its start to its
// end, when the file loads and when the date format changes.
TEST_F(ReportPictures, WholeFilePictureSpansTheNavigatorsRange)
{
    const double from = Start - 60 * Sec, to = Start + 1000 * Sec;
    ASSERT_FALSE(PictureSpans.empty());
    EXPECT_NEAR(PictureSpans.back().lower, from, 1e-9);
    EXPECT_NEAR(PictureSpans.back().upper, to, 1e-9);

    PictureSpans.clear();
    QComboBox *format = H.Window->Options->cmbSettingsDateTimeFormat;
    format->setCurrentIndex(format->currentIndex() == 0 ? 1 : 0);
    TMainWindowHarness::Spin(50);
    ASSERT_FALSE(PictureSpans.empty());
    EXPECT_NEAR(PictureSpans.back().lower, from, 1e-9);
    EXPECT_NEAR(PictureSpans.back().upper, to, 1e-9);
}

// The sensors' pictures use their whole width: the plot reaches to within a few pixels of
// the right edge, in the whole-file report and in a window.
TEST_F(ReportPictures, SensorsPicturesReachTheRightEdge)
{
    EXPECT_GE(RightmostDrawnColumn(TemperaturePicture()), 650);
    ApplyTimeFiltering();
    EXPECT_GE(RightmostDrawnColumn(TemperaturePicture()), 650);
}
