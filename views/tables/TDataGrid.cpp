#include "TDataGrid.h"

#include "TClientDataSet.h"
#include "TDataSetTableModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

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

int TDataGrid::ValueWidth(int iColumn) const
{
    const int rows = FModel->rowCount();
    const QFontMetrics fm(font());
    int widest = 0;
    const auto measure = [&](int r) {
        const QString text = FModel->index(r, iColumn).data(Qt::DisplayRole).toString();
        widest = std::max(widest, fm.horizontalAdvance(text));
    };
    for (int r = 0; r < std::min(rows, ValueSampleRows); ++r)
        measure(r);
    for (int r = std::max(ValueSampleRows, rows - ValueSampleRows); r < rows; ++r)
        measure(r);
    if (widest == 0)
        return 0;
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return widest + 2 * margin + 4;
}

void TDataGrid::FitColumnsToTitles()
{
    const int n = FModel->columnCount();
    for (int c = 0; c < n; ++c) {
        const int title = c == 0 ? 30 : TitleWidth(c) + 6;
        setColumnWidth(c, std::max(title, ValueWidth(c)));
    }
    viewport()->update();
}
