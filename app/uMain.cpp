/*
 * Builds and drives the program's main window. It holds the ribbon, a two-page front (the welcome
 * panel or MainPanel with the report, shock and sensors views), the docks, the options, and
 * helpers for settings, layouts, recent lists, exports and printing, all bound to one TDocument.
 * Opening a file goes through LoadingDisplay and OpenZulFile, which start a TReadFileThread. Its
 * WM_READFILETHREAD event reaches WMReadFileThread, which adopts the recording and then either
 * refuses the file or runs the load steps and FileLoadComplete. FLoadActive, FInLoadSteps,
 * FClosing and FCloseRequested keep loads to one at a time and defer closing while the load steps
 * run. Settings are read at creation and written on close, both only when a settings folder
 * exists.
 */
#include "uMain.h"

#include "TBackstageView.h"
#include "TChart.h"
#include "TClientDataSet.h"
#include "TColorBand.h"
#include "TColorLine.h"
#include "TDataGrid.h"
#include "TDialogs.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TEventsChart.h"
#include "TExports.h"
#include "TFieldRules.h"
#include "TIniFile.h"
#include "TLoadedTables.h"
#include "TLoadingPanel.h"
#include "TMainBackstage.h"
#include "TMainDocks.h"
#include "TMainLayouts.h"
#include "TMainRecentLists.h"
#include "TMainRibbon.h"
#include "TMainSettings.h"
#include "TMainWindowHost.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TPictureBox.h"
#include "TPointMarker.h"
#include "TPointSeries.h"
#include "TPrinting.h"
#include "TReportBuilder.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "TSelectedEventPanel.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "TStatusImages.h"
#include "TTableLinks.h"
#include "TTaskbarProgress.h"
#include "TTopTenGrid.h"
#include "TWelcomePanel.h"
#include "TZulApplication.h"
#include "ToolkitFormat.h"
#include "WholeFile.h"
#include "uDataFile1V0.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uLoadCompletion.h"
#include "uLoadRules.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uReadFileThread.h"
#include "uRecording.h"
#include "uReportSummary.h"
#include "uScreenFit.h"
#include "uSettingsFile.h"
#include "uSettingsFolder.h"
#include "uWinTools1V4.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

// Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits at file scope.
// The constructor calls it first.
static void InitArdevoResources()
{
    // The icons live in a static library: make sure its resources are linked and known.
    Q_INIT_RESOURCE(ardevo);
}

namespace
{
// Caption and pattern pairs, parsed by ParseFileFilters for every open dialog. The first offers
// .joltek files alone, and the second also offers .zul files, as do the two entries of the Options
// page's default file filter.
const QString OpenDialogFilter =
    QStringLiteral("Zul Ardevo File|*.joltek|Zul Data File|*.joltek;*.zul");
// The progress range of a load. RunLoadSteps ends at position 9.
constexpr int LoadingSteps = 9;
// How long closing waits for a reader to answer its stop request; a sound read answers
// within one block.
constexpr int ReaderStopWaitMs = 1000;
} // namespace

// Runs one step and shows any exception it throws in an error box. Returns whether the step
// finished. The exception goes no further, so the caller always continues with its next step.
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

// Sets the process-wide state the window relies on before creating it: the application name, the C
// number format, the open-files limit and the field rules. The filtering window is bound to the
// document right away.
std::unique_ptr<TZulMainForm> CreateProgramWindows(TDialogs *pDialogs)
{
    QCoreApplication::setApplicationName(QStringLiteral("ZUL700 Ardevo"));
    FixProcessNumberFormat();
    // A workbook of many events keeps a temporary file per sheet open until it is written:
    // the process takes every file handle the system allows it.
    RaiseOpenFilesLimit();
    TFieldRules::Install();
    std::unique_ptr<TZulMainForm> main(new TZulMainForm(pDialogs));
    // The report windows live as long as the main window.
    new TfrmReportConf(main.get());
    (new TfrmReportFiltering(main.get()))->Bind(main->Document);
    return main;
}

TWindowHost *TZulMainForm::Host() const
{
    return FHost.get();
}

