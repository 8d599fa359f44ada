// The program's main window on its own for the tools: scripted dialogs instead of real ones and
// a settings folder that is thrown away afterwards, so that a run neither asks nor remembers.
#pragma once

#include "TDialogs.h"
#include "TScriptedDialogs.h"
#include "uMain.h"
#include "uSettingsFolder.h"

#include <QTemporaryDir>

class TToolMainWindow
{
    // First member: the window must find the override when it is made.
    struct TSettings {
        QTemporaryDir Folder;
        TSettings() { SetSettingsFolderOverride(Folder.path()); }
    };
    TSettings FSettings;

public:
    TScriptedDialogs Dialogs;

private:
    TDialogsScope FScope{Dialogs};

public:
    TZulMainForm Window{&Dialogs};

    TToolMainWindow() { Window.SetCommandLine({}); }
};
