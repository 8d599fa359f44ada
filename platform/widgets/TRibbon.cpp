/*
 * Builds a ribbon toolbar: a File button and a tab bar sit over a fixed-height stack of pages, and
 * each page is a scrolled TRibbonTab holding a row of TRibbonGroup frames. A group puts its items
 * in columns, small items three to a column, and puts the columns in one or more rows. When a
 * tab's viewport is too narrow, FitGroups collapses groups from the right into a single button.
 * Clicking that button opens the group's items in a pop-up, where the columns wrap into rows to
 * fit the screen and the window. Tabs can belong to contexts, whose visibility shows or hides them
 * together.
 */
#include "TRibbon.h"

#include "TFieldRules.h"
#include "uScreenFit.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
// A small-item column holds at most this many items before SmallColumn starts a new one.
constexpr int ItemsPerColumn = 3;
} // namespace

// FBody holds the caption and the rows of columns. It moves into the pop-up and back, while
// FCollapsedButton stands in for it when the group is collapsed.
TRibbonGroup::TRibbonGroup(const QString &sCaption, QWidget *pParent) : QFrame(pParent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    FOuter = new QVBoxLayout(this);
    FOuter->setContentsMargins(4, 2, 4, 1);
    FOuter->setSpacing(0);
    FBody = new QWidget(this);
    auto *body = new QVBoxLayout(FBody);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(1);
    FRowsLayout = new QVBoxLayout;
    FRowsLayout->setSpacing(4);
    FRowsLayout->setContentsMargins(0, 0, 0, 0);
    body->addLayout(FRowsLayout, 1);
    // Called with no width limit before any column exists, this creates the first, empty row that
    // AddColumn needs.
    LayOutColumns(QWIDGETSIZE_MAX);
    FCaption = new QLabel(sCaption, FBody);
    FCaption->setAlignment(Qt::AlignHCenter);
    FCaption->setTextFormat(Qt::PlainText);
    FCaption->setStyleSheet(QStringLiteral("color: #606060;"));
    body->addWidget(FCaption);
    FOuter->addWidget(FBody, 1);

    FCollapsedButton = new QToolButton(this);
    FCollapsedButton->setText(sCaption + QStringLiteral(" \u25BE"));
    FCollapsedButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FCollapsedButton->setAutoRaise(true);
    FCollapsedButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    FCollapsedButton->hide();
    connect(FCollapsedButton, &QToolButton::clicked, this, &TRibbonGroup::ShowPopup);
    FOuter->addWidget(FCollapsedButton, 1);
}

int TRibbonGroup::ExpandedWidth() const
{
    const QMargins m = FOuter->contentsMargins();
    // The width the group needs with its items in their current rows: the body's size hint plus
    // the layout margins and the frame on both sides.
    return FBody->sizeHint().width() + m.left() + m.right() + 2 * frameWidth();
}

int TRibbonGroup::CollapsedWidth() const
{
    const QMargins m = FOuter->contentsMargins();
    return FCollapsedButton->sizeHint().width() + m.left() + m.right() + 2 * frameWidth();
}

void TRibbonGroup::SetCollapsed(bool bCollapsed)
{
    if (bCollapsed == FCollapsed)
        return;
    FCollapsed = bCollapsed;
    if (FPopup)
        FPopup->hide(); // gives the items back
    if (bCollapsed) {
        // The button shows the picture of the group's first item that has one.
        QIcon icon;
        for (QToolButton *b : FBody->findChildren<QToolButton *>())
            if (!b->icon().isNull()) {
                icon = b->icon();
                break;
            }
        FCollapsedButton->setIcon(icon);
        FCollapsedButton->setIconSize(QSize(LargeIcon, LargeIcon));
        FCollapsedButton->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                                                           : Qt::ToolButtonTextUnderIcon);
    }
    // Set last, after any open pop-up has been hidden and has returned the body, so the body and
    // the button are never shown together.
    FBody->setVisible(!bCollapsed);
    FCollapsedButton->setVisible(bCollapsed);
}

