// Opening a file: the dialog, the command line, the reader's messages, refusals and the
// rules that guard a load.

#include "support/FileAccessRules.h"
#include "support/MainWindowHarness.h"

#include "AppTestFiles.h"
#include "TDialogs.h"
#include "TLoadingPanel.h"
#include "TMainBackstage.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "TTaskbarProgress.h"
#include "TWelcomePanel.h"
#include "TZulApplication.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uLoadRules.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uReadFileThread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace AppTestFiles;

namespace
{

QString Save(const TTempDir &dir, const QString &sName, const TJoltekFixture &f)
{
    const QString path = dir.Path(sName);
    f.Save(path);
    return path;
}

const QString RejectText =
    QStringLiteral("This file cannot be displayed.\r\n\r\n"
                   "Please check if your data file meets the following requirements:\r\n\r\n"
                   "\u2022 Your ZUL700 data logger was configured for shock measurements using the "
                   "Zul Setup program.\r\n\r\n"
                   "\u2022 The original file of the recorded measurement data has not previously "
                   "been edited.");

// The window after a refused or failed load.
void ExpectWelcomeState(TMainWindowHarness &h)
{
    TZulMainForm &w = *h.Window;
    EXPECT_EQ(w.FrontPage(), w.WellcomePanel);
    EXPECT_TRUE(w.pnlLoading->isHidden());
    EXPECT_FALSE(w.dxTaskbarProgress1->Active());
    EXPECT_EQ(w.windowTitle(), "ZUL700 Ardevo v" + TZulMainForm::ProgramVersionText());
    EXPECT_EQ(sCurrentFileName, "None");
    EXPECT_TRUE(TRibbon::IsItemEnabled(w.Ribbon->dxBarOpenNewFile));
    EXPECT_TRUE(TRibbon::IsItemEnabled(w.Ribbon->barbtnlrgOpenDemoFile));
    for (QToolButton *b :
         {w.Ribbon->dxBarReport, w.Ribbon->dxBarLargeShockView, w.Ribbon->dxBarOverview,
          w.Ribbon->barbtnlrgPrint, w.Ribbon->barbtnlrgExport})
        EXPECT_FALSE(TRibbon::IsItemEnabled(b)) << b->objectName().toStdString();
    for (QAction *a :
         {w.Ribbon->actSetViewReport, w.Ribbon->actSetViewShock, w.Ribbon->actSetViewOverview})
        EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(w.Ribbon->btngrpView->isHidden());
    EXPECT_TRUE(w.Ribbon->btngrpAlarm->isHidden());
    EXPECT_FALSE(w.IsLoading());
    EXPECT_FALSE(w.IsReaderRunning());
    EXPECT_FALSE(bUIBusy);
}

// The window after an accepted load.
void ExpectReadyState(TMainWindowHarness &h, const QString &sFileName)
{
    TZulMainForm &w = *h.Window;
    EXPECT_EQ(w.FrontPage(), w.MainPanel);
    EXPECT_EQ(w.MainPanel->currentWidget(), w.ReportPanel);
    EXPECT_TRUE(w.pnlLoading->isHidden());
    EXPECT_FALSE(w.dxTaskbarProgress1->Active());
    EXPECT_EQ(w.windowTitle(),
              "ZUL700 Ardevo v" + TZulMainForm::ProgramVersionText() + " [" + sFileName + "]");
    EXPECT_EQ(sCurrentFileName, sFileName);
    EXPECT_FALSE(bUIBusy);
    EXPECT_TRUE(bJustLoaded);
    EXPECT_TRUE(TRibbon::IsItemEnabled(w.Ribbon->dxBarOpenNewFile));
    EXPECT_TRUE(TRibbon::IsItemEnabled(w.Ribbon->barbtnlrgOpenDemoFile));
    EXPECT_TRUE(TRibbon::IsItemEnabled(w.Ribbon->dxBarReport));
    EXPECT_FALSE(w.Ribbon->btngrpView->isHidden());
    EXPECT_TRUE(w.Ribbon->actSetViewReport->isChecked());
    EXPECT_FALSE(w.IsLoading());
    EXPECT_FALSE(w.IsReaderRunning());
}

class OpenFile : public ::testing::Test
{
protected:
    TTempDir Dir;
};

TEST_F(OpenFile, ThroughTheDialog)
{
    const QString path = Save(Dir, "trip.joltek", Shocks(3));
    TMainWindowHarness h;
    EXPECT_EQ(h.OpenThroughDialog(path), true);
    ExpectReadyState(h, "trip.joltek");
    EXPECT_EQ(EventList.Count(), 3);
    EXPECT_TRUE(TRibbon::IsItemEnabled(h.Window->Ribbon->dxBarLargeShockView));
    EXPECT_TRUE(TRibbon::IsItemEnabled(h.Window->Ribbon->dxBarOverview)); // a temperature
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());

