// The ribbon, the backstage page, the flow layout and the picture box.

#include "TBackstageView.h"
#include "TFlowLayout.h"
#include "TPictureBox.h"
#include "TRibbon.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Buttons are found by their object name and carry the action's text; the group keeps its caption,
// and the tab lists its groups.
TEST(Ribbon, GroupsHoldButtonsBoundToActions)
{
    TRibbon r;
    TRibbonTab *home = r.AddTab("Home", "tabHome");
    TRibbonGroup *g = home->AddGroup("File", "grpFile");
    QAction open("Open File");
    QToolButton *b = g->AddLargeButton(&open, "btnOpen");
    EXPECT_EQ(b->objectName(), "btnOpen");
    EXPECT_EQ(b->text(), "Open File");
    EXPECT_EQ(g->Caption(), "File");
    EXPECT_EQ(r.findChild<TRibbonGroup *>("grpFile"), g);
    EXPECT_EQ(home->Groups(), QList<TRibbonGroup *>({g}));

    // Enabling goes through the action, so the button and every other user follow.
    TRibbon::SetItemEnabled(b, false);
    EXPECT_FALSE(open.isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(TRibbon::IsItemEnabled(b));
    TRibbon::SetItemEnabled(b, true);
    EXPECT_TRUE(b->isEnabled());

    // A button with no action of its own is enabled and queried directly. A null item is ignored
    // by the setter and reads as disabled.
    QToolButton plain;
    TRibbon::SetItemEnabled(&plain, false);
    EXPECT_FALSE(TRibbon::IsItemEnabled(&plain));
    TRibbon::SetItemEnabled(nullptr, true); // nothing to do
    EXPECT_FALSE(TRibbon::IsItemEnabled(nullptr));
}

TEST(Ribbon, CheckableActionChecksItsButton)
{
    TRibbon r;
    TRibbonGroup *g = r.AddTab("Home", "t")->AddGroup("View", "g");
    QAction view("Report");
    view.setCheckable(true);
    QToolButton *b = g->AddLargeButton(&view, "btnReport");
    // The click toggles the checkable action, and a later change on the action reaches the button,
    // so the checked state lives in the action.
    b->click();
    EXPECT_TRUE(view.isChecked());
    EXPECT_TRUE(b->isChecked());
    view.setChecked(false);
    EXPECT_FALSE(b->isChecked());
}

TEST(Ribbon, MenuButtonAndSmallWidgets)
{
    TRibbon r;
    TRibbonGroup *g = r.AddTab("Home", "t")->AddGroup("Output", "g");
    QMenu menu;
    menu.addAction("Report");
    QAction print("Print");
    // A menu button pops its menu on any press. The menu is also attached to the action, so other
    // users of the action see it too.
    QToolButton *b = g->AddMenuButton(&print, &menu, "btnPrint");
    EXPECT_EQ(b->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(print.menu(), &menu);

    // The widget starts without a parent; AddSmallWidget puts it in a row widget beside the
    // caption, and from there it can be found under the ribbon by name.
    auto *w = new QWidget;
    w->setObjectName("spin");
    QWidget *row = g->AddSmallWidget(w, "Acc. Min:");
    EXPECT_EQ(w->parentWidget(), row);
    EXPECT_EQ(r.findChild<QWidget *>("spin"), w);
}

TEST(Ribbon, ContextTabsComeAndGo)
{
    TRibbon r;
    r.show();
    TRibbonTab *home = r.AddTab("Home", "home");
    // AddContext returns the index that every later context call takes. The context's tabs stay
    // hidden until the context is made visible.
    const int ctx = r.AddContext("Shock Tools", Qt::red);
    TRibbonTab *tools = r.AddContextTab(ctx, "Shock Chart", "shockTab");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->ContextIndex(), ctx);
    EXPECT_EQ(r.ContextCaption(ctx), "Shock Tools");
    EXPECT_EQ(r.ContextCount(), 1);
    EXPECT_FALSE(r.IsContextVisible(ctx));
    EXPECT_FALSE(r.IsTabShown(tools));
    EXPECT_TRUE(r.IsTabShown(home));

    r.SetContextVisible(ctx, true);
    EXPECT_TRUE(r.IsContextVisible(ctx));
    EXPECT_TRUE(r.IsTabShown(tools));
    EXPECT_EQ(r.CurrentTab(), home); // the user stays where he is
    r.SetCurrentTab(tools);
    EXPECT_EQ(r.CurrentTab(), tools);

    // Hiding the context while its tab is current moves the ribbon back to a shown tab, here home.
    r.SetContextVisible(ctx, false);
    EXPECT_FALSE(r.IsTabShown(tools));
    EXPECT_EQ(r.CurrentTab(), home); // never left on a hidden tab

    // Index 5 was never returned by AddContext, so making it visible does nothing and adding a tab
    // to it yields null. A hidden tab cannot be made current.
    r.SetContextVisible(5, true); // unknown context: nothing
    EXPECT_EQ(r.AddContextTab(5, "x", "x"), nullptr);
    r.SetCurrentTab(tools); // hidden: stays where it is
    EXPECT_EQ(r.CurrentTab(), home);
}

TEST(Ribbon, ApplicationButtonAsksForTheBackstage)
{
    TRibbon r;
    QSignalSpy spy(&r, &TRibbon::ApplicationButtonClicked);
    r.ApplicationButton()->click();
    EXPECT_EQ(spy.size(), 1);
}

// AddPage names each page; the first page added becomes active, and a null page leaves the active
// one unchanged.
TEST(BackstageView, CoversItsWidgetWhileShown)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    TBackstageView b(&window);
    auto *p1 = new QWidget, *p2 = new QWidget;
    b.AddPage("Files", p1, "pageFiles");
    b.AddPage("Options", p2, "pageOptions");
    EXPECT_EQ(p2->objectName(), "pageOptions");
    EXPECT_EQ(b.ActivePage(), p1);
    b.SetActivePage(p2);
    EXPECT_EQ(b.ActivePage(), p2);
    b.SetActivePage(nullptr);
    EXPECT_EQ(b.ActivePage(), p2);

    QSignalSpy shown(&b, &TBackstageView::ViewShown), hidden(&b, &TBackstageView::ViewHidden);
    EXPECT_FALSE(b.IsShown());
    // Calling ShowView twice emits ViewShown once. While shown, the view covers the parent's whole
    // rect and follows its resizes.
    b.ShowView();
    b.ShowView();
    EXPECT_TRUE(b.IsShown());
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(b.geometry(), window.rect());
    window.resize(700, 500);
    EXPECT_EQ(b.geometry(), window.rect());

    // Escape hides the view. A further HideView on a view that is already hidden emits no second
    // ViewHidden.
    QTest::keyClick(&b, Qt::Key_Escape);
    EXPECT_FALSE(b.IsShown());
    EXPECT_EQ(hidden.size(), 1);
    b.HideView();
    EXPECT_EQ(hidden.size(), 1);
}

