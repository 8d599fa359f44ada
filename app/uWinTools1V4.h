#pragma once
#include <QString>

struct TFileVersionNumbers
{
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
};

// The version compiled into the program. The file name is kept for the callers' sake:
// on this platform the version is not read from the file but set once in the build.
TFileVersionNumbers GetFileVersionNumbers(const QString &sFileName);

// "major.minor.release", minor and release with at least two digits: 1.2.31 -> "1.02.31".
QString FormatVersionText(const TFileVersionNumbers &v);
QString GetFileVersionText(const QString &sFileName);
