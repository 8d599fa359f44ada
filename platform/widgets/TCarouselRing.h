#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

// The cards of a carousel standing on a ring seen in perspective: where each card stands for
// a given turn of the ring, which cards are in view, and which card a key, the wheel, a click
// or a drag brings to the front. Plain geometry, the carousel widget only paints it.
//
// The turn is a position in the card order: 3 puts card 3 in front, 3.5 stands halfway
// between cards 3 and 4. Cards stand a fixed angle apart; those within a quarter turn of the
// front are in view, smaller and fainter the further they stand from it. The ring's radius
// follows the view's width so that the outermost cards stay whole inside the view; the front
// card is shrunk only where the view is too small for it. Only cards that can be read are in
// view: the one nearest the front, and those beside it at MinReadableScale or more that no
// nearer card covers.
class TCarouselRing
{
public:
    struct TCard {
        int iIndex = -1;
        QRectF Rect;         // where the card is drawn: its whole size times dScale
        double dScale = 1;   // of the card's own size; the front card's in front
        double dOpacity = 1; // 1 in front
        double dAngle = 0;   // radians from the front, negative to the left
    };

    void SetCount(int iCount);
    int Count() const { return FCount; }
    // The view's and one card's size in pixels; the geometry follows at once.
    void SetViewSize(const QSizeF &Size);
    void SetCardSize(const QSizeF &Size);
    QSizeF ViewSize() const { return FView; }
    QSizeF CardSize() const { return FCard; }

    // The cards in view with the ring turned to dPosition, in drawing order: from the back to
    // the front.
    std::vector<TCard> CardsInView(double dPosition) const;
    // The nearest card that covers Point; -1 for none.
    int CardAt(const QPointF &Point, double dPosition) const;

    // The card iSteps away from iCurrent, kept to the cards; -1 without cards.
    int Stepped(int iCurrent, int iSteps) const;
    // The card a turn settles on: the nearest one, kept to the cards; -1 without cards.
    int SettledCard(double dPosition) const;
    // The turn while a drag that began at dStartPosition has moved dDx pixels: the cards
    // follow the pointer, a drag to the left brings the cards on the right to the front.
    double DraggedPosition(double dStartPosition, double dDx) const;
    // Pixels of drag per card.
    double DragPixelsPerCard() const;

    // The angle between two neighbouring cards and the ring's radius, in radians and pixels.
    double StepAngle() const { return FStep; }
    double Radius() const { return FRadius; }
    // The front card's scale: 1, or less where the view cannot hold a whole card.
    double FrontScale() const { return FFrontScale; }

    // How long a turn to a new card lasts, in milliseconds.
    static constexpr int TurnMs = 220;
    // The gap kept between the cards and the view's border, in pixels.
    static constexpr double Margin = 8;
    // The least scale of a card beside the front one: its text stays legible.
    static constexpr double MinReadableScale = 0.8;

private:
    void Update();
    // A card's scale and opacity at dAngle from the front (before the front card's scale).
    static double ScaleAt(double dAngle);
    double OpacityAt(double dAngle) const;

    int FCount = 0;
    QSizeF FView, FCard{190, 150};
    double FFrontScale = 1;
    double FStep = 0.5;
    double FRadius = 0;
};
