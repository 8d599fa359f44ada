/*
 * Holds the document's state and announces each kind of change. Each setter stores its value and
 * emits its own signal, most of them only when the value differs. ResetForNewFile, AdoptRecording
 * and FileLoadCompleted bracket a load, with FLoaded false until the load completes. ResetState
 * restores every value without emitting anything.
 */
#include "TDocument.h"

#include "TLoadedTables.h"
#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uRecording.h"

TDocument::TDocument(QObject *pParent) : QObject(pParent), FTables(new TLoadedTables(this))
{
    setObjectName(QStringLiteral("Document"));
}

TDocument::~TDocument() = default;

void TDocument::SetOptions(const TDisplayOptions &Options)
{
    if (Options == FOptions)
        return;
    FOptions = Options;
    emit OptionsChanged();
}

void TDocument::SetToggle(bool TChartToggles::*pToggle, bool bOn)
{
    // A pointer to member selects the toggle, so one setter serves every bool field of
    // TChartToggles.
    if (FToggles.*pToggle == bOn)
        return;
    FToggles.*pToggle = bOn;
    emit TogglesChanged();
}

void TDocument::SetAlarmLimits(const TAlarmLimits &Alarms)
{
    if (Alarms == FAlarms)
        return;
    FAlarms = Alarms;
    emit AlarmDisplayChanged();
}

void TDocument::SetAlarmPair(TAlarmPair Pair, double dMin, double dMax)
{
    // Copies the whole set and goes through SetAlarmLimits, so an unchanged pair emits nothing.
    TAlarmLimits a = FAlarms;
    a[Pair] = {dMin, dMax};
    SetAlarmLimits(a);
}

void TDocument::SetAlarmActive(bool bActive)
{
    TAlarmLimits a = FAlarms;
    a.bActive = bActive;
    SetAlarmLimits(a);
}

void TDocument::SetTimeWindow(double dStart, double dEnd)
{
    // Announced also when unchanged: every window the program sets is applied to the views.
    FWindow.dStart = dStart;
    FWindow.dEnd = dEnd;
    emit TimeWindowChanged(dStart, dEnd);
}

void TDocument::SetFileRange(double dBegin, double dEnd)
{
    FWindow.FFileBeginTime = dBegin;
    FWindow.FFileEndTime = dEnd;
    emit FileRangeChanged(dBegin, dEnd);
}

void TDocument::SetReportPeriod(double dBegin, double dEnd)
{
    if (FReportPeriod.dBegin == dBegin && FReportPeriod.dEnd == dEnd)
        return;
    FReportPeriod = {dBegin, dEnd};
    emit ReportPeriodChanged(dBegin, dEnd);
}

void TDocument::AssignSensorToAxis(TSensorAxisSlot Axis, int iCode)
{
    // Emits only when Assign reports at least one changed axis.
    if (!FSensorAxes.Assign(Axis, iCode).empty())
        emit SensorAxesChanged();
}

int TDocument::SelectedEventID() const
{
    // Reads the data layer's shared variable; the document keeps no copy of its own.
    return iSelectedEventID;
}

void TDocument::SelectedEventShown(int iEventID)
{
    emit SelectedEventChanged(iEventID);
}

void TDocument::ResetForNewFile()
{
    FLoaded = false;
    ResetLoadedFile();
    FTables->Clear();
    // Zeroed directly rather than through SetTimeWindow, so no TimeWindowChanged is sent during
    // the reset.
    FWindow.dStart = FWindow.dEnd = 0;
    SetFileRange(0, 0);
    // Emits only if the period was not already 0 to 0.
    SetReportPeriod(0, 0);
    FSensorAxes.Reset();
    // Emitted last, so areas reacting to FileReset find the tables and ranges already cleared.
    emit FileReset();
}

void TDocument::AdoptRecording(TRecording &&Rec)
{
    ::AdoptRecording(std::move(Rec));
}

void TDocument::FileLoadCompleted()
{
    FLoaded = true;
    emit FileLoaded();
}

void TDocument::ResetState()
{
    FOptions = TDisplayOptions();
    FToggles = TChartToggles();
    FAlarms = TAlarmLimits();
    FWindow = TTimeWindow();
    FReportPeriod = TReportPeriod();
    FSensorAxes.Reset();
    FLoaded = false;
}
