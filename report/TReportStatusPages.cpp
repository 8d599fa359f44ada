#include "TReportStatusPages.h"

#include "TStatusImages.h"
#include "TTopTenGrid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

QLabel *NamedLabel(const QString &sName, QWidget *pParent)
{
    auto *l = new QLabel(pParent);
    l->setObjectName(sName);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// "Sensor Status": four rows of two captioned images.
QGroupBox *StatusGroup(QWidget *pParent, TImageLabel *const (&Images)[8])
{
    static const char *const Captions[] = {"Acceleration",   "Light",          "Temperature",
                                           "Pressure",       "Temperature RH", "Humidity",
                                           "Temperature P.", "Additional"};
    auto *g = new QGroupBox(QObject::tr("Sensor Status"), pParent);
    auto *grid = new QGridLayout(g);
    for (int i = 0; i < 8; ++i) {
        const int row = i / 2, col = (i % 2) * 2;
        Images[i]->setParent(g);
        grid->addWidget(new QLabel(QObject::tr(Captions[i]), g), row, col);
        grid->addWidget(Images[i], row, col + 1);
    }
    return g;
}

} // namespace

TReportMainPage::TReportMainPage(TClientDataSet *pTopTen, QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlReportMain"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    dxLayoutControl1 = new QWidget(this);
    dxLayoutControl1->setObjectName(QStringLiteral("dxLayoutControl1"));
    outer->addWidget(dxLayoutControl1);
    auto *col = new QVBoxLayout(dxLayoutControl1);

    auto *top = new QHBoxLayout;
    auto *details = new QGroupBox(tr("Mission Details"), dxLayoutControl1);
    details->setObjectName(QStringLiteral("dxMissionDetailsGroup"));
    auto *form = new QFormLayout(details);
    lblTotalIntensity = NamedLabel(QStringLiteral("lblTotalIntensity"), details);
    form->addRow(tr("Total Intensity:"), lblTotalIntensity);
    top->addWidget(details);

    Image2 = new TImageLabel(QStringLiteral("Image2"));
    Image5 = new TImageLabel(QStringLiteral("Image5"));
    Image3 = new TImageLabel(QStringLiteral("Image3"));
    Image8 = new TImageLabel(QStringLiteral("Image8"));
    Image7 = new TImageLabel(QStringLiteral("Image7"));
    Image4 = new TImageLabel(QStringLiteral("Image4"));
    Image6 = new TImageLabel(QStringLiteral("Image6"));
    Image13 = new TImageLabel(QStringLiteral("Image13"));
    TImageLabel *const images[8] = {Image2, Image5, Image3, Image8,
                                    Image7, Image4, Image6, Image13};
    QGroupBox *status = StatusGroup(dxLayoutControl1, images);
    status->setObjectName(QStringLiteral("dxSensorDetailsGroup"));
    top->addWidget(status);
    col->addLayout(top);

    dxLayoutGroup15 = new QGroupBox(tr("Shock Events Summary"), dxLayoutControl1);
    dxLayoutGroup15->setObjectName(QStringLiteral("dxLayoutGroup15"));
    auto *summary = new QVBoxLayout(dxLayoutGroup15);
    Image10 = NamedLabel(QStringLiteral("Image10"), dxLayoutGroup15);
    summary->addWidget(Image10);
    auto *topTen = new QGroupBox(tr("The 10 most important Shock Events"), dxLayoutGroup15);
    auto *tl = new QVBoxLayout(topTen);
    cxGrid1 = new TTopTenGrid(pTopTen, topTen);
    tl->addWidget(cxGrid1);
    summary->addWidget(topTen);
    col->addWidget(dxLayoutGroup15);
    col->addStretch(1);
}

TReportCoverPage::TReportCoverPage(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlReportCover"));
    auto *col = new QVBoxLayout(this);
    imgReportCoverLogo = NamedLabel(QStringLiteral("imgReportCoverLogo"), this);
    col->addWidget(imgReportCoverLogo);
    auto *title = NamedLabel(QStringLiteral("Label13"), this);
    title->setText(tr("Mission Report"));
    col->addWidget(title);

    auto *details = new QGroupBox(tr("Mission Details"), this);
    auto *form = new QFormLayout(details);
    lblReportCoverTotalIntensity =
        NamedLabel(QStringLiteral("lblReportCoverTotalIntensity"), details);
    form->addRow(tr("Total Intensity:"), lblReportCoverTotalIntensity);
    col->addWidget(details);

    imgReportCoverStatusAcc = new TImageLabel(QStringLiteral("imgReportCoverStatusAcc"));
    imgReportCoverStatusL = new TImageLabel(QStringLiteral("imgReportCoverStatusL"));
    imgReportCoverStatusT = new TImageLabel(QStringLiteral("imgReportCoverStatusT"));
    imgReportCoverStatusP = new TImageLabel(QStringLiteral("imgReportCoverStatusP"));
    imgReportCoverStatusTRH = new TImageLabel(QStringLiteral("imgReportCoverStatusTRH"));
    imgReportCoverStatusRH = new TImageLabel(QStringLiteral("imgReportCoverStatusRH"));
    imgReportCoverStatusTP = new TImageLabel(QStringLiteral("imgReportCoverStatusTP"));
    imgReportCoverStatusAn = new TImageLabel(QStringLiteral("imgReportCoverStatusAn"));
    TImageLabel *const images[8] = {imgReportCoverStatusAcc, imgReportCoverStatusL,
                                    imgReportCoverStatusT,   imgReportCoverStatusP,
                                    imgReportCoverStatusTRH, imgReportCoverStatusRH,
                                    imgReportCoverStatusTP,  imgReportCoverStatusAn};
    col->addWidget(StatusGroup(this, images));
    col->addStretch(1);
}
