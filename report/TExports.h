#pragma once
#include "uSpreadSheet.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QImage;
class QMenu;
class QToolButton;
class QWidget;
class TChart;
class TClientDataSet;
class TDataGrid;
class TDialogs;
class TRadialMenu;
class TWindowHost;
class QWidget;

// The window's side of the exports: the chart menus and table menus, the save and folder
// dialogs, the busy display, chart images and clipboard copies. What goes into each file is
// built by the core routines; this class only asks for names and starts them.
class TExports : public QObject
{
    Q_OBJECT
public:
    TExports(TWindowHost *pHost, TDialogs &Dialogs);

    // The menus popped up by the "Copy Chart" buttons and the tables' "Export Table".
    TRadialMenu *radmnuEventsCopyChart, *radmnuSelectedShockCopyChart, *radmnuSensorsCopyChart;
    // "Print Chart" of the selected event and "Sensors Chart" of the sensors chart's menu.
    QAction *barbtnShockPrintChart, *barbtnSensorsPrintChart;
    TRadialMenu *radmnuTablesExportShock, *radmnuTablesExportSensors, *radmnuTablesExportBattery;
    QMenu *barbtnEventsCSVSubItem, *barbtnEventsExcelSubItem;
    QToolButton *cxButtonEventsCopyChart, *cxButtonSelectedShockCopyChart,
        *cxButtonSensorsCopyChart;
    QAction *actExportShockToCSV, *actExportShockGridToCSV, *actExportFilteredShockGridToCSV,
        *actExportSensorsGridToCSV, *actExportBatteryGridToCSV;

    // True while an export runs; a second one does not start meanwhile.
    bool IsBusy() const { return FBusy; }

    // --- Handlers, one per menu item

    // CSV
    void actExportShockToCSVExecute();
    void barbtnEventsCSVAllShocksClick();
    void barbtnEventsCSVVisibleShocksClick();
    void barbtnEventsCSVCalibrationClick();
    void barbtnEventsCSVCalibrationVisibleClick();
    void barbtnTablesExportCSVClick();
    void barbtnTablesExportCSVSensorsClick();
    void barbtnTablesExportCSVBatteryClick();
    // XLSX
    void barbtnEventsXLSXAllShocksClick();
    void barbtnEventsXLSXVisibileShocksClick();
    void barbtnShockSaveChartAsXLSXClick();
    void barbtnSensorsExportToXLSXClick();
    void barbtnTablesExportXLSXClick();
    void barbtnTablesExportXLSXSensorsClick();
    void barbtnTablesExportXLSXBatteryClick();
    // Images and clipboard
    void barbtnEventsCopyChartToClipboardClick();
    void barbtnSensorsCopyChartToClipboardClick();
    void barbtnShockCopyChartToClipboardClick();
    void barbtnEventsSaveChartasJPGClick();
    void barbtnSensorsSaveAsJPGClick();
    void barbtnShockSaveChartAsImageClick();

    // The charts the commands take.
    TChart *EventsChart() const;
    TChart *SensorsChart() const;
    // The spectrum chart while spectral analysis is on, else the signal chart.
    TChart *SelectedEventChart() const;

    // The quality of every JPEG written.
    static constexpr int JpegQuality = 90;
    // Writes the chart at its current size on white as JPEG data, whatever the name's
    // extension. Throws EExport.
    static void SaveChartImage(TChart *pChart, const QString &sFileName);

private:
    void BuildMenus();
    void PlaceButtons();
    TShownEvent ShownEvent() const;
    TSpreadSheetContext SpreadSheetContext();
    bool FilterActive() const;
    QString DateFormat() const;
    // A save dialog; empty when cancelled.
    QString AskSaveName(const QString &sTitle, const QString &sFilter, const QString &sExt,
                        const QString &sBase);
    // Runs one export: failures are shown, nothing else is.
    bool Guarded(const std::function<void()> &Run);
    void ExportEventsCsv(TCsvEventsKind Kind);
    // The busy display around a long export; leaving it ends in the shock view.
    void EnterBusyDisplay(const QString &sText, int iMax);
    void LeaveBusyDisplay();
    void Progress(const QString &sText, int iPosition, int iMax);
    void RunWorkbook(const QString &sTitle, const QString &sBase,
                     const std::function<void(const QString &, const TSpreadSheetContext &)> &Run);
    void SaveImage(TChart *pChart, const QString &sBase);
    void CopyChart(TChart *pChart);

    TWindowHost *FMain;
    // The page in front when the busy display came; it is put back after.
    QWidget *FViewsPage = nullptr;
    TDialogs &FDialogs;
    bool FBusy = false;
    bool FBusyDisplay = false;
};
