/*
 * Builds XLSX workbooks with libxlsxwriter in constant-memory mode: the file is written beside the
 * target and replaces it only when Save succeeds. A TSpreadSheet is constructed, then for each
 * sheet AddSheet makes it current and one of the Write*Sheet methods fills it, and Save assembles
 * the package. A TSpreadSheet destroyed before Save frees the workbook without writing anything.
 * The Export functions at the end compose these steps for events, event spectra and data sets.
 * Every writer fills its rows top to bottom, because constant-memory mode flushes a row once a
 * later row is begun.
 */
#include "uSpreadSheet.h"

#include "TClientDataSet.h"
#include "ToolkitFormat.h"
#include "WholeFile.h"
#include "uChannels.h"
#include "uDocumentState.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uShockSpectrum.h"
#include "uTChartTools.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <limits>
#include <vector>

namespace
{

// Row heights and column widths are in pixels; BlockFontSize is the point size of the head texts.
constexpr int TitleRowHeight = 30;
constexpr int RowHeight = 28;
constexpr int EventColumnWidth = 100;
constexpr int TimestampColumnWidth = 140;
constexpr int DataColumnWidth = 80;
constexpr int BlockFontSize = 12;
// Rows above the samples of an event sheet: three of figures, a blank one, the titles.
constexpr int EventHeadRows = 5;
// Least time between two calls of LetMessagesRun while the rows of a table are written.
constexpr int MessageInterval = 50; // ms

// Used for the event head's start time and for the slow path of TDateTimeTexts, so both give the
// same text.
QString DateTimeCellText(const QString &sDateFormat, double dDays)
{
    return ToolkitFormat::FormatDateTime(sDateFormat + QStringLiteral(" hh:nn:ss.zzz"), dDays);
}

// The date-time texts of a table column, one per row: the date part is made once per day,
// the time part by hand. Patterns other than the date choices go through FormatDateTime.
class TDateTimeTexts
{
public:
    // The fast path is taken only when the whole pattern is one of the DatePatterns() choices.
    explicit TDateTimeTexts(const QString &sDateFormat)
        : FDateFormat(sDateFormat), FFast(DatePatterns().contains(sDateFormat))
    {
    }
    // Non-finite, negative or over-range day counts (above 2958466) and patterns outside the date
    // choices go through FormatDateTime unchanged.
    QByteArray Text(double dDays)
    {
        if (!FFast || !std::isfinite(dDays) || dDays < 0 || dDays > 2958466.0)
            return DateTimeCellText(FDateFormat, dDays).toUtf8();
        // As the toolkit splits a date-time: whole days, then the fraction in milliseconds.
        const double dInt = std::trunc(dDays);
        qint64 iDay = qint64(dInt);
        // Rounding can reach a full day: a fraction of 0.99999999999 gives 86399999.99 ms, which
        // rounds to 86400000, so it becomes 0 ms of the next day.
        qint64 iMs = std::llround((dDays - dInt) * 86400000.0);
        if (iMs >= 86400000) {
            iMs -= 86400000;
            ++iDay;
        }
        // The date text is cached per day, so a column of times from one day formats its date only
        // once.
        if (iDay != FDay) {
            FDay = iDay;
            FDate = ToolkitFormat::FormatDateTime(FDateFormat, double(iDay)).toUtf8();
        }
        // A date the toolkit turns into no text gives an empty cell text rather than a bare time.
        if (FDate.isEmpty())
            return QByteArray();
        // The 13 bytes are " hh:nn:ss.zzz" with h below 24, because iMs is less than 86400000; for
        // example, iMs 45296789 gives " 12:34:56.789".
        char t[16];
        const int h = int(iMs / 3600000), n = int(iMs / 60000 % 60), sec = int(iMs / 1000 % 60),
                  z = int(iMs % 1000);
        t[0] = ' ';
        t[1] = char('0' + h / 10);
        t[2] = char('0' + h % 10);
        t[3] = ':';
        t[4] = char('0' + n / 10);
        t[5] = char('0' + n % 10);
        t[6] = ':';
        t[7] = char('0' + sec / 10);
        t[8] = char('0' + sec % 10);
        t[9] = '.';
        t[10] = char('0' + z / 100);
        t[11] = char('0' + z / 10 % 10);
        t[12] = char('0' + z % 10);
        return FDate + QByteArray(t, 13);
    }

private:
    QString FDateFormat;
    bool FFast;
    // The sentinel matches no real day, so the first call always formats its date.
    qint64 FDay = std::numeric_limits<qint64>::min();
    QByteArray FDate;
};

// A cell holds at most 32,767 characters; a longer text is cut rather than failing the
// workbook.
QByteArray CellText(const QString &sText)
{
    constexpr qsizetype MaxCellChars = 32767;
    if (sText.size() <= MaxCellChars)
        return sText.toUtf8();
    // Lengths here are counted in UTF-16 units of the QString.
    qsizetype n = MaxCellChars;
    // If the cut would leave the first half of a surrogate pair, one more unit is dropped so the
    // UTF-8 text stays valid.
    if (sText[n - 1].isHighSurrogate())
        --n;
    return sText.left(n).toUtf8();
}

QString SheetCountText(int k, int n)
{
    return QStringLiteral("Creating Sheet %1 of %2").arg(k).arg(n);
}

// Progress is optional; without a callback, reports are dropped.
void Report(const TSpreadSheetContext &Context, const QString &sText, int iPos, int iMax)
{
    if (Context.Progress)
        Context.Progress(sText, iPos, iMax);
}

// Files the workbook needs open beside its sheets' temporary files: the package being
// written, its parts, and the handles the running program holds for windows and fonts.
constexpr int FilesBesideSheets = 64;

QString LxwError(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

} // namespace

QString CleanSheetName(const QString &sName)
{
    static const QString refused = QStringLiteral("[]:*?/\\");
    QString s;
    for (QChar c : sName)
        s += (c.unicode() < 0x20 || refused.contains(c)) ? QLatin1Char('_') : c;
    s = s.trimmed();
    if (s.size() > 31)
        s.truncate(31);
    // A cut that ends inside a surrogate pair drops the lone high half.
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
    while (s.startsWith(QLatin1Char('\'')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char('\'')))
        s.chop(1);
    // "History" is reserved by Excel.
    if (s.isEmpty() || s.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        s = QStringLiteral("Sheet");
    return s;
}

// --- The workbook

struct TSpreadSheet::TImpl {
    // Absolute path of the target, used in every error text.
    QString sTarget;
    std::unique_ptr<TFileReplacement> File;
    // The sheets' temporary files, to release those a failed workbook leaves open.
    std::vector<TFileHandle> SheetFiles;
    lxw_workbook *Book = nullptr;
    // The sheet last added; every cell writer goes to it.
    lxw_worksheet *Sheet = nullptr;
    QStringList Names; // lower case, for uniqueness

    // The three formats are created in this order in the constructor, and Text() picks among them.
    lxw_format *TextFormat[3] = {}; // "l", "r", "c"
    lxw_format *HeaderFormat = nullptr;
    lxw_format *NumberFormat = nullptr;
    lxw_format *ValueFormat = nullptr;

    // Closes whatever the library left open after a failure: first the sheets' noted temporary
    // files, then any other handles the replacement tracks.
    void ReleaseLeftFiles()
    {
        for (const TFileHandle &h : SheetFiles)
            CloseIfStillOpen(h);
        SheetFiles.clear();
        if (File)
            File->CloseOtherHandles();
    }
    // Any letter other than 'r' or 'c' gives the left format.
    lxw_format *Text(QChar cAlign) const
    {
        return cAlign == QLatin1Char('r')   ? TextFormat[1]
               : cAlign == QLatin1Char('c') ? TextFormat[2]
                                            : TextFormat[0];
    }
    // Every library call that returns an error goes through here, so the first failure aborts the
    // sheet with an EExport.
    void Check(lxw_error e) const
    {
        if (e != LXW_NO_ERROR)
            throw EExport(QStringLiteral("The workbook could not be built: %1").arg(LxwError(e)));
    }
    // A text as the spreadsheet component takes it: a number text becomes a number, any
    // other text (date-times, "=..." included) stays a string.
    void TypedText(int iRow, int iCol, const QString &sText, lxw_format *pFormat) const
    {
        // An empty text gives a blank cell that still carries the format; a text that parses to a
        // non-finite number is kept as a string.
        double d = 0;
        if (sText.isEmpty())
            Check(worksheet_write_blank(Sheet, lxw_row_t(iRow), lxw_col_t(iCol), pFormat));
        else if (ToolkitFormat::TryStrToFloat(sText, d) && std::isfinite(d))
            Check(worksheet_write_number(Sheet, lxw_row_t(iRow), lxw_col_t(iCol), d, pFormat));
        else
            String(iRow, iCol, sText, pFormat);
    }
    void String(int iRow, int iCol, const QString &sText, lxw_format *pFormat) const
    {
        const QByteArray u = CellText(sText);
        Check(worksheet_write_string(Sheet, lxw_row_t(iRow), lxw_col_t(iCol), u.constData(),
                                     pFormat));
    }
    // Writes the bytes as they are; callers pass texts that CellText or TDateTimeTexts have
    // already made.
    void Utf8(int iRow, int iCol, const QByteArray &Text, lxw_format *pFormat) const
    {
        Check(worksheet_write_string(Sheet, lxw_row_t(iRow), lxw_col_t(iCol), Text.constData(),
                                     pFormat));
    }
    // A cell cannot hold NaN or an infinity, so those become blank cells.
    void Number(int iRow, int iCol, double d, lxw_format *pFormat) const
    {
        if (std::isfinite(d))
            Check(worksheet_write_number(Sheet, lxw_row_t(iRow), lxw_col_t(iCol), d, pFormat));
        else
            Check(worksheet_write_blank(Sheet, lxw_row_t(iRow), lxw_col_t(iCol), pFormat));
    }
    void Height(int iRow, int iPixels) const
    {
        Check(worksheet_set_row_pixels(Sheet, lxw_row_t(iRow), uint32_t(iPixels), nullptr));
    }
    void Widths(int iFirst, int iLast, int iPixels) const
    {
        Check(worksheet_set_column_pixels(Sheet, lxw_col_t(iFirst), lxw_col_t(iLast),
                                          uint32_t(iPixels), nullptr));
    }
    // Each Write*Sheet method starts here, so AddSheet must come first.
    void RequireSheet() const
    {
        if (!Sheet)
            throw EExport(QStringLiteral("The workbook has no sheet to write to."));
    }
};

TSpreadSheet::TSpreadSheet(const QString &sFileName, int iSheets) : F(std::make_unique<TImpl>())
{
    F->sTarget = QFileInfo(sFileName).absoluteFilePath();
    // Each sheet keeps a temporary file open until the workbook is closed; one the process
    // may not open would fail half-way, so a workbook that cannot fit is refused up front.
    const long long free = FreeFileHandles();
    // A negative count means the limit is unknown, and the check is skipped. For example, 1000
    // sheets with 1024 free handles need 1064 and are refused.
    if (free >= 0 && iSheets + FilesBesideSheets > free)
        throw EExport(
            QStringLiteral("The workbook \"%1\" was not written: its %2 sheets need %3 files "
                           "open at once, but the system lets the program open only %4 more "
                           "(the open-files limit). Export fewer events, for example those of "
                           "a shorter time window, or raise the limit.")
                .arg(QDir::toNativeSeparators(F->sTarget))
                .arg(iSheets)
                .arg(iSheets + FilesBesideSheets)
                .arg(free));
    // The workbook goes into a file beside the target and takes its place only when whole.
    F->File = std::make_unique<TFileReplacement>(F->sTarget);
    if (const QString error = F->File->Create(); !error.isEmpty())
        throw EExport(QStringLiteral("Cannot create the file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(F->sTarget), error));
    // The temporary path is converted to the local file-name encoding the C library expects.
    const QByteArray path = QFile::encodeName(F->File->TempPath());
    lxw_workbook_options options{};
    // Constant memory keeps one row in memory per sheet and gives each sheet a temporary file,
    // which is why handles are counted and noted.
    options.constant_memory = LXW_TRUE;
    F->Book = workbook_new_opt(path.constData(), &options);
    // The replacement is cancelled so its temporary file does not remain.
    if (!F->Book) {
        F->File->Cancel();
        throw EExport(QStringLiteral("Cannot create the workbook \"%1\".")
                          .arg(QDir::toNativeSeparators(F->sTarget)));
    }
    // Index 0 is left, 1 is right and 2 is centre, the order Text() relies on.
    for (int i = 0; i < 3; ++i) {
        lxw_format *f = workbook_add_format(F->Book);
        format_set_font_size(f, BlockFontSize);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_align(f, i == 0 ? LXW_ALIGN_LEFT : i == 1 ? LXW_ALIGN_RIGHT : LXW_ALIGN_CENTER);
        F->TextFormat[i] = f;
    }
    // Title cells are bold white on a solid fill, with foreground and background set to the same
    // colour.
    F->HeaderFormat = workbook_add_format(F->Book);
    format_set_font_color(F->HeaderFormat, LXW_COLOR_WHITE);
    format_set_bold(F->HeaderFormat);
    format_set_pattern(F->HeaderFormat, LXW_PATTERN_SOLID);
    format_set_bg_color(F->HeaderFormat, 0x0000FF);
    format_set_fg_color(F->HeaderFormat, 0x0000FF);
    format_set_align(F->HeaderFormat, LXW_ALIGN_CENTER);
    format_set_align(F->HeaderFormat, LXW_ALIGN_VERTICAL_CENTER);
    // Number and value cells share one look: centred with a thin black border.
    for (lxw_format **pp : {&F->NumberFormat, &F->ValueFormat}) {
        lxw_format *f = workbook_add_format(F->Book);
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_border_color(f, LXW_COLOR_BLACK);
        *pp = f;
    }
}

TSpreadSheet::~TSpreadSheet()
{
    // Freed without assembling the package: nothing of a failed workbook is written, and
    // the sheets' temporary files are closed.
    if (F->Book) {
        // Book is still set only when Save was never reached; Save clears it before it can fail.
        lxw_workbook_free(F->Book);
        F->ReleaseLeftFiles();
    }
    // The replacement removes its temporary file unless the workbook was put in place.
}

void TSpreadSheet::AddSheet(const QString &sCaption)
{
    const QString base = CleanSheetName(sCaption);
    QString name = base;
    // Names are compared in lower case; a clash gets " (2)", " (3)" and so on, with the base cut
    // so the name stays within 31 units. For example, "Event 5" added twice gives "Event 5 (2)".
    for (int n = 2; F->Names.contains(name.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = CleanSheetName(base.left(31 - int(suffix.size())) + suffix);
    }
    // The name is taken before the library call, so SheetCount counts it even if that call fails.
    F->Names << name.toLower();
    const QByteArray u = name.toUtf8();
    // errno is cleared so that a value read after a failure belongs to this call.
    errno = 0;
    F->Sheet = workbook_add_worksheet(F->Book, u.constData());
    if (!F->Sheet) {
        const int e = errno;
        throw EExport(
            QStringLiteral("Cannot add the sheet \"%1\" to \"%2\"%3")
                .arg(name, QDir::toNativeSeparators(F->sTarget),
                     e ? QStringLiteral(": ") + SystemErrorText(e) : QStringLiteral(".")));
    }
    // The descriptor of the sheet's temporary file is noted so ReleaseLeftFiles can close it if
    // the package fails.
    if (F->Sheet->optimize_tmpfile)
        F->SheetFiles.push_back(NoteHandle(fileno(F->Sheet->optimize_tmpfile)));
}

int TSpreadSheet::SheetCount() const
{
    return int(F->Names.size());
}

void TSpreadSheet::Save()
{
    // A workbook with no sheets still gets an empty "Sheet1", for example an export of zero
    // events.
    if (!F->Sheet)
        AddSheet(QStringLiteral("Sheet1"));
    // errno is read right after workbook_close, before any other call can change it.
    errno = 0;
    const lxw_error e = workbook_close(F->Book);
    const int iErrno = errno;
    // workbook_close frees the workbook whether or not it succeeds, so the pointer is dropped at
    // once and the destructor does not free it again.
    F->Book = nullptr;
    // The library's own code says little; the system's reason, where it left one, says why.
    if (e != LXW_NO_ERROR) {
        // A failed package leaves the files it had not reached open.
        F->ReleaseLeftFiles();
        F->File->Cancel();
        throw EExport(QStringLiteral("Cannot write the file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(F->sTarget),
                               iErrno ? SystemErrorText(iErrno) : LxwError(e)));
    }
    // Only a whole package reaches this point; Commit moves it over the target.
    if (const QString error = F->File->Commit(); !error.isEmpty())
        throw EExport(QStringLiteral("Cannot write the file \"%1\": %2")
                          .arg(QDir::toNativeSeparators(F->sTarget), error));
}

// --- Cells

void TSpreadSheet::SetSheetTextCell(int iRow, int iCol, const QString &sText, int iFontSize,
                                    QChar cAlign)
{
    Q_UNUSED(iFontSize); // every block text is 12 point; the format holds it
    F->TypedText(iRow, iCol, sText, F->Text(cAlign));
}

void TSpreadSheet::SetSheetHeaderCell(int iRow, int iCol, const QString &sText)
{
    F->String(iRow, iCol, sText, F->HeaderFormat);
}

void TSpreadSheet::SetSheetNumberCell(int iRow, int iCol, double dValue)
{
    F->Number(iRow, iCol, dValue, F->NumberFormat);
}

void TSpreadSheet::MergeSheetCells(int iRow, int iFirstCol, int iLastCol, const QString &sText,
                                   int iFontSize, QChar cAlign)
{
    // The merged range is written with an empty text first, and its first cell then gets the typed
    // value, so a number text lands as a number.
    F->Check(worksheet_merge_range(F->Sheet, lxw_row_t(iRow), lxw_col_t(iFirstCol), lxw_row_t(iRow),
                                   lxw_col_t(iLastCol), "", F->Text(cAlign)));
    SetSheetTextCell(iRow, iFirstCol, sText, iFontSize, cAlign);
}

void TSpreadSheet::SetDataTextCell(int iRow, int iCol, const QString &sText, int iFontSize,
                                   QChar cAlign)
{
    SetSheetTextCell(iRow, iCol, sText, iFontSize, cAlign);
}

void TSpreadSheet::SetDataHeaderCell(int iRow, int iCol, const QString &sText)
{
    F->String(iRow, iCol, sText, F->HeaderFormat);
}

void TSpreadSheet::SetDataValueCell(int iRow, int iCol, const QString &sText)
{
    // Value cells are typed like text cells, while date-time cells always stay strings.
    F->TypedText(iRow, iCol, sText, F->ValueFormat);
}

void TSpreadSheet::SetDataDateTimeCell(int iRow, int iCol, const QString &sText)
{
    F->String(iRow, iCol, sText, F->ValueFormat);
}

// --- Sheet writers

void TSpreadSheet::WriteEventHead(int iEventID, const TSpreadSheetContext &Context)
{
    // Callers have already checked iEventID against EventList.
    const TEvent &e = EventList[iEventID];
    const QChar l = QLatin1Char('l'), r = QLatin1Char('r');
    double dIoTMax = 0, dToTMax = 0;
    // Each call returns its total and fills in its maximum.
    const double dIoT = CalcEventIoT(iEventID, dIoTMax);
    const double dToT = CalcEventToT(iEventID, dToTMax);

    F->Height(0, TitleRowHeight);
    SetSheetTextCell(0, 0, QStringLiteral("Start Time:"), BlockFontSize, l);
    // Row 0 holds the start time merged over columns 1–2 and the event ID in columns 3–4; rows 1
    // and 2 hold the figures, and row 3 is left blank.
    MergeSheetCells(0, 1, 2,
                    DateTimeCellText(Context.sDateFormat,
                                     SampleDateTime(EventList.StartTime, e.GetStartTime())),
                    BlockFontSize, l);
    SetSheetTextCell(0, 3, QStringLiteral("Event ID:"), BlockFontSize, r);
    SetSheetTextCell(0, 4, QString::number(iEventID), BlockFontSize, r);

    F->Height(1, RowHeight);
    SetSheetTextCell(1, 0, QStringLiteral("Acceleration max:"), BlockFontSize, l);
    SetSheetTextCell(1, 1, NumberText(double(e.Max)), BlockFontSize, l);
    SetSheetTextCell(1, 3, QStringLiteral("IoT total:"), BlockFontSize, r);
    SetSheetTextCell(1, 4, NumberText(dIoT), BlockFontSize, r);

    F->Height(2, RowHeight);
    SetSheetTextCell(2, 0, QStringLiteral("ToT total:"), BlockFontSize, l);
    SetSheetTextCell(2, 1, NumberText(dToT), BlockFontSize, l);
    SetSheetTextCell(2, 3, QStringLiteral("IoT max:"), BlockFontSize, r);
    SetSheetTextCell(2, 4, NumberText(dIoTMax), BlockFontSize, r);

    F->Height(3, RowHeight);
    F->Widths(0, 4, EventColumnWidth);
    // Freezing at EventHeadRows keeps the head and the title row in view while the samples scroll.
    worksheet_freeze_panes(F->Sheet, EventHeadRows, 0);
}

void TSpreadSheet::WriteEventSheet(int iEventID, const TSpreadSheetContext &Context)
{
    F->RequireSheet();
    if (iEventID < 0 || iEventID >= EventList.Count())
        throw EExport(QStringLiteral("Event %1 does not exist.").arg(iEventID));
    WriteEventHead(iEventID, Context);
    F->Height(4, RowHeight);
    const QString titles[] = {QStringLiteral("Time (msec)"), QStringLiteral("X (g)"),
                              QStringLiteral("Y (g)"), QStringLiteral("Z (g)"),
                              QStringLiteral("Total (g)")};
    for (int c = 0; c < 5; ++c)
        SetSheetHeaderCell(4, c, titles[c]);

    const TEvent &e = EventList[iEventID];
    const int n = e.Count();
    // The count is widened before adding so the check cannot overflow.
    if (qint64(n) + EventHeadRows > XlsxMaxRows)
        throw EExport(QStringLiteral("Event %1 has %2 samples, more than a sheet can hold; "
                                     "nothing was written.")
                          .arg(iEventID)
                          .arg(n));
    const TEventValue *p = e.data();
    const double dStart = e.GetStartTime();
    for (int i = 0; i < n; ++i) {
        const int row = EventHeadRows + i;
        const double x = p[i].xvalue, y = p[i].yvalue, z = p[i].zvalue;
        F->Height(row, RowHeight);
        // The time column holds each sample's time relative to the event's start.
        SetSheetNumberCell(row, 0, p[i].time - dStart);
        SetSheetNumberCell(row, 1, x);
        SetSheetNumberCell(row, 2, y);
        SetSheetNumberCell(row, 3, z);
        // Total is the vector magnitude of the sample.
        SetSheetNumberCell(row, 4, std::sqrt(x * x + y * y + z * z));
    }
}

void TSpreadSheet::WriteEventSpectrumSheet(int iEventID, const TSpreadSheetContext &Context)
{
    F->RequireSheet();
    if (iEventID < 0 || iEventID >= EventList.Count())
        throw EExport(QStringLiteral("Event %1 does not exist.").arg(iEventID));
    // The spectrum is computed before anything is written; an empty spectrum (Lines() == 0) leaves
    // only the head and the titles.
    const TShockSpectrum s = ComputeShockSpectrum(iEventID, Context.iSpecType, Context.iWindow);
    WriteEventHead(iEventID, Context);
    F->Height(4, RowHeight);
    const QString titles[] = {QStringLiteral("HZ"), QStringLiteral("X"), QStringLiteral("Y"),
                              QStringLiteral("Z"), QStringLiteral("Total")};
    for (int c = 0; c < 5; ++c)
        SetSheetHeaderCell(4, c, titles[c]);
    // Line k of the spectrum sits at index k-1 and goes to row EventHeadRows + k - 1.
    for (size_t i = 0; i < size_t(s.Lines()); ++i) {
        const int row = EventHeadRows + int(i);
        F->Height(row, RowHeight);
        SetSheetNumberCell(row, 0, s.Freq[i]);
        SetSheetNumberCell(row, 1, s.X[i]);
        SetSheetNumberCell(row, 2, s.Y[i]);
        SetSheetNumberCell(row, 3, s.Z[i]);
        SetSheetNumberCell(row, 4, s.Total[i]);
    }
}

namespace
{

// One cell of a table, copied before the sheet is written: a number, an empty cell, or an
// index into the copied texts.
struct TTableCell {
    double dValue = 0;
    // Date-time text k is stored as -3 - k, so k = 0 gives -3 and k = 4 gives -7; writing decodes
    // it the same way.
    qint32 iText = -1; // -1 number, -2 empty, else a text, -3 a date-time text
};

} // namespace

void TSpreadSheet::WriteDataSetSheet(const TClientDataSet &DataSet, const QString &sSheetName,
                                     const TSpreadSheetContext &Context)
{
    F->RequireSheet();
    // An empty sheet name selects the mission layout: the mission ID in row 0, the titles in row 1
    // and the data from row 2; otherwise the titles are in row 0.
    const bool bMission = sSheetName.isEmpty();
    const int iTitleRow = bMission ? 1 : 0;
    const int iFirstRow = iTitleRow + 1;
    const int cols = DataSet.FieldCount();
    const int rows = DataSet.Active() ? DataSet.RecordCount() : 0;
    // rows is at most the record count, and the check adds the title rows above it.
    if (qint64(iFirstRow) + rows > XlsxMaxRows)
        throw EExport(QStringLiteral("The table has %1 rows, more than a sheet can hold "
                                     "(1,048,576 rows with its titles); nothing was written.")
                          .arg(rows));

    // The rows are copied first: letting messages run below must not change what is written.
    int iTimestamp = -1;
    // If several fields are named "Timestamp", the last one wins.
    for (int c = 0; c < cols; ++c)
        if (DataSet.Fields(c)->FieldName() == QLatin1String("Timestamp"))
            iTimestamp = c;
    // Cells are stored row by row at r * cols + c, although they are filled column by column.
    std::vector<TTableCell> cells(size_t(rows) * size_t(cols));
    std::vector<QByteArray> texts;
    // One converter per table, so the day cache serves a whole timestamp column.
    TDateTimeTexts dates(Context.sDateFormat);
    for (int c = 0; c < cols; ++c) {
        const TField &f = *DataSet.Fields(c);
        const TFieldType type = f.DataType();
        for (int r = 0; r < rows; ++r) {
            TTableCell &cell = cells[size_t(r) * size_t(cols) + size_t(c)];
            // A null value becomes an empty cell, whatever the field type.
            if (f.IsNullAt(r)) {
                cell.iText = -2;
                continue;
            }
            // Only the Timestamp field of date-time type is written as text; other date-time
            // fields take the default branch.
            if (c == iTimestamp && type == ftDateTime) {
                cell.iText = -3 - int(texts.size());
                texts.push_back(dates.Text(f.AsFloatAt(r)));
                continue;
            }
            switch (type) {
            case ftInteger:
                cell.dValue = f.AsFloatAt(r);
                break;
            case ftFloat:
                cell.dValue = NumberValue(f.AsFloatAt(r));
                break;
            case ftSingle:
                cell.dValue = SingleNumberValue(float(f.AsFloatAt(r)));
                break;
            // Other types go through their export text and are typed like TypedText: empty gives
            // blank, a finite number text gives a number, and anything else is kept as text.
            default: {
                const QString s = FieldExportText(f, r);
                double d = 0;
                if (s.isEmpty())
                    cell.iText = -2;
                else if (ToolkitFormat::TryStrToFloat(s, d) && std::isfinite(d))
                    cell.dValue = d;
                else {
                    cell.iText = int(texts.size());
                    texts.push_back(CellText(s));
                }
            }
            }
            // A non-finite number from any branch becomes an empty cell.
            if (cell.iText == -1 && !std::isfinite(cell.dValue))
                cell.iText = -2;
        }
    }

    if (bMission) {
        F->Height(0, TitleRowHeight);
        SetDataTextCell(0, 0, QStringLiteral("Mission ID:"), BlockFontSize, QLatin1Char('l'));
        // The mission ID is a name, even when it looks like a number.
        F->String(0, 1, MissionData.sID, F->Text(QLatin1Char('l')));
        F->Height(iTitleRow, RowHeight);
    }
    for (int c = 0; c < cols; ++c) {
        SetDataHeaderCell(iTitleRow, c, DataSet.Fields(c)->FieldName());
        F->Widths(c, c, c == iTimestamp ? TimestampColumnWidth : DataColumnWidth);
    }
    // Rows 0 and 1 are frozen in both layouts.
    worksheet_freeze_panes(F->Sheet, 2, 0);

    QElapsedTimer clock;
    clock.start();
    for (int r = 0; r < rows; ++r) {
        const int row = iFirstRow + r;
        F->Height(row, RowHeight);
        const TTableCell *p = &cells[size_t(r) * size_t(cols)];
        for (int c = 0; c < cols; ++c) {
            const TTableCell &cell = p[c];
            // -1 is a number, -2 is blank, a value at or below -3 is a date-time text and any
            // value from 0 up is a plain text.
            if (cell.iText == -1)
                F->Number(row, c, cell.dValue, F->ValueFormat);
            else if (cell.iText == -2)
                F->Check(
                    worksheet_write_blank(F->Sheet, lxw_row_t(row), lxw_col_t(c), F->ValueFormat));
            else
                F->Utf8(row, c, texts[size_t(cell.iText <= -3 ? -3 - cell.iText : cell.iText)],
                        F->ValueFormat);
        }
        // Messages run at most once per MessageInterval and only between rows, which is safe
        // because the cells were copied first.
        if (Context.LetMessagesRun && clock.elapsed() >= MessageInterval) {
            Context.LetMessagesRun();
            clock.restart();
        }
    }
}

// --- Workbooks

void ExportAllEventsToXlsx(const QString &sFileName, const TSpreadSheetContext &Context)
{
    // Sheets are named "Event i" with the 0-based index; the handle count is checked for all n
    // sheets up front.
    const int n = EventList.Count();
    TSpreadSheet book(sFileName, n);
    Report(Context, QStringLiteral("Creating XLSX File..."), 0, 4);
    for (int k = 1; k <= n; ++k) {
        // Progress runs from 0 to n-1 over the sheets.
        Report(Context, SheetCountText(k, n), k - 1, n - 1);
        book.AddSheet(QStringLiteral("Event ") + QString::number(k - 1));
        book.WriteEventSheet(k - 1, Context);
    }
    book.Save();
}

void ExportVisibleEventsToXlsx(const QString &sFileName, const TSpreadSheetContext &Context)
{
    // The event IDs come from VisibleExportIDs; each sheet is named after its event's ID, not its
    // position.
    const QVector<int> ids = VisibleExportIDs(Context.bFilterActive);
    const int n = int(ids.size());
    TSpreadSheet book(sFileName, n);
    Report(Context, QStringLiteral("Creating XLSX File..."), 0, n);
    for (int k = 1; k <= n; ++k) {
        Report(Context, SheetCountText(k, n), k, n);
        book.AddSheet(QStringLiteral("Event ") + QString::number(ids[k - 1]));
        book.WriteEventSheet(ids[k - 1], Context);
    }
    book.Save();
}

namespace
{

void RequireSelectedEvent()
{
    // A selection outside EventList, including -1, stops the export before any file is created.
    if (iSelectedEventID < 0 || iSelectedEventID >= EventList.Count())
        throw EExport(QStringLiteral("No event is shown; nothing was exported."));
}

} // namespace

void ExportEventToXlsx(const QString &sFileName, const TSpreadSheetContext &Context)
{
    RequireSelectedEvent();
    const int id = iSelectedEventID;
    // A one-sheet book; Save adds nothing because AddSheet follows.
    TSpreadSheet book(sFileName);
    Report(Context, SheetCountText(1, 1), 0, 1);
    book.AddSheet(QStringLiteral("Event ") + QString::number(id));
    book.WriteEventSheet(id, Context);
    book.Save();
    // The final report comes only after the file is in place.
    Report(Context, SheetCountText(1, 1), 1, 1);
}

void ExportEventSpectrumToXlsx(const QString &sFileName, const TSpreadSheetContext &Context)
{
    RequireSelectedEvent();
    const int id = iSelectedEventID;
    TSpreadSheet book(sFileName);
    Report(Context, SheetCountText(1, 1), 0, 1);
    // The sheet name goes through CleanSheetName, so an over-long name is cut to 31 units.
    book.AddSheet(QStringLiteral("Event ") + QString::number(id) +
                  QStringLiteral(" Spectral Analysis"));
    book.WriteEventSpectrumSheet(id, Context);
    book.Save();
    Report(Context, SheetCountText(1, 1), 1, 1);
}

void ExportSensorsToXlsx(const QString &sFileName, const TClientDataSet &Sensors,
                         const TClientDataSet &Battery, const TSpreadSheetContext &Context)
{
    // Both names are non-empty, so neither sheet gets the mission row.
    TSpreadSheet book(sFileName, 2);
    Report(Context, SheetCountText(1, 2), 0, 2);
    book.AddSheet(QStringLiteral("Sensors"));
    book.WriteDataSetSheet(Sensors, QStringLiteral("Sensors"), Context);
    Report(Context, SheetCountText(2, 2), 1, 2);
    book.AddSheet(QStringLiteral("Battery"));
    book.WriteDataSetSheet(Battery, QStringLiteral("Battery"), Context);
    book.Save();
    Report(Context, SheetCountText(2, 2), 2, 2);
}

void ExportDataSetToXlsx(const QString &sFileName, const TClientDataSet &DataSet,
                         const TSpreadSheetContext &Context)
{
    TSpreadSheet book(sFileName);
    Report(Context, SheetCountText(1, 1), 0, 1);
    // The empty sheet name below selects the mission layout, with the mission ID in row 0.
    book.AddSheet(QStringLiteral("Mission-") + MissionData.sID);
    book.WriteDataSetSheet(DataSet, QString(), Context);
    book.Save();
    Report(Context, SheetCountText(1, 1), 1, 1);
}