    // The dialog offers both filters, selected by the default-file-filter setting.
    ASSERT_EQ(h.Dialogs.OpenRequests.size(), 1);
    const TFileDialogRequest &r = h.Dialogs.OpenRequests[0];
    const QList<TFileFilter> filters = {{"Zul Ardevo File", "*.joltek"},
                                        {"Zul Data File", "*.joltek;*.zul"}};
    EXPECT_EQ(r.Filters, filters);
    EXPECT_EQ(r.iFilterIndex, 1);
}

TEST_F(OpenFile, DialogFilterFollowsTheSetting)
{
    TMainWindowHarness h;
    h.Window->Options->cmbSettingsDefFileFilter->setCurrentIndex(1);
    h.Window->actFileOpenExecute();
    ASSERT_EQ(h.Dialogs.OpenRequests.size(), 1);
    EXPECT_EQ(h.Dialogs.OpenRequests[0].iFilterIndex, 2);
}

TEST_F(OpenFile, CancelledDialogChangesNothing)
{
    TMainWindowHarness h;
    const QString caption = h.Window->windowTitle();
    h.Window->Ribbon->actFileOpen->trigger(); // no answer queued: cancelled
    TMainWindowHarness::Spin(100);
    EXPECT_EQ(h.Dialogs.OpenRequests.size(), 1);
    EXPECT_EQ(h.Window->windowTitle(), caption);
    EXPECT_EQ(sCurrentFileName, "None");
    EXPECT_FALSE(h.Window->IsLoading());
    EXPECT_TRUE(h.Window->pnlLoading->isHidden());
    EXPECT_EQ(h.Window->FrontPage(), h.Window->WellcomePanel);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    EXPECT_FALSE(bUIBusy);
}

TEST_F(OpenFile, CancelAfterALoadKeepsTheLoadedFile)
{
    const QString path = Save(Dir, "first.joltek", Shocks(2));
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    h.Window->actFileOpenExecute();
    ExpectReadyState(h, "first.joltek");
    EXPECT_EQ(EventList.Count(), 2);
}

TEST_F(OpenFile, FromTheCommandLineWithARelativePath)
{
    Save(Dir, "cmd.joltek", Shocks(2));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.Folder()));
    TMainWindowHarness::TOptions o;
    o.CommandLine = {"cmd.joltek", "ignored-second.joltek"};
    TMainWindowHarness h(o);
    // The path was made absolute when the window was shown: moving away does not matter.
    ASSERT_TRUE(QDir::setCurrent(previous));
    EXPECT_EQ(h.WaitForLoadEnd(), true);
    ExpectReadyState(h, "cmd.joltek");
    EXPECT_EQ(EventList.Count(), 2);
    EXPECT_TRUE(h.Dialogs.OpenRequests.isEmpty());
}

TEST_F(OpenFile, CommandLineWithoutAFileStartsNoLoad)
{
    for (const QStringList &args : {QStringList(), QStringList{""}, QStringList{"  "}}) {
        TMainWindowHarness::TOptions o;
        o.CommandLine = args;
        TMainWindowHarness h(o);
        TMainWindowHarness::Spin(50);
        EXPECT_FALSE(h.Window->IsLoading());
        EXPECT_TRUE(h.Window->pnlLoading->isHidden());
        EXPECT_EQ(h.Window->FrontPage(), h.Window->WellcomePanel);
        EXPECT_TRUE(TRibbon::IsItemEnabled(h.Window->Ribbon->dxBarOpenNewFile));
        EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    }
}

TEST_F(OpenFile, LoadingDisplayShowsWhileTheReaderRuns)
{
    const QString path = Save(Dir, "a.joltek", Shocks(2));
    TMainWindowHarness h;
    ASSERT_TRUE(h.Window->LoadingDisplay(path));
    TZulMainForm &w = *h.Window;
    EXPECT_FALSE(w.pnlLoading->isHidden());
    EXPECT_EQ(w.pnlLoading->Message(), "Reading file data...");
    EXPECT_EQ(w.pnlLoading->cxProgressBar1->maximum(), 9);
    EXPECT_TRUE(w.dxTaskbarProgress1->Active());
    EXPECT_FALSE(TRibbon::IsItemEnabled(w.Ribbon->dxBarOpenNewFile));
    EXPECT_FALSE(TRibbon::IsItemEnabled(w.Ribbon->barbtnlrgOpenDemoFile));
    EXPECT_EQ(w.FrontPage(), w.WellcomePanel);
    EXPECT_TRUE(bUIBusy);
    // Named in the caption before it is read.
    EXPECT_EQ(w.windowTitle(),
              "ZUL700 Ardevo v" + TZulMainForm::ProgramVersionText() + " [a.joltek]");
    EXPECT_EQ(h.WaitForLoadEnd(), true);
}

