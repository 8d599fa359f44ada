/*
 * A QLayout that places each visible item at its size hint, left to right, and starts a new row
 * when the next item would pass the right edge. One routine, DoLayout, both measures
 * (heightForWidth, with bApply false) and places (setGeometry). The layout owns the QLayoutItems
 * in FItems and deletes them on destruction.
 */
#include "TFlowLayout.h"

#include <QWidget>
#include <algorithm>

TFlowLayout::TFlowLayout(QWidget *pParent, int iSpacing) : QLayout(pParent), FSpacing(iSpacing) {}

TFlowLayout::~TFlowLayout()
{
    // takeAt removes the item from the list, so index 0 is taken again until it returns null.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem *pItem)
{
    FItems.append(pItem);
}

QLayoutItem *TFlowLayout::itemAt(int i) const
{
    return (i >= 0 && i < FItems.size()) ? FItems[i] : nullptr;
}

QLayoutItem *TFlowLayout::takeAt(int i)
{
    return (i >= 0 && i < FItems.size()) ? FItems.takeAt(i) : nullptr;
}

int TFlowLayout::heightForWidth(int iWidth) const
{
    return DoLayout(QRect(0, 0, iWidth, 0), false);
}

QSize TFlowLayout::minimumSize() const
{
    QSize s;
    // The widest and tallest single minimum, since any item can stand on a row of its own.
    for (const QLayoutItem *item : FItems)
        s = s.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect &Rect)
{
    QLayout::setGeometry(Rect);
    DoLayout(Rect, true);
}

int TFlowLayout::DoLayout(const QRect &Rect, bool bApply) const
{
    const QRect area = Rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem *item : FItems) {
        if (item->widget() && item->widget()->isHidden())
            continue;
        const QSize hint = item->sizeHint();
        // With the area spanning x 0..99, items 60 wide and a spacing of 8, the second item would
        // end at 128, which is past 100, so it wraps. The rowHeight check keeps an item that is
        // wider than the area on an empty row instead of wrapping forever.
        if (x + hint.width() > area.right() + 1 && rowHeight > 0) {
            x = area.x();
            y += rowHeight + FSpacing;
            rowHeight = 0;
        }
        if (bApply)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + FSpacing;
        rowHeight = std::max(rowHeight, hint.height());
    }
    // Measured from Rect's top, so the top margin and the bottom margin are both included in the
    // height.
    return y + rowHeight - Rect.y() + contentsMargins().bottom();
}
