// The rules of the recent-documents and recent-folders lists and their file, without a
// window.

#include "support/FileAccessRules.h"
#include "uRecentDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// The fixture owns a temporary folder for one list file per test, and the folder is deleted with
// the fixture.
class RecentFile : public ::testing::Test
{
protected:
    QString Path() const { return FDir.filePath(QStringLiteral("recentdocuments.ini")); }
    // Writes the bytes as the whole file. A failed ASSERT here ends only this helper, not the test
    // that called it.
    void Put(const QByteArray &Bytes) const
    {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(Bytes), Bytes.size());
    }
    QByteArray Get() const
    {
        QFile f(Path());
        // A missing or unreadable file reads as a marker text, so it cannot pass for the empty
        // file that one test expects.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir FDir;
};

// Collects each entry's full path in list order, so a whole list compares in one assertion.
QStringList Hints(const TRecentList &List)
{
    QStringList out;
    for (const TRecentEntry &e : List.Entries())
        out << e.sHint;
    return out;
}

} // namespace

// Each path splits into a file name, a folder and a description whose parts are joined by the
// chevron. A drive root keeps its delimiter as its folder. Rooted and UNC paths start with empty
// parts, one for each leading delimiter. A bare name has no folder.
TEST(RecentPaths, SplitAtTheirDelimiters)
{
    struct TCase {
        QString sPath, sFileName, sFolder, sDescription;
    };
    const TCase cases[] = {
        {"C:\\Data\\Trip 1\\a.joltek", "a.joltek", "C:\\Data\\Trip 1",
         "C: \u00BB Data \u00BB Trip 1 \u00BB a.joltek"},
        {"C:\\a.joltek", "a.joltek", "C:\\", "C: \u00BB a.joltek"},
        {"C:\\", "", "C:\\", "C: \u00BB "},
        {"\\\\server\\share\\a.zul", "a.zul", "\\\\server\\share",
         " \u00BB  \u00BB server \u00BB share \u00BB a.zul"},
        {"/home/ann/trips/b.joltek", "b.joltek", "/home/ann/trips",
         " \u00BB home \u00BB ann \u00BB trips \u00BB b.joltek"},
        {"/b.joltek", "b.joltek", "/", " \u00BB b.joltek"},
        {"b.joltek", "b.joltek", "", "b.joltek"},
        {"", "", "", ""},
#ifndef Q_OS_WIN
        // A path with "/" is a Linux path: "\" is part of its name.
        {"/home/ann/odd\\name.joltek", "odd\\name.joltek", "/home/ann",
         " \u00BB home \u00BB ann \u00BB odd\\name.joltek"},
#endif
    };
    // The trace names the path of a failing case, because every case runs in one loop.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sPath.toStdString());
        EXPECT_EQ(PathFileName(c.sPath), c.sFileName);
        EXPECT_EQ(PathFolder(c.sPath), c.sFolder);
        EXPECT_EQ(PathDescription(c.sPath), c.sDescription);
    }
}

// After the caption, path and description comes the entry's image number: 4 for a document, 5 for
// a folder. The pin comes last and starts false.
TEST(RecentPaths, EntriesOfDocumentsAndFolders)
{
    EXPECT_EQ(DocumentEntry("C:\\Data\\a.joltek"),
              (TRecentEntry{"a.joltek", "C:\\Data\\a.joltek", "C: \u00BB Data \u00BB a.joltek", 4,
                            false}));
    EXPECT_EQ(FolderEntry("C:\\Data"),
              (TRecentEntry{"Data", "C:\\Data", "C: \u00BB Data", 5, false}));
    // A drive's root: its caption is empty.
    EXPECT_EQ(FolderEntry("C:\\"), (TRecentEntry{"", "C:\\", "C: \u00BB ", 5, false}));
}

// The third argument says whether case matters. When it does not, only ASCII letters fold, so the
// accented pair still differs. A path is never equal to a longer path it is a prefix of.
TEST(RecentPaths, CompareByCaseOnlyWhereFileNamesDo)
{
    EXPECT_TRUE(SamePath("C:\\Data\\A.joltek", "c:\\data\\a.JOLTEK", false));
    EXPECT_FALSE(SamePath("C:\\Data\\A.joltek", "c:\\data\\a.JOLTEK", true));
    // Only ASCII letters fold.
    EXPECT_FALSE(SamePath("C:\\\u00C9t\u00E9", "C:\\\u00E9t\u00E9", false));
    EXPECT_FALSE(SamePath("C:\\a", "C:\\ab", false));
#ifdef Q_OS_WIN
    EXPECT_FALSE(PathsAreCaseSensitive());
#else
    EXPECT_TRUE(PathsAreCaseSensitive());
#endif
}

