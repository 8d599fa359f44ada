// The event, sensor and battery tables in the real window: sorting by title clicks, keys,
// wheel and buttons with the selection and the value cursor following, empty tables, and
// columns that widen to what they paint.
#include "TBackstageView.h"
#include "TClientDataSet.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TRibbon.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockTables.h"
#include "TTableLinks.h"
#include "TValueCursor.h"
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

TTestRecording Recording(bool bBattery = true)
{
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}, {500, 12}, {700, 3}};
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}, {1000, 23}};
    r.Channels["RH"] = {{0, 40}, {250, 45}, {600, 50}, {1000, 55}};
    if (bBattery)
        r.Channels["BAT"] = {{0, 3.6}, {400, 3.6}, {600, 3.6}, {1000, 3.5}};
    return r;
}

class TablesWindow : public ::testing::Test
{
protected:
    TTempDir Dir;
    std::unique_ptr<TMainWindowHarness> H;

    void Load(bool bBattery = true)
    {
        H = std::make_unique<TMainWindowHarness>();
        const QString path = Recording(bBattery).Save(Dir, QStringLiteral("tables.joltek"));
        ASSERT_EQ(H->OpenThroughDialog(path), true);
        // The whole recording inside the navigator window, so every table holds every row.
        W()->actSetViewShockExecute();
        double lo = 0, hi = 0;
        ASSERT_TRUE(W()->Navigator->DataRange(lo, hi));
        W()->Navigator->SetBand(lo - 1.0 / 86400, hi + 1.0 / 86400);
        W()->Navigator->NavigatorBandDragging(false);
        ASSERT_EQ(T()->ClientDataSet4->RecordCount(), 4);
    }
    TZulMainForm *W() { return H->Window.get(); }
    TLoadedTables *T() { return W()->Document->Tables(); }
    TDataGrid *Grid1() { return W()->ShockTables->DBGrid1; }
    TDataGrid *Filtered() { return W()->ShockTables->dbgFilteredShocks; }
    TValueCursor *Cursor()
    {
        return W()->MainOverviewPanel->SensorsChart->ChartAllSensorsToolValueCursor;
    }

    static void Release(QWidget *pGrid, int iKey, bool bAutoRepeat = false)
    {
        QKeyEvent ev(QEvent::KeyRelease, iKey, Qt::NoModifier, QString(), bAutoRepeat);
        QCoreApplication::sendEvent(pGrid, &ev);
    }
    static bool PressAccepted(QWidget *pGrid, int iKey)
    {
        QKeyEvent ev(QEvent::KeyPress, iKey, Qt::NoModifier);
        QCoreApplication::sendEvent(pGrid, &ev);
        return ev.isAccepted();
    }
    static void Wheel(TDataGrid *pGrid, int iDelta)
    {
        const QPointF at(10, 30);
        QWheelEvent ev(at, pGrid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, iDelta),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pGrid->viewport(), &ev);
    }
    static void ClickTitle(TDataGrid *pGrid, const QString &sField)
    {
        const int c = pGrid->Model()->ColumnOfField(sField);
        ASSERT_GE(c, 0) << sField.toStdString();
        QHeaderView *h = pGrid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(c) + 5, h->height() / 2));
    }
    static int ID(TClientDataSet *t) { return t->FieldByName(QStringLiteral("ID"))->AsInteger(); }
    static bool Bold(TDataGrid *pGrid, const QString &sField)
    {
        const QVariant f = pGrid->Model()->headerData(pGrid->Model()->ColumnOfField(sField),
                                                      Qt::Horizontal, Qt::FontRole);
        return f.isValid() && f.value<QFont>().bold();
    }
};

