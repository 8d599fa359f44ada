// A mouse wheel turned over a closed choice box or a spin box that stands in a scrolling
// page or a pop-up: it scrolls the page and leaves the field alone. A spin box takes the
// wheel once the user has put the focus into it; a closed choice box on a page never does.
#include "support/MainWindowHarness.h"

#include "TBackstageView.h"
#include "TDocument.h"
#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "TRibbon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace
{

// One notch of a mouse wheel over pWidget at its centre (or at At), delivered as the window
// system delivers it: to the widget under the mouse, passed on to its parents when it
// does not take it.
void TurnWheel(QWidget *pWidget, int iNotches, QPoint At = QPoint(-1, -1))
{
    if (At.x() < 0)
        At = pWidget->rect().center();
    // Under the mouse: the deepest child there (a spin box's text field).
    QWidget *target = pWidget->childAt(At);
    if (!target)
        target = pWidget;
    const QPoint local = target->mapFrom(pWidget, At);
    QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(),
                      QPoint(0, 120 * iNotches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
    QCoreApplication::processEvents();
}

QString SettingsFile(const TMainWindowHarness &H)
{
    QFile f(H.SettingsFolder() + QStringLiteral("/settings.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "File", then "Options" in the backstage's list.
TOptionsPage *OpenOptionsPage(TZulMainForm &w)
{
    QTest::mouseClick(w.Ribbon->Ribbon()->ApplicationButton(), Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    auto *nav = w.Backstage->View()->findChild<QListWidget *>();
    if (!nav)
        return nullptr;
    const QList<QListWidgetItem *> items =
        nav->findItems(QStringLiteral("Options"), Qt::MatchExactly);
    if (items.isEmpty())
        return nullptr;
    QTest::mouseClick(nav->viewport(), Qt::LeftButton, {},
                      nav->visualItemRect(items.front()).center());
    TMainWindowHarness::Spin(50);
    return w.Backstage->Options->isVisible() ? w.Backstage->Options : nullptr;
}

} // namespace

TEST(WheelOverFields, OptionsPageScrollsOverClosedChoicesFocusedOrNot)
{
    TMainWindowHarness H;
    TZulMainForm &w = *H.Window;
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 860);
    QApplication::setActiveWindow(&w);
    TMainWindowHarness::Spin(50);
    TOptionsPage *page = OpenOptionsPage(w);
    ASSERT_NE(page, nullptr);
    QScrollBar *bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page must scroll for this test";

    // Down the page with the mouse over the page's left margin, where no field stands.
    while (bar->value() < bar->maximum()) {
        const int before = bar->value();
        TurnWheel(page->viewport(), -1, QPoint(8, page->viewport()->height() / 2));
        ASSERT_GT(bar->value(), before);
    }
    // Then back up with the mouse resting on whichever field comes under it: nothing
    // changes, the page goes on scrolling.
    const TDisplayOptions before = w.Document->Options();
    QList<QComboBox *> fields = page->findChildren<QComboBox *>();
    ASSERT_GE(fields.size(), 20);
    QList<int> indexes;
    for (QComboBox *c : fields)
        indexes << c->currentIndex();
    int iTurnsOverFields = 0;
    while (bar->value() > 0) {
        const int at = bar->value();
        QComboBox *under = nullptr;
        for (QComboBox *c : fields)
            if (page->viewport()->rect().contains(c->mapTo(page->viewport(), c->rect().center())))
                under = c;
        if (under) {
            TurnWheel(under, 1);
            ++iTurnsOverFields;
            EXPECT_FALSE(under->hasFocus()) << under->objectName().toStdString();
        } else {
            TurnWheel(page->viewport(), 1, QPoint(8, 8));
        }
        ASSERT_LT(bar->value(), at);
    }
    EXPECT_GT(iTurnsOverFields, 3);
    for (int i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i]->currentIndex(), indexes[i]) << fields[i]->objectName().toStdString();
    EXPECT_EQ(w.Document->Options().sTimeDec, before.sTimeDec);
    EXPECT_EQ(w.Document->Options().sDateFormat, before.sDateFormat);

    // A value picked from the "Time" choice's list leaves the focus in the closed box: the
    // wheel over it still scrolls the page and the value stays as picked.
    QComboBox *time = page->cmbSettingsTimeDec;
    const auto timeInView = [&] {
        const QRect r(time->mapTo(page->viewport(), QPoint(0, 0)), time->size());
        return page->viewport()->rect().contains(r);
    };
    while (!timeInView() && bar->value() < bar->maximum())
        TurnWheel(page->viewport(), -1, QPoint(8, 8));
    ASSERT_TRUE(timeInView());
    const int iTime = time->currentIndex();
    ASSERT_GT(iTime, 0);
    QTest::mouseClick(time, Qt::LeftButton);
    QAbstractItemView *list = time->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, 2000));
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 2000));
    TMainWindowHarness::Spin(50);
    // The offscreen platform leaves the closed list's window active; on a desktop the
    // window is active again, with the focus back in the choice.
    QApplication::setActiveWindow(&w);
    TMainWindowHarness::Spin(20);
    ASSERT_TRUE(time->hasFocus());
    ASSERT_EQ(time->currentIndex(), iTime - 1);
    EXPECT_EQ(w.Document->Options().sTimeDec, time->currentText());
    for (const int iNotch : {1, 1, -1, -1, -1}) {
        // Towards the end the page can still go.
        const int notch = bar->value() == bar->maximum() ? 1 : bar->value() == 0 ? -1 : iNotch;
        const int at = bar->value();
        TurnWheel(time, notch, time->rect().center());
        EXPECT_EQ(time->currentIndex(), iTime - 1);
        EXPECT_NE(bar->value(), at) << "the page scrolls under the choice";
        EXPECT_TRUE(time->hasFocus());
        if (!timeInView())
            break;
    }
    EXPECT_EQ(w.Document->Options().sTimeDec, time->itemText(iTime - 1));

    w.close();
    const QString saved = SettingsFile(H);
    EXPECT_TRUE(saved.contains(QStringLiteral("\nTime=%1\n").arg(iTime - 1)))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("\nDate Format=0\n")));
}

