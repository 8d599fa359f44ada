#pragma once
#include "uEvents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <span>
#include <stdexcept>

class TClientDataSet;
class TField;
struct TShockSpectrum;

// What the CSV and XLSX exports write, built from the loaded file and the document's state
// without any window. The front ends only ask for names and start these routines.

// A failed export; the message is what the user is shown.
class EExport : public std::runtime_error
{
public:
    explicit EExport(const QString &sMsg) : std::runtime_error(sMsg.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Progress of a long export: a text for the busy display and the bar's position and
// maximum. The caller lets pending messages run in it.
using TExportProgress = std::function<void(const QString &sText, int iPosition, int iMax)>;

// --- Number texts

// Every number written into a CSV file or a sheet: up to 15 significant digits, fixed
// notation from 0.0001 to below 10^15, else "1E-5" / "2.5E20". NaN and infinities give an
// empty text, so that no reader takes "NAN" for a value.
QString NumberText(double dValue);
// A single-precision table field: 7 significant digits, so 0.1f is "0.1".
QString SingleNumberText(float fValue);

// The numbers these texts read back as (0.1f gives 0.1), found without building the texts;
// NaN for NaN and infinities.
double NumberValue(double dValue);
double SingleNumberValue(float fValue);

// --- Lines

inline constexpr QChar CsvQuote = QLatin1Char('"');
inline constexpr QChar CsvDelimiter = QLatin1Char(',');

// The text between quotes; a quote inside it is doubled, so the field reads back as written.
QString QuoteCsvField(const QString &sText);

// A file's lines as they are built: every field quoted and followed by the delimiter, every
// line ended by CR LF.
class TCsvLines
{
public:
    void Add(const QStringList &Fields);
    int Count() const { return FCount; }
    const QString &Text() const { return FText; }
    // The text in the 8-bit code page of the files (Windows-1252).
    QByteArray Bytes() const;

private:
    QString FText;
    int FCount = 0;
};

// Windows-1252; a character the code page lacks becomes "?".
QByteArray ToWindows1252(const QString &sText);

// Writes Data to sFileName whole or not at all; an existing file stays untouched on failure.
// Throws EExport.
void WriteWholeFile(const QString &sFileName, const QByteArray &Data);

// --- File contents

// The samples file of an event as the selected-event chart shows it: time from the event's
// first sample (ms), x, y, z and the total. Samples without a usable time are left out and
// the rest are in time order, as on the chart.
void AddSamplesLines(TCsvLines &Lines, std::span<const TEventValue> Samples);
// The spectrum file: frequency and the X, Y, Z and Total values of each spectral line.
void AddSpectrumLines(TCsvLines &Lines, const TShockSpectrum &Spectrum);
// The table file's bytes: field names, then every record of the table's current view (order
// and filter) as field texts (FieldExportText), in the files' code page. The table's cursor
// is not moved.
QByteArray DataSetCsvBytes(const TClientDataSet &DataSet);
// The text a table file and a table sheet hold for a field of view row iRow.
QString FieldExportText(const TField &Field, int iRow);

// --- Names

// One file or folder name built from file contents (mission ID, channel names): no path
// separators, control characters or characters Windows refuses, no reserved device name,
// no trailing blank or dot, never "." or "..", at most iMaxLength characters.
QString CleanFileName(const QString &sName, int iMaxLength = 120);
// The mission ID as it goes into file and folder names: what a name cannot hold replaced,
// and an ID longer than MissionIDNameLength cut to that length, ending in "~" and a tag made
// from the whole ID. Only this part of a name is ever shortened, so the rest of each name
// (event ID, spectrum type, start text) stays whole.
inline constexpr int MissionIDNameLength = 48;
QString MissionIDName(const QString &sID);
// The same for MissionData.sID.
QString MissionIDName();
// A name for a save dialog that always ends in "." + sExt, also when it holds a dot.
QString ProposedFileName(const QString &sBase, const QString &sExt);

// The date-time of the mission's start in folder names: sDateFormat + "-hh-nn-ss"; "-" when
// the file has no mission data.
QString MissionStartText(const QString &sDateFormat);

// The four multi-file exports.
enum class TCsvEventsKind {
    All,         // "Export all to CSV"
    Visible,     // "Export visible to CSV"
    Peaks,       // "Peaks CSV Export"
    PeaksVisible // "Peaks Visible CSV Export"
};
// The mission folder's name (one level below the folder the user picked).
QString MissionFolderName(TCsvEventsKind Kind, const QString &sDateFormat);
// The samples file's name in the mission folder.
QString SamplesFileName(TCsvEventsKind Kind, int iEventID);
// The IDs the export covers, copied at the start: all events, or the visible ones (card
// filtered while the filter is on). IDs no longer in EventList are dropped.
QVector<int> EventSetIDs(TCsvEventsKind Kind, bool bFilterActive);
// The visible IDs as the XLSX and CSV exports take them.
QVector<int> VisibleExportIDs(bool bFilterActive);

// --- Routines

// Writes a table file of the table's current view. Throws EExport.
void ExportDataSetToCsv(const TClientDataSet &DataSet, const QString &sFileName);

// The selected-event chart as it stands: which event, and the spectrum switch and combos.
struct TShownEvent {
    int iEventID = -1;
    bool bSpectrum = false;
    int iSpecType = 0;
    int iWindow = 0;
};
// The proposed name of the shown-event file, without extension.
QString ShownEventBaseName(const TShownEvent &Shown);
// The shown event's samples or spectrum file; an event that does not exist gives the header
// line alone, as its empty chart does. Throws EExport.
void ExportShownEventToCsv(const TShownEvent &Shown, const QString &sFileName);

// Writes one samples file per event of the kind's set into the mission folder under
// sPickedFolder (made when absent). Returns the files written. A failure stops the export
// at the failing event (files written before it stay) and throws EExport.
QStringList ExportEventsToCsvFolder(TCsvEventsKind Kind, const QString &sPickedFolder,
                                    const QString &sDateFormat, bool bFilterActive,
                                    const TExportProgress &Progress = {});
