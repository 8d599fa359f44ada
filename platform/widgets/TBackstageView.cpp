/*
 * Builds an overlay that fills the widget it covers, with a fixed-width blue column holding a Back
 * button and a list of page captions beside a stack of pages. The list, the stack and FPages are
 * filled together in AddPage, so a list row, a stack index and an FPages index all name the same
 * page. Choosing a row switches the stack. An event filter on the covered widget keeps the overlay
 * its size. ShowView and HideView toggle it and send a signal only when its visibility changes.
 */
#include "TBackstageView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The covered widget is both the parent and the watched widget, so the overlay's coordinates are
// the covered widget's own coordinates.
TBackstageView::TBackstageView(QWidget *pCovered) : QWidget(pCovered), FCovered(pCovered)
{
    // A child widget does not paint its background by default; without auto-fill the covered
    // widget's contents would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("BackstageNavigation"));
    left->setStyleSheet(
        QStringLiteral("#BackstageNavigation { background: #2b579a; }"
                       "QListWidget { background: #2b579a; color: white;"
                       " border: none; font-size: 11pt; }"
                       "QListWidget::item { padding: 8px 14px 8px 14px; border: none; }"
                       "QListWidget::item:selected { background: #3c6eb4; }"
                       // The page under the keyboard is marked while the list has the focus.
                       "QListWidget::item:selected:focus { background: #3c6eb4;"
                       " border: 2px solid white; padding: 6px 12px 6px 12px; }"
                       "QToolButton { color: white; border: none;"
                       " padding: 8px 14px; font-size: 11pt; }"));
    left->setFixedWidth(180);
    auto *ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 8, 0, 8);
    FBack = new QToolButton(left);
    FBack->setText(QStringLiteral("\u2190 ") + tr("Back"));
    FBack->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(FBack, &QToolButton::clicked, this, &TBackstageView::HideView);
    ll->addWidget(FBack, 0, Qt::AlignLeft);
    FNav = new QListWidget(left);
    FNav->setObjectName(QStringLiteral("BackstagePages"));
    FNav->setFrameShape(QFrame::NoFrame);
    FNav->setFocusPolicy(Qt::StrongFocus);
    ll->addWidget(FNav, 1);
    outer->addWidget(left);

    FStack = new QStackedWidget(this);
    outer->addWidget(FStack, 1);

    // Rows map straight to stack indexes; the check skips -1, which the list reports when it has
    // no current row.
    connect(FNav, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < FStack->count())
            FStack->setCurrentIndex(row);
    });

    FCovered->installEventFilter(this);
    setGeometry(FCovered->rect());
    hide();
}

// The first page added selects row 0, whose signal then brings that page up in the stack.
void TBackstageView::AddPage(const QString &sCaption, QWidget *pPage, const QString &sName)
{
    pPage->setObjectName(sName);
    FStack->addWidget(pPage);
    FNav->addItem(sCaption);
    FPages.append(pPage);
    if (FNav->currentRow() < 0)
        FNav->setCurrentRow(0);
}

QWidget *TBackstageView::ActivePage() const
{
    return FStack->currentWidget();
}

void TBackstageView::SetActivePage(QWidget *pPage)
{
    // An unknown page gives -1 and changes nothing.
    const int i = int(FPages.indexOf(pPage));
    if (i >= 0)
        FNav->setCurrentRow(i);
}

void TBackstageView::ShowView()
{
    // The geometry is refreshed before the visibility check, so a repeated call still follows the
    // covered widget's size.
    setGeometry(FCovered->rect());
    if (!isHidden())
        return;
    show();
    // Raising keeps the overlay above its sibling children of the covered widget.
    raise();
    // The arrow keys choose the page at once.
    FNav->setFocus(Qt::OtherFocusReason);
    emit ViewShown();
}

void TBackstageView::HideView()
{
    if (isHidden())
        return;
    hide();
    emit ViewHidden();
}

bool TBackstageView::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // rect() starts at (0, 0), matching the child coordinates used by setGeometry.
    if (pWatched == FCovered && pEvent->type() == QEvent::Resize)
        setGeometry(FCovered->rect());
    return QWidget::eventFilter(pWatched, pEvent);
}

void TBackstageView::keyPressEvent(QKeyEvent *pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        HideView();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}
