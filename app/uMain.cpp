#include "uMain.h"

#include "TBackstageView.h"
#include "TDialogs.h"
#include "TLoadingPanel.h"
#include "TMainBackstage.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "TTaskbarProgress.h"
#include "TWelcomePanel.h"
#include "TZulApplication.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uLoadRules.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uReadFileThread.h"
#include "uSettingsFolder.h"
#include "uWinTools1V4.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

static void InitArdevoResources()
{
    // The icons live in a static library: make sure its resources are linked and known.
    Q_INIT_RESOURCE(ardevo);
}

namespace
{
const QString OpenDialogFilter =
    QStringLiteral("Zul Ardevo File|*.joltek|Zul Data File|*.joltek;*.zul");
constexpr int LoadingSteps = 9;
} // namespace

template <class F> bool TZulMainForm::Guarded(F &&Step)
{
    try {
        Step();
        return true;
    } catch (...) {
        FDialogs.Error(DescribeException(std::current_exception()));
    }
    return false;
}

TZulMainForm::TZulMainForm(TDialogs *pDialogs, QWidget *pParent)
    : QMainWindow(pParent), FDialogs(pDialogs ? *pDialogs : TDialogs::Instance())
{
    InitArdevoResources();
    setObjectName(QStringLiteral("ZulMainForm"));
    FCommandLine = QCoreApplication::arguments().mid(1);

    Ribbon = new TMainRibbon(this);
    setMenuWidget(Ribbon->Ribbon());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto *cl = new QVBoxLayout(client);
    cl->setContentsMargins(0, 0, 0, 0);
    auto *front = new QStackedWidget(client);
    front->setObjectName(QStringLiteral("ClientPages"));
    cl->addWidget(front);
    WellcomePanel = new TWelcomePanel(front);
    front->addWidget(WellcomePanel);
    MainPanel = new QStackedWidget(front);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    front->addWidget(MainPanel);
    ReportPanel = new TReportView(MainPanel);
    MainPanel->addWidget(ReportPanel);
    MainShockPanel = new TShockView(MainPanel);
    MainPanel->addWidget(MainShockPanel);
    MainOverviewPanel = new TSensorsView(MainPanel);
    MainPanel->addWidget(MainOverviewPanel);
    setCentralWidget(client);

    pnlLoading = new TLoadingPanel(client);
    dxTaskbarProgress1 = new TTaskbarProgress(this);
    dxTaskbarProgress1->setObjectName(QStringLiteral("dxTaskbarProgress1"));
    Docks = new TMainDocks(this);
    Backstage = new TMainBackstage(this);
    Options = Backstage->Options;

    ChartRepaintTimer = new QTimer(this);
    ChartRepaintTimer->setObjectName(QStringLiteral("ChartRepaintTimer"));
    ChartRepaintTimer->setInterval(1000);
    connect(ChartRepaintTimer, &QTimer::timeout, this, &TZulMainForm::ChartRepaintTimerTimer);

    connect(Ribbon->actFileOpen, &QAction::triggered, this, &TZulMainForm::actFileOpenExecute);
    connect(Ribbon->actFileClose, &QAction::triggered, this, &TZulMainForm::actFileCloseExecute);
    connect(Ribbon->actOpenDemoFile, &QAction::triggered, this,
            &TZulMainForm::barbtnlrgOpenDemoFileClick);
    connect(Ribbon->actSetViewReport, &QAction::triggered, this,
            &TZulMainForm::actSetViewReportExecute);
    connect(Ribbon->actSetViewShock, &QAction::triggered, this,
            &TZulMainForm::actSetViewShockExecute);
    connect(Ribbon->actSetViewOverview, &QAction::triggered, this,
            &TZulMainForm::actSetViewOverviewExecute);
    connect(Ribbon->Ribbon(), &TRibbon::ApplicationButtonClicked, Backstage->View(),
            &TBackstageView::ShowView);
    connect(Ribbon->bbtnLUserManuals->defaultAction(), &QAction::triggered, this, [this] {
        Backstage->View()->SetActivePage(Backstage->PageUserManuals);
        Backstage->View()->ShowView();
    });
    connect(Ribbon->bbtnLHelpVideos->defaultAction(), &QAction::triggered, this, [this] {
        Backstage->View()->SetActivePage(Backstage->PageHelp);
        Backstage->View()->ShowView();
    });

    FormCreate();
}