TEST_F(TablesWindow, TitleClicksSortBothShockTablesDescAscDescWithTheBoldTitle)
{
    Load();
    ClickTitle(Grid1(), QStringLiteral("ToT max"));
    EXPECT_EQ(T()->ClientDataSet4->IndexName(), "DBCSMDesc");
    EXPECT_EQ(T()->CLDS->IndexName(), "DBCSMDesc");
    EXPECT_TRUE(Bold(Grid1(), QStringLiteral("ToT max")));
    EXPECT_TRUE(Bold(Filtered(), QStringLiteral("ToT max")));
    // The clicked table shows its first row, and that event is selected.
    EXPECT_EQ(T()->ClientDataSet4->RecNo(), 1);
    EXPECT_EQ(W()->Document->SelectedEventID(), ID(T()->ClientDataSet4));

    ClickTitle(Grid1(), QStringLiteral("ToT max"));
    EXPECT_EQ(T()->ClientDataSet4->IndexName(), "DBCSMASC");
    EXPECT_EQ(T()->CLDS->IndexName(), "DBCSMASC");
    ClickTitle(Filtered(), QStringLiteral("ToT max"));
    EXPECT_EQ(T()->ClientDataSet4->IndexName(), "DBCSMDesc");
    EXPECT_EQ(T()->CLDS->IndexName(), "DBCSMDesc");

    ClickTitle(Grid1(), QStringLiteral("ID"));
    EXPECT_EQ(T()->ClientDataSet4->IndexName(), "TimestampDesc");
    EXPECT_TRUE(Bold(Grid1(), QStringLiteral("ID")));
    EXPECT_FALSE(Bold(Grid1(), QStringLiteral("ToT max")));
    EXPECT_EQ(ID(T()->ClientDataSet4), 3);
    EXPECT_EQ(W()->TableLinks->SortMemories().iSortColShocks,
              Grid1()->Model()->ColumnOfField(QStringLiteral("ID")));

    // An index put by someone else (the report) leaves the bold title as it was, and the next
    // click reads the table's real index.
    ClickTitle(Grid1(), QStringLiteral("IoT total"));
    T()->CLDS->SetIndexName(QStringLiteral("TimestampASC"));
    EXPECT_TRUE(Bold(Filtered(), QStringLiteral("IoT total")));
    EXPECT_TRUE(Bold(Grid1(), QStringLiteral("IoT total")));
    ClickTitle(Filtered(), QStringLiteral("IoT total"));
    EXPECT_EQ(T()->CLDS->IndexName(), "IntDesc");
    EXPECT_EQ(T()->ClientDataSet4->IndexName(), "IntDesc");
    EXPECT_TRUE(Bold(Filtered(), QStringLiteral("IoT total")));
}

TEST_F(TablesWindow, SensorTitleClicksSortAndMoveTheCursorToTheFirstRow)
{
    Load();
    W()->actSetViewOverviewExecute();
    ClickTitle(W()->DBGrid2, QStringLiteral("Humidity"));
    TClientDataSet *s = T()->cldsSensorsGridTemp;
    EXPECT_EQ(s->IndexName(), "HumidityDesc");
    EXPECT_EQ(s->RecNo(), 1);
    EXPECT_FLOAT_EQ(float(s->FieldByName(QStringLiteral("Humidity"))->AsFloat()), 55.0f);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), s->FieldByName(QStringLiteral("Timestamp"))->AsFloat());
    ClickTitle(W()->DBGrid2, QStringLiteral("Dew Point"));
    EXPECT_EQ(s->IndexName(), "DewPointDesc");
    EXPECT_FALSE(Bold(W()->DBGrid2, QStringLiteral("Humidity")));
    EXPECT_TRUE(Bold(W()->DBGrid2, QStringLiteral("Dew Point")));
}

