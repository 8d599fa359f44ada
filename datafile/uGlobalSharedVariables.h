#pragma once
#include <QString>
#include <QVector>

// State of the loaded file that every part of the window shares. It lives here, in one
// place, so that tests can reset it between cases; the window's document is the one that
// fills it for a new file and resets it before the next one. What the user sets (patterns,
// limits, windows) lives in the document's state objects instead.

extern bool bAccXPresent, bAccYPresent, bAccZPresent;
extern bool bUIBusy;
extern bool bNoShockData;
extern bool bForceNavigatorFilter;
extern bool bSelectedEventHidden;
extern bool bJustLoaded;
extern QString sCurrentFileName; // "None" while no file is loaded
extern int iSelectedEventID;
extern QVector<int> FilteredEventIDs;
extern QVector<int> VisibleFilteredEventIDs;
extern QVector<int> VisibleEventIDs;
extern QString sA1Name, sA2Name, sA3Name, sA4Name;
extern int iSavedEventID;
extern int iFirstFilteredEventID;
extern QString sFileDir;
extern int iMaxIoTEventID;
extern bool bTempPresent, bTempRHPresent, bTempPPresent, bRHPresent, bPressurePresent,
    bLightPresent, bBatteryPresent, bA1Present, bA2Present, bA3Present, bA4Present;

// Empties the recording model (EventList, SensorList, MissionData, sLastError) and puts back
// everything that belongs to a loaded file: presence flags, selection, ID lists.
void ResetLoadedFile();
// ResetLoadedFile, and every other shared variable back to its initial value too.
void ResetSharedState();
