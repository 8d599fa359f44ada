/*
 * Links the event, sensor and battery grids to the document and to navigation callbacks. The
 * constructor wraps the sensor and battery grids in panels with Prev/Next tool rows and fills the
 * shock tables' tool rows. It then routes clicks, title clicks, key steps and wheel steps to
 * handlers that move a table's cursor and pass the result on through optional callbacks, each
 * called only when set. Shock handlers show the event and then make the other shock table locate
 * the document's selected event. Sorting picks one index name from the clicked grid for every
 * table that shares the sort, and FSort remembers the column for the bold titles. FContext is
 * shared by every grid's cell delegate and is refreshed on each file load.
 */
#include "TTableLinks.h"

#include "TClientDataSet.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TShockTables.h"
#include "TTableCellDelegate.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <QBoxLayout>
#include <QToolButton>

namespace
{

// The key field behind every ID read and Locate here.
const QString IDField = QStringLiteral("ID");

// Makes a flat, text-only button and appends it to pParent's layout, so pParent must already have
// one; ToolRow gives it one.
QToolButton *ToolButton(QWidget *pParent, const char *sName, const QString &sText,
                        const QString &sHint)
{
    auto *b = new QToolButton(pParent);
    b->setObjectName(QString::fromLatin1(sName));
    b->setText(sText);
    b->setToolTip(sHint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The grid keeps the focus, so the arrow keys go on working after a click here.
    b->setFocusPolicy(Qt::NoFocus);
    pParent->layout()->addWidget(b);
    return b;
}

// Gives pPanel a tight horizontal layout and returns the same panel, so the buttons can be
// appended to it.
QWidget *ToolRow(QWidget *pPanel)
{
    auto *layout = new QHBoxLayout(pPanel);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    return pPanel;
}

// Moves pGrid into a new panel under the grid's former parent, with a tool row on top and the grid
// stretched below. pTools receives that tool row for the caller's buttons.
QWidget *GridWithTools(TDataGrid *pGrid, const char *sName, QWidget *&pTools)
{
    auto *panel = new QWidget(pGrid->parentWidget());
    panel->setObjectName(QString::fromLatin1(sName));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pTools = ToolRow(new QWidget(panel));
    layout->addWidget(pTools);
    layout->addWidget(pGrid, 1);
    return panel;
}

} // namespace

TTableLinks::TTableLinks(TDocument *pDocument, TShockTables *pShockTables, TDataGrid *pSensors,
                         TDataGrid *pBattery, QObject *pParent)
    : QObject(pParent), FDocument(pDocument), FShockTables(pShockTables), FSensors(pSensors),
      FBattery(pBattery)
{
    // tools is reused: each GridWithTools call overwrites it with the new panel's tool row before
    // that row is named and filled.
    QWidget *tools = nullptr;
    pnlSensorTable = GridWithTools(pSensors, "pnlSensorTable", tools);
    pnlSensorTableTools = tools;
    tools->setObjectName(QStringLiteral("pnlSensorTableTools"));
    btnSensorTablePrev =
        ToolButton(tools, "btnSensorTablePrev", tr("< Prev"), tr("Prev. Readings"));
    btnSensorTableNext = ToolButton(tools, "btnSensorTableNext", tr("Next >"), tr("Next Readings"));
    // The stretch after the buttons keeps them packed at the left edge.
    static_cast<QBoxLayout *>(tools->layout())->addStretch(1);
    pnlBatteryTable = GridWithTools(pBattery, "pnlBatteryTable", tools);
    pnlBatteryTableTools = tools;
    tools->setObjectName(QStringLiteral("pnlBatteryTableTools"));
    btnBatteryTablePrev =
        ToolButton(tools, "btnBatteryTablePrev", tr("< Prev"), tr("Prev. Reading"));
    btnBatteryTableNext =
        ToolButton(tools, "btnBatteryTableNext", tr("Next >"), tr("Next Reading"));
    static_cast<QBoxLayout *>(tools->layout())->addStretch(1);

    // The shock tool rows are panels TShockTables already made; here they only get their layouts
    // and buttons.
    QWidget *filtered = ToolRow(pShockTables->pnlFilterTableTools);
    btnToolsNavigatorFilteredPrevEvent =
        ToolButton(filtered, "btnToolsNavigatorFilteredPrevEvent", tr("< Prev"), tr("Prev. Event"));
    btnToolsNavigatorFilteredNextEvent =
        ToolButton(filtered, "btnToolsNavigatorFilteredNextEvent", tr("Next >"), tr("Next Event"));
    static_cast<QBoxLayout *>(filtered->layout())->addStretch(1);
    cxButton16 = ToolButton(filtered, "cxButton16", tr("Filter Builder"), tr("Show Event Cards"));
    QWidget *all = ToolRow(pShockTables->pnlShockTableTools);
    btnToolsNavigatorTablePrevEvent =
        ToolButton(all, "btnToolsNavigatorTablePrevEvent", tr("< Prev"), tr("Prev. Event"));
    btnToolsNavigatorTableNextEvent =
        ToolButton(all, "btnToolsNavigatorTableNextEvent", tr("Next >"), tr("Next Event"));
    static_cast<QBoxLayout *>(all->layout())->addStretch(1);

    // Each Prev button steps by -1 and each Next button by +1 through the matching Step handler.
    connect(btnSensorTablePrev, &QToolButton::clicked, this, [this] { btnSensorTableStep(-1); });
    connect(btnSensorTableNext, &QToolButton::clicked, this, [this] { btnSensorTableStep(1); });
    connect(btnBatteryTablePrev, &QToolButton::clicked, this, [this] { btnBatteryTableStep(-1); });
    connect(btnBatteryTableNext, &QToolButton::clicked, this, [this] { btnBatteryTableStep(1); });
    connect(btnToolsNavigatorFilteredPrevEvent, &QToolButton::clicked, this,
            [this] { btnToolsNavigatorFilteredStep(-1); });
    connect(btnToolsNavigatorFilteredNextEvent, &QToolButton::clicked, this,
            [this] { btnToolsNavigatorFilteredStep(1); });
    connect(btnToolsNavigatorTablePrevEvent, &QToolButton::clicked, this,
            [this] { btnToolsNavigatorTableStep(-1); });
    connect(btnToolsNavigatorTableNextEvent, &QToolButton::clicked, this,
            [this] { btnToolsNavigatorTableStep(1); });

    // Both shock grids share the title and cell handlers, which receive the grid, so either grid
    // can lead.
    for (TDataGrid *g : {FShockTables->DBGrid1, FShockTables->dbgFilteredShocks}) {
        g->CellDelegate()->SetContext(&FContext);
        connect(g, &TDataGrid::TitleClicked, this,
                [this, g](int iColumn) { dbgShocksTitleCellsClick(g, iColumn); });
        connect(g, &TDataGrid::CellClicked, this,
                [this, g](int iRow) { dbgShowClickedShockEvent(g, iRow); });
    }
    // Every grid reports keyboard and wheel steps with itself as the argument, and all the
    // delegates read the one FContext.
    for (TDataGrid *g :
         {FShockTables->DBGrid1, FShockTables->dbgFilteredShocks, FSensors, FBattery}) {
        g->CellDelegate()->SetContext(&FContext);
        connect(g, &TDataGrid::KeyRowStep, this,
                [this, g](int iStep) { DBGridKeyPressUp(g, iStep); });
        connect(g, &TDataGrid::WheelRowStep, this,
                [this, g](int iStep) { DBGridMouseWheel(g, iStep); });
        // A rebuilt table keeps the bold title of the remembered column.
        connect(g->DataSet(), &TClientDataSet::DataSetChanged, this,
                &TTableLinks::UpdateSortedTitles);
        connect(g->DataSet(), &TClientDataSet::LayoutChanged, this,
                &TTableLinks::UpdateSortedTitles);
    }
    connect(FSensors, &TDataGrid::TitleClicked, this, &TTableLinks::dbgSensorsTitleCellsClick);
    connect(FSensors, &TDataGrid::CellClicked, this, &TTableLinks::dbgShowClickedSensorRow);
    connect(FBattery, &TDataGrid::TitleClicked, this, &TTableLinks::dbgBatteryTitleCellsClick);
    connect(FBattery, &TDataGrid::CellClicked, this, &TTableLinks::dbgShowClickedBatteryRow);

    // FContext must be filled before the first paint. Options, alarms and analog names come from
    // the document, so they are read again after each load.
    RefreshContext();
    connect(FDocument, &TDocument::OptionsChanged, this, &TTableLinks::RepaintGrids);
    connect(FDocument, &TDocument::AlarmDisplayChanged, this, &TTableLinks::RepaintGrids);
    // After a load the order matters: the analog names first, then the titles, which
    // SortedTitleColumn derives from those names, then the repaint.
    connect(FDocument, &TDocument::FileLoaded, this, [this] {
        RefreshContext();
        UpdateSortedTitles();
        RepaintGrids();
    });
}

// Points FContext at the document's options and alarms and copies the four analog names. An empty
// name takes its position's default, for example an empty sA3Name becomes "A3".
void TTableLinks::RefreshContext()
{
    FContext.pOptions = &FDocument->Options();
    FContext.pAlarms = &FDocument->Alarms();
    // The names the tables were built with.
    FContext.AnalogNames = QStringList{sA1Name, sA2Name, sA3Name, sA4Name};
    for (int a = 0; a < FContext.AnalogNames.size(); ++a)
        if (FContext.AnalogNames[a].isEmpty())
            FContext.AnalogNames[a] = QStringLiteral("A%1").arg(a + 1);
}

// Only schedules repaints; the delegates read FContext again when they paint.
void TTableLinks::RepaintGrids()
{
    for (TDataGrid *g :
         {FShockTables->DBGrid1, FShockTables->dbgFilteredShocks, FSensors, FBattery})
        g->viewport()->update();
}

// Returns false, without moving, for a null, inactive or empty table. Otherwise it asks the table
// to move by iStep and returns true.
bool TTableLinks::MoveRows(TClientDataSet *pTable, int iStep)
{
    if (!pTable || !pTable->Active() || pTable->RecordCount() == 0)
        return false;
    pTable->MoveBy(iStep);
    return true;
}

// Returns -1 for a null, inactive or empty table, for no current record (RecNo <= 0), for no ID
// field, or for a null ID. Otherwise it returns the current row's ID.
int TTableLinks::CurrentID(TClientDataSet *pTable)
{
    if (!pTable || !pTable->Active() || pTable->RecordCount() == 0 || pTable->RecNo() <= 0)
        return -1;
    const TField *f = pTable->FindField(IDField);
    return f && !f->IsNull() ? f->AsInteger() : -1;
}

// Only IDs inside EventList's range reach ShowShockEvent, so a -1 from CurrentID is dropped here.
void TTableLinks::Show(int iEventID)
{
    if (iEventID >= 0 && iEventID < EventList.Count() && ShowShockEvent)
        ShowShockEvent(iEventID);
}

// Moves pTable's cursor to the document's selected event; pTable must not be null. A negative
// selection or an inactive table leaves the cursor where it is.
void TTableLinks::LocateSelected(TClientDataSet *pTable)
{
    const int id = FDocument->SelectedEventID();
    if (id >= 0 && pTable->Active())
        pTable->Locate(IDField, id);
}

// ---------------------------------------------------------------------------------------
// Sorting

bool TTableLinks::SortBy(TDataGrid *pGrid, int iColumn, const std::vector<TClientDataSet *> &Tables)
{
    // A column out of range, or a field for which SortIndexBase gives no base, leaves every
    // table's order unchanged and returns false.
    const QStringList fields = pGrid->ColumnFieldNames();
    if (iColumn < 0 || iColumn >= fields.size())
        return false;
    const QString base = SortIndexBase(fields[iColumn], FContext.AnalogNames);
    if (base.isEmpty())
        return false;
    // Decided once, from the clicked table, so that tables sharing a sort stay together.
    const QString next = NextSortIndexName(pGrid->DataSet()->IndexName(), base);
    // An inactive table, or one without the index, keeps its order; the result is still true.
    for (TClientDataSet *t : Tables)
        if (t->Active() && t->IndexDefs().Find(next))
            t->SetIndexName(next);
    return true;
}

// Bolds the title of the column that SortedTitleColumn derives from the remembered column index
// and the grid's field names.
void TTableLinks::UpdateSortedTitle(TDataGrid *pGrid, int iSortCol)
{
    pGrid->SetSortedTitle(
        SortedTitleColumn(iSortCol, pGrid->ColumnFieldNames(), FContext.AnalogNames));
}

// Both shock grids take the shock sort column, since a shock sort is applied to both tables.
void TTableLinks::UpdateSortedTitles()
{
    UpdateSortedTitle(FShockTables->DBGrid1, FSort.iSortColShocks);
    UpdateSortedTitle(FShockTables->dbgFilteredShocks, FSort.iSortColShocks);
    UpdateSortedTitle(FSensors, FSort.iSortColSensors);
    UpdateSortedTitle(FBattery, FSort.iSortColBattery);
}

void TTableLinks::dbgShocksTitleCellsClick(TDataGrid *pGrid, int iColumn)
{
    TClientDataSet *clicked = pGrid->DataSet();
    // A click on an inactive or empty table is ignored, and the remembered column stays the same.
    if (!clicked->Active() || clicked->RecordCount() == 0)
        return;
    TClientDataSet *all = FShockTables->DBGrid1->DataSet();
    TClientDataSet *filtered = FShockTables->dbgFilteredShocks->DataSet();
    // The filtered table and the table of all shocks both take the index chosen from the clicked
    // grid's current one.
    if (!SortBy(pGrid, iColumn, {filtered, all}))
        return;
    FSort.iSortColShocks = iColumn;
    UpdateSortedTitles();
    clicked->First();
    FShockTables->DBGrid1->setCurrentIndex(
        FShockTables->DBGrid1->model()->index(FShockTables->DBGrid1->Model()->CurrentRow(), 0));
    // The first row's event is shown, and then the other shock table locates the document's
    // selected event.
    Show(CurrentID(clicked));
    LocateSelected(clicked == all ? filtered : all);
}

void TTableLinks::dbgSensorsTitleCellsClick(int iColumn)
{
    TClientDataSet *t = FSensors->DataSet();
    // Short-circuit: the sort is only tried on an active table with rows.
    if (!t->Active() || t->RecordCount() == 0 || !SortBy(FSensors, iColumn, {t}))
        return;
    FSort.iSortColSensors = iColumn;
    UpdateSortedTitles();
    t->First();
    // Row 0 is selected to match First(), and then the sensor cursor is synced with the grid.
    FSensors->setCurrentIndex(FSensors->model()->index(0, 0));
    if (SyncSensorsCursorWithGrid)
        SyncSensorsCursorWithGrid();
}

void TTableLinks::dbgBatteryTitleCellsClick(int iColumn)
{
    TClientDataSet *t = FBattery->DataSet();
    // Unlike the sensor table, an empty active battery table still sorts and remembers the column;
    // only the move to the first row needs rows.
    if (!t->Active() || !SortBy(FBattery, iColumn, {t}))
        return;
    FSort.iSortColBattery = iColumn;
    UpdateSortedTitles();
    if (t->RecordCount() == 0)
        return;
    t->First();
    FBattery->setCurrentIndex(FBattery->model()->index(0, 0));
    if (SyncBatteryCursorWithGrid)
        SyncBatteryCursorWithGrid();
}

// ---------------------------------------------------------------------------------------
// Clicks, keys and wheel

void TTableLinks::dbgShowClickedShockEvent(TDataGrid *pGrid, int iRow)
{
    // The ID is read from row iRow itself, not from the table's cursor. A row outside the table,
    // or one with a null ID, does nothing.
    TClientDataSet *t = pGrid->DataSet();
    if (!t->Active() || iRow < 0 || iRow >= t->RecordCount())
        return;
    const TField *f = t->FindField(IDField);
    if (f && !f->IsNullAt(iRow) && MoveViewToSelectedShockEvent)
        MoveViewToSelectedShockEvent(f->ValueAt(iRow).toInt());
}

void TTableLinks::dbgShowClickedSensorRow(int iRow)
{
    TClientDataSet *t = FSensors->DataSet();
    // Only checks that the row lies inside an active table; the row number is not passed on.
    if (t->Active() && iRow >= 0 && iRow < t->RecordCount() && SyncSensorsCursorWithGrid)
        SyncSensorsCursorWithGrid();
}

void TTableLinks::dbgShowClickedBatteryRow(int iRow)
{
    TClientDataSet *t = FBattery->DataSet();
    if (t->Active() && iRow >= 0 && iRow < t->RecordCount() && SyncBatteryCursorWithGrid)
        SyncBatteryCursorWithGrid();
}

// The shared step for keys, for sensor and battery wheel steps and for the Prev/Next buttons: it
// moves the table, then lets the rest of the program follow the grid that moved.
void TTableLinks::DBGridKeyPressUp(TDataGrid *pGrid, int iStep)
{
    if (!MoveRows(pGrid->DataSet(), iStep))
        return;
    // A shock step shows the new current event and makes the opposite shock table locate the
    // selected one.
    if (pGrid == FShockTables->DBGrid1 || pGrid == FShockTables->dbgFilteredShocks) {
        Show(CurrentID(pGrid->DataSet()));
        LocateSelected(pGrid == FShockTables->DBGrid1 ? FShockTables->dbgFilteredShocks->DataSet()
                                                      : FShockTables->DBGrid1->DataSet());
    } else if (pGrid == FSensors) {
        if (SyncSensorsCursorWithGrid)
            SyncSensorsCursorWithGrid();
    } else if (pGrid == FBattery) {
        // Stepping through the readings moves the cursor in every view, not only the
        // Sensors view, whenever the file has battery data.
        if (MoveCursorToBatteryRow)
            MoveCursorToBatteryRow();
    }
}

void TTableLinks::DBGridMouseWheel(TDataGrid *pGrid, int iStep)
{
    // On the filtered grid the view moves straight to the event, without Show, and neither table
    // locates the selection here.
    if (pGrid == FShockTables->dbgFilteredShocks) {
        if (MoveRows(pGrid->DataSet(), iStep) && MoveViewToSelectedShockEvent) {
            const int id = CurrentID(pGrid->DataSet());
            if (id >= 0)
                MoveViewToSelectedShockEvent(id);
        }
    } else if (pGrid == FShockTables->DBGrid1) {
        if (!MoveRows(pGrid->DataSet(), iStep))
            return;
        Show(CurrentID(pGrid->DataSet()));
        // Unlike a key step, both tables locate the selection, including DBGrid1, the grid that
        // moved.
        LocateSelected(FShockTables->DBGrid1->DataSet());
        LocateSelected(FShockTables->dbgFilteredShocks->DataSet());
    } else {
        // Sensor and battery wheel steps behave exactly like key steps.
        DBGridKeyPressUp(pGrid, iStep);
    }
}

// ---------------------------------------------------------------------------------------
// Buttons

void TTableLinks::btnSensorTableStep(int iStep)
{
    DBGridKeyPressUp(FSensors, iStep);
}

void TTableLinks::btnBatteryTableStep(int iStep)
{
    DBGridKeyPressUp(FBattery, iStep);
}

void TTableLinks::btnToolsNavigatorFilteredStep(int iStep)
{
    // Steps the filtered table, shows its current event, then makes both tables locate the
    // selected event.
    TClientDataSet *filtered = FShockTables->dbgFilteredShocks->DataSet();
    if (!MoveRows(filtered, iStep))
        return;
    Show(CurrentID(filtered));
    LocateSelected(filtered);
    LocateSelected(FShockTables->DBGrid1->DataSet());
}

void TTableLinks::btnToolsNavigatorTableStep(int iStep)
{
    // FilterActive is an optional callback; when it is not set the filter counts as off and the
    // step goes to DBGrid1.
    const bool filterOn = FilterActive && FilterActive();
    DBGridKeyPressUp(filterOn ? FShockTables->dbgFilteredShocks : FShockTables->DBGrid1, iStep);
}

void TTableLinks::btnToolsNavigatorTablePrevEventIDClick()
{
    StepByID(-1);
}

void TTableLinks::btnToolsNavigatorTableNextEventIDClick()
{
    StepByID(1);
}

// Steps to a neighbouring event ID in iDirection. Without the filter, selected 5 and direction -1
// give 4, which is accepted only if 4 is below EventList.Count() and Locate finds it in the table
// of all shocks.
void TTableLinks::StepByID(int iDirection)
{
    const int selected = FDocument->SelectedEventID();
    TClientDataSet *all = FShockTables->DBGrid1->DataSet();
    TClientDataSet *filtered = FShockTables->dbgFilteredShocks->DataSet();
    int target = -1;
    if (FilterActive && FilterActive()) {
        // One pass over the filtered table instead of one search per skipped ID.
        std::vector<int> held;
        const TField *f = filtered->Active() ? filtered->FindField(IDField) : nullptr;
        // Null IDs are skipped, and an inactive table or a missing ID field gives an empty list.
        for (int r = 0; f && r < filtered->RecordCount(); ++r)
            if (!f->IsNullAt(r))
                held.push_back(f->ValueAt(r).toInt());
        const auto nearest = NearestHeldID(held, selected, iDirection, EventList.Count());
        // When NearestHeldID finds no ID for that direction, nothing moves.
        if (!nearest)
            return;
        target = *nearest;
        filtered->Locate(IDField, target);
    } else {
        target = selected + iDirection;
        // An event outside the navigator window is not in the table: the step ends there.
        if (target < 0 || target >= EventList.Count() || !all->Active() ||
            !all->Locate(IDField, target))
            return;
    }
    // The target is shown, then both tables locate the document's selected event.
    Show(target);
    LocateSelected(all);
    LocateSelected(filtered);
}
