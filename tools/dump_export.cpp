// joltek-dump --export KIND OUT FILE (see DumpExport.h).
#include "DumpExport.h"

#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TExports.h"
#include "TSelectedEventPanel.h"
#include "TShockView.h"
#include "uGlobalSharedVariables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <functional>

namespace
{

// What one kind needs: a save dialog (a handler) or a folder (multi-file), and the state of
// the spectrum switch, when it matters.
struct TKind {
    // Matched case-insensitively against KIND, and printed as it stands by --export help.
    const char *sName;
    // Called on the main window's exporter; save-dialog kinds are called twice, folder kinds once.
    void (TExports::*pHandler)();
    // True for kinds that write into a folder: the handler is answered with the output folder, and
    // the written files are then found by modification time.
    bool bFolder = false;
    int iSpectrum = -1; // -1 as chosen on the command line, 0 off, 1 on
};

// ExportEventToXlsx and ExportEventSpectrumToXlsx share one handler and differ only in iSpectrum.
// Every other kind leaves the spectrum switch as the command line set it.
const TKind ExportKinds[] = {
    {"ExportShockToCSV", &TExports::actExportShockToCSVExecute},
    {"EventsCSVAllShocks", &TExports::barbtnEventsCSVAllShocksClick, true},
    {"EventsCSVVisibleShocks", &TExports::barbtnEventsCSVVisibleShocksClick, true},
    {"EventsCSVCalibration", &TExports::barbtnEventsCSVCalibrationClick, true},
    {"EventsCSVCalibrationVisible", &TExports::barbtnEventsCSVCalibrationVisibleClick, true},
    {"TablesExportCSV", &TExports::barbtnTablesExportCSVClick},
    {"TablesExportCSVSensors", &TExports::barbtnTablesExportCSVSensorsClick},
    {"TablesExportCSVBattery", &TExports::barbtnTablesExportCSVBatteryClick},
    {"ExportAllEventsToXlsx", &TExports::barbtnEventsXLSXAllShocksClick},
    {"ExportVisibleEventsToXlsx", &TExports::barbtnEventsXLSXVisibileShocksClick},
    {"ExportEventToXlsx", &TExports::barbtnShockSaveChartAsXLSXClick, false, 0},
    {"ExportEventSpectrumToXlsx", &TExports::barbtnShockSaveChartAsXLSXClick, false, 1},
    {"ExportSensorsToXlsx", &TExports::barbtnSensorsExportToXLSXClick},
    {"TablesExportXLSX", &TExports::barbtnTablesExportXLSXClick},
    {"TablesExportXLSXSensors", &TExports::barbtnTablesExportXLSXSensorsClick},
    {"TablesExportXLSXBattery", &TExports::barbtnTablesExportXLSXBatteryClick},
    {"EventsSaveChartasJPG", &TExports::barbtnEventsSaveChartasJPGClick},
    {"SensorsSaveAsJPG", &TExports::barbtnSensorsSaveAsJPGClick},
    {"ShockSaveChartAsImage", &TExports::barbtnShockSaveChartAsImageClick},
};

int Usage()
{
    std::fprintf(stderr, "usage: joltek-dump [--settings DIR] [--navigator START END] "
                         "[--spectrum ID TYPE WINDOW] --export KIND OUT FILE\n"
                         "       joltek-dump --export help\n");
    return 2;
}

// "--name" and its n values taken out of Args; false when they are missing.
bool TakeOption(QStringList &Args, const QString &sName, int n, QStringList &Values)
{
    // An absent option is no error: Values stays as it was and true is returned. Only the first
    // occurrence is taken out; with Args "--export CSV /tmp F" and n 2, Values becomes "CSV /tmp"
    // and Args keeps "F".
    const qsizetype i = Args.indexOf(sName);
    if (i < 0)
        return true;
    if (i + n >= Args.size())
        return false;
    Values = Args.mid(i + 1, n);
    Args.remove(i, n + 1);
    return true;
}

// Files in subfolders count too; the list is sorted, so the printed order does not depend on
// directory order.
QStringList FilesUnder(const QString &sFolder)
{
    QStringList files;
    QDirIterator it(sFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

int RunExport(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    QStringList args = app.arguments().mid(1);
    QStringList exportArgs, navigator, spectrum;
    QString sSettingsDir;
    // Help is recognised only as the first two arguments, before any option is taken out, and
    // needs no FILE.
    if (args.size() >= 2 && args[0] == QStringLiteral("--export") &&
        args[1] == QStringLiteral("help")) {
        for (const TKind &k : ExportKinds)
            std::printf("%s\n", k.sName);
        return 0;
    }
    // Once all options are taken out, exactly one argument, the file, must be left. A missing
    // --export leaves exportArgs empty, and the size check turns that into the usage error.
    if (!TakeSettingsOption(args, sSettingsDir) || !TakeOption(args, "--export", 2, exportArgs) ||
        !TakeOption(args, "--navigator", 2, navigator) ||
        !TakeOption(args, "--spectrum", 3, spectrum) || exportArgs.size() != 2 ||
        args.size() != 1 || args[0].startsWith(QStringLiteral("--")))
        return Usage();
    const QString sFile = args[0];
    // Made absolute so that both the folder answer and the joined save path do not depend on the
    // working folder.
    const QString sOut = QDir(exportArgs[1]).absolutePath();
    const TKind *kind = nullptr;
    // The loop does not stop at a match, so if names ever repeated, the last match would win.
    for (const TKind &k : ExportKinds)
        if (exportArgs[0].compare(QLatin1String(k.sName), Qt::CaseInsensitive) == 0)
            kind = &k;
    if (!kind) {
        std::fprintf(stderr, "joltek-dump: unknown export kind %s (see --export help)\n",
                     qPrintable(exportArgs[0]));
        return 2;
    }
    if (!QFileInfo(sOut).isDir()) {
        std::fprintf(stderr, "joltek-dump: %s is not a folder\n", qPrintable(sOut));
        return 2;
    }
    // Only a named folder with no settings file in it is refused; without --settings the window is
    // built from whatever is returned for an empty name.
    const QString sSettingsFile = SettingsFileIn(sSettingsDir);
    if (!sSettingsDir.isEmpty() && sSettingsFile.isEmpty()) {
        std::fprintf(stderr, "joltek-dump: no settings.ini in %s\n", qPrintable(sSettingsDir));
        return 2;
    }

    TToolMainWindow tool(sSettingsFile);
    TZulMainForm &window = tool.Window;
    window.show();
    const bool bAccepted = LoadAndWait(window, sFile);
    if (!bAccepted) {
        // The messages raised while loading are printed before the failure line, so the reason is
        // visible.
        for (const auto &m : tool.Dialogs.Messages)
            std::fprintf(stderr, "%s\n", qPrintable(m.sText));
        std::fprintf(stderr, "joltek-dump: %s was not loaded\n", qPrintable(sFile));
        return 1;
    }

    // The shown event lives in the Shock view, which a file without events does not have.
    if (!bNoShockData)
        window.actSetViewShockExecute();
    if (navigator.size() == 2)
        window.ApplyNavigatorWindow(navigator[0].toDouble(), navigator[1].toDouble());
    TSelectedEventPanel *panel = window.MainShockPanel->SelectedEvent;
    // The spectrum type and window are set before the switch is turned on and the event is shown,
    // so the shown spectrum uses them.
    if (spectrum.size() == 3) {
        panel->cmbSpecType->setCurrentIndex(spectrum[1].toInt());
        panel->cmbWghWindow->setCurrentIndex(spectrum[2].toInt());
        panel->swtSpecAnalysis->setChecked(true);
        window.ShowShockEvent(spectrum[0].toInt());
    }
    // A kind's own spectrum state overrides the one that --spectrum just set.
    if (kind->iSpectrum >= 0)
        panel->swtSpecAnalysis->setChecked(kind->iSpectrum == 1);
    QCoreApplication::processEvents();

    TExports *e = window.Exports;
    // Clears what earlier steps recorded, so only this export's requests and messages are checked
    // below.
    tool.Dialogs.Clear();
    QStringList files;
    if (kind->bFolder) {
        // The files of this run: those written since it started.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        tool.Dialogs.QueueFolder(sOut);
        (e->*kind->pHandler)();
        for (const QString &f : FilesUnder(sOut))
            if (QFileInfo(f).lastModified() >= started)
                files << f;
    } else {
        // A first run, cancelled, asks for the name the program proposes.
        (e->*kind->pHandler)();
        // No recorded request means the handler never opened a save dialog.
        if (tool.Dialogs.SaveRequests.isEmpty()) {
            std::fprintf(stderr, "joltek-dump: the export asked for no file name\n");
            return 1;
        }
        const QString path = sOut + QLatin1Char('/') + tool.Dialogs.SaveRequests.last().sFileName;
        tool.Dialogs.Clear();
        tool.Dialogs.QueueSaveFile(path);
        (e->*kind->pHandler)();
        files << path;
    }
    // Any error message from either run fails the export with 1, even if files were written.
    const auto errors = tool.Dialogs.MessagesOf(TMsgKind::Error);
    if (!errors.isEmpty()) {
        for (const auto &m : errors)
            std::fprintf(stderr, "%s\n", qPrintable(m.sText));
        return 1;
    }
    // Only files that exist are printed, each with its size in bytes, separated by a tab.
    for (const QString &f : files) {
        const QFileInfo fi(f);
        if (fi.exists())
            std::printf("%s\t%lld\n", qPrintable(QDir::toNativeSeparators(f)),
                        static_cast<long long>(fi.size()));
    }
    return 0;
}

} // namespace

int DumpExportMain(int argc, char **argv)
{
    // A failure is reported as one, never as an abort.
    try {
        // Any exception becomes exit code 1 with a message, after the handlers below.
        return RunExport(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "joltek-dump: the export failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "joltek-dump: the export failed\n");
    }
    return 1;
}