TZulMainForm::~TZulMainForm()
{
    // The reader writes the shared lists and posts to this window: it must be gone first.
    FClosing = true;
    StopReader();
}

// ---------------------------------------------------------------------------------------
// Start-up and shutdown

QString TZulMainForm::ProgramVersionText()
{
    return GetFileVersionText(QCoreApplication::applicationFilePath());
}

QString TZulMainForm::ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString TZulMainForm::DemoFilePath()
{
    return QDir::toNativeSeparators(ProgramFolder() + QStringLiteral("/data/demo.joltek"));
}

void TZulMainForm::FormCreate()
{
    // Every step on its own: one that fails is reported and the others still run.
    Guarded([&] {
        setWindowTitle(MainCaption(ProgramVersionText()));
        Backstage->SetAboutText(ProgramVersionText());
    });
    Guarded([&] { Backstage->FillUserManuals(ProgramFolder() + QStringLiteral("/doc_shock")); });
    Guarded([&] { sFileDir = ReadStartFolderSetting(); });
    Guarded([&] {
        EventsCursorStopwatch.start();
        ShockCursorStopwatch.start();
        SensorsCursorStopwatch.start();
        ChartRepaintTimer->start();
    });
    Guarded([&] {
        resize(1280, 860); // the size to come back to from maximised
        setWindowState(windowState() | Qt::WindowMaximized);
        ShowClientPage(WellcomePanel);
    });
    Guarded([&] { FixProcessNumberFormat(); });
    Guarded([&] { AlarmLevel = 6.0f; });
    Guarded([&] {
        bTempPresent = bTempRHPresent = bTempPPresent = bRHPresent = bPressurePresent = false;
        bLightPresent = bBatteryPresent = false;
        bA1Present = bA2Present = bA3Present = bA4Present = false;
    });
    Guarded([&] { HideRibbonContexts(); });
    Guarded([&] {
        Docks->CloseAll();
        for (TRibbonGroup *g : {Ribbon->btngrpNavigator, Ribbon->btngrpView, Ribbon->btngrpLayout,
                                Ribbon->btngrpFiltering})
            g->hide();
        // Shown with the views that use them.
        for (TRibbonGroup *g : {Ribbon->btngrpShock, Ribbon->btngrpFilter, Ribbon->btngrpAlarm})
            g->hide();
    });

    const QString folder = GetSettingsFolder();
    if (folder.isEmpty())
        return; // built-in settings only; nothing is restored
    Guarded([&] { ReadSettingsFile(folder); });
    Guarded([&] {
        Backstage->SelectLocation(TMainBackstage::LOCATION_RECENT_FILES);
        Backstage->bvgcLocationsItemClick();
    });
    Guarded([&] { RestoreLogos(folder); });
    Guarded([&] { RestoreDockingLayouts(folder); });
    Guarded([&] { ReadRecentDocuments(folder); });
    Guarded([&] { FillCurrentFolder(); });
}

void TZulMainForm::showEvent(QShowEvent *pEvent)
{
    QMainWindow::showEvent(pEvent);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TZulMainForm::FormShow()
{
    Guarded([&] { Ribbon->barbtnlrgOpenDemoFile->setVisible(QFileInfo::exists(DemoFilePath())); });
    Guarded([&] {
        if (FCommandLine.isEmpty())
            return;
        // Further arguments are ignored; an empty one names no file.
        const QString arg = FCommandLine.front();
        if (arg.trimmed().isEmpty())
            return;
        const QString path = QDir::toNativeSeparators(QFileInfo(arg).absoluteFilePath());
        // Opened once the window is on the screen, from the event loop.
        QTimer::singleShot(0, this, [this, path] {
            if (!FClosing)
                LoadingDisplay(path);
        });
    });
}

void TZulMainForm::closeEvent(QCloseEvent *pEvent)
{
    // The load steps fill the window's tables between pending messages; the window goes
    // once they are done.
    if (FInLoadSteps || (FLoadActive && !FReadFileThread)) {
        FCloseRequested = true;
        pEvent->ignore();
        return;
    }
    FormClose();
    pEvent->accept();
}

void TZulMainForm::FormClose()
{
    FClosing = true;
    StopReader();
    if (FLoadActive) {
        FLoadActive = false;
        bUIBusy = false;
    }
    ChartRepaintTimer->stop();

    Guarded([&] { FreeAbsorbedLists(); });
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty())
        return;
    Guarded([&] { SaveLogos(folder); });
    Guarded([&] { WriteSettingsFile(folder); });
    Guarded([&] { WriteRecentDocuments(folder); });
}

