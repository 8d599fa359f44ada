/*
 * Replaces a file whole through a temporary file beside it. Create opens a hidden, uniquely named
 * file next to the resolved target, WriteAll fills it, and Commit syncs, closes and renames it
 * over the target; Cancel, or the destructor when no commit happened, closes and removes it
 * instead. FFd, FTemp and FDone carry the state between these calls, and Create must come first.
 * The small wrappers give the POSIX and Windows runtime calls one signature. The remaining
 * functions release stray handles, matched by device and inode, and report or raise the open-files
 * limit; on Unix they read getrlimit and /proc/self/fd, and elsewhere they report -1.
 */
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace
{

#ifdef Q_OS_UNIX
// O_EXCL makes the open fail with EEXIST when the name is already taken, which is how Create knows
// to try another suffix; the 0666 mode is reduced by the umask.
int OpenNew(const QByteArray &Path)
{
    return ::open(Path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
int SyncFile(int fd)
{
    return ::fsync(fd);
}
int CloseFile(int fd)
{
    return ::close(fd);
}
// Returns the bytes written, which may be fewer than n, or -1 with errno set; WriteAll loops until
// everything is out.
long long WriteSome(int fd, const char *p, long long n)
{
    return ::write(fd, p, size_t(n));
}
#else
// _O_BINARY keeps the bytes unchanged, with no newline translation.
int OpenNew(const QByteArray &Path)
{
    return ::_open(Path.constData(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                   _S_IREAD | _S_IWRITE);
}
int SyncFile(int fd)
{
    return ::_commit(fd);
}
int CloseFile(int fd)
{
    return ::_close(fd);
}
long long WriteSome(int fd, const char *p, long long n)
{
    // The count is narrowed to unsigned; WriteAll never asks for more than 1 << 30 bytes at once,
    // so it fits.
    return ::_write(fd, p, unsigned(n));
}
#endif

// The file a name stands for: a link is followed, so that the link stays and the file it
// leads to gets the new content.
QString ResolvedTarget(const QString &sFileName)
{
    const QFileInfo fi(sFileName);
    // When the link's target cannot be named, the link's own absolute path is used.
    if (fi.isSymLink()) {
        const QString target = fi.symLinkTarget();
        if (!target.isEmpty())
            return target;
    }
    return fi.absoluteFilePath();
}

QString RandomSuffix()
{
    // sizeof Chars counts the terminating zero, hence the - 1: indices 0..35 pick among the 36
    // letters and digits, so six picks give 36^6, about 2.2 billion names.
    static const char Chars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(Chars[QRandomGenerator::global()->bounded(int(sizeof Chars) - 1)]);
    return s;
}

std::filesystem::path FsPath(const QString &s)
{
    // Built from UTF-16 so that non-ASCII names reach std::filesystem without a narrow conversion.
    return std::filesystem::path(s.toStdU16String());
}

} // namespace

QString SystemErrorText(int iErrno)
{
    // std::strerror words the reason in the C library's locale encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(iErrno));
}

// The link is resolved once, here, so Create, Commit and Target all use the same path.
TFileReplacement::TFileReplacement(const QString &sTarget) : FTarget(ResolvedTarget(sTarget)) {}

TFileReplacement::~TFileReplacement()
{
    // Without a commit, the temporary file is closed and removed. After Commit or Cancel, FDone is
    // true and nothing happens. If Create was never called, Cancel finds no handle and no name.
    if (!FDone)
        Cancel();
}

QString TFileReplacement::Create()
{
    const QFileInfo target(FTarget);
    // A folder cannot be replaced by a file, so its reason comes back before anything is created.
    if (target.isDir())
        return SystemErrorText(EISDIR);
    // Example: the target /data/run.csv gives names like /data/.run.csv.k3x9q2.tmp, hidden and in
    // the same folder.
    const QString prefix =
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.');
    // Only a name clash (EEXIST) leads to another attempt; any other error ends at once. After 100
    // clashes, EEXIST is reported.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = prefix + RandomSuffix() + QStringLiteral(".tmp");
        FFd = OpenNew(QFile::encodeName(name));
        if (FFd >= 0) {
            FTemp = name;
            // FDone is reset so that an object reused after an earlier Commit or Cancel is cleaned
            // up again.
            FDone = false;
#ifdef Q_OS_UNIX
            // The new file keeps the permissions of the one it replaces.
            struct stat st;
            // A missing target, as on a first write, keeps the mode from the open call. Only a
            // regular file lends its mode, and a failing fchmod is ignored.
            if (::stat(QFile::encodeName(FTarget).constData(), &st) == 0 && S_ISREG(st.st_mode))
                (void)::fchmod(FFd, st.st_mode & 07777);
#endif
            return {};
        }
        if (errno != EEXIST)
            return SystemErrorText(errno);
    }
    return SystemErrorText(EEXIST);
}

QString TFileReplacement::WriteAll(const QByteArray &Data)
{
    if (FFd < 0)
        return SystemErrorText(EBADF);
    const char *p = Data.constData();
    long long left = Data.size();
    // A short write just advances p. EINTR retries the same chunk. A count of 0 is reported as
    // ENOSPC, so the loop cannot spin.
    while (left > 0) {
        const long long n = WriteSome(FFd, p, std::min<long long>(left, 1 << 30));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return SystemErrorText(errno);
        }
        if (n == 0)
            return SystemErrorText(ENOSPC);
        p += n;
        left -= n;
    }
    return {};
}

QString TFileReplacement::Commit()
{
    // Every failure goes through fail, which removes the temporary file before returning, so the
    // target holds either the new content or its old one.
    auto fail = [this](const QString &sReason) {
        Cancel();
        return sReason;
    };
    if (FFd < 0 || FTemp.isEmpty())
        return fail(SystemErrorText(EBADF));
    // Written data may still wait in the system's cache; a full disk can show only here.
    if (SyncFile(FFd) != 0) {
        // errno is saved before Cancel, whose close and remove calls could overwrite it.
        const int e = errno;
        return fail(SystemErrorText(e));
    }
    const int fd = FFd;
    // FFd is cleared before the close, so a failed close is not followed by a second close of the
    // same number in Cancel.
    FFd = -1;
    if (CloseFile(fd) != 0) {
        const int e = errno;
        return fail(SystemErrorText(e));
    }
    std::error_code ec;
    std::filesystem::rename(FsPath(FTemp), FsPath(FTarget), ec);
    if (ec)
        return fail(SystemErrorText(ec.value()));
    // Set before the folder sync, so that Cancel or the destructor no longer removes the temporary
    // name, which now is the target.
    FDone = true;
#ifdef Q_OS_UNIX
    // The rename itself reaches the disk with the folder; a failure here loses nothing.
    const int dir = ::open(QFile::encodeName(QFileInfo(FTarget).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
#endif
    return {};
}

void TFileReplacement::Cancel()
{
    // Can be called more than once: the handle is closed only while it is open, and the file is
    // removed only before a commit.
    if (FFd >= 0) {
        CloseFile(FFd);
        FFd = -1;
    }
    if (!FTemp.isEmpty() && !FDone) {
        std::error_code ec;
        std::filesystem::remove(FsPath(FTemp), ec);
    }
    FDone = true;
}

QString CreateFolder(const QString &sPath)
{
    std::error_code ec;
    // create_directory returns false without an error when the folder already exists; that case is
    // turned into EEXIST rather than success.
    if (!std::filesystem::create_directory(FsPath(sPath), ec) && !ec)
        return SystemErrorText(EEXIST);
    return ec ? SystemErrorText(ec.value()) : QString();
}

QString WriteFileWhole(const QString &sFileName, const QByteArray &Data)
{
    // Each step runs only if the one before gave no reason. On an early failure, the object's
    // destructor removes the temporary file.
    TFileReplacement file(sFileName);
    QString error = file.Create();
    if (error.isEmpty())
        error = file.WriteAll(Data);
    if (error.isEmpty())
        error = file.Commit();
    return error;
}

int TFileReplacement::CloseOtherHandles()
{
    if (FFd < 0)
        return 0;
    // The temporary file's device and inode identify it. Any other descriptor is closed only if it
    // refers to that same file. Outside Unix, nothing is closed and 0 comes back.
    const TFileHandle own = NoteHandle(FFd);
    int closed = 0;
#ifdef Q_OS_UNIX
    // The numbers are collected first and closed after closedir, so the listing is not changed
    // while it is read. The entries . and .. fail toInt and are skipped.
    std::vector<int> fds;
    if (DIR *d = ::opendir("/proc/self/fd")) {
        const int listing = ::dirfd(d);
        while (const dirent *e = ::readdir(d)) {
            bool ok = false;
            const int fd = QByteArray(e->d_name).toInt(&ok);
            if (ok && fd != FFd && fd != listing)
                fds.push_back(fd);
        }
        ::closedir(d);
    }
    for (const int fd : fds)
        if (CloseIfStillOpen({fd, own.iDevice, own.iInode}))
            ++closed;
#endif
    return closed;
}

TFileHandle NoteHandle(int iFd)
{
    // A negative handle, or one that fstat rejects, comes back with iFd -1, which CloseIfStillOpen
    // then declines.
    TFileHandle h;
    struct stat st;
    if (iFd >= 0 && ::fstat(iFd, &st) == 0) {
        h.iFd = iFd;
        h.iDevice = (unsigned long long)st.st_dev;
        h.iInode = (unsigned long long)st.st_ino;
    }
    return h;
}

bool CloseIfStillOpen(const TFileHandle &Handle)
{
    struct stat st;
    // The device and inode check keeps a number that was closed and reused for another file open.
    if (Handle.iFd < 0 || ::fstat(Handle.iFd, &st) != 0 ||
        (unsigned long long)st.st_dev != Handle.iDevice ||
        (unsigned long long)st.st_ino != Handle.iInode)
        return false;
    CloseFile(Handle.iFd);
    return true;
}

long long RaiseOpenFilesLimit()
{
#ifdef Q_OS_UNIX
    struct rlimit rl;
    if (::getrlimit(RLIMIT_NOFILE, &rl) != 0)
        return -1;
    // Example: a soft limit of 1024 under a hard limit of 524288 is raised to 524288.
    if (rl.rlim_cur < rl.rlim_max) {
        struct rlimit raised = rl;
        raised.rlim_cur = rl.rlim_max;
        // An unlimited hard limit cannot be taken as it stands: the kernel's own ceiling is.
        if (::setrlimit(RLIMIT_NOFILE, &raised) != 0) {
            QFile nrOpen(QStringLiteral("/proc/sys/fs/nr_open"));
            bool ok = false;
            const qulonglong ceiling =
                nrOpen.open(QIODevice::ReadOnly) ? nrOpen.readAll().trimmed().toULongLong(&ok) : 0;
            // The kernel's nr_open ceiling is used only when it lies strictly between the current
            // soft and hard limits; a second failure is ignored.
            if (ok && ceiling > rl.rlim_cur && ceiling < rl.rlim_max) {
                raised.rlim_cur = rlim_t(ceiling);
                (void)::setrlimit(RLIMIT_NOFILE, &raised);
            }
        }
        // Read again so that the value returned is the one really in force, whichever setrlimit
        // call succeeded.
        if (::getrlimit(RLIMIT_NOFILE, &rl) != 0)
            return -1;
    }
    // An unlimited soft limit has no count to report, so it gives -1 like an unknown one.
    return rl.rlim_cur == RLIM_INFINITY ? -1 : (long long)rl.rlim_cur;
#else
    return -1;
#endif
}

long long FreeFileHandles()
{
#ifdef Q_OS_UNIX
    struct rlimit rl;
    if (::getrlimit(RLIMIT_NOFILE, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY)
        return -1;
    DIR *d = ::opendir("/proc/self/fd");
    if (!d)
        return -1;
    long long open = -1; // the listing's own handle is not counted
    // Example: a soft limit of 1024 with 11 numbered entries listed, one of them the listing's
    // own, gives 1024 - 10 = 1014.
    while (const dirent *e = ::readdir(d))
        if (e->d_name[0] != '.')
            ++open;
    ::closedir(d);
    // Clamped at 0 for when more files are open than a lowered limit allows.
    return std::max(0LL, (long long)rl.rlim_cur - open);
#else
    return -1;
#endif
}
