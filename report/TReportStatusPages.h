#pragma once
#include <QWidget>
#include <map>

#include "uChannels.h"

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

    // One channel's summary group.
    struct TSummaryGroup {
        QGroupBox *pGroup;
        QLabel *pPicture;
        QLabel *pTotalMes, *pAlarmCrossedTimes, *pAlarmTimeSpent, *pHiVal, *pLowVal;
    };

    QWidget *dxLayoutControl1;
    QLabel *lblMissionTitle, *lblMissionOperator, *LblMissionID;
    QWidget *dxLayoutItemReportIsFiltered; // "REPORT MADE USING TIME FILTERING"
    QLabel *LblBeginTime, *LblEndTime, *LblEventsNo;
    QLabel *lblTotalIntensity;
    QLabel *lblNoConfiguration; // "The file has no configuration options to display."
    QLabel *RepLblConfigLoggerFirmware, *RepLblConfigShockCtrl, *RepLblConfigRecCtrl,
        *RepLblConfigEnvData, *RepLblConfigOptions;
    TImageLabel *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image13;
    QGroupBox *dxLayoutGroup15; // "Shock Events Summary"
    QLabel *Image10;            // the events chart's picture
    TTopTenGrid *cxGrid1;
    std::map<TChannelKind, TSummaryGroup> Summaries;
};

// The report's cover page as far as a load fills it.
class TReportCoverPage : public QWidget
{
    Q_OBJECT
public:
    explicit TReportCoverPage(QWidget *pParent = nullptr);

    QLabel *imgReportCoverLogo;
    QLabel *lblReportCoverMissionTitle, *lblReportCoverMissionOperator, *lblReportCoverMissionID;
    QWidget *dxLayoutItemReportIsFilteredCover;
    QLabel *lblReportCoverMissionBegin, *lblReportCoverMissionEnd, *lblReportCoverMissionShocks;
    QLabel *lblReportCoverTotalIntensity;
    QLabel *lblNoConfigurationCover;
    QLabel *lblReportCoverConfFirmware, *lblReportCoverConfShockCtrl,
        *lblReportCoverConfRecordCtrl, *lblReportCoverConfEnv, *lblReportCoverConfOptions;
    TImageLabel *imgReportCoverStatusAcc, *imgReportCoverStatusL, *imgReportCoverStatusT,
        *imgReportCoverStatusP, *imgReportCoverStatusTRH, *imgReportCoverStatusRH,
        *imgReportCoverStatusTP, *imgReportCoverStatusAn;
};
