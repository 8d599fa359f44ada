// The sensors chart's axis menus in the real window: the zoom and colour menus tell their four
// axes apart, and a click where an axis is drawn opens that axis's menu.
#include "TChart.h"
#include "TColorGallery.h"
#include "TMainRibbon.h"
#include "TRadialMenu.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "support/MainWindowHarness.h"
#include "support/MenuClicks.h"
#include "support/TestRecording.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace SensorsAxisMenusTests
{

class SensorsAxisMenus : public testing::Test
{
protected:
    void SetUp() override
    {
        TTestRecording r;
        r.Events = {{600, 5}, {3000, 7}};
        for (int t = 0; t <= 6000; t += 300) {
            r.Channels["T"].push_back({double(t), 20.0 + t / 1000.0});
            r.Channels["p"].push_back({double(t), 1000.0 + t / 100.0});
            r.Channels["RH"].push_back({double(t), 40.0 + t / 1000.0});
        }
        H.Window->setWindowState(Qt::WindowNoState);
        H.Window->resize(1366, 768);
        ASSERT_EQ(H.OpenThroughDialog(r.Save(Dir, "menus.joltek")), true);
        W = H.Window.get();
        Sensors = W->MainOverviewPanel->SensorsChart;
        // The Shock view first, as a user meets it after a load.
        Click(W->Ribbon->dxBarLargeShockView);
        Click(W->Ribbon->dxBarOverview);
        ASSERT_TRUE(W->Ribbon->actSetViewOverview->isChecked());
        ClickMenuItem(Sensors->btnToolsSensorsChartLeftAxis, QStringLiteral("Humidity"));
        TMainWindowHarness::Spin(60);
        ClickMenuItem(Sensors->btnToolsSensorsChartRightAxis, QStringLiteral("Pressure"));
        TMainWindowHarness::Spin(60);
        ASSERT_EQ(Chart()->yAxis->label(), QStringLiteral("Humidity (%RH)"));
    }
    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    static void Click(QWidget *pButton)
    {
        ASSERT_TRUE(pButton->isVisible()) << pButton->objectName().toStdString();
        QTest::mouseClick(pButton, Qt::LeftButton);
        TMainWindowHarness::Spin(60);
    }
    TChart *Chart() const { return Sensors->ChartAllSensors; }

    // The texts of an open menu's titles and items from top to bottom.
    static QStringList Lines(QMenu *pMenu)
    {
        QStringList lines;
        for (QAction *a : pMenu->actions())
            if (a->isVisible())
                lines << a->text();
        return lines;
    }
    // The menu a button pops up; open until closed.
    static QMenu *OpenMenuOf(QToolButton *pButton)
    {
        QTest::mouseClick(pButton, Qt::LeftButton);
        TMainWindowHarness::Spin(60);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    static void CloseMenu(QMenu *pMenu)
    {
        QTest::keyClick(pMenu, Qt::Key_Escape);
        TMainWindowHarness::Spin(60);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // A title is written out whole, not a mere line: it is a text's height and width and has
    // rows of dark pixels.
    static void ExpectTitleDrawn(QMenu *pMenu, QAction *pTitle)
    {
        const QRect r = pMenu->actionGeometry(pTitle);
        EXPECT_GE(r.height(), pMenu->fontMetrics().height()) << pTitle->text().toStdString();
        EXPECT_GE(r.width(), pMenu->fontMetrics().horizontalAdvance(pTitle->text()) + 10)
            << pTitle->text().toStdString();
        const QImage shown = pMenu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int rows = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            int dark = 0;
            for (int x = r.left(); x <= r.right(); ++x)
                if (shown.rect().contains(x, y) && qGray(shown.pixel(x, y)) < 110)
                    ++dark;
            if (dark > 0 && dark < r.width() / 2)
                ++rows;
        }
        EXPECT_GE(rows, 4) << pTitle->text().toStdString();
    }

    TTempDir Dir;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
    TSensorsChart *Sensors = nullptr;
};

TEST_F(SensorsAxisMenus, TheZoomsMenuNamesEachAxisItsSensorAndItsLock)
{
    QMenu *menu = OpenMenuOf(Sensors->btnToolsSensorsChartAxisZoom);
    ASSERT_EQ(menu, Sensors->radmnuSensorsAxisZoom);
    const QStringList before{"Right Outer Axis: no sensor", "Lock Zoom\tfollows zoom",
                             "Right Axis: Pressure (mbar)", "Lock Zoom\tfollows zoom",
                             "Left Axis: Humidity (%RH)",   "Lock Zoom\tfollows zoom",
                             "Left Outer Axis: no sensor",  "Lock Zoom\tfollows zoom"};
    EXPECT_EQ(Lines(menu), before);
    for (QAction *a : menu->actions())
        if (a->isSeparator())
            ExpectTitleDrawn(menu, a);

    // The item under the right axis's title locks that axis and no other.
    QAction *item = menu->actions().at(3);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    TMainWindowHarness::Spin(60);
    EXPECT_FALSE(Sensors->actSensorsAZoomRightI->isChecked());
    EXPECT_TRUE(Sensors->actSensorsAZoomRightII->isChecked());
    EXPECT_TRUE(Sensors->actSensorsAZoomLeftI->isChecked());
    menu = OpenMenuOf(Sensors->btnToolsSensorsChartAxisZoom);
    ASSERT_NE(menu, nullptr);
    QStringList after = before;
    after[3] = QStringLiteral("Unlock Zoom\tzoom locked");
    EXPECT_EQ(Lines(menu), after);
    CloseMenu(menu);

    // Pressure moved to the left outer axis: the titles follow at the next opening.
    ClickMenuItem(Sensors->btnToolsSensorsChartLeftOuterAxis, QStringLiteral("Pressure"));
    TMainWindowHarness::Spin(60);
    menu = OpenMenuOf(Sensors->btnToolsSensorsChartAxisZoom);
    ASSERT_NE(menu, nullptr);
    const QStringList lines = Lines(menu);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[2], QStringLiteral("Right Axis: no sensor"));
    EXPECT_EQ(lines[6], QStringLiteral("Left Outer Axis: Pressure (mbar)"));
    CloseMenu(menu);
}

TEST_F(SensorsAxisMenus, TheColorsMenuNamesEachAxisAndOpensItsGallery)
{
    QMenu *menu = OpenMenuOf(Sensors->btnToolsSensorsChartColors);
    ASSERT_EQ(menu, Sensors->radmnuSensorsColors);
    const QStringList lines{"Right Outer Axis: no sensor", "Change Color",
                            "Right Axis: Pressure (mbar)", "Change Color",
                            "Left Axis: Humidity (%RH)",   "Change Color",
                            "Left Outer Axis: no sensor",  "Change Color"};
    EXPECT_EQ(Lines(menu), lines);
    for (QAction *a : menu->actions())
        if (a->isSeparator())
            ExpectTitleDrawn(menu, a);
    // "Change Color" under the left axis's title: the left inner axis's gallery.
    QAction *item = menu->actions().at(5);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    TMainWindowHarness::Spin(60);
    EXPECT_TRUE(Sensors->clrgalSensorsLeftAxisI->isVisible());
    EXPECT_FALSE(Sensors->clrgalSensorsRightAxisI->isVisible());
}

// Where each axis line is drawn: the column next to the axis's position that holds most of
// the axis's colour down the plot.
int DrawnAxisColumn(TChart *pChart, QCPAxis *pAxis, const QColor &Color)
{
    const QImage shown = pChart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = pChart->axisRect()->rect();
    const int p = pChart->AxisPixelPosition(pAxis);
    int best = -1, bestCount = 0;
    for (int x = p - 4; x <= p + 4; ++x) {
        int n = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            if (QColor(shown.pixel(x, y)) == Color)
                ++n;
        if (n > bestCount) {
            best = x;
            bestCount = n;
        }
    }
    return bestCount > plot.height() / 2 ? best : -1;
}

TEST_F(SensorsAxisMenus, AClickOnAnAxisLineOpensThatAxissMenu)
{
    const QRect plot = Chart()->axisRect()->rect();
    const int y = plot.center().y();
    struct TCase {
        int iAxis;
        QCPAxis *pAxis;
    };
    const TCase cases[] = {{0, Sensors->Axes.LeftInner}, {2, Sensors->Axes.RightInner}};
    for (const TCase &c : cases) {
        const int x = DrawnAxisColumn(Chart(), c.pAxis, c.pAxis->basePen().color());
        ASSERT_GE(x, 0) << c.iAxis;
        QTest::mouseMove(Chart(), QPoint(x, y));
        TMainWindowHarness::Spin(30);
        EXPECT_EQ(Chart()->cursor().shape(), Qt::PointingHandCursor) << c.iAxis;
        QTest::mousePress(Chart(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        TMainWindowHarness::Spin(60);
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << c.iAxis;
        EXPECT_EQ(menu, W->SensorAxes->Menu(c.iAxis));
        CloseMenu(menu);
        // The press began no zoom: a release over the plot afterwards zooms nothing.
        const QPoint inside(plot.left() + plot.width() / 2, plot.bottom() - 20);
        QTest::mouseMove(Chart(), inside);
        QTest::mouseRelease(Chart(), Qt::LeftButton, Qt::NoModifier, inside);
        TMainWindowHarness::Spin(60);
        EXPECT_FALSE(Chart()->IsZoomed()) << c.iAxis;
    }
    // A press in the plot away from the axes still zooms.
    QTest::mouseMove(Chart(), plot.center());
    QTest::mousePress(Chart(), Qt::LeftButton, Qt::NoModifier, plot.center());
    QTest::mouseMove(Chart(), plot.center() + QPoint(80, 60));
    QTest::mouseRelease(Chart(), Qt::LeftButton, Qt::NoModifier, plot.center() + QPoint(80, 60));
    TMainWindowHarness::Spin(60);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(Chart()->IsZoomed());
}

} // namespace SensorsAxisMenusTests