// The order matters. The document exists before the report view takes its data set and before
// FHost, which the report builder, exports and printing receive. The docks and the backstage exist
// before BuildDataViews and the Settings object. BindAreas runs only once every area is built, and
// FormCreate runs last.
TZulMainForm::TZulMainForm(TDialogs *pDialogs)
    : QMainWindow(nullptr), FDialogs(pDialogs ? *pDialogs : TDialogs::Instance())
{
    InitArdevoResources();
    setObjectName(QStringLiteral("ZulMainForm"));
    // Prefers the application's raw-byte reading, so an 8-bit file name survives. Under another
    // application object, the plain argument list without the program's name is used instead.
    if (const auto *app = qobject_cast<TZulApplication *>(QCoreApplication::instance()))
        FCommandLine = app->FileArguments();
    else
        FCommandLine = QCoreApplication::arguments().mid(1);

    Ribbon = new TMainRibbon(this);
    setMenuWidget(Ribbon->Ribbon());

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    auto *cl = new QVBoxLayout(client);
    cl->setContentsMargins(0, 0, 0, 0);
    // front holds exactly two pages: the welcome panel and MainPanel. FrontPage and ShowClientPage
    // find this stack as the welcome panel's parent.
    auto *front = new QStackedWidget(client);
    front->setObjectName(QStringLiteral("ClientPages"));
    cl->addWidget(front);
    WellcomePanel = new TWelcomePanel(front);
    front->addWidget(WellcomePanel);
    // MainPanel stacks the report, shock and sensors views. The view actions pick one of them.
    MainPanel = new QStackedWidget(front);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    front->addWidget(MainPanel);
    Document = new TDocument(this);
    Tables = Document->Tables();
    ReportPanel = new TReportView(Tables->ClientDataSet1, MainPanel);
    MainPanel->addWidget(ReportPanel);
    FHost = std::make_unique<TMainWindowHost>(*this);
    Report = new TReportBuilder(FHost.get());
    MainShockPanel = new TShockView(MainPanel);
    MainPanel->addWidget(MainShockPanel);
    MainOverviewPanel = new TSensorsView(MainPanel);
    MainPanel->addWidget(MainOverviewPanel);
    setCentralWidget(client);

    // A child of the client area, not a page of front. It floats over whichever page is current
    // and is raised during a load.
    pnlLoading = new TLoadingPanel(client);
    dxTaskbarProgress1 = new TTaskbarProgress(this);
    dxTaskbarProgress1->setObjectName(QStringLiteral("dxTaskbarProgress1"));
    Docks = new TMainDocks(this);
    Backstage = new TMainBackstage(this);
    Options = Backstage->Options;
    Settings = new TMainSettings(Document, Options, FDialogs, this);
    BuildDataViews();
    Exports = new TExports(FHost.get(), FDialogs);

    ChartRepaintTimer = new QTimer(this);
    ChartRepaintTimer->setObjectName(QStringLiteral("ChartRepaintTimer"));
    // Fires once a second. ChartRepaintTimerTimer repaints only the current chart view, and only
    // while bUIBusy is false.
    ChartRepaintTimer->setInterval(1000);
    connect(ChartRepaintTimer, &QTimer::timeout, this, &TZulMainForm::ChartRepaintTimerTimer);

    connect(Ribbon->actFileOpen, &QAction::triggered, this, &TZulMainForm::actFileOpenExecute);
    connect(Ribbon->actFileClose, &QAction::triggered, this, &TZulMainForm::actFileCloseExecute);
    connect(Ribbon->actOpenDemoFile, &QAction::triggered, this,
            &TZulMainForm::barbtnlrgOpenDemoFileClick);
    connect(Ribbon->actSetViewReport, &QAction::triggered, this,
            &TZulMainForm::actSetViewReportExecute);
    connect(Ribbon->Button(QStringLiteral("brnLrgShowReportFilteringForm")), &QToolButton::clicked,
            Report, &TReportBuilder::brnLrgShowReportFilteringFormClick);
    connect(Ribbon->actSetViewShock, &QAction::triggered, this,
            &TZulMainForm::actSetViewShockExecute);
    connect(Ribbon->actSetViewOverview, &QAction::triggered, this,
            &TZulMainForm::actSetViewOverviewExecute);
    BindAreas();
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
    RecentLists = new TMainRecentLists(Backstage, FDialogs, this);
    // The same guard as actFileOpenExecute: nothing opens from the recent lists while a load runs
    // or the window closes.
    RecentLists->CanOpen = [this] { return !FLoadActive && !FClosing; };
    // The same dialog request as OpenFileFrom, but starting in the folder the recent lists pass
    // in. The chosen path is returned, or an empty one when cancelled.
    RecentLists->ChooseFile = [this](const QString &sFolder) {
        TFileDialogRequest req;
        req.Filters = ParseFileFilters(OpenDialogFilter);
        req.iFilterIndex = Document->Options().OpenDialogFilterIndex();
        req.sStartFolder = sFolder;
        req.FileExists = RecordingFileExists;
        return FDialogs.OpenFile(req);
    };
    // Loads from the backstage hide the backstage view first.
    RecentLists->OpenFromBackstage = [this](const QString &sPath) { LoadingDisplay(sPath, true); };
    RecentLists->StartFolder = [] { return sFileDir; };
    Layouts = new TMainLayouts(this, Docks, Ribbon, FDialogs);
    Printing = new TPrinting(FHost.get(), FDialogs);
    connect(Exports->barbtnShockPrintChart, &QAction::triggered, Printing,
            &TPrinting::barbtnShockPrintChartImageClick);
    connect(Exports->barbtnSensorsPrintChart, &QAction::triggered, Printing,
            &TPrinting::dxBarButtonPrintSensorsChartClick);

    FormCreate();
}

// Puts the navigator, the shock tables and the two sensor-grid panels into their docks. Builds the
// event cards inside the shock view and adds the axis menus to the overview tab. Then links the
// shock view to the ribbon and sets up navigation. Must run after Docks, Ribbon, Tables and the
// three views exist.
void TZulMainForm::BuildDataViews()
{
    // Replaces a dock's content and deletes the old content. The dock becomes the new content's
    // parent.
    const auto intoDock = [](QDockWidget *pDock, QWidget *pContent) {
        QWidget *old = pDock->widget();
        pDock->setWidget(pContent);
        delete old;
    };
    Navigator = new TNavigator(Docks->dxDockPanelNavigator);
    intoDock(Docks->dxDockPanelNavigator, Navigator);
    ShockTables = new TShockTables(*Tables, Docks->dxDockPanelMissionDetails);
    intoDock(Docks->dxDockPanelMissionDetails, ShockTables);
    DBGrid2 = new TDataGrid(Tables->cldsSensorsGridTemp, QStringLiteral("DBGrid2"),
                            Docks->dxDockPanelSensorGridTemp);
    DBGrid8 = new TDataGrid(Tables->cldsSensorsGridBattery, QStringLiteral("DBGrid8"),
                            Docks->dxDockPanelSensorGridBattery);
    // The grids are placed inside TableLinks' panels, and it is those panels that go into the
    // docks.
    TableLinks = new TTableLinks(Document, ShockTables, DBGrid2, DBGrid8, this);
    intoDock(Docks->dxDockPanelSensorGridTemp, TableLinks->pnlSensorTable);
    intoDock(Docks->dxDockPanelSensorGridBattery, TableLinks->pnlBatteryTable);
    cxGrid2DBLayoutView1 = new TEventCardView(Tables->ClientDataSet2, MainShockPanel->Areas);
    MainShockPanel->SetCardsArea(cxGrid2DBLayoutView1);

    // The axis menus on the sensors chart's ribbon context.
    SensorAxes = MainOverviewPanel->SensorsChart->AxisControls;
    // Only the tab named dxRibbon1TabOverview gets the Axes group. Without that tab, no axis menus
    // appear.
    for (TRibbonTab *tab : Ribbon->Ribbon()->Tabs()) {
        if (tab->objectName() != QStringLiteral("dxRibbon1TabOverview"))
            continue;
        TRibbonGroup *axes = tab->AddGroup(tr("Axes"), QStringLiteral("btngrpSensorsAxes"));
        const char *const names[] = {
            "btnToolsSensorsChartLeftAxis", "btnToolsSensorsChartLeftOuterAxis",
            "btnToolsSensorsChartRightAxis", "btnToolsSensorsChartRightOuterAxis"};
        const QString captions[] = {tr("Left Axis"), tr("Left Outer Axis"), tr("Right Axis"),
                                    tr("Right Outer Axis")};
        // Indexes names and captions, which have four entries each, so AxisCount must be at most
        // four.
        for (int a = 0; a < TSensorAxisControls::AxisCount; ++a) {
            auto *act = new QAction(captions[a], this);
            axes->AddMenuButton(act, SensorAxes->Menu(a), QString::fromLatin1(names[a]));
        }
    }
    ConnectShockView();
    ConnectNavigation();
}

