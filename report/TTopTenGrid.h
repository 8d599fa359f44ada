#pragma once
#include <QString>
#include <QWidget>
#include <vector>

class QTableView;
class TClientDataSet;
class TDataSetTableModel;

// Widths of a table's columns widened evenly so that together they reach iMinTotal
// (integer division; the remainder is dropped). Unchanged at iMinTotal or more.
void WidenColumnsToFit(std::vector<int> &Widths, int iMinTotal);

// Column widths that show every text whole: each column as wide as its given width and as
// its widest text (ContentWidths, padding included), then widened evenly to iMinTotal.
std::vector<int> FitColumnWidths(const std::vector<int> &Widths,
                                 const std::vector<int> &ContentWidths, int iMinTotal);

// Column widths that fill iWidth: each column as wide as its text (ContentWidths), the room
// left over shared evenly; when the texts are wider than iWidth, every column gives up the
// same share of its width. The widths add up to iWidth (the last column takes the rest).
std::vector<int> ShareColumnWidths(const std::vector<int> &ContentWidths, int iWidth);

// The report's table of the ten most important shock events (the grid cxGrid1 with its
// view cxGrid1DBTableView1 on the top-ten table).
class TTopTenGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int GridHeight = 210;
    static constexpr int MinTotalWidth = 645;
    static constexpr int DefaultColumnWidth = 80;

    struct TColumn {
        QString sField;
        QString sCaption;
        QString sDisplayFormat; // two-section number pattern; empty: the field's own text
        int iWidth = 0;
        bool bSortedDescending = false;
    };

    explicit TTopTenGrid(TClientDataSet *pDataSet, QWidget *pParent = nullptr);

    QTableView *cxGrid1DBTableView1;
    TDataSetTableModel *Model() const { return FModel; }

    // Rebuilds the columns for the "Order By" choice and the IoT, acceleration and ToT
    // patterns, then sizes the grid.
    void BuildColumns(int iOrderBy, const QString &sIntDec, const QString &sAccDec,
                      const QString &sDBCDec);
    const std::vector<TColumn> &Columns() const { return FColumns; }
    // The text a cell shows; empty outside the table.
    QString CellText(int iRow, int iColumn) const;

    // For paper: the table drawn whole at the width it is given, every row and column, no
    // scroll bars, whatever size the window gave the grid; off again for the screen.
    void SetPrintLayout(bool bPrint);
    bool PrintLayout() const { return FPrint; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void paintEvent(QPaintEvent *pEvent) override;

private:
    void ApplyColumns();
    // Sizes the shown columns to their captions and values and the grid to its rows.
    void FitToContent();

    int PrintRowHeight() const;
    int PrintHeight() const;

    TDataSetTableModel *FModel;
    std::vector<TColumn> FColumns;
    bool FPrint = false;
    // The width that shows every column whole, from the last fitting; 0 before it.
    int FNeededWidth = 0;
};
