// The shock cards in the window as it starts, with its default layout, on the usual screen
// sizes: the card in front whole at its full size with the tables' text size, only
// neighbours that can be read beside it, and no card passed off as the selected event's
// when that event has none.
#include "support/MainWindowHarness.h"

#include "TCardCarousel.h"
#include "TCardFilterBuilder.h"
#include "TCarouselRing.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TEventCardView.h"
#include "TMainRibbon.h"
#include "TSelectedEventPanel.h"
#include "TShockOverlay.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

const QColor SelectedBorder(0x1e, 0x6f, 0xd9), SelectedFill(0xe8, 0xf0, 0xfb);

// Pixels of Colour in Image within Area.
int PixelsOf(const QImage &Image, const QRect &Area, const QColor &Colour)
{
    int n = 0;
    const QRect a = Area.intersected(Image.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (Image.pixelColor(x, y) == Colour)
                ++n;
    return n;
}

class ReadableCards : public ::testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        W = H.Window.get();
        W->setWindowState(Qt::WindowNoState);
        W->resize(GetParam());
        TMainWindowHarness::Spin(50);
        ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
        QTest::mouseClick(W->Ribbon->dxBarLargeShockView, Qt::LeftButton);
        ASSERT_TRUE(W->Ribbon->actSetViewShock->isChecked());
        TMainWindowHarness::Spin(50);
    }

    TEventCardView *Cards() { return W->cxGrid2DBLayoutView1; }
    TCardCarousel *Carousel() { return Cards()->Carousel(); }
    std::vector<TCarouselRing::TCard> InView()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Carousel()->Turning(); }, 2000));
        return Carousel()->Ring().CardsInView(Carousel()->Position());
    }
    // A click on the row of event iID in the table of all shocks.
    void ClickEventRow(int iID)
    {
        TDataGrid *g = W->ShockTables->DBGrid1;
        const int idColumn = g->Model()->ColumnOfField("ID");
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, idColumn).data().toInt() == iID) {
                const QModelIndex cell = g->model()->index(r, 1);
                g->scrollTo(cell);
                QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  g->visualRect(cell).center());
                TMainWindowHarness::Spin(20);
                return;
            }
        ADD_FAILURE() << "no row for event " << iID;
    }

    TMainWindowHarness H;
    TZulMainForm *W = nullptr;
};

} // namespace

TEST_P(ReadableCards, TheFrontCardIsWholeAtFullSizeWithReadableNeighboursOnly)
{
    ASSERT_TRUE(Carousel()->isVisible());
    ASSERT_GT(Carousel()->Count(), 1);
    // The cards' text is the tables' text.
    EXPECT_EQ(Carousel()->font().pixelSize(), W->ShockTables->DBGrid1->font().pixelSize());
    EXPECT_EQ(Carousel()->font().family(), W->ShockTables->DBGrid1->font().family());

    const std::vector<TCarouselRing::TCard> cards = InView();
    ASSERT_FALSE(cards.empty());
    const TCarouselRing::TCard &front = cards.back();
    EXPECT_DOUBLE_EQ(front.dScale, 1);
    const QRect card = front.Rect.toRect();
    EXPECT_EQ(card.size(), Cards()->CardSize());
    // Inside the carousel, and the carousel whole on the screen at that place.
    EXPECT_TRUE(Carousel()->rect().contains(card));
    EXPECT_TRUE(Carousel()->visibleRegion().contains(card));
    for (size_t i = 0; i + 1 < cards.size(); ++i) {
        EXPECT_GE(cards[i].dScale, TCarouselRing::MinReadableScale) << cards[i].iIndex;
        EXPECT_FALSE(cards[i].Rect.intersects(front.Rect)) << cards[i].iIndex;
    }
    // Drawn top to bottom: the card's frame shows on its top and bottom lines.
    const QImage shown = Carousel()->grab().toImage();
    const QColor base = Carousel()->palette().color(QPalette::Base);
    EXPECT_NE(shown.pixelColor(card.center().x(), card.top() + 3), base);
    EXPECT_NE(shown.pixelColor(card.center().x(), card.bottom() - 3), base);
}