TEST_F(OpenFile, LoadStepsRunInOrderWithTheirProgress)
{
    const QString path = Save(Dir, "a.joltek", Shocks(2));
    TMainWindowHarness h;
    QList<std::tuple<int, QString, int>> seen;
    QObject::connect(h.Window.get(), &TZulMainForm::LoadStepStarted, [&](int iStep) {
        // Read after the text is set: the next step's signal or the end reads the last.
        seen.append({iStep, QString(), 0});
    });
    QObject::connect(h.Window->pnlLoading->cxProgressBar1, &QProgressBar::valueChanged, [&](int v) {
        // The first position of a step is its own; the table step moves on by itself.
        if (!seen.isEmpty() && std::get<2>(seen.back()) == 0) {
            std::get<1>(seen.back()) = h.Window->pnlLoading->Message();
            std::get<2>(seen.back()) = v;
        }
    });
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    const QList<std::tuple<int, QString, int>> expected = {
        {1, "Loading the data...", 1}, {2, "Populating the chart series...", 6},
        {3, "Updating UI...", 7},      {4, "Preparing Report...", 8},
        {5, "Finishing up...", 9},
    };
    EXPECT_EQ(seen, expected);
}

struct RefusalCase {
    const char *sName;
    std::function<QString(const TTempDir &)> MakeFile;
};

class Refusal : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(Refusal, EndsOnTheWelcomePageWithTheMessage)
{
    TTempDir dir;
    const QString path = GetParam().MakeFile(dir);
    TMainWindowHarness h;
    EXPECT_EQ(h.OpenThroughDialog(path), false);
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(h.Dialogs.Messages[0].sText, RejectText);
    ExpectWelcomeState(h);

    // The window takes the next file as usual.
    const QString good = Save(dir, "good.joltek", Shocks(1));
    EXPECT_EQ(h.OpenThroughDialog(good), true);
    ExpectReadyState(h, "good.joltek");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refusal,
    ::testing::Values(RefusalCase{"InvalidCreator",
                                  [](const TTempDir &d) {
                                      return Save(d, "c.joltek", Shocks(2, 3, "other.exe"));
                                  }},
                      RefusalCase{
                          "EventOf25001Samples",
                          [](const TTempDir &d) { return Save(d, "l.joltek", LongEvent(25001)); }},
                      RefusalCase{"NotALoggerFile",
                                  [](const TTempDir &d) {
                                      const QString p = d.Path("text.joltek");
                                      TJoltekFixture::WriteFile(p,
                                                                "just some text, not a recording");
                                      return p;
                                  }},
                      RefusalCase{"NoHeader",
                                  [](const TTempDir &d) {
                                      TJoltekFixture f = Shocks(1);
                                      f.NoHeader();
                                      return Save(d, "h.joltek", f);
                                  }}),
    [](const ::testing::TestParamInfo<RefusalCase> &i) { return std::string(i.param.sName); });

// A file that cannot be read at all keeps the refusal, which then names the file and the
// system's reason; what is not a regular file is refused before anything waits on it.
TEST(RefusalWithAReason, NamesTheFileAndWhy)
{
    TTempDir dir;
    const QString pipe = dir.Path("pipe.joltek");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = dir.Path("device.joltek");
    if (!MakeDeviceNode(device)) {
        ASSERT_EQ(mkfifo(QFile::encodeName(device).constData(), 0600), 0);
    }
    ASSERT_TRUE(QDir(dir.Folder()).mkdir("folder.joltek"));
    const QString locked = Save(dir, "locked.joltek", Shocks(2));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));

    struct TCase {
        QString sPath;
        const char *sReason;
    };
    const TCase cases[] = {
        {dir.Path("gone.joltek"), "No such file or directory"},
        {locked, "Permission denied"},
        {pipe, "It is not a regular file."},
        {device, "It is not a regular file."},
        {dir.Path("folder.joltek"), "It is not a regular file."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sPath.toStdString());
        TMainWindowHarness h;
        {
            // The reader thread opens the file with the rights of the thread that starts it.
            TFileAccessAsUser asUser;
            EXPECT_EQ(h.OpenThroughDialog(c.sPath, 10000), false);
        }
        ASSERT_EQ(h.Dialogs.Messages.size(), 1);
        EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(h.Dialogs.Messages[0].sText,
                  RejectText + "\r\n\r\n" + QDir::toNativeSeparators(c.sPath) + "\r\n" + c.sReason);
        ExpectWelcomeState(h);
    }
}

