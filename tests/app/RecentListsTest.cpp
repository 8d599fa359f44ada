// The backstage's recent lists and the docking layouts in the real window.

#include "support/FileAccessRules.h"
#include "support/MainWindowHarness.h"

#include "AppTestFiles.h"
#include "JoltekFixture.h"
#include "TBackstageView.h"
#include "TMainBackstage.h"
#include "TMainDocks.h"
#include "TMainLayouts.h"
#include "TMainRecentLists.h"
#include "TMainRibbon.h"
#include "TRibbon.h"
#include "TWelcomePanel.h"
#include "uGlobalSharedVariables.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace AppTestFiles;

namespace
{

// Writes Bytes to sPath, replacing any content. An ASSERT_* inside a void helper only returns from
// this helper, so a failed write is recorded but the calling test goes on.
void PutFile(const QString &sPath, const QByteArray &Bytes)
{
    QFile f(sPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(Bytes), Bytes.size());
}

// Reads the whole file back. A file that cannot be opened yields the marker "<missing>" rather
// than an empty array, so an expected empty content can never match an absent file by accident.
QByteArray GetFile(const QString &sPath)
{
    QFile f(sPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Saves the recording built by Shocks(2) under sName inside Dir and returns the full path. This
// gives the tests a real file that exists on disk and can be opened.
QString Recording(const TTempDir &Dir, const QString &sName)
{
    const QString path = Dir.Path(sName);
    Shocks(2).Save(path);
    return path;
}

// Options that only redirect the settings folder. Each test then reads and writes its own
// recentdocuments.ini and layout files in a temporary folder.
TMainWindowHarness::TOptions InFolder(const QString &sSettings)
{
    TMainWindowHarness::TOptions o;
    o.sSettingsFolder = sSettings;
    return o;
}

// The recent-lists file that the window reads at start-up and writes at close; the tests seed it
// before the harness starts and read it after the window closes.
QString RecentFilePath(const QString &sSettings)
{
    return QDir(sSettings).filePath(QStringLiteral("recentdocuments.ini"));
}

// Returns the first line of each item's text, so only the name is compared even when an item shows
// more lines below it. For example, "a.joltek\n/tmp/x" gives "a.joltek".
QStringList Captions(QListWidget *pList)
{
    QStringList out;
    for (int i = 0; i < pList->count(); ++i)
        out << pList->item(i)->text().section(u'\n', 0, 0);
    return out;
}

} // namespace

// Opening a and then b puts the newest on top, so the captions read b, a. The tooltip carries the
// full path. Both files share one folder, so the recent folders list holds it once, and the
// current folder list shows that same folder.
TEST(RecentListsWindow, AnOpenedFileTopsTheListsAndIsTheCurrentFolder)
{
    TTempDir dir;
    const QString a = Recording(dir, "a.joltek");
    const QString b = Recording(dir, "b.joltek");
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(a), true);
    ASSERT_EQ(h.OpenThroughDialog(b), true);
    TMainBackstage *bs = h.Window->Backstage;
    EXPECT_EQ(Captions(bs->bvgcRecentDocuments), QStringList({"b.joltek", "a.joltek"}));
    EXPECT_EQ(bs->bvgcRecentDocuments->item(0)->toolTip(), b);
    const QString folder = dir.Folder();
    // A folder's caption is its last path component, taken from QFileInfo::fileName; for example,
    // /tmp/abc gives "abc".
    EXPECT_EQ(Captions(bs->bvgcRecentPaths), QStringList{QFileInfo(folder).fileName()});
    ASSERT_EQ(bs->bvgcCurrentFolder->count(), 1);
    EXPECT_EQ(bs->bvgcCurrentFolder->item(0)->toolTip(), folder);
}

// Each section is seeded with a missing entry at index 0 and a real one at index 1. A click on the
// missing entry must report it and drop it while keeping the real one, and the file written at
// close must hold only the survivors.
TEST(RecentListsWindow, AStaleDocumentOrFolderGivesItsMessageAndLeavesTheList)
{
    TTempDir settings, dir;
    const QString a = Recording(dir, "a.joltek");
    PutFile(RecentFilePath(settings.Folder()),
            ("[FullPath]\n0=" + dir.Path("gone.joltek") + "\n1=" + a +
             "\n[FolderFullPath]\n0=" + dir.Path("gone") + "\n1=" + dir.Folder() + "\n")
                .toUtf8());
    {
        TMainWindowHarness h(InFolder(settings.Folder()));
        TMainRecentLists *r = h.Window->RecentLists;
        TMainBackstage *bs = h.Window->Backstage;
        ASSERT_EQ(bs->bvgcRecentDocuments->count(), 2);

        // Index 0 is the stale document. The window must report it with an error and must not be
        // left in its loading state.
        r->bvgcRecentDocumentsItemClick(0);
        ASSERT_EQ(h.Dialogs.Messages.size(), 1);
        EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(h.Dialogs.Messages[0].sText, "File no longer exists at that location!");
        EXPECT_FALSE(h.Window->IsLoading());
        EXPECT_EQ(Captions(bs->bvgcRecentDocuments), QStringList{"a.joltek"});

        // The folder handler is given the list to act on, here the recent folders list. A missing
        // folder gives its own message and opens no file dialog.
        r->bvgcCurrentFolderItemClick(bs->bvgcRecentPaths, 0);
        ASSERT_EQ(h.Dialogs.Messages.size(), 2);
        EXPECT_EQ(h.Dialogs.Messages[1].Kind, TMsgKind::Error);
        EXPECT_EQ(h.Dialogs.Messages[1].sText, "Folder no longer exists at that location!");
        EXPECT_TRUE(h.Dialogs.OpenRequests.isEmpty());
        EXPECT_EQ(bs->bvgcRecentPaths->count(), 1);
        EXPECT_EQ(bs->bvgcRecentPaths->item(0)->toolTip(), dir.Folder());
        // Closing inside the scope makes the window write the file, so the check after the block
        // reads what close wrote.
        h.Window->close();
    }
    // The expected output has the sections in the order FullPath, Pinned, FolderFullPath,
    // PinnedFolder, with a blank line between them. Entries are renumbered from 0, and each entry
    // gets a 0 pin flag.
    EXPECT_EQ(GetFile(RecentFilePath(settings.Folder())),
              ("[FullPath]\n0=" + a + "\n\n[Pinned]\n0=0\n\n[FolderFullPath]\n0=" + dir.Folder() +
               "\n\n[PinnedFolder]\n0=0\n")
                  .toUtf8());
}

// Both seeded paths lie under a folder that does not exist. Removing the only document empties
// that list, and the next start must not bring the entry back.
TEST(RecentListsWindow, AListTheUserEmptiedStaysEmptyAtTheNextStart)
{
    TTempDir settings;
    PutFile(RecentFilePath(settings.Folder()),
            "[FullPath]\n0=/nowhere/a.joltek\n[FolderFullPath]\n0=/nowhere\n");
    {
        TMainWindowHarness h(InFolder(settings.Folder()));
        h.Window->RecentLists->bvgcRecentDocumentsItemClick(0);
        EXPECT_EQ(h.Window->Backstage->bvgcRecentDocuments->count(), 0);
        h.Window->close();
    }
    // A second harness on the same settings folder stands for the next start of the program.
    TMainWindowHarness h(InFolder(settings.Folder()));
    EXPECT_EQ(h.Window->Backstage->bvgcRecentDocuments->count(), 0);
    // The folders were written as they stood.
    EXPECT_EQ(Captions(h.Window->Backstage->bvgcRecentPaths), QStringList{"nowhere"});
}

// The seeded file has no documents. With an empty documents list at close, the file keeps its
// exact bytes, including its \r\n line ends, which the written form checked in an earlier test
// does not use.
TEST(RecentListsWindow, AnEmptyListAtCloseLeavesTheFileUntouched)
{
    TTempDir settings;
    const QByteArray before = "[FolderFullPath]\r\n0=/kept\r\n";
    PutFile(RecentFilePath(settings.Folder()), before);
    {
        TMainWindowHarness h(InFolder(settings.Folder()));
        h.Window->close();
    }
    EXPECT_EQ(GetFile(RecentFilePath(settings.Folder())), before);
}

// Pin flags match entries by index, so [Pinned] 1=1 pins the second document. The test then pins
// the first document and the folder through their check boxes, and expects after a restart that
// the model and the list both show everything pinned.
TEST(RecentListsWindow, PinnedEntriesStayPinnedAcrossARestart)
{
    TTempDir settings;
    PutFile(RecentFilePath(settings.Folder()),
            "[FullPath]\n0=/t/a.joltek\n1=/t/b.joltek\n[Pinned]\n0=0\n1=1\n"
            "[FolderFullPath]\n0=/t\n[PinnedFolder]\n0=0\n");
    {
        TMainWindowHarness h(InFolder(settings.Folder()));
        QListWidget *docs = h.Window->Backstage->bvgcRecentDocuments;
        ASSERT_EQ(docs->count(), 2);
        EXPECT_EQ(docs->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(docs->item(1)->checkState(), Qt::Checked);
        // Setting the check state directly stands for the user's click. The pin must be taken from
        // the item's state, since no click handler runs here.
        docs->item(0)->setCheckState(Qt::Checked); // the user's pin mark
        h.Window->Backstage->bvgcRecentPaths->item(0)->setCheckState(Qt::Checked);
        h.Window->close();
    }
    TMainWindowHarness h(InFolder(settings.Folder()));
    const TRecentLists &l = h.Window->RecentLists->Lists;
    ASSERT_EQ(l.Documents.Count(), 2);
    EXPECT_TRUE(l.Documents.At(0).bPinned);
    EXPECT_TRUE(l.Documents.At(1).bPinned);
    ASSERT_EQ(l.Folders.Count(), 1);
    EXPECT_TRUE(l.Folders.At(0).bPinned);
    EXPECT_EQ(h.Window->Backstage->bvgcRecentDocuments->item(0)->checkState(), Qt::Checked);
}

// The pin mark sits on the entry: clicking it pins and opens nothing.
TEST(RecentListsWindow, ClickingThePinMarkPinsWithoutOpening)
{
    // A single stale entry is enough: opening it would give a message, so a silent click proves
    // that nothing was opened.
    TTempDir settings;
    PutFile(RecentFilePath(settings.Folder()), "[FullPath]\n0=/nowhere/a.joltek\n");
    TMainWindowHarness h(InFolder(settings.Folder()));
    // Showing the backstage makes the list visible with real geometry, so the mouse events below
    // reach the right item.
    h.Window->Backstage->View()->ShowView();
    QListWidget *docs = h.Window->Backstage->bvgcRecentDocuments;
    ASSERT_TRUE(docs->isVisible());
    // Rebuilds the options the view uses to paint an item, so the style reports where it draws the
    // check box. The click then lands on the pin mark for whatever style is active.
    QStyleOptionViewItem opt;
    opt.initFrom(docs->viewport());
    opt.rect = docs->visualItemRect(docs->item(0));
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                   QStyleOptionViewItem::HasDecoration;
    const QRect pin =
        docs->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, docs);
    QTest::mouseClick(docs->viewport(), Qt::LeftButton, {}, pin.center());
    EXPECT_TRUE(h.Window->RecentLists->Lists.Documents.At(0).bPinned);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    // Not a double click.
    TMainWindowHarness::Spin(QApplication::doubleClickInterval() + 50);

    // Elsewhere on the entry: it is opened, and found stale.
    QTest::mouseClick(docs->viewport(), Qt::LeftButton, {},
                      QPoint(pin.right() + 40, opt.rect.center().y()));
    // Forty pixels right of the check box, on the row's vertical centre, is the item's text, and a
    // click there opens the entry. Even the entry just pinned leaves the list once it is found
    // stale.
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    EXPECT_EQ(h.Dialogs.Messages[0].sText, "File no longer exists at that location!");
    EXPECT_EQ(docs->count(), 0);
}

// As written on Windows: its "\" paths name nothing here, so a click finds them stale.
TEST(RecentListsWindow, AWindowsFileReadsWholeAndItsPathsAreStaleHere)
{
    TTempDir settings;
    PutFile(RecentFilePath(settings.Folder()),
            "[FullPath]\r\n0=C:\\Users\\Ren\xE9\\Exp\xE9"
            "dition.joltek\r\n1=D:\\b.zul\r\n"
            "[Pinned]\r\n0=1\r\n1=0\r\n[FolderFullPath]\r\n0=C:\\Users\\Ren\xE9\r\n"
            "[PinnedFolder]\r\n0=0\r\n");
    TMainWindowHarness h(InFolder(settings.Folder()));
    TMainBackstage *bs = h.Window->Backstage;
    // Captions split at the "\" separator, so the last part of each path is shown, and the first
    // entry is pinned by [Pinned] 0=1.
    EXPECT_EQ(Captions(bs->bvgcRecentDocuments), QStringList({"Exp\u00E9dition.joltek", "b.zul"}));
    EXPECT_EQ(bs->bvgcRecentDocuments->item(0)->toolTip(),
              "C:\\Users\\Ren\u00E9\\Exp\u00E9dition.joltek");
    EXPECT_EQ(bs->bvgcRecentDocuments->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Captions(bs->bvgcRecentPaths), QStringList{"Ren\u00E9"});
#ifndef Q_OS_WIN
    h.Window->RecentLists->bvgcRecentDocumentsItemClick(1);
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    EXPECT_EQ(h.Dialogs.Messages[0].sText, "File no longer exists at that location!");
    EXPECT_EQ(bs->bvgcRecentDocuments->count(), 1);
#endif
}

// Every case must start with both lists empty, the welcome panel in front, and no message. The
// cases are a fixed byte pattern, a three-million-character path, pin flags with no entries,
// broken section headers, and twenty megabytes of '['.
TEST(RecentListsWindow, HostileFilesStartWithEmptyLists)
{
    QByteArray noise;
    // The pattern is deterministic, so a failure repeats the same way on every run.
    for (int i = 0; i < 100000; ++i)
        noise.append(char((i * 31 + 7) % 251));
    const QByteArray cases[] = {
        noise,
        "[FullPath]\r\n0=/" + QByteArray(3000000, 'y') + "\r\n",
        "[Pinned]\r\n0=1\r\n[PinnedFolder]\r\n0=1\r\n",
        "\r\n\r\n[\r\n=\r\n==\r\n[FullPath\r\n0=/a\r\n",
        QByteArray(20 * 1024 * 1024, '['),
    };
    // Each case gets a fresh settings folder and window, so no case sees another's state.
    for (const QByteArray &bytes : cases) {
        TTempDir settings;
        PutFile(RecentFilePath(settings.Folder()), bytes);
        TMainWindowHarness h(InFolder(settings.Folder()));
        EXPECT_EQ(h.Window->Backstage->bvgcRecentDocuments->count(), 0);
        EXPECT_EQ(h.Window->Backstage->bvgcRecentPaths->count(), 0);
        // With nothing in either list, the front page must be WellcomePanel.
        EXPECT_EQ(h.Window->FrontPage(), h.Window->WellcomePanel);
        EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    }
}

// A click on a recent folder must open the file dialog in that folder. The queued answer a stands
// for the user's pick, and the load that the pick starts must succeed.
TEST(RecentListsWindow, AFolderClickOpensTheDialogThereAndLoadsThePick)
{
    TTempDir settings, dir;
    const QString a = Recording(dir, "a.joltek");
    PutFile(RecentFilePath(settings.Folder()), ("[FolderFullPath]\n0=" + dir.Folder()).toUtf8());
    TMainWindowHarness h(InFolder(settings.Folder()));
    h.Window->Backstage->View()->ShowView();
    h.Dialogs.QueueOpenFile(a);
    const auto r = h.RunLoad([&] {
        h.Window->RecentLists->bvgcCurrentFolderItemClick(h.Window->Backstage->bvgcRecentPaths, 0);
    });
    EXPECT_EQ(r, true);
    ASSERT_EQ(h.Dialogs.OpenRequests.size(), 1);
    EXPECT_EQ(h.Dialogs.OpenRequests[0].sStartFolder, dir.Folder());
    // The values pinned here are the open request's filter list of two and its selected filter
    // index 1.
    EXPECT_EQ(h.Dialogs.OpenRequests[0].iFilterIndex, 1);
    EXPECT_EQ(h.Dialogs.OpenRequests[0].Filters.size(), 2);
    // After the pick, the backstage is hidden and the picked file is at the top of the documents
    // list.
    EXPECT_FALSE(h.Window->Backstage->View()->isVisible());
    EXPECT_EQ(h.Window->RecentLists->Lists.Documents.At(0).sHint, a);
}

// The sRegistryFileDir option provides the current folder. The list shows that folder with its
// name as the caption and its full path as the tooltip.
TEST(RecentListsWindow, TheCurrentFolderIsTheStartFolderAndBrowseLeadsThere)
{
    TTempDir dir;
    ASSERT_TRUE(QDir(dir.Folder()).mkdir("Trips"));
    const QString trips = dir.Path("Trips");
    TMainWindowHarness::TOptions o;
    o.sRegistryFileDir = trips;
    TMainWindowHarness h(o);
    QListWidget *current = h.Window->Backstage->bvgcCurrentFolder;
    ASSERT_EQ(current->count(), 1);
    EXPECT_EQ(Captions(current), QStringList{"Trips"});
    EXPECT_EQ(current->item(0)->toolTip(), trips);
    // Browse must start the dialog at the current folder, and the request is recorded even though
    // the dialog returns nothing.
    h.Window->RecentLists->btnBrowsePathClick(); // cancelled
    ASSERT_EQ(h.Dialogs.OpenRequests.size(), 1);
    EXPECT_EQ(h.Dialogs.OpenRequests[0].sStartFolder, trips);
}

// A plain file named blocker makes blocker/settings impossible to create, because a path cannot
// pass through a file. Start-up then has no settings folder, yet Browse still starts at
// sRegistryFileDir and reports nothing.
TEST(RecentListsWindow, BrowseWithoutACurrentFolderOpensTheDialogInTheStartFolder)
{
    TTempDir dir;
    // No settings folder: start-up fills no list.
    PutFile(dir.Path("blocker"), "x");
    TMainWindowHarness::TOptions o;
    o.sSettingsFolder = dir.Path("blocker/settings");
    o.sRegistryFileDir = dir.Folder();
    TMainWindowHarness h(o);
    ASSERT_EQ(h.Window->Backstage->bvgcCurrentFolder->count(), 0);
    h.Window->RecentLists->btnBrowsePathClick();
    ASSERT_EQ(h.Dialogs.OpenRequests.size(), 1);
    EXPECT_EQ(h.Dialogs.OpenRequests[0].sStartFolder, dir.Folder());
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

// While a load runs, every list click and Browse must be ignored: no message, no dialog, and the
// list unchanged.
TEST(RecentListsWindow, AClickWhileALoadRunsDoesNothing)
{
    TTempDir settings, dir;
    const QString a = Recording(dir, "a.joltek");
    const QString b = Recording(dir, "b.joltek");
    PutFile(RecentFilePath(settings.Folder()),
            ("[FullPath]\n0=" + b + "\n1=/nowhere/x.joltek\n[FolderFullPath]\n0=" + dir.Folder())
                .toUtf8());
    TMainWindowHarness h(InFolder(settings.Folder()));
    TMainRecentLists *r = h.Window->RecentLists;
    const auto result = h.RunLoad([&] {
        // LoadingDisplay(a) puts a on top, so the list holds a, b and the stale entry. Index 2 is
        // the stale one, which would otherwise give a message and be removed, so a count of 3
        // shows it was not touched.
        ASSERT_TRUE(h.Window->LoadingDisplay(a));
        // a is on top now; b and the stale entry below it.
        r->bvgcRecentDocumentsItemClick(1);
        r->bvgcRecentDocumentsItemClick(2);
        r->bvgcCurrentFolderItemClick(h.Window->Backstage->bvgcRecentPaths, 0);
        r->btnBrowsePathClick();
    });
    EXPECT_EQ(result, true);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    EXPECT_TRUE(h.Dialogs.OpenRequests.isEmpty());
    EXPECT_EQ(r->Lists.Documents.Count(), 3);
    EXPECT_EQ(r->Lists.Documents.At(0).sHint, a);
    // The current file is still a, which shows that the click on b opened nothing.
    EXPECT_EQ(sCurrentFileName, "a.joltek");
}

// ---------------------------------------------------------------------------------------
// Docking layouts

namespace
{
// The layout file path is sName plus ".ini" in the settings folder; for example, "user-layout"
// gives user-layout.ini.
QString LayoutFile(const QString &sSettings, const char *sName)
{
    return QDir(sSettings).filePath(QString::fromLatin1(sName) + ".ini");
}

void ShowSensorsView(TMainWindowHarness &h)
{
    // The docks of the Sensors view, without a file.
    h.Window->Ribbon->actSetViewOverview->setChecked(true);
    // Showing every dock from All() gives save and load a full set of open docks to place.
    for (QDockWidget *d : h.Window->Docks->All())
        d->show();
}

// Looks up a ribbon button by its object name. The result is checked against null before use in
// one test below.
QToolButton *LayoutButton(TMainWindowHarness &h, const char *sName)
{
    return h.Window->Ribbon->Button(QString::fromLatin1(sName));
}
} // namespace

// The first start must write default-layout.ini, beginning with the layout section and its State
// key, and must write no user layout. The second start changes a dock, yet the default file must
// stay byte for byte as it was.
TEST(DockingLayouts, TheDesignArrangementBecomesTheDefaultLayoutAtStartup)
{
    TTempDir settings;
    {
        TMainWindowHarness h(InFolder(settings.Folder()));
        EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    }
    const QByteArray saved = GetFile(LayoutFile(settings.Folder(), "default-layout"));
    // On failure, the first sixty bytes of the file are printed to show what was written instead.
    EXPECT_TRUE(saved.startsWith("[Ardevo Dock Layout]\nState=")) << saved.left(60).constData();
    EXPECT_FALSE(QFileInfo::exists(LayoutFile(settings.Folder(), "user-layout")));
    // Once there, it is only read.
    {
        TMainWindowHarness h(InFolder(settings.Folder()));
        // Showing a dock changes the arrangement, so a rewrite of the default layout at close
        // would change its bytes.
        h.Window->Docks->dxDockPanelSensorGridBattery->show();
    }
    EXPECT_EQ(GetFile(LayoutFile(settings.Folder(), "default-layout")), saved);
}

// Another program may keep its own layout under the same name.
TEST(DockingLayouts, AForeignLayoutFileCountsAsMissingAndKeepsItsContent)
{
    // The foreign file has no layout section. Start-up therefore treats the default as missing and
    // appends its own section after the foreign lines, with line ends written as \n and a blank
    // line before the section.
    TTempDir settings;
    const QByteArray foreign = "[Layout]\r\nVersion=3\r\nSite0=dxDockSite1\r\n";
    PutFile(LayoutFile(settings.Folder(), "default-layout"), foreign);
    PutFile(LayoutFile(settings.Folder(), "user-layout"), foreign);
    TMainWindowHarness h(InFolder(settings.Folder()));
    const QByteArray now = GetFile(LayoutFile(settings.Folder(), "default-layout"));
    EXPECT_TRUE(
        now.startsWith("[Layout]\nVersion=3\nSite0=dxDockSite1\n\n[Ardevo Dock Layout]\nState="))
        << now.left(80).constData();
    // "Load" says that the file under the name holds no layout, and leaves it as it is.
    LayoutButton(h, "dxBarLoadUserLayout")->click();
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Error);
    // The message quotes the path with native separators, followed by the reason on a second line.
    EXPECT_EQ(h.Dialogs.Messages[0].sText,
              "The user layout cannot be loaded from \"" +
                  QDir::toNativeSeparators(LayoutFile(settings.Folder(), "user-layout")) +
                  "\".\nIt holds no window layout.");
    EXPECT_EQ(GetFile(LayoutFile(settings.Folder(), "user-layout")), foreign);
}

// Only a missing user layout means that none was saved; a file that is there but cannot be
// used is named with its fault, and the docks stay as they are.
TEST(DockingLayouts, LoadNamesAUserLayoutThatCannotBeUsed)
{
    // Each case holds a label for the trace, the file content, whether read permission is taken
    // away, and the expected reason line.
    struct TCase {
        const char *sName;
        QByteArray Content;
        bool bUnreadable;
        const char *sReason;
    };
    // The three cases are non-text bytes with no layout section, a layout section whose State is
    // not usable, and a well-formed file made unreadable.
    const TCase Cases[] = {
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 16), false,
         "It holds no window layout."},
        {"a state that is no layout", "[Ardevo Dock Layout]\nState=QUJDREVGR0g=\n", false,
         "Its window layout is damaged or belongs to another version."},
        {"unreadable", "[Ardevo Dock Layout]\nState=\n", true, "Permission denied"},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TTempDir settings;
        const QString file = LayoutFile(settings.Folder(), "user-layout");
        PutFile(file, c.Content);
        if (c.bUnreadable) {
            // Leaving only WriteOwner takes away the owner's read permission, so opening the file
            // fails with the system's reason.
            ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
        }
        TMainWindowHarness h(InFolder(settings.Folder()));
        ShowSensorsView(h);
        // The arrangement is recorded before the click so a failed load can be shown to change
        // nothing. The messages are cleared so only the load's own message is counted.
        const QByteArray before = h.Window->saveState();
        h.Dialogs.Messages.clear();
        {
            TFileAccessAsUser asUser;
            LayoutButton(h, "dxBarLoadUserLayout")->click();
        }
        ASSERT_EQ(h.Dialogs.Messages.size(), 1);
        EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Error);
        EXPECT_EQ(h.Dialogs.Messages[0].sText, "The user layout cannot be loaded from \"" +
                                                   QDir::toNativeSeparators(file) + "\".\n" +
                                                   c.sReason);
        EXPECT_EQ(h.Window->saveState(), before);
        // A failed load must leave the file's bytes as they were.
        EXPECT_EQ(GetFile(file), c.Content);
    }
}

