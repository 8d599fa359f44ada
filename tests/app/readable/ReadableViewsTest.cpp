// The demo file in the real window at the screen sizes the program is made for (1100 x 700,
// 1366 x 768, 1920 x 1080): the charts get room, no top-ten value is elided, the overlay
// texts stay inside their charts and off the plots and the axes, every alarm limit can be
// reached, and the Shock view's ribbon tab can be reached.
#include "support/MainWindowHarness.h"

#include "TChart.h"
#include "TClientDataSet.h"
#include "TColorLine.h"
#include "TDataSetTableModel.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "TSelectedEventPanel.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "TTopTenGrid.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Each test gets its own harness window, not maximized, sized 1366 x 768, with the demo file
// opened through the dialog. Because gtest builds a new fixture for every test, no window state
// carries from one test to the next.
class ReadableViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A missing demo file stops every test here, instead of failing later at a check that
        // would be hard to understand.
        ASSERT_TRUE(QFileInfo::exists(TZulMainForm::DemoFilePath()));
        TZulMainForm &w = *H.Window;
        // A maximized window keeps the screen's size, so its state is cleared first to let the
        // resize take effect.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1366, 768);
        // Runs the event loop so the new size is laid out before the file is opened.
        TMainWindowHarness::Spin(50);
        ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
        TMainWindowHarness::Spin(100);
    }

    // Paints the whole window as a user would see it; the picture is returned for pixel
    // checks.
    QImage Render()
    {
        TMainWindowHarness::Spin(100);
        // grab() paints the window off screen. The QImage gives PlotHasInk and other pixel checks
        // pixelColor access.
        return H.Window->grab().toImage();
    }

    TMainWindowHarness H;
};

// Whether a chart's plot holds anything but the background (a chart drawn empty or
// squashed to nothing holds no other colour).
bool PlotHasInk(const QImage &Window, const TChart *pChart)
{
    // The axis rect is in the chart's own coordinates. Moving it by the chart's offset inside its
    // top-level window puts it in the pixel coordinates of the grabbed image.
    const QRect plot = pChart->axisRect()->rect().translated(
        pChart->mapTo(pChart->window(), QPoint(0, 0)));
    int iInk = 0;
    // Samples every second pixel in both directions and skips two pixels at each edge, so the
    // frame and axis lines are not counted. A 200 x 120 plot gives about 98 x 58 samples.
    for (int y = plot.top() + 2; y < plot.bottom() - 1; y += 2)
        for (int x = plot.left() + 2; x < plot.right() - 1; x += 2) {
            const QColor c = Window.pixelColor(x, y);
            // Only strongly coloured pixels count; white, grey and black backgrounds, grid lines
            // and text all have low saturation.
            if (c.saturation() > 60)
                ++iInk;
        }
    // More than 20 coloured samples are needed, so a few stray pixels do not pass as a drawn
    // chart.
    return iInk > 20;
}

// The tests walk these in order, smallest first, so the window keeps 1920 x 1080 after such a
// loop.
const QSize Sizes[] = {QSize(1100, 700), QSize(1366, 768), QSize(1920, 1080)};

QRect GlobalRect(const QWidget *pWidget)
{
    // Puts widgets of the main window and of a separate pop-up in one screen coordinate space, so
    // containment can be checked between them.
    return QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
}

} // namespace