void TZulMainForm::StopReader()
{
    if (!FReadFileThread)
        return;
    FReadFileThread->requestInterruption();
    FReadFileThread->wait();
    FReadFileThread = nullptr;
}

// The settings file, logos, layouts and recent lists are not kept yet; the steps stand in
// their places of start-up and shutdown.
void TZulMainForm::ReadSettingsFile(const QString &) {}
void TZulMainForm::RestoreLogos(const QString &) {}
void TZulMainForm::RestoreDockingLayouts(const QString &) {}
void TZulMainForm::ReadRecentDocuments(const QString &) {}
void TZulMainForm::FillCurrentFolder() {}
void TZulMainForm::FreeAbsorbedLists() {}
void TZulMainForm::WriteSettingsFile(const QString &) {}
void TZulMainForm::SaveLogos(const QString &) {}
void TZulMainForm::WriteRecentDocuments(const QString &) {}
void TZulMainForm::AddToRecentLists(const QString &) {}

// ---------------------------------------------------------------------------------------
// Opening a file

QWidget *TZulMainForm::FrontPage() const
{
    auto *front = qobject_cast<QStackedWidget *>(WellcomePanel->parentWidget());
    return front ? front->currentWidget() : nullptr;
}

void TZulMainForm::ShowClientPage(QWidget *pPage)
{
    if (auto *front = qobject_cast<QStackedWidget *>(WellcomePanel->parentWidget()))
        front->setCurrentWidget(pPage);
}

bool TZulMainForm::IsReaderRunning() const
{
    return !FReadFileThread.isNull();
}

void TZulMainForm::SetOpenButtonsEnabled(bool bEnabled)
{
    TRibbon::SetItemEnabled(Ribbon->dxBarOpenNewFile, bEnabled);
    TRibbon::SetItemEnabled(Ribbon->barbtnlrgOpenDemoFile, bEnabled);
}

