#include "TTableCellDelegate.h"

#include "DataSetTypes.h"
#include "TClientDataSet.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TStatusImages.h"
#include "uTableRules.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

TTableCellDelegate::TTableCellDelegate(TDataGrid *pGrid) : QStyledItemDelegate(pGrid), FGrid(pGrid)
{
}

void TTableCellDelegate::paint(QPainter *pPainter, const QStyleOptionViewItem &Option,
                               const QModelIndex &Index) const
{
    const TField *field = FContext ? FGrid->Model()->FieldOfColumn(Index.column()) : nullptr;
    const int row = Index.row();
    if (!field || row >= field->DataSet()->RecordCount() || field->IsNullAt(row)) {
        QStyledItemDelegate::paint(pPainter, Option, Index);
        return;
    }
    const bool numeric = IsNumericFieldType(field->DataType());
    const TCellLook look =
        CellLook(field->FieldName(), false, numeric ? field->AsFloatAt(row) : 0.0,
                 Index.data(Qt::DisplayRole).toString(), *FContext);
    if (look.Branch == TCellBranch::Default) {
        QStyledItemDelegate::paint(pPainter, Option, Index);
        return;
    }
    const QFontMetrics fm(FGrid->font());
    const int textWidth = fm.horizontalAdvance(look.sText);
    if (look.Branch == TCellBranch::Timestamp) {
        QStyledItemDelegate::paint(pPainter, Option, Index);
        // The grid's own drawing shows this text: the column needs what that drawing needs,
        // its margins and the grid line beside the cell included, or the text wraps at its
        // blank and only the date shows.
        // Measured without the cell's rectangle, which would wrap the text to fit it.
        QStyleOptionViewItem free;
        free.font = Option.font;
        free.fontMetrics = Option.fontMetrics;
        free.widget = Option.widget;
        const int gridLine = FGrid->showGrid() ? 1 : 0;
        FGrid->NoteNeededWidth(
            Index.column(),
            std::max(CellNeededWidth(look, textWidth),
                     QStyledItemDelegate::sizeHint(free, Index).width() + gridLine));
        return;
    }
    FGrid->NoteNeededWidth(Index.column(), CellNeededWidth(look, textWidth));

    // The cell is filled whole here: the grid's own drawing of it would only be painted over.
    const QRect cell = Option.rect;
    pPainter->save();
    // The column is widened only after this paint: until then a text or icon wider than the
    // cell would be drawn into its neighbour, where nothing repaints it.
    pPainter->setClipRect(cell, Qt::IntersectClip);
    const bool selected = Option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    pPainter->fillRect(cell, selected ? SelectionColor() : Option.palette.color(QPalette::Base));
    if (look.iIcon >= 0)
        pPainter->drawPixmap(cell.topLeft(), TStatusImages::Image(look.iIcon));
    pPainter->setFont(FGrid->font());
    pPainter->setPen(Option.palette.color(QPalette::Text));
    const QPoint origin = CellTextOrigin(cell, textWidth, fm.height());
    pPainter->drawText(origin.x(), origin.y() + fm.ascent(), look.sText);
    pPainter->restore();
}
