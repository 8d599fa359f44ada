// The hand over the title row of every table, as the mouse goes over it in the real window.
#include "TDataGrid.h"
#include "TMainRibbon.h"
#include "TRibbon.h"
#include "TShockTables.h"
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace TitleRowCursorTests
{

// The shape the mouse shows at a point of a grid's title row after moving there.
Qt::CursorShape ShapeAt(TDataGrid *pGrid, const QPoint &Pos)
{
    QHeaderView *header = pGrid->horizontalHeader();
    QTest::mouseMove(header->viewport(), Pos);
    TMainWindowHarness::Spin(20);
    return header->viewport()->cursor().shape();
}

// Over the middle of a few titles, moved to one after the other, and over a cell row below.
void ExpectHandOverTheTitles(TDataGrid *pGrid)
{
    SCOPED_TRACE(pGrid->objectName().toStdString());
    ASSERT_TRUE(pGrid->isVisible());
    QHeaderView *header = pGrid->horizontalHeader();
    ASSERT_GE(header->count(), 2);
    const int y = header->height() / 2;
    for (int c = 0; c < std::min(header->count(), 3); ++c) {
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        if (x >= header->viewport()->width())
            break;
        EXPECT_EQ(ShapeAt(pGrid, QPoint(x, y)), Qt::PointingHandCursor) << "title " << c;
    }
    // A title's edge, where a drag widens the column, shows the resize arrows; the next
    // title the hand again.
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    EXPECT_EQ(ShapeAt(pGrid, QPoint(edge, y)), Qt::SplitHCursor);
    const int next = header->sectionViewportPosition(0) + header->sectionSize(0) / 2;
    EXPECT_EQ(ShapeAt(pGrid, QPoint(next, y)), Qt::PointingHandCursor);
    // The cells keep the ordinary arrow.
    QTest::mouseMove(pGrid->viewport(), QPoint(next, 5));
    TMainWindowHarness::Spin(20);
    EXPECT_NE(pGrid->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(TitleRowCursorJourney, TheHandShowsOverTheTitlesOfEveryTable)
{
    TTempDir dir;
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}, {500, 12}};
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}};
    r.Channels["RH"] = {{0, 40}, {250, 45}, {600, 50}};
    r.Channels["BAT"] = {{0, 3.6}, {400, 3.6}, {600, 3.5}};
    TMainWindowHarness h;
    h.Window->setWindowState(Qt::WindowNoState);
    h.Window->resize(1366, 768);
    ASSERT_EQ(h.OpenThroughDialog(r.Save(dir, QStringLiteral("titles.joltek"))), true);
    TZulMainForm *w = h.Window.get();
    QTest::mouseClick(w->Ribbon->dxBarLargeShockView, Qt::LeftButton);
    TMainWindowHarness::Spin(60);

    ExpectHandOverTheTitles(w->ShockTables->DBGrid1);
    // The sensor and battery tables beside the sensors chart.
    QTest::mouseClick(w->Ribbon->dxBarOverview, Qt::LeftButton);
    TMainWindowHarness::Spin(60);
    ExpectHandOverTheTitles(w->DBGrid2);
    ExpectHandOverTheTitles(w->DBGrid8);
    QTest::mouseClick(w->Ribbon->dxBarLargeShockView, Qt::LeftButton);
    TMainWindowHarness::Spin(60);
    // The filtered shocks come to the front with "Filter Active" (from the group's pop-up
    // when the ribbon has no room for the group).
    TRibbonGroup *group = w->Ribbon->btngrpFilter;
    if (group->IsCollapsed()) {
        QTest::mouseClick(group->CollapsedButton(), Qt::LeftButton);
        TMainWindowHarness::Spin(60);
    }
    QToolButton *filter = w->Ribbon->Button(QStringLiteral("dxBarFilterActive"));
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isVisible());
    QTest::mouseClick(filter, Qt::LeftButton);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    TMainWindowHarness::Spin(60);
    ASSERT_TRUE(w->Ribbon->actFilterActive->isChecked());
    ExpectHandOverTheTitles(w->ShockTables->dbgFilteredShocks);
}

} // namespace TitleRowCursorTests