// Connects each area to the document. The Options page's Bind shows the current options at once.
// BindToggleActions can throw here, and nothing guards that, so the window's construction fails.
void TZulMainForm::BindAreas()
{
    // Each area follows the document; the order is that of the window's layout.
    Ribbon->Bind(Document);
    Options->Bind(Document);
    MainShockPanel->Bind(Document);
    MainOverviewPanel->SensorsChart->Bind(Document);
    connect(MainOverviewPanel->SensorsChart, &TSensorsChart::UnsyncedViewChanged, Navigator,
            &TNavigator::ShowUnsyncedSpan);
    connect(MainOverviewPanel->SensorsChart, &TSensorsChart::SensorColorApplied, Navigator,
            &TNavigator::SetCurveColor);
    Navigator->Bind(Document);
    ReportPanel->Bind(Document);
    BindToggleActions();
    connect(Document, &TDocument::OptionsChanged, this, &TZulMainForm::OptionsChanged);
    // An alarm display change only repaints the viewports of the four grids, so their cells redraw
    // with the new alarm state.
    connect(Document, &TDocument::AlarmDisplayChanged, this, [this] {
        for (TDataGrid *g :
             {ShockTables->DBGrid1, DBGrid2, DBGrid8, ShockTables->dbgFilteredShocks})
            g->viewport()->update();
    });
}

// The 21 checkable actions whose state the document keeps. Each must have an object name listed in
// the global ::ToggleActions table, or BindToggleActions throws.
QList<QAction *> TZulMainForm::ToggleActions() const
{
    const TSelectedEventPanel *p = MainShockPanel->SelectedEvent;
    return {p->actShockEventsToolsIndicator,
            p->actShockEventsGAxisLock,
            p->actShockShowEvents,
            p->actShockShowTable,
            p->actShockShowTotal,
            p->actShockShowX,
            p->actShockShowY,
            p->actShockShowZ,
            p->actShockShowPoints,
            p->actShockShowNearest,
            p->actShockToolsIndicator,
            p->actShockIndicatorMouseLock,
            p->actShockGAxisLock,
            MainOverviewPanel->SensorsChart->actSensorsToolsIndicator,
            MainOverviewPanel->SensorsChart->actSensorIndicatorMouseLock,
            MainOverviewPanel->SensorsChart->actSensorsToolsPoints,
            MainOverviewPanel->SensorsChart->actSensorsToolsNearest,
            MainOverviewPanel->SensorsChart->actSensorsAZoomLeftI,
            MainOverviewPanel->SensorsChart->actSensorsAZoomLeftII,
            MainOverviewPanel->SensorsChart->actSensorsAZoomRightI,
            MainOverviewPanel->SensorsChart->actSensorsAZoomRightII};
}

// For each action, finds its entry in ::ToggleActions by Latin-1 object name. Seeds the document
// with the action's current checked state, then links both ways: toggling the action writes the
// document, and TogglesChanged sets the action. The action is set only when its state differs, so
// the two handlers stop after one round instead of feeding each other.
void TZulMainForm::BindToggleActions()
{
    // The document holds the states; an action shows one and switches it.
    for (QAction *a : ToggleActions()) {
        const QByteArray name = a->objectName().toLatin1();
        const auto it = std::find_if(::ToggleActions().begin(), ::ToggleActions().end(),
                                     [&](const TToggleAction &t) { return name == t.sAction; });
        if (it == ::ToggleActions().end())
            throw std::logic_error("No document state for the action " + name.toStdString());
        // A pointer to a member of TChartToggles, captured by value in both handlers.
        bool TChartToggles::*toggle = it->pToggle;
        Document->SetToggle(toggle, a->isChecked());
        connect(a, &QAction::toggled, Document,
                [this, toggle](bool bOn) { Document->SetToggle(toggle, bOn); });
        connect(Document, &TDocument::TogglesChanged, a, [this, a, toggle] {
            if (a->isChecked() != Document->Toggles().*toggle)
                a->setChecked(Document->Toggles().*toggle);
        });
    }
}

// Gives the selected-event panel ShockCursorStopwatch, which FormCreate starts, and adds the
// panel's groups to the tab named dxRibbon1TabShock.
void TZulMainForm::ConnectShockView()
{
    TSelectedEventPanel *selected = MainShockPanel->SelectedEvent;
    selected->SetCursorStopwatch(&ShockCursorStopwatch);
    for (TRibbonTab *tab : Ribbon->Ribbon()->Tabs())
        if (tab->objectName() == QStringLiteral("dxRibbon1TabShock"))
            selected->AddRibbonGroups(tab);
}

void TZulMainForm::ShowShockEvent(int Index)
{
    MainShockPanel->ShowShockEvent(Index);
}

TZulMainForm::~TZulMainForm()
{
    // The reader posts to this window: it must be stopped or no longer listened to first.
    FClosing = true;
    StopReader();
}

// ---------------------------------------------------------------------------------------
// Start-up and shutdown