void TZulMainForm::LetPendingMessagesRun()
{
    // Repaints, timers and posted messages run; clicks and keys wait, so no second
    // operation can start from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TZulMainForm::actFileOpenExecute()
{
    if (FLoadActive || FClosing)
        return;
    TFileDialogRequest req;
    req.Filters = ParseFileFilters(OpenDialogFilter);
    req.iFilterIndex = Options->OpenDialogFilterIndex();
    req.sStartFolder = DialogStartFolder(sFileDir);
    const QString path = FDialogs.OpenFile(req);
    if (path.isEmpty())
        return;
    LoadingDisplay(path);
}

void TZulMainForm::actFileCloseExecute() {}

void TZulMainForm::barbtnlrgOpenDemoFileClick()
{
    if (FLoadActive || FClosing)
        return;
    TFileDialogRequest req;
    req.Filters = ParseFileFilters(OpenDialogFilter);
    req.iFilterIndex = Options->OpenDialogFilterIndex();
    req.sStartFolder = QDir::toNativeSeparators(ProgramFolder() + QStringLiteral("/data"));
    const QString path = FDialogs.OpenFile(req);
    if (path.isEmpty())
        return;
    LoadingDisplay(path);
}

bool TZulMainForm::LoadingDisplay(const QString &sPath, bool bFromBackstage)
{
    // One load at a time: a second one would clear the lists the reader is filling.
    if (FLoadActive || FClosing || sPath.trimmed().isEmpty())
        return false;
    FLoadActive = true;

    std::exception_ptr displayError;
    try {
        if (bFromBackstage)
            Backstage->View()->HideView();
        SetOpenButtonsEnabled(false);
        Docks->CloseAll();
        for (TRibbonGroup *g : {Ribbon->btngrpNavigator, Ribbon->btngrpView, Ribbon->btngrpLayout})
            g->hide();
        for (QToolButton *b :
             {Ribbon->dxBarReport, Ribbon->dxBarLargeShockView, Ribbon->dxBarOverview})
            TRibbon::SetItemEnabled(b, false);
        Ribbon->btngrpFiltering->hide();
        for (TRibbonGroup *g : {Ribbon->btngrpShock, Ribbon->btngrpFilter, Ribbon->btngrpAlarm})
            g->hide();
        ShowClientPage(WellcomePanel);
        pnlLoading->cxProgressBar1->setRange(0, LoadingSteps);
        pnlLoading->SetStep(tr("Reading file data..."), 0);
        dxTaskbarProgress1->SetMax(LoadingSteps);
        dxTaskbarProgress1->SetPosition(0);
        dxTaskbarProgress1->SetActive(true);
        pnlLoading->show();
        pnlLoading->raise();
        LetPendingMessagesRun();
    } catch (...) {
        displayError = std::current_exception();
    }

    bool started = false;
    try {
        started = OpenZulFile(sPath);
    } catch (...) {
        FailLoad(std::current_exception());
        return false;
    }
    if (displayError)
        FDialogs.Error(DescribeException(displayError));
    if (!started) {
        BackToWelcomePage();
        EndLoad(false);
        return false;
    }
    if (FCloseRequested) {
        FCloseRequested = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
    return true;
}

bool TZulMainForm::OpenZulFile(const QString &sPath)
{
    if (sPath.isEmpty() || FReadFileThread)
        return false;
    bUIBusy = true;

    // Nothing of the previous file may remain.
    EventList.Clear();
    EventList.StartTime = 0;
    EventList.ValidCreator = false;
    SensorList.Clear();
    bTempPresent = bTempRHPresent = bTempPPresent = bRHPresent = bPressurePresent = false;
    bLightPresent = bBatteryPresent = false;
    bA1Present = bA2Present = bA3Present = bA4Present = false;
    bNoShockData = false;
    bJustLoaded = false;
    bSelectedEventHidden = false;
    iSelectedEventID = 0;
    iMaxIoTEventID = 0;
    FilteredEventIDs.clear();
    VisibleEventIDs.clear();
    VisibleFilteredEventIDs.clear();

    TRibbon::SetItemEnabled(Ribbon->barbtnlrgPrint, false);
    TRibbon::SetItemEnabled(Ribbon->barbtnlrgExport, false);
    MissionData = TMissionData();
    const QString name = QFileInfo(sPath).fileName();
    setWindowTitle(MainCaption(ProgramVersionText(), name));
    sCurrentFileName = name;
    AddToRecentLists(sPath);
    bAccXPresent = bAccYPresent = bAccZPresent = false;

    FReadFileThread = new TReadFileThread(this, sPath);
    return true;
}

bool TZulMainForm::event(QEvent *pEvent)
{
    if (pEvent->type() == WM_READFILETHREAD) {
        WMReadFileThread(*static_cast<TReadFileThreadEvent *>(pEvent));
        return true;
    }
    return QMainWindow::event(pEvent);
}

void TZulMainForm::WMReadFileThread(const TReadFileThreadEvent &Msg)
{
    if (Msg.wParam != READFILE_FINISHED && Msg.wParam != READFILE_FAILED)
        return;
    // A reader stopped by closing, or a message that belongs to no running load.
    if (FClosing || !FLoadActive || FInLoadSteps)
        return;
    FReadFileThread = nullptr;
    if (Msg.wParam == READFILE_FAILED) {
        RejectFile();
        return;
    }
    AcceptLoadedFile();
}

void TZulMainForm::AcceptLoadedFile()
{
    if (CheckLoadedFile(EventList) != TFileVerdict::Accepted) {
        RejectFile();
        return;
    }
    try {
        if (EventList.Count() == 0)
            bAccXPresent = bAccYPresent = bAccZPresent = false;
        if (EventList.Count() > POINT_ABSORPTION_MAX_EVENTS)
            Options->chboxShockChartPointAbsorption->setChecked(false);
        bNoShockData = !(bAccXPresent && bAccYPresent && bAccZPresent);
        if (!MissionData.bValid)
            ApplyMissionDefaults(MissionData);
        if (Options->chboxLoadAccAlarmFromFile->isChecked()) {
            Ribbon->dxBarSpinAlarmAccMin->setValue(-double(MissionData.adxl_level_on));
            Ribbon->dxBarSpinAlarmAccMax->setValue(double(MissionData.adxl_level_on));
        }
        sA1Name = Options->tedA1Name->text();
        sA2Name = Options->tedA2Name->text();
        sA3Name = Options->tedA3Name->text();
        sA4Name = Options->tedA4Name->text();
        RunLoadSteps();
    } catch (...) {
        FInLoadSteps = false;
        FailLoad(std::current_exception());
        return;
    }
    EndLoad(true);
}

void TZulMainForm::RunLoadSteps()
{
    FInLoadSteps = true;
    const auto step = [this](int iStep, const QString &sText, int iPosition) {
        emit LoadStepStarted(iStep);
        pnlLoading->SetStep(sText, iPosition);
        dxTaskbarProgress1->SetPosition(iPosition);
    };

    step(1, tr("Loading the data..."), 1);
    LetPendingMessagesRun();
    LoadZulFileData();
    step(2, tr("Populating the chart series..."), 6);
    PopulateChartSeries();
    LetPendingMessagesRun();
    step(3, tr("Updating UI..."), 7);
    UpdateZulUI();
    step(4, tr("Preparing Report..."), 8);
    LetPendingMessagesRun();
    RenderReportShockChart();
    step(5, tr("Finishing up..."), 9);
    LetPendingMessagesRun();
    FileLoadComplete();
    FInLoadSteps = false;
}

// The tables, chart series, columns and report picture of a loaded file come with the
// views that show them.
void TZulMainForm::LoadZulFileData() {}
void TZulMainForm::PopulateChartSeries() {}
void TZulMainForm::UpdateZulUI() {}
void TZulMainForm::RenderReportShockChart() {}

void TZulMainForm::FileLoadComplete()
{
    std::exception_ptr blockAError;
    try {
        ResetViewSelection();
        TRibbon::SetItemEnabled(Ribbon->dxBarOverview, IsSensorsViewAvailable(SensorList));
        TRibbon::SetItemEnabled(Ribbon->dxBarLargeShockView, true);
        pnlLoading->hide();
        dxTaskbarProgress1->SetActive(false);
        ShowClientPage(MainPanel);
        Ribbon->btngrpView->show();
        SetOpenButtonsEnabled(true);
    } catch (...) {
        blockAError = std::current_exception();
    }
    bUIBusy = false;

    // The rest runs also when the above failed; the failure is passed on afterwards.
    TRibbon::SetItemEnabled(Ribbon->dxBarLargeShockView, !bNoShockData);
    bJustLoaded = true;
    actSetViewReportExecute();
    if (blockAError)
        std::rethrow_exception(blockAError);
}

void TZulMainForm::BackToWelcomePage()
{
    for (TRibbonGroup *g : {Ribbon->btngrpNavigator, Ribbon->btngrpView, Ribbon->btngrpAlarm})
        g->hide();
    for (QAction *a :
         {Ribbon->actSetViewReport, Ribbon->actSetViewShock, Ribbon->actSetViewOverview})
        a->setChecked(false);
    for (QToolButton *b : {Ribbon->dxBarOverview, Ribbon->dxBarLargeShockView, Ribbon->dxBarReport,
                           Ribbon->barbtnlrgPrint, Ribbon->barbtnlrgExport})
        TRibbon::SetItemEnabled(b, false);
    Ribbon->barbtnlrgPrintOnly->hide();
    Ribbon->barbtnlrgExportOnly->hide();
    Ribbon->barbtnlrgPrint->show();
    Ribbon->barbtnlrgExport->show();
    pnlLoading->hide();
    dxTaskbarProgress1->SetActive(false);
    Ribbon->btngrpFilter->hide();
    Ribbon->btngrpShock->hide();
    ShowClientPage(WellcomePanel);
    setWindowTitle(MainCaption(ProgramVersionText()));
    SetOpenButtonsEnabled(true);
    sCurrentFileName = QStringLiteral("None");
    // Nothing is loaded, so nothing is busy.
    bUIBusy = false;
}

void TZulMainForm::RejectFile()
{
    BackToWelcomePage();
    EndLoad(false);
    FDialogs.Error(RejectFileMessage());
    emit LoadEnded(false);
}

void TZulMainForm::FailLoad(std::exception_ptr Error)
{
    // A load that fails part-way ends like a refused file, with the failure's own text.
    Guarded([&] { BackToWelcomePage(); });
    bUIBusy = false;
    EndLoad(false);
    FDialogs.Error(DescribeException(Error));
    emit LoadEnded(false);
}

void TZulMainForm::EndLoad(bool bAccepted)
{
    FInLoadSteps = false;
    FLoadActive = false;
    if (FCloseRequested) {
        FCloseRequested = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
    if (bAccepted)
        emit LoadEnded(true);
}

// ---------------------------------------------------------------------------------------
// Views

void TZulMainForm::HideRibbonContexts()
{
    Ribbon->Ribbon()->SetContextVisible(TMainRibbon::CONTEXT_OVERVIEW_TOOLS, false);
    Ribbon->Ribbon()->SetContextVisible(TMainRibbon::CONTEXT_SHOCK_TOOLS, false);
}

void TZulMainForm::ResetViewSelection()
{
    for (const char *name :
         {"actSetViewOverview", "actSetViewReport", "actSetViewShock", "actSetViewTemperature",
          "actSetViewRH", "actSetViewPressure", "actSetViewLight", "actSetViewBattery"})
        if (QAction *a = Ribbon->Action(QString::fromLatin1(name)))
            a->setChecked(false);
    for (TRibbonGroup *g : {Ribbon->btngrpShock, Ribbon->btngrpFilter, Ribbon->btngrpAlarm})
        g->hide();
    TRibbon::SetItemEnabled(Ribbon->dxBarOverview, IsSensorsViewAvailable(SensorList));
    TRibbon::SetItemEnabled(Ribbon->dxBarReport, true);
    HideRibbonContexts();
}

void TZulMainForm::actSetViewOverviewExecute()
{
    ResetViewSelection();
    Ribbon->barbtnlrgPrintOnly->hide();
    Ribbon->barbtnlrgExportOnly->hide();
    Ribbon->barbtnlrgPrint->show();
    Ribbon->barbtnlrgExport->show();
    Docks->dxDockPanelNavigator->show();
    Docks->dxDockPanelMissionDetails->setVisible(!bNoShockData);
    Docks->dxDockPanelSensorGridBattery->show();
    Docks->dxDockPanelSensorGridTemp->show();
    Ribbon->btngrpNavigator->show();
    Ribbon->btngrpLayout->show();
    Ribbon->btngrpAlarm->show();
    Ribbon->btngrpFiltering->hide();
    MainPanel->setCurrentWidget(MainOverviewPanel);
    Ribbon->actSetViewOverview->setChecked(true);
    Ribbon->dxBarSensorsShowHide->show();
    Ribbon->dxBarBatteryShowHide->show();
    MainOverviewPanel->RepaintCharts();
}

void TZulMainForm::actSetViewReportExecute()
{
    ResetViewSelection();
    Ribbon->barbtnlrgPrint->hide();
    Ribbon->barbtnlrgExport->hide();
    Ribbon->barbtnlrgPrintOnly->show();
    Ribbon->barbtnlrgExportOnly->show();
    Docks->CloseAll();
    Ribbon->btngrpNavigator->hide();
    Ribbon->btngrpLayout->hide();
    Ribbon->btngrpFiltering->show();
    MainPanel->setCurrentWidget(ReportPanel);
    Ribbon->actSetViewReport->setChecked(true);
}

void TZulMainForm::actSetViewShockExecute()
{
    ResetViewSelection();
    Ribbon->barbtnlrgPrintOnly->hide();
    Ribbon->barbtnlrgExportOnly->hide();
    Ribbon->barbtnlrgPrint->show();
    Ribbon->barbtnlrgExport->show();
    Docks->dxDockPanelNavigator->show();
    Docks->dxDockPanelMissionDetails->show();
    Docks->dxDockPanelSensorGridBattery->close();
    Docks->dxDockPanelSensorGridTemp->close();
    Ribbon->Ribbon()->SetContextVisible(TMainRibbon::CONTEXT_SHOCK_TOOLS, true);
    for (TRibbonGroup *g : {Ribbon->btngrpNavigator, Ribbon->btngrpLayout, Ribbon->btngrpShock,
                            Ribbon->btngrpFilter, Ribbon->btngrpAlarm})
        g->show();
    Ribbon->btngrpFiltering->hide();
    MainPanel->setCurrentWidget(MainShockPanel);
    Ribbon->actSetViewShock->setChecked(true);
    Ribbon->dxBarSensorsShowHide->hide();
    Ribbon->dxBarBatteryShowHide->hide();
    if (bJustLoaded)
        bJustLoaded = false;
    MainShockPanel->RepaintCharts();
}

void TZulMainForm::ChartRepaintTimerTimer()
{
    if (bUIBusy)
        return;
    if (Ribbon->actSetViewShock->isChecked())
        MainShockPanel->RepaintCharts();
    else if (Ribbon->actSetViewOverview->isChecked())
        MainOverviewPanel->RepaintCharts();
}
