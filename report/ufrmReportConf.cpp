/*
 * A single dialog of check boxes choosing what the report shows: the cover logo, the shock
 * summary, ten sensor summaries and time filtering. frmReportConf holds the one instance. The
 * constructor throws if one already exists, and Instance() throws if none has been made. Each
 * showing reloads the boxes from ReportConfDefaults() through FormActivate. OK accepts and Cancel
 * rejects, and reading the boxes afterwards is left to the caller.
 */
#include "ufrmReportConf.h"

#include "uDialogStyle.h"
#include "uReportWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

// QPointer turns null when the dialog is destroyed, so after that a new dialog can be constructed.
QPointer<TfrmReportConf> frmReportConf;

TfrmReportConf::TfrmReportConf(QWidget *pParent) : QDialog(pParent)
{
    // The check runs before anything is built, so the throw leaves the existing instance in place.
    if (frmReportConf)
        throw std::logic_error("The report configuration window exists already");
    frmReportConf = this;
    setObjectName(QStringLiteral("frmReportConf"));
    setWindowTitle(tr("Report configuration"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));

    auto *col = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // Creates a named check box owned by the dialog, places it in the grid at the given row and
    // column, and returns it for storing in its member.
    const auto box = [this, grid](const QString &sText, const char *sName, int iRow, int iCol) {
        auto *c = new QCheckBox(sText, this);
        c->setObjectName(QString::fromLatin1(sName));
        grid->addWidget(c, iRow, iCol);
        return c;
    };
    chkReportConfShowLogo = box(tr("Show Report Cover Logo"), "chkReportConfShowLogo", 0, 0);
    chkReportConfShowTSummary =
        box(tr("Show Temperature Summary"), "chkReportConfShowTSummary", 1, 0);
    chkReportConfShowPSummary = box(tr("Show Pressure Summary"), "chkReportConfShowPSummary", 2, 0);
    chkReportConfShowRHSummary =
        box(tr("Show Humidity Summary"), "chkReportConfShowRHSummary", 3, 0);
    chkReportConfShowA1Summary = box(tr("Show A1 Summary"), "chkReportConfShowA1Summary", 4, 0);
    chkReportConfShowA3Summary = box(tr("Show A3 Summary"), "chkReportConfShowA3Summary", 5, 0);
    chkReportConfShowShockSummary =
        box(tr("Show Shock Summary"), "chkReportConfShowShockSummary", 0, 1);
    chkReportConfShowTRHSummary =
        box(tr("Show Temperature Humidity Summary"), "chkReportConfShowTRHSummary", 1, 1);
    chkReportConfShowTPSummary =
        box(tr("Show Temperature Pressure Summary"), "chkReportConfShowTPSummary", 2, 1);
    chkReportConfShowLSummary = box(tr("Show Light Summary"), "chkReportConfShowLSummary", 3, 1);
    chkReportConfShowA2Summary = box(tr("Show A2 Summary"), "chkReportConfShowA2Summary", 4, 1);
    chkReportConfShowA4Summary = box(tr("Show A4 Summary"), "chkReportConfShowA4Summary", 5, 1);
    // This initial check is overwritten by FormActivate on every showing.
    chkReportConfShowLogo->setChecked(true);
    col->addLayout(grid);
    col->addSpacing(10);
    chkReportConfApplyFiltering = new QCheckBox(
        tr("Apply current Overview chart selection as time filtering of the report"), this);
    chkReportConfApplyFiltering->setObjectName(QStringLiteral("chkReportConfApplyFiltering"));
    col->addWidget(chkReportConfApplyFiltering);
    col->addSpacing(10);
    // The two texts become two centred labels, one under the other.
    for (const QString &s :
         {tr("Report logo, chart images and alarm values are applied when the file is loaded."),
          tr(" Please reload the file to see the changes in the report!")}) {
        auto *l = new QLabel(s, this);
        l->setAlignment(Qt::AlignCenter);
        col->addWidget(l);
    }
    col->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    cxReportConfigCancel = new QPushButton(tr("Cancel"), this);
    cxReportConfigCancel->setObjectName(QStringLiteral("cxReportConfigCancel"));
    btnReportConfigOK = new QPushButton(tr("OK"), this);
    btnReportConfigOK->setObjectName(QStringLiteral("btnReportConfigOK"));
    for (QPushButton *b : {cxReportConfigCancel, btnReportConfigOK})
        b->setFixedSize(100, 25);
    buttons->addWidget(cxReportConfigCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnReportConfigOK);
    col->addLayout(buttons);
    connect(btnReportConfigOK, &QPushButton::clicked, this,
            &TfrmReportConf::btnReportConfigOKClick);
    connect(cxReportConfigCancel, &QPushButton::clicked, this,
            &TfrmReportConf::cxReportConfigCancelClick);

    // Left column, right column, the filtering box, Cancel, OK.
    QWidget *order[] = {
        chkReportConfShowLogo,         chkReportConfShowTSummary,   chkReportConfShowPSummary,
        chkReportConfShowRHSummary,    chkReportConfShowA1Summary,  chkReportConfShowA3Summary,
        chkReportConfShowShockSummary, chkReportConfShowTRHSummary, chkReportConfShowTPSummary,
        chkReportConfShowLSummary,     chkReportConfShowA2Summary,  chkReportConfShowA4Summary,
        chkReportConfApplyFiltering,   cxReportConfigCancel,        btnReportConfigOK};
    // Each widget is linked to the next, so Tab runs down the left column, down the right column,
    // then to the filtering box, Cancel and OK.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Return on any box confirms the choice (a focused "Cancel" takes it itself); Escape
    // cancels.
    btnReportConfigOK->setDefault(true);
    SetDialogBorder(this, QSize(417, 314));
}