// Every start path at or below Trips gives the Trips folder. That holds with a trailing delimiter,
// and also for a name under it that does not exist. The root gives itself, with an empty caption.
TEST(RecentPaths, CurrentFolderIsTheStartFolderItself)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Trips"));
    const QString trips = dir.path() + "/Trips";
    struct TCase {
        const char *sName;
        QString sFileDir, sHint, sCaption;
    };
    const TCase cases[] = {
        {"existing folder", trips, trips, "Trips"},
        {"existing folder with a delimiter", trips + "/", trips, "Trips"},
        {"a file in it", trips + "/zul700_Ardevo", trips, "Trips"},
        {"a folder that does not exist", trips + "/Gone", trips, "Trips"},
        {"the root", "/", "/", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        const TRecentEntry e = CurrentFolderEntry(c.sFileDir);
        EXPECT_EQ(e.sHint, c.sHint);
        EXPECT_EQ(e.sCaption, c.sCaption);
        EXPECT_EQ(e.iImage, RECENT_FOLDER_IMAGE);
    }
}

// The list keeps at most 51 entries, newest first, so the 52nd open drops f1. All the files share
// one folder, which appears once in each folder list.
TEST(RecentLists, FiftyTwoOpensKeepTheFiftyOneNewestNewestFirst)
{
    TRecentLists r(true);
    for (int i = 1; i <= 52; ++i)
        r.AddToRecentLists(QStringLiteral("/data/f%1.joltek").arg(i));
    ASSERT_EQ(r.Documents.Count(), 51);
    EXPECT_EQ(r.Documents.At(0).sHint, "/data/f52.joltek");
    EXPECT_EQ(r.Documents.At(1).sHint, "/data/f51.joltek");
    EXPECT_EQ(r.Documents.At(50).sHint, "/data/f2.joltek");
    EXPECT_EQ(r.Documents.GetItemByStr("/data/f1.joltek"), -1);
    EXPECT_EQ(Hints(r.Folders), QStringList{"/data"});
    ASSERT_EQ(r.CurrentFolder.size(), 1);
    EXPECT_EQ(r.CurrentFolder[0].sHint, "/data");
}

// With 53 files in different folders, the folder list trims to 51 like the document list and loses
// /d1 and /d2.
TEST(RecentLists, FoldersTrimToo)
{
    TRecentLists r(true);
    for (int i = 1; i <= 53; ++i)
        r.AddToRecentLists(QStringLiteral("/d%1/a.joltek").arg(i));
    ASSERT_EQ(r.Folders.Count(), 51);
    EXPECT_EQ(r.Folders.At(0).sHint, "/d53");
    EXPECT_EQ(r.Folders.At(50).sHint, "/d3");
}

