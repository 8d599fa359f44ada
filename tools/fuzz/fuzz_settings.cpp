// libFuzzer target for reading the settings file as start-up does: the input is the file's
// bytes, read by the ini class and then key by key through the settings schema. What was
// read is written and read back twice: after the first round (which may shorten numbers to
// their written form) the state must stay as it is. A crash, a hang or a state that does
// not survive its own writing is a fault.
#include "TIniFile.h"
#include "uSettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

namespace
{

QString TempPath(const char *sName)
{
    static const QString dir = [] {
        const QString d = QDir::tempPath() + QStringLiteral("/ardevo-fuzz-settings-%1")
                                                  .arg(QCoreApplication::applicationPid());
        QDir().mkpath(d);
        return d;
    }();
    return dir + u'/' + QString::fromLatin1(sName);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t iSize)
{
    {
        QFile f(TempPath("settings.ini"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char *>(pData), qint64(iSize)) != qint64(iSize))
            std::abort();
    }
    const TIniFile ini(TempPath("settings.ini"));
    TStoredSettings state;
    ReadSettings(ini, state);

    const auto roundTrip = [](const TStoredSettings &In) {
        TIniFile out(TempPath("again.ini"));
        out.Clear();
        if (!WriteSettings(out, In) || !out.UpdateFile())
            std::abort();
        const TIniFile back(TempPath("again.ini"));
        TStoredSettings read;
        ReadSettings(back, read);
        return read;
    };
    const TStoredSettings once = roundTrip(state);
    if (!(roundTrip(once) == once))
        std::abort();
    return 0;
}
