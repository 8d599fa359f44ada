/*
 * Moves a recording's events, sensors, mission data, acceleration flags and last error into the
 * loaded globals, then empties the recording.
 */
#include "uRecording.h"

#include "uExceptions1V0.h"
#include "uGlobalSharedVariables.h"

void AdoptRecording(TRecording &&Rec)
{
    EventList = std::move(Rec.Events);
    SensorList = std::move(Rec.Sensors);
    MissionData = std::move(Rec.Mission);
    bAccXPresent = Rec.bAccXPresent;
    bAccYPresent = Rec.bAccYPresent;
    bAccZPresent = Rec.bAccZPresent;
    sLastError = std::move(Rec.sLastError);
    Rec = TRecording();
}