void TfrmReportConf::btnReportConfigOKClick()
{
    accept();
}

void TfrmReportConf::cxReportConfigCancelClick()
{
    reject();
}

void TfrmReportConf::FormActivate()
{
    // The shock box can be disabled by the defaults. Its checked state is still set, so a disabled
    // box can show a tick.
    const TReportConfChoice c = ReportConfDefaults();
    chkReportConfShowLogo->setChecked(c.bShowLogo);
    chkReportConfShowShockSummary->setEnabled(c.bShockEnabled);
    chkReportConfShowShockSummary->setChecked(c.bShock);
    // In ReportConfChannels() order.
    QCheckBox *const sensors[10] = {chkReportConfShowTSummary,   chkReportConfShowTPSummary,
                                    chkReportConfShowTRHSummary, chkReportConfShowPSummary,
                                    chkReportConfShowRHSummary,  chkReportConfShowLSummary,
                                    chkReportConfShowA1Summary,  chkReportConfShowA2Summary,
                                    chkReportConfShowA3Summary,  chkReportConfShowA4Summary};
    // SensorEnabled and Sensor are read at indices 0 to 9, so both must hold at least ten entries
    // in the same channel order as this array. That order differs from the grid's layout order.
    for (size_t i = 0; i < 10; ++i) {
        sensors[i]->setEnabled(c.SensorEnabled[i]);
        sensors[i]->setChecked(c.Sensor[i]);
    }
    chkReportConfApplyFiltering->setChecked(c.bApplyFiltering);
}

void TfrmReportConf::showEvent(QShowEvent *pEvent)
{
    // On showing, not on every activation: a return to the program keeps the user's boxes.
    FormActivate();
    QDialog::showEvent(pEvent);
    // Each showing starts at the first box of the tab order.
    chkReportConfShowLogo->setFocus(Qt::OtherFocusReason);
}

TfrmReportConf *TfrmReportConf::Instance()
{
    // The dialog must be constructed before the first call; after it is destroyed, this throws
    // again.
    if (!frmReportConf)
        throw std::logic_error("The report configuration window was not made at start-up");
    return frmReportConf;
}