TEST_F(ReadableViews, EveryAlarmLimitCanBeReachedAtEachSize)
{
    TZulMainForm &w = *H.Window;
    w.actSetViewOverviewExecute();
    w.Document->SetAlarmActive(true);
    TRibbon *ribbon = w.Ribbon->Ribbon();
    TRibbonGroup *alarm = w.Ribbon->btngrpAlarm;
    // Makes current the tab that holds the alarm group. If several tabs hold it, the last one
    // wins.
    for (TRibbonTab *tab : ribbon->Tabs())
        if (tab->Groups().contains(alarm))
            ribbon->SetCurrentTab(tab);
    for (const QSize &size : Sizes) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        Render();
        // The available geometry leaves out areas the desktop reserves, so a pop-up reaching into
        // them counts as off screen.
        const QRect screen = w.screen()->availableGeometry();
        // By default the limits must lie in the window. When the group is collapsed, area becomes
        // the pop-up's rectangle instead.
        QRect area = GlobalRect(&w);
        ASSERT_TRUE(alarm->isVisible());
        // At narrow widths the group can fold into one button. Clicking it must open a pop-up that
        // holds the limits.
        if (alarm->IsCollapsed()) {
            QTest::mouseClick(alarm->CollapsedButton(), Qt::LeftButton);
            TMainWindowHarness::Spin(50);
            ASSERT_NE(alarm->Popup(), nullptr);
            ASSERT_TRUE(alarm->Popup()->isVisible());
            area = GlobalRect(alarm->Popup());
            EXPECT_TRUE(screen.contains(area))
                << area.x() << "," << area.y() << " " << area.width() << "x" << area.height()
                << " screen " << screen.width() << "x" << screen.height() << " bounds "
                << alarm->PopupBounds().width() << " rows " << alarm->RowCount();
            // The pop-up must also lie within the main window, not merely on screen.
            EXPECT_TRUE(GlobalRect(&w).contains(area));
        }
        int shown = 0;
        // Only spin boxes named as alarm limits and shown within the window are counted; any other
        // spin box in the group is skipped.
        for (QDoubleSpinBox *spin : alarm->findChildren<QDoubleSpinBox *>()) {
            if (!spin->objectName().startsWith(QStringLiteral("dxBarSpinAlarm")) ||
                !spin->parentWidget()->isVisibleTo(alarm->window()))
                continue;
            if (spin->parentWidget()->isHidden())
                continue; // a limit of a channel the file does not have
            ++shown;
            EXPECT_TRUE(spin->isVisible()) << spin->objectName().toStdString();
            EXPECT_TRUE(area.contains(GlobalRect(spin))) << spin->objectName().toStdString();
            EXPECT_TRUE(screen.contains(GlobalRect(spin))) << spin->objectName().toStdString();
        }
        // The demo has eight of the eleven pairs (no A3, A4): both limits of each.
        EXPECT_EQ(shown, 16);
        // Typing is tested only when the limits sit in a pop-up, the case where key input might
        // not reach the field.
        if (alarm->Popup() && alarm->Popup()->isVisible()) {
            // A limit in the pop-up takes keys like any other field.
            QDoubleSpinBox *li =
                alarm->findChild<QDoubleSpinBox *>(QStringLiteral("dxBarSpinAlarmLiMax"));
            ASSERT_NE(li, nullptr);
            // Selecting first makes the typed digits replace the old value instead of being added
            // to it.
            li->selectAll();
            QTest::keyClicks(li, QStringLiteral("750"));
            QTest::keyClick(li, Qt::Key_Enter);
            EXPECT_DOUBLE_EQ(li->value(), 750.0);
            // Closed so the next size starts with no pop-up open.
            alarm->Popup()->hide();
        }
    }
}

