#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class TClientDataSet;
class TImageLabel;
class TTopTenGrid;

// The report's main page as far as a load fills it: the total intensity, the sensor
// status icons and the shock events summary with the ten most important events.
class TReportMainPage : public QWidget
{
    Q_OBJECT
public:
    TReportMainPage(TClientDataSet *pTopTen, QWidget *pParent = nullptr);

    QWidget *dxLayoutControl1;
    QLabel *lblTotalIntensity;
    TImageLabel *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image13;
    QGroupBox *dxLayoutGroup15; // "Shock Events Summary"
    QLabel *Image10;            // the events chart's picture
    TTopTenGrid *cxGrid1;
};

// The report's cover page as far as a load fills it.
class TReportCoverPage : public QWidget
{
    Q_OBJECT
public:
    explicit TReportCoverPage(QWidget *pParent = nullptr);

    QLabel *imgReportCoverLogo;
    QLabel *lblReportCoverTotalIntensity;
    TImageLabel *imgReportCoverStatusAcc, *imgReportCoverStatusL, *imgReportCoverStatusT,
        *imgReportCoverStatusP, *imgReportCoverStatusTRH, *imgReportCoverStatusRH,
        *imgReportCoverStatusTP, *imgReportCoverStatusAn;
};