TEST(WheelOverFields, AnAlarmLimitInTheRibbonPopupChangesByWheelOnlyWithTheFocus)
{
    TMainWindowHarness H;
    TZulMainForm &w = *H.Window;
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 860);
    TMainWindowHarness::Spin(50);
    ASSERT_TRUE(QFileInfo::exists(TZulMainForm::DemoFilePath()));
    ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    QTest::mouseClick(w.Ribbon->dxBarLargeShockView, Qt::LeftButton);
    TMainWindowHarness::Spin(100);
    TRibbonGroup *alarm = w.Ribbon->btngrpAlarm;
    if (alarm->IsCollapsed()) {
        QTest::mouseClick(alarm->CollapsedButton(), Qt::LeftButton);
        TMainWindowHarness::Spin(50);
    }
    QTest::mouseClick(w.Ribbon->barbtnlrgAlarm, Qt::LeftButton);
    TMainWindowHarness::Spin(100);
    // With its limits shown the group may no longer fit: then they are in its pop-up.
    if (alarm->IsCollapsed() && !(alarm->Popup() && alarm->Popup()->isVisible())) {
        QTest::mouseClick(alarm->CollapsedButton(), Qt::LeftButton);
        TMainWindowHarness::Spin(50);
    }
    QDoubleSpinBox *li = w.Ribbon->Spin(QStringLiteral("dxBarSpinAlarmLiMax"));
    ASSERT_TRUE(li->isVisible());
    // At this size the limits stand in the group's pop-up.
    ASSERT_NE(alarm->Popup(), nullptr);
    ASSERT_TRUE(alarm->Popup()->isAncestorOf(li));
    const double dStart = li->value();

    TurnWheel(li, 1);
    EXPECT_DOUBLE_EQ(li->value(), dStart);
    EXPECT_DOUBLE_EQ(w.Document->Alarms()[TAlarmPair::Li].dMax, dStart);
    EXPECT_FALSE(li->hasFocus());

    auto *edit = li->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    ASSERT_TRUE(li->hasFocus());
    TurnWheel(li, 1);
    EXPECT_DOUBLE_EQ(li->value(), dStart + li->singleStep());
    EXPECT_DOUBLE_EQ(w.Document->Alarms()[TAlarmPair::Li].dMax, dStart + li->singleStep());
}
