/*
 * A widget that draws one pixmap scaled to fit, centred, with its aspect kept, and reports
 * left-button clicks and double-clicks as signals. Setting a picture refreshes the size hint,
 * which is the pixmap's device-independent size, or 32x32 when there is no picture.
 */
#include "TPictureBox.h"

#include <QMouseEvent>
#include <QPainter>

TPictureBox::TPictureBox(QWidget *pParent) : QWidget(pParent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPictureBox::SetPicture(const QPixmap &Picture)
{
    FPicture = Picture;
    updateGeometry();
    update();
}

QSize TPictureBox::sizeHint() const
{
    return FPicture.isNull() ? QSize(32, 32) : FPicture.deviceIndependentSize().toSize();
}

void TPictureBox::paintEvent(QPaintEvent *)
{
    if (FPicture.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200x100 picture in a 100x100 widget scales to 100x50 and is drawn from y 25, which leaves
    // equal bands above and below.
    const QSize s = FPicture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect r(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawPixmap(r, FPicture);
}

void TPictureBox::mouseReleaseEvent(QMouseEvent *pEvent)
{
    // Fires only when the button is released while still over the widget, so dragging off before
    // letting go gives no click.
    if (pEvent->button() == Qt::LeftButton && rect().contains(pEvent->position().toPoint()))
        emit Clicked();
    QWidget::mouseReleaseEvent(pEvent);
}

void TPictureBox::mouseDoubleClickEvent(QMouseEvent *pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        emit DoubleClicked();
    QWidget::mouseDoubleClickEvent(pEvent);
}