// With no saved user layout, Load is still enabled. Clicking it gives a plain message rather than
// an error, because only a missing file means that none was saved.
TEST(DockingLayouts, LoadBeforeAnySaveShowsItsMessage)
{
    TMainWindowHarness h;
    QToolButton *load = LayoutButton(h, "dxBarLoadUserLayout");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->isEnabled());
    load->click();
    ASSERT_EQ(h.Dialogs.Messages.size(), 1);
    EXPECT_EQ(h.Dialogs.Messages[0].Kind, TMsgKind::Plain);
    EXPECT_EQ(h.Dialogs.Messages[0].sText, "Sorry but no user layout has been saved yet!");
}

// The layout is saved with battery on the left and nav at the top. The docks are then moved and
// the mission details dock is closed, and Load must bring back both places and reopen the docks.
TEST(DockingLayouts, SaveThenLoadRestoresTheArrangement)
{
    TMainWindowHarness h;
    ShowSensorsView(h);
    QMainWindow *w = h.Window.get();
    QDockWidget *battery = h.Window->Docks->dxDockPanelSensorGridBattery;
    QDockWidget *nav = h.Window->Docks->dxDockPanelNavigator;
    w->addDockWidget(Qt::LeftDockWidgetArea, battery);
    w->addDockWidget(Qt::TopDockWidgetArea, nav);
    LayoutButton(h, "dxBarSaveUserLayout")->click();
    // Saving writes user-layout.ini into the harness's settings folder.
    EXPECT_TRUE(QFileInfo::exists(QDir(h.SettingsFolder()).filePath("user-layout.ini")));

    w->addDockWidget(Qt::RightDockWidgetArea, battery);
    w->addDockWidget(Qt::BottomDockWidgetArea, nav);
    h.Window->Docks->dxDockPanelMissionDetails->close();
    LayoutButton(h, "dxBarLoadUserLayout")->click();
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
    EXPECT_EQ(w->dockWidgetArea(battery), Qt::LeftDockWidgetArea);
    EXPECT_EQ(w->dockWidgetArea(nav), Qt::TopDockWidgetArea);
    // The Sensors view's docks are open, Shocks as the file has shock data.
    for (QDockWidget *d : h.Window->Docks->All())
        EXPECT_EQ(d->isHidden(), bNoShockData && d == h.Window->Docks->dxDockPanelMissionDetails)
            << d->objectName().toStdString();

    // "Default" goes back to the design's arrangement.
    LayoutButton(h, "dxBarLoadDefaultLayout")->click();
    // The default layout puts battery on the right and nav at the bottom, the same places the test
    // moved them to before loading the user layout.
    EXPECT_EQ(w->dockWidgetArea(battery), Qt::RightDockWidgetArea);
    EXPECT_EQ(w->dockWidgetArea(nav), Qt::BottomDockWidgetArea);
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

// A layout saved in one run is restored at the next start. The docks keep their places, with temp
// on the left, but every dock starts closed.
TEST(DockingLayouts, TheUserLayoutIsRestoredAtStartupWithEveryDockClosed)
{
    TTempDir settings;
    {
        TMainWindowHarness h(InFolder(settings.Folder()));
        ShowSensorsView(h);
        h.Window->addDockWidget(Qt::LeftDockWidgetArea, h.Window->Docks->dxDockPanelSensorGridTemp);
        LayoutButton(h, "dxBarSaveUserLayout")->click();
    }
    TMainWindowHarness h(InFolder(settings.Folder()));
    EXPECT_EQ(h.Window->dockWidgetArea(h.Window->Docks->dxDockPanelSensorGridTemp),
              Qt::LeftDockWidgetArea);
    for (QDockWidget *d : h.Window->Docks->All())
        EXPECT_TRUE(d->isHidden()) << d->objectName().toStdString();
    // The four navigation toggles follow their docks, so with every dock closed each one must be
    // unchecked.
    for (const char *a :
         {"actNavEnable", "actNavShocksEnable", "actNavSensorsEnable", "actNavBatteryEnable"})
        EXPECT_FALSE(h.Window->Ribbon->Action(QString::fromLatin1(a))->isChecked()) << a;
}

// The same blocker file leaves the window without a settings folder. Save, Load and Default must
// then do nothing and report nothing.
TEST(DockingLayouts, WithoutASettingsFolderTheButtonsDoNothing)
{
    TTempDir dir;
    PutFile(dir.Path("blocker"), "x");
    TMainWindowHarness::TOptions o;
    o.sSettingsFolder = dir.Path("blocker/settings");
    TMainWindowHarness h(o);
    for (const char *b : {"dxBarSaveUserLayout", "dxBarLoadUserLayout", "dxBarLoadDefaultLayout"})
        LayoutButton(h, b)->click();
    EXPECT_TRUE(h.Dialogs.Messages.isEmpty());
}

// A dock tabbed behind another is open, though not visible.
TEST(DockToggles, FollowWhetherEachDockIsOpen)
{
    TMainWindowHarness h;
    TMainDocks *d = h.Window->Docks;
    QAction *sensors = h.Window->Ribbon->Action("actNavSensorsEnable");
    QAction *battery = h.Window->Ribbon->Action("actNavBatteryEnable");
    QAction *nav = h.Window->Ribbon->Action("actNavEnable");
    EXPECT_FALSE(sensors->isChecked());
    d->dxDockPanelSensorGridTemp->show();
    d->dxDockPanelSensorGridBattery->show();
    // Tabifying puts temp and battery in one area. Raising battery brings it to the front, while
    // temp stays open behind it.
    h.Window->tabifyDockWidget(d->dxDockPanelSensorGridTemp, d->dxDockPanelSensorGridBattery);
    d->dxDockPanelSensorGridBattery->raise();
    // Spinning the event loop lets queued dock events reach the toggles before the checks.
    TMainWindowHarness::Spin(50);
    EXPECT_TRUE(sensors->isChecked());
    EXPECT_TRUE(battery->isChecked());
    // The sensors toggle follows the temp dock, so closing temp clears it while battery stays
    // checked.
    d->dxDockPanelSensorGridTemp->close();
    EXPECT_FALSE(sensors->isChecked());
    EXPECT_TRUE(battery->isChecked());
    d->dxDockPanelNavigator->show();
    EXPECT_TRUE(nav->isChecked());
    // Closing every dock clears every toggle, including the ones for docks shown earlier.
    d->CloseAll();
    EXPECT_FALSE(nav->isChecked());
    EXPECT_FALSE(battery->isChecked());
}

// The ribbon's "Show ..." buttons close an open dock and open a closed one; the check mark
// follows the dock.
TEST(DockingLayouts, ShowButtonsOpenAndCloseTheirDocks)
{
    TMainWindowHarness h;
    QDockWidget *shocks = h.Window->Docks->dxDockPanelMissionDetails;
    QAction *a = h.Window->Ribbon->Action(QStringLiteral("actNavShocksEnable"));
    ASSERT_NE(a, nullptr);
    // The shocks dock starts hidden, so the first trigger opens it and the second closes it again,
    // with the check mark following each time.
    ASSERT_TRUE(shocks->isHidden());
    a->trigger();
    EXPECT_FALSE(shocks->isHidden());
    EXPECT_TRUE(a->isChecked());
    a->trigger();
    EXPECT_TRUE(shocks->isHidden());
    EXPECT_FALSE(a->isChecked());
}
