#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QStackedWidget;
class QTimer;
class TDataGrid;
class TDocument;
class TMainSettings;
class TPictureBox;
struct TStoredSettings;
class TDialogs;
class TEventCardView;
class TExports;
class TLoadedTables;
class TNavigator;
class TSensorAxisControls;
class TShockTables;
class TTableLinks;
class TLoadingPanel;
class TMainBackstage;
class TMainDocks;
class TMainLayouts;
class TMainRecentLists;
class TMainRibbon;
class TMainWindowHost;
class TZulMainForm;
class TWindowHost;
class TOptionsPage;
class TReadFileThread;
class TReadFileThreadEvent;
class TPrinting;
class TReportBuilder;
class TReportView;
class TSensorsView;
class TShockView;
class TTaskbarProgress;
class TWelcomePanel;

// The program's main window and its report windows, made and bound: what main() runs after
// the application object exists. Tests and tools build the program through it too.
std::unique_ptr<TZulMainForm> CreateProgramWindows(TDialogs *pDialogs = nullptr);

// The program's main window. It owns the areas (ribbon, backstage, views, docks, loading
// panel) and the order of things: start-up, shutdown and the load of a file. What each
// area shows and does lives in the area's own class.
class TZulMainForm : public QMainWindow
{
    Q_OBJECT
    // Made only by CreateProgramWindows(), which binds the report windows to it.
    friend std::unique_ptr<TZulMainForm> CreateProgramWindows(TDialogs *pDialogs);
    // pDialogs: where message boxes and file dialogs go; the process' dialogs when null.
    explicit TZulMainForm(TDialogs *pDialogs);

public:
    ~TZulMainForm() override;

    // What printing, the exports and the report reach of the window.
    TWindowHost *Host() const;

    // The arguments whose first one is opened when the window is first shown; the
    // program's own command line unless set before the window is shown.
    void SetCommandLine(const QStringList &Args) { FCommandLine = Args; }

    // Areas.
    TMainRibbon *Ribbon;
    TMainBackstage *Backstage;
    TOptionsPage *Options;
    TMainSettings *Settings; // "settings.ini" and the logos
    TMainDocks *Docks;
    TMainRecentLists *RecentLists; // the backstage's recent and current-folder lists
    TMainLayouts *Layouts;         // docking layouts and the dock toggles
    TWelcomePanel *WellcomePanel;
    QStackedWidget *MainPanel;
    TReportView *ReportPanel;
    TReportBuilder *Report; // fills the report view
    TPrinting *Printing;    // print preview and PDF of the report, the cards and the charts
    TShockView *MainShockPanel;
    TSensorsView *MainOverviewPanel;
    TLoadingPanel *pnlLoading;
    // The loaded file and the state the user sets; every area follows it.
    TDocument *Document;
    // The tables of the loaded file (the document's) and what shows them.
    TLoadedTables *Tables;
    TNavigator *Navigator;     // in dxDockPanelNavigator
    TShockTables *ShockTables; // DBGrid1 and dbgFilteredShocks, in dxDockPanelMissionDetails
    TDataGrid *DBGrid2;        // sensors table, in dxDockPanelSensorGridTemp
    TDataGrid *DBGrid8;        // battery table, in dxDockPanelSensorGridBattery
    TTableLinks *TableLinks;   // sorting, keys, wheel and buttons of the four tables
    TEventCardView *cxGrid2DBLayoutView1; // shock cards, in the Shock view
    TSensorAxisControls *SensorAxes;      // axis combos and assignment menus of the sensors chart
    TExports *Exports;                    // CSV, XLSX, image and clipboard exports
    TTaskbarProgress *dxTaskbarProgress1;
    QTimer *ChartRepaintTimer;

    // Restarted by the chart cursors; a cursor's label shows for a second after it moved.
    QElapsedTimer EventsCursorStopwatch, ShockCursorStopwatch, SensorsCursorStopwatch;
    // Threshold of the default card filter set after a load (g).
    float AlarmLevel = 6.0f;
    // Called before each step of the load completion with its number (1 ..); tests use
    // it to make a step fail.
    std::function<void(int)> OnLoadCompletionStep;

    // The page in front of the client area: WellcomePanel or MainPanel.
    QWidget *FrontPage() const;
    bool IsLoading() const { return FLoadActive; }
    bool IsReaderRunning() const;
    // The text after "v" in the caption.
    static QString ProgramVersionText();
    static QString ProgramFolder();
    static QString DemoFilePath();

    // File opening.
    void actFileOpenExecute();
    void actFileCloseExecute();
    void barbtnlrgOpenDemoFileClick();
    // Shows the loading display and starts reading sPath. False when refused: an empty
    // path, or another load still running.
    bool LoadingDisplay(const QString &sPath, bool bFromBackstage = false);
    bool OpenZulFile(const QString &sPath);
    // Back to the welcome page with the refusal box; a reason adds the file and why.
    void RejectFile(const QString &sReason = {});

