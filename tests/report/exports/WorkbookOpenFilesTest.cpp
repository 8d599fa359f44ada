// A workbook of one sheet per event for a recording of 3,000 events, under the open-files
// limits of a usual desktop. Each case runs the program in a child process started with
// those limits (so that this test program keeps its own): the child opens the recording,
// goes to the shock view and clicks "Export all to XLSX" as a user does.
#include "support/DiskFiles.h"
#include "support/MainWindowHarness.h"
#include "support/MenuClicks.h"
#include "support/RunTool.h"
#include "support/TestRecording.h"

#include "TExports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// Set in the child: the workbook's path and what the case expects ("whole" or "refused").
const char *const ChildPathVar = "ARDEVO_WORKBOOK_PATH";
const char *const ChildCaseVar = "ARDEVO_WORKBOOK_CASE";

struct TWorkbookLimits {
    rlim_t iSoft, iHard;
};

// Runs this program's child case with the open-files limits given; the child's exit code,
// 77 where the limits cannot be set here.
int RunWorkbookChild(const TWorkbookLimits &Limits, const QString &sWorkbook, const char *sCase,
                     QString *psOutput)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QString::fromLatin1(ChildPathVar), sWorkbook);
    env.insert(QString::fromLatin1(ChildCaseVar), QString::fromLatin1(sCase));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([Limits] {
        const rlimit l{Limits.iSoft, Limits.iHard};
        if (setrlimit(RLIMIT_NOFILE, &l) != 0)
            _exit(77);
    });
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=WorkbookInChild.*")});
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        *psOutput = QString::fromLocal8Bit(p.readAll()) + QStringLiteral("\n<timed out>");
        return -1;
    }
    *psOutput = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

QStringList WorkbookSheetsOf(const QString &sWorkbook)
{
    return RunTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), sWorkbook})
        .split(u'\n')
        .filter(QRegularExpression(QStringLiteral("^xl/worksheets/sheet\\d+\\.xml$")));
}

} // namespace

// What the child does; skipped when this program runs as itself.
TEST(WorkbookInChild, ExportAllToXlsx)
{
    const QString path = qEnvironmentVariable(ChildPathVar);
    const QString expected = qEnvironmentVariable(ChildCaseVar);
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the child of the cases below";
    TTempDir data;
    TTestRecording r;
    for (int i = 0; i < 3000; ++i)
        r.Events.push_back({100.0 + 10.0 * i, 7.0 + (i % 5)});
    r.Channels["T"] = {{0, 20}, {40000, 21}};
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(r.Save(data, "big.joltek"), 120000), true);
    h.Window->actSetViewReportExecute();
    h.Window->actSetViewShockExecute();
    h.Dialogs.Clear();
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QStringList files = ProcessOpenFiles();
    h.Dialogs.QueueSaveFile(path);
    ClickMenuPath(h.Window->findChild<QToolButton *>("cxButtonEventsCopyChart"),
                  {"Export XLSX", "Export all to XLSX"});
    // Every temporary file of the sheets is closed again, whatever happened.
    EXPECT_EQ(ProcessOpenFiles().join(u'\n').toStdString(), files.join(u'\n').toStdString());
    EXPECT_TRUE(h.Window->isEnabled());
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    const auto &box = h.Dialogs.Messages[0];
    if (expected == u"whole") {
        EXPECT_EQ(box.Kind, TMsgKind::Information) << box.sText.toStdString();
        EXPECT_EQ(box.sText, u"Excel sheet created"_qs);
        EXPECT_EQ(WorkbookSheetsOf(path).size(), 3000);
    } else {
        EXPECT_EQ(box.Kind, TMsgKind::Error);
        EXPECT_TRUE(box.sText.contains(QDir::toNativeSeparators(path))) << box.sText.toStdString();
        EXPECT_TRUE(box.sText.contains(u"3000 sheets"_qs)) << box.sText.toStdString();
        EXPECT_TRUE(box.sText.contains(u"open-files limit"_qs)) << box.sText.toStdString();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }
}

TEST(WorkbookOfManyEvents, IsWrittenWholeWhereTheHardLimitAllowsIt)
{
    TTempDir out;
    const QString path = out.Path("Mission.xlsx");
    QString output;
    const int code = RunWorkbookChild({1024, 4096}, path, "whole", &output);
    if (code == 77)
        GTEST_SKIP() << "the open-files limits cannot be set here";
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_qs)) << output.toStdString();
}

TEST(WorkbookOfManyEvents, IsRefusedUpFrontWhereTheLimitIsTooLow)
{
    TTempDir out;
    const QString path = out.Path("Mission.xlsx");
    QString output;
    const int code = RunWorkbookChild({1024, 1024}, path, "refused", &output);
    if (code == 77)
        GTEST_SKIP() << "the open-files limits cannot be set here";
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_qs)) << output.toStdString();
    EXPECT_EQ(QDir(out.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
