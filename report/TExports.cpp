/*
 * Builds the export menus and buttons of the main window and runs each export they start.
 * BuildMenus creates the radial menus and their actions, each connected to a handler here.
 * PlaceButtons then adds "Copy Chart" buttons, grid context menus and "Export Table" buttons that
 * pop those menus up, so it must run after BuildMenus. Each handler first asks for a file or
 * folder name, then hands the work to Guarded, which refuses to start while FBusy is set or a file
 * is loading, reports any failure and restores bUIBusy. Long exports open the busy display inside
 * the guarded work, and Guarded leaves it afterwards, which puts back the page that was in front.
 */
#include "TExports.h"

#include "TChart.h"
#include "TDataGrid.h"
#include "TDialogs.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TLoadedTables.h"
#include "TRadialMenu.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "uGlobalSharedVariables.h"
#include "TWindowHost.h"
#include "uMissionData.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <exception>

namespace
{

// Filters are written as "caption|pattern" and split by ParseFileFilters in AskSaveName; each save
// dialog offers exactly one of them.
const QString CsvFilter = QStringLiteral("CSV file|*.csv");
const QString XlsxFilter = QStringLiteral("XLSX file|*.xlsx");
const QString JpgFilter = QStringLiteral("JPG|*.jpg");

// Returns a flat button owned by pParent with text and tool tip set; the caller adds it to the
// panel's strip and connects its click to a menu.
QToolButton *CopyChartButton(const QString &sName, QWidget *pParent)
{
    auto *b = new QToolButton(pParent);
    b->setObjectName(sName);
    b->setText(QObject::tr("Copy Chart"));
    b->setToolTip(QObject::tr("Copy Chart"));
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The object is parented to the host's widget, so it is deleted with the window. The menus must
// exist before PlaceButtons connects buttons to them, which fixes the order of the two calls.
TExports::TExports(TWindowHost *pHost, TDialogs &Dialogs)
    : QObject(pHost->Widget()), FMain(pHost), FDialogs(Dialogs)
{
    setObjectName(QStringLiteral("Exports"));
    BuildMenus();
    PlaceButtons();
}

// ---------------------------------------------------------------------------------------
// Menus and buttons

void TExports::BuildMenus()
{
    // item adds an action to a radial menu under sName and connects its triggered signal to a
    // handler of this object; the action is returned for callers that keep it.
    const auto item = [this](TRadialMenu *pMenu, const char *sName, const QString &sCaption,
                             void (TExports::*pHandler)()) {
        QAction *a = pMenu->AddItem(QString::fromLatin1(sName), sCaption);
        connect(a, &QAction::triggered, this, pHandler);
        return a;
    };
    // subItem does the same for an ordinary QMenu; it is used for the CSV and XLSX submenus of the
    // events menu and returns nothing.
    const auto subItem = [this](QMenu *pMenu, const char *sName, const QString &sCaption,
                                void (TExports::*pHandler)()) {
        QAction *a = pMenu->addAction(sCaption);
        a->setObjectName(QString::fromLatin1(sName));
        connect(a, &QAction::triggered, this, pHandler);
    };

    radmnuEventsCopyChart = new TRadialMenu(FMain->Widget());
    radmnuEventsCopyChart->setObjectName(QStringLiteral("radmnuEventsCopyChart"));
    item(radmnuEventsCopyChart, "barbtnEventsCopyChartToClipboard", tr("Copy to Clipboard"),
         &TExports::barbtnEventsCopyChartToClipboardClick);
    item(radmnuEventsCopyChart, "barbtnEventsSaveChartasJPG", tr("Save as Image"),
         &TExports::barbtnEventsSaveChartasJPGClick);
    // addMenu gives a submenu of the radial menu; its object name follows the naming of the items.
    barbtnEventsCSVSubItem = radmnuEventsCopyChart->addMenu(tr("Export CSV"));
    barbtnEventsCSVSubItem->setObjectName(QStringLiteral("barbtnEventsCSVSubItem"));
    subItem(barbtnEventsCSVSubItem, "barbtnEventsCSVCalibrationVisible",
            tr("Peaks Visible CSV Export"), &TExports::barbtnEventsCSVCalibrationVisibleClick);
    subItem(barbtnEventsCSVSubItem, "barbtnEventsCSVCalibration", tr("Peaks CSV Export"),
            &TExports::barbtnEventsCSVCalibrationClick);
    subItem(barbtnEventsCSVSubItem, "barbtnEventsCSVAllShocks", tr("Export all to CSV"),
            &TExports::barbtnEventsCSVAllShocksClick);
    subItem(barbtnEventsCSVSubItem, "barbtnEventsCSVVisibleShocks", tr("Export visible to CSV"),
            &TExports::barbtnEventsCSVVisibleShocksClick);
    barbtnEventsExcelSubItem = radmnuEventsCopyChart->addMenu(tr("Export XLSX"));
    barbtnEventsExcelSubItem->setObjectName(QStringLiteral("barbtnEventsExcelSubItem"));
    subItem(barbtnEventsExcelSubItem, "barbtnEventsXLSXVisibileShocks",
            tr("Export visible to XLSX"), &TExports::barbtnEventsXLSXVisibileShocksClick);
    subItem(barbtnEventsExcelSubItem, "barbtnEventsXLSXAllShocks", tr("Export all to XLSX"),
            &TExports::barbtnEventsXLSXAllShocksClick);

    radmnuSelectedShockCopyChart = new TRadialMenu(FMain->Widget());
    radmnuSelectedShockCopyChart->setObjectName(QStringLiteral("radmnuSelectedShockCopyChart"));
    // The print items belong to the printing area, which the window connects.
    barbtnShockPrintChart =
        radmnuSelectedShockCopyChart->AddItem(QStringLiteral("barbtnShockPrintChart"), tr("Print Chart"));
    item(radmnuSelectedShockCopyChart, "barbtnShockCopyChartToClipboard", tr("Copy to Clipboard"),
         &TExports::barbtnShockCopyChartToClipboardClick);
    item(radmnuSelectedShockCopyChart, "barbtnShockSaveChartAsImage", tr("Save Chart as Image"),
         &TExports::barbtnShockSaveChartAsImageClick);
    // Unlike the other items, this command is a QAction kept as a member and passed to AddItem
    // whole, so the same action object is what the menu shows and triggers.
    actExportShockToCSV = new QAction(tr("Export to CSV"), this);
    actExportShockToCSV->setObjectName(QStringLiteral("actExportShockToCSV"));
    connect(actExportShockToCSV, &QAction::triggered, this, &TExports::actExportShockToCSVExecute);
    radmnuSelectedShockCopyChart->AddItem(QStringLiteral("barbtnShockSaveChartAsCSV"),
                                          actExportShockToCSV);
    item(radmnuSelectedShockCopyChart, "barbtnShockSaveChartAsXLSX", tr("Export to XLSX"),
         &TExports::barbtnShockSaveChartAsXLSXClick);

    radmnuSensorsCopyChart = new TRadialMenu(FMain->Widget());
    radmnuSensorsCopyChart->setObjectName(QStringLiteral("radmnuSensorsCopyChart"));
    // Like the print item above, this first item gets no handler from this class; it is only kept
    // in barbtnSensorsPrintChart.
    barbtnSensorsPrintChart =
        radmnuSensorsCopyChart->AddItem(QStringLiteral("barbtnSensorsPrintChart"), tr("Sensors Chart"));
    item(radmnuSensorsCopyChart, "barbtnSensorsSaveAsJPG", tr("Save as Image"),
         &TExports::barbtnSensorsSaveAsJPGClick);
    item(radmnuSensorsCopyChart, "barbtnSensorsCopyChartToClipboard", tr("Copy to Clipboard"),
         &TExports::barbtnSensorsCopyChartToClipboardClick);
    item(radmnuSensorsCopyChart, "barbtnSensorsExportToXLSX", tr("Export To XLSX"),
         &TExports::barbtnSensorsExportToXLSXClick);

    // tableMenu makes one table's radial menu with a CSV and an XLSX item. It captures item by
    // reference, so it can only be used while this method runs.
    const auto tableMenu = [&](const char *sMenu, const char *sCsv, const char *sXlsx,
                               void (TExports::*pCsv)(), void (TExports::*pXlsx)()) {
        auto *m = new TRadialMenu(FMain->Widget());
        m->setObjectName(QString::fromLatin1(sMenu));
        item(m, sCsv, tr("Export to CSV"), pCsv);
        item(m, sXlsx, tr("Export to XLSX"), pXlsx);
        return m;
    };
    radmnuTablesExportShock =
        tableMenu("radmnuTablesExportShock", "barbtnTablesExportCSV", "barbtnTablesExportXLSX",
                  &TExports::barbtnTablesExportCSVClick, &TExports::barbtnTablesExportXLSXClick);
    radmnuTablesExportSensors =
        tableMenu("radmnuTablesExportSensors", "barbtnTablesExportCSVSensors",
                  "barbtnTablesExportXLSXSensors", &TExports::barbtnTablesExportCSVSensorsClick,
                  &TExports::barbtnTablesExportXLSXSensorsClick);
    radmnuTablesExportBattery =
        tableMenu("radmnuTablesExportBattery", "barbtnTablesExportCSVBattery",
                  "barbtnTablesExportXLSXBattery", &TExports::barbtnTablesExportCSVBatteryClick,
                  &TExports::barbtnTablesExportXLSXBatteryClick);

    // popup makes an action that opens a table menu at the mouse. The shock grid and the filtered
    // shock grid get separate actions opening the same menu; the chosen handler then picks the
    // data set from the filter state, not from which grid was clicked.
    const auto popup = [this](const char *sName, TRadialMenu *pMenu) {
        auto *a = new QAction(tr("Export to CSV"), this);
        a->setObjectName(QString::fromLatin1(sName));
        connect(a, &QAction::triggered, pMenu, &TRadialMenu::PopupAtMouse);
        return a;
    };
    actExportShockGridToCSV = popup("actExportShockGridToCSV", radmnuTablesExportShock);
    actExportFilteredShockGridToCSV =
        popup("actExportFilteredShockGridToCSV", radmnuTablesExportShock);
    actExportSensorsGridToCSV = popup("actExportSensorsGridToCSV", radmnuTablesExportSensors);
    actExportBatteryGridToCSV = popup("actExportBatteryGridToCSV", radmnuTablesExportBattery);
}

void TExports::PlaceButtons()
{
    // The panels are read through the host and dereferenced without checks, so the views must
    // exist when this object is built.
    TSelectedEventPanel *panel = FMain->ShockView()->SelectedEvent;
    cxButtonSelectedShockCopyChart =
        CopyChartButton(QStringLiteral("cxButtonSelectedShockCopyChart"), panel);
    panel->AddToolButton(cxButtonSelectedShockCopyChart);
    connect(cxButtonSelectedShockCopyChart, &QToolButton::clicked, radmnuSelectedShockCopyChart,
            &TRadialMenu::PopupAtMouse);

    TEventsChart *events = FMain->ShockView()->EventsChart;
    cxButtonEventsCopyChart = CopyChartButton(QStringLiteral("cxButtonEventsCopyChart"), events);
    events->AddToolButton(cxButtonEventsCopyChart);
    connect(cxButtonEventsCopyChart, &QToolButton::clicked, radmnuEventsCopyChart,
            &TRadialMenu::PopupAtMouse);

    // The sensors chart's strip has its "Copy" button already.
    TSensorsChart *sensors = FMain->SensorsChart();
    // This button belongs to the sensors chart, not to this object; only its click is connected
    // here.
    cxButtonSensorsCopyChart = sensors->btnToolsSensorsChartCopy;
    connect(cxButtonSensorsCopyChart, &QToolButton::clicked, radmnuSensorsCopyChart,
            &TRadialMenu::PopupAtMouse);

    // The grids' context menus lead to their table's export menu.
    const auto gridMenu = [](QWidget *pGrid, QAction *pAction) {
        // With CustomContextMenu a right click emits customContextMenuRequested instead of showing
        // a default menu. The signal's point is dropped by the connection, and the action's
        // trigger pops its table menu up at the mouse.
        pGrid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pGrid, &QWidget::customContextMenuRequested, pAction, &QAction::trigger);
    };
    gridMenu(FMain->ShockTables()->DBGrid1, actExportShockGridToCSV);
    gridMenu(FMain->ShockTables()->dbgFilteredShocks, actExportFilteredShockGridToCSV);
    gridMenu(FMain->SensorsGrid(), actExportSensorsGridToCSV);
    gridMenu(FMain->BatteryGrid(), actExportBatteryGridToCSV);
    // "Export Table" on the tool panels of the four tables.
    const auto toolButton = [](QWidget *pPanel, QAction *pAction, const char *sName) {
        // The button is placed by adding it to the panel's layout, so a missing panel or a panel
        // without a layout gets no button at all.
        if (!pPanel || !pPanel->layout())
            return;
        auto *b = new QToolButton(pPanel);
        b->setObjectName(QString::fromLatin1(sName));
        b->setText(tr("Export Table"));
        b->setToolTip(tr("Export Table"));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, pAction, &QAction::trigger);
        pPanel->layout()->addWidget(b);
    };
    toolButton(FMain->ShockTables()->pnlShockTableTools, actExportShockGridToCSV,
               "btnShockTableExport");
    toolButton(FMain->ShockTables()->pnlFilterTableTools, actExportFilteredShockGridToCSV,
               "btnFilterTableExport");
    toolButton(FMain->SensorTableTools(), actExportSensorsGridToCSV, "btnSensorTableExport");
    toolButton(FMain->BatteryTableTools(), actExportBatteryGridToCSV, "btnBatteryTableExport");
}

