/*
 * Returns the build's version numbers and formats them as text. The file name is ignored, so every
 * file gives the same text.
 */
#include "uWinTools1V4.h"
#include "ArdevoVersion.h"

TFileVersionNumbers GetFileVersionNumbers(const QString &)
{
    return TFileVersionNumbers{ARDEVO_VERSION_MAJOR, ARDEVO_VERSION_MINOR, ARDEVO_VERSION_RELEASE};
}

QString FormatVersionText(const TFileVersionNumbers &v)
{
    auto two = [](quint16 n) {
        const QString s = QString::number(n);
        // Pads a single digit only: 5 gives "05", 31 stays "31".
        return s.size() == 1 ? QLatin1Char('0') + s : s;
    };
    return QString::number(v.Major) + QLatin1Char('.') + two(v.Minor) + QLatin1Char('.') +
           two(v.Release);
}

QString GetFileVersionText(const QString &sFileName)
{
    return FormatVersionText(GetFileVersionNumbers(sFileName));
}
