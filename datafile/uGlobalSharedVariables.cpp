/*
 * Defines the shared file state and two resets. ResetLoadedFile empties the recording model and
 * the per-file flags, IDs and lists. ResetSharedState does that too and also puts back the busy
 * and filter flags, the file name, the analog names and the directory.
 */
#include "uGlobalSharedVariables.h"

#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uMissionData.h"
#include "uOtherSensors.h"

bool bAccXPresent = false, bAccYPresent = false, bAccZPresent = false;
bool bUIBusy = false;
bool bNoShockData = false;
bool bForceNavigatorFilter = false;
bool bSelectedEventHidden = false;
bool bJustLoaded = false;
QString sCurrentFileName = QStringLiteral("None");
int iSelectedEventID = 0;
QVector<int> FilteredEventIDs;
QVector<int> VisibleFilteredEventIDs;
QVector<int> VisibleEventIDs;
QString sA1Name, sA2Name, sA3Name, sA4Name;
int iSavedEventID = 0;
int iFirstFilteredEventID = 0;
QString sFileDir;
int iMaxIoTEventID = 0;
bool bTempPresent = false, bTempRHPresent = false, bTempPPresent = false, bRHPresent = false,
     bPressurePresent = false, bLightPresent = false, bBatteryPresent = false, bA1Present = false,
     bA2Present = false, bA3Present = false, bA4Present = false;

void ResetLoadedFile()
{
    EventList.Clear();
    // Clear leaves StartTime and ValidCreator alone, so they are reset here.
    EventList.StartTime = 0;
    EventList.ValidCreator = false;
    SensorList.Clear();
    // A fresh TMissionData, so bValid is false again.
    MissionData = TMissionData();
    sLastError.clear();
    bAccXPresent = bAccYPresent = bAccZPresent = false;
    bTempPresent = bTempRHPresent = bTempPPresent = bRHPresent = bPressurePresent = false;
    bLightPresent = bBatteryPresent = false;
    bA1Present = bA2Present = bA3Present = bA4Present = false;
    bNoShockData = false;
    bJustLoaded = false;
    bSelectedEventHidden = false;
    iSelectedEventID = 0;
    iMaxIoTEventID = 0;
    iSavedEventID = 0;
    iFirstFilteredEventID = 0;
    FilteredEventIDs.clear();
    VisibleFilteredEventIDs.clear();
    VisibleEventIDs.clear();
}

void ResetSharedState()
{
    // The per-file state goes first, then the variables that ResetLoadedFile leaves untouched.
    ResetLoadedFile();
    bUIBusy = false;
    bForceNavigatorFilter = false;
    // Back to "None", the value while no file is loaded.
    sCurrentFileName = QStringLiteral("None");
    sA1Name.clear();
    sA2Name.clear();
    sA3Name.clear();
    sA4Name.clear();
    sFileDir.clear();
}
