// Decisions of a load that need no window, and how failures are described.

#include "TDialogs.h"
#include "TScriptedDialogs.h"
#include "TZulApplication.h"
#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uLoadRules.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uSettingsFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Channels by name, each with one sample; a name ending in "-" has none.
TSensorList Sensors(const QStringList &Names)
{
    TSensorList l;
    for (QString n : Names) {
        const bool bEmpty = n.endsWith(u'-');
        if (bEmpty)
            n.chop(1);
        TSensor &s = l.Add(n);
        if (!bEmpty)
            s.AddValues(45000.0, 1.0f);
    }
    return l;
}

TEST(SensorsViewAvailability, DependsOnTheChannelsThatHoldSamples)
{
    struct Case {
        QStringList names;
        bool bAvailable;
    };
    const Case cases[] = {
        {{}, false},
        {{"Battery"}, false},
        {{"Marker"}, false},
        {{"Temperature"}, true},
        {{"Battery", "Marker"}, false},
        {{"Marker", "Battery"}, false},
        {{"Battery", "Battery"}, true},
        {{"Battery", "Temperature"}, true},
        {{"Battery", "Marker", "Battery"}, true},
        {{"Battery", "Marker", "RH"}, true},
        // A damaged file: channels declared, none of their samples kept.
        {{"Temperature-"}, false},
        {{"Temperature-", "RH-", "Pressure-", "Light-"}, false},
        {{"Battery", "Temperature-", "RH-"}, false},
        {{"Battery", "Marker", "RH-"}, false},
        {{"Temperature-", "RH"}, true},
        {{"Battery-", "Marker-", "Temperature"}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsSensorsViewAvailable(Sensors(c.names)), c.bAvailable)
            << c.names.join(",").toStdString();
}

TEventList EventsOfSizes(std::initializer_list<int> Sizes, bool bValidCreator = true)
{
    TEventList l;
    l.ValidCreator = bValidCreator;
    for (int n : Sizes) {
        l.NewEvent();
        for (int i = 0; i < n; ++i)
            l.AddValues(i, 1, 2, 3);
    }
    return l;
}

TEST(LoadedFileCheck, CreatorAndEventLength)
{
    EXPECT_EQ(CheckLoadedFile(EventsOfSizes({}, false)), TFileVerdict::InvalidCreator);
    EXPECT_EQ(CheckLoadedFile(EventsOfSizes({30000}, false)), TFileVerdict::InvalidCreator);
    EXPECT_EQ(CheckLoadedFile(EventsOfSizes({})), TFileVerdict::Accepted);
    EXPECT_EQ(CheckLoadedFile(EventsOfSizes({1, 25000, 3})), TFileVerdict::Accepted);
    EXPECT_EQ(CheckLoadedFile(EventsOfSizes({1, 25001, 3})), TFileVerdict::EventTooLong);
    EXPECT_EQ(CheckLoadedFile(EventsOfSizes({5, 2, 25001})), TFileVerdict::EventTooLong);
}

TEST(MissionDefaults, DashesAndTheDefaultLevels)
{
    TMissionData m = TMissionData();
    m.sID = "X";
    m.sZulType = "ZUL700";
    m.adxl_level_on = 2;
    m.adxl_level_off = 1;
    ApplyMissionDefaults(m);
    EXPECT_EQ(m.sID, "-");
    EXPECT_EQ(m.sTitle, "-");
    EXPECT_EQ(m.sOperator, "-");
    EXPECT_FLOAT_EQ(m.adxl_level_on, 6.0f);
    EXPECT_FLOAT_EQ(m.adxl_level_off, 6.0f);
    EXPECT_EQ(m.sZulType, "ZUL700");
    EXPECT_FALSE(m.bValid);
}

TEST(Exceptions, DescribedByMessageOrCode)
{
    const auto describe = [](auto e) { return DescribeException(std::make_exception_ptr(e)); };
    EXPECT_EQ(describe(EZul(ERR_FILE_OPEN, "cannot open")), "cannot open");
    EXPECT_EQ(describe(EZul(ERR_READ_TERMINATED)), "Error 3");
    EXPECT_EQ(describe(std::runtime_error("disk full")), "disk full");
    EXPECT_EQ(describe(std::runtime_error("")), "Unknown error");
    EXPECT_EQ(describe(42), "Unknown error");
    EXPECT_EQ(DescribeException(nullptr), "Unknown error");
}

TEST(Exceptions, ReportedInTheErrorBoxOfTheCurrentDialogs)
{
    TScriptedDialogs dialogs;
    TDialogsScope scope(dialogs);
    TZulApplication::ReportException(std::make_exception_ptr(std::runtime_error("boom")));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Kind, TMsgKind::Error);
    EXPECT_EQ(dialogs.Messages[0].sText, "boom");
}