TEST_F(TablesWindow, ArrowKeysMoveOneRowOnReleaseAndTheSelectionFollows)
{
    Load();
    TClientDataSet *all = T()->ClientDataSet4;
    all->First();
    Release(Grid1(), Qt::Key_Down);
    EXPECT_EQ(all->RecNo(), 2);
    EXPECT_EQ(W()->Document->SelectedEventID(), 1);
    EXPECT_EQ(ID(T()->CLDS), 1);
    // Held down: the repeated releases do nothing, the last one moves one row.
    Release(Grid1(), Qt::Key_Down, true);
    Release(Grid1(), Qt::Key_Down, true);
    EXPECT_EQ(all->RecNo(), 2);
    Release(Grid1(), Qt::Key_Right);
    EXPECT_EQ(all->RecNo(), 3);
    Release(Grid1(), Qt::Key_Up);
    Release(Grid1(), Qt::Key_Left);
    EXPECT_EQ(all->RecNo(), 1);
    EXPECT_EQ(W()->Document->SelectedEventID(), 0);
    // At the top the row stays.
    Release(Grid1(), Qt::Key_Up);
    EXPECT_EQ(all->RecNo(), 1);
    // The grid's own navigation never acts; other keys go on to the window.
    EXPECT_TRUE(PressAccepted(Grid1(), Qt::Key_PageDown));
    Release(Grid1(), Qt::Key_PageDown);
    EXPECT_TRUE(PressAccepted(Grid1(), Qt::Key_End));
    EXPECT_EQ(all->RecNo(), 1);
    EXPECT_FALSE(PressAccepted(Grid1(), Qt::Key_F5));
    EXPECT_FALSE(PressAccepted(Grid1(), Qt::Key_A));
}

TEST_F(TablesWindow, WheelMovesOneRowPerNotchAndTheValueCursorFollows)
{
    Load();
    W()->actSetViewOverviewExecute();
    TClientDataSet *s = T()->cldsSensorsGridTemp;
    s->First();
    Wheel(W()->DBGrid2, -120);
    EXPECT_EQ(s->RecNo(), 2);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), s->FieldByName(QStringLiteral("Timestamp"))->AsFloat());
    Wheel(W()->DBGrid2, -60);
    EXPECT_EQ(s->RecNo(), 2);
    Wheel(W()->DBGrid2, -60);
    EXPECT_EQ(s->RecNo(), 3);
    Wheel(W()->DBGrid2, 120);
    EXPECT_EQ(s->RecNo(), 2);

    TClientDataSet *b = T()->cldsSensorsGridBattery;
    b->First();
    Wheel(W()->DBGrid8, -120);
    EXPECT_EQ(b->RecNo(), 2);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), b->FieldByName(QStringLiteral("Timestamp"))->AsFloat());

    // The all-shocks table: one event forward, both shock tables on it.
    T()->ClientDataSet4->First();
    Wheel(Grid1(), -120);
    EXPECT_EQ(W()->Document->SelectedEventID(), 1);
    EXPECT_EQ(ID(T()->CLDS), 1);
}

TEST_F(TablesWindow, ButtonsStepTheTablesAndTheShockViewStepsByID)
{
    Load();
    W()->actSetViewOverviewExecute();
    TTableLinks *l = W()->TableLinks;
    TClientDataSet *s = T()->cldsSensorsGridTemp;
    s->First();
    l->btnSensorTableNext->click();
    l->btnSensorTableNext->click();
    EXPECT_EQ(s->RecNo(), 3);
    l->btnSensorTablePrev->click();
    EXPECT_EQ(s->RecNo(), 2);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), s->FieldByName(QStringLiteral("Timestamp"))->AsFloat());

    TClientDataSet *b = T()->cldsSensorsGridBattery;
    b->First();
    l->btnBatteryTableNext->click();
    EXPECT_EQ(b->RecNo(), 2);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), b->FieldByName(QStringLiteral("Timestamp"))->AsFloat());

    T()->ClientDataSet4->First();
    l->btnToolsNavigatorTableNextEvent->click();
    EXPECT_EQ(W()->Document->SelectedEventID(), 1);
    EXPECT_EQ(ID(T()->CLDS), 1);

    l->btnToolsNavigatorTableNextEventIDClick();
    EXPECT_EQ(W()->Document->SelectedEventID(), 2);
    EXPECT_EQ(ID(T()->ClientDataSet4), 2);
    l->btnToolsNavigatorTableNextEventIDClick();
    l->btnToolsNavigatorTableNextEventIDClick();
    // Past the last event nothing changes.
    EXPECT_EQ(W()->Document->SelectedEventID(), 3);
    l->btnToolsNavigatorTablePrevEventIDClick();
    EXPECT_EQ(W()->Document->SelectedEventID(), 2);
}