// When case does not matter, the third open matches the pinned first file. That entry moves to the
// top with its first spelling and its pin. When case matters, the third open is a new, unpinned
// entry at the top, and the pinned one slides to third.
TEST(RecentLists, ReopeningMovesTheEntryUpAndKeepsItsSpellingAndPin)
{
    struct TCase {
        const char *sName;
        bool bCaseSensitive;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"Windows", false, {"C:\\Data\\A.joltek", "C:\\Data\\b.joltek"}},
        {"Linux", true, {"c:\\data\\a.JOLTEK", "C:\\Data\\b.joltek", "C:\\Data\\A.joltek"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        TRecentLists r(c.bCaseSensitive);
        r.AddToRecentLists("C:\\Data\\A.joltek");
        ASSERT_TRUE(r.Documents.SetPinned(0, true));
        r.AddToRecentLists("C:\\Data\\b.joltek");
        r.AddToRecentLists("c:\\data\\a.JOLTEK");
        EXPECT_EQ(Hints(r.Documents), c.Expected);
        EXPECT_EQ(r.Documents.At(0).bPinned, !c.bCaseSensitive);
    }
}

// A file directly under a drive root gives the root, with its delimiter, as its folder, and the
// caption is empty.
TEST(RecentLists, AFileInADriveRootGivesARootFolder)
{
    TRecentLists r(false);
    r.AddToRecentLists("D:\\x.joltek");
    ASSERT_EQ(r.Folders.Count(), 1);
    EXPECT_EQ(r.Folders.At(0).sHint, "D:\\");
    EXPECT_EQ(r.Folders.At(0).sCaption, "");
}

// For a one-entry list, -1, the count itself and 1000 are all out of range. None of them removes
// or pins anything, so EntriesRemoved stays false.
TEST(RecentLists, OutOfRangeIndexesDoNothing)
{
    TRecentLists r(true);
    r.AddToRecentLists("/a/b.joltek");
    for (int i : {-1, 1, 1000}) {
        r.RemoveDocument(i);
        r.RemoveFolder(i);
        r.RemoveCurrentFolder(i);
        EXPECT_FALSE(r.Documents.SetPinned(i, true));
    }
    EXPECT_EQ(r.Documents.Count(), 1);
    EXPECT_EQ(r.Folders.Count(), 1);
    EXPECT_EQ(r.CurrentFolder.size(), 1);
    EXPECT_FALSE(r.EntriesRemoved());
}

// As written on Windows: CRLF, "\" paths, names in the ANSI code page, pins as "1"/"0".
TEST_F(RecentFile, AWindowsFileReadsWhole)
{
    // The names are single code-page bytes, not UTF-8, and must read as the Unicode text expected
    // below. The CRLF line ends and the blank lines between sections must be accepted too.
    Put("[FullPath]\r\n"
        "0=C:\\Users\\Ren\xE9\\Documents\\Exp\xE9"
        "dition \x80 Z\xFC"
        "rich.joltek\r\n"
        "1=C:\\Users\\Ren\xE9\\Documents\\b.zul\r\n"
        "2=D:\\c.joltek\r\n"
        "\r\n"
        "[Pinned]\r\n"
        "0=0\r\n"
        "1=1\r\n"
        "2=0\r\n"
        "\r\n"
        "[FolderFullPath]\r\n"
        "0=C:\\Users\\Ren\xE9\\Documents\r\n"
        "1=D:\\\r\n"
        "\r\n"
        "[PinnedFolder]\r\n"
        "0=1\r\n"
        "1=0\r\n");
    // Case sensitivity does not change how the file is read. Paths without "/" split at "\" even
    // under the case-sensitive rules.
    TRecentLists r(true);
    r.Read(Path());
    const QString docs = QStringLiteral("C:\\Users\\Ren\u00E9\\Documents");
    ASSERT_EQ(r.Documents.Count(), 3);
    // Pins are matched by key. [Pinned] 1=1 pins the second document, and [PinnedFolder] 0=1 pins
    // the first folder.
    EXPECT_EQ(r.Documents.At(0),
              (TRecentEntry{"Exp\u00E9dition \u20AC Z\u00FCrich.joltek",
                            docs + "\\Exp\u00E9dition \u20AC Z\u00FCrich.joltek",
                            "C: \u00BB Users \u00BB Ren\u00E9 \u00BB Documents \u00BB "
                            "Exp\u00E9dition \u20AC Z\u00FCrich.joltek",
                            4, false}));
    EXPECT_EQ(r.Documents.At(1), (TRecentEntry{"b.zul", docs + "\\b.zul",
                                               "C: \u00BB Users \u00BB Ren\u00E9 \u00BB Documents "
                                               "\u00BB b.zul",
                                               4, true}));
    EXPECT_EQ(r.Documents.At(2).sHint, "D:\\c.joltek");
    ASSERT_EQ(r.Folders.Count(), 2);
    EXPECT_EQ(r.Folders.At(0),
              (TRecentEntry{"Documents", docs, "C: \u00BB Users \u00BB Ren\u00E9 \u00BB Documents",
                            5, true}));
    EXPECT_EQ(r.Folders.At(1), (TRecentEntry{"", "D:\\", "D: \u00BB ", 5, false}));
}

// Documents follow the order of their keys in the file, not the key numbers. Each pin is matched
// to its document by key, even when [Pinned] comes before [FullPath]. Without [FolderFullPath]
// there are no folders.
TEST_F(RecentFile, KeysAreReadInFileOrderWithTheirOwnPins)
{
    Put("[Pinned]\n2=1\n[FullPath]\n2=/c.joltek\n0=/a.joltek\n1=/b.joltek\n");
    TRecentLists r(true);
    r.Read(Path());
    EXPECT_EQ(Hints(r.Documents), QStringList({"/c.joltek", "/a.joltek", "/b.joltek"}));
    EXPECT_TRUE(r.Documents.At(0).bPinned);
    EXPECT_FALSE(r.Documents.At(1).bPinned);
    EXPECT_TRUE(r.Folders.IsEmpty());
}

// Each open goes to the top, so the file lists c, b, a, and /t, which c reopened, comes before /u.
// Keys are positions from 0, lines end in LF, and a blank line separates the sections.
TEST_F(RecentFile, WrittenInListOrderUnderTheirPositions)
{
    TRecentLists r(true);
    r.AddToRecentLists("/t/a.joltek");
    r.AddToRecentLists("/u/b.joltek");
    r.AddToRecentLists("/t/c.joltek");
    ASSERT_TRUE(r.Documents.SetPinned(1, true));
    ASSERT_TRUE(r.Write(Path()));
    EXPECT_EQ(Get(), QByteArray("[FullPath]\n"
                                "0=/t/c.joltek\n"
                                "1=/u/b.joltek\n"
                                "2=/t/a.joltek\n"
                                "\n"
                                "[Pinned]\n"
                                "0=0\n"
                                "1=1\n"
                                "2=0\n"
                                "\n"
                                "[FolderFullPath]\n"
                                "0=/t\n"
                                "1=/u\n"
                                "\n"
                                "[PinnedFolder]\n"
                                "0=0\n"
                                "1=0\n"));
    // Read back, the lists are the same; written again, so is the file.
    TRecentLists back(true);
    // Read back and written again, the file gives the same bytes, so the format round-trips
    // without loss.
    back.Read(Path());
    EXPECT_EQ(back.Documents.Entries(), r.Documents.Entries());
    EXPECT_EQ(back.Folders.Entries(), r.Folders.Entries());
    const QByteArray first = Get();
    ASSERT_TRUE(back.Write(Path()));
    EXPECT_EQ(Get(), first);
}

// Write replaces the whole file. Comments, other sections and keys beyond the new count are all
// dropped.
TEST_F(RecentFile, NothingOfAnOlderLongerFileSurvives)
{
    Put("; by hand\r\n[FullPath]\r\n0=/old0\r\n1=/old1\r\n2=/old2\r\n[Other]\r\nx=1\r\n"
        "[PinnedFolder]\r\n5=1\r\n");
    TRecentLists r(true);
    r.AddToRecentLists("/n/a.joltek");
    ASSERT_TRUE(r.Write(Path()));
    EXPECT_EQ(Get(), QByteArray("[FullPath]\n0=/n/a.joltek\n\n[Pinned]\n0=0\n\n"
                                "[FolderFullPath]\n0=/n\n\n[PinnedFolder]\n0=0\n"));
}

// ShouldWrite is false for a fresh empty list and true once there are documents. It stays true
// after the user removes entries.
TEST_F(RecentFile, WrittenWhenThereAreDocumentsOrWhenTheUserRemovedEntries)
{
    TRecentLists r(true);
    EXPECT_FALSE(r.ShouldWrite());
    r.AddToRecentLists("/n/a.joltek");
    EXPECT_TRUE(r.ShouldWrite());
    r.RemoveDocument(0);
    // Emptied by the user: the empty list is what the next start must see.
    EXPECT_TRUE(r.ShouldWrite());
    // With both lists emptied, the file is written with no bytes at all, and reading it back gives
    // empty lists.
    r.RemoveFolder(0);
    ASSERT_TRUE(r.Write(Path()));
    EXPECT_EQ(Get(), QByteArray());
    TRecentLists back(true);
    back.Read(Path());
    EXPECT_TRUE(back.Documents.IsEmpty());
    EXPECT_TRUE(back.Folders.IsEmpty());
}

// Write reports the failure with a message and leaves the folder in place.
TEST_F(RecentFile, AFailedWriteIsReported)
{
    // A folder where the file should be: nothing can replace it.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("recentdocuments.ini")));
    TRecentLists r(true);
    r.AddToRecentLists("/n/a.joltek");
    QString error;
    EXPECT_FALSE(r.Write(Path(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

// Something other than a regular file under the name: the lists stay empty, the reason is
// given, and the lists of this run are not written over it (nor through a link to it).
TEST_F(RecentFile, AFileThatIsNotRegularIsReportedAndNeverWrittenOver)
{
    // Each case builds a different node under the file's name: a named pipe, a symbolic link, or a
    // folder.
    const struct {
        const char *sName;
        std::function<bool(const QString &)> Make;
    } cases[] = {
        {"a pipe", [](const QString &s) { return mkfifo(s.toLocal8Bit().constData(), 0600) == 0; }},
        {"a link to a device",
         [](const QString &s) {
             const QString device = s + QStringLiteral(".device");
             // If MakeDeviceNode fails, a pipe becomes the target, so the link always points at
             // something that is not a regular file.
             return (MakeDeviceNode(device) ||
                     mkfifo(device.toLocal8Bit().constData(), 0600) == 0) &&
                    QFile::link(device, s);
         }},
        {"a folder", [](const QString &s) { return QDir().mkdir(s); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        // Clears what the previous case left: remove takes a file or link, rmdir takes an empty
        // folder. The link's target beside it is kept.
        QFile::remove(Path());
        QDir().rmdir(Path());
        ASSERT_TRUE(c.Make(Path()));
        const QFileInfo before(Path());
        TRecentLists r(true);
        QString error;
        // The node has to be rejected before it is opened, because opening a pipe for reading
        // blocks until something writes to it.
        EXPECT_FALSE(r.Read(Path(), &error)); // returns at once, also for the pipe
        EXPECT_EQ(error, "It is not a regular file.");
        EXPECT_TRUE(r.Documents.IsEmpty());
        // ShouldWrite is true, so the refusal below comes from Write checking the node, not from
        // having nothing to write.
        r.AddToRecentLists("/n/a.joltek");
        ASSERT_TRUE(r.ShouldWrite());
        EXPECT_FALSE(r.Write(Path(), &error));
        EXPECT_FALSE(error.isEmpty());
        // A link is still a link and a folder still a folder, so nothing was written over or
        // through them.
        const QFileInfo after(Path());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_FALSE(after.isFile());
    }
    // The last link's target must still be a character device or a pipe. A write that followed the
    // link would have replaced it.
    const unsigned device = NodeKind(Path() + QStringLiteral(".device"));
    EXPECT_TRUE(device == S_IFCHR || device == S_IFIFO) << device;
}

TEST_F(RecentFile, HostileFilesGiveEmptyListsAndNeverCrash)
{
    QByteArray noise;
    // A fixed formula makes the noise the same on every run, so a failure can be repeated.
    for (int i = 0; i < 70000; ++i)
        noise.append(char((i * 7919 + 13) % 256));
    struct TCase {
        const char *sName;
        QByteArray Bytes;
    };
    // The control-character case passes an explicit length, so the NUL inside its second value is
    // part of the bytes and does not end the literal.
    const TCase cases[] = {
        {"empty", ""},
        {"binary noise", noise},
        {"only other sections", "[General]\r\nx=1\r\n[Pinned]\r\n0=1\r\n"},
        {"values without sections", "0=/a.joltek\r\n1=/b.joltek\r\n"},
        {"empty values", "[FullPath]\r\n0=\r\n1=   \r\n[FolderFullPath]\r\n0=\r\n"},
        {"a huge value", "[FullPath]\r\n0=/" + QByteArray(5000000, 'x') + "\r\n"},
        {"control characters", QByteArray("[FullPath]\r\n0=/a\x01"
                                          "b\r\n1=/c\0d\r\n",
                                          27)},
        {"truncated header", "[FullPa"},
        {"a UTF-16 mark and nothing", "\xFF\xFE"},
    };
    // Every case overwrites the same file. Empty lists show that each value was rejected,
    // including blank, space-only and control-character paths.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        Put(c.Bytes);
        TRecentLists r(true);
        r.Read(Path());
        EXPECT_TRUE(r.Documents.IsEmpty());
        EXPECT_TRUE(r.Folders.IsEmpty());
    }
}

// There are 5000 keys, but reading stops at RECENT_LIST_READ_MAX entries from the front of the
// file. Checking At(999) requires that limit to be at least 1000.
TEST_F(RecentFile, HugeNumbersAndManyKeysStayBounded)
{
    QByteArray bytes = "[FullPath]\n";
    for (int i = 0; i < 5000; ++i)
        bytes += QByteArray::number(i) + "=/f" + QByteArray::number(i) + "\n";
    bytes += "[Pinned]\n0=99999999999999999999\n1=-1\n2=yes\n";
    Put(bytes);
    TRecentLists r(true);
    r.Read(Path());
    ASSERT_EQ(r.Documents.Count(), RECENT_LIST_READ_MAX);
    EXPECT_EQ(r.Documents.At(0).sHint, "/f0");
    EXPECT_EQ(r.Documents.At(999).sHint, "/f999");
    // A pin too large to parse is treated as not a number. -1 pins, and "yes" does not.
    EXPECT_FALSE(r.Documents.At(0).bPinned); // not a number
    EXPECT_TRUE(r.Documents.At(1).bPinned);  // any number but 0
    EXPECT_FALSE(r.Documents.At(2).bPinned);
}

// Reading a missing file clears entries that were added before and does not create the file.
TEST_F(RecentFile, AMissingFileLeavesTheListsEmpty)
{
    TRecentLists r(true);
    r.AddToRecentLists("/a/b.joltek");
    r.Read(Path());
    EXPECT_TRUE(r.Documents.IsEmpty());
    EXPECT_TRUE(r.Folders.IsEmpty());
    EXPECT_FALSE(QFile::exists(Path()));
}