TEST(FlowLayout, WrapsIntoRows)
{
    QWidget host;
    // As the positions below show, the 10 is the gap both between items and between rows.
    auto *flow = new TFlowLayout(&host, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    QList<QWidget *> items;
    for (int i = 0; i < 3; ++i) {
        auto *w = new QWidget;
        w->setFixedSize(100, 40);
        flow->addWidget(w);
        items << w;
    }
    EXPECT_EQ(flow->count(), 3);
    // Three 100 px items with 10 px gaps need 320, which fits in 400. At 250 the third item wraps:
    // 40 + 10 + 40 = 90. At 100 each item sits alone: 3 × 40 + 2 × 10 = 140.
    EXPECT_EQ(flow->heightForWidth(400), 40);  // one row
    EXPECT_EQ(flow->heightForWidth(250), 90);  // two rows
    EXPECT_EQ(flow->heightForWidth(100), 140); // one per row
    // Laid out 250 wide, the second item starts at 100 + 10 and the wrapped third at 40 + 10.
    flow->setGeometry(QRect(0, 0, 250, 200));
    EXPECT_EQ(items[0]->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(items[1]->geometry().topLeft(), QPoint(110, 0));
    EXPECT_EQ(items[2]->geometry().topLeft(), QPoint(0, 50));
    // Out-of-range indexes give null from both itemAt and takeAt.
    EXPECT_EQ(flow->itemAt(5), nullptr);
    EXPECT_EQ(flow->takeAt(-1), nullptr);
}

TEST(PictureBox, ReportsClicksInside)
{
    TPictureBox box;
    box.resize(50, 50);
    box.show();
    QPixmap pm(20, 10);
    pm.fill(Qt::red);
    box.SetPicture(pm);
    // The size hint is the picture's own size, not the widget's 50 × 50.
    EXPECT_EQ(box.sizeHint(), QSize(20, 10));
    QSignalSpy clicked(&box, &TPictureBox::Clicked);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(25, 25));
    EXPECT_EQ(clicked.size(), 1);
    // Only the left button counts as a click.
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(25, 25));
    EXPECT_EQ(clicked.size(), 1);
    const QImage shot = box.grab().toImage();
    EXPECT_EQ(shot.pixelColor(25, 25), QColor(Qt::red)); // drawn centred, scaled
}

} // namespace

