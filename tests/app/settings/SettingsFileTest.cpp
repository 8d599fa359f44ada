// "settings.ini": written at shutdown, read at start-up, through the document's state.

#include "TBackstageView.h"
#include "TClientDataSet.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TLoadedTables.h"
#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "TPictureBox.h"
#include "TPointSeries.h"
#include "TRibbon.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "support/MainWindowHarness.h"
#include "support/OptionsPage.h"
#include "support/TestRecording.h"
#include "uGlobalSharedVariables.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// What a first run writes, section by section in write order, with the first-run values.
const char *const FirstRunFile = R"([General Settings]
Sync Confirmations=1
Shock Chart Point Absorption=1

[Date]
Date Format=0

[Company]
Name=Zul

[File&Folder]
Default File Filter=0

[Alarm]
Active=0
Load Acc. from File=1
Acc. Min=-6
Acc. Max=6
Temp. Min=0
Temp. Max=36
Pressure Min=0
Pressure Max=1000
RH Min=20
RH Max=60
Light Min=0
Light Max=1000
Battery Min=3
Battery Max=5
A1 Min=0
A1 Max=1000
A2 Min=0
A2 Max=1000
A3 Min=0
A3 Max=1000
A4 Min=0
A4 Max=1000

[Value Decimal Formats]
Time=3
Acceleration=3
DBC=0
Intesity=2
Temperature=2
Humidity=2
Pressure=2
Light=0
Battery=2
A1=6
A2=6
A3=6
A4=6

[Colors]
Acc. X Series=clBlue
Acc. Y Series=clRed
Acc. Z Series=clGreen
Acc. Total Series=clBlack
Sensors Left Inner=clBlack
Sensors Left Outer=clRed
Sensors Right Inner=clBlue
Sensors Right Outer=clGreen
Temperature=clRed
Temperature P=clMaroon
Temperature RH=clFuchsia
Humidity=clBlue
Pressure=clGreen
Light=clOlive
Battery=clNavy
A1=clBlack
A2=clPurple
A3=clGray
A4=clSkyBlue

[Analog Settings]
A1 Name=A1
A2 Name=A2
A3 Name=A3
A4 Name=A4

[Shock Events Chart]
Indicator Visibility=1
Axis Zoom Lock=1

[Selected Shock Event Chart]
HP Filtering=0
Table Visibility=0
Total Series Visibility=0
X Series Visibility=1
Y Series Visibility=1
Z Series Visibility=1
Points Visibility=1
Nearest Visibility=0
Indicator Visibility=1
Indicator Lock=1
Axis Zoom Lock=1

[Sensors Chart]
Nearest Visibility=0
Points Visibility=1
Indicator Visibility=1
Indicator Lock=1
Right Outer Axis Zoom Lock=1
Right Inner Axis Zoom Lock=1
Left Outer Axis Zoom Lock=1
Left Inner Axis Zoom Lock=1

[Most Important Events]
Order By=0
)";

