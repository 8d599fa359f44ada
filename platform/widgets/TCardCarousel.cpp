#include "TCardCarousel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// A turn to a far card runs over the last few cards only, so that it stays short and readable.
constexpr double FarTurnCards = 4;
// Wheel units per card (one notch of a common wheel).
constexpr int WheelUnitsPerCard = 120;
// Card pictures kept before those far from the front are dropped.
constexpr qsizetype MaxKeptPictures = 48;
} // namespace

TCardCarousel::TCardCarousel(QWidget *pParent)
    : QWidget(pParent), FAnimation(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    FAnimation->setDuration(TCarouselRing::TurnMs);
    FAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(FAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        FPosition = v.toDouble();
        update();
    });
    FRing.SetViewSize(size());
}

void TCardCarousel::SetCount(int iCount)
{
    FPictures.clear();
    FAnimation->stop();
    FRing.SetCount(iCount);
    FDragging = false;
    if (FRing.Count() == 0)
        FCurrent = -1;
    else
        FCurrent = std::clamp(FCurrent, 0, FRing.Count() - 1);
    FPosition = std::max(FCurrent, 0);
    update();
}

void TCardCarousel::CardsChanged()
{
    FPictures.clear();
    update();
}

void TCardCarousel::SetCardSize(const QSize &Size)
{
    FPictures.clear();
    FRing.SetCardSize(Size);
    updateGeometry();
    update();
}

void TCardCarousel::SetCurrentIndex(int iIndex, bool bAnimated)
{
    if (iIndex < 0 || iIndex >= FRing.Count())
        return;
    SetCurrentMarked(true);
    // Already there or on its way: the turn goes on as it is.
    if (iIndex == FCurrent && (Turning() || FPosition == iIndex))
        return;
    TurnTo(iIndex, bAnimated);
}

void TCardCarousel::SetCurrentMarked(bool bMarked)
{
    if (bMarked == FCurrentMarked)
        return;
    FCurrentMarked = bMarked;
    update();
}

bool TCardCarousel::Turning() const
{
    return FAnimation->state() == QAbstractAnimation::Running;
}

void TCardCarousel::FinishTurning()
{
    FAnimation->stop();
    if (FCurrent >= 0)
        FPosition = FCurrent;
    update();
}

void TCardCarousel::TurnTo(int iIndex, bool bAnimated)
{
    FCurrent = iIndex;
    FAnimation->stop();
    if (!bAnimated || !isVisible() || FPosition == iIndex) {
        FPosition = iIndex;
        update();
        return;
    }
    const double from = std::clamp(FPosition, iIndex - FarTurnCards, iIndex + FarTurnCards);
    FAnimation->setStartValue(from);
    FAnimation->setEndValue(double(iIndex));
    FAnimation->start();
}

void TCardCarousel::Choose(int iIndex)
{
    if (iIndex < 0)
        return;
    FCurrentMarked = true;
    TurnTo(iIndex, true);
    emit CurrentChanged(iIndex);
}

const QPixmap &TCardCarousel::CardPicture(int iIndex, bool bCurrent) const
{
    const qint64 key = 2 * qint64(iIndex) + (bCurrent ? 1 : 0);
    const auto found = FPictures.constFind(key);
    if (found != FPictures.constEnd())
        return *found;
    // Only the cards near the front are kept: a long turn does not gather thousands.
    if (FPictures.size() >= MaxKeptPictures) {
        const double keep = std::numbers::pi / 2 / FRing.StepAngle() + 2;
        for (auto it = FPictures.begin(); it != FPictures.end();) {
            if (std::abs(double(it.key() / 2) - FPosition) > keep)
                it = FPictures.erase(it);
            else
                ++it;
        }
    }
    const qreal dpr = devicePixelRatioF();
    const QSize size = FRing.CardSize().toSize();
    QPixmap picture(size * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(palette().color(QPalette::Base));
    QPainter p(&picture);
    PaintCard(p, QRect(QPoint(0, 0), size), iIndex, bCurrent);
    p.end();
    return *FPictures.insert(key, picture);
}

void TCardCarousel::Render(QPainter &Painter) const
{
    Painter.fillRect(QRect(QPoint(0, 0), size()), palette().color(QPalette::Base));
    if (!PaintCard)
        return;
    const QRect card(QPoint(0, 0), FRing.CardSize().toSize());
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TCarouselRing::TCard &c : FRing.CardsInView(FPosition)) {
        const bool current = c.iIndex == FCurrent && FCurrentMarked;
        Painter.save();
        Painter.translate(c.Rect.topLeft());
        Painter.scale(c.dScale, c.dScale);
        // Opaque underneath, faint on top: a card hides the ones behind it and pales towards
        // the background rather than letting them show through.
        Painter.fillRect(card, palette().color(QPalette::Base));
        Painter.setOpacity(c.dOpacity);
        // The card at rest in front is drawn sharp; the others come from their pictures, so
        // that a turn costs the same however much a card holds.
        if (c.dAngle == 0)
            PaintCard(Painter, card, c.iIndex, current);
        else
            Painter.drawPixmap(card, CardPicture(c.iIndex, current));
        Painter.restore();
    }
}

void TCardCarousel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Render(p);
}

void TCardCarousel::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    FRing.SetViewSize(size());
}

QSize TCardCarousel::sizeHint() const
{
    const QSizeF card = FRing.CardSize();
    return QSize(int(card.width() * 3), int(card.height() + 2 * TCarouselRing::Margin));
}

QSize TCardCarousel::minimumSizeHint() const
{
    return QSize(60, 60);
}

void TCardCarousel::wheelEvent(QWheelEvent *pEvent)
{
    const QPoint d = pEvent->angleDelta();
    FWheelRest += d.y() != 0 ? d.y() : d.x();
    const int notches = FWheelRest / WheelUnitsPerCard;
    FWheelRest -= notches * WheelUnitsPerCard;
    // Turning the wheel towards the user brings the next card.
    const int target = FRing.Stepped(FCurrent, -notches);
    if (notches != 0 && target != FCurrent)
        Choose(target);
    pEvent->accept();
}

void TCardCarousel::keyPressEvent(QKeyEvent *pEvent)
{
    const int step = pEvent->key() == Qt::Key_Right ? 1 : pEvent->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0) {
        QWidget::keyPressEvent(pEvent);
        return;
    }
    const int target = FRing.Stepped(FCurrent, step);
    if (target != FCurrent)
        Choose(target);
    pEvent->accept();
}

void TCardCarousel::mousePressEvent(QMouseEvent *pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    FPressed = true;
    FDragging = false;
    FPressPoint = pEvent->position();
    FPressPosition = FPosition;
}

void TCardCarousel::mouseMoveEvent(QMouseEvent *pEvent)
{
    if (!FPressed)
        return;
    const QPointF moved = pEvent->position() - FPressPoint;
    if (!FDragging && std::abs(moved.x()) >= QApplication::startDragDistance()) {
        FDragging = true;
        FAnimation->stop();
    }
    if (FDragging) {
        FPosition = FRing.DraggedPosition(FPressPosition, moved.x());
        update();
    }
}

void TCardCarousel::mouseReleaseEvent(QMouseEvent *pEvent)
{
    if (!FPressed || pEvent->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    FPressed = false;
    if (FDragging) {
        FDragging = false;
        const int target = FRing.SettledCard(FPosition);
        if (target != FCurrent)
            Choose(target);
        else
            TurnTo(target, true);
        return;
    }
    // A click: a side card comes to the front; the card in front is chosen again.
    Choose(FRing.CardAt(pEvent->position(), FPosition));
}
