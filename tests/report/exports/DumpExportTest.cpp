// joltek-dump --export: the program's own exports of a loaded file, from the command line.
#include "support/TestRecording.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// iExit stays -1 when the tool does not finish in time, is -2 when it crashes, and otherwise holds
// its exit code; Out and Err are the raw bytes of standard output and standard error.
struct TRun {
    int iExit = -1;
    QByteArray Out, Err;
};

// Starts joltek-dump from the test program's own folder with the system environment, and waits at
// most 120000 ms (two minutes); a run that takes longer comes back with iExit -1 and empty output.
TRun RunDump(const QStringList &Args)
{
    TRun r;
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/joltek-dump"), Args);
    if (!p.waitForFinished(120000))
        return r;
    // A crash (an abort) is no exit code at all.
    r.iExit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}

// Each test gets a fresh recording with two events and channels T and A1 over 300 s, saved as
// a.joltek; Out is an empty temporary folder for the exports.
class DumpExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TTestRecording r;
        r.Events = {{100, 7}, {200, 3}};
        r.Channels["T"] = {{0, 20}, {300, 21}};
        r.Channels["A1"] = {{0, 1}, {300, 2}};
        File = r.Save(Dir, QStringLiteral("a.joltek"));
    }
    TTempDir Dir;
    QTemporaryDir Out;
    QString File;
};