// A bit flipped inside the data of a stream that is still whole: every value is read and
// shown, and the user is told that some of them may be wrong, not that the data breaks off.
TEST_F(OpenFile, ChecksumMismatchWarnsThatValuesMayBeWrong)
{
    const QByteArray content = Shocks(3).Content();
    // 20.5 as a Single, the temperature of each event's first row: the last event's.
    const QByteArray temperature("\x00\x00\xa4\x41", 4);
    const qsizetype at = content.lastIndexOf(temperature);
    ASSERT_GT(at, 0);
    // Stored blocks: the content's bytes stand in the stream as they are.
    QByteArray stream = TJoltekFixture::Compress(content, 0);
    ASSERT_LT(content.size(), 65535);
    const qsizetype inStream = stream.indexOf(content.mid(at - 8, 12));
    ASSERT_GT(inStream, 0);
    stream[inStream + 8 + 3] = char(stream[inStream + 8 + 3] ^ 0x20); // 20.5 x 2^64
    const QString path = Dir.Path("flipped.joltek");
    TJoltekFixture::WriteFile(path, stream);

    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    ExpectReadyState(h, "flipped.joltek");
    EXPECT_EQ(EventList.Count(), 3);
    ASSERT_EQ(SensorList.Count(), 1);
    ASSERT_EQ(SensorList[0].Count(), 3);
    EXPECT_FLOAT_EQ(SensorList[0][0].xvalue, 20.5f);
    EXPECT_FLOAT_EQ(SensorList[0][2].xvalue, std::ldexp(20.5f, 64));
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Warning);
    EXPECT_EQ(h.Dialogs.Messages[0].sText,
              "The file \"flipped.joltek\" is damaged: its checksum does not match its "
              "data.\r\n\r\nThe whole file is shown, but some of its values may be wrong.");
}

// A name written in an old 8-bit code page: its bytes are not valid UTF-8.
QString SaveUnderLatin1Name(const TTempDir &dir, const TJoltekFixture &f)
{
    const QByteArray name = QFile::encodeName(dir.Folder()) + "/Fahrt M\xfcnchen.joltek";
    const QByteArray bytes = f.Compressed();
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return {};
    const bool bWritten = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return bWritten ? DecodeCommandLineArgument(name) : QString();
}

TEST_F(OpenFile, AnOldLatin1NameOpensFromTheCommandLineAndTheDialog)
{
    const QString path = SaveUnderLatin1Name(Dir, Shocks(2));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Fahrt M\u00fcnchen.joltek")));
    {
        TMainWindowHarness::TOptions o;
        o.CommandLine = {path};
        TMainWindowHarness h(o);
        EXPECT_EQ(h.WaitForLoadEnd(), true);
        ExpectReadyState(h, QStringLiteral("Fahrt M\u00fcnchen.joltek"));
        EXPECT_EQ(EventList.Count(), 2);
        EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    }
    TMainWindowHarness h;
    EXPECT_EQ(h.OpenThroughDialog(path), true);
    ExpectReadyState(h, QStringLiteral("Fahrt M\u00fcnchen.joltek"));
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

// Types a name key by key into the open file dialog and presses Return; a letter beyond
// ASCII comes as its key with its text.
void TypeIntoFileDialog(const QString &sText)
{
    auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    auto *edit = dlg ? dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!edit) {
        ADD_FAILURE() << "no file dialog";
        if (dlg)
            dlg->reject();
        return;
    }
    edit->setFocus();
    for (const QChar c : sText) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

// The toolkit's dialog cannot list such a name, but the user can type it; a name that is
// not there is refused by the dialog itself, which stays open.
TEST_F(OpenFile, AnOldLatin1NameTypedIntoTheToolkitsDialogOpens)
{
    const QString path = SaveUnderLatin1Name(Dir, Shocks(2));
    ASSERT_FALSE(path.isEmpty());
    TQtDialogs qtDialogs;
    TMainWindowHarness::TOptions o;
    o.pDialogs = &qtDialogs;
    TMainWindowHarness h(o);

    // A name that is not there: the dialog warns and stays open until it is cancelled.
    QString warning;
    bool bStayedOpen = false;
    QTimer::singleShot(100, [&] {
        QTimer::singleShot(300, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                warning = box->text();
                box->accept();
            }
            QTimer::singleShot(100, [&] {
                auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                bStayedOpen = dlg != nullptr;
                if (dlg)
                    dlg->reject();
            });
        });
        TypeIntoFileDialog(Dir.Path(QStringLiteral("Fahrt Muenchen.joltek")));
    });
    h.Window->Ribbon->actFileOpen->trigger();
    EXPECT_EQ(warning, "Fahrt Muenchen.joltek\nFile not found.\nPlease verify the correct file "
                       "name was given.");
    EXPECT_TRUE(bStayedOpen);
    EXPECT_FALSE(h.Window->IsLoading());

    // The old name, typed as it reads.
    QTimer::singleShot(100, [&] { TypeIntoFileDialog(path); });
    EXPECT_EQ(h.RunLoad([&] { h.Window->Ribbon->actFileOpen->trigger(); }), true);
    ExpectReadyState(h, QStringLiteral("Fahrt M\u00fcnchen.joltek"));
    EXPECT_EQ(EventList.Count(), 2);
}