TEST_P(ReadableCards, AnEventWithoutACardLeavesEveryCardUnselected)
{
    // An event under the card filter's 6 g, and one above it.
    int without = -1, with = -1;
    for (int i = 0; i < EventList.Count(); ++i)
        (EventList[i].Max < 6 ? without : with) = i;
    ASSERT_GE(without, 0);
    ASSERT_GE(with, 0);
    ASSERT_FALSE(Cards()->ShownIDs().contains(without));
    ASSERT_TRUE(Cards()->ShownIDs().contains(with));

    ClickEventRow(with);
    ASSERT_EQ(Cards()->CurrentCardID(), with);
    InView();
    QImage shown = Carousel()->grab().toImage();
    EXPECT_GT(PixelsOf(shown, Carousel()->rect(), SelectedFill), 100);

    ClickEventRow(without);
    EXPECT_EQ(Cards()->CurrentCardID(), -1);
    InView();
    shown = Carousel()->grab().toImage();
    EXPECT_EQ(PixelsOf(shown, Carousel()->rect(), SelectedFill), 0);
    EXPECT_EQ(PixelsOf(shown, Carousel()->rect(), SelectedBorder), 0);

    // Back on an event with a card: its card is the selected one again.
    ClickEventRow(with);
    EXPECT_EQ(Cards()->CurrentCardID(), with);
    InView();
    shown = Carousel()->grab().toImage();
    EXPECT_GT(PixelsOf(shown, Carousel()->rect(), SelectedFill), 100);
}

// The user narrows the cards with "Filter Builder" to events the selected one is not among.
TEST_P(ReadableCards, AFilterThatLeavesOutTheSelectedEventMarksNoOtherCard)
{
    const int selected = iSelectedEventID;
    ASSERT_GE(selected, 0);
    ASSERT_EQ(Cards()->CurrentCardID(), selected);
    ASSERT_GT(EventList[selected].Max, 20);
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto *b = qobject_cast<TCardFilterBuilder *>(QApplication::activeModalWidget());
        if (!b || b->Rows().size() != 1)
            return;
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(b->Rows()[0].cmbOperator, Qt::Key_Up); // "<"
        QDoubleSpinBox *number = b->Rows()[0].spnNumber;
        number->selectAll();
        QTest::keyClicks(number, "20");
        driven = true;
        b->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(W->Ribbon->Button("bbtnLEventCards"), Qt::LeftButton);
    ASSERT_TRUE(driven);
    ASSERT_TRUE(W->Ribbon->actFilterActive->isChecked());
    ASSERT_FALSE(Cards()->ShownIDs().contains(selected));
    ASSERT_GT(Carousel()->Count(), 0);
    TMainWindowHarness::Spin(20);
    // The user's event is hidden: no selected-event chart, and no card passes for it.
    ASSERT_TRUE(bSelectedEventHidden);
    TSelectedEventPanel *panel = W->MainShockPanel->SelectedEvent;
    panel->Chart2->replot();
    EXPECT_EQ(panel->Chart2Overlay().Texts().value(0).toStdString(), "");
    InView();
    QImage shown = Carousel()->grab().toImage();
    EXPECT_EQ(PixelsOf(shown, Carousel()->rect(), SelectedFill), 0);
    EXPECT_EQ(PixelsOf(shown, Carousel()->rect(), SelectedBorder), 0);
    EXPECT_FALSE(Cards()->SimpleList()->selectionModel()->hasSelection());

    // The first event of the filtered table chosen: its card is the selected one again.
    TDataGrid *g = W->ShockTables->dbgFilteredShocks;
    ASSERT_TRUE(g->isVisible());
    ASSERT_GT(g->model()->rowCount(), 1);
    const int with = g->model()->index(0, g->Model()->ColumnOfField("ID")).data().toInt();
    ASSERT_NE(with, iSelectedEventID);
    g->scrollTo(g->model()->index(0, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                      g->visualRect(g->model()->index(0, 1)).center());
    TMainWindowHarness::Spin(20);
    EXPECT_EQ(iSelectedEventID, with);
    EXPECT_EQ(Cards()->CurrentCardID(), with);
    EXPECT_FALSE(bSelectedEventHidden);
    InView();
    shown = Carousel()->grab().toImage();
    EXPECT_GT(PixelsOf(shown, Carousel()->rect(), SelectedFill), 100);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ReadableCards,
                         testing::Values(QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize> &Info) {
                             return std::to_string(Info.param.width()) + "x" +
                                    std::to_string(Info.param.height());
                         });
