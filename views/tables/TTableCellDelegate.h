#pragma once
#include <QStyledItemDelegate>

struct TCellContext;
class TDataGrid;

// The one cell renderer of the event, sensor and battery tables: the grid's own drawing, or,
// for the columns with a unit, pattern or icon, the cell filled, its icon and its
// right-aligned text. The width each painted cell needs is handed to the grid, which widens
// its columns after the paint.
class TTableCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TTableCellDelegate(TDataGrid *pGrid);

    // What the cells are drawn from; nullptr: the grid's own drawing only.
    void SetContext(const TCellContext *pContext) { FContext = pContext; }

    void paint(QPainter *pPainter, const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override;

    // The fill behind a selected or focused row's cells.
    static QColor SelectionColor() { return QColor(192, 220, 192); }

private:
    TDataGrid *FGrid;
    const TCellContext *FContext = nullptr;
};
