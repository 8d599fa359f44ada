#include "TSensorsView.h"

#include "TSensorsChart.h"

#include <QVBoxLayout>

TSensorsView::TSensorsView(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("MainOverviewPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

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
