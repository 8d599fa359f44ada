// The card carousel: the ring's geometry and turns as data, then the widget driven by keys,
// the wheel, clicks and drags.

#include "TCardCarousel.h"
#include "TCarouselRing.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{

TCarouselRing Ring(int iCount, QSizeF View)
{
    TCarouselRing r;
    r.SetCount(iCount);
    r.SetCardSize(QSizeF(190, 150));
    r.SetViewSize(View);
    return r;
}

const TCarouselRing::TCard *Find(const std::vector<TCarouselRing::TCard> &Cards, int iIndex)
{
    for (const auto &c : Cards)
        if (c.iIndex == iIndex)
            return &c;
    return nullptr;
}

TEST(CarouselRing, TheFrontCardStandsWholeInTheMiddle)
{
    const struct {
        QSizeF View;
        QRectF Front;
    } cases[] = {
        {{1000, 170}, {405, 10, 190, 150}},
        // Narrow but wide enough for the card: whole, at its full size, alone.
        {{222, 400}, {16, 125, 190, 150}},
        {{1920, 200}, {865, 25, 190, 150}},
        // Lower than a card: shrunk to the height left inside the margins (84 of 150).
        {{600, 100}, {247, 8, 106.4, 84}},
        // Small both ways: the height rules here.
        {{150, 100}, {22, 8, 106.4, 84}},
        // Narrower than a card: shrunk to the width inside the margins (134 of 190).
        {{150, 400}, {8, 200 - 75 * 134 / 190.0, 134, 150 * 134 / 190.0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(c.View.width()).arg(c.View.height()).toStdString());
        const TCarouselRing r = Ring(10, c.View);
        const auto cards = r.CardsInView(4);
        ASSERT_FALSE(cards.empty());
        // Drawn last, over the others.
        const TCarouselRing::TCard &front = cards.back();
        EXPECT_EQ(front.iIndex, 4);
        EXPECT_DOUBLE_EQ(front.dOpacity, 1);
        EXPECT_NEAR(front.Rect.x(), c.Front.x(), 1e-9);
        EXPECT_NEAR(front.Rect.y(), std::round(c.Front.y()), 1e-9);
        EXPECT_NEAR(front.Rect.width(), c.Front.width(), 1e-9);
        EXPECT_NEAR(front.Rect.height(), c.Front.height(), 1e-9);
    }
}

TEST(CarouselRing, OnlyNeighboursThatCanBeReadStandBesideTheFrontCard)
{
    const struct {
        QSizeF View;
        int iPerSide; // neighbours on each side at rest
    } cases[] = {
        {{1000, 170}, 1},
        {{1366, 190}, 2},
        {{1920, 200}, 2},
        // Too narrow for a neighbour beside the front card: none, rather than slivers.
        {{222, 400}, 0},
        {{400, 150}, 0},
    };
    for (const auto &c : cases) {
        const QSizeF view = c.View;
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(view.width()).arg(view.height()).toStdString());
        const TCarouselRing r = Ring(40, view);
        const QRectF inside(QPointF(0, 0), view);
        // Every turn, also between cards: whole cards inside the view, drawn back to front,
        // none covering another, every one but the nearest at a readable size.
        for (double p = 0; p <= 39; p += 0.05) {
            const auto cards = r.CardsInView(p);
            ASSERT_FALSE(cards.empty()) << "turn " << p;
            for (size_t i = 0; i < cards.size(); ++i) {
                EXPECT_TRUE(inside.contains(cards[i].Rect))
                    << "turn " << p << " card " << cards[i].iIndex;
                if (i + 1 < cards.size()) {
                    EXPECT_GE(cards[i].dScale, TCarouselRing::MinReadableScale);
                }
                if (i > 0) {
                    EXPECT_GE(std::abs(cards[i - 1].dAngle), std::abs(cards[i].dAngle));
                }
                for (size_t k = 0; k < i; ++k)
                    EXPECT_TRUE(cards[k].Rect.right() <= cards[i].Rect.left() ||
                                cards[i].Rect.right() <= cards[k].Rect.left())
                        << "turn " << p << " cards " << cards[k].iIndex << " and "
                        << cards[i].iIndex;
            }
        }
        // At rest on card 20: the further from the front, the smaller, fainter and further out.
        const auto cards = r.CardsInView(20);
        EXPECT_EQ(cards.size(), size_t(1 + 2 * c.iPerSide));
        const auto *front = Find(cards, 20);
        ASSERT_TRUE(front);
        EXPECT_DOUBLE_EQ(front->dScale, r.FrontScale());
        for (int side : {-1, 1}) {
            const TCarouselRing::TCard *nearer = front;
            for (int k = 1; k <= c.iPerSide; ++k) {
                const TCarouselRing::TCard *n = Find(cards, 20 + side * k);
                ASSERT_TRUE(n) << side * k;
                EXPECT_LT(n->dScale, nearer->dScale);
                EXPECT_LT(n->dOpacity, nearer->dOpacity);
                EXPECT_GT(n->dOpacity, 0.5);
                EXPECT_GT(side * (n->Rect.center().x() - nearer->Rect.center().x()), 0);
                nearer = n;
            }
        }
        // The two sides mirror each other.
        if (c.iPerSide > 0) {
            const auto *left = Find(cards, 19), *right = Find(cards, 21);
            EXPECT_NEAR(front->Rect.center().x() - left->Rect.center().x(),
                        right->Rect.center().x() - front->Rect.center().x(), 1);
            EXPECT_DOUBLE_EQ(left->dScale, right->dScale);
        }
    }
}

