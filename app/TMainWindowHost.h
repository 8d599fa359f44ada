/*
 * Declares the adapter through which code that knows only TWindowHost reaches the main form. Its
 * overrides expose the form's widgets, tables, report builder, ribbon actions and logo, and let
 * that code drive the busy display and switch the form's views and event selection. The host owns
 * none of these; it holds only a reference to the form.
 */
#pragma once
#include "TWindowHost.h"

class TZulMainForm;

// The main window as printing, the exports and the report see it.
class TMainWindowHost final : public TWindowHost
{
public:
    explicit TMainWindowHost(TZulMainForm &Window) : W(Window) {}

    QWidget *Widget() const override;
    TDocument *Document() const override;
    TLoadedTables *Tables() const override;
    bool IsLoading() const override;
    TShockView *ShockView() const override;
    TSensorsChart *SensorsChart() const override;
    TSensorAxisControls *SensorAxes() const override;
    TNavigator *Navigator() const override;
    TEventCardView *CardView() const override;
    TShockTables *ShockTables() const override;
    TDataGrid *SensorsGrid() const override;
    TDataGrid *BatteryGrid() const override;
    QWidget *SensorTableTools() const override;
    QWidget *BatteryTableTools() const override;
    TReportView *ReportView() const override;
    TReportBuilder *Report() const override;
    QAction *FilterActiveAction() const override;
    QAction *RibbonAction(const QString &sName) const override;
    QPixmap CompanyLogo() const override;
    QList<QDockWidget *> DataDocks() const override;
    void EnterBusyDisplay(const QString &sCaption, int iMax) override;
    void BusyProgress(const QString &sCaption, int iPosition, int iMax) override;
    void LeaveBusyDisplay() override;
    QWidget *FrontPage() const override;
    void SetFrontPage(QWidget *pPage) override;
    void ShowShockEvent(int iEventID) override;
    void ApplyNavigatorWindow(double dStart, double dEnd) override;
    void ShowShockView() override;
    void ShowViewAfterExport() override;

private:
    // A reference, not ownership. The form in uMain.cpp creates this host after its views exist
    // and keeps it in FHost, so the host is destroyed together with the form and never outlives
    // it.
    TZulMainForm &W;
};