QString TZulMainForm::ProgramVersionText()
{
    // The version text is read from the running executable's own file.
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

// Runs once, from the constructor. Sets defaults, sizes and maximises the window on the welcome
// page, and hides the docks and view-only ribbon groups. Only when GetSettingsFolder names a
// folder does it go on to restore settings, logos, layouts, recent documents and the current
// folder.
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
        // The size to come back to from maximised, where the window system does not
        // maximise: never larger than the screen, or the ribbon and the status line of a
        // 768-pixel screen would lie off it.
        QRect available = screen() ? screen()->availableGeometry() : QRect();
        // Removes the frame margins too, so that the frame also fits on the screen.
        if (const QWindow *w = windowHandle())
            available = available.marginsRemoved(w->frameMargins());
        // The preferred restored size is 1280 by 860, fitted into the available area.
        setGeometry(ScreenFit::RestoredWindowGeometry(QSize(1280, 860), available));
        setWindowState(windowState() | Qt::WindowMaximized);
        ShowClientPage(WellcomePanel);
    });
    Guarded([&] { FixProcessNumberFormat(); });
    // FileLoadComplete later uses this value as the event cards' default filter.
    Guarded([&] { AlarmLevel = 6.0f; });
    Guarded([&] {
        // No channel counts as present until a file says so.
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
    // The navigator's curves take the colours the settings file has just set.
    Guarded([&] { Navigator->SetCurveColors(Document->Options().SensorColors); });
    // Once from the choice, with or without a file, so that the pattern and the choice agree.
    Guarded([&] { cmbSettingsDateTimeFormatPropertiesChange(); });
    Guarded([&] {
        // Selects the recent-files location and runs its click handler so the list is filled.
        Backstage->SelectLocation(TMainBackstage::LOCATION_RECENT_FILES);
        Backstage->bvgcLocationsItemClick();
    });
    Guarded([&] { RestoreLogos(folder); });
    Guarded([&] { RestoreDockingLayouts(folder); });
    Guarded([&] { ReadRecentDocuments(folder); });
    Guarded([&] { FillCurrentFolder(); });
}

// FShown makes FormShow run at the first showing only. Later shows, for example after minimising,
// skip it.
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
    // The demo button is shown only when the demo file is present next to the program.
    Guarded([&] { Ribbon->barbtnlrgOpenDemoFile->setVisible(QFileInfo::exists(DemoFilePath())); });
    Guarded([&] {
        if (FCommandLine.isEmpty())
            return;
        // Further arguments are ignored; an empty one names no file.
        const QString arg = FCommandLine.front();
        if (arg.trimmed().isEmpty())
            return;
        // A relative argument is resolved against the current directory at this moment and given
        // native separators.
        const QString path = QDir::toNativeSeparators(QFileInfo(arg).absoluteFilePath());
        // Opened once the window is on the screen, from the event loop.
        QTimer::singleShot(0, this, [this, path] {
            // A close that began in the meantime cancels the open.
            if (!FClosing)
                LoadingDisplay(path);
        });
    });
}

// While a reader runs, closing goes ahead and FormClose stops the reader. The deferral covers the
// load steps, and a load that has no reader yet or has just lost it. A close that was ignored is
// retried by EndLoad or LoadingDisplay through a zero-delay close() once they see FCloseRequested.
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

// Stops the reader, drops a running load and stops the repaint timer. Then writes settings, recent
// documents and logos, but only when a settings folder exists.
void TZulMainForm::FormClose()
{
    FClosing = true;
    StopReader();
    // A load cut short by closing never reaches EndLoad, because WMReadFileThread ignores messages
    // once FClosing is set. Its flags are therefore cleared here.
    if (FLoadActive) {
        FLoadActive = false;
        bUIBusy = false;
    }
    ChartRepaintTimer->stop();

    Guarded([&] { FreeAbsorbedLists(); });
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty())
        return;
    Guarded([&] { WriteSettingsFile(folder); });
    Guarded([&] { WriteRecentDocuments(folder); });
    Guarded([&] { SaveLogos(folder); });
}

void TZulMainForm::StopReader()
{
    if (!FReadFileThread)
        return;
    // This only raises the flag the reader checks. wait then blocks for at most ReaderStopWaitMs.
    FReadFileThread->requestInterruption();
    // A read stalled in the system (a share that no longer answers) never sees the request:
    // the window stops listening and goes; the thread frees itself whenever it ends.
    if (!FReadFileThread->wait(QDeadlineTimer(ReaderStopWaitMs)))
        FReadFileThread->Abandon();
    // Cleared in both cases, so IsReaderRunning reports false from here on.
    FReadFileThread = nullptr;
}

void TZulMainForm::ReadSettingsFile(const QString &sFolder)
{
    Settings->ReadSettingsFile(sFolder);
}
void TZulMainForm::RestoreLogos(const QString &sFolder)
{
    Settings->RestoreLogos(sFolder);
}
void TZulMainForm::WriteSettingsFile(const QString &sFolder)
{
    Settings->WriteSettingsFile(sFolder);
}
void TZulMainForm::SaveLogos(const QString &sFolder)
{
    Settings->SaveLogos(sFolder);
}
void TZulMainForm::RestoreDockingLayouts(const QString &sFolder)
{
    Layouts->RestoreDockingLayouts(sFolder);
}
void TZulMainForm::ReadRecentDocuments(const QString &sFolder)
{
    RecentLists->ReadRecentDocuments(sFolder);
}
void TZulMainForm::FillCurrentFolder()
{
    RecentLists->FillCurrentFolder(sFileDir);
}
void TZulMainForm::FreeAbsorbedLists() {}
// Applies the document's date pattern to the events chart, sensors chart and navigator, and to the
// cards with " hh:nn:ss" appended. Records the pattern in FAppliedDateFormat so OptionsChanged can
// skip a pattern that has not changed. With a file loaded, it also refreshes the mission details
// and the tables' timestamp formats, and renders the report's shock chart again.
void TZulMainForm::cmbSettingsDateTimeFormatPropertiesChange()
{
    const QString sDate = Document->Options().sDateFormat;
    FAppliedDateFormat = sDate;
    MainShockPanel->EventsChart->SetDatePattern(sDate);
    MainOverviewPanel->SensorsChart->SetDatePattern(sDate);
    Navigator->SetDatePattern(sDate);
    cxGrid2DBLayoutView1->SetDateTimePattern(sDate + QStringLiteral(" hh:nn:ss"));
    if (!Document->IsLoaded())
        return;
    RefreshMissionDetails();
    Tables->SetTimestampFormats(sDate);
    // The report's picture again, without the indicator.
    QAction *indicator = MainShockPanel->SelectedEvent->actShockEventsToolsIndicator;
    const bool wasChecked = indicator->isChecked();
    {
        // Signals are blocked, so switching the indicator off for the picture never reaches
        // BindToggleActions' handler or the document's toggle state.
        const QSignalBlocker block(indicator);
        indicator->setChecked(false);
    }
    // Restores the indicator's checked state when the function leaves, also if
    // RenderReportShockChart throws, again with signals blocked.
    struct TRestore {
        QAction *a;
        bool b;
        ~TRestore()
        {
            const QSignalBlocker block(a);
            a->setChecked(b);
        }
    } restore{indicator, wasChecked};
    RenderReportShockChart();
}