// An unopenable file reads as empty text, so a missing settings.ini fails the comparisons with the
// expected text. The bytes are decoded as UTF-8.
QString ReadText(const QString &sPath)
{
    QFile f(sPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Truncate makes a shorter text replace all of an earlier, longer file. A failed ASSERT ends only
// this helper.
void WriteText(const QString &sPath, const QByteArray &Text)
{
    QFile f(sPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Text);
}

// A window on a settings folder of its own; closing it runs the shutdown.
struct TRun {
    // The harness builds the main window on the given settings folder, so each test reads and
    // writes its own settings.ini and logos.
    explicit TRun(const QString &sFolder) : H(TMainWindowHarness::TOptions::InFolder(sFolder)) {}
    TZulMainForm &W() { return *H.Window; }
    // The files are written only by this shutdown, so a test must close the window before reading
    // them.
    void Close() { H.Window->close(); }
    TMainWindowHarness H;
};

} // namespace

// An empty folder is a first run. The inner braces destroy the window before the file is read.
// Comparing line by line makes a failure name the first line that differs.
TEST(SettingsFile, AFirstRunWritesEveryKeyInOrderWithItsFirstRunValue)
{
    QTemporaryDir folder;
    {
        TRun run(folder.path());
        run.Close();
    }
    const QStringList written = ReadText(folder.filePath("settings.ini")).split(u'\n');
    const QStringList expected = QString::fromUtf8(FirstRunFile).split(u'\n');
    // When the line counts differ, the whole written file is printed to show where.
    ASSERT_EQ(written.size(), expected.size())
        << ReadText(folder.filePath("settings.ini")).toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
    // The built-in logos are there too.
    EXPECT_TRUE(QFile::exists(folder.filePath("Company-Logo.png")));
    EXPECT_TRUE(QFile::exists(folder.filePath("Report-Logo.png")));
}

// Clicking the box changes only the control. The file still matches a first run byte for byte, and
// the next run shows the box unchecked.
TEST(SettingsFile, TheStatisticsChoiceIsOfferedButNeitherKeptNorWritten)
{
    QTemporaryDir folder;
    {
        TRun run(folder.path());
        QCheckBox *statistics = run.W().Backstage->Options->chboxStatisticsCollection;
        EXPECT_EQ(statistics->text(), QStringLiteral("Allow collection of anonymous statistics"));
        EXPECT_FALSE(statistics->isChecked());
        statistics->click();
        EXPECT_TRUE(statistics->isChecked());
        run.Close();
    }
    // The file is the one a first run writes: nothing of the choice in it.
    EXPECT_EQ(ReadText(folder.filePath("settings.ini")), QString::fromUtf8(FirstRunFile));
    TRun again(folder.path());
    EXPECT_FALSE(again.W().Backstage->Options->chboxStatisticsCollection->isChecked());
}

// Each change edits only the first occurrence of its text. Keys that share a name across sections,
// such as Light or Indicator Visibility, are therefore picked out by their order in the text or by
// including the section header.
TEST(SettingsFile, EveryValueReadReachesItsStateAndIsWrittenBackInPlace)
{
    QTemporaryDir folder;
    QString text = QString::fromUtf8(FirstRunFile);
    const std::pair<const char *, const char *> changes[] = {
        {"Sync Confirmations=1", "Sync Confirmations=0"},
        {"Date Format=0", "Date Format=11"},
        {"Name=Zul", "Name=Brennadix Freight"},
        {"Default File Filter=0", "Default File Filter=1"},
        {"Active=0", "Active=1"},
        {"Load Acc. from File=1", "Load Acc. from File=0"},
        {"Acc. Max=6", "Acc. Max=7.25"},
        {"Temp. Min=0", "Temp. Min=-10.5"},
        {"Battery Min=3", "Battery Min=2.5"},
        {"A3 Max=1000", "A3 Max=12"},
        {"Time=3", "Time=7"},
        {"DBC=0", "DBC=1"},
        {"Light=0", "Light=9"},
        {"A4=6", "A4=12"},
        {"Acc. Y Series=clRed", "Acc. Y Series=clTeal"},
        {"Sensors Right Outer=clGreen", "Sensors Right Outer=$00123456"},
        {"Light=clOlive", "Light=clMoneyGreen"},
        {"A2 Name=A2", "A2 Name=Door"},
        {"[Shock Events Chart]\nIndicator Visibility=1",
         "[Shock Events Chart]\nIndicator Visibility=0"},
        {"Total Series Visibility=0", "Total Series Visibility=1"},
        {"HP Filtering=0", "HP Filtering=1"},
        {"Left Inner Axis Zoom Lock=1", "Left Inner Axis Zoom Lock=0"},
        {"Order By=0", "Order By=4"},
    };
    // The ASSERT stops the test before indexOf could return -1 and replace at a wrong position.
    for (const auto &[from, to] : changes) {
        ASSERT_TRUE(text.contains(QString::fromUtf8(from))) << from;
        text.replace(text.indexOf(QString::fromUtf8(from)), qstrlen(from), QString::fromUtf8(to));
    }
    // A key of another program stays where it is.
    text.replace(QStringLiteral("[Company]\n"), QStringLiteral("[Company]\nLegacy=kept\n"));
    // The cards' layout is chosen for one run: a key an earlier version wrote is neither read
    // nor rewritten.
    text.replace(QStringLiteral("Shock Chart Point Absorption=1\n"),
                 QStringLiteral("Shock Chart Point Absorption=1\nCards Display Mode=1\n"));
    WriteText(folder.filePath("settings.ini"), text.toUtf8());
    {
        TRun run(folder.path());
        TDocument *doc = run.W().Document;
        const TDisplayOptions &o = doc->Options();
        EXPECT_FALSE(o.bSyncConfirmations);
        // The file stores choices, not the texts: Date Format=11 must read as this pattern.
        // Further down, Time=7 must read as "0.0" and A4=12 as six decimals.
        EXPECT_EQ(o.sDateFormat, QStringLiteral("dd.mm.yyyy"));
        EXPECT_EQ(o.sCompanyName, QStringLiteral("Brennadix Freight"));
        EXPECT_EQ(o.iDefFileFilter, 1);
        EXPECT_EQ(o.iCardsDisplayMode, 0);
        EXPECT_FALSE(o.bLoadAccAlarmFromFile);
        EXPECT_EQ(o.sTimeDec, QStringLiteral("0.0"));
        EXPECT_EQ(o.sToTDec, QStringLiteral("0.#"));
        EXPECT_EQ(o.sLiDec, QStringLiteral("0.000"));
        EXPECT_EQ(o.AnalogDec[3], QStringLiteral("0.000000"));
        EXPECT_EQ(o.ShockCurveColors[1], clTeal);
        // A "$" value is a literal colour number and is kept exactly.
        EXPECT_EQ(o.SensorsAxisColors[3], TColor(0x00123456));
        // The second Light key, the one in [Colors], sets the light sensor's colour, not a decimal
        // format.
        EXPECT_EQ(o.SensorColors[size_t(TChannelKind::Light)], clMoneyGreen);
        EXPECT_EQ(o.AnalogNames[1], QStringLiteral("Door"));
        EXPECT_EQ(o.iOrderBy, 4);
        const TAlarmLimits &a = doc->Alarms();
        EXPECT_TRUE(a.bActive);
        EXPECT_EQ(a[TAlarmPair::Acc].dMax, 7.25);
        EXPECT_EQ(a[TAlarmPair::Temp].dMin, -10.5);
        EXPECT_EQ(a[TAlarmPair::Bat].dMin, 2.5);
        EXPECT_EQ(a[TAlarmPair::A3].dMax, 12);
        const TChartToggles &t = doc->Toggles();
        EXPECT_FALSE(t.bShockEventsIndicator);
        EXPECT_TRUE(t.bShockShowTotal);
        EXPECT_FALSE(t.bSensorsZoomLockLeftInner);

        // The controls show what was read, the actions ran.
        TZulMainForm &w = run.W();
        // Reading must also set the controls and run the linked actions, not only fill the
        // document's state.
        EXPECT_EQ(w.Options->cmbSettingsDateTimeFormat->currentText(),
                  QStringLiteral("dd.mm.yyyy"));
        EXPECT_EQ(w.Options->cxComboSettingsCardsDisplayMode->currentIndex(), 0);
        EXPECT_TRUE(w.Ribbon->actAlarmSet->isChecked());
        // The spin box requested with false shows the Temp value read, -10.5.
        EXPECT_EQ(w.Ribbon->AlarmSpin(TAlarmPair::Temp, false)->value(), -10.5);
        QAction *indicator = w.MainShockPanel->SelectedEvent->actShockEventsToolsIndicator;
        EXPECT_FALSE(indicator->isChecked());
        // While unchecked, the indicator action's text offers to show the indicator.
        EXPECT_EQ(indicator->text(), QStringLiteral("Show Indicator"));
        EXPECT_TRUE(w.MainShockPanel->SelectedEvent->actShockShowTotal->isChecked());
        run.Close();
    }
    // Written back as read, in place; the switch that is never read goes back to 0.
    QString expected = text;
    expected.replace(QStringLiteral("HP Filtering=1"), QStringLiteral("HP Filtering=0"));
    const QStringList lines = ReadText(folder.filePath("settings.ini")).split(u'\n');
    const QStringList want = expected.split(u'\n');
    ASSERT_EQ(lines.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        EXPECT_EQ(lines[i], want[i]) << "line " << i + 1;
}

// Each case spoils some keys and keeps others valid. The spoiled keys take the defaults used when
// a key is absent, which differ from the first-run values.
TEST(SettingsFile, BadValuesFallBackToTheirDefaultAndCostNothingElse)
{
    const struct {
        const char *sName;
        QByteArray Content;
    } cases[] = {
        {"unreadable numbers",
         "[Alarm]\r\nTemp. Min=abc\r\nTemp. Max=1e999\r\nRH Min=\r\nAcc. Max=8\r\n"
         "[Date]\r\nDate Format=20\r\n[Colors]\r\nA4=clNoSuchColour\r\nA3=clGray\r\n"
         "[Most Important Events]\r\nOrder By=-1\r\n[General Settings]\r\n"
         "Cards Display Mode=2\r\n[Value Decimal Formats]\r\nTime=13\r\n"
         "DBC=2\r\n"},
        {"garbage",
         QByteArray("\x00\xff\xfe[[[]]]==\n\n=\n[Alarm\nAcc. Max=8\n", 30) +
             "\n[Alarm]\nAcc. Max=8\n[Colors]\nA3=clGray\n[Value Decimal Formats]\nDBC=2\n"},
        {"huge values", "[Alarm]\nTemp. Min=" + QByteArray(100000, '9') +
                            "\nAcc. Max=8\n[Colors]\nA3=" + QByteArray(100000, 'c') +
                            "\nA3=clGray\n[Value Decimal Formats]\nDBC=2\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        // Each case gets a fresh folder, so no settings carry over from one case to the next.
        QTemporaryDir folder;
        WriteText(folder.filePath("settings.ini"), c.Content);
        TRun run(folder.path());
        TDocument *doc = run.W().Document;
        // Defaults of a file lacking the key, not first-run values.
        EXPECT_EQ(doc->Alarms()[TAlarmPair::Temp].dMin, -4);
        EXPECT_EQ(doc->Alarms()[TAlarmPair::Temp].dMax, 40);
        EXPECT_EQ(doc->Alarms()[TAlarmPair::RH].dMin, 30);
        EXPECT_EQ(doc->Options().sDateFormat, QStringLiteral("yy-mm-dd"));
        EXPECT_EQ(doc->Options().iOrderBy, 0);
        EXPECT_EQ(doc->Options().iCardsDisplayMode, 0);
        EXPECT_EQ(doc->Options().sTimeDec, QStringLiteral("0.###"));
        EXPECT_EQ(doc->Options().AnalogNames[2], QStringLiteral("A3"));
        // The good ones around them are read.
        EXPECT_EQ(doc->Alarms()[TAlarmPair::Acc].dMax, 8);
        EXPECT_EQ(doc->Options().sToTDec, QStringLiteral("0.##"));
        if (std::string(c.sName) != "huge values") {
            EXPECT_EQ(doc->Options().SensorColors[size_t(TChannelKind::A3)], clGray);
            EXPECT_EQ(doc->Options().SensorColors[size_t(TChannelKind::A4)], clSkyBlue);
        }
        run.Close();
    }
}

// A pattern picked with no file open is kept, and the tables show it once a file is loaded. A
// later change reaches the loaded tables at once.
TEST(SettingsFile, ADatePatternChangeReachesTablesAndAxesOnlyWithAFile)
{
    QTemporaryDir folder;
    TTempDir dir;
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}};
    r.Channels["T"] = {{0, 20}, {300, 21}};
    const QString path = r.Save(dir, QStringLiteral("a.joltek"));
    TRun run(folder.path());
    TZulMainForm &w = run.W();
    // Without a file only the pattern and the axes change.
    w.Options->cmbSettingsDateTimeFormat->setCurrentText(QStringLiteral("dd.mm.yyyy"));
    // Opening through the dialog runs the same load path the user does and returns whether it
    // succeeded.
    ASSERT_EQ(run.H.OpenThroughDialog(path), true);
    TClientDataSet *events = w.Tables->CLDS;
    events->First();
    // 45398.25 + 100 s: 2024-04-16 06:01:40.
    EXPECT_EQ(events->FieldByName("Timestamp")->DisplayText(),
              QStringLiteral("16.04.2024 06:01:40.0"));
    // A change after loading must reach the loaded table straight away, with no reload.
    w.Options->cmbSettingsDateTimeFormat->setCurrentText(QStringLiteral("yyyy-mm-dd"));
    events->First();
    EXPECT_EQ(events->FieldByName("Timestamp")->DisplayText(),
              QStringLiteral("2024-04-16 06:01:40.0"));
    // The top ten starts with the stronger event, at 200 s, and shows no milliseconds.
    w.Tables->ClientDataSet1->First();
    EXPECT_EQ(w.Tables->ClientDataSet1->FieldByName("Timestamp")->DisplayText(),
              QStringLiteral("2024-04-16 06:03:20"));
}

// The DBC pattern is set before loading, which gives ToT one decimal in the labels written by the
// load.
TEST(SettingsFile, AToTOrIoTPatternChangeLeavesTheTotalsOnlyInThePointLabels)
{
    QTemporaryDir folder;
    TTempDir dir;
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}};
    const QString path = r.Save(dir, QStringLiteral("a.joltek"));
    TRun run(folder.path());
    TZulMainForm &w = run.W();
    TPointSeries *s = w.MainShockPanel->EventsChart->Series1;
    ChooseOnOptionsPage(w, w.Options->cmbSettingsDBCDec, QStringLiteral("0.0"));
    ASSERT_EQ(run.H.OpenThroughDialog(path), true);
    QTest::mouseClick(w.Ribbon->dxBarLargeShockView, Qt::LeftButton);
    ASSERT_TRUE(w.Ribbon->actSetViewShock->isChecked());
    // A load writes totals and maxima. Three samples of 7 g, 1 ms apart: ToT 2 ms, IoT
    // 2 * 6 g·ms, each in one run.
    EXPECT_EQ(s->Label(0), QStringLiteral("2.0 (2.0) - 12 (12)"));

    // A pattern change rebuilds each label from the totals alone and drops the bracketed maxima.
    // The stronger second event gives an IoT of 14.
    ChooseOnOptionsPage(w, w.Options->cmbSettingsDBCDec, QStringLiteral("0.00"));
    EXPECT_EQ(s->Label(0), QStringLiteral("2.00 - 12"));
    EXPECT_EQ(s->Label(1), QStringLiteral("2.00 - 14"));
    // IntDec controls the IoT number separately, so only the right-hand number gains a decimal.
    ChooseOnOptionsPage(w, w.Options->cmbSettingsIntDec, QStringLiteral("0.0"));
    EXPECT_EQ(s->Label(0), QStringLiteral("2.00 - 12.0"));
    EXPECT_EQ(s->Label(1), QStringLiteral("2.00 - 14.0"));
}