TEST(SettingsFolder, CreatedOnDemandWithATrailingSeparator)
{
    QTemporaryDir dir;
    const QString wanted = dir.filePath("ZUL/settings");
    SetSettingsFolderOverride(wanted);
    const QString folder = GetSettingsFolder();
    SetSettingsFolderOverride(QString());
    EXPECT_EQ(folder, QDir::toNativeSeparators(wanted) + QDir::separator());
    EXPECT_TRUE(QFileInfo(wanted).isDir());
}

TEST(SettingsFolder, EmptyWhenItCannotBeMade)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SetSettingsFolderOverride(dir.filePath("file/settings"));
    const QString folder = GetSettingsFolder();
    SetSettingsFolderOverride(QString());
    EXPECT_TRUE(folder.isEmpty());
}

TEST(SettingsFolder, DefaultsToTheDocumentsFolder)
{
    // A home of our own, so that the user's documents stay untouched.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME"),
                     oldOverride = qgetenv("ARDEVO_SETTINGS_FOLDER");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(".config").toLocal8Bit());
    qunsetenv("ARDEVO_SETTINGS_FOLDER");
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = GetSettingsFolder();
    qputenv("HOME", oldHome);
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    if (!oldOverride.isNull())
        qputenv("ARDEVO_SETTINGS_FOLDER", oldOverride);
    ASSERT_FALSE(docs.isEmpty());
    EXPECT_TRUE(docs.startsWith(home.path()));
    EXPECT_EQ(QDir(folder).absolutePath(), QDir(docs + "/ZUL/settings").absolutePath());
    EXPECT_TRUE(QFileInfo(docs + "/ZUL/settings").isDir());
}

TEST(SettingsFolder, EnvironmentVariablePointsElsewhere)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("ARDEVO_SETTINGS_FOLDER");
    qputenv("ARDEVO_SETTINGS_FOLDER", dir.filePath("s").toLocal8Bit());
    const QString folder = GetSettingsFolder();
    old.isNull() ? qunsetenv("ARDEVO_SETTINGS_FOLDER") : qputenv("ARDEVO_SETTINGS_FOLDER", old);
    EXPECT_EQ(QDir(folder).absolutePath(), QDir(dir.filePath("s")).absolutePath());
}

TEST(ForceFolderTest, TrimsAndRefusesEmptyPaths)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ForceFolder(""));
    EXPECT_FALSE(ForceFolder("   "));
    EXPECT_TRUE(ForceFolder("  " + dir.filePath("a/b/c") + " "));
    EXPECT_TRUE(QFileInfo(dir.filePath("a/b/c")).isDir());
    EXPECT_TRUE(ForceFolder(dir.filePath("a/b/c"))); // already there
}

} // namespace

TEST(DamagedFileMessage, NamesTheFileAndSaysWhatIsShown)
{
    EXPECT_EQ(DamagedFileMessage(QStringLiteral("C:\\Data\\trip 7.joltek")),
              QStringLiteral("The file \"C:\\Data\\trip 7.joltek\" is damaged: its data breaks off "
                             "part-way.\r\n\r\nOnly the data recorded up to the break is shown."));
}
