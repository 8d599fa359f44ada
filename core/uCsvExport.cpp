/*
 * Writes events, shock spectra and data-set tables as CSV text in the files' code page, and builds
 * the file and folder names those exports use. Small files are gathered line by line in TCsvLines,
 * each field quoted and followed by the delimiter. DataSetCsvBytes instead writes a table's bytes
 * in place through TByteWriter, split into row slices run on up to eight threads. Numbers that are
 * not finite become empty fields. Names pass through CleanFileName, which replaces characters
 * Windows refuses and sidesteps its device names. Failures to write a file or make a folder are
 * thrown as EExport with the native path in the message.
 */
#include "uCsvExport.h"

#include "TClientDataSet.h"
#include "ToolkitFormat.h"
#include "WholeFile.h"
#include "uDataFile1V0.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uShockSpectrum.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <numeric>
#include <string>
#include <thread>

// --- Number texts

QString NumberText(double dValue)
{
    // Infinities and NaNs give an empty field instead of text.
    if (!std::isfinite(dValue))
        return QString();
    return ToolkitFormat::FloatToStr(dValue);
}

QString SingleNumberText(float fValue)
{
    if (!std::isfinite(fValue))
        return QString();
    // Seven significant digits for a float, so that widening it to double adds no digits the float
    // never held.
    return ToolkitFormat::FloatToStrDigits(double(fValue), 7);
}

double NumberValue(double dValue)
{
    // Non-finite input gives NaN, matching the empty field of NumberText.
    if (!std::isfinite(dValue))
        return std::numeric_limits<double>::quiet_NaN();
    return ToolkitFormat::GeneralTextValue(dValue, 15);
}

double SingleNumberValue(float fValue)
{
    if (!std::isfinite(fValue))
        return std::numeric_limits<double>::quiet_NaN();
    return ToolkitFormat::GeneralTextValue(double(fValue), 7);
}

// --- Lines

QString QuoteCsvField(const QString &sText)
{
    QString s = sText;
    // Inner quotes are doubled before the text is wrapped: a"b becomes "a""b".
    s.replace(CsvQuote, QStringLiteral("\"\""));
    return CsvQuote + s + CsvQuote;
}

