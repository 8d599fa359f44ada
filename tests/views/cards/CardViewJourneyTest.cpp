// The card view, its filter builder, the "Filter Active" switch and the selection at the
// window's end, driven as a user drives them in the real window.
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"

#include "TCardFilterBuilder.h"
#include "TChart.h"
#include "TClientDataSet.h"
#include "TColorLine.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TEventsChart.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "ToolkitFormat.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Events 600 s apart from 06:00:00; event 3 is a light one (2.07 g). The temperature ends
// with the last event, so the recording ends with a shock.
TTestRecording Recording()
{
    TTestRecording r;
    const double peaks[] = {7, 9, 6.5, 2.07, 8, 3};
    for (int i = 0; i < 6; ++i)
        r.Events.push_back({600.0 * i, peaks[i]});
    for (int t = 0; t <= 3000; t += 300)
        r.Channels["T"].push_back({double(t), 20.0 + t / 1000.0});
    return r;
}

class CardView : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(H.OpenThroughDialog(Recording().Save(Dir, "cards.joltek")), true);
        W = H.Window.get();
        Click(W->Ribbon->dxBarLargeShockView);
        ASSERT_TRUE(W->Ribbon->actSetViewShock->isChecked());
        Interval("barbtnNavIntervalAll");
    }

    static void Click(QAbstractButton *pButton)
    {
        ASSERT_TRUE(pButton);
        ASSERT_TRUE(pButton->isEnabled());
        QTest::mouseClick(pButton, Qt::LeftButton);
    }
    // An item of the navigator's interval menu.
    void Interval(const char *sName)
    {
        auto *a = W->Navigator->radmnuNavigatorInterval->findChild<QAction *>(sName);
        ASSERT_TRUE(a);
        a->trigger();
    }
    QToolButton *FilterActiveButton() { return W->Ribbon->Button("dxBarFilterActive"); }
    TEventCardView *Cards() { return W->cxGrid2DBLayoutView1; }
    // The "Event N" titles of the cards, as the view lays them out.
    QStringList CardTitles()
    {
        QStringList titles;
        QAbstractItemModel *m = Cards()->model();
        const int id = Cards()->Model()->ColumnOfField("ID");
        for (int r = 0; r < m->rowCount(); ++r)
            titles << "Event " + m->index(r, id).data().toString();
        return titles;
    }
    QString CardDate(int iRow)
    {
        QAbstractItemModel *m = Cards()->model();
        return m->index(iRow, Cards()->Model()->ColumnOfField("Date and Time")).data().toString();
    }
    TDataGrid *FrontGrid()
    {
        return W->Ribbon->actFilterActive->isChecked() ? W->ShockTables->dbgFilteredShocks
                                                       : W->ShockTables->DBGrid1;
    }
    // The ID in the selected row of the shocks table in front; -1 for none.
    int SelectedRowID()
    {
        TDataGrid *g = FrontGrid();
        const QModelIndex i = g->currentIndex();
        if (!i.isValid())
            return -1;
        return g->model()->index(i.row(), g->Model()->ColumnOfField("ID")).data().toInt();
    }
    // A click on the row of an event in the table of all shocks.
    void ClickEventRow(int iID)
    {
        TDataGrid *g = W->ShockTables->DBGrid1;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, g->Model()->ColumnOfField("ID")).data().toInt() == iID) {
                const QRect cell = g->visualRect(g->model()->index(r, 1));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                return;
            }
        ADD_FAILURE() << "no row for event " << iID;
    }
    // Whether the selected event's time line shows on the events chart.
    bool TimeLineShown()
    {
        W->MainShockPanel->EventsChart->Chart1->replot();
        return W->MainShockPanel->EventsChart->ChartLineShock->Active();
    }

    TTempDir Dir;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
};

