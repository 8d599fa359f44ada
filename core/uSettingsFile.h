#pragma once
#include "uDocumentState.h"

#include <QString>
#include <functional>
#include <vector>

class TIniFile;

// Everything "settings.ini" keeps.
struct TStoredSettings {
    TDisplayOptions Options;
    TAlarmLimits Alarms;
    TChartToggles Toggles;
    bool operator==(const TStoredSettings &) const = default;
};

enum class TSettingType { Integer, Boolean, Float, String, Colour };

// One key of the file: where it lives, how its value is written, the value that a file
// lacking the key gives, and the state field it fills.
struct TSettingKey {
    const char *sSection;
    const char *sKey;
    TSettingType Type;
    QString sDefault; // as written in the file
    // The field's value as the file holds it.
    std::function<QString(const TStoredSettings &)> Get;
    // Puts a value of the file into the field; false when the text is no value of this key
    // (then nothing changed).
    std::function<bool(TStoredSettings &, const QString &)> Set;
};

// The keys in the order start-up reads them ("Alarm" / "Active" after all limits).
const std::vector<TSettingKey> &SettingsSchema();
// The sections and their keys in the order shutdown writes them.
const std::vector<std::pair<QString, QStringList>> &SettingsWriteOrder();
// Written at every shutdown with a fixed value and never read.
constexpr const char *HP_FILTERING_SECTION = "Selected Shock Event Chart";
constexpr const char *HP_FILTERING_KEY = "HP Filtering";

// Reads an existing file over State, key by key in read order: a missing key takes its
// default, a value that cannot be read takes its default and costs nothing else. The keys
// that fell back although present are listed in BadKeys ("Section/Key").
void ReadSettings(const TIniFile &Ini, TStoredSettings &State, QStringList *pBadKeys = nullptr);
// Writes every key in write order into Ini (keys of other names stay). A key that cannot be
// stored does not stop the others; false when any failed.
bool WriteSettings(TIniFile &Ini, const TStoredSettings &State);
