#pragma once
// A full disk without root or a small file system: while an object of this class lives, no
// file of the process can grow beyond iBytes (the file-size limit). A write past it fails
// with "File too large" as one on a full disk fails with "No space left on device": the
// signal the system sends for it is ignored, so the write returns the error instead of
// ending the process. Both come back when it goes. The limit is process-wide: nothing else
// may write while it is in force.

#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t iBytes)
    {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Limit = FSaved;
        Limit.rlim_cur = iBytes;
        setrlimit(RLIMIT_FSIZE, &Limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FSaved{};
    void (*FOldHandler)(int) = SIG_DFL;
};
