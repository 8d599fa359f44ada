#include "TReportView.h"

#include "TReportStatusPages.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

TReportView::TReportView(TClientDataSet *pTopTen, QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("ReportPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxScrollBox1 = new QScrollArea(this);
    cxScrollBox1->setObjectName(QStringLiteral("cxScrollBox1"));
    cxScrollBox1->setWidgetResizable(true);
    cxScrollBox1->setFrameShape(QFrame::NoFrame);
    layout->addWidget(cxScrollBox1);
    FPages = new QStackedWidget;
    pnlReportCover = new TReportCoverPage(FPages);
    pnlReportMain = new TReportMainPage(pTopTen, FPages);
    FPages->addWidget(pnlReportCover);
    FPages->addWidget(pnlReportMain);
    FPages->setCurrentWidget(pnlReportMain);
    cxScrollBox1->setWidget(FPages);
}

void TReportView::ShowMainPage()
{
    FPages->setCurrentWidget(pnlReportMain);
}
