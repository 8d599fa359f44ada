// The cards' display mode as the user chooses it on the Options page: the carousel turned by
// keys, the wheel, clicks and a drag in the Shock view, with the selected event following;
// the single row; and the choice kept over a restart.
#include "support/MainWindowHarness.h"
#include "support/OptionsPage.h"
#include "support/TestRecording.h"

#include "TBackstageView.h"
#include "TCardCarousel.h"
#include "TChart.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TEventCardView.h"
#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TRibbon.h"
#include "TSelectedEventPanel.h"
#include "TShockOverlay.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "uGlobalSharedVariables.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace
{

// Events 600 s apart; the load's card filter (6 g and more) leaves out events 3, 5 and 10.
TTestRecording CarouselRecording()
{
    TTestRecording r;
    const double peaks[] = {7, 9, 6.5, 2.07, 8, 3, 10, 12, 6.2, 7.7, 4, 11, 6.6, 9.5};
    for (int i = 0; i < int(std::size(peaks)); ++i)
        r.Events.push_back({600.0 * i, peaks[i]});
    for (int t = 0; t <= 9000; t += 300)
        r.Channels["T"].push_back({double(t), 20.0 + t / 1000.0});
    return r;
}
const QVector<int> CarouselPassing{0, 1, 2, 4, 6, 7, 8, 9, 11, 12, 13};

class CardCarousel : public testing::Test
{
protected:
    void SetUp() override
    {
        W = H.Window.get();
        W->setWindowState(Qt::WindowNoState);
        W->resize(1500, 1000);
        ASSERT_EQ(H.OpenThroughDialog(CarouselRecording().Save(Dir, "carousel.joltek")), true);
    }

    void ChooseCardsMode(const QString &sItem) { ::ChooseCardsMode(W, sItem); }

    // The Shock view with the whole file in the navigator window.
    void GoToShockView()
    {
        QTest::mouseClick(W->Ribbon->dxBarLargeShockView, Qt::LeftButton);
        ASSERT_TRUE(W->Ribbon->actSetViewShock->isChecked());
        auto *all =
            W->Navigator->radmnuNavigatorInterval->findChild<QAction *>("barbtnNavIntervalAll");
        ASSERT_TRUE(all);
        all->trigger();
    }

    TEventCardView *Cards() { return W->cxGrid2DBLayoutView1; }
    TCardCarousel *Carousel() { return Cards()->Carousel(); }
    void Settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Carousel()->Turning(); }, 2000));
    }
    // The card standing in front of the carousel, by its event ID; -1 for none.
    int FrontCardID()
    {
        Settle();
        const int i = Carousel()->CurrentIndex();
        return i < 0 ? -1 : Cards()->ShownIDs().value(i, -1);
    }
    // The centre of event iID's card on the carousel; a null point when it is not in view.
    QPoint CardCentre(int iID)
    {
        const int i = int(Cards()->ShownIDs().indexOf(iID));
        for (const auto &c : Carousel()->Ring().CardsInView(Carousel()->Position()))
            if (c.iIndex == i)
                return c.Rect.center().toPoint();
        return {};
    }
    // The event of the selected row of the table of all shocks; -1 for none.
    int SelectedRowID()
    {
        TDataGrid *g = W->ShockTables->DBGrid1;
        const QModelIndex i = g->currentIndex();
        return i.isValid()
                   ? g->model()->index(i.row(), g->Model()->ColumnOfField("ID")).data().toInt()
                   : -1;
    }
    // The event the selected-event chart names in its title row.
    std::string ShownEvent()
    {
        TSelectedEventPanel *panel = W->MainShockPanel->SelectedEvent;
        panel->Chart2->replot();
        return panel->Chart2Overlay().Texts().value(0).toStdString();
    }
    void ExpectSelected(int iID)
    {
        EXPECT_EQ(iSelectedEventID, iID);
        EXPECT_EQ(SelectedRowID(), iID);
        EXPECT_EQ(ShownEvent(), "Event ID: " + std::to_string(iID) + " ");
        EXPECT_EQ(FrontCardID(), iID);
    }
    void ClickEventRow(int iID)
    {
        TDataGrid *g = W->ShockTables->DBGrid1;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, g->Model()->ColumnOfField("ID")).data().toInt() == iID) {
                g->scrollTo(g->model()->index(r, 1));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  g->visualRect(g->model()->index(r, 1)).center());
                return;
            }
        ADD_FAILURE() << "no row for event " << iID;
    }
    void Wheel(int iDelta)
    {
        const QPointF at(Carousel()->width() / 2.0, Carousel()->height() / 2.0);
        QWheelEvent e(at, Carousel()->mapToGlobal(at), QPoint(), QPoint(0, iDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Carousel(), &e);
    }

    TTempDir Dir;
    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
};

