#pragma once
#include <QWidget>

class QStackedWidget;
class TDataGrid;
class TLoadedTables;

// The dock's two shock tables: all events inside the navigator window, and those of them
// that also pass the card filter. One of the two is in front.
class TShockTables : public QWidget
{
    Q_OBJECT
public:
    TShockTables(TLoadedTables &Tables, QWidget *pParent = nullptr);

    TDataGrid *DBGrid1;           // all shocks
    TDataGrid *dbgFilteredShocks; // filtered shocks
    QWidget *pnlShockTableTools;
    QWidget *pnlFilterTableTools;

    // The filtered table in front (card filter on) or the table of all shocks.
    void ShowFiltered(bool bFiltered);

private:
    QStackedWidget *FPages;
};
