#pragma once
#include "uTableRules.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QTableView>
#include <vector>

class TClientDataSet;
class TDataSetTableModel;
class TTableCellDelegate;

// The widths of texts in one font, each text laid out once. Grids fitted together share one:
// the shock table and the filtered shocks hold the same events, the sensor tables the same
// times and levels.
class TTextWidths
{
public:
    explicit TTextWidths(const QFont &Font) : FFont(Font), FMetrics(Font) {}
    const QFont &Font() const { return FFont; }
    // What QFontMetrics::horizontalAdvance gives sText in the font.
    int Width(const QString &sText);

private:
    QFont FFont;
    QFontMetrics FMetrics;
    QHash<QString, int> FWidths;
};

// A read-only data-aware table of the window: one column per field of its dataset, one
// row per record of the dataset's current view, whole-row selection that follows the
// dataset's cursor. The grid's own keyboard and wheel navigation never acts: arrow keys (on
// release) and wheel notches are announced as row steps, and whoever owns the grid moves the
// dataset.
class TDataGrid : public QTableView
{
    Q_OBJECT
public:
    TDataGrid(TClientDataSet *pDataSet, const QString &sName, QWidget *pParent = nullptr);

    TClientDataSet *DataSet() const;
    TDataSetTableModel *Model() const { return FModel; }

    // Every column from the second on as wide as its title plus 6 pixels, the first 30, and
    // every column wider where its values need it (measured on the first and last
    // ValueSampleRows rows, which share their formats with the rest). pWidths: texts already
    // measured by other grids, used when it is for this grid's font.
    void FitColumnsToTitles(TTextWidths *pWidths = nullptr);
    static constexpr int ValueSampleRows = 200;
    // The width the widest shown value of a column needs, its cell's margins included; 0 for
    // an empty table.
    int ValueWidth(int iColumn) const;
    int ValueWidth(int iColumn, TTextWidths &Widths) const;
    // The width a title needs in this grid's title font.
    int TitleWidth(int iColumn) const;

    TTableCellDelegate *CellDelegate() const { return FDelegate; }
    // A painted cell needs the column at least this wide; applied after the paint, never
    // narrowing.
    void NoteNeededWidth(int iColumn, int iWidth);
    // The bold title of the sorted column; -1 for none.
    void SetSortedTitle(int iColumn);
    int SortedTitle() const { return FSortedTitle; }
    // The field names of the columns, in column order.
    QStringList ColumnFieldNames() const;

signals:
    // Rows to move: +n forward, -n back.
    void KeyRowStep(int iStep);
    void WheelRowStep(int iStep);
    void TitleClicked(int iColumn);
    void CellClicked(int iRow);

protected:
    void keyPressEvent(QKeyEvent *pEvent) override;
    void keyReleaseEvent(QKeyEvent *pEvent) override;
    void wheelEvent(QWheelEvent *pEvent) override;

private:
    void ApplyNeededWidths();

    TDataSetTableModel *FModel;
    TTableCellDelegate *FDelegate;
    std::vector<int> FNeededWidths;
    bool FWidthsPending = false;
    int FSortedTitle = -1;
    TWheelSteps FWheel;
};