TEST_F(CardCarousel, KeysTheWheelClicksAndADragTurnItAndSelectTheEvent)
{
    ChooseCardsMode("Simple (Best Performace)");
    ChooseCardsMode("Carousel (Best Look)");
    GoToShockView();
    ASSERT_TRUE(Carousel()->isVisible());
    EXPECT_FALSE(Cards()->SimpleList()->isVisible());
    EXPECT_GE(Carousel()->width(), 600);
    ExpectSelected(0);

    // The front card, clicked, takes the keys.
    QTest::mouseClick(Carousel(), Qt::LeftButton, Qt::NoModifier, CardCentre(0));
    ExpectSelected(0);
    QTest::keyClick(Carousel(), Qt::Key_Right);
    ExpectSelected(1);
    QTest::keyClick(Carousel(), Qt::Key_Right);
    QTest::keyClick(Carousel(), Qt::Key_Right);
    ExpectSelected(4); // event 3 has no card
    QTest::keyClick(Carousel(), Qt::Key_Left);
    ExpectSelected(2);

    Wheel(-120);
    ExpectSelected(4);
    Wheel(-240);
    ExpectSelected(7);
    Wheel(120);
    ExpectSelected(6);

    // The second card to the right, clicked where the nearer one does not cover it.
    const QPoint side = CardCentre(8) + QPoint(40, 0);
    ASSERT_FALSE(CardCentre(8).isNull());
    QTest::mouseClick(Carousel(), Qt::LeftButton, Qt::NoModifier, side);
    ExpectSelected(8);
    const QPoint left = CardCentre(6) - QPoint(40, 0);
    QTest::mouseClick(Carousel(), Qt::LeftButton, Qt::NoModifier, left);
    ExpectSelected(6);

    // Dragged to the left by two neighbours' distance.
    const QPoint start(Carousel()->width() / 2, Carousel()->height() / 2);
    const int two = int(std::lround(2 * Carousel()->Ring().DragPixelsPerCard()));
    QTest::mousePress(Carousel(), Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(Carousel(), start - QPoint(two * i / 8, 0));
    QTest::mouseRelease(Carousel(), Qt::LeftButton, Qt::NoModifier, start - QPoint(two, 0));
    ExpectSelected(8);

    // What the user sees: the selected card whole in the middle, in the selection's colours,
    // its neighbours paler and smaller beside it.
    const QImage shot = Carousel()->grab().toImage();
    const auto inView = Carousel()->Ring().CardsInView(Carousel()->Position());
    const QRect front = inView.back().Rect.toRect();
    EXPECT_EQ(inView.back().iIndex, CarouselPassing.indexOf(8));
    EXPECT_TRUE(shot.rect().contains(front));
    EXPECT_NEAR(front.center().x(), Carousel()->width() / 2, 1);
    const QColor selected(0xe8, 0xf0, 0xfb);
    for (const QPoint p : {QPoint(front.left() + 6, front.center().y()),
                           QPoint(front.right() - 6, front.center().y()),
                           QPoint(front.center().x(), front.bottom() - 6)})
        EXPECT_EQ(shot.pixelColor(p), selected) << p.x() << "," << p.y();
    const QPoint next = CardCentre(9);
    EXPECT_GT(next.x(), front.right() - front.width() / 3);
    EXPECT_LT(next.x(), Carousel()->width());
}

TEST_F(CardCarousel, AnEventChosenElsewhereComesToTheFront)
{
    GoToShockView();
    ClickEventRow(9);
    EXPECT_EQ(iSelectedEventID, 9);
    EXPECT_EQ(FrontCardID(), 9);
    EXPECT_DOUBLE_EQ(Carousel()->Position(), CarouselPassing.indexOf(9));
    // An event without a card leaves the carousel where it stands.
    ClickEventRow(10);
    EXPECT_EQ(iSelectedEventID, 10);
    EXPECT_EQ(FrontCardID(), 9);
    // The events chart's "Next >" steps the front card too.
    QTest::mouseClick(W->MainShockPanel->SelectedEvent->btnToolsShockNextEvent, Qt::LeftButton);
    EXPECT_EQ(iSelectedEventID, 11);
    EXPECT_EQ(FrontCardID(), 11);
}

TEST_F(CardCarousel, OnlyTheCardsThatPassTheFilterStandOnIt)
{
    GoToShockView();
    EXPECT_EQ(Carousel()->Count(), CarouselPassing.size());
    ASSERT_TRUE(Cards()->SetFilterText("[Acceleration max] >= 9"));
    EXPECT_EQ(Carousel()->Count(), 5);
    // Turning through the whole ring meets the passing events in the table's order.
    QTest::mouseClick(Carousel(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(Carousel()->width() / 2, Carousel()->height() / 2));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(Carousel(), Qt::Key_Left);
    QVector<int> met{iSelectedEventID};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(Carousel(), Qt::Key_Right);
        if (met.back() != iSelectedEventID)
            met << iSelectedEventID;
    }
    EXPECT_EQ(met, (QVector<int>{1, 6, 7, 11, 13}));
    EXPECT_EQ(FrontCardID(), 13);
}

TEST_F(CardCarousel, SimpleShowsOneRowWithAScrollBar)
{
    ChooseCardsMode("Simple (Best Performace)");
    GoToShockView();
    QListView *row = Cards()->SimpleList();
    ASSERT_TRUE(row->isVisible());
    EXPECT_FALSE(Carousel()->isVisible());
    EXPECT_TRUE(row->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(row->verticalScrollBar()->isVisible());
    const QRect first = row->visualRect(row->model()->index(0, 0));
    EXPECT_TRUE(row->viewport()->rect().contains(first)) << first.height();
    for (int r = 1; r < row->model()->rowCount(); ++r) {
        const QRect card = row->visualRect(row->model()->index(r, 0));
        EXPECT_EQ(card.top(), first.top());
        EXPECT_GT(card.left(), first.left());
    }
    // A click on a card selects its event.
    const QModelIndex fourth = row->model()->index(3, 0);
    row->scrollTo(fourth);
    QTest::mouseClick(row->viewport(), Qt::LeftButton, Qt::NoModifier,
                      row->visualRect(fourth).center());
    EXPECT_EQ(iSelectedEventID, 4);
    EXPECT_EQ(SelectedRowID(), 4);
    EXPECT_EQ(Cards()->CurrentCardID(), 4);
}

TEST(CardCarouselSettings, TheChoiceLastsForTheRunOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    const auto read = [&path] {
        QFile ini(path);
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    };
    {
        TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(folder.path()));
        ChooseCardsMode(h.Window.get(), "Simple (Best Performace)");
        EXPECT_FALSE(h.Window->cxGrid2DBLayoutView1->CarouselShown());
        h.Window->close();
    }
    QByteArray text = read();
    ASSERT_TRUE(text.contains("[General Settings]\n"));
    EXPECT_FALSE(text.contains("Cards Display Mode"));
    {
        TMainWindowHarness again(TMainWindowHarness::TOptions::InFolder(folder.path()));
        EXPECT_EQ(again.Window->Options->cxComboSettingsCardsDisplayMode->currentText(),
                  "Carousel (Best Look)");
        EXPECT_TRUE(again.Window->cxGrid2DBLayoutView1->CarouselShown());
        again.Window->close();
    }

    // A key that an earlier version wrote is not read, and stays in the file as it was.
    text.replace("[General Settings]\n", "[General Settings]\nCards Display Mode=1\n");
    {
        QFile ini(path);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(ini.write(text), text.size());
    }
    {
        TMainWindowHarness third(TMainWindowHarness::TOptions::InFolder(folder.path()));
        EXPECT_EQ(third.Window->Options->cxComboSettingsCardsDisplayMode->currentText(),
                  "Carousel (Best Look)");
        EXPECT_TRUE(third.Window->cxGrid2DBLayoutView1->CarouselShown());
        ChooseCardsMode(third.Window.get(), "Simple (Best Performace)");
        third.Window->close();
    }
    EXPECT_EQ(read(), text);
}

} // namespace
