#pragma once
#include "TSensorAxisModel.h"
#include "uDocumentState.h"

#include <QObject>
#include <QString>

class TLoadedTables;
struct TRecording;

// The loaded file and the state the user sets, with one announcement per kind of change.
// Every area of the window gets the document and follows these announcements; no area
// reaches into another one's widgets, and nothing reads a value back from a widget.
//
// The recording itself (EventList, SensorList, MissionData, the presence flags and the
// other shared variables of the data layer) keeps its names and its place; the document is
// the one that fills and resets it, on the GUI thread only.
class TDocument : public QObject
{
    Q_OBJECT
public:
    explicit TDocument(QObject *pParent = nullptr);
    ~TDocument() override;

    // The six in-memory tables of the loaded file.
    TLoadedTables *Tables() const { return FTables; }

    const TDisplayOptions &Options() const { return FOptions; }
    void SetOptions(const TDisplayOptions &Options);

    const TChartToggles &Toggles() const { return FToggles; }
    void SetToggle(bool TChartToggles::*pToggle, bool bOn);

    const TAlarmLimits &Alarms() const { return FAlarms; }
    void SetAlarmLimits(const TAlarmLimits &Alarms);
    void SetAlarmPair(TAlarmPair Pair, double dMin, double dMax);
    void SetAlarmActive(bool bActive);

    const TTimeWindow &Window() const { return FWindow; }
    // The navigator band: the span every view shows.
    void SetTimeWindow(double dStart, double dEnd);
    void SetFileRange(double dBegin, double dEnd);

    const TReportPeriod &ReportPeriod() const { return FReportPeriod; }
    void SetReportPeriod(double dBegin, double dEnd);

    // The event shown in the selected-event chart (iSelectedEventID).
    int SelectedEventID() const;
    // Every change of the selection ends here once the shock view shows the event.
    void SelectedEventShown(int iEventID);

    // Which sensor each value axis of the sensors chart shows; every load starts with none.
    const TSensorAxisAssignment &SensorAxes() const { return FSensorAxes; }
    // Puts a sensor (or None) on an axis; an axis that held the sensor loses it.
    void AssignSensorToAxis(TSensorAxisSlot Axis, int iCode);

    // Whether a file is loaded and shown (from the end of a load to the start of the next).
    bool IsLoaded() const { return FLoaded; }

    // The one reset for a new file: everything of the previous file goes, here and in every
    // area (each does its part on FileReset), before the next file is read.
    void ResetForNewFile();
    // The reader's recording becomes the loaded file.
    void AdoptRecording(TRecording &&Rec);
    // The load has completed: the areas show the new file.
    void FileLoadCompleted();

    // Puts every value back to its start-up state, without announcements (tests).
    void ResetState();

signals:
    void FileReset();
    void FileLoaded();
    void SelectedEventChanged(int iEventID);
    void TimeWindowChanged(double dStart, double dEnd);
    void FileRangeChanged(double dBegin, double dEnd);
    // Limits or the "Alarm Active" switch.
    void AlarmDisplayChanged();
    void OptionsChanged();
    void TogglesChanged();
    void ReportPeriodChanged(double dBegin, double dEnd);
    void SensorAxesChanged();

private:
    TLoadedTables *FTables;
    TDisplayOptions FOptions;
    TChartToggles FToggles;
    TAlarmLimits FAlarms;
    TTimeWindow FWindow;
    TReportPeriod FReportPeriod;
    TSensorAxisAssignment FSensorAxes;
    bool FLoaded = false;
};
