/*
 * Rectangle arithmetic for keeping windows and pop-ups on screen, and for wrapping item widths
 * into rows. PopupGeometry and RestoredWindowGeometry both finish with KeepWithin, while
 * PopupBounds chooses the area a pop-up is kept in. WrapIntoRows starts from a greedy wrap and
 * shares the items evenly over the same row count where that still fits.
 */
#include "uScreenFit.h"

#include <algorithm>

namespace ScreenFit
{

QRect KeepWithin(const QRect &Rect, const QRect &Bounds)
{
    // Empty bounds leave the rectangle as it is.
    if (Bounds.isEmpty())
        return Rect;
    QRect r = Rect;
    // Shrinking to the bounds first means at most one move of each pair below applies.
    r.setWidth(std::min(r.width(), Bounds.width()));
    r.setHeight(std::min(r.height(), Bounds.height()));
    if (r.right() > Bounds.right())
        r.moveRight(Bounds.right());
    if (r.left() < Bounds.left())
        r.moveLeft(Bounds.left());
    if (r.bottom() > Bounds.bottom())
        r.moveBottom(Bounds.bottom());
    if (r.top() < Bounds.top())
        r.moveTop(Bounds.top());
    return r;
}

QRect PopupGeometry(const QRect &Anchor, const QSize &Size, const QRect &Bounds)
{
    QRect r(QPoint(Anchor.left(), Anchor.bottom() + 1), Size);
    // No room below but more above: open upwards, as menus do.
    if (!Bounds.isEmpty() && r.bottom() > Bounds.bottom() &&
        Anchor.top() - Bounds.top() > Bounds.bottom() - Anchor.bottom())
        r.moveBottom(Anchor.top() - 1);
    return KeepWithin(r, Bounds);
}

QRect PopupBounds(const QRect &Available, const QRect &Window, const QPoint &At)
{
    // With no available area the window alone is the area. When the point lies outside the
    // window's share, the whole available area is returned, which may be empty and then leaves
    // KeepWithin's rectangle unmoved.
    const QRect inWindow = Available.isEmpty() ? Window : Available.intersected(Window);
    if (!inWindow.isEmpty() && inWindow.contains(At))
        return inWindow;
    return Available;
}

namespace
{

QList<int> WrapGreedy(const QList<int> &Widths, int iSpacing, int iMaxWidth)
{
    QList<int> rows;
    int row = 0;
    int used = 0;
    bool bRowEmpty = true;
    for (int w : Widths) {
        // A new row starts only after a row already holds an item, so an item wider than iMaxWidth
        // still gets a row of its own.
        if (!bRowEmpty && used + iSpacing + w > iMaxWidth) {
            ++row;
            used = 0;
            bRowEmpty = true;
        }
        used += (bRowEmpty ? 0 : iSpacing) + w;
        bRowEmpty = false;
        rows << row;
    }
    return rows;
}

} // namespace

QList<int> WrapIntoRows(const QList<int> &Widths, int iSpacing, int iMaxWidth)
{
    const QList<int> greedy = WrapGreedy(Widths, iSpacing, iMaxWidth);
    if (greedy.isEmpty() || greedy.back() == 0)
        return greedy;
    // As many rows as needed, with the items shared evenly among them where they fit so:
    // a last row of one item under a full one reads as an afterthought.
    const int rowCount = greedy.back() + 1;
    // perRow is the rounded-up share. Example: widths 100, 100, 100, 100, 10 with spacing 0 and
    // maximum 400 wrap greedily as 4 + 1; with perRow 3 this becomes rows of 3 and 2.
    const int perRow = int((Widths.size() + rowCount - 1) / rowCount);
    QList<int> even;
    for (int start = 0; start < Widths.size(); start += perRow) {
        int used = 0;
        for (int i = start; i < std::min<int>(start + perRow, int(Widths.size())); ++i) {
            used += (i > start ? iSpacing : 0) + Widths[i];
            even << start / perRow;
        }
        // If any evened row is too wide, the greedy wrap stands.
        if (used > iMaxWidth)
            return greedy;
    }
    return even;
}

QRect RestoredWindowGeometry(const QSize &Preferred, const QRect &Available)
{
    // With no screen area, the preferred size is placed at the origin.
    if (Available.isEmpty())
        return QRect(QPoint(0, 0), Preferred);
    const QSize s(std::min(Preferred.width(), Available.width()),
                  std::min(Preferred.height(), Available.height()));
    QRect r(QPoint(0, 0), s);
    // Cut to the available size and centred in it.
    r.moveCenter(Available.center());
    return KeepWithin(r, Available);
}

} // namespace ScreenFit