TEST_F(CardView, ShowsOnlyTheCardsThatPassItsFilterWithTheSwitchOnOrOff)
{
    // The load's filter: 6 g and more. Event 3 (2.07 g) has no card.
    const QStringList passing{"Event 0", "Event 1", "Event 2", "Event 4"};
    EXPECT_EQ(CardTitles(), passing);
    Click(FilterActiveButton());
    ASSERT_TRUE(W->Ribbon->actFilterActive->isChecked());
    EXPECT_EQ(CardTitles(), passing);
    Click(FilterActiveButton());
    ASSERT_FALSE(W->Ribbon->actFilterActive->isChecked());
    EXPECT_EQ(CardTitles(), passing);

    // A filter nothing passes leaves no card, and a load brings the default back.
    ASSERT_TRUE(Cards()->SetFilterText("[Acceleration max] >= 20"));
    EXPECT_TRUE(CardTitles().isEmpty());
    ASSERT_EQ(H.OpenThroughDialog(Dir.Path("cards.joltek")), true);
    EXPECT_EQ(CardTitles(), passing);
}

TEST_F(CardView, FilterActiveKeepsThePassingEventAndBringsBackTheOneItHid)
{
    // A window of events 0 to 4 whose end lies after event 4.
    W->Navigator->SetBand(Start, EventDateTime(4) + 60 * Sec);
    W->Navigator->NavigatorBandResized(false);
    ASSERT_EQ(VisibleEventIDs, (QVector<int>{0, 1, 2, 3, 4}));
    // Event 2 passes the card filter: switching the filter on and off keeps it.
    ClickEventRow(2);
    ASSERT_EQ(iSelectedEventID, 2);
    Click(FilterActiveButton());
    EXPECT_EQ(iSelectedEventID, 2);
    EXPECT_EQ(SelectedRowID(), 2);
    EXPECT_TRUE(TimeLineShown());
    Click(FilterActiveButton());
    EXPECT_EQ(iSelectedEventID, 2);
    EXPECT_EQ(SelectedRowID(), 2);

    // Event 3 does not pass: on, the selection is marked hidden; off, event 3 is back.
    ClickEventRow(3);
    ASSERT_EQ(iSelectedEventID, 3);
    Click(FilterActiveButton());
    EXPECT_NE(iSelectedEventID, 3);
    EXPECT_TRUE(bSelectedEventHidden);
    EXPECT_FALSE(TimeLineShown());
    Click(FilterActiveButton());
    EXPECT_EQ(iSelectedEventID, 3);
    EXPECT_EQ(SelectedRowID(), 3);
    EXPECT_FALSE(bSelectedEventHidden);
    EXPECT_TRUE(TimeLineShown());
}

TEST_F(CardView, AnEventAtTheWindowsEndIsNotHidden)
{
    // "All" ends on the last event (the recording ends with it): the window's first event is
    // selected and its time line shows.
    ASSERT_EQ(W->Document->Window().dEnd, EventDateTime(5));
    EXPECT_FALSE(bSelectedEventHidden);
    EXPECT_EQ(iSelectedEventID, 0);
    EXPECT_EQ(SelectedRowID(), 0);
    EXPECT_TRUE(TimeLineShown());
    // A window holding only the last event, on its end.
    W->Navigator->SetBand(EventDateTime(4) + 60 * Sec, EventDateTime(5));
    W->Navigator->NavigatorBandResized(false);
    EXPECT_EQ(VisibleEventIDs, (QVector<int>{5}));
    EXPECT_FALSE(bSelectedEventHidden);
    EXPECT_EQ(iSelectedEventID, 5);
    EXPECT_TRUE(TimeLineShown());
}

TEST_F(CardView, CardsReadTheirDatesInTheChosenPattern)
{
    // The pattern the program starts with.
    EXPECT_EQ(CardDate(0).toStdString(), "24-04-16 06:00:00");
    W->Options->cmbSettingsDateTimeFormat->setCurrentText("dd.mm.yyyy");
    EXPECT_EQ(CardDate(0).toStdString(), "16.04.2024 06:00:00");
    EXPECT_EQ(CardDate(3).toStdString(), "16.04.2024 06:40:00"); // event 4
    // A load keeps the pattern.
    ASSERT_EQ(H.OpenThroughDialog(Dir.Path("cards.joltek")), true);
    EXPECT_EQ(CardDate(1).toStdString(), "16.04.2024 06:10:00");
}

