#pragma once
#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QPushButton;

// The report configuration window: which parts a printed or exported report holds, and
// whether it is limited to the navigator window.
class TfrmReportConf : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReportConf(QWidget *pParent = nullptr);

    QCheckBox *chkReportConfShowLogo, *chkReportConfShowTSummary, *chkReportConfShowPSummary,
        *chkReportConfShowRHSummary, *chkReportConfShowA1Summary, *chkReportConfShowA3Summary,
        *chkReportConfShowShockSummary, *chkReportConfShowTRHSummary,
        *chkReportConfShowTPSummary, *chkReportConfShowLSummary, *chkReportConfShowA2Summary,
        *chkReportConfShowA4Summary, *chkReportConfApplyFiltering;
    QPushButton *cxReportConfigCancel, *btnReportConfigOK;

    void btnReportConfigOKClick();
    void cxReportConfigCancelClick();
    // Every showing starts from the full report of what the file holds.
    void FormActivate();

    // The window of the process, made with the main window at start-up.
    static TfrmReportConf *Instance();

protected:
    void showEvent(QShowEvent *pEvent) override;
};

extern QPointer<TfrmReportConf> frmReportConf;