// ---------------------------------------------------------------------------------------
// What the commands read

TChart *TExports::EventsChart() const
{
    // The chart getters are called at each click, so every command takes whatever chart the views
    // hold at that moment.
    return FMain->ShockView()->EventsChart->Chart1;
}

TChart *TExports::SensorsChart() const
{
    return FMain->SensorsChart()->ChartAllSensors;
}

TChart *TExports::SelectedEventChart() const
{
    return FMain->ShockView()->SelectedEvent->FrontChart();
}

// Collects the selected event's state from the panel: the ID from iSelectedEventID, whether the
// spectrum is shown, and the indexes of the spectrum type and window combos.
TShownEvent TExports::ShownEvent() const
{
    const TSelectedEventPanel *p = FMain->ShockView()->SelectedEvent;
    TShownEvent s;
    s.iEventID = iSelectedEventID;
    s.bSpectrum = p->SpectrumShown();
    s.iSpecType = p->cmbSpecType->currentIndex();
    s.iWindow = p->cmbWghWindow->currentIndex();
    // A hidden selection shows empty charts, and so is its file.
    if (!p->EventShown())
        s.iEventID = -1;
    return s;
}

bool TExports::FilterActive() const
{
    return FMain->FilterActiveAction()->isChecked();
}

QString TExports::DateFormat() const
{
    return FMain->Document()->Options().sDateFormat;
}

