#pragma once
#include <QList>
#include <QString>

// The backstage's lists of recent documents and folders, their file "recentdocuments.ini"
// and the current folder: rules only, no widgets. The backstage shows what these hold.

constexpr int RECENT_DOCUMENT_IMAGE = 4;
constexpr int RECENT_FOLDER_IMAGE = 5;
// Entries kept after each open.
constexpr int RECENT_LIST_MAX = 51;
// A list read from a file is not trimmed; this only bounds what a hostile file can make.
constexpr int RECENT_LIST_READ_MAX = 1000;

struct TRecentEntry {
    QString sCaption;     // file name, or the folder's last component
    QString sHint;        // the full path: the entry's identity
    QString sDescription; // the path with " » " between its components
    int iImage = RECENT_DOCUMENT_IMAGE;
    bool bPinned = false;
    bool operator==(const TRecentEntry &o) const = default;
};

// Paths are kept as they were found: a list written on Windows holds "\" paths. A path
// holding "/" is split at "/" only (on Linux "\" may be part of a name); otherwise, and
// always on Windows, "\" splits it too.
QString PathFileName(const QString &sPath);
// Everything before the last delimiter; a root keeps its delimiter ("C:\", "/").
QString PathFolder(const QString &sPath);
QString PathDescription(const QString &sPath);
// Windows compares paths without regard to the case of ASCII letters; Linux file names
// differ by case.
bool SamePath(const QString &a, const QString &b, bool bCaseSensitive);
bool PathsAreCaseSensitive();

TRecentEntry DocumentEntry(const QString &sPath);
TRecentEntry FolderEntry(const QString &sFolder);
// The folder the dialogs start in: sFileDir itself when it names an existing folder,
// else its folder part.
TRecentEntry CurrentFolderEntry(const QString &sFileDir);

// One list, newest at the top.
class TRecentList
{
public:
    explicit TRecentList(bool bCaseSensitive = PathsAreCaseSensitive())
        : FCaseSensitive(bCaseSensitive)
    {
    }

    const QList<TRecentEntry> &Entries() const { return FEntries; }
    int Count() const { return int(FEntries.size()); }
    bool IsEmpty() const { return FEntries.isEmpty(); }
    const TRecentEntry &At(int i) const { return FEntries[i]; }

    // The first entry whose hint is sPath, or -1.
    int GetItemByStr(const QString &sPath) const;
    // The entry of that path (an existing one keeps its spelling and pin) goes to the top;
    // the oldest go beyond RECENT_LIST_MAX.
    void AddToTop(const TRecentEntry &Entry);
    // At the bottom, no trimming (reading a file).
    void Append(const TRecentEntry &Entry) { FEntries.append(Entry); }
    // Out-of-range indexes do nothing.
    bool Remove(int i);
    bool SetPinned(int i, bool bPinned);
    void Clear() { FEntries.clear(); }

private:
    bool FCaseSensitive;
    QList<TRecentEntry> FEntries;
};

// The three lists of the backstage page "Files".
class TRecentLists
{
public:
    explicit TRecentLists(bool bCaseSensitive = PathsAreCaseSensitive())
        : Documents(bCaseSensitive), Folders(bCaseSensitive)
    {
    }

    TRecentList Documents;
    TRecentList Folders;
    // Empty before start-up filled it, or after its entry was removed as stale.
    QList<TRecentEntry> CurrentFolder;

    // Every file that starts loading.
    void AddToRecentLists(const QString &sFileName);
    void SetCurrentFolder(const QString &sFileDir);

    // A stale entry leaves its list; the file at shutdown follows.
    void RemoveDocument(int i);
    void RemoveFolder(int i);
    void RemoveCurrentFolder(int i);
    bool EntriesRemoved() const { return FRemoved; }

    // Fills both lists from "recentdocuments.ini" (they are emptied first). A missing file
    // leaves them empty; entries that cannot be paths are skipped. A file that is there but
    // cannot be read (not a regular file, no permission) leaves them empty too and returns
    // false with the reason: it is then never written over.
    bool Read(const QString &sFileName, QString *pError = nullptr);
    // Written at shutdown when there are documents to keep, or when the user removed
    // entries during the run (an emptied list stays empty).
    bool ShouldWrite() const { return !Documents.IsEmpty() || FRemoved; }
    // The whole file anew, or nothing changed; false with the reason on failure.
    bool Write(const QString &sFileName, QString *pError = nullptr) const;

private:
    bool FRemoved = false;
    bool FUnreadable = false;
};