TEST(CommandLineArgument, KeepsEveryByteOfAName)
{
    struct TCase {
        QByteArray Arg;
        QString sText;
    };
    const TCase cases[] = {
        {"/data/trip.joltek", "/data/trip.joltek"},
        {"/data/M\xc3\xbcnchen.joltek", "/data/M\u00fcnchen.joltek"}, // UTF-8
        {"/data/M\xfcnchen.joltek", "/data/M\u00fcnchen.joltek"},     // Latin-1
        {"/data/\xe2\x82\xac \xfc.joltek", "/data/\u00e2\u0082\u00ac \u00fc.joltek"},
        {"/data/cut\xc3", "/data/cut\u00c3"},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(DecodeCommandLineArgument(c.Arg), c.sText) << c.Arg.constData();
        EXPECT_EQ(QFile::encodeName(c.sText) == c.Arg || c.sText.toLatin1() == c.Arg, true);
    }
}

// A logger that repeats its channel list before each data segment: far more channel lists
// than any limit of old, and the file loads as any other.
TEST_F(OpenFile, AFileThatRepeatsItsChannelListLoads)
{
    const QStringList names = {"ACC x", "ACC y", "ACC z",  "T",  "T(RH)", "T(p)", "RH", "L",
                               "p",     "BAT",   "Marker", "A1", "A2",    "A3",   "A4"};
    TJoltekFixture f = Recording();
    double t = 0;
    for (int s = 0; s < 120; ++s) {
        f.Channels(names);
        for (int r = 0; r < 3; ++r, t += Ms)
            f.Row(t, std::vector<TCell>(size_t(names.size()), TCell(1.0 + r)));
        f.Separator(t);
        t += 1000 * Ms;
    }
    const QString path = Save(Dir, "segments.joltek", f);
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    ExpectReadyState(h, "segments.joltek");
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    EXPECT_EQ(EventList.Count(), 120);
    EXPECT_EQ(SensorList.Count(), 120 * 12);
    h.Window->Ribbon->dxBarOverview->click();
    EXPECT_EQ(h.Window->MainPanel->currentWidget(), h.Window->MainOverviewPanel);
}

TEST_F(OpenFile, ARefusalNamesTheLimitAFilePassed)
{
    TJoltekFixture f = Recording();
    for (int i = 0; i < 5; ++i)
        f.Channels(QStringList(21000, QStringLiteral("T")));
    const QString path = Save(Dir, "lists.joltek", f);
    TMainWindowHarness h;
    EXPECT_EQ(h.OpenThroughDialog(path), false);
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    EXPECT_EQ(h.Dialogs.Messages[0].sText,
              RejectText + "\r\n\r\n" + QDir::toNativeSeparators(path) +
                  "\r\nIts channel lists create more than 100,000 channels.");
    ExpectWelcomeState(h);
}

TEST(RejectMessage, IsTheExactText)
{
    const QString s = RejectFileMessage();
    EXPECT_EQ(s.size(), 282);
    EXPECT_EQ(s, RejectText);
}