TEST_F(DumpExportTest, HelpListsOneKindPerLine)
{
    const TRun r = RunDump({"--export", "help"});
    EXPECT_EQ(r.iExit, 0);
    // SkipEmptyParts drops the empty piece after the last newline, so only the kind names are
    // counted.
    const QStringList kinds = QString::fromUtf8(r.Out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(kinds.size(), 19);
    for (const char *k :
         {"ExportShockToCSV", "EventsCSVCalibrationVisible", "TablesExportCSVBattery",
          "ExportEventSpectrumToXlsx", "ExportSensorsToXlsx", "ShockSaveChartAsImage"})
        EXPECT_TRUE(kinds.contains(QString::fromLatin1(k))) << k;
}

TEST_F(DumpExportTest, WritesUnderTheProgramsNamesAndPrintsEachFile)
{
    // Two events give two files, ID-0.csv and ID-1.csv, in the folder "Mission--"; each line
    // printed is the path, a tab and the file's size in bytes.
    const TRun all = RunDump({"--export", "EventsCSVAllShocks", Out.path(), File});
    ASSERT_EQ(all.iExit, 0) << all.Err.toStdString();
    const QStringList lines = QString::fromUtf8(all.Out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QString first = Out.path() + "/Mission--/ID-0.csv";
    // The printed size must match the size of the file actually written.
    EXPECT_EQ(lines[0], first + "\t" + QString::number(QFileInfo(first).size()));
    EXPECT_TRUE(lines[1].startsWith(Out.path() + "/Mission--/ID-1.csv\t"));

    // --spectrum and its three values come before --export; the file written is named after event
    // ID-1.
    const TRun spec =
        RunDump({"--spectrum", "1", "1", "0", "--export", "ExportShockToCSV", Out.path(), File});
    ASSERT_EQ(spec.iExit, 0) << spec.Err.toStdString();
    const QString path = Out.path() + "/Mission-- ID-1 Power Spec.csv";
    EXPECT_TRUE(spec.Out.startsWith(path.toUtf8() + "\t"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The header's fields are quoted, end in a comma and the line ends in CRLF.
    EXPECT_TRUE(f.readAll().startsWith("\"HZ\",\"X\",\"Y\",\"Z\",\"Total\",\r\n"));

    const TRun xlsx = RunDump({"--export", "ExportSensorsToXlsx", Out.path(), File});
    ASSERT_EQ(xlsx.iExit, 0) << xlsx.Err.toStdString();
    EXPECT_TRUE(xlsx.Out.startsWith((Out.path() + "/Mission--.xlsx\t").toUtf8()));

    const TRun jpg = RunDump({"--export", "EventsSaveChartasJPG", Out.path(), File});
    ASSERT_EQ(jpg.iExit, 0) << jpg.Err.toStdString();
    QFile img(Out.path() + "/Mission--.jpg");
    ASSERT_TRUE(img.open(QIODevice::ReadOnly));
    // A JPEG file starts with the bytes FF D8 FF, so the image is checked by its first three
    // bytes.
    EXPECT_EQ(img.read(3), QByteArray("\xFF\xD8\xFF"));
}

TEST_F(DumpExportTest, SettingsNameTheAnalogChannel)
{
    QTemporaryDir settings;
    QFile ini(settings.filePath("settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The "A1 Name" key under "[Analog Settings]" in the folder given to --settings names channel
    // A1.
    ini.write("[Analog Settings]\nA1 Name=Door\n");
    ini.close();
    const TRun r = RunDump(
        {"--settings", settings.path(), "--export", "TablesExportCSVSensors", Out.path(), File});
    ASSERT_EQ(r.iExit, 0) << r.Err.toStdString();
    QFile csv(Out.path() + "/Sensors Mission--.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The first line of the sensors CSV is its header, which must carry the name from the
    // settings.
    EXPECT_TRUE(csv.readLine().contains("\"Door\","));
}

TEST_F(DumpExportTest, BadRequestsFail)
{
    // Exit code 2 covers bad arguments: an unknown kind, an output folder that does not exist, and
    // missing paths.
    EXPECT_EQ(RunDump({"--export", "NoSuchKind", Out.path(), File}).iExit, 2);
    EXPECT_EQ(RunDump({"--export", "EventsCSVAllShocks", Out.path() + "/none", File}).iExit, 2);
    EXPECT_EQ(RunDump({"--export", "EventsCSVAllShocks"}).iExit, 2);
    // A file that is no recording.
    const TRun r = RunDump({"--export", "EventsCSVAllShocks", Out.path(), Dir.Path("none.joltek")});
    // A file that does not load gives exit code 1, a message on standard error, and nothing in
    // Out.
    EXPECT_EQ(r.iExit, 1);
    EXPECT_FALSE(r.Err.isEmpty());
    EXPECT_TRUE(QDir(Out.path()).isEmpty());
}

} // namespace

// Every kind on a file without shock events and on one without a battery channel: the tool
// ends normally (it once aborted on every kind of the first), and a failure is a message and
// a non-zero exit.
TEST_F(DumpExportTest, EveryKindOnRecordingsThatLackAPart)
{
    // Each recording lacks one part: the first has no events but has a BAT channel, the second has
    // events but no BAT.
    TTestRecording noEvents;
    noEvents.Channels["T"] = {{0, 20}, {60, 21}};
    noEvents.Channels["BAT"] = {{0, 3.6}, {60, 3.5}};
    TTestRecording noBattery;
    noBattery.Events = {{100, 7}, {200, 3}};
    noBattery.Channels["T"] = {{0, 20}, {300, 21}};
    const QString files[] = {noEvents.Save(Dir, QStringLiteral("no-events.joltek")),
                             noBattery.Save(Dir, QStringLiteral("no-battery.joltek"))};
    // The kinds come from the tool's own help, so each kind it lists is run on both files.
    const QStringList kinds =
        QString::fromUtf8(RunDump({"--export", "help"}).Out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(kinds.size(), 19);
    for (const QString &file : files) {
        const bool bNoEvents = file == files[0];
        for (const QString &kind : kinds) {
            SCOPED_TRACE(kind.toStdString() + " on " + file.toStdString());
            // A fresh folder per run keeps one kind's files out of the next run's check.
            QTemporaryDir out;
            const TRun r = RunDump({"--export", kind, out.path(), file});
            // Without events no event is shown (the Shock view is disabled): that workbook
            // is refused with a message.
            if (bNoEvents && kind.startsWith(QLatin1String("ExportEvent"))) {
                // On the file without events, each ExportEvent kind must be refused with exit 1
                // and this exact message.
                EXPECT_EQ(r.iExit, 1);
                EXPECT_TRUE(r.Err.contains("No event is shown; nothing was exported."))
                    << r.Err.toStdString();
                continue;
            }
            EXPECT_EQ(r.iExit, 0) << r.Err.toStdString();
            // The event folders of a file without events stay empty.
            EXPECT_EQ(r.Out.isEmpty(), bNoEvents && kind.startsWith(QLatin1String("EventsCSV")));
        }
    }

    // A folder where the workbook should go: the save fails, and says so.
    QTemporaryDir out;
    // A folder with the workbook's name stands where the file should be written, so the save
    // fails.
    QDir(out.path()).mkdir(QStringLiteral("Sensors Mission--.xlsx"));
    const TRun r = RunDump({"--export", "TablesExportXLSXSensors", out.path(), files[0]});
    EXPECT_NE(r.iExit, 0);
    EXPECT_FALSE(r.Err.trimmed().isEmpty());
    // The failure must come as a message, not as text from a process ending on an uncaught
    // exception.
    EXPECT_FALSE(r.Err.contains("terminate")) << r.Err.toStdString();
}
