#pragma once
// Reading exported files back: a plain CSV reader and the XML parts of a workbook.
#include "JoltekFixture.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

inline QByteArray ReadBytes(const QString &sPath)
{
    QFile f(sPath);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

inline void WriteBytes(const QString &sPath, const QByteArray &Data)
{
    QFile f(sPath);
    if (f.open(QIODevice::WriteOnly))
        f.write(Data);
}

// RFC 4180: quoted fields with doubled quotes, CR LF line ends. Each record as read, so the
// trailing delimiter shows as a last empty field.
inline std::vector<QStringList> ParseCsv(const QString &sText)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool bQuoted = false, bAny = false;
    for (int i = 0; i < sText.size(); ++i) {
        const QChar c = sText[i];
        if (bQuoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < sText.size() && sText[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else
                    bQuoted = false;
            } else
                field += c;
        } else if (c == QLatin1Char('"')) {
            bQuoted = true;
            bAny = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            bAny = true;
        } else if (c == QLatin1Char('\r') && i + 1 < sText.size() && sText[i + 1] == '\n') {
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            bAny = false;
            ++i;
        } else {
            field += c;
            bAny = true;
        }
    }
    if (bAny) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

// One part of an XLSX package ("xl/workbook.xml", "xl/worksheets/sheet1.xml").
inline QString ZipPart(const QString &sZip, const QString &sPart)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), sZip, sPart});
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The names of a workbook's sheets in order.
inline QStringList SheetNames(const QString &sZip)
{
    QStringList names;
    const QRegularExpression re(QStringLiteral("<sheet name=\"([^\"]*)\""));
    auto it = re.globalMatch(ZipPart(sZip, QStringLiteral("xl/workbook.xml")));
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

// The XML of one cell ("<c r="B2" ...>...</c>" or "<c r="B2" .../>"), empty when absent.
inline QString CellXml(const QString &sSheetXml, const QString &sRef)
{
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(sRef));
    return re.match(sSheetXml).captured(0);
}

// A cell's value: the <v> of a number, the text of an inline or shared string.
inline QString CellValue(const QString &sSheetXml, const QString &sRef)
{
    const QString c = CellXml(sSheetXml, sRef);
    const QRegularExpression re(QStringLiteral("<(v|t)[^>]*>([^<]*)</(v|t)>"));
    return re.match(c).captured(2);
}

inline bool IsStringCell(const QString &sSheetXml, const QString &sRef)
{
    const QString c = CellXml(sSheetXml, sRef);
    return c.contains(QLatin1String("t=\"inlineStr\"")) || c.contains(QLatin1String("t=\"s\""));
}

// Adds an event of samples (time ms, x, y, z) to EventList.
inline void AddEvent(std::initializer_list<TEventValue> Samples)
{
    EventList.NewEvent();
    for (const TEventValue &v : Samples)
        EventList.AddValues(v.time, v.xvalue, v.yvalue, v.zvalue);
}

// Readable failures for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE
