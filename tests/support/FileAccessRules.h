#pragma once
// Files as an ordinary user meets them, and nodes that are not regular files.
//
// File permissions as an ordinary user meets them, also in a test run as root: while an
// object of this class lives, the calling thread gives up the rights that let root read and
// write past permissions, so that a read-only folder or an unreadable file fails as it does
// for a user. The rights come back when it goes. A user who has no such rights loses
// nothing.
//
// The rights belong to the thread: the program's file access under test must run on the
// thread that made the object (the window's files are read and written on the GUI thread).

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class TFileAccessAsUser
{
public:
    TFileAccessAsUser()
    {
        if (!Get(FSaved))
            return;
        __user_cap_data_struct Dropped[2] = {FSaved[0], FSaved[1]};
        for (int iCap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            Dropped[iCap / 32].effective &= ~(1u << (iCap % 32));
        FActive = Set(Dropped);
    }
    ~TFileAccessAsUser()
    {
        if (FActive)
            Set(FSaved);
    }
    TFileAccessAsUser(const TFileAccessAsUser &) = delete;
    TFileAccessAsUser &operator=(const TFileAccessAsUser &) = delete;

private:
    static bool Get(__user_cap_data_struct (&Data)[2])
    {
        __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capget, &Header, Data) == 0;
    }
    static bool Set(__user_cap_data_struct (&Data)[2])
    {
        __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capset, &Header, Data) == 0;
    }

    __user_cap_data_struct FSaved[2] = {};
    bool FActive = false;
};

#include <QString>
#include <sys/stat.h>
#include <sys/sysmacros.h>

// Makes a character device like /dev/null (1, 3) under sPath, so that a test never risks a
// real device node; false where the process may not make device nodes (then a test falls
// back to a named pipe, which no one may read from without blocking either).
inline bool MakeDeviceNode(const QString &sPath)
{
    return mknod(sPath.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// The kind of what is under the name itself (a link is not followed): S_IFREG, S_IFLNK,
// S_IFCHR, S_IFIFO, S_IFDIR; 0 when nothing is there.
inline unsigned NodeKind(const QString &sPath)
{
    struct stat St;
    if (lstat(sPath.toLocal8Bit().constData(), &St) != 0)
        return 0;
    return St.st_mode & S_IFMT;
}
