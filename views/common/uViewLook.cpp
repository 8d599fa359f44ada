#include "uViewLook.h"

#include <QPalette>
#include <QWidget>

void SetWhiteBackground(QWidget *pWidget)
{
    pWidget->setAutoFillBackground(true);
    QPalette pal = pWidget->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pWidget->setPalette(pal);
}
