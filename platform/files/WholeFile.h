#pragma once
// Files written whole or not at all, and the open-files limit of the process.
//
// Every file the program writes goes through here. The new content goes into a temporary
// file beside the target (same folder, so the final rename stays on one file system);
// every write is checked, the file is flushed to the disk and closed, and only then is it
// renamed over the target. On any failure the temporary file is removed and whatever was
// under the target's name stays byte for byte. Failures come back as the system's own
// reason ("No space left on device", "Permission denied"), never as a bare code.
//
// QSaveFile is not used: a small buffered write whose flush fails (a full disk) still
// commits and replaces the old file with an empty one.

#include <QByteArray>
#include <QString>

// The reason for a system error number, as the system words it.
QString SystemErrorText(int iErrno);

// Writes Data as the whole content of sFileName. Returns an empty text on success, else the
// reason (the target's earlier content is then untouched). A link is followed: the file it
// leads to is replaced.
QString WriteFileWhole(const QString &sFileName, const QByteArray &Data);

// Creates the folder sPath (its parent must exist). Empty text on success, else the reason.
QString CreateFolder(const QString &sPath);

// For writers that take a path and write it themselves (a library): they write into
// TempPath(), then Commit() puts the result in place of the target. A replacement that is
// not committed is removed when it goes.
class TFileReplacement
{
public:
    explicit TFileReplacement(const QString &sTarget);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement &) = delete;
    TFileReplacement &operator=(const TFileReplacement &) = delete;

    // Creates the empty temporary file. Empty text on success, else the reason.
    QString Create();
    const QString &TempPath() const { return FTemp; }
    // The path that is replaced (a link resolved).
    const QString &Target() const { return FTarget; }
    // Flushes the written temporary file to the disk and renames it over the target. Empty
    // text on success, else the reason; on failure the temporary file is gone.
    QString Commit();
    // Removes the temporary file; the target stays as it was.
    void Cancel();

    // For the routine above: writes Data into the created temporary file, checked.
    QString WriteAll(const QByteArray &Data);
    // Closes every other handle of the process that has the temporary file open: a library
    // that failed half-way may leave its own open. Returns how many.
    int CloseOtherHandles();

private:
    QString FTarget;
    QString FTemp;
    int FFd = -1;
    bool FDone = false;
};

// A handle and the file it has open, so that one a library failed to close can be released
// later without touching a handle that meanwhile stands for another file.
struct TFileHandle {
    int iFd = -1;
    unsigned long long iDevice = 0;
    unsigned long long iInode = 0;
};
TFileHandle NoteHandle(int iFd);
// Closes the handle if it still has the same file open; true when it did.
bool CloseIfStillOpen(const TFileHandle &Handle);

// Raises the soft limit of open files to the hard one (a workbook of many sheets keeps one
// temporary file per sheet). Returns the soft limit now in force, or -1 where unknown.
long long RaiseOpenFilesLimit();

// How many more files the process may open now: the soft limit less the files open, or -1
// where unknown.
long long FreeFileHandles();