TEST_F(OpenFile, EventOfExactly25000SamplesIsAccepted)
{
    const QString path = Save(Dir, "long.joltek", LongEvent(MAX_EVENT_SAMPLES));
    TMainWindowHarness h;
    EXPECT_EQ(h.OpenThroughDialog(path), true);
    ASSERT_EQ(EventList.Count(), 1);
    EXPECT_EQ(EventList[0].Count(), 25000);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

TEST_F(OpenFile, PointAbsorptionIsSwitchedOffAbove10000Events)
{
    struct Case {
        int iEvents;
        bool bAbsorbAfter;
    };
    for (const Case c : {Case{10000, true}, Case{10001, false}}) {
        const QString path =
            Save(Dir, QStringLiteral("n%1.joltek").arg(c.iEvents), Shocks(c.iEvents, 1));
        TMainWindowHarness h;
        ASSERT_TRUE(h.Window->Options->chboxShockChartPointAbsorption->isChecked());
        ASSERT_EQ(h.OpenThroughDialog(path), true) << c.iEvents;
        EXPECT_EQ(EventList.Count(), c.iEvents);
        EXPECT_EQ(h.Window->Options->chboxShockChartPointAbsorption->isChecked(), c.bAbsorbAfter)
            << c.iEvents;
    }
}

TEST_F(OpenFile, MissionDefaultsWithoutMissionData)
{
    const QString path = Save(Dir, "nomission.joltek", Shocks(1));
    TMainWindowHarness h;
    h.Window->Ribbon->dxBarSpinAlarmAccMin->setValue(-2.5);
    h.Window->Ribbon->dxBarSpinAlarmAccMax->setValue(3.5);
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    EXPECT_FALSE(MissionData.bValid);
    EXPECT_EQ(MissionData.sID, "-");
    EXPECT_EQ(MissionData.sTitle, "-");
    EXPECT_EQ(MissionData.sOperator, "-");
    EXPECT_FLOAT_EQ(MissionData.adxl_level_on, 6.0f);
    EXPECT_FLOAT_EQ(MissionData.adxl_level_off, 6.0f);
    // "Load Acc. Alarm Values from File" is on by default.
    EXPECT_DOUBLE_EQ(h.Window->Ribbon->dxBarSpinAlarmAccMin->value(), -6.0);
    EXPECT_DOUBLE_EQ(h.Window->Ribbon->dxBarSpinAlarmAccMax->value(), 6.0);
}

TEST_F(OpenFile, AccelerationAlarmFromTheMissionOnlyWhenAsked)
{
    TJoltekFixture f = Shocks(1);
    TMissionData m = TJoltekFixture::SampleMission();
    m.adxl_level_on = 4.5f;
    f.Mission(m);
    const QString path = Save(Dir, "mission.joltek", f);
    for (const bool bLoadFromFile : {true, false}) {
        TMainWindowHarness h;
        h.Window->Options->chboxLoadAccAlarmFromFile->setChecked(bLoadFromFile);
        h.Window->Ribbon->dxBarSpinAlarmAccMin->setValue(-2.5);
        h.Window->Ribbon->dxBarSpinAlarmAccMax->setValue(3.5);
        ASSERT_EQ(h.OpenThroughDialog(path), true);
        EXPECT_TRUE(MissionData.bValid);
        EXPECT_EQ(MissionData.sID, m.sID);
        EXPECT_DOUBLE_EQ(h.Window->Ribbon->dxBarSpinAlarmAccMin->value(),
                         bLoadFromFile ? -4.5 : -2.5);
        EXPECT_DOUBLE_EQ(h.Window->Ribbon->dxBarSpinAlarmAccMax->value(),
                         bLoadFromFile ? 4.5 : 3.5);
    }
}

TEST_F(OpenFile, AnalogNamesAreTakenAtEachLoad)
{
    const QString path = Save(Dir, "a.joltek", Shocks(1));
    TMainWindowHarness h;
    h.Window->Options->tedA1Name->setText("Door");
    h.Window->Options->tedA4Name->setText("Tilt");
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    EXPECT_EQ(sA1Name, "Door");
    EXPECT_EQ(sA2Name, "A2");
    EXPECT_EQ(sA3Name, "A3");
    EXPECT_EQ(sA4Name, "Tilt");
}

TEST_F(OpenFile, FileWithoutShocksDisablesTheShockView)
{
    const QString path = Save(Dir, "env.joltek", SensorsOnly({"T", "RH", "BAT"}));
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    EXPECT_EQ(EventList.Count(), 0);
    EXPECT_TRUE(bNoShockData);
    EXPECT_FALSE(TRibbon::IsItemEnabled(h.Window->Ribbon->dxBarLargeShockView));
    EXPECT_TRUE(TRibbon::IsItemEnabled(h.Window->Ribbon->dxBarOverview));
}

TEST_F(OpenFile, AccelerationChannelsWithoutEventsStillMeanNoShockData)
{
    TJoltekFixture f = Recording();
    f.Channels({"ACC x", "ACC y", "ACC z", "T"});
    f.Row(0, {TCell::NoValue(), TCell::NoValue(), TCell::NoValue(), 20.0});
    const QString path = Save(Dir, "accnone.joltek", f);
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    EXPECT_EQ(EventList.Count(), 0);
    EXPECT_FALSE(bAccXPresent || bAccYPresent || bAccZPresent);
    EXPECT_TRUE(bNoShockData);
}

TEST_F(OpenFile, SensorsViewNeedsMoreThanBatteryAndMarker)
{
    const QString path = Save(Dir, "bm.joltek", SensorsOnly({"BAT", "Marker"}));
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    EXPECT_FALSE(TRibbon::IsItemEnabled(h.Window->Ribbon->dxBarOverview));
}

TEST_F(OpenFile, SecondFileReplacesTheFirst)
{
    const QString a = Save(Dir, "a.joltek", Shocks(4));
    const QString b = Save(Dir, "b.joltek", SensorsOnly({"T"}));
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(a), true);
    FilteredEventIDs = {0, 1};
    iSelectedEventID = 3;
    ASSERT_EQ(h.OpenThroughDialog(b), true);
    ExpectReadyState(h, "b.joltek");
    EXPECT_EQ(EventList.Count(), 0);
    ASSERT_EQ(SensorList.Count(), 1);
    EXPECT_EQ(SensorList[0].Name, "Temperature");
    EXPECT_TRUE(FilteredEventIDs.isEmpty());
    EXPECT_EQ(iSelectedEventID, 0);
}

// --- One load at a time -----------------------------------------------------------------

TEST_F(OpenFile, SecondOpenWhileLoadingIsRefused)
{
    const QString a = Save(Dir, "a.joltek", Shocks(50));
    const QString b = Save(Dir, "b.joltek", Shocks(2));
    TMainWindowHarness h;
    QSignalSpy ended(h.Window.get(), &TZulMainForm::LoadEnded);
    ASSERT_TRUE(h.Window->LoadingDisplay(a));
    ASSERT_TRUE(h.Window->IsLoading());

    // No source can start another load: not the dialog, the demo button, a direct call.
    h.Dialogs.QueueOpenFile(b);
    h.Window->actFileOpenExecute();
    h.Window->barbtnlrgOpenDemoFileClick();
    EXPECT_TRUE(h.Dialogs.OpenRequests.isEmpty());
    EXPECT_FALSE(h.Window->LoadingDisplay(b));
    EXPECT_FALSE(h.Window->LoadingDisplay(b, true));
    EXPECT_FALSE(h.Window->OpenZulFile(b));

    ASSERT_TRUE(ended.wait(30000));
    TMainWindowHarness::Spin(100);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_TRUE(ended.front().front().toBool());
    ExpectReadyState(h, "a.joltek");
    EXPECT_EQ(EventList.Count(), 50);
}

