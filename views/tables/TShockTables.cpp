/*
 * Builds the dock's shock-table panel: two tool rows stacked above a page holder with the grid of
 * all shocks (Tables.ClientDataSet4) and the filtered grid (Tables.CLDS). ShowFiltered switches
 * the page and the tool row together, so each grid's buttons are shown only with that grid.
 */
#include "TShockTables.h"

#include "TDataGrid.h"
#include "TLoadedTables.h"

#include <QStackedWidget>
#include <QVBoxLayout>

TShockTables::TShockTables(TLoadedTables &Tables, QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlShockTables"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlShockTableTools = new QWidget(this);
    pnlShockTableTools->setObjectName(QStringLiteral("pnlShockTableTools"));
    pnlFilterTableTools = new QWidget(this);
    pnlFilterTableTools->setObjectName(QStringLiteral("pnlFilterTableTools"));
    // The filtered tools start hidden to match DBGrid1, the page put in front at the end.
    pnlFilterTableTools->hide();
    layout->addWidget(pnlShockTableTools);
    layout->addWidget(pnlFilterTableTools);
    FPages = new QStackedWidget(this);
    layout->addWidget(FPages, 1);
    DBGrid1 = new TDataGrid(Tables.ClientDataSet4, QStringLiteral("DBGrid1"), FPages);
    dbgFilteredShocks = new TDataGrid(Tables.CLDS, QStringLiteral("dbgFilteredShocks"), FPages);
    FPages->addWidget(DBGrid1);
    FPages->addWidget(dbgFilteredShocks);
    FPages->setCurrentWidget(DBGrid1);
}

void TShockTables::ShowFiltered(bool bFiltered)
{
    // The page and the two tool rows change in one call, so one tool row is visible at a time, the
    // one belonging to the page in front.
    FPages->setCurrentWidget(bFiltered ? dbgFilteredShocks : DBGrid1);
    pnlFilterTableTools->setVisible(bFiltered);
    pnlShockTableTools->setVisible(!bFiltered);
}
