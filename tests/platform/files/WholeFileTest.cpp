// Files written whole or not at all: the earlier file stays byte for byte whatever fails,
// nothing is left beside it, and the failure comes back in the system's words.
#include "WholeFile.h"

#include "support/DiskFiles.h"
#include "support/FileAccessRules.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The content each failure case must leave behind exactly, byte for byte.
const QByteArray Earlier = "[Main]\nName=Brennadix Freight\nLimit=2.125\n";

} // namespace

TEST(WholeFile, WritesANewFileAndReplacesAnEarlierOneLeavingNothingBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    // An empty string means success; otherwise WriteFileWhole returns the system's error text.
    EXPECT_EQ(WriteFileWhole(path, "first\n"), QString());
    EXPECT_EQ(FileBytes(path), "first\n");
    EXPECT_EQ(WriteFileWhole(path, QByteArray(200000, 'x')), QString());
    EXPECT_EQ(FileBytes(path), QByteArray(200000, 'x'));
    // Empty data still replaces the file, leaving it with zero bytes.
    EXPECT_EQ(WriteFileWhole(path, QByteArray()), QString());
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // Only the target remains, with no temporary file left beside it.
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"settings.ini"});
}

// Each way a write can fail, with and without an earlier file under the name.
TEST(WholeFile, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    struct TCase {
        const char *sName;
        QByteArray Data;
        // Makes the failure happen around Write (the folder and the target are given).
        std::function<void(const QString &sFolder, const QString &sTarget,
                           const std::function<void()> &Write)>
            Around;
        const char *sReason;
        bool bEarlierFile = true;
    };
    // The TFileSizeLimit lives only in the lambda's scope around Write, so the reads done
    // afterwards to check the result are not under it.
    const auto sizeLimit = [](rlim_t iBytes) {
        return [iBytes](const QString &, const QString &, const std::function<void()> &Write) {
            TFileSizeLimit limit(iBytes);
            Write();
        };
    };
    const TCase cases[] = {
        // A small write stays in a buffer until the file is closed: that is where it fails.
        {"a small file past a full disk", QByteArray(600, 'a'), sizeLimit(100), "File too large"},
        {"a large file past a full disk", QByteArray(3 << 20, 'b'), sizeLimit(1 << 20),
         "File too large"},
        {"a read-only folder", "new\n",
         [](const QString &sFolder, const QString &, const std::function<void()> &Write) {
             // The folder has no write bit, so nothing new can be created beside the target.
             ASSERT_TRUE(QFile::setPermissions(sFolder, QFile::ReadOwner | QFile::ExeOwner));
             {
                 TFileAccessAsUser asUser;
                 Write();
             }
             // Write permission is restored so that QTemporaryDir can remove the folder
             // afterwards.
             QFile::setPermissions(sFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         },
         "Permission denied"},
        {"a folder under the name", "new\n",
         [](const QString &, const QString &sTarget, const std::function<void()> &Write) {
             // A directory takes the target's name, so there is no earlier file to compare, hence
             // false.
             QFile::remove(sTarget);
             ASSERT_TRUE(QDir().mkdir(sTarget));
             Write();
         },
         "Is a directory", false},
        {"a folder that is not there", "new\n",
         [](const QString &sFolder, const QString &, const std::function<void()> &Write) {
             // The whole folder is gone, so there is nothing left to compare either.
             ASSERT_TRUE(QDir(sFolder).removeRecursively());
             Write();
         },
         "No such file or directory", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        QTemporaryDir dir;
        const QString target = dir.filePath("settings.ini");
        PutBytes(target, Earlier);
        const QStringList before = FolderEntries(dir.path());
        // The placeholder shows when Write never ran, for example when an ASSERT inside Around
        // returned early.
        QString reason = "<not written>";
        c.Around(dir.path(), target, [&] { reason = WriteFileWhole(target, c.Data); });
        EXPECT_EQ(reason, QString::fromLatin1(c.sReason));
        if (c.bEarlierFile) {
            EXPECT_EQ(FileBytes(target), Earlier);
            // An unchanged list of entries proves that no temporary file was left behind.
            EXPECT_EQ(FolderEntries(dir.path()), before);
        }
    }
}

TEST(WholeFile, ALinkStaysALinkAndItsFileGetsTheContent)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.ini");
    const QString link = dir.filePath("settings.ini");
    PutBytes(real, Earlier);
    ASSERT_TRUE(QFile::link(real, link));
    // Writing through the link replaces the file it points to and leaves the link itself in place.
    EXPECT_EQ(WriteFileWhole(link, "new\n"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FileBytes(real), "new\n");
    EXPECT_EQ(FolderEntries(dir.path()), (QStringList{"real.ini", "settings.ini"}));
}

TEST(WholeFile, TheNewFileKeepsThePermissionsOfTheOneItReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Report-Logo.png");
    PutBytes(path, Earlier);
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, perms));
    EXPECT_EQ(WriteFileWhole(path, "new"), QString());
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The mask keeps only the nine mode bits, because Qt's permissions also carry the current-user
    // flags.
    EXPECT_EQ(QFileInfo(path).permissions() & modeBits, perms);
}

