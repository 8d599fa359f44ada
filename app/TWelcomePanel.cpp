/*
 * Shows the program's picture on a white panel and positions it by hand. WellcomePanelResize runs
 * at construction and on every resize, re-centring the picture with margins proportional to the
 * panel's size. CurrentPictureMargins reads back the margins actually in effect.
 */
#include "TWelcomePanel.h"

#include "TPictureBox.h"

#include <algorithm>
#include <cmath>

TWelcomePanel::TWelcomePanel(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("WellcomePanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The picture is placed by hand: margins in a layout would stop the window from
    // ever getting smaller than they are.
    Image1 = new TPictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetPicture(QPixmap(QStringLiteral(":/icons/welcome.png")));
    WellcomePanelResize();
}

QMargins TWelcomePanel::PictureMargins(const QSize &PanelSize)
{
    // For example, a panel of 1280 by 860 gives margins of 416 and 258, leaving a picture of 448
    // by 344.
    const int h = int(std::lround(PanelSize.width() * 0.325));
    const int v = int(std::lround(PanelSize.height() * 0.3));
    return QMargins(h, v, h, v);
}

QMargins TWelcomePanel::CurrentPictureMargins() const
{
    const QRect r = Image1->geometry();
    // QRect's right() and bottom() are inclusive, hence the -1. A 100-wide panel with the picture
    // spanning x 33 to 66 has a right margin of 33.
    return QMargins(r.left(), r.top(), width() - r.right() - 1, height() - r.bottom() - 1);
}

void TWelcomePanel::WellcomePanelResize()
{
    const QMargins m = PictureMargins(size());
    // Clamped at 0 because rounding can use up the whole size. A 2-pixel-high panel gets 1-pixel
    // margins above and below, which leaves a height of 0.
    const int w = std::max(0, width() - m.left() - m.right());
    const int h = std::max(0, height() - m.top() - m.bottom());
    Image1->setGeometry(m.left(), m.top(), w, h);
}

void TWelcomePanel::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    WellcomePanelResize();
}