// A picked JPEG is shown at its own size and saved at shutdown as Company-Logo.png, and the next
// run loads it back.
TEST(SettingsFile, APickedLogoIsSavedAsPngAndComesBack)
{
    QTemporaryDir folder, pictures;
    QImage jpeg(40, 20, QImage::Format_RGB32);
    jpeg.fill(QColor(0, 0, 255));
    const QString jpegPath = pictures.filePath("logo.jpg");
    ASSERT_TRUE(jpeg.save(jpegPath, "JPG"));
    {
        TRun run(folder.path());
        run.H.Dialogs.QueueOpenFile(jpegPath);
        // A double-click on the logo opens the file dialog, which the harness answers with the
        // queued JPEG path.
        emit run.W().Options->cxImageCompanyLogo->DoubleClicked();
        EXPECT_EQ(run.W().Options->cxImageCompanyLogo->Picture().size(), QSize(40, 20));
        run.Close();
    }
    QImage back;
    ASSERT_TRUE(back.load(folder.filePath("Company-Logo.png"), "PNG"));
    EXPECT_EQ(back.size(), QSize(40, 20));
    TRun again(folder.path());
    EXPECT_EQ(again.W().Options->cxImageCompanyLogo->Picture().size(), QSize(40, 20));
    again.Close();
}