// A library writes the temporary file by its own path; only Commit puts it in place.
TEST(FileReplacement, WhatALibraryWritesTakesThePlaceOnlyWhenCommitted)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("book.xlsx");
    PutBytes(target, Earlier);
    // Writes through stdio by path, as an outside library would. Success requires every byte
    // written and a successful fclose, since buffered data is flushed only at close.
    const auto writeByPath = [](const QString &sPath, const QByteArray &Data) {
        FILE *f = std::fopen(QFile::encodeName(sPath).constData(), "wb");
        const bool ok =
            f && std::fwrite(Data.constData(), 1, size_t(Data.size()), f) == size_t(Data.size());
        return (f && std::fclose(f) == 0) && ok;
    };
    {
        // r goes out of scope with neither Commit nor Cancel called, and the target and folder
        // must stay as they were.
        TFileReplacement r(target);
        ASSERT_EQ(r.Create(), QString());
        // The temporary file sits in the target's own folder.
        EXPECT_EQ(QFileInfo(r.TempPath()).absolutePath(), QFileInfo(target).absolutePath());
        ASSERT_TRUE(writeByPath(r.TempPath(), "abandoned"));
    }
    EXPECT_EQ(FileBytes(target), Earlier);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"book.xlsx"});
    {
        // The library's write fails on the full disk; the writer gives up.
        TFileReplacement r(target);
        ASSERT_EQ(r.Create(), QString());
        // The limit stays in force to the end of the block, so it covers Cancel and the destructor
        // too.
        TFileSizeLimit limit(100);
        EXPECT_FALSE(writeByPath(r.TempPath(), QByteArray(5000, 'z')));
        r.Cancel();
    }
    EXPECT_EQ(FileBytes(target), Earlier);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"book.xlsx"});
    {
        TFileReplacement r(target);
        ASSERT_EQ(r.Create(), QString());
        ASSERT_TRUE(writeByPath(r.TempPath(), "workbook"));
        // Before Commit the target still holds the earlier bytes.
        EXPECT_EQ(FileBytes(target), Earlier);
        EXPECT_EQ(r.Commit(), QString());
    }
    EXPECT_EQ(FileBytes(target), "workbook");
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"book.xlsx"});
}

// In a child process, so that the test program keeps its own limits.
TEST(OpenFiles, TheSoftLimitIsRaisedToTheHardOne)
{
    struct TCase {
        rlim_t iSoft, iHard, iExpected;
    };
    // A soft limit below the hard one is raised to it; when they are equal, the limit stays the
    // same.
    for (const TCase c : {TCase{256, 1024, 1024}, TCase{300, 300, 300}}) {
        SCOPED_TRACE(c.iSoft);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const rlimit set{c.iSoft, c.iHard};
            // Exit code 2 marks a failed setrlimit, kept apart from 1 for a wrong result.
            if (setrlimit(RLIMIT_NOFILE, &set) != 0)
                _exit(2);
            // The returned value is checked against the expected limit and against the limit read
            // back.
            const long long now = RaiseOpenFilesLimit();
            rlimit after{};
            getrlimit(RLIMIT_NOFILE, &after);
            // _exit skips the test framework's exit handlers in the child.
            _exit(now == (long long)c.iExpected && after.rlim_cur == c.iExpected ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(OpenFiles, TheFreeHandlesAreTheLimitLessTheFilesOpen)
{
    QTemporaryDir dir;
    const long long before = FreeFileHandles();
    // There must be headroom for the ten files opened below.
    ASSERT_GT(before, 10);
    std::vector<std::unique_ptr<QFile>> open;
    for (int i = 0; i < 10; ++i) {
        open.push_back(std::make_unique<QFile>(dir.filePath(QString::number(i))));
        ASSERT_TRUE(open.back()->open(QIODevice::WriteOnly));
    }
    // Each open QFile takes one handle, and closing them gives the handles back.
    EXPECT_EQ(FreeFileHandles(), before - 10);
    open.clear();
    EXPECT_EQ(FreeFileHandles(), before);
}

TEST(WholeFile, AFolderIsCreatedOrTheReasonGiven)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Mission-1");
    EXPECT_EQ(CreateFolder(folder), QString());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // An existing folder is reported as an error rather than accepted.
    EXPECT_EQ(CreateFolder(folder), u"File exists"_qs);
    // A missing parent is not created along the way.
    EXPECT_EQ(CreateFolder(dir.filePath("missing/Mission-1")), u"No such file or directory"_qs);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    {
        TFileAccessAsUser asUser;
        EXPECT_EQ(CreateFolder(dir.filePath("Mission-2")), u"Permission denied"_qs);
    }
    // Write permission is restored so that the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