// Builds "Max. Acc. (g) >= 8.5 OR (Max. Acc. (g) >= 6 AND Date and Time < 06:20:00)" in the
// builder that "Filter Builder" opens, with a row added and removed on the way.
TEST_F(CardView, TheFilterBuiltWithOrAGroupAndARemovedRowIsTheFilterApplied)
{
    QString preview, offered;
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<TCardFilterBuilder *>(QApplication::activeModalWidget());
        if (!b)
            return;
        auto *ok = b->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        auto *cancel = b->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
        // It opens on the filter in place.
        offered = b->Preview();
        if (b->Rows().size() != 1 || b->Groups().size() != 1) {
            cancel->click();
            return;
        }
        QTest::keyClick(b->Groups()[0].cmbJoin, Qt::Key_Down); // any of these (OR)
        QDoubleSpinBox *first = b->Rows()[0].spnNumber;
        first->selectAll();
        QTest::keyClicks(first, "8.5");
        QTest::mouseClick(b->Groups()[0].btnAddCondition, Qt::LeftButton); // a row to remove
        QTest::mouseClick(b->Groups()[0].btnAddGroup, Qt::LeftButton);
        if (b->Groups().size() != 2) {
            cancel->click();
            return;
        }
        QTest::mouseClick(b->Groups()[1].btnAddCondition, Qt::LeftButton);
        QTest::mouseClick(b->Groups()[1].btnAddCondition, Qt::LeftButton);
        if (b->Rows().size() != 4) {
            cancel->click();
            return;
        }
        QTest::mouseClick(b->Rows()[1].btnRemove, Qt::LeftButton);
        if (b->Rows().size() != 3) {
            cancel->click();
            return;
        }
        QDoubleSpinBox *inGroup = b->Rows()[1].spnNumber;
        inGroup->selectAll();
        QTest::keyClicks(inGroup, "6");
        const TCardFilterBuilder::TRow date = b->Rows()[2];
        QTest::keyClick(date.cmbField, Qt::Key_Up); // "Date and Time"
        EXPECT_EQ(date.cmbField->currentText(), "Date and Time");
        // The date's own editor, not the number's, in rows the user sees.
        EXPECT_EQ(date.pValue->currentWidget(), date.dtpDate);
        EXPECT_TRUE(date.dtpDate->isVisible());
        EXPECT_FALSE(date.spnNumber->isVisible());
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(date.cmbOperator, Qt::Key_Up); // "<"
        date.dtpDate->setDateTime(ToolkitFormat::DaysToDateTime(Start + 1200 * Sec));
        preview = b->findChild<QLabel *>("lblFilterPreview")->text();
        driven = true;
        ok->click();
    });
    Click(W->Ribbon->Button("bbtnLEventCards"));
    ASSERT_TRUE(driven);
    EXPECT_EQ(offered.toStdString(), "Max. Acc. (g) >= 6");
    const QString shown = "Max. Acc. (g) >= 8.5 OR (Max. Acc. (g) >= 6 AND Date and Time < "
                          "24-04-16 06:20:00)";
    EXPECT_EQ(preview.toStdString(), ("Filter: " + shown).toStdString());
    // Applied: event 1 (9 g) and event 0 (7 g before 06:20); event 2 (6.5 g) is at 06:20.
    EXPECT_EQ(CardTitles(), (QStringList{"Event 0", "Event 1"}));
    EXPECT_TRUE(W->Ribbon->actFilterActive->isChecked());
    EXPECT_EQ(FilteredEventIDs, (QVector<int>{0, 1}));
    EXPECT_EQ(W->Docks->dxDockPanelMissionDetails->windowTitle().toStdString(),
              ("Shocks Filtered " + shown).toStdString());
}