TEST_F(TablesWindow, NextByIDWithTheCardFilterSkipsHiddenEvents)
{
    Load();
    TTableLinks *l = W()->TableLinks;
    l->FilterActive = [] { return true; };
    // The filtered table as a card filter hiding events 1 and 2 leaves it.
    T()->CLDS->SetKeySetFilter(
        QStringLiteral("ID"),
        std::make_shared<const std::unordered_set<qint32>>(std::unordered_set<qint32>{0, 3}));
    T()->CLDS->SetFilter(QString());
    ASSERT_EQ(T()->CLDS->RecordCount(), 2);
    W()->ShowShockEvent(0);
    l->btnToolsNavigatorTableNextEventIDClick();
    EXPECT_EQ(W()->Document->SelectedEventID(), 3);
    EXPECT_EQ(ID(T()->CLDS), 3);
    EXPECT_EQ(ID(T()->ClientDataSet4), 3);
    // At the last shown event nothing happens.
    l->btnToolsNavigatorTableNextEventIDClick();
    EXPECT_EQ(W()->Document->SelectedEventID(), 3);
    l->btnToolsNavigatorTablePrevEventIDClick();
    EXPECT_EQ(W()->Document->SelectedEventID(), 0);
    // The buttons beside the all-shocks table step the filtered table while the filter is on.
    l->btnToolsNavigatorTableNextEvent->click();
    EXPECT_EQ(W()->Document->SelectedEventID(), 3);
}

TEST_F(TablesWindow, ACellClickShowsItsRowsEvent)
{
    Load();
    TDataGrid *g = Grid1();
    const QRect cell = g->visualRect(g->model()->index(2, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(W()->Document->SelectedEventID(), 2);
    EXPECT_EQ(ID(T()->CLDS), 2);
}

// The next file: the titles the user made bold stay bold in all four tables, and a click on
// the title sorts the new table descending.
TEST_F(TablesWindow, ALoadKeepsTheSortMemoryAndTheBoldTitles)
{
    Load();
    ClickTitle(Grid1(), QStringLiteral("ToT max"));
    W()->actSetViewOverviewExecute();
    ClickTitle(W()->DBGrid2, QStringLiteral("Humidity"));
    ClickTitle(W()->DBGrid8, QStringLiteral("Battery"));
    const int column = Grid1()->Model()->ColumnOfField(QStringLiteral("ToT max"));

    const QString path = Recording().Save(Dir, QStringLiteral("again.joltek"));
    ASSERT_EQ(H->OpenThroughDialog(path), true);
    TMainWindowHarness::Spin(50);
    EXPECT_EQ(W()->TableLinks->SortMemories().iSortColShocks, column);
    const std::pair<TDataGrid *, const char *> bold[] = {{Grid1(), "ToT max"},
                                                         {Filtered(), "ToT max"},
                                                         {W()->DBGrid2, "Humidity"},
                                                         {W()->DBGrid8, "Battery"}};
    for (const auto &[grid, field] : bold) {
        EXPECT_TRUE(Bold(grid, QString::fromLatin1(field))) << grid->objectName().toStdString();
        for (int c = 0; c < grid->Model()->columnCount(); ++c) {
            if (c != grid->Model()->ColumnOfField(QString::fromLatin1(field))) {
                EXPECT_FALSE(Bold(grid, grid->ColumnFieldNames()[c]))
                    << grid->objectName().toStdString() << " " << c;
            }
        }
    }
    W()->actSetViewShockExecute();
    ClickTitle(Grid1(), QStringLiteral("ToT max"));
    EXPECT_EQ(T()->ClientDataSet4->IndexName(), "DBCSMDesc");
    EXPECT_TRUE(Bold(Grid1(), QStringLiteral("ToT max")));
}

TEST_F(TablesWindow, AnEmptyTableChangesNothing)
{
    Load(false);
    W()->actSetViewOverviewExecute();
    ASSERT_EQ(T()->cldsSensorsGridBattery->RecordCount(), 0);
    Cursor()->SetXValue(45000.25);
    const int selected = W()->Document->SelectedEventID();
    Release(W()->DBGrid8, Qt::Key_Down);
    Wheel(W()->DBGrid8, -120);
    W()->TableLinks->btnBatteryTableNext->click();
    W()->TableLinks->btnBatteryTablePrev->click();
    W()->TableLinks->dbgBatteryTitleCellsClick(1);
    W()->TableLinks->dbgShowClickedBatteryRow(0);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), 45000.25);
    EXPECT_EQ(W()->Document->SelectedEventID(), selected);

    // Shock tables without rows: no event is shown, no sort is set.
    for (TClientDataSet *t : {T()->ClientDataSet4, T()->CLDS}) {
        t->SetFilter(QStringLiteral("ID < 0"));
        t->SetFiltered(true);
        ASSERT_EQ(t->RecordCount(), 0);
    }
    for (TDataGrid *g : {Grid1(), Filtered()}) {
        Release(g, Qt::Key_Down);
        Wheel(g, -120);
        W()->TableLinks->dbgShocksTitleCellsClick(g, 2);
        W()->TableLinks->dbgShowClickedShockEvent(g, 0);
    }
    W()->TableLinks->btnToolsNavigatorTableNextEvent->click();
    W()->TableLinks->btnToolsNavigatorFilteredNextEvent->click();
    EXPECT_EQ(W()->Document->SelectedEventID(), selected);
    EXPECT_EQ(T()->ClientDataSet4->IndexName(), "TimestampASC");
}