// Records the TOT and intensity patterns first, so OptionsChanged sees them as applied. Then, with
// a file loaded, relabels the shock events with them.
void TZulMainForm::SettingsDecimalsFormatChanged()
{
    const TDisplayOptions &o = Document->Options();
    FAppliedToTDec = o.sToTDec;
    FAppliedIoTDec = o.sIoTDec;
    if (!Document->IsLoaded())
        return;
    MainShockPanel->EventsChart->RelabelEvents(Tables->EventStats(), o.sToTDec, o.sIoTDec);
}

void TZulMainForm::OptionsChanged()
{
    // Applied once a running load has ended, to the file it leaves.
    if (FLoadActive)
        return;
    const TDisplayOptions &o = Document->Options();
    // Compared against the applied values, so other option changes, such as typing a company name,
    // re-render nothing.
    if (o.sDateFormat != FAppliedDateFormat)
        cmbSettingsDateTimeFormatPropertiesChange();
    if (o.sToTDec != FAppliedToTDec || o.sIoTDec != FAppliedIoTDec)
        SettingsDecimalsFormatChanged();
}
void TZulMainForm::WriteRecentDocuments(const QString &sFolder)
{
    RecentLists->WriteRecentDocuments(sFolder);
}
void TZulMainForm::AddToRecentLists(const QString &sFileName)
{
    RecentLists->AddToRecentLists(sFileName);
}

// ---------------------------------------------------------------------------------------
// Opening a file

QWidget *TZulMainForm::FrontPage() const
{
    // Null if the welcome panel's parent is not a QStackedWidget.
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
    // FReadFileThread reads null once it is cleared or once the thread object is gone.
    return !FReadFileThread.isNull();
}

void TZulMainForm::SetOpenButtonsEnabled(bool bEnabled)
{
    TRibbon::SetItemEnabled(Ribbon->dxBarOpenNewFile, bEnabled);
    TRibbon::SetItemEnabled(Ribbon->barbtnlrgOpenDemoFile, bEnabled);
}

