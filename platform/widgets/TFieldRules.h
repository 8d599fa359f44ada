#pragma once
#include <QObject>

class QWidget;

// Rules for fields and menus that hold across the whole program, as one application-wide
// event filter:
// - a mouse wheel turned over a spin box that stands in a scrolling page or in a pop-up
//   changes its value only while the field has the focus; over a closed choice box in a
//   scrolling page it never does. Otherwise the page scrolls, so that a user scrolling down
//   a page changes nothing on the way. The wheel never gives such a field the focus (a click
//   or the Tab key does). A pop-up counts only when marked as a page of fields
//   (MarkAsPage): a picker meant for the wheel stays one;
// - a menu opens within its window (the screen may reach beyond the window).
class TFieldRules : public QObject
{
    Q_OBJECT
public:
    // Installs the rules once for the running application; later calls do nothing.
    static void Install();

    // The choice box or spin box that pWidget is, or is part of (a spin box's text field);
    // nullptr for anything else.
    static QWidget *FieldOf(QWidget *pWidget);
    // Whether pField stands in a scrolling page or in a pop-up marked as a page, where a
    // wheel turn is meant for the page.
    static bool StandsInScrollingPage(const QWidget *pField);
    // Whether pField stands inside a scroll area of its window.
    static bool InScrollArea(const QWidget *pField);
    // Marks a pop-up window that holds fields as a page of them.
    static void MarkAsPage(QWidget *pPopup);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    using QObject::QObject;
    bool WheelOverField(QWidget *pField, QEvent *pEvent);
    void PlaceMenu(QWidget *pMenu);
};
