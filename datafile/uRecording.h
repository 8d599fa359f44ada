#pragma once
#include "uEvents.h"
#include "uMissionData.h"
#include "uOtherSensors.h"

#include <QString>

// One decoded logger data file. The reader fills one of its own on its thread; the window
// takes it over on the GUI thread once the reader's final message has arrived.
struct TRecording {
    TEventList Events; // with StartTime and ValidCreator
    TSensorList Sensors;
    TMissionData Mission;
    bool bAccXPresent = false, bAccYPresent = false, bAccZPresent = false;
    QString sLastError; // why the read failed; never shown
    // The file's data broke off part-way (damaged or cut short); what came before the break
    // was read.
    bool bDataBrokenOff = false;
    // The file's data ran to its end, but its checksum does not match: every value was
    // read, and some of them may be wrong.
    bool bChecksumMismatch = false;
};

// Makes Rec the loaded recording: EventList, SensorList, MissionData, the acceleration
// flags and sLastError take its content; Rec is left empty.
void AdoptRecording(TRecording &&Rec);