    // Views.
    void ResetViewSelection();
    void HideRibbonContexts();
    void actSetViewOverviewExecute();
    void actSetViewReportExecute();
    void actSetViewShockExecute();

    void ChartRepaintTimerTimer();

    // The date pattern of the Options page: chart axes, and with a file loaded the mission
    // texts, the tables' date-times and the report's picture.
    void cmbSettingsDateTimeFormatPropertiesChange();
    // The ToT and IoT patterns: the labels of the events chart's points.
    void SettingsDecimalsFormatChanged();

    // The alarm display switch: toggles actAlarmSet; the areas apply it.
    void actAlarmSetExecute();
    // Every change of the selected event: the selected-event area, and the selection's
    // marks on the events chart, the navigator and the sensors chart.
    void ShowShockEvent(int Index);
    // Puts the views on a time window and the navigator's band and shading on it.
    void ApplyNavigatorWindow(double dStart, double dEnd);
    // Shows event N and moves the navigator window to it when it lies outside.
    void MoveViewToSelectedShockEvent(int N);
    // The band takes the span of the current view's chart.
    void ActNavSyncViewExecute();
    // "Sync with Navigator" of the sensors chart.
    void btnToolsSensorsChartSyncWNavClick();

signals:
    // A load ended: accepted and shown, or refused (also after a failure).
    void LoadEnded(bool bAccepted);
    // An accepted file enters load step iStep (1 = tables ... 5 = finishing).
    void LoadStepStarted(int iStep);

protected:
    bool event(QEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;
    void closeEvent(QCloseEvent *pEvent) override;

private:
    // The open dialog starting in sStartFolder; loads the file chosen.
    void OpenFileFrom(const QString &sStartFolder);
    // The report view has print and export buttons of its own instead of the usual ones.
    void ShowPrintExportButtons(bool bReportOnly);
    void FormCreate();
    // The tables, navigator, cards and axis menus, in their docks and views.
    void BuildDataViews();
    // Every area follows the document.
    void BindAreas();
    void BindToggleActions();

public:
    // The actions whose on/off state the document keeps.
    QList<QAction *> ToggleActions() const;

private:
    // The selected-event area's settings, stopwatch, ribbon tools and selection marks.
    void ConnectShockView();
    // The navigator, the events chart and the card filter with what they need of the rest.
    void ConnectNavigation();
    void FormShow();
    void FormClose();

    void WMReadFileThread(const TReadFileThreadEvent &Msg);
    void AcceptLoadedFile();
    void RunLoadSteps();
    void LoadZulFileData();
    void PopulateChartSeries();
    void UpdateZulUI();
    void RenderReportShockChart();
    void FileLoadComplete();
    // The loading panel goes and the views come.
    void EndLoadingDisplay();
    // Load-completion steps that belong to the mission texts and sensor summaries.
    void RefreshMissionDetails();
    void AddToRecentLists(const QString &sFileName);

    void BackToWelcomePage();
    void FailLoad(std::exception_ptr Error);
    void EndLoad(bool bAccepted);
    void StopReader();
    void LetPendingMessagesRun();
    void ShowClientPage(QWidget *pPage);
    void SetOpenButtonsEnabled(bool bEnabled);
    // Runs one step; a failure is shown and costs nothing else.
    template <class F> bool Guarded(F &&Step);

    // Start-up and shutdown steps of the settings, logos, layouts and recent lists.
    void ReadSettingsFile(const QString &sFolder);
    void RestoreLogos(const QString &sFolder);
    void RestoreDockingLayouts(const QString &sFolder);
    void ReadRecentDocuments(const QString &sFolder);
    void FillCurrentFolder();
    void FreeAbsorbedLists();
    void OptionsChanged();

    void WriteSettingsFile(const QString &sFolder);
    void SaveLogos(const QString &sFolder);
    void WriteRecentDocuments(const QString &sFolder);

    TDialogs &FDialogs;
    std::unique_ptr<TMainWindowHost> FHost;
    QPointer<TReadFileThread> FReadFileThread;
    QStringList FCommandLine;
    bool FShown = false;
    bool FLoadActive = false;       // from the loading display to the end of the load
    bool FInLoadSteps = false;      // the load steps of an accepted file run
    bool FClosing = false;          // the window is closing: reader messages are void
    bool FCloseRequested = false;   // a close came while the load steps ran
    bool FDataBrokenOff = false;    // the file being loaded ends before its data does
    bool FChecksumMismatch = false; // the file being loaded is whole, but its checksum is wrong
    QString FLoadPath;              // the file being loaded
    // The patterns the views were last laid out with.
    QString FAppliedDateFormat, FAppliedToTDec, FAppliedIoTDec;
};
