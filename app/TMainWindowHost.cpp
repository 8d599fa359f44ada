/*
 * Gives other parts of the program access to the main window W without exposing it. Most accessors
 * return one of W's panels, grids, actions or docks, and a few calls forward to W's own methods.
 * The busy display is driven by EnterBusyDisplay, then BusyProgress, then LeaveBusyDisplay. The
 * first disables the window, brings the welcome page forward, and starts the loading panel and
 * taskbar progress at zero. The second moves both forward, and the last hides them and enables the
 * window again.
 */
#include "TMainWindowHost.h"

#include "TLoadingPanel.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "TPictureBox.h"
#include "TSensorsView.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "TTableLinks.h"
#include "TTaskbarProgress.h"
#include "TWelcomePanel.h"
#include "uGlobalSharedVariables.h"
#include "uLoadRules.h"
#include "uMain.h"
#include "uOtherSensors.h"

#include <QAction>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

QWidget *TMainWindowHost::Widget() const { return &W; }
TDocument *TMainWindowHost::Document() const { return W.Document; }
TLoadedTables *TMainWindowHost::Tables() const { return W.Tables; }
bool TMainWindowHost::IsLoading() const { return W.IsLoading(); }
TShockView *TMainWindowHost::ShockView() const { return W.MainShockPanel; }
TSensorsChart *TMainWindowHost::SensorsChart() const { return W.MainOverviewPanel->SensorsChart; }
TSensorAxisControls *TMainWindowHost::SensorAxes() const { return W.SensorAxes; }
TNavigator *TMainWindowHost::Navigator() const { return W.Navigator; }
TEventCardView *TMainWindowHost::CardView() const { return W.cxGrid2DBLayoutView1; }
TShockTables *TMainWindowHost::ShockTables() const { return W.ShockTables; }
TDataGrid *TMainWindowHost::SensorsGrid() const { return W.DBGrid2; }
TDataGrid *TMainWindowHost::BatteryGrid() const { return W.DBGrid8; }
QWidget *TMainWindowHost::SensorTableTools() const
{
    return W.TableLinks->pnlSensorTableTools;
}
QWidget *TMainWindowHost::BatteryTableTools() const
{
    return W.TableLinks->pnlBatteryTableTools;
}
TReportView *TMainWindowHost::ReportView() const { return W.ReportPanel; }
TReportBuilder *TMainWindowHost::Report() const { return W.Report; }
QAction *TMainWindowHost::FilterActiveAction() const { return W.Ribbon->actFilterActive; }

// Named ribbon actions come from the hash. The plain Print and Export buttons carry unnamed
// actions, so these are found by the button's object name, e.g. "barbtnlrgPrintOnly". Any other
// name gives nullptr.
QAction *TMainWindowHost::RibbonAction(const QString &sName) const
{
    if (QAction *a = W.Ribbon->Action(sName))
        return a;
    for (QToolButton *b : {W.Ribbon->barbtnlrgPrintOnly, W.Ribbon->barbtnlrgExportOnly})
        if (b && b->objectName() == sName)
            return b->defaultAction();
    return nullptr;
}

QPixmap TMainWindowHost::CompanyLogo() const
{
    return W.Options->cxImageCompanyLogo->Picture();
}

QList<QDockWidget *> TMainWindowHost::DataDocks() const
{
    return {W.Docks->dxDockPanelNavigator, W.Docks->dxDockPanelMissionDetails,
            W.Docks->dxDockPanelSensorGridBattery, W.Docks->dxDockPanelSensorGridTemp};
}

void TMainWindowHost::EnterBusyDisplay(const QString &sCaption, int iMax)
{
    // Disabling the window blocks input for the whole busy period until LeaveBusyDisplay enables
    // it again.
    W.setEnabled(false);
    SetFrontPage(W.WellcomePanel);
    // The maximum is at least 1, because a 0-to-0 range turns a QProgressBar into a busy
    // indicator. An iMax of 0 gives a range of 0 to 1.
    W.pnlLoading->cxProgressBar1->setRange(0, std::max(1, iMax));
    W.pnlLoading->SetStep(sCaption, 0);
    W.dxTaskbarProgress1->SetMax(std::max(1, iMax));
    W.dxTaskbarProgress1->SetPosition(0);
    W.dxTaskbarProgress1->SetActive(true);
    W.pnlLoading->show();
    W.pnlLoading->raise();
}

void TMainWindowHost::BusyProgress(const QString &sCaption, int iPosition, int iMax)
{
    W.pnlLoading->cxProgressBar1->setRange(0, std::max(1, iMax));
    // A null caption (QString()) only moves the bar; an empty but non-null caption still goes
    // through SetStep.
    if (sCaption.isNull())
        W.pnlLoading->cxProgressBar1->setValue(iPosition);
    else
        W.pnlLoading->SetStep(sCaption, iPosition);
    W.dxTaskbarProgress1->SetMax(std::max(1, iMax));
    W.dxTaskbarProgress1->SetPosition(iPosition);
}

void TMainWindowHost::LeaveBusyDisplay()
{
    W.pnlLoading->hide();
    W.dxTaskbarProgress1->SetActive(false);
    W.setEnabled(true);
}

QWidget *TMainWindowHost::FrontPage() const { return W.FrontPage(); }

void TMainWindowHost::SetFrontPage(QWidget *pPage)
{
    // A null page stands for the welcome panel. Nothing changes unless the welcome panel sits in a
    // QStackedWidget.
    if (auto *front = qobject_cast<QStackedWidget *>(W.WellcomePanel->parentWidget()))
        front->setCurrentWidget(pPage ? pPage : W.WellcomePanel);
}

void TMainWindowHost::ShowShockEvent(int iEventID) { W.ShowShockEvent(iEventID); }

void TMainWindowHost::ApplyNavigatorWindow(double dStart, double dEnd)
{
    W.ApplyNavigatorWindow(dStart, dEnd);
}

void TMainWindowHost::ShowShockView() { W.actSetViewShockExecute(); }

void TMainWindowHost::ShowViewAfterExport()
{
    // The view shown after an export depends on whether shock data is missing and whether the
    // sensors view is available.
    switch (ViewAfterExport(bNoShockData, IsSensorsViewAvailable(SensorList))) {
    case TExportEndView::Shock:
        W.actSetViewShockExecute();
        break;
    case TExportEndView::Sensors:
        W.actSetViewOverviewExecute();
        break;
    case TExportEndView::Report:
        W.actSetViewReportExecute();
        break;
    }
}