// At start-up, a Report-Logo.png that cannot be decoded produces a message naming the file. The
// shutdown leaves its bytes untouched.
TEST(SettingsFile, ALogoThatCannotBeReadIsReportedAndLeftAlone)
{
    QTemporaryDir folder;
    WriteText(folder.filePath("Report-Logo.png"), "not a picture");
    {
        TRun run(folder.path());
        ASSERT_FALSE(run.H.Dialogs.Messages.isEmpty());
        EXPECT_TRUE(run.H.Dialogs.Messages.back().sText.contains("Report-Logo.png"));
        run.Close();
    }
    EXPECT_EQ(ReadText(folder.filePath("Report-Logo.png")), QStringLiteral("not a picture"));
    // The other logo and the settings are saved all the same.
    EXPECT_TRUE(QFile::exists(folder.filePath("Company-Logo.png")));
    EXPECT_TRUE(QFile::exists(folder.filePath("settings.ini")));
}

// The dump tool is a separate program next to the test binary. With --settings it takes the analog
// names from that folder's settings.ini and must write nothing there.
TEST(SettingsFile, TheDumpToolReadsASettingsFolderFirstAndWritesNothingIntoIt)
{
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/joltek-dump");
    ASSERT_TRUE(QFile::exists(exe));
    QTemporaryDir settings, empty;
    TTempDir dir;
    TTestRecording r;
    r.Events = {{100, 7}};
    r.Channels["A1"] = {{0, 1}, {300, 2}};
    const QString file = r.Save(dir, QStringLiteral("a.joltek"));
    const QByteArray ini = "[Analog Settings]\nA1 Name=Door\n";
    WriteText(settings.filePath("settings.ini"), ini);

    // The process gets the test's own environment. The exit code is returned even if the wait
    // times out, and that timeout is reported by the EXPECT.
    const auto run = [&](const QStringList &Args, QByteArray *pOut) {
        QProcess p;
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(exe, Args);
        EXPECT_TRUE(p.waitForFinished(60000));
        if (pOut)
            *pOut = p.readAllStandardOutput();
        return p.exitCode();
    };
    QByteArray out;
    // A1 Name=Door must replace the channel's name in the table output.
    EXPECT_EQ(run({"--settings", settings.path(), "--tables", file}, &out), 0);
    EXPECT_TRUE(out.contains("\"Door\"")) << out.left(400).toStdString();
    // The tool must leave settings.ini byte for byte as written and must not add logos or any
    // other files.
    EXPECT_EQ(ReadText(settings.filePath("settings.ini")), QString::fromUtf8(ini));
    EXPECT_EQ(QDir(settings.path()).entryList(QDir::Files), QStringList{"settings.ini"});
    // Without the option the channel keeps its own name.
    EXPECT_EQ(run({"--tables", file}, &out), 0);
    EXPECT_FALSE(out.contains("\"Door\""));
    // A folder without settings.ini.
    EXPECT_EQ(run({"--settings", empty.path(), "--tables", file}, nullptr), 2);
}
