#pragma once
// Builds the real main window for a GUI test: scripted dialogs, a settings folder and a
// registry stand-in of its own, no command line unless given, and helpers that start a
// load and run the event loop until it has ended.
//
//   TMainWindowHarness h;                       // window shown, welcome page
//   auto r = h.OpenThroughDialog(path);        // std::optional<bool>: accepted / refused
//   ASSERT_EQ(r, true);
//   h.Dialogs.Messages ...                     // what the program told the user
//
// Header-only so that any GUI test folder can include it as "support/MainWindowHarness.h".

#include "TDialogs.h"
#include "TNavigator.h"
#include "TScriptedDialogs.h"
#include "uGlobalSharedVariables.h"
#include "uMain.h"
#include "uSettingsFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

class TMainWindowHarness
{
public:
    struct TOptions {
        QStringList CommandLine;
        bool bShow = true;
        // Written as the registry value "FileDir" before the window starts; unset: no key.
        std::optional<QString> sRegistryFileDir;
        // Set up the registry key, but without the value "FileDir".
        bool bRegistryKeyWithoutValue = false;
        // Settings folder; empty: a fresh temporary one.
        QString sSettingsFolder;
        // The dialogs the program uses (not owned); unset: the scripted Dialogs below.
        TDialogs *pDialogs = nullptr;

        static TOptions Hidden()
        {
            TOptions o;
            o.bShow = false;
            return o;
        }
        static TOptions InFolder(const QString &sFolder)
        {
            TOptions o;
            o.sSettingsFolder = sFolder;
            return o;
        }
    };

    TMainWindowHarness() : TMainWindowHarness(TOptions()) {}
    explicit TMainWindowHarness(const TOptions &Options)
        : FScope(Options.pDialogs ? *Options.pDialogs : Dialogs)
    {
        ResetSharedState();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FRegistry.path());
        if (Options.sRegistryFileDir || Options.bRegistryKeyWithoutValue) {
            QSettings reg(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("Brennadix"), QStringLiteral("ZUL"));
            if (Options.sRegistryFileDir)
                reg.setValue(QStringLiteral("FileDir"), *Options.sRegistryFileDir);
            else
                reg.setValue(QStringLiteral("Other"), 1);
            reg.sync();
        }
        SetSettingsFolderOverride(Options.sSettingsFolder.isEmpty() ? FSettings.path()
                                                                    : Options.sSettingsFolder);
        Window = CreateProgramWindows(Options.pDialogs ? Options.pDialogs : &Dialogs);
        Window->SetCommandLine(Options.CommandLine);
        if (Options.bShow)
            Window->show();
    }

    ~TMainWindowHarness()
    {
        Window.reset();
        // Reader threads free themselves through the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetSettingsFolderOverride(QString());
        ResetSharedState();
    }

    TMainWindowHarness(const TMainWindowHarness &) = delete;
    TMainWindowHarness &operator=(const TMainWindowHarness &) = delete;

    QString SettingsFolder() const { return FSettings.path(); }

    // Runs Start, then the event loop until the window reports the end of a load.
    // Accepted: true; refused or failed: false; no end within iTimeoutMs: nullopt.
    std::optional<bool> RunLoad(const std::function<void()> &Start, int iTimeoutMs = 30000)
    {
        QSignalSpy spy(Window.get(), &TZulMainForm::LoadEnded);
        Start();
        if (spy.isEmpty() && !spy.wait(iTimeoutMs))
            return std::nullopt;
        return spy.front().front().toBool();
    }

    // "Open File" with the dialog answering sPath.
    std::optional<bool> OpenThroughDialog(const QString &sPath, int iTimeoutMs = 30000)
    {
        Dialogs.QueueOpenFile(sPath);
        return RunLoad([this] { Window->actFileOpenExecute(); }, iTimeoutMs);
    }

    // Waits for the load that the command line starts after the window was shown.
    std::optional<bool> WaitForLoadEnd(int iTimeoutMs = 30000)
    {
        return RunLoad([] {}, iTimeoutMs);
    }

    // The navigator's window from dStart to dEnd, applied as when the user lets go of the
    // band.
    void SetNavigatorWindow(double dStart, double dEnd)
    {
        Window->Navigator->SetBand(dStart, dEnd);
        Window->ApplyNavigatorWindow(dStart, dEnd);
    }

    // Lets the event loop run for a while (posted messages, timers).
    static void Spin(int iMs)
    {
        QDeadlineTimer deadline(iMs);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    TScriptedDialogs Dialogs;
    std::unique_ptr<TZulMainForm> Window;

private:
    TDialogsScope FScope;
    QTemporaryDir FRegistry;
    QTemporaryDir FSettings;
};