TEST_F(OpenFile, ReaderMessagesOutsideALoadAreIgnored)
{
    TMainWindowHarness h;
    QSignalSpy ended(h.Window.get(), &TZulMainForm::LoadEnded);
    for (int w : {READFILE_FINISHED, READFILE_FAILED, READFILE_PROGRESS})
        QCoreApplication::postEvent(h.Window.get(), new TReadFileThreadEvent(w, 0));
    TMainWindowHarness::Spin(100);
    EXPECT_TRUE(ended.isEmpty());
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    EXPECT_EQ(h.Window->FrontPage(), h.Window->WellcomePanel);
}

// --- Failures and closing during a load --------------------------------------------------

TEST_F(OpenFile, FailureInALoadStepEndsLikeARefusal)
{
    const QString path = Save(Dir, "a.joltek", Shocks(2));
    for (int iFailingStep = 1; iFailingStep <= 5; ++iFailingStep) {
        TMainWindowHarness h;
        QObject::connect(h.Window.get(), &TZulMainForm::LoadStepStarted, [&](int iStep) {
            if (iStep == iFailingStep)
                throw std::runtime_error("step failed");
        });
        EXPECT_EQ(h.OpenThroughDialog(path), false) << iFailingStep;
        ASSERT_EQ(h.Dialogs.Messages.size(), 1) << iFailingStep;
        EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(h.Dialogs.Messages[0].sText, "step failed");
        ExpectWelcomeState(h);
    }
}

// A recording big enough that its reader is still busy when the window closes.
QString BigFile(const TTempDir &dir)
{
    return Save(dir, "big.joltek", Shocks(20000, 10));
}

TEST_F(OpenFile, ClosingDuringTheReadStopsTheReader)
{
    const QString path = BigFile(Dir);
    TMainWindowHarness h;
    QSignalSpy ended(h.Window.get(), &TZulMainForm::LoadEnded);
    ASSERT_TRUE(h.Window->LoadingDisplay(path));
    ASSERT_TRUE(h.Window->IsReaderRunning());
    EXPECT_TRUE(h.Window->close());
    EXPECT_FALSE(h.Window->IsReaderRunning());
    const int events = EventList.Count();
    EXPECT_LT(events, 20000); // stopped part-way
    TMainWindowHarness::Spin(300);
    // Nothing was written after the reader stopped, and nothing was shown.
    EXPECT_EQ(EventList.Count(), events);
    EXPECT_TRUE(ended.isEmpty());
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    EXPECT_FALSE(h.Window->isVisible());
}