TEST_F(ReadableViews, SensorsChartKeepsAxesValuesAndLabelsApart)
{
    TZulMainForm &w = *H.Window;
    w.actSetViewOverviewExecute();
    TSensorsChart *sensors = w.MainOverviewPanel->SensorsChart;
    TChart *chart = sensors->ChartAllSensors;
    // Pressure (wide numbers) inside, light outside; temperature and humidity on the right.
    ASSERT_TRUE(w.SensorAxes->SelectCode(0, 4));
    ASSERT_TRUE(w.SensorAxes->SelectCode(1, 6));
    ASSERT_TRUE(w.SensorAxes->SelectCode(2, 1));
    ASSERT_TRUE(w.SensorAxes->SelectCode(3, 5));
    w.Document->SetAlarmActive(true);
    for (const QSize &size : Sizes) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        Render();
        Render(); // the axes settle on the drawing after a new size
        const QRect plot = chart->axisRect()->rect();
        for (auto [inner, outer] :
             {std::pair(sensors->Axes.LeftInner, sensors->Axes.LeftOuter),
              std::pair(sensors->Axes.RightInner, sensors->Axes.RightOuter)}) {
            // The distance between the two axes' offsets is the room the inner axis has for its
            // numbers and title, and it must be at least 51 px.
            const int gap = outer->offset() - inner->offset();
            EXPECT_GE(gap, 51);
            // Room for the inner axis's numbers and its title.
            const QFontMetrics numbers(inner->tickLabelFont());
            // The widest number is the larger magnitude of the range's two ends with no decimals:
            // for a range of 980 to 1013.4 it is "1013". The title's font height is added because
            // a side axis draws its title turned on end, so its height takes horizontal room.
            const QString widest = QString::number(
                std::max(std::abs(inner->range().lower), std::abs(inner->range().upper)), 'f', 0);
            EXPECT_GE(gap,
                      numbers.horizontalAdvance(widest) + QFontMetrics(inner->labelFont()).height())
                << inner->label().toStdString();
        }
        const TSensorsOverlay overlay = sensors->ComputeOverlay();
        ASSERT_TRUE(overlay.bValueRow);
        ASSERT_GE(overlay.Pieces.size(), 5); // the time and four values
        const QFontMetricsF fm(overlay.Font);
        const QRectF badge = overlay.BadgeRect();
        for (const TSensorsOverlay::TPiece &p : overlay.Pieces) {
            // Each text piece's box runs from its top-left corner, as wide as the text and one
            // font height tall.
            const QRectF r(p.TopLeft, QSizeF(fm.horizontalAdvance(p.sText), fm.height()));
            EXPECT_FALSE(r.intersects(badge)) << p.sText.toStdString();
            // Above the plot, where the axes have no numbers.
            EXPECT_LE(r.bottom(), plot.top()) << p.sText.toStdString();
            // Piece coordinates are the chart's own, so the chart's width is the right edge they
            // must not pass.
            EXPECT_LE(r.right(), chart->width());
        }
        EXPECT_LE(badge.bottom(), plot.top());
        // Alarm labels: none on another or on the badge.
        QList<QRectF> labels;
        for (const TSensorsChart::TChannel &c : sensors->Channels())
            for (TColorLine *l : {c.pAlarmMin, c.pAlarmMax})
                if (l->Active() && !sensors->Axes.IsParked(c.pSeries)) {
                    const QRectF r = l->WantedLabelRect();
                    if (!r.isEmpty())
                        labels << r;
                }
        // The labels are spread with the badge and the plot rect passed in, and every pair of the
        // results is then checked for overlap.
        const QList<QRectF> placed = SpreadLabels(labels, {badge}, QRectF(plot));
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].intersects(placed[j]));
        // The shock strip below spans the same time at the same pixels.
        const QRect strip = sensors->Chart20->axisRect()->rect();
        // Equal left and right edges and an equal time range mean one moment falls at the same x
        // pixel in both charts.
        EXPECT_EQ(strip.left(), plot.left());
        EXPECT_EQ(strip.right(), plot.right());
        EXPECT_EQ(sensors->Chart20->xAxis->range(), chart->xAxis->range());
    }

    // An axis given back to "None" shows no numbers of the sensor it had.
    ASSERT_TRUE(w.SensorAxes->SelectCode(0, 0));
    Render();
    EXPECT_FALSE(sensors->Axes.LeftInner->tickLabels());
    // A single space is left as the title, and the outer left axis still shows its numbers; only
    // the emptied axis loses them.
    EXPECT_EQ(sensors->Axes.LeftInner->label(), QStringLiteral(" "));
    EXPECT_TRUE(sensors->Axes.LeftOuter->tickLabels());
}

TEST_F(ReadableViews, SensorsResetUndoesAZoomMadeWithoutSensors)
{
    TZulMainForm &w = *H.Window;
    w.actSetViewOverviewExecute();
    TSensorsChart *sensors = w.MainOverviewPanel->SensorsChart;
    TChart *chart = sensors->ChartAllSensors;
    Render();
    const TTimeWindow window = w.Document->Window();
    // Before any zoom, the chart shows exactly the document's time window.
    ASSERT_EQ(chart->xAxis->range(), QCPRange(window.dStart, window.dEnd));
    const QRect plot = chart->axisRect()->rect();
    // Drags from a quarter to half of the plot's width. For a plot 800 px wide starting at x = 60,
    // that runs from x = 260 to x = 460, a rectangle well inside the plot.
    const QPoint from(plot.left() + plot.width() / 4, plot.top() + 20);
    const QPoint to(plot.left() + plot.width() / 2, plot.bottom() - 20);
    QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(chart, to);
    QTest::mouseRelease(chart, Qt::LeftButton, Qt::NoModifier, to);
    Render();
    // Confirms the drag zoomed; otherwise the reset check below would pass without doing anything.
    ASSERT_NE(chart->xAxis->range(), QCPRange(window.dStart, window.dEnd));
    QTest::mouseClick(sensors->cxButton3, Qt::LeftButton);
    Render();
    EXPECT_EQ(chart->xAxis->range(), QCPRange(window.dStart, window.dEnd));
    // After the reset, the chart's time axis must also be back in step with the other charts.
    EXPECT_TRUE(sensors->TimeAxisSynced());
    // The invitation stays inside the plot.
    const TSensorsOverlay overlay = sensors->ComputeOverlay();
    ASSERT_TRUE(overlay.bInvitation);
    EXPECT_TRUE(QRectF(chart->axisRect()->rect()).contains(overlay.InvitationTextRect));
}