TEST(CarouselRing, OnlyTheFewCardsNearTheFrontAreInView)
{
    const TCarouselRing r = Ring(3000, QSizeF(1920, 200));
    const auto cards = r.CardsInView(1500.3);
    EXPECT_GE(cards.size(), 3u);
    EXPECT_LE(cards.size(), 12u);
    for (const auto &c : cards)
        EXPECT_LE(std::abs(c.iIndex - 1500), 6);
    // At the ends, nothing beyond the cards.
    std::set<int> ends;
    for (double p : {0.0, 2999.0})
        for (const auto &c : r.CardsInView(p))
            ends.insert(c.iIndex);
    EXPECT_GE(*ends.begin(), 0);
    EXPECT_LE(*ends.rbegin(), 2999);
    EXPECT_TRUE(ends.count(0) && ends.count(1) && ends.count(2998) && ends.count(2999));
    // Nothing to show, nothing drawn.
    EXPECT_TRUE(Ring(0, QSizeF(1000, 170)).CardsInView(0).empty());
    EXPECT_TRUE(Ring(10, QSizeF(0, 0)).CardsInView(0).empty());
    EXPECT_TRUE(Ring(10, QSizeF(1000, 170)).CardsInView(std::nan("")).empty());
}

TEST(CarouselRing, AClickFindsTheNearestCardUnderIt)
{
    const TCarouselRing r = Ring(10, QSizeF(1000, 170));
    const auto cards = r.CardsInView(5);
    const QRectF front = Find(cards, 5)->Rect, right = Find(cards, 6)->Rect;
    ASSERT_TRUE(front.intersects(right) || right.left() > front.right());
    EXPECT_EQ(r.CardAt(front.center(), 5), 5);
    // Where the front card covers its neighbour, the front card is hit.
    EXPECT_EQ(r.CardAt(QPointF(front.right() - 1, front.center().y()), 5), 5);
    EXPECT_EQ(r.CardAt(QPointF(right.right() - 2, right.center().y()), 5), 6);
    const QRectF left = Find(cards, 4)->Rect;
    EXPECT_EQ(r.CardAt(QPointF(left.left() + 2, left.center().y()), 5), 4);
    EXPECT_EQ(r.CardAt(QPointF(1, 1), 5), -1);
}

