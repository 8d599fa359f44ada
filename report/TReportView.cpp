#include "TReportView.h"

TReportView::TReportView(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("ReportPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}