TEST_F(TablesWindow, ColumnsWidenToWhatTheyPaintAndNeverNarrow)
{
    Load();
    TDataGrid *g = W()->DBGrid2;
    W()->actSetViewOverviewExecute();
    const int rh = g->Model()->ColumnOfField(QStringLiteral("Humidity"));
    const int temp = g->Model()->ColumnOfField(QStringLiteral("Temp."));
    for (int c = 0; c < g->Model()->columnCount(); ++c)
        EXPECT_GE(g->columnWidth(c), c == 0 ? 30 : g->TitleWidth(c)) << c;
    g->setColumnWidth(rh, 10);
    g->setColumnWidth(temp, 10);
    g->grab();
    QCoreApplication::processEvents();
    const QFontMetrics fm(g->font());
    // "45 %RH" and friends without an icon need 6 + text; temperatures 22 + text.
    EXPECT_GE(g->columnWidth(rh), 6 + fm.horizontalAdvance(QStringLiteral("55 %RH")));
    EXPECT_GE(g->columnWidth(temp), 22 + fm.horizontalAdvance(QStringLiteral("23")));
    const int wide = g->columnWidth(rh);
    g->grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(g->columnWidth(rh), wide);
}

// The widths shared by the grids fitted together are the widths each text has on its own, and
// a grid of another font measures for itself: the columns come out as each grid alone fits them.
TEST_F(TablesWindow, SharedTextWidthsFitTheColumnsAsEachGridAlone)
{
    Load();
    const QFont f = Grid1()->font();
    const QFontMetrics fm(f);
    TTextWidths widths(f);
    for (const char *text :
         {"", "0", "1", "11", "1,11", "7.25", "-12.5", "2024-03-01 10:00:00", "WAVA", "Te", "ffi",
          "55 %RH", "\u00b0C", "\u00e4\u00f6\u00fc", "\u65e5\u672c", "1", "WAVA"}) {
        const QString s = QString::fromUtf8(text);
        EXPECT_EQ(widths.Width(s), fm.horizontalAdvance(s)) << text;
    }

    const auto columns = [](TDataGrid *g) {
        std::vector<int> w;
        for (int c = 0; c < g->Model()->columnCount(); ++c)
            w.push_back(g->columnWidth(c));
        return w;
    };
    const std::vector<int> alone = columns(Grid1());
    const std::vector<int> filteredAlone = columns(Filtered());
    ASSERT_FALSE(alone.empty());
    Grid1()->FitColumnsToTitles();
    EXPECT_EQ(columns(Grid1()), alone);
    // Filled by the other grid first, as after a load.
    TTextWidths shared(f);
    Filtered()->FitColumnsToTitles(&shared);
    Grid1()->FitColumnsToTitles(&shared);
    EXPECT_EQ(columns(Filtered()), filteredAlone);
    EXPECT_EQ(columns(Grid1()), alone);
    // Widths of a far larger font are not this grid's.
    QFont big = f;
    big.setPixelSize(40);
    TTextWidths other(big);
    for (int r = 0; r < Grid1()->Model()->rowCount(); ++r)
        for (int c = 0; c < Grid1()->Model()->columnCount(); ++c)
            other.Width(Grid1()->Model()->index(r, c).data(Qt::DisplayRole).toString());
    Grid1()->FitColumnsToTitles(&other);
    EXPECT_EQ(columns(Grid1()), alone);
}