TEST_F(ReadableViews, SmallWindowKeepsChartsReadable)
{
    TZulMainForm &w = *H.Window;
    // The smallest of the supported sizes, where the charts have the least room.
    w.resize(1100, 700);
    w.actSetViewShockExecute();
    const QImage picture = Render();
    TShockView *shock = w.MainShockPanel;
    EXPECT_GE(shock->EventsChart->Chart1->axisRect()->height(), 120);
    EXPECT_TRUE(PlotHasInk(picture, shock->EventsChart->Chart1));
    EXPECT_GE(shock->SelectedEvent->Chart2->axisRect()->height(), 100);

    w.actSetViewOverviewExecute();
    Render();
    const TSensorsOverlay overlay = w.MainOverviewPanel->SensorsChart->ComputeOverlay();
    ASSERT_TRUE(overlay.bInvitation);
    // The invitation text must fit inside its own box, not merely inside the chart.
    EXPECT_TRUE(overlay.InvitationRect.contains(overlay.InvitationTextRect));
}

TEST_F(ReadableViews, SelectedEventChartKeepsItsDataOffTheFrame)
{
    TZulMainForm &w = *H.Window;
    w.actSetViewShockExecute();
    Render();
    TSelectedEventPanel *selected = w.MainShockPanel->SelectedEvent;
    TChart *chart2 = selected->Chart2;
    const QRect plot = chart2->axisRect()->rect();
    double lo = 0, hi = 0, first = 0;
    bool any = false;
    // Joins the value ranges of the visible, non-empty graphs; any makes the first such graph set
    // lo and hi instead of the starting zeros. first ends up as the first key of the last graph
    // taken.
    for (QCPGraph *g : {selected->Series2, selected->Series3, selected->Series4}) {
        if (!g->visible() || g->data()->isEmpty())
            continue;
        bool ok = false;
        const QCPRange r = g->getValueRange(ok);
        ASSERT_TRUE(ok);
        lo = any ? std::min(lo, r.lower) : r.lower;
        hi = any ? std::max(hi, r.upper) : r.upper;
        first = g->data()->constBegin()->key;
        any = true;
    }
    ASSERT_TRUE(any);
    // The highest and lowest points and the first one lie 10 px inside the frame.
    EXPECT_GE(chart2->yAxis->coordToPixel(hi), plot.top() + 9);
    EXPECT_LE(chart2->yAxis->coordToPixel(lo), plot.bottom() - 9);
    EXPECT_GE(chart2->xAxis->coordToPixel(first), plot.left() + 9);

    // With the alarms on, "Max" and "Min" stay apart even when the limits lie close.
    w.Document->SetAlarmActive(true);
    // Limits of ±0.01 put the Max and Min lines nearly on top of each other, the hardest case for
    // keeping their labels apart.
    TAlarmLimits a = w.Document->Alarms();
    a[TAlarmPair::Acc].dMin = -0.01;
    a[TAlarmPair::Acc].dMax = 0.01;
    w.Document->SetAlarmLimits(a);
    Render();
    // With no obstacles and the plot as the bounds, the two spread labels must not overlap.
    const QList<QRectF> placed =
        SpreadLabels({selected->ChartToolLineSelEventAlarmMax->WantedLabelRect(),
                      selected->ChartToolLineSelEventAlarmMin->WantedLabelRect()},
                     {}, QRectF(chart2->axisRect()->rect()));
    ASSERT_EQ(placed.size(), 2);
    EXPECT_FALSE(placed[0].intersects(placed[1]));

    selected->swtSpecAnalysis->setChecked(true);
    Render();
    TChart *spectrum = selected->chartSpecAnalysis;
    double top = 0;
    // top is the tallest bar of the visible spectrum series; it must sit at least 9 px below the
    // spectrum plot's top.
    for (QCPBars *b : {selected->barSerSpecAnX, selected->barSerSpecAnY, selected->barSerSpecAnZ})
        if (b->visible())
            for (auto it = b->data()->constBegin(); it != b->data()->constEnd(); ++it)
                top = std::max(top, it->value);
    ASSERT_GT(top, 0);
    EXPECT_GE(spectrum->yAxis->coordToPixel(top), spectrum->axisRect()->rect().top() + 9);
}

