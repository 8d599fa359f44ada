#include "TDataGrid.h"

#include "TClientDataSet.h"
#include "TDataSetTableModel.h"

#include <QFontMetrics>
#include <QHeaderView>

TDataGrid::TDataGrid(TClientDataSet *pDataSet, const QString &sName, QWidget *pParent)
    : QTableView(pParent), FModel(new TDataSetTableModel(pDataSet, this))
{
    setObjectName(sName);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);
    horizontalHeader()->setFont(f);
    setModel(FModel);
    FModel->AttachSelectionModel(selectionModel());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
}

TClientDataSet *TDataGrid::DataSet() const
{
    return FModel->DataSet();
}

int TDataGrid::TitleWidth(int iColumn) const
{
    const QString title = FModel->headerData(iColumn, Qt::Horizontal).toString();
    return QFontMetrics(horizontalHeader()->font()).horizontalAdvance(title);
}

void TDataGrid::FitColumnsToTitles()
{
    const int n = FModel->columnCount();
    for (int c = 1; c < n; ++c)
        setColumnWidth(c, TitleWidth(c) + 6);
    if (n > 0)
        setColumnWidth(0, 30);
    viewport()->update();
}