// Runs with user input excluded, so clicks and keys wait until the operation that called this has
// finished.
void TZulMainForm::LetPendingMessagesRun()
{
    // Repaints, timers and posted messages run; clicks and keys wait, so no second
    // operation can start from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TZulMainForm::OpenFileFrom(const QString &sStartFolder)
{
    TFileDialogRequest req;
    req.Filters = ParseFileFilters(OpenDialogFilter);
    req.iFilterIndex = Document->Options().OpenDialogFilterIndex();
    req.sStartFolder = sStartFolder;
    req.FileExists = RecordingFileExists;
    const QString path = FDialogs.OpenFile(req);
    // A cancelled dialog returns an empty path, and nothing is loaded.
    if (path.isEmpty())
        return;
    LoadingDisplay(path);
}

void TZulMainForm::actFileOpenExecute()
{
    // Ignored while a load runs or the window is closing.
    if (FLoadActive || FClosing)
        return;
    OpenFileFrom(DialogStartFolder(sFileDir));
}

void TZulMainForm::actFileCloseExecute() {}

void TZulMainForm::barbtnlrgOpenDemoFileClick()
{
    if (FLoadActive || FClosing)
        return;
    // The dialog starts in the program's data folder, where the demo file lies.
    OpenFileFrom(QDir::toNativeSeparators(ProgramFolder() + QStringLiteral("/data")));
}

// Prepares the window for a load and starts the reader. The display part has its own try: a
// failure there is kept and shown only after OpenZulFile has been tried, so a broken display never
// blocks the read. An exception from OpenZulFile ends in FailLoad, and false from it returns to
// the welcome page. Returns true only when a reader was started.
bool TZulMainForm::LoadingDisplay(const QString &sPath, bool bFromBackstage)
{
    // One load at a time: a second one would clear the lists the reader is filling.
    if (FLoadActive || FClosing || sPath.trimmed().isEmpty())
        return false;
    // Set before anything else, so the message round below cannot start a second load.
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
        // Lets the loading panel paint before the reader starts.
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
    // A close requested while the display was being prepared is carried out now, through the event
    // loop. The reader now exists, so closeEvent lets it through and stops the reader.
    if (FCloseRequested) {
        FCloseRequested = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
    return true;
}

// Clears the previous file, updates the title, the current name and the recent lists, then creates
// the reader for sPath. Returns false only for an empty path or when a reader is already running.
// bUIBusy stays set until FileLoadComplete or a failed load clears it.
bool TZulMainForm::OpenZulFile(const QString &sPath)
{
    if (sPath.isEmpty() || FReadFileThread)
        return false;
    bUIBusy = true;

    // Nothing of the previous file may remain, in the model or in any area.
    Document->ResetForNewFile();

    TRibbon::SetItemEnabled(Ribbon->barbtnlrgPrint, false);
    TRibbon::SetItemEnabled(Ribbon->barbtnlrgExport, false);
    const QString name = QFileInfo(sPath).fileName();
    setWindowTitle(MainCaption(ProgramVersionText(), name));
    sCurrentFileName = name;
    AddToRecentLists(sPath);

    FLoadPath = sPath;
    // The reader is given this window as the target of its WM_READFILETHREAD events.
    FReadFileThread = new TReadFileThread(this, sPath);
    return true;
}

bool TZulMainForm::event(QEvent *pEvent)
{
    // The reader's event type goes to WMReadFileThread and counts as handled. Every other event
    // goes to QMainWindow.
    if (pEvent->type() == WM_READFILETHREAD) {
        WMReadFileThread(*static_cast<TReadFileThreadEvent *>(pEvent));
        return true;
    }
    return QMainWindow::event(pEvent);
}

void TZulMainForm::WMReadFileThread(const TReadFileThreadEvent &Msg)
{
    // Only the two final notices end a load. Any other notice is ignored here.
    if (Msg.wParam != READFILE_FINISHED && Msg.wParam != READFILE_FAILED)
        return;
    // A reader stopped by closing, or a message that belongs to no running load.
    if (FClosing || !FLoadActive || FInLoadSteps)
        return;
    // The reader has finished, so the window forgets it. From here, closeEvent defers a close
    // until the load steps end.
    FReadFileThread = nullptr;
    // The reader is done with its recording: from here on it is the loaded file.
    FDataBrokenOff = Msg.Recording && Msg.Recording->bDataBrokenOff;
    FChecksumMismatch = Msg.Recording && Msg.Recording->bChecksumMismatch;
    // Read before the recording is moved into the document.
    const QString lastError = Msg.Recording ? Msg.Recording->sLastError : QString();
    if (Msg.Recording)
        Document->AdoptRecording(std::move(*Msg.Recording));
    if (Msg.wParam == READFILE_FAILED) {
        RejectFile(ReadFailureReason(Msg.lParam, lastError));
        return;
    }
    AcceptLoadedFile();
}

// Checks the adopted data and adjusts the options and alarms that depend on the file. Then runs
// the load steps and ends the load. Any exception on the way clears FInLoadSteps and goes to
// FailLoad, whose error box replaces the warnings below.
void TZulMainForm::AcceptLoadedFile()
{
    if (CheckLoadedFile(EventList) != TFileVerdict::Accepted) {
        RejectFile();
        return;
    }
    try {
        if (EventList.Count() == 0)
            bAccXPresent = bAccYPresent = bAccZPresent = false;
        // Above POINT_ABSORPTION_MAX_EVENTS events, point absorption is turned off in the
        // document. While FLoadActive is set, OptionsChanged ignores that change.
        if (EventList.Count() > POINT_ABSORPTION_MAX_EVENTS) {
            TDisplayOptions o = Document->Options();
            o.bPointAbsorption = false;
            Document->SetOptions(o);
        }
        // Shock data counts only when all three axes are present. A file without events clears all
        // three above.
        bNoShockData = !(bAccXPresent && bAccYPresent && bAccZPresent);
        if (!MissionData.bValid)
            ApplyMissionDefaults(MissionData);
        // The acceleration alarm is set symmetric around zero from the file's level. For example,
        // a level of 4 gives -4 to 4.
        if (Document->Options().bLoadAccAlarmFromFile)
            Document->SetAlarmPair(TAlarmPair::Acc, -double(MissionData.adxl_level_on),
                                   double(MissionData.adxl_level_on));
        const auto &names = Document->Options().AnalogNames;
        sA1Name = names[0];
        sA2Name = names[1];
        sA3Name = names[2];
        sA4Name = names[3];
        RunLoadSteps();
    } catch (...) {
        FInLoadSteps = false;
        FailLoad(std::current_exception());
        return;
    }
    EndLoad(true);
    // A file that breaks off is shown up to the break, and one whose checksum is wrong in
    // whole, but neither as a sound one.
    if (FDataBrokenOff)
        FDialogs.Warning(DamagedFileMessage(sCurrentFileName));
    else if (FChecksumMismatch)
        FDialogs.Warning(ChecksumMismatchMessage(sCurrentFileName));
}

// Five steps, moving the bar and the taskbar progress to 1, 6, 7, 8 and 9 of LoadingSteps, with
// message rounds in between. FInLoadSteps stays set throughout, so closeEvent defers a close and
// WMReadFileThread ignores stray notices. If a step throws, the flag stays set until
// AcceptLoadedFile clears it.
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

// ---------------------------------------------------------------------------------------
// Load steps of an accepted file

void TZulMainForm::LoadZulFileData()
{
    TTableLoadOptions options;
    // The analog fields carry the user's names; a name that cannot be a field falls back
    // to the channel's own, and the rest of the program uses the names the tables have.
    options.AnalogNames = ResolveAnalogChannelNames({sA1Name, sA2Name, sA3Name, sA4Name});
    sA1Name = options.AnalogNames[0];
    sA2Name = options.AnalogNames[1];
    sA3Name = options.AnalogNames[2];
    sA4Name = options.AnalogNames[3];
    options.iOrderBy = Document->Options().iOrderBy;
    options.sDateFormat = Document->Options().sDateFormat;
    // The chart points are made on another core while the tables fill.
    MainOverviewPanel->SensorsChart->BeginLoadSensors(SensorList, EventList.StartTime);
    QElapsedTimer sinceMessages;
    sinceMessages.start();
    // A non-negative position moves the bar and runs pending messages at once. A negative one only
    // changes the message text, and for those, messages run at most every 40 ms.
    Tables->LoadZulFileData(options, [&](const QString &sText, int iPosition) {
        if (iPosition >= 0) {
            pnlLoading->SetStep(sText, iPosition);
            dxTaskbarProgress1->SetPosition(iPosition);
        } else {
            pnlLoading->SetMessage(sText);
        }
        // Often enough for a live panel; each round costs the load time.
        if (iPosition >= 0 || sinceMessages.elapsed() >= 40) {
            LetPendingMessagesRun();
            sinceMessages.restart();
        }
    });
    // Runs only after the tables are filled, since it reads their total intensity.
    ReportPanel->SetTotalIntensity(Tables->TotalIntensityText());
}

void TZulMainForm::PopulateChartSeries()
{
    TEventsChart *events = MainShockPanel->EventsChart;
    TSensorsChart *sensors = MainOverviewPanel->SensorsChart;
    const TAlarmLimits &alarms = Document->Alarms();
    const double accMin = alarms[TAlarmPair::Acc].dMin;
    const double accMax = alarms[TAlarmPair::Acc].dMax;
    const bool alarmOn = alarms.bActive;

    // The alarm lines are set before the series are loaded, from the document's current
    // acceleration alarm.
    events->SetAlarmLines(accMin, accMax);
    MainShockPanel->SelectedEvent->SetSelEventAlarmLines(accMin, accMax);

    sensors->LoadSensors(SensorList, EventList.StartTime);
    events->LoadEvents(Tables->EventStats(), Document->Options().sToTDec,
                       Document->Options().sIoTDec, alarmOn, accMin, accMax);
    // The labels just written are in these patterns: only a later change relabels them.
    FAppliedToTDec = Document->Options().sToTDec;
    FAppliedIoTDec = Document->Options().sIoTDec;
    // Linked only after both charts hold their series.
    sensors->LinkShockSeries(events->Series1);
    Navigator->LinkSeries(events->Series1, *sensors);
    // The report's whole-file summaries need nothing the next steps make: another core
    // makes them meanwhile.
    Report->BeginWholeFileSummaries();
    Navigator->ColorShockPoints(alarms);
    // The navigator's curves are drawn whole; the chart's adaptive sampling keeps long
    // ones fast.
}

void TZulMainForm::UpdateZulUI()
{
    bool anySensor = false;
    // The battery alone does not count as a sensor for the navigator.
    for (int k = 0; k < SENSOR_CHANNEL_COUNT; ++k)
        anySensor = anySensor ||
                    (TChannelKind(k) != TChannelKind::Battery && IsChannelPresent(TChannelKind(k)));
    Navigator->ShowSensorsWhenPresent(anySensor);

    double lo = EventList.StartTime, hi = EventList.StartTime;
    Navigator->DataRange(lo, hi);
    Navigator->SetBand(lo, hi);

    const TDisplayOptions &o = Document->Options();
    ReportPanel->pnlReportMain->cxGrid1->BuildColumns(o.iOrderBy, o.sIoTDec, o.sAccDec, o.sToTDec);

    // The grids share their font and many texts: each text is measured once for all four.
    TTextWidths widths(ShockTables->DBGrid1->font());
    for (TDataGrid *g : {ShockTables->DBGrid1, DBGrid2, DBGrid8, ShockTables->dbgFilteredShocks})
        g->FitColumnsToTitles(&widths);
}

void TZulMainForm::RenderReportShockChart()
{
    Report->RenderReportShockChart();
}

void TZulMainForm::RefreshMissionDetails()
{
    Report->RefreshMissionDetails();
}

void TZulMainForm::ApplyNavigatorWindow(double dStart, double dEnd)
{
    Document->SetTimeWindow(dStart, dEnd);
}

void TZulMainForm::actAlarmSetExecute()
{
    Ribbon->actAlarmSet->toggle();
}

// Runs each finishing task as a separate step, then tells the document the load is complete. After
// that, the first failure, if any, is rethrown to AcceptLoadedFile, which ends in FailLoad.
void TZulMainForm::FileLoadComplete()
{
    // Every step on its own: one that fails costs only itself, and the window always ends
    // ready. The first failure is passed on once everything has run.
    std::exception_ptr firstError;
    int stepNo = 0;
    // Counts each step and passes its number to OnLoadCompletionStep before running it. A throwing
    // step, or a throwing hook, is caught, and only the first exception is kept.
    const auto step = [&](auto &&Body) {
        try {
            ++stepNo;
            if (OnLoadCompletionStep)
                OnLoadCompletionStep(stepNo);
            Body();
        } catch (...) {
            if (!firstError)
                firstError = std::current_exception();
        }
    };
    TEventsChart *events = MainShockPanel->EventsChart;
    TSensorsChart *sensors = MainOverviewPanel->SensorsChart;

    step([&] {
        ReportPanel->SetAccelerationStatus(bNoShockData ? IMG_STATUS_ABSENT : IMG_STATUS_OK);
    });
    step([&] { events->AttachRunTimeHandlers(); });
    const auto images = ReportChannelStatusImages(
        [](TChannelKind Kind) { return ChannelAllZero(SensorList, Kind); });
    // First marks every row as OK or absent. The next step then marks the all-zero rows. If that
    // second step fails, zero rows show as OK rather than wrong.
    step([&] {
        for (int r = 0; r < REPORT_STATUS_ROW_COUNT; ++r)
            ReportPanel->SetChannelStatus(TReportStatusRow(r),
                                          images[size_t(r)] == IMG_STATUS_ABSENT ? IMG_STATUS_ABSENT
                                                                                 : IMG_STATUS_OK);
    });
    step([&] {
        for (int r = 0; r < REPORT_STATUS_ROW_COUNT; ++r)
            if (images[size_t(r)] == IMG_STATUS_ZERO)
                ReportPanel->SetChannelStatus(TReportStatusRow(r), IMG_STATUS_ZERO);
    });
    step([&] { events->HideGridTitleRow(); });
    step([&] {
        ResetViewSelection();
        TRibbon::SetItemEnabled(Ribbon->dxBarOverview, IsSensorsViewAvailable(SensorList));
        for (QToolButton *b :
             {Ribbon->barbtnlrgPrint, Ribbon->barbtnlrgExport, Ribbon->dxBarLargeShockView})
            TRibbon::SetItemEnabled(b, true);
        Ribbon->actNavEnable->setChecked(true);
        Ribbon->HideAbsentAlarmSpins();
    });
    step([&] { SensorAxes->FillCombos(SensorAxisComboItems()); });
    step([&] { SensorAxes->EnableByPresence(); });
    step([&] {
        const TNavigatorWindow w =
            Navigator->OpenFirstWindow(EventList.Count(), iMaxIoTEventID, EventList.StartTime);
        // The file range and the report window follow every file, whatever its events.
        Document->SetFileRange(w.dRangeMin, w.dRangeMax);
        // bUIBusy is still true from OpenZulFile and is restored to that value.
        const bool wasBusy = bUIBusy;
        bUIBusy = true; // the pickers' own rules stay silent
        Document->SetReportPeriod(w.dRangeMin, w.dRangeMax);
        bUIBusy = wasBusy;
        ApplyNavigatorWindow(w.dStart, w.dEnd);
    });
    step([&] { RefreshMissionDetails(); });
    step([&] { Navigator->ShowLegendForPresentChannels(); });
    step([&] { cxGrid2DBLayoutView1->SetDefaultFilter(AlarmLevel); });
    step([&] { EndLoadingDisplay(); });
    // Cleared between steps, outside any try, so it is cleared even when earlier steps failed. The
    // repaint timer works again from here.
    bUIBusy = false;
    step([&] { SensorAxes->SelectNoneOnAll(); });

    // What follows runs also when something above failed.
    step([&] { sensors->HideOverlaysForPicture(); });
    step([&] {
        // Only the ALARM result is applied. Any other result keeps the status set by the first
        // step.
        const int acc = AccelerationStatusImage(bNoShockData, EventList,
                                                Document->Alarms()[TAlarmPair::Acc].dMax);
        if (acc == IMG_STATUS_ALARM)
            ReportPanel->SetAccelerationStatus(acc);
    });
    step([&] { ReportPanel->SetReportLogo(Options->cxImage2->Picture()); });
    // The summaries BeginWholeFileSummaries started, unless their inputs changed since.
    step([&] { Report->FillWholeFileReportSummaries(true); });
    step([&] { sensors->RestoreOverlaysAfterPicture(); });
    step([&] {
        // Triggering a checked, checkable action unchecks it, so a running filter is switched off
        // for the new file by its own handlers.
        if (Ribbon->actFilterActive->isChecked())
            Ribbon->actFilterActive->trigger();
    });
    step([&] {
        // Twice: the alarm display keeps its state and applies it to the new file.
        Ribbon->barbtnlrgAlarm->click();
        Ribbon->barbtnlrgAlarm->click();
    });
    step([&] {
        TRibbon::SetItemEnabled(Ribbon->dxBarLargeShockView, !bNoShockData);
        TRibbon::SetItemEnabled(Ribbon->Button(QStringLiteral("brnLrgShowReportFilteringForm")),
                                true);
        ReportPanel->ShowShockSummary(!bNoShockData);
        TRibbon::SetItemEnabled(Ribbon->dxBarShocksShowHide, !bNoShockData);
    });
    // Makes the first shock view after this load select the event numbered iMaxIoTEventID.
    bJustLoaded = true;
    step([&] { actSetViewReportExecute(); });
    // Called whether or not a step failed, and before the first failure is rethrown.
    Document->FileLoadCompleted();
    if (firstError)
        std::rethrow_exception(firstError);
}

void TZulMainForm::EndLoadingDisplay()
{
    pnlLoading->hide();
    dxTaskbarProgress1->SetActive(false);
    ShowClientPage(MainPanel);
    Ribbon->btngrpView->show();
    SetOpenButtonsEnabled(true);
}

// Undoes a load's display. Unchecks the views, disables the buttons, hides the panel and stops the
// taskbar progress. Then shows the welcome page and the plain title and re-enables the open
// buttons. Used for refused files, failed loads and loads that never started.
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
    ShowPrintExportButtons(false);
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

void TZulMainForm::RejectFile(const QString &sReason)
{
    // The window is back on the welcome page and the load has ended before the error box is shown.
    BackToWelcomePage();
    EndLoad(false);
    FDialogs.Error(RejectFileMessage(FLoadPath, sReason));
    emit LoadEnded(false);
}

void TZulMainForm::FailLoad(std::exception_ptr Error)
{
    // A load that fails part-way ends like a refused file, with the failure's own text.
    Guarded([&] { BackToWelcomePage(); });
    // Cleared outside the guarded step as well, in case BackToWelcomePage threw before its own
    // reset.
    bUIBusy = false;
    EndLoad(false);
    FDialogs.Error(DescribeException(Error));
    emit LoadEnded(false);
}

// Clears both load flags, applies option changes that OptionsChanged skipped during the load, and
// carries out a deferred close. Only an accepted load emits LoadEnded here; RejectFile and
// FailLoad emit LoadEnded(false) themselves.
void TZulMainForm::EndLoad(bool bAccepted)
{
    FInLoadSteps = false;
    FLoadActive = false;
    // Patterns changed during the load.
    Guarded([&] { OptionsChanged(); });
    if (FCloseRequested) {
        FCloseRequested = false;
        // Posted rather than called, so close runs after the current handler has returned.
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

// The common start of every view action. Unchecks all view actions, hides the view-only groups and
// contexts, and enables the overview only when the sensors view is available.
void TZulMainForm::ResetViewSelection()
{
    for (QAction *a : Ribbon->ViewActions())
        a->setChecked(false);
    for (TRibbonGroup *g : {Ribbon->btngrpShock, Ribbon->btngrpFilter, Ribbon->btngrpAlarm})
        g->hide();
    TRibbon::SetItemEnabled(Ribbon->dxBarOverview, IsSensorsViewAvailable(SensorList));
    TRibbon::SetItemEnabled(Ribbon->dxBarReport, true);
    HideRibbonContexts();
}

// true shows the print and export pair used only by the report view. false shows the usual pair.
void TZulMainForm::ShowPrintExportButtons(bool bReportOnly)
{
    const std::array<QToolButton *, 2> usual{Ribbon->barbtnlrgPrint, Ribbon->barbtnlrgExport};
    const std::array<QToolButton *, 2> report{Ribbon->barbtnlrgPrintOnly,
                                              Ribbon->barbtnlrgExportOnly};
    // Hidden before shown, so the ribbon never holds both pairs at once.
    for (QToolButton *b : bReportOnly ? usual : report)
        b->hide();
    for (QToolButton *b : bReportOnly ? report : usual)
        b->show();
}

void TZulMainForm::actSetViewOverviewExecute()
{
    ResetViewSelection();
    ShowPrintExportButtons(false);
    Docks->dxDockPanelNavigator->show();
    // The mission details dock is shown only when the file has shock data.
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
    // The event lists are rebuilt each time the view is shown.
    Navigator->RebuildEventLists();
}

void TZulMainForm::actSetViewReportExecute()
{
    ResetViewSelection();
    ShowPrintExportButtons(true);
    // The report view shows no docks.
    Docks->CloseAll();
    Ribbon->btngrpNavigator->hide();
    Ribbon->btngrpLayout->hide();
    Ribbon->btngrpFiltering->show();
    MainPanel->setCurrentWidget(ReportPanel);
    ReportPanel->ShowMainPage();
    Ribbon->actSetViewReport->setChecked(true);
}

void TZulMainForm::actSetViewShockExecute()
{
    ResetViewSelection();
    ShowPrintExportButtons(false);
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
    Navigator->RebuildEventLists();
    // The first showing after a load selects the event with the largest intensity; later
    // ones keep the selection. The chart is repainted whatever happens here.
    struct TRepaint {
        TShockView *pView;
        // Runs on scope exit, also when ShowShockEvent or Locate throws.
        ~TRepaint() { pView->RepaintCharts(); }
    } repaint{MainShockPanel};
    if (bJustLoaded) {
        bJustLoaded = false;
        ShowShockEvent(iMaxIoTEventID);
        // A file without events leaves the all-shocks table unbuilt and closed.
        const QString id = QStringLiteral("ID");
        // Both tables move to the selected event's ID. An inactive table is skipped.
        for (TClientDataSet *t : {Tables->CLDS, Tables->ClientDataSet4})
            if (t->Active())
                t->Locate(id, Document->SelectedEventID());
    }
}

void TZulMainForm::ChartRepaintTimerTimer()
{
    // No repaint while bUIBusy is set, for example during a load. Otherwise only the checked chart
    // view repaints, and the report view gets nothing.
    if (bUIBusy)
        return;
    if (Ribbon->actSetViewShock->isChecked())
        MainShockPanel->RepaintCharts();
    else if (Ribbon->actSetViewOverview->isChecked())
        MainOverviewPanel->RepaintCharts();
}
