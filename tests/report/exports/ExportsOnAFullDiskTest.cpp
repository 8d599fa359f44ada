// Exports on a full disk and into a read-only folder, as a user meets them: the file chosen
// over an earlier one, a click through the program's menus, the box. The earlier file stays
// byte for byte, no half file or temporary file is left, the box names the file and the
// system's reason, and no success is shown; once there is room again the same clicks write
// the file.
#include "support/DiskFiles.h"
#include "support/FileAccessRules.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowHarness.h"
#include "support/MenuClicks.h"
#include "support/ShownMessages.h"

#include "TExports.h"
#include "TMainRibbon.h"
#include "TShell.h"
#include "ThreeEventsRecording.h"
#include "ufrmReportConf.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace
{

class ExportsOnAFullDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        // Three events: a short one, then two of 150 samples, so that a folder export can
        // fail part-way.
        const QString path = Dir.filePath(QStringLiteral("three.joltek"));
        SaveThreeEvents(path, {4, 150, 150}, 0.001);
        ASSERT_EQ(H.OpenThroughDialog(path), true);
        // Through the other views to the shock view, as a user goes.
        H.Window->actSetViewReportExecute();
        H.Window->actSetViewOverviewExecute();
        H.Window->actSetViewShockExecute();
        H.Window->ShowShockEvent(1);
        Out = Dir.filePath(QStringLiteral("out"));
        QDir().mkpath(Out);
        H.Dialogs.Clear();
        // A written report is not opened in a viewer here.
        TShell::Handler() = [](const QUrl &) {};
    }
    void TearDown() override { TShell::Handler() = nullptr; }
    QString OutPath(const QString &sName) const { return Out + QLatin1Char('/') + sName; }
    QToolButton *Button(const char *sName) const
    {
        return H.Window->findChild<QToolButton *>(QString::fromLatin1(sName));
    }

    QTemporaryDir Dir;
    QString Out;
    TMainWindowHarness H;
};

// Clicks OK in the report's settings window whenever it is up.
class TFullDiskReportConfAnswer
{
public:
    TFullDiskReportConfAnswer()
    {
        FTimer.callOnTimeout([] {
            if (frmReportConf && frmReportConf->isVisible())
                QTest::mouseClick(frmReportConf->btnReportConfigOK, Qt::LeftButton);
        });
        FTimer.start(50);
    }

private:
    QTimer FTimer;
};

} // namespace