// Groups that do not fit collapse from the right into one button each, whose pop-up holds
// the group's items; with room again they come back.
TEST(Ribbon, GroupsCollapseFromTheRightAndComeBack)
{
    TRibbon r;
    TRibbonTab *tab = r.AddTab("Home", "tabHome");
    QList<TRibbonGroup *> groups;
    QList<QToolButton *> buttons;
    for (int g = 0; g < 4; ++g) {
        TRibbonGroup *group = tab->AddGroup(QStringLiteral("Group %1").arg(g),
                                            QStringLiteral("grp%1").arg(g));
        for (int b = 0; b < 3; ++b) {
            auto *a = new QAction(QStringLiteral("A rather long caption %1").arg(b), &r);
            buttons << group->AddLargeButton(a, QStringLiteral("btn%1%2").arg(g).arg(b));
        }
        groups << group;
    }
    // The ribbon is wide enough for all four groups of three long-captioned buttons. processEvents
    // lets that first layout run before any group is checked.
    r.resize(3000, 150);
    r.show();
    QCoreApplication::processEvents();
    for (TRibbonGroup *g : groups)
        EXPECT_FALSE(g->IsCollapsed()) << g->objectName().toStdString();

    const int twoGroups = groups[0]->ExpandedWidth() + groups[1]->ExpandedWidth();
    // The width leaves room for groups 0 and 1 expanded and groups 2 and 3 collapsed, with 40 to
    // spare, so only the two rightmost groups collapse.
    tab->FitGroups(twoGroups + groups[2]->CollapsedWidth() + groups[3]->CollapsedWidth() + 40);
    EXPECT_FALSE(groups[0]->IsCollapsed());
    EXPECT_FALSE(groups[1]->IsCollapsed());
    EXPECT_TRUE(groups[2]->IsCollapsed());
    EXPECT_TRUE(groups[3]->IsCollapsed());
    // buttons[9] is the first button of group 3. While its group is collapsed, it is not visible
    // in the tab.
    EXPECT_TRUE(buttons[9]->isHidden() || !buttons[9]->isVisible());

    // The pop-up holds the items, and gives them back when it closes.
    groups[3]->ShowPopup();
    ASSERT_NE(groups[3]->Popup(), nullptr);
    EXPECT_TRUE(groups[3]->Popup()->isVisible());
    // ShowPopup moves the group's items into the pop-up, where the button becomes visible.
    EXPECT_TRUE(buttons[9]->isVisible());
    EXPECT_TRUE(groups[3]->Popup()->isAncestorOf(buttons[9]));
    // Hiding the pop-up returns the items to the group, which is still collapsed, so the button is
    // hidden again.
    groups[3]->Popup()->hide();
    EXPECT_TRUE(groups[3]->isAncestorOf(buttons[9]));
    EXPECT_FALSE(buttons[9]->isVisible());

    // A hidden group takes no room: the three others (as wide as three shown before) fit.
    groups[1]->hide();
    tab->FitGroups(twoGroups + groups[2]->ExpandedWidth() + 40);
    EXPECT_FALSE(groups[2]->IsCollapsed());
    EXPECT_FALSE(groups[3]->IsCollapsed());
    // A very large width expands every group again, including the ones collapsed before.
    tab->FitGroups(100000);
    for (TRibbonGroup *g : groups)
        EXPECT_FALSE(g->IsCollapsed());
}