// Bundles what the spreadsheet writers read: options taken now plus two callbacks. Progress only
// draws while the busy display is on; LetMessagesRun processes pending events but excludes user
// input, so the window repaints during a long write while clicks and key presses wait.
TSpreadSheetContext TExports::SpreadSheetContext()
{
    TSpreadSheetContext c;
    const TShownEvent shown = ShownEvent();
    c.sDateFormat = DateFormat();
    c.bFilterActive = FilterActive();
    c.iSpecType = shown.iSpecType;
    c.iWindow = shown.iWindow;
    c.Progress = [this](const QString &s, int p, int m) { Progress(s, p, m); };
    c.LetMessagesRun = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return c;
}

// ProposedFileName builds the suggested name from sBase and sExt. The dialog starts in the shared
// folder sFileDir, and an empty result means the user cancelled.
QString TExports::AskSaveName(const QString &sTitle, const QString &sFilter, const QString &sExt,
                              const QString &sBase)
{
    TFileDialogRequest req;
    req.sTitle = sTitle;
    req.Filters = ParseFileFilters(sFilter);
    req.iFilterIndex = 1;
    req.sStartFolder = sFileDir;
    req.sFileName = ProposedFileName(sBase, sExt);
    req.sDefaultExt = sExt;
    return FDialogs.SaveFile(req);
}