TEST_F(ExportsOnAFullDisk, AFileChosenOverAnEarlierOneStaysWhenItCannotBeWritten)
{
    struct TCase {
        const char *sButton; // the button the user clicks first
        QStringList Menu;    // then the menu items
        const char *sFile;
    };
    const TCase cases[] = {
        {"btnShockTableExport", {"Export to CSV"}, "table.csv"},
        {"btnShockTableExport", {"Export to XLSX"}, "table.xlsx"},
        {"cxButtonEventsCopyChart", {"Save as Image"}, "events.jpg"},
        {"cxButtonEventsCopyChart", {"Export XLSX", "Export all to XLSX"}, "events.xlsx"},
        {"cxButtonSelectedShockCopyChart", {"Export to CSV"}, "event.csv"},
        {"barbtnlrgExport", {"Report"}, "report.pdf"},
    };
    // A full disk (no file may grow), and a read-only folder for an ordinary user.
    struct TFailure {
        const char *sReason;
        std::function<void(const std::function<void()> &)> Around;
    };
    const TFailure failures[] = {
        {"File too large",
         [](const std::function<void()> &Click) {
             TFileSizeLimit full(0);
             Click();
         }},
        {"Permission denied",
         [this](const std::function<void()> &Click) {
             QFile::setPermissions(Out, QFile::ReadOwner | QFile::ExeOwner);
             {
                 TFileAccessAsUser asUser;
                 Click();
             }
             QFile::setPermissions(Out, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         }},
    };
    const QByteArray earlier = QByteArray("the user's earlier file\n").repeated(400);
    TFullDiskReportConfAnswer conf;
    for (const TFailure &failure : failures)
        for (const TCase &c : cases) {
            SCOPED_TRACE(c.sFile);
            SCOPED_TRACE(failure.sReason);
            QToolButton *button = Button(c.sButton);
            if (!button)
                button = H.Window->Ribbon->Button(QString::fromLatin1(c.sButton));
            ASSERT_NE(button, nullptr);
            const QString path = OutPath(c.sFile);
            PutBytes(path, earlier);
            const QStringList before = FolderEntries(Out);
            const QStringList files = ProcessOpenFiles();
            H.Dialogs.Clear();
            H.Dialogs.QueueSaveFile(path);
            failure.Around([&] { ClickMenuPath(button, c.Menu); });
            EXPECT_EQ(FileBytes(path), earlier);
            EXPECT_EQ(FolderEntries(Out), before);
            EXPECT_EQ(ProcessOpenFiles().join(u'\n').toStdString(),
                      files.join(u'\n').toStdString());
            ASSERT_EQ(H.Dialogs.Messages.size(), 1) << AllMessageTexts(H.Dialogs);
            EXPECT_EQ(H.Dialogs.Messages[0].Kind, TMsgKind::Error);
            EXPECT_TRUE(H.Dialogs.Messages[0].sText.contains(QDir::toNativeSeparators(path)))
                << AllMessageTexts(H.Dialogs);
            EXPECT_TRUE(H.Dialogs.Messages[0].sText.contains(QString::fromLatin1(failure.sReason)))
                << AllMessageTexts(H.Dialogs);
            EXPECT_TRUE(H.Window->isEnabled());

            // With room on the disk the same clicks replace the file.
            H.Dialogs.Clear();
            H.Dialogs.QueueSaveFile(path);
            ClickMenuPath(button, c.Menu);
            for (const auto &m : H.Dialogs.Messages)
                EXPECT_NE(m.Kind, TMsgKind::Error) << m.sText.toStdString();
            EXPECT_NE(FileBytes(path), earlier);
            EXPECT_GT(QFileInfo(path).size(), 0);
            EXPECT_EQ(FolderEntries(Out), before);
        }
}

// One file per event: the export stops at the first file that cannot be written, names it
// and says how many were written; every file there is whole.
TEST_F(ExportsOnAFullDisk, AFolderExportNamesTheFirstFailedFileAndHowManyWereWritten)
{
    H.Dialogs.QueueFolder(Out);
    {
        // Room for the short event's file only.
        TFileSizeLimit full(2000);
        ClickMenuPath(Button("cxButtonEventsCopyChart"), {"Export CSV", "Export all to CSV"});
    }
    ASSERT_EQ(H.Dialogs.Messages.size(), 1) << AllMessageTexts(H.Dialogs);
    const QString text = H.Dialogs.Messages[0].sText;
    const QStringList folders = QDir(Out).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QString folder = Out + QLatin1Char('/') + folders[0];
    const QStringList files = FolderEntries(folder);
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    EXPECT_TRUE(files[0].endsWith(u"ID-0.csv"_qs)) << files[0].toStdString();
    const QByteArray first = FileBytes(folder + QLatin1Char('/') + files[0]);
    EXPECT_TRUE(first.startsWith("\"Time (msec)\",")) << first.constData();
    EXPECT_EQ(first.count("\r\n"), 5);
    EXPECT_TRUE(text.contains(u"ID-1.csv"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"File too large"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1 of 3 files were written"_qs)) << text.toStdString();
    EXPECT_TRUE(H.Window->isEnabled());

    // With no room at all nothing is left behind, not even the folder the export made.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    H.Dialogs.Clear();
    H.Dialogs.QueueFolder(Out);
    {
        TFileSizeLimit full(0);
        ClickMenuPath(Button("cxButtonEventsCopyChart"), {"Export CSV", "Export all to CSV"});
    }
    ASSERT_EQ(H.Dialogs.Messages.size(), 1) << AllMessageTexts(H.Dialogs);
    EXPECT_TRUE(H.Dialogs.Messages[0].sText.contains(u"ID-0.csv"_qs));
    EXPECT_TRUE(H.Dialogs.Messages[0].sText.contains(u"0 of 3 files were written"_qs));
    EXPECT_EQ(FolderEntries(Out), QStringList());
}