void TCsvLines::Add(const QStringList &Fields)
{
    for (const QString &f : Fields) {
        FText += QuoteCsvField(f);
        // The delimiter follows every field, the last one too, before the CRLF line end.
        FText += CsvDelimiter;
    }
    FText += QLatin1String("\r\n");
    // FCount counts lines, the header line included.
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
    const QString error = WriteFileWhole(sFileName, Data);
    // WriteFileWhole reports failure as a non-empty message, which is turned into an exception
    // naming the file.
    if (!error.isEmpty())
        throw EExport(QStringLiteral("Cannot write the file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(sFileName), error));
}

// --- File contents

void AddSamplesLines(TCsvLines &Lines, std::span<const TEventValue> Samples)
{
    Lines.Add({QStringLiteral("Time (msec)"), QStringLiteral("X (g)"), QStringLiteral("Y (g)"),
               QStringLiteral("Z (g)"), QStringLiteral("Total (g)")});
    if (Samples.empty())
        return;
    // Times are written relative to the first sample of the span, not the earliest one, so a
    // sample earlier than the first gets a negative time.
    const double dStart = Samples.front().time;
    std::vector<size_t> order;
    order.reserve(Samples.size());
    // A sample whose offset is not finite is left out; if the first time is NaN, every offset is
    // NaN and only the header is written.
    for (size_t i = 0; i < Samples.size(); ++i)
        if (std::isfinite(Samples[i].time - dStart))
            order.push_back(i);
    // Indices are sorted rather than the samples themselves; the stable sort keeps equal times in
    // their original order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Samples[a].time < Samples[b].time; });
    for (size_t i : order) {
        const TEventValue &v = Samples[i];
        const double x = v.xvalue, y = v.yvalue, z = v.zvalue;
        // Total is the length of the (x, y, z) vector.
        Lines.Add({NumberText(v.time - dStart), NumberText(x), NumberText(y), NumberText(z),
                   NumberText(std::sqrt(x * x + y * y + z * z))});
    }
}

void AddSpectrumLines(TCsvLines &Lines, const TShockSpectrum &Spectrum)
{
    Lines.Add({QStringLiteral("HZ"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
               QStringLiteral("Total")});
    // Each row reads Freq, X, Y, Z and Total at the same index, for Spectrum.Lines() rows.
    for (size_t i = 0; i < size_t(Spectrum.Lines()); ++i)
        Lines.Add({NumberText(Spectrum.Freq[i]), NumberText(Spectrum.X[i]),
                   NumberText(Spectrum.Y[i]), NumberText(Spectrum.Z[i]),
                   NumberText(Spectrum.Total[i])});
}

QString FieldExportText(const TField &Field, int iRow)
{
    const QVariant v = Field.ValueAt(iRow);
    // A field with no valid value at this row gives an empty field.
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
        // Blob contents are not exported, only this placeholder text.
        return QStringLiteral("(BLOB)");
    case ftUnknown:
        break;
    }
    return QString();
}

namespace
{

// The bytes of a large file, written in place: a table of half a million rows is built
// without a text per field.
class TByteWriter
{
public:
    // The buffer is sized up front to at least 64 bytes; FLength counts the bytes written, and
    // Take cuts the buffer down to them.
    explicit TByteWriter(qsizetype iReserve) { FData.resize(std::max<qsizetype>(iReserve, 64)); }
    char *Room(qsizetype n)
    {
        // Grows at least twofold, so repeated appends stay linear overall; a pointer from Room is
        // valid only until the next Room call.
        if (FLength + n > FData.size())
            FData.resize(std::max(FData.size() * 2, FLength + n));
        return FData.data() + FLength;
    }
    void Used(qsizetype n) { FLength += n; }
    void Put(char c) { *Room(1) = c, Used(1); }
    void Put(const char *p, qsizetype n)
    {
        std::memcpy(Room(n), p, size_t(n));
        Used(n);
    }
    void Put(const QByteArray &b) { Put(b.constData(), b.size()); }
    // A text in the files' code page, a quote doubled.
    void PutText(const QString &s)
    {
        // Two bytes per character cover the worst case, a text made of quotes alone.
        char *p = Room(s.size() * 2);
        qsizetype n = 0;
        for (QChar c : s) {
            // On the first character at or above 0x80, nothing copied so far has been marked Used,
            // so the whole text is converted afresh.
            if (c.unicode() >= 0x80)
                return PutSlowText(s);
            p[n++] = char(c.unicode());
            if (c == CsvQuote)
                p[n++] = '"';
        }
        Used(n);
    }
    QByteArray Take()
    {
        FData.resize(FLength);
        return std::move(FData);
    }

private:
    void PutSlowText(const QString &s)
    {
        // Quotes are doubled as in QuoteCsvField, but without the surrounding quotes, which the
        // caller writes.
        QString t = s;
        t.replace(CsvQuote, QStringLiteral("\"\""));
        Put(ToWindows1252(t));
    }
    QByteArray FData;
    qsizetype FLength = 0;
};

} // namespace

namespace
{

// The lines of rows [iFirst, iEnd) of the table's view.
QByteArray DataSetRowsBytes(const std::vector<const TField *> &Fields, int iFirst, int iEnd)
{
    // A guess of 12 bytes per field plus 2 for the line end; the writer grows past it when needed.
    TByteWriter out(qsizetype(iEnd - iFirst) * (qsizetype(Fields.size()) * 12 + 2));
    // A copy of the regional formats: its remembered day serves this walk alone.
    const ToolkitFormat::TRegionalDateTime DateTimes = DataSetFormatSettings().DateTime;
    for (int r = iFirst; r < iEnd; ++r) {
        for (const TField *f : Fields) {
            out.Put('"');
            if (!f->IsNullAt(r)) {
                switch (f->DataType()) {
                case ftInteger: {
                    char *p = out.Room(16);
                    // Integers are read as double and cast to qint32; 16 bytes hold any signed
                    // 32-bit number.
                    out.Used(std::to_chars(p, p + 16, qint32(f->AsFloatAt(r))).ptr - p);
                    break;
                }
                case ftSingle:
                case ftFloat: {
                    const double v = f->AsFloatAt(r);
                    // A non-finite value leaves the quotes empty. Room asks for the most that
                    // GeneralChars can write, and only the count it returns is used.
                    if (std::isfinite(v))
                        out.Used(ToolkitFormat::GeneralChars(
                            v, f->DataType() == ftSingle ? 7 : 15,
                            out.Room(ToolkitFormat::GeneralTextMaxChars)));
                    break;
                }
                case ftDateTime:
                    out.PutText(DateTimes.Text(f->AsFloatAt(r)));
                    break;
                case ftString:
                    out.PutText(f->ValueAt(r).toString());
                    break;
                case ftBlob:
                    out.Put("(BLOB)", 6);
                    break;
                case ftUnknown:
                    break;
                }
            }
            // Every field closes with a quote and comma, the last one too, the same shape
            // TCsvLines writes.
            out.Put("\",", 2);
        }
        out.Put("\r\n", 2);
    }
    return out.Take();
}

} // namespace

QByteArray DataSetCsvBytes(const TClientDataSet &DataSet)
{
    const int n = DataSet.FieldCount();
    // RecordCount builds the table's view: from here on the walk only reads it.
    const int rows = DataSet.Active() ? DataSet.RecordCount() : 0;
    TByteWriter head(qsizetype(n) * 16 + 2);
    std::vector<const TField *> fields;
    for (int c = 0; c < n; ++c) {
        fields.push_back(DataSet.Fields(c));
        head.Put('"');
        head.PutText(fields.back()->FieldName());
        head.Put("\",", 2);
    }
    head.Put("\r\n", 2);
    QByteArray out = head.Take();

    // A large table is written in slices side by side; each slice only reads the table.
    constexpr int MinSliceRows = 20000;
    // hardware_concurrency may report 0, which the clamp turns into 1.
    const int iThreads = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    // One slice per 20000 rows, between 1 and the thread count. Example: 100000 rows on 4 threads
    // gives 100000 / 20000 = 5, clamped to 4 slices.
    const int iSlices = std::clamp(rows / MinSliceRows, 1, iThreads);
    std::vector<QByteArray> slices(static_cast<size_t>(iSlices));
    std::vector<std::exception_ptr> failures(static_cast<size_t>(iSlices));
    const auto Slice = [&](int k) {
        try {
            // The product is taken in 64 bits so that large tables don't overflow int. With 100000
            // rows in 4 slices the bounds are 0, 25000, 50000, 75000 and 100000, covering each row
            // once.
            const int iFirst = int(qint64(rows) * k / iSlices);
            const int iEnd = int(qint64(rows) * (k + 1) / iSlices);
            slices[size_t(k)] = DataSetRowsBytes(fields, iFirst, iEnd);
        } catch (...) {
            failures[size_t(k)] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    for (int k = 1; k < iSlices; ++k)
        workers.emplace_back(Slice, k);
    // The calling thread writes slice 0 itself while the workers run.
    Slice(0);
    for (std::thread &t : workers)
        t.join();
    // Only the first failure in slice order is rethrown, and only after all threads have finished.
    for (const std::exception_ptr &e : failures)
        if (e)
            std::rethrow_exception(e);
    qsizetype iTotal = out.size();
    for (const QByteArray &b : slices)
        iTotal += b.size();
    // A single reserve for the whole result; each slice is released after it is appended, so the
    // copies are not all held at once.
    out.reserve(iTotal);
    for (QByteArray &b : slices) {
        out += b;
        b = QByteArray();
    }
    return out;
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
    // COM or LPT followed by a single digit, COM0 to LPT9.
    if (base.size() == 4 &&
        (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return base[3] >= QLatin1Char('0') && base[3] <= QLatin1Char('9');
    return false;
}

} // namespace

QString CleanFileName(const QString &sName, int iMaxLength)
{
    // These characters, along with control characters and DEL, become an underscore.
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString s;
    s.reserve(sName.size());
    for (QChar c : sName)
        s += (c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c)) ? QLatin1Char('_')
                                                                                : c;
    // An iMaxLength of 0 or less means no limit.
    if (iMaxLength > 0 && s.size() > iMaxLength)
        s.truncate(iMaxLength);
    // A cut between the halves of a surrogate pair leaves half a character.
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
    // Trailing spaces and dots are stripped, since Windows drops them; a name made only of them
    // ends up as "_".
    while (!s.isEmpty() && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('.')))
        s.chop(1);
    if (s.isEmpty())
        return QStringLiteral("_");
    // A device name gets a leading underscore, so CON becomes _CON.
    if (IsReservedDeviceName(s))
        s.prepend(QLatin1Char('_'));
    return s;
}

QString MissionIDName(const QString &sID)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString s;
    s.reserve(sID.size());
    for (QChar c : sID)
        s += (c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c)) ? QLatin1Char('_')
                                                                                : c;
    // A short ID only has its characters replaced; nothing is cut.
    if (s.size() <= MissionIDNameLength)
        return s;
    // The tag is made from the whole ID, so two long IDs with the same beginning stay apart.
    quint32 hash = 2166136261u;
    for (QChar c : sID) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    // The tag is "~" and eight hex digits, nine characters in all; the name is cut to leave room
    // for it, so the result is MissionIDNameLength long.
    const QString tag = QLatin1Char('~') + QString::number(hash, 16).rightJustified(8, u'0');
    s.truncate(MissionIDNameLength - tag.size());
    if (s.back().isHighSurrogate())
        s.chop(1);
    return s + tag;
}

QString MissionIDName()
{
    return MissionIDName(MissionData.sID);
}

QString ProposedFileName(const QString &sBase, const QString &sExt)
{
    const QString ext = QLatin1Char('.') + sExt;
    QString base = CleanFileName(sBase);
    // An extension already present in any case is not added twice: "data.CSV" with "csv" stays as
    // it is.
    if (base.endsWith(ext, Qt::CaseInsensitive))
        return base;
    return base + ext;
}

QString MissionStartText(const QString &sDateFormat)
{
    // Without valid mission data, or when formatting yields nothing, the text is "-".
    if (!MissionData.bValid)
        return QStringLiteral("-");
    // The time of day is appended to the given date format, so two starts on the same day get
    // different names.
    const QString s = ToolkitFormat::FormatDateTime(sDateFormat + QStringLiteral("-hh-nn-ss"),
                                                    MissionData.rec_starttime);
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString MissionFolderName(TCsvEventsKind Kind, const QString &sDateFormat)
{
    switch (Kind) {
    case TCsvEventsKind::All:
    case TCsvEventsKind::Visible:
        return CleanFileName(QStringLiteral("Mission-") + MissionIDName());
    case TCsvEventsKind::Peaks:
        return CleanFileName(QStringLiteral("Peaks-Mission-") + MissionIDName() + QLatin1Char('-') +
                             MissionStartText(sDateFormat));
    case TCsvEventsKind::PeaksVisible:
        return CleanFileName(QStringLiteral("Calibration-Mission-") + MissionIDName() +
                             QLatin1Char('-') + MissionStartText(sDateFormat));
    }
    return QStringLiteral("_");
}

QString SamplesFileName(TCsvEventsKind Kind, int iEventID)
{
    QString base = QStringLiteral("ID-") + QString::number(iEventID);
    // Only the peak kinds, and only for IDs inside EventList, add the event's peak axis and its
    // peak truncated toward zero.
    if ((Kind == TCsvEventsKind::Peaks || Kind == TCsvEventsKind::PeaksVisible) && iEventID >= 0 &&
        iEventID < EventList.Count()) {
        const TEvent &e = EventList[iEventID];
        // An infinite peak is named "INF", never a number it is not.
        const QString peak = std::isfinite(e.MaxSingle)
                                 ? NumberText(std::trunc(double(e.MaxSingle)))
                                 : ToolkitFormat::FloatToStr(double(e.MaxSingle));
        base += QLatin1Char('-') + e.MaxAxis + QLatin1Char('-') + peak;
    }
    return CleanFileName(base) + QStringLiteral(".csv");
}

QVector<int> VisibleExportIDs(bool bFilterActive)
{
    QVector<int> ids;
    // IDs outside EventList are dropped.
    for (int id : bFilterActive ? VisibleFilteredEventIDs : VisibleEventIDs)
        if (id >= 0 && id < EventList.Count())
            ids.append(id);
    return ids;
}

QVector<int> EventSetIDs(TCsvEventsKind Kind, bool bFilterActive)
{
    if (Kind == TCsvEventsKind::Visible || Kind == TCsvEventsKind::PeaksVisible)
        return VisibleExportIDs(bFilterActive);
    // All and Peaks take every event, IDs 0 to Count() - 1.
    QVector<int> ids(EventList.Count());
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// --- Routines

void ExportDataSetToCsv(const TClientDataSet &DataSet, const QString &sFileName)
{
    WriteWholeFile(sFileName, DataSetCsvBytes(DataSet));
}

QString ShownEventBaseName(const TShownEvent &Shown)
{
    QString s = QStringLiteral("Mission-") + MissionIDName() + QStringLiteral(" ID-") +
                QString::number(Shown.iEventID);
    // A spectrum type outside the item list adds no suffix.
    if (Shown.bSpectrum && Shown.iSpecType >= 0 && Shown.iSpecType < SpecTypeItems().size())
        s += QLatin1Char(' ') + SpecTypeItems()[Shown.iSpecType];
    return s;
}

void ExportShownEventToCsv(const TShownEvent &Shown, const QString &sFileName)
{
    TCsvLines lines;
    if (Shown.bSpectrum) {
        TShockSpectrum spectrum;
        // An ID outside EventList leaves the spectrum default-constructed, and it is written as it
        // stands.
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
    // Checked before anything is created.
    if (sPickedFolder.isEmpty() || !picked.exists())
        throw EExport(QStringLiteral("The folder \"%1\" does not exist.")
                          .arg(QDir::toNativeSeparators(sPickedFolder)));
    const QString sFolderName = MissionFolderName(Kind, sDateFormat);
    // Whether this export made the folder decides if it is removed after a failure that left it
    // empty.
    const bool bNewFolder = !picked.exists(sFolderName);
    if (bNewFolder) {
        if (const QString error = CreateFolder(picked.filePath(sFolderName)); !error.isEmpty())
            throw EExport(QStringLiteral("Cannot create the folder \"%1\": %2")
                              .arg(QDir::toNativeSeparators(picked.filePath(sFolderName)), error));
    }
    const QDir folder(picked.filePath(sFolderName));

    QStringList written;
    // The last index for the progress callback: 0 for an empty list or a single ID.
    const int iMax = std::max(0, int(ids.size()) - 1);
    for (int k = 0; k < ids.size(); ++k) {
        // Progress is reported before each file, with its index k.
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
        // Each file is whole or absent; the first that fails ends the export, so that the
        // user learns which one and how many are there.
        if (const QString error = WriteFileWhole(path, lines.Bytes()); !error.isEmpty()) {
            // A folder this export made and put nothing in does not stay behind.
            if (bNewFolder && written.isEmpty())
                QDir(sPickedFolder).rmdir(sFolderName);
            throw EExport(QStringLiteral("Cannot write the file \"%1\": %2\n%3 of %4 files "
                                         "were written to \"%5\".")
                              .arg(QDir::toNativeSeparators(path), error)
                              .arg(written.size())
                              .arg(ids.size())
                              .arg(QDir::toNativeSeparators(folder.path())));
        }
        // Only written files are listed, so skipped IDs are absent from the result and from the
        // count in the error message.
        written << path;
    }
    return written;
}