// Returns false without any message when another export is running or a file is loading.
bool TExports::Guarded(const std::function<void()> &Run)
{
    if (FBusy || FMain->IsLoading())
        return false;
    // Set before Run, so any handler reached while Run processes events finds the object busy and
    // returns at once.
    FBusy = true;
    // Saved so that the change EnterBusyDisplay makes to bUIBusy is undone whatever Run did or
    // threw.
    const bool bWasBusy = bUIBusy;
    bool bOk = false;
    QString sError;
    // The message shown depends on the exception: EExport's own text, a standard exception's
    // what() in the local 8-bit encoding, or a generic text for anything else.
    try {
        Run();
        bOk = true;
    } catch (const EExport &e) {
        sError = e.Message();
    } catch (const std::exception &e) {
        sError = QString::fromLocal8Bit(e.what());
    } catch (...) {
        sError = tr("The export failed.");
    }
    // Leaving the busy display may fail too (a view that cannot be shown): the window is
    // enabled all the same and the failure is shown, never taken for success.
    if (FBusyDisplay) {
        try {
            LeaveBusyDisplay();
        } catch (const std::exception &e) {
            // An error from Run comes first; a failure while leaving the busy display replaces the
            // message only when Run had succeeded, but it always turns the result into a failure.
            if (bOk)
                sError = QString::fromLocal8Bit(e.what());
            bOk = false;
        } catch (...) {
            if (bOk)
                sError = tr("The export failed.");
            bOk = false;
        }
    }
    // Restored after LeaveBusyDisplay, which does not touch bUIBusy itself.
    bUIBusy = bWasBusy;
    FBusy = false;
    // The error dialog comes only after the window has been restored and re-enabled.
    if (!bOk)
        FDialogs.Error(sError);
    return bOk;
}

