#pragma once
// Runs a command-line tool (pdftotext, pdfinfo, pdfimages ...) and returns what it wrote to
// standard output; empty when it cannot start or takes longer than two minutes.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString RunTool(const QString &sProgram, const QStringList &Args)
{
    QProcess p;
    p.start(sProgram, Args);
    if (!p.waitForFinished(120000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