void TRibbonGroup::ShowPopup()
{
    // Only a collapsed group opens the pop-up; the frame and its event filters are made once and
    // kept.
    if (!FCollapsed)
        return;
    if (!FPopup) {
        FPopup = new QFrame(this, Qt::Popup);
        FPopup->setFrameShape(QFrame::StyledPanel);
        // Its fields take the wheel only with the focus, as in the ribbon itself.
        TFieldRules::MarkAsPage(FPopup);
        auto *l = new QVBoxLayout(FPopup);
        l->setContentsMargins(4, 2, 4, 1);
        FPopup->installEventFilter(this);
        FBody->installEventFilter(this);
    }
    // Adding the body to the pop-up's layout moves it there; it is shown explicitly because it was
    // hidden while collapsed.
    FPopup->layout()->addWidget(FBody);
    FBody->show();
    PlacePopup();
    FPopup->show();
}

void TRibbonGroup::PlacePopup()
{
    // Runs only while the body sits in the pop-up; FPlacing stops a nested call started by the
    // layout work below.
    if (!FPopup || FBody->parentWidget() != FPopup || FPlacing)
        return;
    FPlacing = true;
    // Too wide for the room: the item columns go into rows.
    const QRect bounds = PopupBounds();
    const QMargins m = FPopup->layout()->contentsMargins();
    const int frame = 2 * FPopup->frameWidth();
    // An empty bounds rectangle means no limit; otherwise the width left inside the pop-up's
    // margins and frame is used, for example 600 − 4 − 4 − 2 = 590 pixels with a one-pixel frame.
    LayOutColumns(bounds.isEmpty() ? QWIDGETSIZE_MAX
                                   : bounds.width() - m.left() - m.right() - frame);
    // The new rows count before the size is taken, not on the next event loop pass.
    FBody->layout()->activate();
    FPopup->layout()->invalidate();
    FPopup->layout()->activate();
    FPopup->adjustSize();
    // The pop-up is placed against the collapsed button in global coordinates, within the bounds,
    // and its geometry is set only when the place differs.
    const QRect anchor(FCollapsedButton->mapToGlobal(QPoint(0, 0)), FCollapsedButton->size());
    const QRect place = ScreenFit::PopupGeometry(anchor, FPopup->size(), bounds);
    if (place != FPopup->geometry())
        FPopup->setGeometry(place);
    FPlacing = false;
}

QRect TRibbonGroup::PopupBounds() const
{
    // The screen under the button's centre comes first, then the group's own screen; with neither,
    // an empty rectangle is passed as the screen area.
    const QPoint at = FCollapsedButton->mapToGlobal(FCollapsedButton->rect().center());
    QScreen *s = QGuiApplication::screenAt(at);
    if (!s)
        s = screen();
    const QWidget *top = window();
    return ScreenFit::PopupBounds(s ? s->availableGeometry() : QRect(),
                                  QRect(top->mapToGlobal(QPoint(0, 0)), top->size()), at);
}

void TRibbonGroup::LayOutColumns(int iMaxWidth)
{
    QList<int> widths;
    for (QWidget *c : std::as_const(FColumns))
        widths << (c->isHidden() ? 0 : c->sizeHint().width());
    const int spacing = 2;
    // The result is read as one row index per column, the last entry the highest, so that entry
    // plus one is the row count; with no columns there is still one row. Hidden columns enter with
    // zero width.
    const QList<int> rows = ScreenFit::WrapIntoRows(widths, spacing, iMaxWidth);
    const int rowCount = rows.isEmpty() ? 1 : rows.back() + 1;
    if (rowCount == FRows.size()) {
        // Same number of rows: only move what sits in another row now.
        bool bSame = true;
        for (int i = 0; i < FColumns.size() && bSame; ++i)
            bSame = FRows[rows[i]]->indexOf(FColumns[i]) >= 0;
        if (bSame)
            return;
    }
    // Otherwise every row is torn down and rebuilt. The rows' layout items are freed and the rows
    // are removed from FRowsLayout, then rowCount new rows take the columns in order, each closed
    // by a stretch that keeps its items to the left.
    for (QHBoxLayout *r : std::as_const(FRows)) {
        while (r->count() > 0)
            delete r->takeAt(0); // the widgets stay, only their layout items go
        FRowsLayout->removeItem(r);
        delete r;
    }
    FRows.clear();
    for (int i = 0; i < rowCount; ++i) {
        auto *r = new QHBoxLayout;
        r->setSpacing(spacing);
        r->setContentsMargins(0, 0, 0, 0);
        FRowsLayout->addLayout(r, 1);
        FRows << r;
    }
    for (int i = 0; i < FColumns.size(); ++i)
        FRows[rows[i]]->addWidget(FColumns[i]);
    for (QHBoxLayout *r : std::as_const(FRows))
        r->addStretch(1);
    // Invalidated so that the body's size hint reflects the new rows.
    FBody->layout()->invalidate();
}