// ---------------------------------------------------------------------------------------
// The busy display

void TExports::EnterBusyDisplay(const QString &sText, int iMax)
{
    // FBusyDisplay tells Guarded to call LeaveBusyDisplay afterwards and lets Progress draw.
    FBusyDisplay = true;
    bUIBusy = true;
    // The front page is saved before the host switches to the busy display, so LeaveBusyDisplay
    // can bring that page back.
    FViewsPage = FMain->FrontPage();
    for (QDockWidget *d : FMain->DataDocks())
        d->close();
    FMain->EnterBusyDisplay(sText, iMax);
    // Lets the busy display paint before the export's work begins, without handling user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TExports::Progress(const QString &sText, int iPosition, int iMax)
{
    // Ignored outside the busy display, so export routines may report progress whether or not a
    // display is shown.
    if (!FBusyDisplay)
        return;
    FMain->BusyProgress(sText, iPosition, iMax);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TExports::LeaveBusyDisplay()
{
    // Cleared first, so the display counts as left even when one of the steps below throws.
    FBusyDisplay = false;
    // TEnable's destructor enables the window when this method ends, also when one of the three
    // calls below throws; Guarded relies on this to leave the window usable after a failure.
    struct TEnable {
        QWidget *pWindow;
        ~TEnable() { pWindow->setEnabled(true); }
    } enable{FMain->Widget()};
    FMain->LeaveBusyDisplay();
    FMain->SetFrontPage(FViewsPage);
    FMain->ShowViewAfterExport();
}

// ---------------------------------------------------------------------------------------
// CSV

void TExports::actExportShockToCSVExecute()
{
    const TShownEvent shown = ShownEvent();
    // named keeps the real selected ID, so the proposed file name names the event even when the
    // panel hides it and ShownEvent reports -1.
    TShownEvent named = shown;
    named.iEventID = iSelectedEventID;
    const QString path = AskSaveName(tr("Save the Shock Event CSV file"), CsvFilter,
                                     QStringLiteral("csv"), ShownEventBaseName(named));
    if (path.isEmpty())
        return;
    // The switch as it stands after the dialog closed.
    Guarded([&] { ExportShownEventToCsv(ShownEvent(), path); });
}

void TExports::ExportEventsCsv(TCsvEventsKind Kind)
{
    // Checked before the folder dialog so no dialog opens while busy; Guarded checks the same
    // again once a folder is chosen.
    if (FBusy || FMain->IsLoading())
        return;
    const QString folder = FDialogs.PickFolder(QString(), QString());
    // Cancelling still ends in the shock view, as every multi-file export does.
    if (folder.isEmpty()) {
        FMain->ShowViewAfterExport();
        return;
    }
    Guarded([&] {
        // 4 is the maximum given to the busy display; the export routine reports its own steps
        // through the Progress callback.
        EnterBusyDisplay(tr("Creating CSV exports..."), 4);
        ExportEventsToCsvFolder(Kind, folder, DateFormat(), FilterActive(),
                                [this](const QString &s, int p, int m) { Progress(s, p, m); });
    });
}

// The four events CSV items differ only in the kind passed to the folder export.
void TExports::barbtnEventsCSVAllShocksClick()
{
    ExportEventsCsv(TCsvEventsKind::All);
}

void TExports::barbtnEventsCSVVisibleShocksClick()
{
    ExportEventsCsv(TCsvEventsKind::Visible);
}

void TExports::barbtnEventsCSVCalibrationClick()
{
    ExportEventsCsv(TCsvEventsKind::Peaks);
}

void TExports::barbtnEventsCSVCalibrationVisibleClick()
{
    ExportEventsCsv(TCsvEventsKind::PeaksVisible);
}

void TExports::barbtnTablesExportCSVClick()
{
    // The proposed name joins a fixed prefix with the mission's ID from MissionData.
    const QString path =
        AskSaveName(tr("Save the Filtered Shocks Grid to CSV file"), CsvFilter,
                    QStringLiteral("csv"), QStringLiteral("Shocks Mission-") + MissionData.sID);
    if (path.isEmpty())
        return;
    TLoadedTables *t = FMain->Tables();
    // With the filter on, CLDS is written, otherwise ClientDataSet4; the filter state is read
    // inside the guard, after the dialog has closed.
    Guarded([&] { ExportDataSetToCsv(FilterActive() ? *t->CLDS : *t->ClientDataSet4, path); });
}

void TExports::barbtnTablesExportCSVSensorsClick()
{
    const QString path =
        AskSaveName(tr("Save the Sensors Grid to CSV file"), CsvFilter, QStringLiteral("csv"),
                    QStringLiteral("Sensors Mission-") + MissionData.sID);
    if (path.isEmpty())
        return;
    Guarded([&] { ExportDataSetToCsv(*FMain->Tables()->cldsSensorsGridTemp, path); });
}

void TExports::barbtnTablesExportCSVBatteryClick()
{
    const QString path =
        AskSaveName(tr("Save the Battery Grid to CSV file"), CsvFilter, QStringLiteral("csv"),
                    QStringLiteral("Battery Mission-") + MissionData.sID);
    if (path.isEmpty())
        return;
    Guarded([&] { ExportDataSetToCsv(*FMain->Tables()->cldsSensorsGridBattery, path); });
}

// ---------------------------------------------------------------------------------------
// XLSX

void TExports::RunWorkbook(
    const QString &sTitle, const QString &sBase,
    const std::function<void(const QString &, const TSpreadSheetContext &)> &Run)
{
    // Checked before the save dialog; Guarded repeats the check once a name is known.
    if (FBusy || FMain->IsLoading())
        return;
    const QString path = AskSaveName(sTitle, XlsxFilter, QStringLiteral("xlsx"), sBase);
    if (path.isEmpty())
        return;
    // The context is built inside the guard after the busy display came up, so the date format,
    // filter state and spectrum options are read at that moment.
    const bool bOk = Guarded([&] {
        EnterBusyDisplay(tr("Creating XLSX File..."), 4);
        Run(path, SpreadSheetContext());
    });
    // The success message appears only after Guarded has left the busy display and re-enabled the
    // window; a refused or failed run shows nothing here.
    if (bOk)
        FDialogs.Information(tr("Excel sheet created"));
}

// Both events workbooks share title and base name; only the writer passed to RunWorkbook differs.
void TExports::barbtnEventsXLSXAllShocksClick()
{
    RunWorkbook(tr("Export Shock Events to XLSX file"),
                QStringLiteral("Mission-") + MissionData.sID, ExportAllEventsToXlsx);
}

void TExports::barbtnEventsXLSXVisibileShocksClick()
{
    RunWorkbook(tr("Export Shock Events to XLSX file"),
                QStringLiteral("Mission-") + MissionData.sID, ExportVisibleEventsToXlsx);
}

void TExports::barbtnShockSaveChartAsXLSXClick()
{
    // Read before the save dialog and captured by value, so the writer is chosen by what was shown
    // when the command started.
    const bool bSpectrum = ShownEvent().bSpectrum;
    RunWorkbook(tr("Export Shock Event to XLSX file"),
                QStringLiteral("Mission-") + MissionData.sID + QStringLiteral("_ID-") +
                    QString::number(iSelectedEventID),
                [bSpectrum](const QString &sPath, const TSpreadSheetContext &c) {
                    if (bSpectrum)
                        ExportEventSpectrumToXlsx(sPath, c);
                    else
                        ExportEventToXlsx(sPath, c);
                });
}

void TExports::barbtnSensorsExportToXLSXClick()
{
    // Only the tables object is captured; its data sets are dereferenced when the workbook is
    // written.
    TLoadedTables *t = FMain->Tables();
    RunWorkbook(tr("Save the Sensor Measurments to XLSX file"),
                QStringLiteral("Mission-") + MissionData.sID,
                [t](const QString &sPath, const TSpreadSheetContext &c) {
                    ExportSensorsToXlsx(sPath, *t->cldsSensorsGridTemp, *t->cldsSensorsGridBattery,
                                        c);
                });
}

void TExports::barbtnTablesExportXLSXClick()
{
    TLoadedTables *t = FMain->Tables();
    // The filter state is read and captured before the save dialog, so the data set is chosen by
    // the state when the command started.
    const bool bFiltered = FilterActive();
    RunWorkbook(tr("Save the Shocks Grid to XLSX file"),
                QStringLiteral("Shocks of Mission-") + MissionData.sID,
                [t, bFiltered](const QString &sPath, const TSpreadSheetContext &c) {
                    ExportDataSetToXlsx(sPath, bFiltered ? *t->CLDS : *t->ClientDataSet4, c);
                });
}

void TExports::barbtnTablesExportXLSXSensorsClick()
{
    TLoadedTables *t = FMain->Tables();
    RunWorkbook(tr("Save the Sensors Grid to XLSX file"),
                QStringLiteral("Sensors Mission-") + MissionData.sID,
                [t](const QString &sPath, const TSpreadSheetContext &c) {
                    ExportDataSetToXlsx(sPath, *t->cldsSensorsGridTemp, c);
                });
}

void TExports::barbtnTablesExportXLSXBatteryClick()
{
    TLoadedTables *t = FMain->Tables();
    RunWorkbook(tr("Save the Battery Grid to XLSX file"),
                QStringLiteral("Battery Mission-") + MissionData.sID,
                [t](const QString &sPath, const TSpreadSheetContext &c) {
                    ExportDataSetToXlsx(sPath, *t->cldsSensorsGridBattery, c);
                });
}

// ---------------------------------------------------------------------------------------
// Images and clipboard

void TExports::SaveChartImage(TChart *pChart, const QString &sFileName)
{
    // A null chart becomes an EExport, which Guarded shows as an error.
    if (!pChart)
        throw EExport(QObject::tr("There is no chart to save."));
    // The image is converted to RGB32 before saving, which leaves no alpha channel for the JPEG
    // writer; any save failure text is thrown as an EExport.
    const QImage image = pChart->RenderToImage(pChart->size(), Qt::white);
    QString sError;
    // JPEG data whatever extension the name has.
    if (!TChart::SaveImageFile(image.convertToFormat(QImage::Format_RGB32), sFileName, "JPG",
                               JpegQuality, &sError))
        throw EExport(sError);
}

void TExports::SaveImage(TChart *pChart, const QString &sBase)
{
    // Checked before the dialog, so no dialog opens while busy; Guarded checks again before
    // saving.
    if (FBusy || FMain->IsLoading())
        return;
    const QString path =
        AskSaveName(tr("Save the chart image"), JpgFilter, QStringLiteral("jpg"), sBase);
    if (path.isEmpty())
        return;
    // A null pChart is resolved to SelectedEventChart only here, inside the guard.
    Guarded([&] { SaveChartImage(pChart ? pChart : SelectedEventChart(), path); });
}

void TExports::CopyChart(TChart *pChart)
{
    // Copies also run through Guarded, so they never start during another export and their
    // failures are shown.
    Guarded([&] { pChart->CopyToClipboard(); });
}

void TExports::barbtnEventsCopyChartToClipboardClick()
{
    CopyChart(EventsChart());
}

void TExports::barbtnSensorsCopyChartToClipboardClick()
{
    CopyChart(SensorsChart());
}

void TExports::barbtnShockCopyChartToClipboardClick()
{
    CopyChart(SelectedEventChart());
}

// Image names carry the mission ID; only the selected event's image adds its event ID.
void TExports::barbtnEventsSaveChartasJPGClick()
{
    SaveImage(EventsChart(), QStringLiteral("Mission-") + MissionData.sID);
}

void TExports::barbtnSensorsSaveAsJPGClick()
{
    SaveImage(SensorsChart(), QStringLiteral("Mission-") + MissionData.sID);
}

void TExports::barbtnShockSaveChartAsImageClick()
{
    // The chart is picked after the dialog closed (null here).
    SaveImage(nullptr, QStringLiteral("Mission-") + MissionData.sID + QStringLiteral(" ID-") +
                           QString::number(iSelectedEventID));
}