TEST(CarouselRing, KeysWheelAndDragsSettleOnACardWithinTheCards)
{
    const TCarouselRing r = Ring(5, QSizeF(1000, 170));
    const struct {
        int iFrom, iSteps, iTo;
    } steps[] = {{2, 1, 3}, {2, -1, 1}, {4, 1, 4}, {0, -1, 0}, {2, 10, 4}, {2, -10, 0}};
    for (const auto &s : steps)
        EXPECT_EQ(r.Stepped(s.iFrom, s.iSteps), s.iTo) << s.iFrom << " " << s.iSteps;
    const struct {
        double dPosition;
        int iCard;
    } settle[] = {{2.4, 2}, {2.6, 3}, {-3, 0}, {99, 4}, {std::nan(""), 0}};
    for (const auto &s : settle)
        EXPECT_EQ(r.SettledCard(s.dPosition), s.iCard) << s.dPosition;
    EXPECT_EQ(Ring(0, QSizeF(1000, 170)).Stepped(0, 1), -1);
    EXPECT_EQ(Ring(0, QSizeF(1000, 170)).SettledCard(1), -1);

    // A drag to the left by one neighbour's distance brings the next card to the front.
    const double ppc = r.DragPixelsPerCard();
    EXPECT_GT(ppc, 24);
    EXPECT_DOUBLE_EQ(r.DraggedPosition(2, -ppc), 3);
    EXPECT_DOUBLE_EQ(r.DraggedPosition(2, ppc / 2), 1.5);
    EXPECT_DOUBLE_EQ(r.DraggedPosition(2, 5 * ppc), 0);
    EXPECT_DOUBLE_EQ(r.DraggedPosition(2, -5 * ppc), 4);
}

// A carousel of iCount cards whose painter notes the cards it was asked for.
struct TCarouselFixture {
    explicit TCarouselFixture(int iCount)
    {
        Carousel.resize(1000, 170);
        Carousel.PaintCard = [this](QPainter &p, const QRect &r, int i, bool bCurrent) {
            Painted.push_back(i);
            p.fillRect(r.adjusted(3, 3, -3, -3), bCurrent ? Qt::blue : Qt::gray);
        };
        Carousel.SetCount(iCount);
        Carousel.show();
    }
    void Settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Carousel.Turning(); }, 2000));
    }
    QPoint CentreOf(int iIndex) const
    {
        for (const auto &c : Carousel.Ring().CardsInView(Carousel.Position()))
            if (c.iIndex == iIndex)
                return c.Rect.center().toPoint();
        return {};
    }
    void Wheel(int iDelta)
    {
        QWheelEvent e(QPointF(500, 85), Carousel.mapToGlobal(QPointF(500, 85)), QPoint(),
                      QPoint(0, iDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Carousel, &e);
    }
    TCardCarousel Carousel;
    std::vector<int> Painted;
};

