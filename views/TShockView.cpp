/*
 * Names the Shock panel and fills it white; RepaintCharts only queues a widget update.
 */
#include "TShockView.h"

TShockView::TShockView(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("MainShockPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TShockView::RepaintCharts()
{
    update();
}
