#pragma once
#include <QString>

// The per-user folder of settings, logos, layouts and recent lists: "ZUL/settings" in
// the user's documents folder.

// The folder with a trailing separator, created when missing; empty when the documents
// folder is unknown or the folder cannot be created. Never cached: every caller asks
// afresh.
QString GetSettingsFolder();

// Creates sPath with its missing parents (blanks around it are ignored); false for an
// empty path or when the folder does not exist afterwards.
bool ForceFolder(const QString &sPath);

// Puts the settings folder elsewhere (tests, portable installs); an empty text goes back
// to the documents folder. The environment variable ARDEVO_SETTINGS_FOLDER does the
// same when no override is set.
void SetSettingsFolderOverride(const QString &sFolder);

// The start folder of the file dialogs kept by the maker's setup: value "FileDir" under
// Brennadix/ZUL of the user's native settings; only read. Falls back to the program
// file's path when the value is missing or empty.
QString ReadStartFolderSetting();