void TRibbonGroup::AddColumn(QWidget *pColumn)
{
    FColumns << pColumn;
    // FRows is not empty here, since the constructor made the first row; new columns go into the
    // last row until the next LayOutColumns wraps them again.
    QHBoxLayout *r = FRows.back();
    r->insertWidget(r->count() - 1, pColumn); // before the stretch
}

bool TRibbonGroup::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // Items shown or hidden in the open pop-up (a switch that shows more fields): the pop-up
    // takes its new size where it still fits, not growing off the window.
    if (pWatched == FBody && pEvent->type() == QEvent::LayoutRequest && FPopup &&
        FPopup->isVisible() && FBody->parentWidget() == FPopup && !FPlacePending) {
        FPlacePending = true;
        QTimer::singleShot(0, this, [this] {
            FPlacePending = false;
            PlacePopup();
        });
    }
    // The pop-up closed: the items come home, out of sight while the group stays collapsed.
    if (pWatched == FPopup && pEvent->type() == QEvent::Hide && FBody->parentWidget() == FPopup) {
        // The body goes back in one unlimited row, so ExpandedWidth again measures the group as it
        // stands in the ribbon.
        LayOutColumns(QWIDGETSIZE_MAX);
        // Index 0 puts the body above the collapsed button in FOuter.
        FOuter->insertWidget(0, FBody, 1);
        FBody->setVisible(!FCollapsed);
    }
    return QFrame::eventFilter(pWatched, pEvent);
}

QString TRibbonGroup::Caption() const
{
    return FCaption->text();
}

QToolButton *TRibbonGroup::MakeButton(QAction *pAction, const QString &sName, bool bLarge)
{
    auto *b = new QToolButton(FBody);
    b->setObjectName(sName);
    b->setDefaultAction(pAction);
    b->setAutoRaise(true);
    // Large buttons put the text under a 32-pixel icon and grow in height to fill the row; small
    // ones put it beside a 16-pixel icon and grow only in width.
    if (bLarge) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(LargeIcon, LargeIcon));
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(SmallIcon, SmallIcon));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return b;
}

QToolButton *TRibbonGroup::AddLargeButton(QAction *pAction, const QString &sName)
{
    // A large button is a column of its own; NewColumn ends any open small column, so later small
    // items start a new column after it.
    NewColumn();
    QToolButton *b = MakeButton(pAction, sName, true);
    AddColumn(b);
    return b;
}

QToolButton *TRibbonGroup::AddSmallButton(QAction *pAction, const QString &sName)
{
    QToolButton *b = MakeButton(pAction, sName, false);
    SmallColumn()->addWidget(b);
    return b;
}

