// libFuzzer target for the reader: the parse of one file, synchronously, exactly as the
// reader thread runs it. The first input byte picks what the rest is: odd = the
// decompressed content (compressed here first, so the fuzzer reaches the block parser),
// even = the file's bytes as they are (damaged and foreign zlib streams).
//
// Seeds: with ARDEVO_FUZZ_SEEDS=DIR set, the target first writes a few valid files in
// both forms into DIR.
#include "FuzzAsanOptions.h"
#include "JoltekFixture.h"
#include "uExceptions1V0.h"
#include "uGlobalSharedVariables.h"
#include "uReadFileThread.h"
#include "uRecording.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

// The input file lives in memory only, with no name in any folder: nothing is left behind
// however the process ends (a crash, a timeout, -rss_limit_mb). The reader opens it by the
// path of its descriptor.
int InputFd()
{
    static const int fd = [] {
        const int f = memfd_create("ardevo-fuzz.joltek", MFD_CLOEXEC);
        if (f < 0)
            std::abort();
        return f;
    }();
    return fd;
}

QString InputPath()
{
    static const QString s = QStringLiteral("/proc/self/fd/%1").arg(InputFd());
    return s;
}

void WriteInput(const QByteArray &Bytes)
{
    if (ftruncate(InputFd(), 0) != 0)
        std::abort();
    qsizetype done = 0;
    while (done < Bytes.size()) {
        const ssize_t n =
            pwrite(InputFd(), Bytes.constData() + done, size_t(Bytes.size() - done), off_t(done));
        if (n <= 0)
            std::abort();
        done += n;
    }
}

void WriteSeeds(const QString &sDir)
{
    QDir().mkpath(sDir);
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe")
        .Start(45398.25)
        .Mission(TJoltekFixture::SampleMission())
        .Channels({"ACC x", "ACC y", "ACC z", "T", "RH", "A1", "Marker", "?"})
        .RowsPerBlock(4)
        .ShockEvent(0.001, 6, 5.0)
        .Separator(0.0011)
        .NamedRow(0.002, {{"T", 20.5}, {"RH", 41}, {"A1", 3}})
        .ShockEvent(0.003, 5, 12.0)
        .Row(36500.5, {1, 2, 3, 4, 5, 6, 7, 8});
    const QByteArray Content = f.Content();
    const QByteArray Files[] = {QByteArray(1, '\1') + Content, QByteArray(1, '\0') + f.Compressed(),
                                QByteArray(1, '\1') + Content.left(Content.size() / 2)};
    for (int i = 0; i < 3; ++i)
        TJoltekFixture::WriteFile(QDir(sDir).filePath(QStringLiteral("seed-%1").arg(i)), Files[i]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const char *s = std::getenv("ARDEVO_FUZZ_SEEDS"))
        WriteSeeds(QString::fromLocal8Bit(s));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t iSize)
{
    if (iSize == 0)
        return 0;
    const QByteArray Rest(reinterpret_cast<const char *>(pData + 1), qsizetype(iSize - 1));
    const QByteArray Bytes = (pData[0] & 1) ? TJoltekFixture::Compress(Rest) : Rest;
    WriteInput(Bytes);
    ResetSharedState();
    TRecording Rec;
    const TReadFileOutcome r = TReadFileThread::ParseFile(InputPath(), Rec, {}, {});
    if (r.wParam != READFILE_FINISHED && r.wParam != READFILE_FAILED)
        std::abort();
    // Nobody asks this parse to stop, and the file exists: a code can only come from a
    // header that cannot be read or from a file that would make too many channels or samples.
    if (r.wParam == READFILE_FAILED && r.lParam != 0 && r.lParam != ERR_FILE_OPEN &&
        r.lParam != ERR_TOO_MANY_CHANNELS && r.lParam != ERR_TOO_MANY_SAMPLES)
        std::abort();
    return 0;
}
