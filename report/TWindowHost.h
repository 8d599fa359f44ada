#pragma once
#include <QList>
#include <QPixmap>
#include <QString>

class QAction;
class QDockWidget;
class QWidget;
class TDataGrid;
class TDocument;
class TEventCardView;
class TLoadedTables;
class TNavigator;
class TReportBuilder;
class TReportView;
class TSensorAxisControls;
class TSensorsChart;
class TShockTables;
class TShockView;

// What printing, the exports and the report need of the main window: its document, the
// areas they render or read, the busy display that holds the window during a long run,
// and the few window-wide moves they make (showing an event, setting the navigator window,
// switching to the shock view). The main window implements it; nothing outside the
// program's shell needs to know the window's own class.
class TWindowHost
{
public:
    virtual ~TWindowHost() = default;

    // The window itself: owner of dialogs and menus.
    virtual QWidget *Widget() const = 0;
    virtual TDocument *Document() const = 0;
    virtual TLoadedTables *Tables() const = 0;
    virtual bool IsLoading() const = 0;

    // Areas.
    virtual TShockView *ShockView() const = 0;
    virtual TSensorsChart *SensorsChart() const = 0;
    virtual TSensorAxisControls *SensorAxes() const = 0;
    virtual TNavigator *Navigator() const = 0;
    virtual TEventCardView *CardView() const = 0;
    virtual TShockTables *ShockTables() const = 0;
    virtual TDataGrid *SensorsGrid() const = 0;
    virtual TDataGrid *BatteryGrid() const = 0;
    // The tool rows above the sensors and battery tables.
    virtual QWidget *SensorTableTools() const = 0;
    virtual QWidget *BatteryTableTools() const = 0;
    virtual TReportView *ReportView() const = 0;
    virtual TReportBuilder *Report() const = 0;
    // The ribbon's card filter switch.
    virtual QAction *FilterActiveAction() const = 0;
    // A ribbon action by object name; null when there is none.
    virtual QAction *RibbonAction(const QString &sName) const = 0;
    virtual QPixmap CompanyLogo() const = 0;

    // The docks of the data views (navigator, shock tables, sensors and battery tables).
    virtual QList<QDockWidget *> DataDocks() const = 0;

    // The busy display: the window disabled, the loading panel in front of an empty client
    // area with sCaption and a bar of iMax steps, the taskbar progress on.
    virtual void EnterBusyDisplay(const QString &sCaption, int iMax) = 0;
    virtual void BusyProgress(const QString &sCaption, int iPosition, int iMax) = 0;
    // Panel and taskbar progress off, the views in front again, the window enabled.
    virtual void LeaveBusyDisplay() = 0;
    // The page in front of the client area, and putting one back; null puts the empty page
    // the busy display stands on in front.
    virtual QWidget *FrontPage() const = 0;
    virtual void SetFrontPage(QWidget *pPage) = 0;

    virtual void ShowShockEvent(int iEventID) = 0;
    virtual void ApplyNavigatorWindow(double dStart, double dEnd) = 0;
    virtual void ShowShockView() = 0;
    // The view an export ends in: the Shock view, or the view the file has when it has no
    // shock data (the same rule for every export).
    virtual void ShowViewAfterExport() = 0;
};
