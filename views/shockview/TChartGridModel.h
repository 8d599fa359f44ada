#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

class QCPAbstractPlottable;

// The point table of a chart: column 0 the point number, then one column per series with
// the series' values. Rows 0 and 1 are header rows (series title, value name), so row r
// shows point r - 2. Values are read from the series when a cell is drawn, so binding a
// series of many thousand points costs nothing until it is scrolled through.
class TChartGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int HeaderRows = 2;

    struct TColumn {
        QPointer<QCPAbstractPlottable> Series;
        QString sTitle;
        QString sValueName;
    };

    explicit TChartGridModel(QObject *pParent = nullptr);

    // Binds the table to a chart's series (one column each, in this order).
    void Bind(const QList<TColumn> &Columns);
    const QList<TColumn> &Columns() const { return FColumns; }

    // The point shown in a row; -1 for a header row or a row outside the table.
    static int PointOfRow(int iRow) { return iRow >= HeaderRows ? iRow - HeaderRows : -1; }
    static bool IsHeaderRow(int iRow) { return iRow >= 0 && iRow < HeaderRows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The text of a cell as the table shows it.
    QString CellText(int iRow, int iColumn) const;

private:
    int PointCount() const;

    QList<TColumn> FColumns;
    int FPoints = 0;
};
