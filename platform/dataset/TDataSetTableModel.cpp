/*
 * Presents a TClientDataSet to Qt item views as a read-only table: columns are the dataset's
 * visible fields, rows are its records. Dataset signals drive the model. Layout and data changes
 * rebuild the cached column list and row count, a record change repaints one row, and cursor moves
 * are pushed into an attached selection model. A change of the view's current index moves the
 * dataset's record number in the other direction. FSyncing stops the two directions from feeding
 * each other, and FLastRow makes CurrentRowChanged fire only on a real change.
 */
#include "TDataSetTableModel.h"
#include "TClientDataSet.h"
#include <QtGlobal>

TDataSetTableModel::TDataSetTableModel(TClientDataSet *DataSet, QObject *parent)
    : QAbstractTableModel(parent), FDataSet(DataSet)
{
    if (DataSet) {
        connect(DataSet, &TClientDataSet::LayoutChanged, this,
                &TDataSetTableModel::OnLayoutChanged);
        connect(DataSet, &TClientDataSet::DataSetChanged, this,
                &TDataSetTableModel::OnDataSetChanged);
        connect(DataSet, &TClientDataSet::RecordChanged, this,
                &TDataSetTableModel::OnRecordChanged);
        connect(DataSet, &TClientDataSet::CursorMoved, this, &TDataSetTableModel::OnCursorMoved);
        // A destroyed dataset triggers the same reset as a layout change, so views are rebuilt
        // when it goes away.
        connect(DataSet, &QObject::destroyed, this, &TDataSetTableModel::OnLayoutChanged);
    }
    // Columns and rows must be cached before a view first asks. FLastRow is seeded so that the
    // first cursor move reports only an actual change.
    Reset();
    FLastRow = CurrentRow();
}

void TDataSetTableModel::Reset()
{
    // Counts are cleared first, so a missing or inactive dataset leaves an empty table.
    FColumns.clear();
    FRowCount = 0;
    if (!FDataSet || !FDataSet->Active())
        return;
    // FColumns maps a column number to a field index and skips hidden fields. With fields 0, 1 and
    // 2 and field 1 hidden it is {0, 2}, so column 1 shows field 2.
    for (int i = 0; i < FDataSet->FieldCount(); ++i)
        if (FDataSet->Fields(i)->Visible())
            FColumns.push_back(i);
    // The row count stays fixed until the next Reset, which is why data() also checks the live
    // RecordCount.
    FRowCount = FDataSet->RecordCount();
}

TField *TDataSetTableModel::FieldOfColumn(int iColumn) const
{
    if (!FDataSet || iColumn < 0 || size_t(iColumn) >= FColumns.size())
        return nullptr;
    const int field = FColumns[size_t(iColumn)];
    // The stored index is checked against the live field count, which can shrink before the next
    // Reset.
    if (field >= FDataSet->FieldCount())
        return nullptr;
    return FDataSet->Fields(field);
}

int TDataSetTableModel::ColumnOfField(const QString &sFieldName) const
{
    // Case-insensitive search over shown columns only; the first match wins.
    for (size_t c = 0; c < FColumns.size(); ++c) {
        const TField *f = FieldOfColumn(int(c));
        if (f && f->FieldName().compare(sFieldName, Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

int TDataSetTableModel::CurrentRow() const
{
    if (!FDataSet || !FDataSet->Active())
        return -1;
    // RecNo counts from 1, so record 1 is row 0.
    return FDataSet->RecNo() - 1;
}

void TDataSetTableModel::SetCurrentRow(int iRow)
{
    // The bound is the live record count, not the cached FRowCount.
    if (!FDataSet || !FDataSet->Active() || iRow < 0 || iRow >= FDataSet->RecordCount())
        return;
    FDataSet->SetRecNo(iRow + 1);
}

void TDataSetTableModel::AttachSelectionModel(QItemSelectionModel *Selection)
{
    // Only this model's connections to the previous selection model are dropped.
    if (FSelection)
        disconnect(FSelection, nullptr, this, nullptr);
    FSelection = Selection;
    if (Selection) {
        connect(Selection, &QItemSelectionModel::currentChanged, this,
                &TDataSetTableModel::OnSelectionCurrentChanged);
        // The newly attached view jumps to the dataset's current record at once.
        SyncSelection();
    }
}

int TDataSetTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : FRowCount;
}

int TDataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TDataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FRowCount)
        return QVariant();
    const TField *field = FieldOfColumn(index.column());
    // While controls are disabled the dataset may hold fewer rows than last announced.
    if (!field || index.row() >= FDataSet->RecordCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return field->DisplayTextAt(index.row());
    case Qt::EditRole:
    case RawValueRole:
        // Edit and raw-value roles both give the field's value rather than its display text.
        return field->ValueAt(index.row());
    case Qt::TextAlignmentRole:
        return IsNumericFieldType(field->DataType())
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers are 1-based record numbers, so row 0 shows 1.
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < FRowCount)
            return section + 1;
        return QVariant();
    }
    const TField *field = FieldOfColumn(section);
    if (!field)
        return QVariant();
    // A value stored by setHeaderData overrides the defaults below; the key is the lower-cased
    // field name plus the role.
    const auto it = FHeaderData.constFind(qMakePair(field->FieldName().toLower(), role));
    if (it != FHeaderData.constEnd())
        return it.value();
    switch (role) {
    case Qt::DisplayRole:
        return field->DisplayLabel();
    case FieldNameRole:
        return field->FieldName();
    case FieldIndexRole:
        return field->Index();
    default:
        return QVariant();
    }
}

