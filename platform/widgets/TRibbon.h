#pragma once
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

// A small ribbon: an application button that opens the backstage page, tabs of button
// groups, and context tabs that come and go with the view. Buttons are QToolButtons bound
// to QActions, so that enabling, checking and captions follow the action.

class TRibbonGroup : public QFrame
{
    Q_OBJECT
public:
    TRibbonGroup(const QString &sCaption, QWidget *pParent = nullptr);

    QString Caption() const;

    // A large button (icon above text).
    QToolButton *AddLargeButton(QAction *pAction, const QString &sName);
    // A small button (icon beside text); small items stack three to a column.
    QToolButton *AddSmallButton(QAction *pAction, const QString &sName);
    // A button that pops up pMenu; its action carries caption, icon and enabled state.
    QToolButton *AddMenuButton(QAction *pAction, QMenu *pMenu, const QString &sName,
                               bool bLarge = true);
    // Any widget as a small item, with an optional caption before it. Returns the row
    // holding both, which is what to hide and show.
    QWidget *AddSmallWidget(QWidget *pWidget, const QString &sCaption = {});
    // Ends the current column of small items.
    void NewColumn();

    // A group that does not fit shows as one button named after it; the button opens the
    // group's items in a pop-up.
    bool IsCollapsed() const { return FCollapsed; }
    void SetCollapsed(bool bCollapsed);
    int ExpandedWidth() const;
    int CollapsedWidth() const;
    QToolButton *CollapsedButton() const { return FCollapsedButton; }
    // Opens the pop-up of a collapsed group (what a click on its button does).
    void ShowPopup();
    QWidget *Popup() const { return FPopup; }
    // The screen area the pop-up must stay in (ScreenFit::PopupBounds).
    QRect PopupBounds() const;
    // Rows of item columns: one row in the ribbon, as many as iMaxWidth needs in a pop-up.
    void LayOutColumns(int iMaxWidth);
    int RowCount() const { return int(FRows.size()); }

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    QBoxLayout *SmallColumn();
    void AddColumn(QWidget *pColumn);
    QToolButton *MakeButton(QAction *pAction, const QString &sName, bool bLarge);
    // Sizes the open pop-up to its items and places it within its bounds.
    void PlacePopup();

    QVBoxLayout *FOuter;
    QWidget *FBody; // the items and the caption
    QVBoxLayout *FRowsLayout; // the rows of columns
    QList<QHBoxLayout *> FRows;
    QList<QWidget *> FColumns;      // a large button or a column of small items each
    QVBoxLayout *FColumn = nullptr; // the column small items go into now
    int FColumnCount = 0;
    QLabel *FCaption;
    QToolButton *FCollapsedButton;
    QFrame *FPopup = nullptr;
    bool FCollapsed = false;
    bool FPlacing = false;
    bool FPlacePending = false;
};

class TRibbonTab : public QWidget
{
    Q_OBJECT
public:
    TRibbonTab(const QString &sCaption, QWidget *pParent = nullptr);

    QString Caption() const { return FCaption; }
    int ContextIndex() const { return FContext; } // -1: an ordinary tab
    TRibbonGroup *AddGroup(const QString &sCaption, const QString &sName);
    QList<TRibbonGroup *> Groups() const { return FGroups; }

    // Collapses groups from the right until the shown ones fit into iWidth pixels, and
    // expands the others again.
    void FitGroups(int iWidth);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    friend class TRibbon;
    void ScheduleFit();

    QString FCaption;
    int FContext = -1;
    QHBoxLayout *FLayout;
    QList<TRibbonGroup *> FGroups;
    QPointer<QWidget> FViewport; // the width the groups have
    bool FFitPending = false;
    bool FFitting = false;
};

class TRibbon : public QWidget
{
    Q_OBJECT
public:
    explicit TRibbon(QWidget *pParent = nullptr);

    QToolButton *ApplicationButton() const { return FAppButton; }

    TRibbonTab *AddTab(const QString &sCaption, const QString &sName);
    // A context is a titled set of tabs shown only while the view needs them.
    int AddContext(const QString &sCaption, const QColor &Color);
    TRibbonTab *AddContextTab(int iContext, const QString &sCaption, const QString &sName);
    QString ContextCaption(int iContext) const;
    int ContextCount() const { return int(FContexts.size()); }
    void SetContextVisible(int iContext, bool bVisible);
    bool IsContextVisible(int iContext) const;

    QList<TRibbonTab *> Tabs() const { return FTabs; }
    TRibbonTab *CurrentTab() const;
    void SetCurrentTab(TRibbonTab *pTab);
    bool IsTabShown(const TRibbonTab *pTab) const;

    // Enables a ribbon item: through its action when it has one, so the two stay alike.
    static void SetItemEnabled(QToolButton *pButton, bool bEnabled);
    static bool IsItemEnabled(const QToolButton *pButton);

signals:
    void ApplicationButtonClicked();

private:
    struct TContext {
        QString sCaption;
        QColor Color;
        bool bVisible = false;
    };
    int IndexOf(const TRibbonTab *pTab) const;
    void EnsureCurrentShown();

    QToolButton *FAppButton;
    QTabBar *FTabBar;
    QStackedWidget *FPages;
    QList<TRibbonTab *> FTabs;
    QList<TContext> FContexts;
};
