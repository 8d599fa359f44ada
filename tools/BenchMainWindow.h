// The program's main window on its own for the tools: scripted dialogs instead of real ones and
// a settings folder that is thrown away afterwards, so that a run neither asks nor remembers.
#pragma once

#include "TDialogs.h"
#include "TScriptedDialogs.h"
#include "uMain.h"
#include "uSettingsFolder.h"

#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// "--settings DIR" anywhere in Args: DIR is taken out into sDir. False when the option has
// no folder after it.
inline bool TakeSettingsOption(QStringList &Args, QString &sDir)
{
    const qsizetype i = Args.indexOf(QStringLiteral("--settings"));
    if (i < 0)
        return true;
    if (i + 1 >= Args.size())
        return false;
    sDir = Args[i + 1];
    Args.remove(i, 2);
    return true;
}

// The "settings.ini" of a folder, for a tool run to read first; empty when there is none.
inline QString SettingsFileIn(const QString &sDir)
{
    const QString path = sDir + QStringLiteral("/settings.ini");
    return QFile::exists(path) ? path : QString();
}

class TToolMainWindow
{
    // First member: the window must find the override when it is made.
    struct TSettings {
        QTemporaryDir Folder;
        explicit TSettings(const QString &sSettingsFile)
        {
            // A copy: the run reads it, and whatever it writes goes into the copy.
            if (!sSettingsFile.isEmpty())
                QFile::copy(sSettingsFile, Folder.filePath(QStringLiteral("settings.ini")));
            SetSettingsFolderOverride(Folder.path());
        }
    };
    TSettings FSettings;

public:
    TScriptedDialogs Dialogs;

private:
    TDialogsScope FScope{Dialogs};

    // Made by the program's own start-up function, as main() makes it.
    std::unique_ptr<TZulMainForm> FWindow = CreateProgramWindows(&Dialogs);

public:
    TZulMainForm &Window = *FWindow;

    // sSettingsFile: a "settings.ini" the window reads at start-up; none when empty.
    explicit TToolMainWindow(const QString &sSettingsFile = {}) : FSettings(sSettingsFile)
    {
        Window.SetCommandLine({});
    }
};

// Opens sFile in the window as a user would and waits for the load to end; true when the
// file was accepted.
inline bool LoadAndWait(TZulMainForm &Window, const QString &sFile)
{
    bool bAccepted = false, bEnded = false;
    QEventLoop loop;
    const QMetaObject::Connection c =
        QObject::connect(&Window, &TZulMainForm::LoadEnded, [&](bool b) {
            bAccepted = b;
            bEnded = true;
            loop.quit();
        });
    if (Window.LoadingDisplay(sFile) && !bEnded)
        loop.exec();
    QObject::disconnect(c);
    return bAccepted;
}