TEST(CardCarousel, KeysWheelClicksAndDragsTurnItAndTellTheCard)
{
    TCarouselFixture f(8);
    QSignalSpy chosen(&f.Carousel, &TCardCarousel::CurrentChanged);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 0);
    QTest::keyClick(&f.Carousel, Qt::Key_Right);
    QTest::keyClick(&f.Carousel, Qt::Key_Right);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 2);
    QTest::keyClick(&f.Carousel, Qt::Key_Left);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 1);
    // At the first card a step to the left changes nothing and tells nothing.
    QTest::keyClick(&f.Carousel, Qt::Key_Left);
    QTest::keyClick(&f.Carousel, Qt::Key_Left);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 0);
    ASSERT_EQ(chosen.size(), 4);
    EXPECT_EQ(chosen[2].front().toInt(), 1);
    EXPECT_EQ(chosen[3].front().toInt(), 0);
    f.Settle();
    EXPECT_DOUBLE_EQ(f.Carousel.Position(), 0);

    // Two notches towards the user, half a notch and another half: three cards on.
    f.Wheel(-240);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 2);
    f.Wheel(-60);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 2);
    f.Wheel(-60);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 3);
    f.Wheel(120);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 2);
    f.Settle();

    // A click on the card to the right of the front one.
    const int before = int(chosen.size());
    ASSERT_NE(f.CentreOf(3), QPoint());
    QTest::mouseClick(&f.Carousel, Qt::LeftButton, Qt::NoModifier, f.CentreOf(3) + QPoint(40, 0));
    EXPECT_EQ(f.Carousel.CurrentIndex(), 3);
    EXPECT_EQ(chosen.back().front().toInt(), 3);
    f.Settle();
    EXPECT_DOUBLE_EQ(f.Carousel.Position(), 3);
    // A click on the front card tells it again; a click beside every card does nothing.
    QTest::mouseClick(&f.Carousel, Qt::LeftButton, Qt::NoModifier, f.CentreOf(3));
    EXPECT_EQ(int(chosen.size()), before + 2);
    QTest::mouseClick(&f.Carousel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(int(chosen.size()), before + 2);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 3);

    // A drag to the left by two neighbours' distance: two cards on, told once on release.
    const double ppc = f.Carousel.Ring().DragPixelsPerCard();
    const QPoint start(500, 85);
    QTest::mousePress(&f.Carousel, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&f.Carousel, start - QPoint(int(std::lround(2 * ppc * i / 10)), 0));
    EXPECT_NEAR(f.Carousel.Position(), 5, 0.02);
    EXPECT_EQ(int(chosen.size()), before + 2);
    QTest::mouseRelease(&f.Carousel, Qt::LeftButton, Qt::NoModifier,
                        start - QPoint(int(std::lround(2 * ppc)), 0));
    EXPECT_EQ(f.Carousel.CurrentIndex(), 5);
    EXPECT_EQ(chosen.back().front().toInt(), 5);
    f.Settle();
    EXPECT_DOUBLE_EQ(f.Carousel.Position(), 5);
}

TEST(CardCarousel, PaintsOnlyTheCardsInViewWithTheCurrentOneInFront)
{
    TCarouselFixture f(3000);
    f.Carousel.SetCurrentIndex(1500, false);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 1500);
    // Following a choice made elsewhere tells nothing.
    QSignalSpy chosen(&f.Carousel, &TCardCarousel::CurrentChanged);
    f.Carousel.SetCurrentIndex(1510);
    f.Settle();
    EXPECT_TRUE(chosen.isEmpty());
    f.Painted.clear();
    QImage image(f.Carousel.size(), QImage::Format_ARGB32);
    QPainter p(&image);
    f.Carousel.Render(p);
    p.end();
    ASSERT_FALSE(f.Painted.empty());
    EXPECT_LE(f.Painted.size(), 12u);
    EXPECT_EQ(f.Painted.back(), 1510);
    // The current card is whole in the middle, over its neighbours.
    EXPECT_EQ(image.pixelColor(500, 85), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(405 + 5, 85), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(595 - 5, 85), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(405 + 5, 10 + 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(595 - 5, 160 - 5), QColor(Qt::blue));

    // Where the choice made elsewhere has no card, the card in front is not drawn as chosen;
    // following a choice marks it again.
    f.Carousel.SetCurrentMarked(false);
    QImage unmarked(f.Carousel.size(), QImage::Format_ARGB32);
    QPainter pu(&unmarked);
    f.Carousel.Render(pu);
    pu.end();
    EXPECT_EQ(unmarked.pixelColor(500, 85), QColor(Qt::gray));
    f.Carousel.SetCurrentIndex(1510);
    EXPECT_TRUE(f.Carousel.CurrentMarked());
    EXPECT_TRUE(chosen.isEmpty());

    // Fewer cards: the current one is kept to them.
    f.Carousel.SetCount(4);
    EXPECT_EQ(f.Carousel.CurrentIndex(), 3);
    f.Carousel.SetCount(0);
    EXPECT_EQ(f.Carousel.CurrentIndex(), -1);
    QTest::keyClick(&f.Carousel, Qt::Key_Right);
    EXPECT_TRUE(chosen.isEmpty());
}

} // namespace
