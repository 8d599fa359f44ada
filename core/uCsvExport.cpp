#include "uCsvExport.h"

#include "TClientDataSet.h"
#include "ToolkitFormat.h"
#include "uDataFile1V0.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uShockSpectrum.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

// --- Number texts

QString NumberText(double dValue)
{
    if (!std::isfinite(dValue))
        return QString();
    return ToolkitFormat::FloatToStr(dValue);
}

QString SingleNumberText(float fValue)
{
    if (!std::isfinite(fValue))
        return QString();
    return ToolkitFormat::FloatToStrDigits(double(fValue), 7);
}

namespace
{

// The number the general text of dValue with iDigits significant digits reads back as. The
// text is the shortest round-trip digits rounded half away from zero, so the same is done
// here on the digits alone, without building the text.
double RoundedNumberValue(double dValue, int iDigits)
{
    if (!std::isfinite(dValue))
        return std::numeric_limits<double>::quiet_NaN();
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::scientific);
    if (r.ec != std::errc())
        return ToolkitFormat::FloatToStrDigits(dValue, iDigits).toDouble();
    // "-d.ddde+XX": the sign, the digits and the exponent.
    const char *p = buf;
    const bool bNegative = *p == '-';
    if (bNegative)
        ++p;
    std::string digits;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    if (int(digits.size()) <= iDigits)
        return dValue;
    // The exponent ends the text; to_chars writes no terminating zero.
    int iExponent = 0;
    const char *e = p + 1;
    if (e < r.ptr && *e == '+')
        ++e;
    if (p >= r.ptr || std::from_chars(e, r.ptr, iExponent).ec != std::errc())
        return ToolkitFormat::FloatToStrDigits(dValue, iDigits).toDouble();
    const bool bUp = digits[size_t(iDigits)] >= '5';
    digits.resize(size_t(iDigits));
    if (bUp) {
        int i = iDigits - 1;
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i >= 0)
            ++digits[size_t(i)];
        else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++iExponent;
        }
    }
    std::string text = bNegative ? "-" : "";
    text += digits[0];
    text += '.';
    text.append(digits, 1);
    text += 'e';
    text += std::to_string(iExponent);
    double v = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), v).ec != std::errc())
        return ToolkitFormat::FloatToStrDigits(dValue, iDigits).toDouble();
    return v;
}

} // namespace

double NumberValue(double dValue)
{
    return RoundedNumberValue(dValue, 15);
}

double SingleNumberValue(float fValue)
{
    return RoundedNumberValue(double(fValue), 7);
}

// --- Lines

QString QuoteCsvField(const QString &sText)
{
    QString s = sText;
    s.replace(CsvQuote, QStringLiteral("\"\""));
    return CsvQuote + s + CsvQuote;
}

void TCsvLines::Add(const QStringList &Fields)
{
    for (const QString &f : Fields) {
        FText += QuoteCsvField(f);
        FText += CsvDelimiter;
    }
    FText += QLatin1String("\r\n");
    ++FCount;
}

QByteArray TCsvLines::Bytes() const
{
    return ToWindows1252(FText);
}

QByteArray ToWindows1252(const QString &sText)
{
    return UnicodeToAnsi(sText);
}

