/*
 * Builds a QMenu whose items are kept by name and can be opened at a point or at the mouse without
 * blocking.
 */
#include "TRadialMenu.h"

#include <QCursor>
#include <QPointer>

TRadialMenu::TRadialMenu(QWidget *pParent) : QMenu(pParent) {}

QAction *TRadialMenu::AddItem(const QString &sName, QAction *pBound)
{
    QAction *item = AddItem(sName, pBound ? pBound->text() : QString());
    if (!pBound)
        return item;
    item->setIcon(pBound->icon());
    // The QPointer lets the item outlive its bound action: once that action is gone, caption
    // updates stop and clicks do nothing, and a click on a disabled action is ignored.
    QPointer<QAction> bound(pBound);
    connect(pBound, &QAction::changed, item, [item, bound] {
        if (!bound)
            return;
        item->setText(bound->text());
        item->setIcon(bound->icon());
    });
    connect(item, &QAction::triggered, pBound, [bound] {
        if (bound && bound->isEnabled())
            bound->trigger();
    });
    return item;
}

QAction *TRadialMenu::AddItem(const QString &sName, const QString &sCaption)
{
    auto *item = new QAction(sCaption, this);
    item->setObjectName(sName);
    addAction(item);
    // A repeated name replaces the entry, so Item returns the latest action while the earlier one
    // stays in the menu.
    FItems.insert(sName, item);
    return item;
}

void TRadialMenu::PopupAt(const QPoint &GlobalPos)
{
    popup(GlobalPos);
}

void TRadialMenu::PopupAtMouse()
{
    PopupAt(QCursor::pos());
}