// The builder from the keyboard: it opens at the top of its rows, and Tab goes down the
// rows, each row left to right, also rows added while it is open, then to OK and Cancel.
TEST_F(CardView, FilterBuilderTabGoesDownTheRowsThenOkAndCancel)
{
    std::vector<std::string> walked, expected;
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<TCardFilterBuilder *>(QApplication::activeModalWidget());
        if (!b)
            return;
        QApplication::setActiveWindow(b);
        if (!QTest::qWaitForWindowActive(b))
            return;
        auto *box = b->findChild<QDialogButtonBox *>();
        // A condition and a group with a condition of its own added by mouse.
        QTest::mouseClick(b->Groups()[0].btnAddCondition, Qt::LeftButton);
        QTest::mouseClick(b->Groups()[0].btnAddGroup, Qt::LeftButton);
        if (b->Groups().size() == 2)
            QTest::mouseClick(b->Groups()[1].btnAddCondition, Qt::LeftButton);
        if (b->Rows().size() != 3 || b->Groups().size() != 2) {
            b->reject();
            return;
        }
        // What a field is called in the walk.
        const auto name = [&](QWidget *w) -> std::string {
            for (size_t g = 0; g < b->Groups().size(); ++g) {
                const auto &h = b->Groups()[g];
                const std::string p = "group " + std::to_string(g) + " ";
                if (w == h.cmbJoin)
                    return p + "join";
                if (w == h.btnAddCondition)
                    return p + "add condition";
                if (w == h.btnAddGroup)
                    return p + "add group";
                if (w && w == h.btnRemove)
                    return p + "remove";
            }
            for (size_t r = 0; r < b->Rows().size(); ++r) {
                const auto &row = b->Rows()[r];
                const std::string p = "row " + std::to_string(r) + " ";
                if (w == row.cmbField)
                    return p + "field";
                if (w == row.cmbOperator)
                    return p + "operator";
                if (w == row.spnNumber || row.spnNumber->isAncestorOf(w))
                    return p + "value";
                if (w == row.btnRemove)
                    return p + "remove";
            }
            if (w == box->button(QDialogButtonBox::Ok))
                return "OK";
            if (w == box->button(QDialogButtonBox::Cancel))
                return "Cancel";
            return w ? w->metaObject()->className() : "nothing";
        };
        // From the top of the rows, as the window opened.
        for (int i = 0; i < 40 && !b->Groups()[0].cmbJoin->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.push_back(name(QApplication::focusWidget()));
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.push_back(name(QApplication::focusWidget()));
        }
        driven = true;
        b->reject();
    });
    Click(W->Ribbon->Button("bbtnLEventCards"));
    ASSERT_TRUE(driven);
    expected = {"group 0 join",
                "group 0 add condition",
                "group 0 add group",
                "row 0 field",
                "row 0 operator",
                "row 0 value",
                "row 0 remove",
                "row 1 field",
                "row 1 operator",
                "row 1 value",
                "row 1 remove",
                "group 1 join",
                "group 1 add condition",
                "group 1 add group",
                "group 1 remove",
                "row 2 field",
                "row 2 operator",
                "row 2 value",
                "row 2 remove",
                "OK",
                "Cancel"};
    EXPECT_EQ(walked, expected);
}

// The builder opens with the keyboard at the top of its rows.
TEST_F(CardView, FilterBuilderOpensAtTheTopOfItsRows)
{
    QString focused;
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<TCardFilterBuilder *>(QApplication::activeModalWidget());
        if (!b)
            return;
        QApplication::setActiveWindow(b);
        QWidget *f = QTest::qWaitForWindowActive(b) ? QApplication::focusWidget() : nullptr;
        if (!f) {
            b->reject();
            return;
        }
        focused = f == b->Groups()[0].cmbJoin ? QStringLiteral("join")
                                              : QString::fromLatin1(f->metaObject()->className());
        // Shift+Tab from the top goes round to Cancel, the last.
        QTest::keyClick(f, Qt::Key_Backtab);
        auto *box = b->findChild<QDialogButtonBox *>();
        if (QApplication::focusWidget() != box->button(QDialogButtonBox::Cancel))
            focused += QStringLiteral(" then not Cancel");
        b->reject();
    });
    Click(W->Ribbon->Button("bbtnLEventCards"));
    EXPECT_EQ(focused, QStringLiteral("join"));
}

} // namespace
