#include "TFieldRules.h"

#include "uScreenFit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

namespace
{
QPointer<TFieldRules> Installed;
const char *const PageProperty = "fieldRulesPage";
} // namespace

void TFieldRules::Install()
{
    if (Installed || !qApp)
        return;
    Installed = new TFieldRules(qApp);
    qApp->installEventFilter(Installed);
}

QWidget *TFieldRules::FieldOf(QWidget *pWidget)
{
    // A spin box's or an editable choice box's text field is a child of the field.
    for (int depth = 0; pWidget && depth < 2; ++depth, pWidget = pWidget->parentWidget()) {
        if (qobject_cast<QComboBox *>(pWidget) || qobject_cast<QAbstractSpinBox *>(pWidget))
            return pWidget;
        if (pWidget->isWindow())
            break;
    }
    return nullptr;
}

bool TFieldRules::StandsInScrollingPage(const QWidget *pField)
{
    for (const QWidget *w = pField->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
        if (w->isWindow())
            return w->windowType() == Qt::Popup && w->property(PageProperty).toBool();
    }
    return false;
}

bool TFieldRules::InScrollArea(const QWidget *pField)
{
    for (const QWidget *w = pField->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
    return false;
}

void TFieldRules::MarkAsPage(QWidget *pPopup)
{
    if (pPopup)
        pPopup->setProperty(PageProperty, true);
}

bool TFieldRules::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange:
        if (auto *w = qobject_cast<QWidget *>(pWatched))
            if ((qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) &&
                w->focusPolicy() == Qt::WheelFocus && StandsInScrollingPage(w))
                w->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel:
        if (auto *w = qobject_cast<QWidget *>(pWatched))
            if (QWidget *field = FieldOf(w))
                return WheelOverField(field, pEvent);
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // A submenu is placed once more after it is shown.
        if (auto *menu = qobject_cast<QMenu *>(pWatched); menu && menu->isVisible())
            PlaceMenu(menu);
        break;
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}

bool TFieldRules::WheelOverField(QWidget *pField, QEvent *pEvent)
{
    if (!StandsInScrollingPage(pField))
        return false;
    // A closed choice box on a scrolling page never takes the wheel: a value picked from its
    // list leaves the focus in it, and the next turn meant for the page would change it.
    const QWidget *focus = QApplication::focusWidget();
    const bool bFocused = focus && (focus == pField || pField->isAncestorOf(focus));
    if (bFocused && !(qobject_cast<QComboBox *>(pField) && InScrollArea(pField)))
        return false;
    // The page scrolls instead; the field keeps its value.
    auto *wheel = static_cast<QWheelEvent *>(pEvent);
    for (QWidget *w = pField->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            QWidget *viewport = area->viewport();
            const QPointF at = viewport->mapFromGlobal(wheel->globalPosition());
            QWheelEvent toPage(at, wheel->globalPosition(), wheel->pixelDelta(),
                               wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted(), wheel->source());
            QCoreApplication::sendEvent(viewport, &toPage);
            break;
        }
    return true;
}

void TFieldRules::PlaceMenu(QWidget *pMenu)
{
    // The window the menu belongs to: past any menu it opened from.
    const QWidget *owner = pMenu->parentWidget();
    while (owner && owner->window()->windowType() == Qt::Popup && owner->window()->parentWidget())
        owner = owner->window()->parentWidget();
    if (!owner)
        return;
    const QWidget *top = owner->window();
    QRect place = pMenu->geometry();
    QScreen *s = QGuiApplication::screenAt(place.topLeft());
    if (!s)
        s = top->screen();
    const QRect bounds =
        ScreenFit::PopupBounds(s ? s->availableGeometry() : QRect(),
                               QRect(top->mapToGlobal(QPoint(0, 0)), top->size()), place.topLeft());
    // A submenu that sticks out on the right opens on the left of its menu instead.
    if (const auto *from = qobject_cast<const QMenu *>(pMenu->parentWidget()))
        if (from->isVisible() && !bounds.isEmpty() && place.right() > bounds.right())
            place.moveRight(from->geometry().left() - 1);
    place = ScreenFit::KeepWithin(place, bounds);
    if (place != pMenu->geometry())
        pMenu->setGeometry(place);
}
