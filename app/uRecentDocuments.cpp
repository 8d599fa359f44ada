/*
 * Keeps the recent-document and recent-folder lists, stores them in an INI file and turns paths
 * into list entries. Each entry has the last path component as its caption, the full path as its
 * hint and a description with every delimiter shown as ». TRecentList matches entries by hint,
 * comparing with ASCII-only case folding when FCaseSensitive is off, and AddToTop moves a match to
 * the front instead of adding a duplicate. TRecentLists holds the documents, folders and current
 * folder: Read fills the first two from paired sections, and Write rewrites the whole file from
 * them but refuses after a failed Read.
 */
#include "uRecentDocuments.h"

#include "TIniFile.h"

#include <QFileInfo>

namespace
{
// A path key and a pin key are paired by the same key name, so each path section has a matching
// pin section.
const QString SectionFullPath = QStringLiteral("FullPath");
const QString SectionPinned = QStringLiteral("Pinned");
const QString SectionFolderFullPath = QStringLiteral("FolderFullPath");
const QString SectionPinnedFolder = QStringLiteral("PinnedFolder");

// Longer than any path a file system takes.
constexpr int MaxPathLength = 32767;

// On Windows a backslash always splits a path; elsewhere it splits only when the path has no '/'.
// So "dir\f.zul" splits, while "/home/a\b" keeps "a\b" as its name.
bool SplitsAtBackslash(const QString &sPath)
{
#ifdef Q_OS_WIN
    Q_UNUSED(sPath);
    return true;
#else
    return !sPath.contains(u'/');
#endif
}

bool IsDelimiter(QChar c, bool bBackslash)
{
    return c == u'/' || (bBackslash && c == u'\\');
}

qsizetype LastDelimiter(const QString &sPath)
{
    const bool bBackslash = SplitsAtBackslash(sPath);
    // Returns the index of the last delimiter, or -1 when there is none; for "C:\dir\f.zul" this
    // is 6.
    for (qsizetype i = sPath.size() - 1; i >= 0; --i)
        if (IsDelimiter(sPath[i], bBackslash))
            return i;
    return -1;
}

// Something read from a file that can name a file or folder.
bool IsUsablePath(const QString &sPath)
{
    // An empty path, an overlong path or one with control characters is skipped by ReadSection
    // rather than failing the read.
    if (sPath.isEmpty() || sPath.size() > MaxPathLength)
        return false;
    for (QChar c : sPath)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool AsciiCaseEqual(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        // Only A-Z are folded, so non-ASCII letters must match exactly.
        if (x >= u'A' && x <= u'Z')
            x += 32;
        if (y >= u'A' && y <= u'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

void ReadSection(const TIniFile &Ini, const QString &sPaths, const QString &sPins,
                 TRecentList &List, TRecentEntry (*MakeEntry)(const QString &))
{
    const QStringList keys = Ini.ReadSection(sPaths);
    for (const QString &key : keys) {
        // The cap counts only entries accepted so far; keys that were skipped do not count toward
        // RECENT_LIST_READ_MAX.
        if (List.Count() >= RECENT_LIST_READ_MAX)
            break;
        const QString path = Ini.ReadString(sPaths, key, QString());
        if (!IsUsablePath(path))
            continue;
        TRecentEntry e = MakeEntry(path);
        // A path without a pin key is read as unpinned.
        e.bPinned = Ini.ReadBool(sPins, key, false);
        List.Append(e);
    }
}
} // namespace

QString PathFileName(const QString &sPath)
{
    // With no delimiter, -1 + 1 = 0 gives the whole path; a trailing delimiter gives an empty
    // name.
    return sPath.mid(LastDelimiter(sPath) + 1);
}

// "C:\dir\f" gives "C:\dir", "C:\f" gives "C:\", "/f" gives "/", and a name with no delimiter
// gives an empty folder.
QString PathFolder(const QString &sPath)
{
    const qsizetype i = LastDelimiter(sPath);
    if (i < 0)
        return {};
    const bool bBackslash = SplitsAtBackslash(sPath);
    // "C:\file", "/file" and "\\file": the root keeps its delimiter.
    if (i == 0 || sPath[i - 1] == u':' || IsDelimiter(sPath[i - 1], bBackslash))
        return sPath.left(i + 1);
    return sPath.left(i);
}

QString PathDescription(const QString &sPath)
{
    // "C:\dir\f.zul" becomes "C: » dir » f.zul".
    const bool bBackslash = SplitsAtBackslash(sPath);
    QString s;
    s.reserve(sPath.size() + 16);
    for (QChar c : sPath) {
        if (IsDelimiter(c, bBackslash))
            s += QStringLiteral(" \u00BB ");
        else
            s += c;
    }
    return s;
}

bool PathsAreCaseSensitive()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

bool SamePath(const QString &a, const QString &b, bool bCaseSensitive)
{
    return bCaseSensitive ? a == b : AsciiCaseEqual(a, b);
}

TRecentEntry DocumentEntry(const QString &sPath)
{
    // The hint is the full path, which GetItemByStr uses as the matching key.
    return {PathFileName(sPath), sPath, PathDescription(sPath), RECENT_DOCUMENT_IMAGE, false};
}

TRecentEntry FolderEntry(const QString &sFolder)
{
    return {PathFileName(sFolder), sFolder, PathDescription(sFolder), RECENT_FOLDER_IMAGE, false};
}

TRecentEntry CurrentFolderEntry(const QString &sFileDir)
{
    QString folder = sFileDir;
    // "/data/logs/" loses its trailing '/', while "/" and "C:\" stop at once because PathFolder
    // returns them unchanged. A path that is not an existing folder is replaced by its parent
    // folder.
    if (QFileInfo(sFileDir).isDir()) {
        // Its last component is the caption: a trailing delimiter goes, a root's stays.
        while (folder.size() > 1 && LastDelimiter(folder) == folder.size() - 1 &&
               PathFolder(folder) != folder)
            folder.chop(1);
    } else {
        folder = PathFolder(sFileDir);
    }
    return FolderEntry(folder);
}

int TRecentList::GetItemByStr(const QString &sPath) const
{
    for (int i = 0; i < Count(); ++i)
        if (SamePath(FEntries[i].sHint, sPath, FCaseSensitive))
            return i;
    return -1;
}

void TRecentList::AddToTop(const TRecentEntry &Entry)
{
    // An existing match keeps its own entry, pin included, and moves to the front; the list is
    // then cut from the end down to RECENT_LIST_MAX, whether those entries are pinned or not.
    const int i = GetItemByStr(Entry.sHint);
    if (i < 0)
        FEntries.prepend(Entry);
    else
        FEntries.move(i, 0);
    while (Count() > RECENT_LIST_MAX)
        FEntries.removeLast();
}

bool TRecentList::Remove(int i)
{
    // Returns false for an index out of range, and RemoveDocument and RemoveFolder rely on that
    // result.
    if (i < 0 || i >= Count())
        return false;
    FEntries.removeAt(i);
    return true;
}

bool TRecentList::SetPinned(int i, bool bPinned)
{
    if (i < 0 || i >= Count())
        return false;
    FEntries[i].bPinned = bPinned;
    return true;
}

void TRecentLists::AddToRecentLists(const QString &sFileName)
{
    if (sFileName.isEmpty())
        return;
    Documents.AddToTop(DocumentEntry(sFileName));
    const TRecentEntry folder = FolderEntry(PathFolder(sFileName));
    Folders.AddToTop(folder);
    CurrentFolder = {folder};
}

void TRecentLists::SetCurrentFolder(const QString &sFileDir)
{
    CurrentFolder = {CurrentFolderEntry(sFileDir)};
}

void TRecentLists::RemoveDocument(int i)
{
    // FRemoved stays set once any removal has succeeded.
    FRemoved |= Documents.Remove(i);
}

void TRecentLists::RemoveFolder(int i)
{
    FRemoved |= Folders.Remove(i);
}

void TRecentLists::RemoveCurrentFolder(int i)
{
    // Not stored: removing it changes nothing on disk.
    if (i >= 0 && i < CurrentFolder.size())
        CurrentFolder.removeAt(i);
}

bool TRecentLists::Read(const QString &sFileName, QString *pError)
{
    // The lists are cleared first, so a failed read leaves them empty with FUnreadable set.
    Documents.Clear();
    Folders.Clear();
    FUnreadable = false;
    const TIniFile Ini(sFileName);
    if (Ini.ReadFailed()) {
        FUnreadable = true;
        if (pError)
            *pError = Ini.ErrorString();
        return false;
    }
    ReadSection(Ini, SectionFullPath, SectionPinned, Documents, &DocumentEntry);
    ReadSection(Ini, SectionFolderFullPath, SectionPinnedFolder, Folders, &FolderEntry);
    return true;
}

bool TRecentLists::Write(const QString &sFileName, QString *pError) const
{
    // A file that could not be read at start-up is not overwritten by the lists, which would be
    // empty.
    if (FUnreadable) {
        if (pError)
            *pError =
                QStringLiteral("The file could not be read at start-up and is left as it is.");
        return false;
    }
    TIniFile Ini(sFileName);
    // Nothing of the old file survives: the lists are the whole content.
    Ini.Clear();
    bool ok = true;
    const auto put = [&](const TRecentList &List, const QString &sPaths, const QString &sPins) {
        for (int i = 0; i < List.Count(); ++i) {
            // The call comes before && ok, so every entry is still written after an earlier write
            // fails; keys are renumbered from 0 in list order.
            ok = Ini.WriteString(sPaths, QString::number(i), List.At(i).sHint) && ok;
            ok = Ini.WriteBool(sPins, QString::number(i), List.At(i).bPinned) && ok;
        }
    };
    put(Documents, SectionFullPath, SectionPinned);
    put(Folders, SectionFolderFullPath, SectionPinnedFolder);
    if (!ok) {
        if (pError)
            *pError = QStringLiteral("An entry of the lists cannot be stored.");
        return false;
    }
    // The file on disk changes only after every entry was written successfully.
    if (!Ini.UpdateFile()) {
        if (pError)
            *pError = Ini.ErrorString();
        return false;
    }
    return true;
}
