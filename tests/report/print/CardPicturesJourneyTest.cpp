// After the cards are printed, each printed card of the card view shows its event's chart in
// an item captioned "Shock Chart", on the carousel and in the single row; a card not printed
// has no such item.
#include "PrintJourney.h"
#include "TBackstageView.h"
#include "TCardCarousel.h"
#include "TCarouselRing.h"
#include "TEventCardView.h"
#include "TMainBackstage.h"
#include "TOptionsPage.h"
#include "TRibbon.h"
#include "TShockView.h"
#include "support/OptionsPage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QListWidget>

namespace
{

// The share of the pixels of Area in Shown that are those of Picture (as large as Area).
double Matching(const QImage &Shown, const QRect &Area, const QImage &Picture)
{
    const QImage a = Shown.copy(Area).convertToFormat(QImage::Format_RGB32);
    const QImage b = Picture.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size() || a.isNull())
        return 0;
    int same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) == b.pixel(x, y))
                ++same;
    return double(same) / (a.width() * a.height());
}

} // namespace

TEST_F(PrintJourney, PrintedCardsShowTheirChartPictureOnTheCarouselAndInTheRow)
{
    H.Window->setWindowState(Qt::WindowNoState);
    H.Window->resize(1600, 1000);
    Open(3);
    QTest::mouseClick(Ribbon()->dxBarLargeShockView, Qt::LeftButton);
    ASSERT_TRUE(Ribbon()->actSetViewShock->isChecked());
    TEventCardView *cards = H.Window->cxGrid2DBLayoutView1;
    ASSERT_EQ(cards->ShownIDs(), (QVector<int>{0, 1, 2}));
    const QSize plain = cards->CardSize();
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(cards->CardTexts(row).Picture.isNull()) << row;

    // The cards of the first two events printed (the navigator window holds them only).
    Band(EventDateTime(0), EventDateTime(1));
    const QString pdf = Dir.Path("cards.pdf");
    H.Dialogs.QueueSaveFile(pdf);
    ClickMenuItem(Ribbon()->barbtnlrgExport, "Cards");
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QCoreApplication::processEvents();

    // Every card grew by the picture's item; the two printed cards hold their picture.
    EXPECT_GT(cards->CardSize().height(), plain.height() + 40);
    const QImage pictures[2] = {cards->CardTexts(0).Picture, cards->CardTexts(1).Picture};
    ASSERT_FALSE(pictures[0].isNull());
    ASSERT_FALSE(pictures[1].isNull());
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_TRUE(cards->CardTexts(2).Picture.isNull());

    // On the carousel: the card in front is whole at its full size, its chart drawn under
    // its date; the card of event 2 has no curves.
    TCardCarousel *carousel = cards->Carousel();
    ASSERT_TRUE(carousel->isVisible());
    const auto frontCard = [carousel] {
        EXPECT_TRUE(QTest::qWaitFor([carousel] { return !carousel->Turning(); }, 2000));
        const auto inView = carousel->Ring().CardsInView(carousel->Position());
        return inView.empty() ? TCarouselRing::TCard() : inView.back();
    };
    // To the first card with the left key, then card by card with the right key.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(carousel, Qt::Key_Left);
    for (int id : {0, 1, 2}) {
        SCOPED_TRACE(id);
        if (id > 0)
            QTest::keyClick(carousel, Qt::Key_Right);
        const TCarouselRing::TCard front = frontCard();
        ASSERT_EQ(front.iIndex, id);
        EXPECT_DOUBLE_EQ(front.dScale, 1);
        const QRect card = front.Rect.toRect();
        EXPECT_TRUE(carousel->rect().contains(card));
        EXPECT_EQ(card.size(), cards->CardSize());
        const QImage shown = carousel->grab().toImage();
        // The picture's place: below the title and date, above the values.
        const QRect picture(card.left() + 11, card.top() + 41 + 16, card.width() - 22, 50);
        if (id < 2)
            EXPECT_GT(Matching(shown, picture, pictures[id]), 0.98);
        else
            EXPECT_LT(Matching(shown, picture, pictures[0]), 0.5);
    }

    // In the single row, the same pictures on whole cards.
    ChooseCardsMode(H.Window.get(), "Simple (Best Performace)");
    QListView *row = cards->SimpleList();
    ASSERT_TRUE(row->isVisible());
    QCoreApplication::processEvents();
    const QImage shown = row->viewport()->grab().toImage();
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const QRect card = row->visualRect(row->model()->index(r, 0));
        EXPECT_EQ(card.size(), cards->CardSize());
        EXPECT_TRUE(row->viewport()->rect().contains(card));
        const QRect picture(card.left() + 11, card.top() + 41 + 16, card.width() - 22, 50);
        if (r < 2)
            EXPECT_GT(Matching(shown, picture, pictures[r]), 0.98);
        else
            EXPECT_LT(Matching(shown, picture, pictures[0]), 0.5);
    }
}

// Asked before more than twenty cards and answered Cancel, the card view still shows the
// cards of the navigator window with the selected event's card in front and marked, not
// the first card of the whole table.
TEST_F(PrintJourney, CancelledCardsPrintoutLeavesTheSelectedCardInFront)
{
    H.Window->setWindowState(Qt::WindowNoState);
    H.Window->resize(1600, 1000);
    Open(25);
    QTest::mouseClick(Ribbon()->dxBarLargeShockView, Qt::LeftButton);
    ASSERT_TRUE(Ribbon()->actSetViewShock->isChecked());
    TEventCardView *cards = H.Window->cxGrid2DBLayoutView1;
    TCardCarousel *carousel = cards->Carousel();
    ASSERT_TRUE(carousel->isVisible());
    // The user turns the carousel to a later card with the right key.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(carousel, Qt::Key_Left);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(carousel, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([carousel] { return !carousel->Turning(); }, 2000));
    // The navigator window holds events 3 to 24: more than twenty cards.
    Band(EventDateTime(2), EventDateTime(24));
    QCoreApplication::processEvents();
    const int selected = H.Window->Document->SelectedEventID();
    const auto frontID = [cards, carousel] {
        const QVector<int> ids = cards->ShownIDs();
        const int i = carousel->CurrentIndex();
        return i >= 0 && i < ids.size() && carousel->CurrentMarked() ? ids[i] : -1;
    };
    ASSERT_GT(selected, 0);
    ASSERT_EQ(frontID(), selected);

    H.Dialogs.QueueConfirm(false);
    ClickMenuItem(Ribbon()->barbtnlrgPrint, "Cards");
    ASSERT_EQ(H.Dialogs.Confirmations.size(), 1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([carousel] { return !carousel->Turning(); }, 2000));
    EXPECT_EQ(H.Window->Document->SelectedEventID(), selected);
    EXPECT_EQ(frontID(), selected);
    EXPECT_EQ(cards->SimpleList()->currentIndex().row(), carousel->CurrentIndex());
}
