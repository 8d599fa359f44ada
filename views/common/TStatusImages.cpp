/*
 * Draws the 16-pixel status pictures with QPainter the first time each is asked for, and keeps
 * each one for the rest of the program's life. Image checks the index, calls Draw once for it and
 * then hands out the stored pixmap. TImageLabel sizes itself around one picture and shows
 * whichever index SetImageIndex stores.
 */
#include "TStatusImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

namespace
{

QPixmap Draw(int iIndex)
{
    QPixmap pm(TStatusImages::Size, TStatusImages::Size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A 13-pixel square inset by 1.5 (1.5 + 13 = 14.5 of 16), so the 1-pixel outline covers whole
    // pixels inside the pixmap.
    const QRectF r(1.5, 1.5, 13, 13);
    // Fills r and outlines it a shade darker; the fill brush stays set on the painter afterwards.
    const auto disc = [&](const QColor &c) {
        p.setPen(QPen(c.darker(130), 1));
        p.setBrush(c);
        p.drawEllipse(r);
    };
    // A triangle head on a 5-wide stem, running from y 1.5 to 14.5; the down arrow is the same
    // shape flipped about y 8.
    const auto arrow = [&](const QColor &c, bool bUp) {
        QPolygonF tri;
        if (bUp)
            tri << QPointF(8, 1.5) << QPointF(14.5, 9) << QPointF(1.5, 9);
        else
            tri << QPointF(8, 14.5) << QPointF(14.5, 7) << QPointF(1.5, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(tri);
        p.drawRect(bUp ? QRectF(5.5, 9, 5, 5.5) : QRectF(5.5, 1.5, 5, 5.5));
    };
    QPen white(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (iIndex) {
    case 0: // present: a green tick
        disc(QColor(0x2e, 0xa0, 0x43));
        p.setPen(white);
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5.5)}));
        break;
    case 1: // absent: a grey dash
        disc(QColor(0xa0, 0xa0, 0xa0));
        p.setPen(white);
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
        break;
    case 2: { // outside the limits: a red warning triangle
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd9, 0x30, 0x25));
        p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 14.5), QPointF(1, 14.5)}));
        p.setPen(white);
        p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
        p.drawPoint(QPointF(8, 12.3));
        break;
    }
    case 3:
        arrow(QColor(0xd9, 0x30, 0x25), true);
        break;
    case 4:
        arrow(QColor(0x1e, 0x6f, 0xd9), false);
        break;
    case 5: // temperature within its limits: a green bar
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0xa0, 0x43));
        p.drawRoundedRect(QRectF(3, 5.5, 10, 5), 2, 2);
        break;
    case 8: // all zero: an amber disc with a zero
        disc(QColor(0xf0, 0xa0, 0x20));
        p.setPen(white);
        // The brush that disc left on the painter is cleared, so the zero is only an outline.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5.5, 4.5, 5, 7));
        break;
    case 9:    // synced: two green links
    case 10: { // not synced: broken orange links
        const QColor c = iIndex == 9 ? QColor(0x2e, 0xa0, 0x43) : QColor(0xe0, 0x70, 0x10);
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 5, 7, 6), 3, 3);
        p.drawRoundedRect(QRectF(7.5, 5, 7, 6), 3, 3);
        // A wider white stroke over the place where the links overlap (x 7.5 to 8.5) draws them as
        // broken.
        if (iIndex == 10) {
            p.setPen(QPen(Qt::white, 2.5));
            p.drawLine(QPointF(8, 2), QPointF(8, 14));
        }
        break;
    }
    case 11: { // alarm: a red bell
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd9, 0x30, 0x25));
        QPainterPath bell;
        bell.moveTo(3, 12);
        bell.cubicTo(4.5, 10, 4, 3, 8, 2.5);
        bell.cubicTo(12, 3, 11.5, 10, 13, 12);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawEllipse(QRectF(6.5, 12, 3, 3));
        break;
    }
    // Indexes 6 and 7 come here and get a blank transparent 16-pixel pixmap, not a null one.
    default:
        break;
    }
    return pm;
}

} // namespace

QPixmap TStatusImages::Image(int iIndex)
{
    // Built once; made starts all false and marks which entries are drawn, so each index is drawn
    // at most once.
    static std::array<QPixmap, Count> cache;
    static std::array<bool, Count> made{};
    // Outside 0..11 a null pixmap is returned and nothing is cached.
    if (iIndex < 0 || iIndex >= Count)
        return QPixmap();
    if (!made[size_t(iIndex)]) {
        cache[size_t(iIndex)] = Draw(iIndex);
        made[size_t(iIndex)] = true;
    }
    return cache[size_t(iIndex)];
}

TImageLabel::TImageLabel(const QString &sName, QWidget *pParent) : QLabel(pParent)
{
    setObjectName(sName);
    // Two pixels larger than a picture (18 by 18), with the picture centred in it.
    setFixedSize(TStatusImages::Size + 2, TStatusImages::Size + 2);
    setAlignment(Qt::AlignCenter);
}

void TImageLabel::SetImageIndex(int iIndex)
{
    // The index is kept even when it is out of range; the label then gets a null pixmap.
    FImageIndex = iIndex;
    setPixmap(TStatusImages::Image(iIndex));
}
