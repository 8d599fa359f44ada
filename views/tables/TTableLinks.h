#pragma once
#include "uTableRules.h"

#include <QObject>
#include <functional>

class QToolButton;
class QWidget;
class TClientDataSet;
class TDataGrid;
class TDocument;
class TShockTables;

// What happens when the user works in the event, sensor and battery tables: the cell
// renderer's state, title-click sorting with the bold title, keys, wheel, cell clicks and the
// previous/next buttons. The shock tables follow the selected event; the sensors and battery
// tables drive the sensors chart's value cursor.
class TTableLinks : public QObject
{
    Q_OBJECT
public:
    TTableLinks(TDocument *pDocument, TShockTables *pShockTables, TDataGrid *pSensors,
                TDataGrid *pBattery, QObject *pParent = nullptr);

    // The sensors and battery tables with their tool panels, for their docks.
    QWidget *pnlSensorTable, *pnlBatteryTable;
    // Their tool rows, which also take the tables' "Export Table" buttons.
    QWidget *pnlSensorTableTools, *pnlBatteryTableTools;
    QToolButton *btnSensorTablePrev, *btnSensorTableNext;
    QToolButton *btnBatteryTablePrev, *btnBatteryTableNext;
    QToolButton *btnToolsNavigatorFilteredPrevEvent, *btnToolsNavigatorFilteredNextEvent;
    // Opens the card filter's builder, beside the table that the card filter fills.
    QToolButton *cxButton16;
    QToolButton *btnToolsNavigatorTablePrevEvent, *btnToolsNavigatorTableNextEvent;

    // From the window.
    std::function<void(int)> ShowShockEvent;
    std::function<void(int)> MoveViewToSelectedShockEvent;
    std::function<void()> SyncSensorsCursorWithGrid;
    std::function<void()> SyncBatteryCursorWithGrid;
    // The battery table's keys, wheel and buttons: the cursor follows while there is
    // battery data, whatever the view.
    std::function<void()> MoveCursorToBatteryRow;
    std::function<bool()> FilterActive;

    const TSortMemories &SortMemories() const { return FSort; }
    const TCellContext &CellContext() const { return FContext; }

    void dbgShocksTitleCellsClick(TDataGrid *pGrid, int iColumn);
    void dbgSensorsTitleCellsClick(int iColumn);
    void dbgBatteryTitleCellsClick(int iColumn);
    void dbgShowClickedShockEvent(TDataGrid *pGrid, int iRow);
    void dbgShowClickedSensorRow(int iRow);
    void dbgShowClickedBatteryRow(int iRow);
    void DBGridKeyPressUp(TDataGrid *pGrid, int iStep);
    void DBGridMouseWheel(TDataGrid *pGrid, int iStep);
    void btnSensorTableStep(int iStep);
    void btnBatteryTableStep(int iStep);
    void btnToolsNavigatorFilteredStep(int iStep);
    void btnToolsNavigatorTableStep(int iStep);
    void btnToolsNavigatorTablePrevEventIDClick();
    void btnToolsNavigatorTableNextEventIDClick();

private:
    void StepByID(int iDirection);
    // Moves a table by iStep rows; false for a table without rows.
    static bool MoveRows(TClientDataSet *pTable, int iStep);
    // The "ID" of the table's current row; -1 without one.
    static int CurrentID(TClientDataSet *pTable);
    void Show(int iEventID);
    void LocateSelected(TClientDataSet *pTable);
    // Sets the next index of the clicked column on the tables; false when it does not sort.
    bool SortBy(TDataGrid *pGrid, int iColumn, const std::vector<TClientDataSet *> &Tables);
    void UpdateSortedTitle(TDataGrid *pGrid, int iSortCol);
    void UpdateSortedTitles();
    void RefreshContext();
    void RepaintGrids();

    TDocument *FDocument;
    TShockTables *FShockTables;
    TDataGrid *FSensors, *FBattery;
    TSortMemories FSort;
    TCellContext FContext;
};
