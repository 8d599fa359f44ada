#pragma once
#include "TCarouselRing.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QVariantAnimation;

// Cards on a turning ring: the current card in front and whole, its neighbours smaller and
// fainter to each side. The wheel, the left and right keys, a click on a side card and a drag
// turn the ring, in a short animation; only the cards in view are painted, by PaintCard.
class TCardCarousel : public QWidget
{
    Q_OBJECT
public:
    explicit TCardCarousel(QWidget *pParent = nullptr);

    // Paints card iIndex into Rect (the card's own size); bCurrent for the current card.
    std::function<void(QPainter &, const QRect &, int iIndex, bool bCurrent)> PaintCard;

    // The number of cards; the current card is kept to them.
    void SetCount(int iCount);
    int Count() const { return FRing.Count(); }
    void SetCardSize(const QSize &Size);

    // The card in front once the ring stands still; -1 without cards.
    int CurrentIndex() const { return FCurrent; }
    // Turns the ring to card iIndex (out of range: nothing), in a short animation or at once.
    // CurrentChanged is not sent: this is for following a choice made elsewhere.
    void SetCurrentIndex(int iIndex, bool bAnimated = true);
    // The turn shown at the moment (a card position, between cards while turning).
    double Position() const { return FPosition; }
    bool Turning() const;
    // Whether the card in front is drawn as the current one. Off where the choice made
    // elsewhere has no card (SetCurrentIndex marks it again).
    void SetCurrentMarked(bool bMarked);
    bool CurrentMarked() const { return FCurrentMarked; }
    // Ends a running turn at its card.
    void FinishTurning();

    const TCarouselRing &Ring() const { return FRing; }
    // The cards' contents changed: they are painted anew.
    void CardsChanged();
    // Draws the ring as it stands now, the way the widget paints it.
    void Render(QPainter &Painter) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user turned the ring to another card, or clicked the card in front.
    void CurrentChanged(int iIndex);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void wheelEvent(QWheelEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;
    void mousePressEvent(QMouseEvent *pEvent) override;
    void mouseMoveEvent(QMouseEvent *pEvent) override;
    void mouseReleaseEvent(QMouseEvent *pEvent) override;

private:
    void TurnTo(int iIndex, bool bAnimated);
    // A user's choice: turns there and tells.
    void Choose(int iIndex);
    // Card iIndex painted once at its own size, kept while it stays near the front.
    const QPixmap &CardPicture(int iIndex, bool bCurrent) const;

    TCarouselRing FRing;
    QVariantAnimation *FAnimation;
    int FCurrent = -1;
    bool FCurrentMarked = true;
    double FPosition = 0;
    int FWheelRest = 0; // wheel units not yet turned into a card
    bool FPressed = false, FDragging = false;
    QPointF FPressPoint;
    double FPressPosition = 0;
    // Key: 2 * index, + 1 for the current card's look.
    mutable QHash<qint64, QPixmap> FPictures;
};