QToolButton *TRibbonGroup::AddMenuButton(QAction *pAction, QMenu *pMenu, const QString &sName,
                                         bool bLarge)
{
    pAction->setMenu(pMenu);
    // The action carries the menu, and the instant popup mode opens the menu on any click instead
    // of running the action.
    QToolButton *b = bLarge ? AddLargeButton(pAction, sName) : AddSmallButton(pAction, sName);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

QWidget *TRibbonGroup::AddSmallWidget(QWidget *pWidget, const QString &sCaption)
{
    auto *row = new QWidget(FBody);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    if (!sCaption.isEmpty()) {
        auto *lbl = new QLabel(sCaption, row);
        lbl->setTextFormat(Qt::PlainText);
        l->addWidget(lbl);
    }
    // The widget is moved into a row with its caption, and the row counts as one small item.
    pWidget->setParent(row);
    l->addWidget(pWidget, 1);
    SmallColumn()->addWidget(row);
    return row;
}

void TRibbonGroup::NewColumn()
{
    // The finished column gets a stretch at its end, which pushes its items to the top.
    if (FColumn)
        FColumn->addStretch(1);
    FColumn = nullptr;
    FColumnCount = 0;
}

QBoxLayout *TRibbonGroup::SmallColumn()
{
    // A fourth small item, or the first one after a large button, opens a new column widget; items
    // 1 to 3 share a column and item 4 starts the next.
    if (!FColumn || FColumnCount >= ItemsPerColumn) {
        NewColumn();
        auto *column = new QWidget(FBody);
        FColumn = new QVBoxLayout(column);
        FColumn->setSpacing(1);
        FColumn->setContentsMargins(0, 0, 0, 0);
        AddColumn(column);
    }
    ++FColumnCount;
    return FColumn;
}

TRibbonTab::TRibbonTab(const QString &sCaption, QWidget *pParent)
    : QWidget(pParent), FCaption(sCaption)
{
    FLayout = new QHBoxLayout(this);
    FLayout->setContentsMargins(2, 2, 2, 2);
    FLayout->setSpacing(3);
    // Groups are inserted before this trailing stretch, which keeps them packed to the left.
    FLayout->addStretch(1);
}

TRibbonGroup *TRibbonTab::AddGroup(const QString &sCaption, const QString &sName)
{
    auto *g = new TRibbonGroup(sCaption, this);
    g->setObjectName(sName);
    FLayout->insertWidget(FLayout->count() - 1, g); // before the stretch
    FGroups.append(g);
    // A group shown, hidden or changed in size may change what fits.
    g->installEventFilter(this);
    return g;
}

void TRibbonTab::FitGroups(int iWidth)
{
    // FFitting keeps the show, hide and layout events that SetCollapsed causes from scheduling
    // another fit.
    FFitting = true;
    QList<TRibbonGroup *> shown;
    for (TRibbonGroup *g : std::as_const(FGroups))
        if (!g->isHidden())
            shown << g;
    const QMargins m = FLayout->contentsMargins();
    // For example, margins 2 + 2 and three groups with spacing 3 and expanded widths 200, 150 and
    // 180 need 540. In a 500-pixel viewport the last group collapses to, say, 60, which saves 120
    // and leaves 420, so the loop stops.
    int need = m.left() + m.right() + FLayout->spacing() * std::max<int>(0, int(shown.size()) - 1);
    for (TRibbonGroup *g : std::as_const(shown))
        need += g->ExpandedWidth();
    // The rightmost groups give way first, so the file and view groups stay whole.
    int collapseFrom = int(shown.size());
    while (need > iWidth && collapseFrom > 0) {
        --collapseFrom;
        need -= shown[collapseFrom]->ExpandedWidth() - shown[collapseFrom]->CollapsedWidth();
    }
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->SetCollapsed(i >= collapseFrom);
    FFitting = false;
}

void TRibbonTab::ScheduleFit()
{
    // Several requests in one pass lead to one fit on the next event loop pass, using the
    // viewport's width at that time.
    if (FFitPending || FFitting)
        return;
    FFitPending = true;
    QTimer::singleShot(0, this, [this] {
        FFitPending = false;
        if (FViewport)
            FitGroups(FViewport->width());
    });
}

bool TRibbonTab::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Resize:
        // A resize of the viewport refits at once; group events are deferred, since they arrive
        // while layouts are still changing.
        if (pWatched == FViewport)
            FitGroups(FViewport->width());
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::LayoutRequest:
        if (pWatched != FViewport)
            ScheduleFit();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

TRibbon::TRibbon(QWidget *pParent) : QWidget(pParent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    FAppButton = new QToolButton(this);
    FAppButton->setObjectName(QStringLiteral("RibbonApplicationButton"));
    FAppButton->setText(tr("File"));
    FAppButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FAppButton->setStyleSheet(QStringLiteral(
        "QToolButton { background: #2b579a; color: white; padding: 3px 14px; border: none; }"
        "QToolButton:hover { background: #3c6eb4; }"));
    connect(FAppButton, &QToolButton::clicked, this, &TRibbon::ApplicationButtonClicked);
    top->addWidget(FAppButton);
    FTabBar = new QTabBar(this);
    FTabBar->setDrawBase(false);
    FTabBar->setExpanding(false);
    FTabBar->setUsesScrollButtons(false);
    top->addWidget(FTabBar);
    top->addStretch(1);
    outer->addLayout(top);

    FPages = new QStackedWidget(this);
    FPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The page stack keeps a fixed height of 112 pixels whatever the tabs hold.
    FPages->setFixedHeight(112);
    outer->addWidget(FPages);

    // Tab bar index i shows page i; AddTab adds to FPages, FTabBar and FTabs together, so all
    // three share indexes.
    connect(FTabBar, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i < FPages->count())
            FPages->setCurrentIndex(i);
    });
}

