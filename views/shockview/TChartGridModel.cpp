/*
 * Serves a read-only table over chart series through Qt's model interface. Bind replaces the
 * columns inside a model reset and caches the longest series' point count, which sets the row
 * count until the next Bind; cells read their values from the series only when they are asked for.
 * Header rows and column 0 get centred text on grey, header rows are bold, and only data rows can
 * be selected.
 */
#include "TChartGridModel.h"

#include "TSeriesSearch.h"
#include "ToolkitFormat.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <cmath>
#include <qcustomplot.h>

TChartGridModel::TChartGridModel(QObject *pParent) : QAbstractTableModel(pParent) {}

void TChartGridModel::Bind(const QList<TColumn> &Columns)
{
    beginResetModel();
    FColumns = Columns;
    // rowCount reads this cached count, so a series that grows later shows only its first FPoints
    // points until Bind runs again.
    FPoints = PointCount();
    endResetModel();
}

int TChartGridModel::PointCount() const
{
    int n = 0;
    for (const TColumn &c : FColumns)
        if (c.Series)
            n = std::max(n, ChartSeries::Count(c.Series));
    return n;
}

int TChartGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HeaderRows + FPoints;
}

int TChartGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + int(FColumns.size());
}

QString TChartGridModel::CellText(int iRow, int iColumn) const
{
    // iColumn may equal FColumns.size() because column 0 is the number column, so series columns
    // run from 1 to size.
    if (iRow < 0 || iRow >= HeaderRows + FPoints || iColumn < 0 || iColumn > FColumns.size())
        return {};
    if (iColumn == 0) {
        if (iRow == 1)
            return QStringLiteral("#");
        return iRow == 0 ? QString() : QString::number(PointOfRow(iRow));
    }
    const TColumn &c = FColumns[iColumn - 1];
    if (iRow == 0)
        return c.sTitle;
    if (iRow == 1)
        return c.sValueName;
    const int iPoint = PointOfRow(iRow);
    // A shorter series leaves blank cells below its last point, and a NaN value shows blank as
    // well.
    if (!c.Series || iPoint >= ChartSeries::Count(c.Series))
        return {};
    const double v = ChartSeries::Value(c.Series, iPoint);
    // Six decimals at most keep every value readable in a narrow column.
    return std::isnan(v) ? QString() : ToolkitFormat::FormatFloat(QStringLiteral("0.######"), v);
}

QVariant TChartGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool bHeader = IsHeaderRow(index.row()) || index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int((bHeader ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return bHeader ? QVariant(QBrush(QColor(0xF0, 0xF0, 0xF0))) : QVariant();
    case Qt::FontRole:
        if (IsHeaderRow(index.row())) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags TChartGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Read-only; header rows cannot be selected.
    return IsHeaderRow(index.row()) ? Qt::ItemIsEnabled
                                    : (Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}
