// The files of the settings folder on a full disk and in a read-only folder: what the user
// had stays byte for byte, and each failed file is named in a box with the system's reason.
// The window is the one main() makes; the user clicks the ribbon and closes the window.
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "support/DiskFiles.h"
#include "support/FileAccessRules.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowHarness.h"
#include "support/ShownMessages.h"
#include "support/TestRecording.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace
{

// Every file of the folder with its bytes.
std::map<QString, QByteArray> FolderFiles(const QString &sFolder)
{
    std::map<QString, QByteArray> files;
    for (const QString &name :
         QDir(sFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        files[name] = FileBytes(sFolder + QLatin1Char('/') + name);
    return files;
}

// Whether a box names sFile of the folder and gives sReason.
bool DiskBoxTold(const TScriptedDialogs &Dialogs, const QString &sPath, const QString &sReason)
{
    for (const auto &m : Dialogs.Messages)
        if (m.Kind == TMsgKind::Error && m.sText.contains(QDir::toNativeSeparators(sPath)) &&
            m.sText.contains(sReason))
            return true;
    return false;
}

// The two ways a write fails: the disk is full (here: no file may grow), or the folder is
// read-only (for an ordinary user).
struct TDiskFailure {
    const char *sName;
    const char *sReason;
    std::function<void(const QString &sFolder, const std::function<void()> &Run)> Around;
};

const TDiskFailure DiskFailures[] = {
    {"a full disk", "File too large",
     [](const QString &, const std::function<void()> &Run) {
         TFileSizeLimit limit(0);
         Run();
     }},
    {"a read-only folder", "Permission denied",
     [](const QString &sFolder, const std::function<void()> &Run) {
         QFile::setPermissions(sFolder, QFile::ReadOwner | QFile::ExeOwner);
         {
             TFileAccessAsUser asUser;
             Run();
         }
         QFile::setPermissions(sFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
     }},
};

// A settings folder as a first run and one open leave it: settings, logos, layouts, lists.
void DiskFirstRun(const QString &sFolder, const QString &sRecording)
{
    TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(sFolder));
    ASSERT_EQ(h.OpenThroughDialog(sRecording), true);
    h.Window->Ribbon->Button(QStringLiteral("dxBarSaveUserLayout"))->click();
    h.Window->close();
    ASSERT_TRUE(h.Dialogs.Messages.isEmpty()) << AllMessageTexts(h.Dialogs);
}

TTestRecording DiskRecording()
{
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}};
    r.Channels["T"] = {{0, 20}, {300, 21}};
    return r;
}

} // namespace

// At close the program writes the settings, the recent lists and both logos; each one that
// fails is named with its reason, and none replaces what the user had.
TEST(WritesOnAFullDisk, FilesWrittenAtCloseStayAsTheyWereAndEachFailureIsShown)
{
    for (const TDiskFailure &failure : DiskFailures) {
        SCOPED_TRACE(failure.sName);
        TTempDir settings, data;
        const QString recording = DiskRecording().Save(data, "first.joltek");
        DiskFirstRun(settings.Folder(), recording);
        const auto before = FolderFiles(settings.Folder());
        for (const char *name : {"settings.ini", "recentdocuments.ini", "Company-Logo.png",
                                 "Report-Logo.png", "user-layout.ini"})
            ASSERT_TRUE(before.count(name)) << name;

        TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(settings.Folder()));
        // Something to save: another recording in the list and another company name.
        ASSERT_EQ(h.OpenThroughDialog(DiskRecording().Save(data, "second.joltek")), true);
        QLineEdit *name = h.Window->Options->cxTextEditCompanyName;
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, u"Zul Cargo"_qs);
        h.Dialogs.Clear();
        failure.Around(settings.Folder(), [&] { h.Window->close(); });

        EXPECT_EQ(FolderFiles(settings.Folder()), before);
        for (const char *file :
             {"settings.ini", "recentdocuments.ini", "Company-Logo.png", "Report-Logo.png"})
            EXPECT_TRUE(DiskBoxTold(h.Dialogs, settings.Path(file), failure.sReason))
                << file << "\n"
                << AllMessageTexts(h.Dialogs);
    }
}

// "Layout" > "Save" over a saved layout.
TEST(WritesOnAFullDisk, ASavedLayoutStaysWhenSavingItAgainFails)
{
    for (const TDiskFailure &failure : DiskFailures) {
        SCOPED_TRACE(failure.sName);
        TTempDir settings, data;
        DiskFirstRun(settings.Folder(), DiskRecording().Save(data, "r.joltek"));
        const QString layout = settings.Path("user-layout.ini");
        const QByteArray saved = FileBytes(layout);
        ASSERT_FALSE(saved.isEmpty());

        TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(settings.Folder()));
        ASSERT_EQ(h.OpenThroughDialog(data.Path("r.joltek")), true);
        h.Window->actSetViewOverviewExecute();
        h.Dialogs.Clear();
        QToolButton *save = h.Window->Ribbon->Button(QStringLiteral("dxBarSaveUserLayout"));
        failure.Around(settings.Folder(), [&] { QTest::mouseClick(save, Qt::LeftButton); });
        EXPECT_EQ(FileBytes(layout), saved);
        ASSERT_EQ(h.Dialogs.Messages.size(), 1) << AllMessageTexts(h.Dialogs);
        EXPECT_TRUE(DiskBoxTold(h.Dialogs, layout, failure.sReason)) << AllMessageTexts(h.Dialogs);
        EXPECT_EQ(QDir(settings.Folder()).entryList(QDir::Hidden | QDir::Files).filter("layout"),
                  (QStringList{"default-layout.ini", "user-layout.ini"}));

        // Once the disk has room again the same click saves.
        h.Dialogs.Clear();
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(h.Dialogs.Messages.isEmpty()) << AllMessageTexts(h.Dialogs);
        h.Window->close();
    }
}

// The settings box reads as the other boxes of the settings folder do: the file named on the
// first line, the system's reason on a line of its own.
TEST(WritesOnAFullDisk, TheSettingsBoxGivesTheReasonOnALineOfItsOwn)
{
    for (const TDiskFailure &failure : DiskFailures) {
        SCOPED_TRACE(failure.sName);
        TTempDir settings, data;
        DiskFirstRun(settings.Folder(), DiskRecording().Save(data, "r.joltek"));

        TMainWindowHarness h(TMainWindowHarness::TOptions::InFolder(settings.Folder()));
        ASSERT_EQ(h.OpenThroughDialog(data.Path("r.joltek")), true);
        h.Dialogs.Clear();
        failure.Around(settings.Folder(), [&] { h.Window->close(); });

        const QString path = QDir::toNativeSeparators(settings.Path("settings.ini"));
        QStringList boxes;
        for (const auto &m : h.Dialogs.Messages)
            if (m.Kind == TMsgKind::Error && m.sText.contains(path) &&
                !m.sText.contains(u"recentdocuments"_qs))
                boxes << m.sText;
        ASSERT_EQ(boxes.size(), 1) << AllMessageTexts(h.Dialogs);
        const QStringList lines = boxes.front().split(u'\n');
        EXPECT_TRUE(lines.front().contains(path)) << boxes.front().toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(failure.sReason)))
            << boxes.front().toStdString();
    }
}
