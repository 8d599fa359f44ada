#include "TReportView.h"

#include "uViewLook.h"
#include "TDocument.h"
#include "TReportStatusPages.h"
#include "TStatusImages.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

TReportView::TReportView(TClientDataSet *pTopTen, QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("ReportPanel"));
    SetWhiteBackground(this);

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

void TReportView::Bind(TDocument *pDocument)
{
    connect(pDocument, &TDocument::FileReset, this, &TReportView::ResetForNewFile);
}

void TReportView::ResetForNewFile()
{
    pnlReportMain->lblTotalIntensity->clear();
    pnlReportCover->lblReportCoverTotalIntensity->clear();
    pnlReportMain->Image10->clear();
}

void TReportView::SetTotalIntensity(const QString &sText)
{
    pnlReportMain->lblTotalIntensity->setText(sText);
    pnlReportCover->lblReportCoverTotalIntensity->setText(sText);
}

void TReportView::SetEventsPicture(const QImage &Image)
{
    pnlReportMain->Image10->setPixmap(QPixmap::fromImage(Image));
}

void TReportView::SetAccelerationStatus(int iImage)
{
    pnlReportMain->Image2->SetImageIndex(iImage);
    pnlReportCover->imgReportCoverStatusAcc->SetImageIndex(iImage);
}

std::array<std::pair<TImageLabel *, TImageLabel *>, REPORT_STATUS_ROW_COUNT>
TReportView::StatusImages() const
{
    const TReportMainPage *p = pnlReportMain;
    const TReportCoverPage *c = pnlReportCover;
    // In TReportStatusRow order.
    std::array<std::pair<TImageLabel *, TImageLabel *>, REPORT_STATUS_ROW_COUNT> images;
    images[size_t(TReportStatusRow::Temp)] = {p->Image3, c->imgReportCoverStatusT};
    images[size_t(TReportStatusRow::TempP)] = {p->Image6, c->imgReportCoverStatusTP};
    images[size_t(TReportStatusRow::TempRH)] = {p->Image7, c->imgReportCoverStatusTRH};
    images[size_t(TReportStatusRow::Light)] = {p->Image5, c->imgReportCoverStatusL};
    images[size_t(TReportStatusRow::Pressure)] = {p->Image8, c->imgReportCoverStatusP};
    images[size_t(TReportStatusRow::RH)] = {p->Image4, c->imgReportCoverStatusRH};
    images[size_t(TReportStatusRow::Analog)] = {p->Image13, c->imgReportCoverStatusAn};
    return images;
}

void TReportView::SetChannelStatus(TReportStatusRow Row, int iImage)
{
    const auto images = StatusImages();
    const auto &[page, cover] = images[size_t(Row)];
    page->SetImageIndex(iImage);
    cover->SetImageIndex(iImage);
}

int TReportView::ChannelStatus(TReportStatusRow Row) const
{
    return StatusImages()[size_t(Row)].first->ImageIndex();
}

void TReportView::SetReportLogo(const QPixmap &Logo)
{
    pnlReportCover->imgReportCoverLogo->setPixmap(Logo);
}

void TReportView::ShowShockSummary(bool bShow)
{
    pnlReportMain->dxLayoutGroup15->setVisible(bShow);
}
