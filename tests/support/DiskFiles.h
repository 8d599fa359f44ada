#pragma once
// Files on the disk as tests of writes that fail look at them: bytes, folder listings and
// the files the process holds open.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// The whole file; "<unreadable>" when it cannot be read, so that a missing file never
// passes for an empty one.
inline QByteArray FileBytes(const QString &sPath)
{
    QFile f(sPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Writes Content as the whole file.
inline void PutBytes(const QString &sPath, const QByteArray &Content)
{
    QFile f(sPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(Content), Content.size());
}

// Everything in the folder by name, hidden entries too: a temporary file left beside a
// written one shows.
inline QStringList FolderEntries(const QString &sFolder)
{
    return QDir(sFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

// The files the process has open, sorted.
inline QStringList ProcessOpenFiles()
{
    QStringList files;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // Files only: the event notifiers and pipes of the toolkit's threads come and go.
    for (const QString &fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(u'/') && !target.startsWith(u"/proc/self/fd/"_qs) &&
            !target.startsWith(u"/dev/"_qs))
            files << target;
    }
    files.sort();
    return files;
}
