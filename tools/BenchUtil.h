// Small pieces the benchmarks and the table dump share: the headless start, peak memory, and
// inflating a file with zlib alone as the yardstick for the reader.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <clocale>
#include <vector>
#include <zlib.h>

// Before the application object: run headless unless a platform was asked for.
inline void PreferOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Numbers printed and parsed the same way whatever the user's locale.
inline void UseCLocale()
{
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}

// Peak resident memory of the process in MiB, -1 where the system does not say.
inline double PeakRssMiB()
{
    QFile f("/proc/self/status");
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:"))
                return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Starts a new peak for PeakRssMiB from the memory resident now; false where the system
// cannot, PeakRssMiB then going on with the peak of the whole run.
inline bool ResetPeakRss()
{
    QFile f("/proc/self/clear_refs");
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// Resident memory of the process now, in MiB; -1 where the system does not say.
inline double CurrentRssMiB()
{
    QFile f("/proc/self/status");
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.startsWith("VmRSS:"))
                return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Inflates the whole file the way the reader does, without doing anything with the bytes;
// returns the decompressed size, -1 if the file cannot be opened.
inline qint64 InflateOnly(const QString &sPath)
{
    QFile f(sPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    z_stream z{};
    inflateInit(&z);
    std::vector<unsigned char> in(64 * 1024), out(256 * 1024);
    qint64 iTotal = 0;
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        if (z.avail_in == 0) {
            const qint64 n = f.read(reinterpret_cast<char *>(in.data()), qint64(in.size()));
            if (n <= 0)
                break;
            z.next_in = in.data();
            z.avail_in = uInt(n);
        }
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        r = inflate(&z, Z_NO_FLUSH);
        iTotal += qint64(out.size() - z.avail_out);
        if (r != Z_OK && r != Z_STREAM_END)
            break;
    }
    inflateEnd(&z);
    return iTotal;
}

// Seconds InflateOnly takes, -1 if the file cannot be opened.
inline double InflateSeconds(const QString &sPath)
{
    QElapsedTimer t;
    t.start();
    if (InflateOnly(sPath) < 0)
        return -1;
    return t.nsecsElapsed() / 1e9;
}