bool TDataSetTableModel::setHeaderData(int section, Qt::Orientation orientation,
                                       const QVariant &value, int role)
{
    // Only horizontal sections can be set; vertical ones and out-of-range columns return false.
    const TField *field = orientation == Qt::Horizontal ? FieldOfColumn(section) : nullptr;
    if (!field)
        return false;
    // Kept by field name, so that a sort mark survives the dataset being rebuilt.
    const auto key = qMakePair(field->FieldName().toLower(), role);
    // An invalid QVariant deletes the override, so the default value returns.
    if (value.isValid())
        FHeaderData.insert(key, value);
    else
        FHeaderData.remove(key);
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is never set, so views cannot edit cells.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TDataSetTableModel::OnLayoutChanged()
{
    // A full reset, because column mapping and row count may both have changed and old indexes are
    // invalid.
    beginResetModel();
    Reset();
    endResetModel();
    // The reset drops the view's current index; this puts it back on the dataset's record.
    OnCursorMoved();
}

void TDataSetTableModel::OnDataSetChanged()
{
    beginResetModel();
    Reset();
    endResetModel();
    OnCursorMoved();
}

void TDataSetTableModel::OnRecordChanged(int iRow)
{
    // Rows past the cached count or a table without columns have no cells to repaint.
    if (iRow < 0 || iRow >= FRowCount || FColumns.empty())
        return;
    emit dataChanged(index(iRow, 0), index(iRow, int(FColumns.size()) - 1));
}

void TDataSetTableModel::OnCursorMoved()
{
    const int row = CurrentRow();
    // The view is moved before the signal, so listeners already see it on the new row.
    SyncSelection();
    if (row != FLastRow) {
        FLastRow = row;
        emit CurrentRowChanged(row);
    }
}

void TDataSetTableModel::SyncSelection()
{
    // setCurrentIndex emits currentChanged, which reaches OnSelectionCurrentChanged; the flag
    // turns that echo into a no-op.
    if (!FSelection || FSyncing)
        return;
    FSyncing = true;
    const int row = CurrentRow();
    if (row >= 0 && row < FRowCount && !FColumns.empty()) {
        // Keeps the view's column, clamped to range. No current index (column -1) gives 0, and
        // column 7 in a three-column table gives 2.
        const int column = qBound(0, FSelection->currentIndex().column(), int(FColumns.size()) - 1);
        // Nothing is done when the view is already on the row, so an existing selection within it
        // is kept.
        if (FSelection->currentIndex().row() != row)
            FSelection->setCurrentIndex(index(row, column), QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
    } else {
        // No current record or no cells: the view gets no current index.
        FSelection->clearCurrentIndex();
    }
    FSyncing = false;
}

void TDataSetTableModel::OnSelectionCurrentChanged(const QModelIndex &Current,
                                                   const QModelIndex &Previous)
{
    Q_UNUSED(Previous);
    // Ignores echoes of this model's own sync, indexes from another model and moves within the
    // same row.
    if (FSyncing || !Current.isValid() || Current.model() != this || Current.row() == CurrentRow())
        return;
    FSyncing = true;
    // A dataset that refuses to move throws; the failure is logged rather than passed to the view.
    try {
        SetCurrentRow(Current.row());
    } catch (const std::exception &e) {
        // The dataset could not move (a record being edited cannot be posted): the grid goes
        // back to the dataset's record.
        qWarning("Dataset cursor not moved: %s", e.what());
    }
    // The flag is cleared before SyncSelection, which returns early while it is set. The view is
    // then put back on whatever record the dataset actually holds.
    FSyncing = false;
    SyncSelection();
    // If the dataset's own cursor signal already reported the row during the move, FLastRow equals
    // it and no second signal goes out.
    const int row = CurrentRow();
    if (row != FLastRow) {
        FLastRow = row;
        emit CurrentRowChanged(row);
    }
}