// A longer date pattern chosen on the Options page, as a user does: back in the Shock view,
// the Timestamp column shows every date and time whole, its grid line and the cell's margins
// included, so no row wraps to "17.04.2024 ...".
TEST_F(TablesWindow, TheTimestampColumnWidensForALongerDatePattern)
{
    Load();
    TDataGrid *g = Grid1();
    const int ts = g->Model()->ColumnOfField(QStringLiteral("Timestamp"));
    ASSERT_GE(ts, 0);

    QTest::mouseClick(W()->Ribbon->Ribbon()->ApplicationButton(), Qt::LeftButton);
    TBackstageView *backstage = W()->Backstage->View();
    ASSERT_TRUE(backstage->IsShown());
    QListWidget *pages = nullptr;
    for (QListWidget *l : backstage->findChildren<QListWidget *>())
        if (l->count() > 0 && l->item(0)->text() == QStringLiteral("Files"))
            pages = l;
    ASSERT_NE(pages, nullptr);
    const QList<QListWidgetItem *> options =
        pages->findItems(QStringLiteral("Options"), Qt::MatchExactly);
    ASSERT_EQ(options.size(), 1);
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pages->visualItemRect(options.front()).center());
    QComboBox *format = W()->Options->cmbSettingsDateTimeFormat;
    ASSERT_TRUE(format->isVisible());
    QTest::mouseClick(format, Qt::LeftButton);
    QWidget *list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    // The last pattern of the list.
    QTest::keyClick(format->view(), Qt::Key_End);
    QTest::keyClick(format->view(), Qt::Key_Return);
    ASSERT_EQ(format->currentText(), QStringLiteral("dd.mm.yyyy"));
    QToolButton *back = nullptr;
    for (QToolButton *b : backstage->findChildren<QToolButton *>())
        if (b->text().endsWith(QStringLiteral("Back")))
            back = b;
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(g->isVisible());
    TMainWindowHarness::Spin(100);

    // The text as the grid lays it out, in fractions of a pixel, between the cell's margins;
    // the cell is the column less its grid line.
    const QFontMetricsF fm(g->font());
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const int gridLine = g->showGrid() ? 1 : 0;
    for (int r = 0; r < g->Model()->rowCount(); ++r) {
        const QString text = g->Model()->index(r, ts).data(Qt::DisplayRole).toString();
        ASSERT_TRUE(text.contains(QStringLiteral(".2024 "))) << text.toStdString();
        EXPECT_GE(g->columnWidth(ts), fm.horizontalAdvance(text) + 2 * margin + gridLine)
            << text.toStdString();
    }
}

} // namespace