void WriteWholeFile(const QString &sFileName, const QByteArray &Data)
{
    QSaveFile f(sFileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EExport(QStringLiteral("Cannot create the file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(sFileName), f.errorString()));
    if (f.write(Data) != Data.size() || !f.commit())
        throw EExport(QStringLiteral("Cannot write the file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(sFileName), f.errorString()));
}

// --- File contents

void AddSamplesLines(TCsvLines &Lines, std::span<const TEventValue> Samples)
{
    Lines.Add({QStringLiteral("Time (msec)"), QStringLiteral("X (g)"), QStringLiteral("Y (g)"),
               QStringLiteral("Z (g)"), QStringLiteral("Total (g)")});
    if (Samples.empty())
        return;
    const double dStart = Samples.front().time;
    std::vector<size_t> order;
    order.reserve(Samples.size());
    for (size_t i = 0; i < Samples.size(); ++i)
        if (std::isfinite(Samples[i].time - dStart))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Samples[a].time < Samples[b].time; });
    for (size_t i : order) {
        const TEventValue &v = Samples[i];
        const double x = v.xvalue, y = v.yvalue, z = v.zvalue;
        Lines.Add({NumberText(v.time - dStart), NumberText(x), NumberText(y), NumberText(z),
                   NumberText(std::sqrt(x * x + y * y + z * z))});
    }
}

void AddSpectrumLines(TCsvLines &Lines, const TShockSpectrum &Spectrum)
{
    Lines.Add({QStringLiteral("HZ"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
               QStringLiteral("Total")});
    for (size_t i = 0; i < size_t(Spectrum.Lines()); ++i)
        Lines.Add({NumberText(Spectrum.Freq[i]), NumberText(Spectrum.X[i]),
                   NumberText(Spectrum.Y[i]), NumberText(Spectrum.Z[i]),
                   NumberText(Spectrum.Total[i])});
}

QString FieldExportText(const TField &Field, int iRow)
{
    const QVariant v = Field.ValueAt(iRow);
    if (!v.isValid())
        return QString();
    switch (Field.DataType()) {
    case ftInteger:
        return QString::number(v.toInt());
    case ftSingle:
        return SingleNumberText(float(v.toDouble()));
    case ftFloat:
        return NumberText(v.toDouble());
    case ftDateTime:
        return DateTimeEditText(v.toDouble());
    case ftString:
        return v.toString();
    case ftBlob:
        return QStringLiteral("(BLOB)");
    case ftUnknown:
        break;
    }
    return QString();
}

void AddDataSetLines(TCsvLines &Lines, const TClientDataSet &DataSet)
{
    QStringList fields;
    const int n = DataSet.FieldCount();
    for (int c = 0; c < n; ++c)
        fields << DataSet.Fields(c)->FieldName();
    Lines.Add(fields);
    if (!DataSet.Active())
        return;
    const int rows = DataSet.RecordCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < n; ++c)
            fields[c] = FieldExportText(*DataSet.Fields(c), r);
        Lines.Add(fields);
    }
}

// --- Names

namespace
{

bool IsReservedDeviceName(const QString &sName)
{
    // Windows refuses these as names whatever extension follows.
    const QString base = sName.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList plain = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                      QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (plain.contains(base))
        return true;
    if (base.size() == 4 &&
        (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return base[3] >= QLatin1Char('0') && base[3] <= QLatin1Char('9');
    return false;
}

} // namespace

QString CleanFileName(const QString &sName, int iMaxLength)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString s;
    s.reserve(sName.size());
    for (QChar c : sName)
        s += (c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c)) ? QLatin1Char('_')
                                                                                : c;
    if (iMaxLength > 0 && s.size() > iMaxLength)
        s.truncate(iMaxLength);
    // A cut between the halves of a surrogate pair leaves half a character.
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
    while (!s.isEmpty() && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('.')))
        s.chop(1);
    if (s.isEmpty())
        return QStringLiteral("_");
    if (IsReservedDeviceName(s))
        s.prepend(QLatin1Char('_'));
    return s;
}

QString ProposedFileName(const QString &sBase, const QString &sExt)
{
    const QString ext = QLatin1Char('.') + sExt;
    QString base = CleanFileName(sBase);
    if (base.endsWith(ext, Qt::CaseInsensitive))
        return base;
    return base + ext;
}

QString MissionStartText(const QString &sDateFormat)
{
    if (!MissionData.bValid)
        return QStringLiteral("-");
    const QString s = ToolkitFormat::FormatDateTime(sDateFormat + QStringLiteral("-hh-nn-ss"),
                                                    MissionData.rec_starttime);
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString MissionFolderName(TCsvEventsKind Kind, const QString &sDateFormat)
{
    switch (Kind) {
    case TCsvEventsKind::All:
    case TCsvEventsKind::Visible:
        return CleanFileName(QStringLiteral("Mission-") + MissionData.sID);
    case TCsvEventsKind::Peaks:
        return CleanFileName(QStringLiteral("Peaks-Mission-") + MissionData.sID + QLatin1Char('-') +
                             MissionStartText(sDateFormat));
    case TCsvEventsKind::PeaksVisible:
        return CleanFileName(QStringLiteral("Calibration-Mission-") + MissionData.sID +
                             QLatin1Char('-') + MissionStartText(sDateFormat));
    }
    return QStringLiteral("_");
}

QString SamplesFileName(TCsvEventsKind Kind, int iEventID)
{
    QString base = QStringLiteral("ID-") + QString::number(iEventID);
    if ((Kind == TCsvEventsKind::Peaks || Kind == TCsvEventsKind::PeaksVisible) && iEventID >= 0 &&
        iEventID < EventList.Count()) {
        const TEvent &e = EventList[iEventID];
        const double peak = std::isfinite(e.MaxSingle) ? std::trunc(double(e.MaxSingle)) : 0.0;
        base += QLatin1Char('-') + e.MaxAxis + QLatin1Char('-') + NumberText(peak);
    }
    return CleanFileName(base) + QStringLiteral(".csv");
}

QVector<int> VisibleExportIDs(bool bFilterActive)
{
    QVector<int> ids;
    for (int id : bFilterActive ? VisibleFilteredEventIDs : VisibleEventIDs)
        if (id >= 0 && id < EventList.Count())
            ids.append(id);
    return ids;
}

QVector<int> EventSetIDs(TCsvEventsKind Kind, bool bFilterActive)
{
    if (Kind == TCsvEventsKind::Visible || Kind == TCsvEventsKind::PeaksVisible)
        return VisibleExportIDs(bFilterActive);
    QVector<int> ids(EventList.Count());
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// --- Routines

void ExportDataSetToCsv(const TClientDataSet &DataSet, const QString &sFileName)
{
    TCsvLines lines;
    AddDataSetLines(lines, DataSet);
    WriteWholeFile(sFileName, lines.Bytes());
}

QString ShownEventBaseName(const TShownEvent &Shown)
{
    QString s = QStringLiteral("Mission-") + MissionData.sID + QStringLiteral(" ID-") +
                QString::number(Shown.iEventID);
    if (Shown.bSpectrum && Shown.iSpecType >= 0 && Shown.iSpecType < SpecTypeItems().size())
        s += QLatin1Char(' ') + SpecTypeItems()[Shown.iSpecType];
    return s;
}

void ExportShownEventToCsv(const TShownEvent &Shown, const QString &sFileName)
{
    TCsvLines lines;
    if (Shown.bSpectrum) {
        TShockSpectrum spectrum;
        if (Shown.iEventID >= 0 && Shown.iEventID < EventList.Count())
            spectrum = ComputeShockSpectrum(Shown.iEventID, Shown.iSpecType, Shown.iWindow);
        AddSpectrumLines(lines, spectrum);
    } else {
        AddSamplesLines(lines, EventSamples(Shown.iEventID));
    }
    WriteWholeFile(sFileName, lines.Bytes());
}

QStringList ExportEventsToCsvFolder(TCsvEventsKind Kind, const QString &sPickedFolder,
                                    const QString &sDateFormat, bool bFilterActive,
                                    const TExportProgress &Progress)
{
    const QVector<int> ids = EventSetIDs(Kind, bFilterActive);
    QDir picked(sPickedFolder);
    if (sPickedFolder.isEmpty() || !picked.exists())
        throw EExport(QStringLiteral("The folder \"%1\" does not exist.")
                          .arg(QDir::toNativeSeparators(sPickedFolder)));
    const QString sFolderName = MissionFolderName(Kind, sDateFormat);
    if (!picked.exists(sFolderName) && !picked.mkdir(sFolderName))
        throw EExport(QStringLiteral("Cannot create the folder \"%1\".")
                          .arg(QDir::toNativeSeparators(picked.filePath(sFolderName))));
    const QDir folder(picked.filePath(sFolderName));

    QStringList written;
    const int iMax = std::max(0, int(ids.size()) - 1);
    for (int k = 0; k < ids.size(); ++k) {
        if (Progress)
            Progress(QStringLiteral("Creating CSV exports..."), k, iMax);
        const int id = ids[k];
        // The list was taken at the start; a new file cannot arrive meanwhile, but an ID
        // that no longer exists is passed over rather than trusted.
        if (id < 0 || id >= EventList.Count())
            continue;
        TCsvLines lines;
        AddSamplesLines(lines, EventSamples(id));
        const QString path = folder.filePath(SamplesFileName(Kind, id));
        WriteWholeFile(path, lines.Bytes());
        written << path;
    }
    return written;
}