TRibbonTab *TRibbon::AddTab(const QString &sCaption, const QString &sName)
{
    // A tab wider than the window scrolls instead of widening the window.
    auto *scroll = new QScrollArea(FPages);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *t = new TRibbonTab(sCaption, scroll);
    t->setObjectName(sName);
    scroll->setWidget(t);
    // The tab watches its viewport's resizes to fit its groups to the visible width.
    t->FViewport = scroll->viewport();
    scroll->viewport()->installEventFilter(t);
    FPages->addWidget(scroll);
    FTabBar->addTab(sCaption);
    FTabs.append(t);
    return t;
}

int TRibbon::AddContext(const QString &sCaption, const QColor &Color)
{
    // A new context starts hidden, so its tabs stay out of the bar until SetContextVisible shows
    // them; the returned number is its index.
    FContexts.append(TContext{sCaption, Color, false});
    return int(FContexts.size()) - 1;
}

TRibbonTab *TRibbon::AddContextTab(int iContext, const QString &sCaption, const QString &sName)
{
    // An unknown context adds no tab and returns null.
    if (iContext < 0 || iContext >= FContexts.size())
        return nullptr;
    TRibbonTab *t = AddTab(sCaption, sName);
    t->FContext = iContext;
    const int i = IndexOf(t);
    FTabBar->setTabTextColor(i, FContexts[iContext].Color);
    FTabBar->setTabToolTip(i, FContexts[iContext].sCaption);
    FTabBar->setTabVisible(i, FContexts[iContext].bVisible);
    return t;
}

QString TRibbon::ContextCaption(int iContext) const
{
    return (iContext >= 0 && iContext < FContexts.size()) ? FContexts[iContext].sCaption
                                                          : QString();
}

void TRibbon::SetContextVisible(int iContext, bool bVisible)
{
    if (iContext < 0 || iContext >= FContexts.size())
        return;
    FContexts[iContext].bVisible = bVisible;
    // Every tab of the context follows; if the current tab is among those hidden,
    // EnsureCurrentShown moves to the first visible tab.
    for (int i = 0; i < FTabs.size(); ++i)
        if (FTabs[i]->FContext == iContext)
            FTabBar->setTabVisible(i, bVisible);
    // The tab bar does not ask for the room of a tab it shows again by itself.
    FTabBar->updateGeometry();
    EnsureCurrentShown();
}

bool TRibbon::IsContextVisible(int iContext) const
{
    return iContext >= 0 && iContext < FContexts.size() && FContexts[iContext].bVisible;
}

TRibbonTab *TRibbon::CurrentTab() const
{
    const int i = FTabBar->currentIndex();
    return (i >= 0 && i < FTabs.size()) ? FTabs[i] : nullptr;
}

void TRibbon::SetCurrentTab(TRibbonTab *pTab)
{
    const int i = IndexOf(pTab);
    // Hidden or unknown tabs are ignored, so a tab cannot be made current while its context is
    // hidden.
    if (i >= 0 && FTabBar->isTabVisible(i))
        FTabBar->setCurrentIndex(i);
}

bool TRibbon::IsTabShown(const TRibbonTab *pTab) const
{
    const int i = IndexOf(pTab);
    return i >= 0 && FTabBar->isTabVisible(i);
}

int TRibbon::IndexOf(const TRibbonTab *pTab) const
{
    for (int i = 0; i < FTabs.size(); ++i)
        if (FTabs[i] == pTab)
            return i;
    return -1;
}

void TRibbon::EnsureCurrentShown()
{
    const int cur = FTabBar->currentIndex();
    if (cur >= 0 && FTabBar->isTabVisible(cur))
        return;
    // When no tab is visible, the current index is left as it is.
    for (int i = 0; i < FTabs.size(); ++i)
        if (FTabBar->isTabVisible(i)) {
            FTabBar->setCurrentIndex(i);
            return;
        }
}

void TRibbon::SetItemEnabled(QToolButton *pButton, bool bEnabled)
{
    if (!pButton)
        return;
    // A button with a default action is switched through that action, so every widget sharing the
    // action follows; otherwise the button itself is switched.
    if (QAction *a = pButton->defaultAction())
        a->setEnabled(bEnabled);
    else
        pButton->setEnabled(bEnabled);
}

bool TRibbon::IsItemEnabled(const QToolButton *pButton)
{
    // A null button reads as disabled.
    if (!pButton)
        return false;
    if (const QAction *a = pButton->defaultAction())
        return a->isEnabled();
    return pButton->isEnabled();
}
