/*
 * Names the Sensors panel and fills it white; RepaintCharts only queues a widget update.
 */
#include "TSensorsView.h"

TSensorsView::TSensorsView(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("MainOverviewPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TSensorsView::RepaintCharts()
{
    update();
}
