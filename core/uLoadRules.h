#pragma once
#include <QString>

class TEventList;
class TSensorList;
struct TMissionData;

// Decisions of a file load that need no window.

// An event of more samples than this refuses the whole file.
constexpr int MAX_EVENT_SAMPLES = 25000;
// Above this many events, merging overlapping points on the events chart is switched off.
constexpr int POINT_ABSORPTION_MAX_EVENTS = 10000;
// Trigger level assumed when the file carries no mission data (g).
constexpr float DEFAULT_TRIGGER_LEVEL = 6.0f;

enum class TFileVerdict {
    Accepted,
    InvalidCreator, // not written by one of the maker's tools
    EventTooLong    // an event holds more than MAX_EVENT_SAMPLES samples
};

TFileVerdict CheckLoadedFile(const TEventList &Events);

// The error text shown for a file that cannot be displayed. With a reason, the file's path
// and the reason follow, each on a line of its own.
QString RejectFileMessage(const QString &sFilePath = {}, const QString &sReason = {});

// What the user is told of a read that failed (the reader's lParam and last error): the
// system's reason a file could not be opened, or the limit a file passed; empty where the
// refusal says enough.
QString ReadFailureReason(qint64 lParam, const QString &sLastError);

// The warning shown after loading a file whose data broke off part-way: it names the file,
// says it is damaged and that only the data up to the break is shown.
QString DamagedFileMessage(const QString &sFileName);

// The warning shown after loading a whole file whose checksum does not match its data: it
// names the file and says that its values may be wrong.
QString ChecksumMismatchMessage(const QString &sFileName);

// A file without valid mission data: "-" for the texts, the default trigger levels.
void ApplyMissionDefaults(TMissionData &Mission);

// Whether the Sensors view has anything to show: not for no channels, a lone battery or
// marker channel, or exactly a battery and a marker channel. Only channels that hold a
// sample count.
bool IsSensorsViewAvailable(const TSensorList &Sensors);

// The view an export ends in: the Shock view, which shows the exported events, when the file
// has shock data; otherwise the Sensors view when the file has one, else the Report view. A
// file without events has its Shock view disabled and its shock tables never built.
enum class TExportEndView { Shock, Sensors, Report };
TExportEndView ViewAfterExport(bool bNoShockData, bool bSensorsViewAvailable);

// "ZUL700 Ardevo v1.02.31", with " [name]" when a file name is given.
QString MainCaption(const QString &sVersionText, const QString &sFileName = {});
