#pragma once
#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QMap>
#include <QPointer>
#include <vector>

class TClientDataSet;
class TField;

// Binds a dataset to item views (a read-only grid): one column per visible field with its
// display label, one row per record of the dataset's view (filter applied, in the active
// index's order), cells as the field's display text. The grid's current row and the dataset's
// current record follow each other through an attached selection model.
//
// While the dataset's controls are disabled the model announces nothing and keeps the row and
// column counts it last reported; reads of rows that no longer exist give empty values. When
// the controls are enabled again the model resets once.
class TDataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TRole {
        RawValueRole = Qt::UserRole + 1, // QVariant of the field's value (date-times as days)
        FieldNameRole,                   // header: the field's name
        FieldIndexRole                   // header: the field's index in the dataset
    };

    explicit TDataSetTableModel(TClientDataSet *DataSet, QObject *parent = nullptr);

    TClientDataSet *DataSet() const { return FDataSet; }
    // The field shown in a column; nullptr when out of range.
    TField *FieldOfColumn(int iColumn) const;
    // -1 when the field is not shown.
    int ColumnOfField(const QString &sFieldName) const;

    // The dataset's current record as a row (-1 when none).
    int CurrentRow() const;
    // Moves the dataset to a row; an out-of-range row does nothing.
    void SetCurrentRow(int iRow);
    // Keeps a view's current row and the dataset's current record together. One at a time;
    // nullptr detaches.
    void AttachSelectionModel(QItemSelectionModel *Selection);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Stores a header value for a role (e.g. a bold font for the sorted column); it stays until
    // the fields change.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void CurrentRowChanged(int iRow);

private:
    void Reset();
    void OnLayoutChanged();
    void OnDataSetChanged();
    void OnRecordChanged(int iRow);
    void OnCursorMoved();
    void OnSelectionCurrentChanged(const QModelIndex &Current, const QModelIndex &Previous);
    void SyncSelection();

    QPointer<TClientDataSet> FDataSet;
    QPointer<QItemSelectionModel> FSelection;
    std::vector<int> FColumns; // field index per column
    int FRowCount = 0;
    int FLastRow = -1;
    bool FSyncing = false;
    QMap<QPair<QString, int>, QVariant> FHeaderData; // (lower-case field name, role) -> value
};
