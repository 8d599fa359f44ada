// The demo file in the real window at the smallest screen the program is made for
// (1366 x 768): the charts get room, no top-ten value is elided, the overlay texts stay
// inside their charts and off the plots, and the Shock view's ribbon tab can be reached.
#include "support/MainWindowHarness.h"

#include "TChart.h"
#include "TClientDataSet.h"
#include "TDataSetTableModel.h"
#include "TEventsChart.h"
#include "TMainRibbon.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "TSelectedEventPanel.h"
#include "TShockView.h"
#include "TTopTenGrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace
{

class ReadableViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(TZulMainForm::DemoFilePath()));
        TZulMainForm &w = *H.Window;
        w.setWindowState(Qt::WindowNoState);
        w.resize(1366, 768);
        TMainWindowHarness::Spin(50);
        ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
        TMainWindowHarness::Spin(100);
    }

    // Paints the whole window as a user would see it; the picture is returned for pixel
    // checks.
    QImage Render()
    {
        TMainWindowHarness::Spin(100);
        return H.Window->grab().toImage();
    }

    TMainWindowHarness H;
};

// Whether a chart's plot holds anything but the background (a chart drawn empty or
// squashed to nothing holds no other colour).
bool PlotHasInk(const QImage &Window, const TChart *pChart)
{
    const QRect plot = pChart->axisRect()->rect().translated(
        pChart->mapTo(pChart->window(), QPoint(0, 0)));
    int iInk = 0;
    for (int y = plot.top() + 2; y < plot.bottom() - 1; y += 2)
        for (int x = plot.left() + 2; x < plot.right() - 1; x += 2) {
            const QColor c = Window.pixelColor(x, y);
            if (c.saturation() > 60)
                ++iInk;
        }
    return iInk > 20;
}

} // namespace

TEST_F(ReadableViews, ReportTopTenShowsEveryValueWhole)
{
    TZulMainForm &w = *H.Window;
    ASSERT_EQ(w.MainPanel->currentWidget(), w.ReportPanel);
    Render();
    TTopTenGrid *grid = w.ReportPanel->pnlReportMain->cxGrid1;
    QTableView *view = grid->cxGrid1DBTableView1;
    EXPECT_FALSE(view->wordWrap());
    const int rows = view->model()->rowCount();
    ASSERT_EQ(rows, 10);
    const QFontMetrics fm(view->font());
    // QStyledItemDelegate leaves this much on each side of a cell's text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    bool bThreeDigitID = false;
    for (int c = 0; c < int(grid->Columns().size()); ++c) {
        const int logical = grid->Model()->ColumnOfField(grid->Columns()[size_t(c)].sField);
        ASSERT_GE(logical, 0);
        const int width = view->columnWidth(logical);
        const QString caption = grid->Columns()[size_t(c)].sCaption;
        EXPECT_EQ(fm.elidedText(caption, Qt::ElideRight, width - 2 * margin - 12), caption)
            << caption.toStdString();
        for (int r = 0; r < rows; ++r) {
            const QString text = grid->CellText(r, c);
            ASSERT_FALSE(text.isEmpty());
            EXPECT_EQ(fm.elidedText(text, Qt::ElideRight, width - 2 * margin), text)
                << caption.toStdString() << " row " << r << ": " << text.toStdString();
            if (c == 0 && text.size() >= 3)
                bThreeDigitID = true;
        }
    }
    EXPECT_TRUE(bThreeDigitID); // the demo's largest event has an ID over 99
    // One row of text per record.
    EXPECT_LE(view->rowHeight(0), fm.height() + 12);
}

TEST_F(ReadableViews, ShockViewGivesTheEventsChartRoomAndKeepsTheOverlayInside)
{
    TZulMainForm &w = *H.Window;
    w.actSetViewShockExecute();
    const QImage picture = Render();
    TShockView *shock = w.MainShockPanel;
    TChart *events = shock->EventsChart->Chart1;
    EXPECT_GE(events->axisRect()->height(), 120) << shock->EventsChart->height() << " of " << shock->Areas->height();
    EXPECT_TRUE(PlotHasInk(picture, events));

    TSelectedEventPanel *selected = shock->SelectedEvent;
    TChart *chart2 = selected->Chart2;
    EXPECT_GE(chart2->axisRect()->height(), 100);
    const TShockOverlay &overlay = selected->Chart2Overlay();
    ASSERT_FALSE(overlay.Pieces.isEmpty());
    EXPECT_TRUE(overlay.Line().contains(QStringLiteral("IoT max: ")));
    EXPECT_TRUE(overlay.Line().contains(QStringLiteral("Z: ")));
    EXPECT_LE(overlay.dTextRight, chart2->width());
    // The texts lie in the band above the plot.
    EXPECT_LE(overlay.dTextBottom, chart2->axisRect()->rect().top());

    // The same with the point table open beside the chart.
    selected->actShockShowTableExecute();
    Render();
    const TShockOverlay &narrow = selected->Chart2Overlay();
    ASSERT_FALSE(narrow.Pieces.isEmpty());
    EXPECT_LE(narrow.dTextRight, chart2->width());
    EXPECT_LE(narrow.dTextBottom, chart2->axisRect()->rect().top());
    selected->actShockShowTableExecute();

    selected->swtSpecAnalysis->setChecked(true);
    Render();
    TChart *spectrum = selected->chartSpecAnalysis;
    const TShockOverlay &spec = selected->SpecOverlay();
    ASSERT_FALSE(spec.Pieces.isEmpty());
    EXPECT_LE(spec.dTextRight, spectrum->width());
    EXPECT_LE(spec.dTextBottom, spectrum->axisRect()->rect().top());
    // The switch stays in reach without scrolling.
    EXPECT_TRUE(selected->swtSpecAnalysis->visibleRegion().boundingRect().height() >=
                selected->swtSpecAnalysis->height());
}

TEST_F(ReadableViews, ShockChartTabIsShownInTheShockView)
{
    TZulMainForm &w = *H.Window;
    w.actSetViewShockExecute();
    Render();
    TRibbon *ribbon = w.Ribbon->Ribbon();
    auto *bar = ribbon->findChild<QTabBar *>();
    ASSERT_NE(bar, nullptr);
    int index = -1;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == QStringLiteral("Shock Chart"))
            index = i;
    ASSERT_GE(index, 0);
    EXPECT_TRUE(bar->isTabVisible(index));
    const QRect tab = bar->tabRect(index);
    EXPECT_FALSE(tab.isEmpty());
    EXPECT_TRUE(bar->rect().contains(tab)) << tab.right() << " > " << bar->width();
}