TEST_F(TablesWindow, BatteryStepsMoveTheSensorsCursorInEveryView)
{
    Load(); // the Shock view is shown
    ASSERT_TRUE(W()->Ribbon->actSetViewShock->isChecked());
    TClientDataSet *b = T()->cldsSensorsGridBattery;
    const auto stamp = [b] { return b->FieldByName(QStringLiteral("Timestamp"))->AsFloat(); };
    b->First();
    Release(W()->DBGrid8, Qt::Key_Down);
    EXPECT_EQ(b->RecNo(), 2);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), stamp());
    Wheel(W()->DBGrid8, -120);
    EXPECT_EQ(b->RecNo(), 3);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), stamp());
    W()->TableLinks->btnBatteryTablePrev->click();
    EXPECT_EQ(b->RecNo(), 2);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), stamp());

    // A click on a row still moves it only in the Sensors view.
    const double before = Cursor()->XValue();
    b->Last();
    W()->TableLinks->dbgShowClickedBatteryRow(b->RecNo() - 1);
    EXPECT_DOUBLE_EQ(Cursor()->XValue(), before);
}

namespace
{

// What the window shows of pWidget: the pixels of its window's backing store, not a fresh
// paint, so what an earlier paint left behind is still there.
QImage OnScreen(QWidget *pWidget)
{
    QWidget *top = pWidget->window();
    const QPoint at = pWidget->mapTo(top, QPoint(0, 0));
    QScreen *screen = top->screen();
    if (!screen || !top->windowHandle())
        return QImage();
    return screen
        ->grabWindow(top->windowHandle()->winId(), at.x(), at.y(), pWidget->width(),
                     pWidget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The first look at the right-hand columns of the demo's Sensors table, by clicks into the
// scroll bar's track: each text and icon lies inside its own cell, so the table on screen is
// the table as it paints afresh, with no glyph left over a neighbouring cell.
TEST(SensorsTableScrolledSideways, EveryCellKeepsItsTextInside)
{
    TMainWindowHarness h;
    TZulMainForm &w = *h.Window;
    w.setWindowState(Qt::WindowNoState);
    w.resize(1100, 700);
    TMainWindowHarness::Spin(50);
    ASSERT_EQ(h.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    QTest::mouseClick(w.Ribbon->dxBarLargeShockView, Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    QTest::mouseClick(w.Ribbon->dxBarOverview, Qt::LeftButton);
    TMainWindowHarness::Spin(200);
    TDataGrid *g = w.DBGrid2;
    ASSERT_TRUE(g->isVisible());
    QScrollBar *bar = g->horizontalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);

    // Into the track just left of the right-hand arrow: one page to the right per click.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect addLine = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                       QStyle::SC_ScrollBarAddLine, bar);
    const QPoint track(addLine.isValid() ? addLine.left() - 3 : bar->width() - 3,
                       bar->height() / 2);
    int iSteps = 0;
    for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i) {
        const int before = bar->value();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, track);
        TMainWindowHarness::Spin(150);
        if (bar->value() == before)
            break;
        ++iSteps;
        SCOPED_TRACE(testing::Message() << "after " << iSteps << " clicks");
        const QImage shown = OnScreen(g->viewport());
        ASSERT_FALSE(shown.isNull());
        const QImage fresh = g->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        // The columns whose pixels differ from a fresh paint.
        QStringList differing;
        for (int c = 0; c < g->Model()->columnCount(); ++c) {
            const int x0 = g->columnViewportPosition(c);
            if (x0 + g->columnWidth(c) <= 0 || x0 >= shown.width())
                continue;
            bool bDiffers = false;
            for (int x = std::max(0, x0);
                 !bDiffers && x < std::min(shown.width(), x0 + g->columnWidth(c)); ++x)
                for (int y = 0; !bDiffers && y < shown.height(); ++y)
                    bDiffers = shown.pixel(x, y) != fresh.pixel(x, y);
            if (bDiffers)
                differing << g->Model()->headerData(c, Qt::Horizontal).toString();
        }
        EXPECT_TRUE(differing.isEmpty()) << differing.join(", ").toStdString();
    }
    EXPECT_GE(iSteps, 1);
}
