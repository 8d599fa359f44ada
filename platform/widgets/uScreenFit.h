#pragma once
#include <QList>
#include <QRect>
#include <QSize>

// Where windows and pop-ups go so that they stay on the screen: plain rules on rectangles,
// so that what a user sees at each screen size is known without showing anything.
namespace ScreenFit
{

// Rect moved (and, when larger, cut) so that it lies inside Bounds. An empty Bounds leaves
// Rect as it is.
QRect KeepWithin(const QRect &Rect, const QRect &Bounds);

// A pop-up of Size opened from Anchor (both in screen pixels): below the anchor with their
// left edges aligned; above it when there is no room below; always within Bounds.
QRect PopupGeometry(const QRect &Anchor, const QSize &Size, const QRect &Bounds);

// The area a pop-up opened at At may use: the window's rectangle on the available screen
// area, when At lies in it; otherwise the available screen area. A pop-up that keeps to
// the screen alone would stick out of a window that does not reach the screen's edge.
QRect PopupBounds(const QRect &Available, const QRect &Window, const QPoint &At);

// Items of the given widths, left to right with iSpacing between them, broken into rows no
// wider than iMaxWidth (an item wider than that gets a row of its own). Returns the row of
// each item, 0 first.
QList<int> WrapIntoRows(const QList<int> &Widths, int iSpacing, int iMaxWidth);

// The window size to come back to from maximised: Preferred, made smaller where the
// available screen area is smaller, centred on it.
QRect RestoredWindowGeometry(const QSize &Preferred, const QRect &Available);

} // namespace ScreenFit