TEST_F(ReadableViews, ReportTopTenShowsEveryValueWhole)
{
    TZulMainForm &w = *H.Window;
    // After a load the report view is the one shown, so the grid has been laid out at the window's
    // size.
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
        // Grid columns map to model columns through their field name, and the width is read at
        // that model column.
        const int logical = grid->Model()->ColumnOfField(grid->Columns()[size_t(c)].sField);
        ASSERT_GE(logical, 0);
        const int width = view->columnWidth(logical);
        const QString caption = grid->Columns()[size_t(c)].sCaption;
        // elidedText returns the text unchanged when it fits, so equality means nothing was cut.
        // The caption must fit in 12 px less than a cell's text.
        EXPECT_EQ(fm.elidedText(caption, Qt::ElideRight, width - 2 * margin - 12), caption)
            << caption.toStdString();
        for (int r = 0; r < rows; ++r) {
            const QString text = grid->CellText(r, c);
            ASSERT_FALSE(text.isEmpty());
            EXPECT_EQ(fm.elidedText(text, Qt::ElideRight, width - 2 * margin), text)
                << caption.toStdString() << " row " << r << ": " << text.toStdString();
            // A first-column text of three or more characters shows that the widest IDs were among
            // the values checked.
            if (c == 0 && text.size() >= 3)
                bThreeDigitID = true;
        }
    }
    EXPECT_TRUE(bThreeDigitID); // the demo's largest event has an ID over 99
    // One row of text per record.
    EXPECT_LE(view->rowHeight(0), fm.height() + 12);
}

TEST_F(ReadableViews, ReportTopTenFillsItsGridAfterEveryLoad)
{
    TZulMainForm &w = *H.Window;
    TTopTenGrid *grid = w.ReportPanel->pnlReportMain->cxGrid1;
    QTableView *view = grid->cxGrid1DBTableView1;
    // Recomputed on each call, because column widths change after a reload; hidden columns take no
    // room.
    const auto columnsWidth = [&] {
        int sum = 0;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                sum += view->columnWidth(c);
        return sum;
    };
    Render();
    // The visible columns must fill the viewport to within 7 px, so no wide empty strip is left on
    // the right.
    EXPECT_GE(columnsWidth(), view->viewport()->width() - 7);
    // A second load of the file, from another view, as a user would.
    w.actSetViewShockExecute();
    Render();
    ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    Render();
    // The load returns to the report view even when it was started from the Shock view.
    ASSERT_EQ(w.MainPanel->currentWidget(), w.ReportPanel);
    EXPECT_GE(columnsWidth(), view->viewport()->width() - 7);
    // After the reload the columns must also fit the viewport, so no horizontal scrolling appears.
    EXPECT_LE(columnsWidth(), view->viewport()->width());
}

TEST_F(ReadableViews, ShockViewGivesTheEventsChartRoomAndKeepsTheOverlayInside)
{
    TZulMainForm &w = *H.Window;
    w.actSetViewShockExecute();
    const QImage picture = Render();
    TShockView *shock = w.MainShockPanel;
    TChart *events = shock->EventsChart->Chart1;
    // On failure, the message gives the events chart's height against its container's, showing
    // where the height went.
    EXPECT_GE(events->axisRect()->height(), 120) << shock->EventsChart->height() << " of " << shock->Areas->height();
    EXPECT_TRUE(PlotHasInk(picture, events));

    TSelectedEventPanel *selected = shock->SelectedEvent;
    TChart *chart2 = selected->Chart2;
    EXPECT_GE(chart2->axisRect()->height(), 100);
    const TShockOverlay &overlay = selected->Chart2Overlay();
    ASSERT_FALSE(overlay.Pieces.isEmpty());
    EXPECT_TRUE(overlay.Line().contains(QStringLiteral("IoT max: ")));
    EXPECT_TRUE(overlay.Line().contains(QStringLiteral("Z: ")));
    // Overlay coordinates are the chart's own, so the text's right edge must not pass the chart's
    // width.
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
    // The tab is found by its text; if several tabs carry it, the last one is checked.
    int index = -1;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == QStringLiteral("Shock Chart"))
            index = i;
    ASSERT_GE(index, 0);
    EXPECT_TRUE(bar->isTabVisible(index));
    const QRect tab = bar->tabRect(index);
    EXPECT_FALSE(tab.isEmpty());
    // A tab rect lying within the bar means the tab is not pushed past the bar's end, where it
    // could only be reached by scrolling.
    EXPECT_TRUE(bar->rect().contains(tab)) << tab.right() << " > " << bar->width();
}
