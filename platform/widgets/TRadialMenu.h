#pragma once
#include <QHash>
#include <QMenu>

// A small menu popped up at the mouse beside a chart. Its items are buttons of their own
// (each has its own name and enabled state) that either run an action, showing the
// action's current caption, or report a click.
class TRadialMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TRadialMenu(QWidget *pParent = nullptr);

    // An item that runs pBound and follows its caption and icon.
    QAction *AddItem(const QString &sName, QAction *pBound);
    // An item with a fixed caption; connect to its triggered signal.
    QAction *AddItem(const QString &sName, const QString &sCaption);
    QAction *Item(const QString &sName) const { return FItems.value(sName); }

    // Opens the menu at a global position without blocking.
    void PopupAt(const QPoint &GlobalPos);
    // Opens it at the mouse.
    void PopupAtMouse();

private:
    QHash<QString, QAction *> FItems;
};