TEST_F(OpenFile, DestroyingTheWindowDuringTheReadStopsTheReader)
{
    const QString path = BigFile(Dir);
    TMainWindowHarness h;
    ASSERT_TRUE(h.Window->LoadingDisplay(path));
    h.Window.reset();
    const int events = EventList.Count();
    TMainWindowHarness::Spin(200);
    EXPECT_EQ(EventList.Count(), events);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

// Another process holds a lease on the file: opening it waits until the lease goes (up to
// the system's lease-break time), as a read from a share that no longer answers does.
class TLeasedFile
{
public:
    explicit TLeasedFile(const QString &sPath)
    {
        const QByteArray name = QFile::encodeName(sPath);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        FPid = ::fork();
        if (FPid == 0) {
            // Only what is safe after a fork: the lease, one byte to say so, then waiting.
            struct sigaction ignore {
            };
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGIO, &ignore, nullptr); // told that someone wants the file
            const int fd = ::open(name.constData(), O_RDONLY);
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char ok = '0';
        if (FPid > 0 && ::read(ready[0], &ok, 1) == 1)
            FHeld = ok == '1';
        ::close(ready[0]);
    }
    ~TLeasedFile()
    {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    bool Held() const { return FHeld; }

private:
    pid_t FPid = -1;
    bool FHeld = false;
};

TEST_F(OpenFile, ClosingDuringAStalledReadEndsAtOnce)
{
    const QString path = Save(Dir, "stalled.joltek", Shocks(2));
    TLeasedFile lease(path);
    if (!lease.Held())
        GTEST_SKIP() << "this file system gives no leases";
    TMainWindowHarness h;
    h.Dialogs.QueueOpenFile(path);
    h.Window->Ribbon->actFileOpen->trigger();
    TMainWindowHarness::Spin(300);
    ASSERT_TRUE(h.Window->IsReaderRunning());
    EXPECT_EQ(h.Window->pnlLoading->Message(), "Reading file data...");

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(h.Window->close());
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(h.Window->isVisible());
    EXPECT_FALSE(h.Window->IsReaderRunning());
    h.Window.reset();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

TEST_F(OpenFile, ClosingDuringTheLoadStepsWaitsForTheirEnd)
{
    const QString path = Save(Dir, "a.joltek", Shocks(2));
    TMainWindowHarness h;
    bool closedDuringSteps = true;
    QObject::connect(h.Window.get(), &TZulMainForm::LoadStepStarted, [&](int iStep) {
        if (iStep == 3)
            closedDuringSteps = h.Window->close();
    });
    EXPECT_EQ(h.OpenThroughDialog(path), true);
    EXPECT_FALSE(closedDuringSteps); // refused while the steps ran
    TMainWindowHarness::Spin(100);
    EXPECT_FALSE(h.Window->isVisible()); // and done once they ended
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

// --- Views after a load -------------------------------------------------------------------

TEST_F(OpenFile, ViewButtonsSwitchTheViews)
{
    const QString path = Save(Dir, "a.joltek", Shocks(3));
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    TZulMainForm &w = *h.Window;
    TMainRibbon &r = *w.Ribbon;

    // Report view: no docks, print and export without sub-menus.
    EXPECT_TRUE(r.barbtnlrgPrint->isHidden());
    EXPECT_FALSE(r.barbtnlrgPrintOnly->isHidden());
    EXPECT_FALSE(r.btngrpFiltering->isHidden());
    for (QDockWidget *d : w.Docks->All())
        EXPECT_TRUE(d->isHidden());

    r.dxBarLargeShockView->click();
    EXPECT_TRUE(r.actSetViewShock->isChecked());
    EXPECT_FALSE(r.actSetViewReport->isChecked());
    EXPECT_EQ(w.MainPanel->currentWidget(), w.MainShockPanel);
    EXPECT_TRUE(r.Ribbon()->IsContextVisible(TMainRibbon::CONTEXT_SHOCK_TOOLS));
    for (TRibbonGroup *g :
         {r.btngrpNavigator, r.btngrpLayout, r.btngrpShock, r.btngrpFilter, r.btngrpAlarm})
        EXPECT_FALSE(g->isHidden()) << g->objectName().toStdString();
    EXPECT_TRUE(r.btngrpFiltering->isHidden());
    EXPECT_FALSE(w.Docks->dxDockPanelNavigator->isHidden());
    EXPECT_FALSE(w.Docks->dxDockPanelMissionDetails->isHidden());
    EXPECT_TRUE(w.Docks->dxDockPanelSensorGridTemp->isHidden());
    EXPECT_FALSE(bJustLoaded);

    r.dxBarOverview->click();
    EXPECT_TRUE(r.actSetViewOverview->isChecked());
    EXPECT_FALSE(r.actSetViewShock->isChecked());
    EXPECT_EQ(w.MainPanel->currentWidget(), w.MainOverviewPanel);
    EXPECT_FALSE(r.Ribbon()->IsContextVisible(TMainRibbon::CONTEXT_SHOCK_TOOLS));
    EXPECT_TRUE(r.btngrpShock->isHidden());
    EXPECT_FALSE(r.btngrpAlarm->isHidden());
    EXPECT_FALSE(w.Docks->dxDockPanelSensorGridTemp->isHidden());
    EXPECT_FALSE(w.Docks->dxDockPanelSensorGridBattery->isHidden());

    r.dxBarReport->click();
    EXPECT_TRUE(r.actSetViewReport->isChecked());
    EXPECT_EQ(w.MainPanel->currentWidget(), w.ReportPanel);
    for (QDockWidget *d : w.Docks->All())
        EXPECT_TRUE(d->isHidden());
}

TEST_F(OpenFile, AnotherLoadClosesTheViewsFirst)
{
    const QString a = Save(Dir, "a.joltek", Shocks(3));
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(a), true);
    h.Window->actSetViewShockExecute();
    ASSERT_TRUE(h.Window->LoadingDisplay(a));
    TZulMainForm &w = *h.Window;
    for (QDockWidget *d : w.Docks->All())
        EXPECT_TRUE(d->isHidden());
    for (TRibbonGroup *g : {w.Ribbon->btngrpNavigator, w.Ribbon->btngrpView, w.Ribbon->btngrpLayout,
                            w.Ribbon->btngrpFiltering, w.Ribbon->btngrpShock,
                            w.Ribbon->btngrpFilter, w.Ribbon->btngrpAlarm})
        EXPECT_TRUE(g->isHidden()) << g->objectName().toStdString();
    EXPECT_FALSE(TRibbon::IsItemEnabled(w.Ribbon->dxBarReport));
    EXPECT_FALSE(TRibbon::IsItemEnabled(w.Ribbon->barbtnlrgPrint));
    EXPECT_EQ(h.WaitForLoadEnd(), true);
}

} // namespace
