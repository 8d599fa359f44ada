/*
 * Hosts the sensors chart as the panel's only child, filling it edge to edge on white; a repaint
 * redraws the charts, then the panel.
 */
#include "TSensorsView.h"

#include "uViewLook.h"
#include "TSensorsChart.h"

#include <QVBoxLayout>

TSensorsView::TSensorsView(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("MainOverviewPanel"));
    SetWhiteBackground(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SensorsChart = new TSensorsChart(this);
    layout->addWidget(SensorsChart);
}

void TSensorsView::RepaintCharts()
{
    SensorsChart->RepaintCharts();
    update();
}
