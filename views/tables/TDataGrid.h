#pragma once
#include <QTableView>

class TClientDataSet;
class TDataSetTableModel;

// A read-only data-aware table of the window: one column per field of its dataset, one
// row per record of the dataset's current view, whole-row selection that follows the
// dataset's cursor.
class TDataGrid : public QTableView
{
    Q_OBJECT
public:
    TDataGrid(TClientDataSet *pDataSet, const QString &sName, QWidget *pParent = nullptr);

    TClientDataSet *DataSet() const;
    TDataSetTableModel *Model() const { return FModel; }

    // Every column from the second on as wide as its title plus 6 pixels, the first 30, and
    // every column wider where its values need it (measured on the first and last
    // ValueSampleRows rows, which share their formats with the rest).
    void FitColumnsToTitles();
    static constexpr int ValueSampleRows = 200;
    // The width the widest shown value of a column needs, its cell's margins included; 0 for
    // an empty table.
    int ValueWidth(int iColumn) const;
    // The width a title needs in this grid's title font.
    int TitleWidth(int iColumn) const;

private:
    TDataSetTableModel *FModel;
};
