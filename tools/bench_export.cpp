// bench-export [--path FILE] [--events N] [--max-samples N] [--days N] [--runs N]
// Loads the large recording in the main window, puts the navigator band over the whole file
// and exports the sensors table to XLSX and to CSV with the program's own routines; prints
// rows per second and, for XLSX, the ratio to libxlsxwriter writing the same cells (types,
// formats, row heights, constant-memory mode) alone, from creation to close. Not a test.
#include "BenchMainWindow.h"
#include "BenchRecording.h"
#include "BenchUtil.h"
#include "TClientDataSet.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "ToolkitFormat.h"
#include "uCsvExport.h"
#include "uMissionData.h"
#include "uSpreadSheet.h"

#include <xlsxwriter.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// The cells of the table sheet as the export writes them, made before the clock starts.
struct TBareCell {
    // dValue is only read when iKind is 0.
    double dValue = 0;
    int iKind = 0; // 0 number, 1 empty, 2 text
    QByteArray Text;
};

// Cells are stored row by row, iCols to a row: the cell at row r, column c is at index r * iCols +
// c.
struct TBareSheet {
    QList<QByteArray> Titles;
    std::vector<int> Widths;
    int iCols = 0;
    std::vector<TBareCell> Cells;
};

// Each cell's kind and text are decided here, so the timed writer only writes. Null cells and
// non-finite numbers become blanks. Date-times become text in sDateFormat followed by the time
// with milliseconds. String fields become text, and every other field becomes a number.
TBareSheet BareCells(const TClientDataSet &t, const QString &sDateFormat)
{
    TBareSheet s;
    s.iCols = t.FieldCount();
    for (int c = 0; c < s.iCols; ++c) {
        s.Titles << t.Fields(c)->FieldName().toUtf8();
        // The Timestamp column is 140 pixels wide and every other column is 80.
        s.Widths.push_back(t.Fields(c)->FieldName() == "Timestamp" ? 140 : 80);
    }
    // An inactive table gives the titles but no cells.
    const int rows = t.Active() ? t.RecordCount() : 0;
    s.Cells.resize(size_t(rows) * size_t(s.iCols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < s.iCols; ++c) {
            const TField &f = *t.Fields(c);
            TBareCell &cell = s.Cells[size_t(r) * size_t(s.iCols) + size_t(c)];
            if (f.IsNullAt(r)) {
                cell.iKind = 1;
            } else if (f.DataType() == ftDateTime) {
                cell.iKind = 2;
                cell.Text =
                    ToolkitFormat::FormatDateTime(sDateFormat + " hh:nn:ss.zzz", f.AsFloatAt(r))
                        .toUtf8();
            } else if (f.DataType() == ftString) {
                cell.iKind = 2;
                cell.Text = f.ValueAt(r).toString().toUtf8();
            } else {
                // Single fields take the value of their SingleNumberText text read back as a
                // double, not the float widened directly.
                cell.dValue = f.DataType() == ftSingle
                                  ? SingleNumberText(float(f.AsFloatAt(r))).toDouble()
                                  : f.AsFloatAt(r);
                if (!std::isfinite(cell.dValue))
                    cell.iKind = 1;
            }
        }
    return s;
}

// The clock runs from workbook creation to close. The Mission sheet holds the mission ID in row 0
// and the titles in row 1, frozen above the data, which starts at row 2 with every row 28 pixels
// high. In constant-memory mode libxlsxwriter writes rows in order, and the loop below goes row by
// row.
double BareXlsxSeconds(const TBareSheet &s, const QString &sPath)
{
    QElapsedTimer clock;
    clock.start();
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    const QByteArray path = QFile::encodeName(sPath);
    lxw_workbook *wb = workbook_new_opt(path.constData(), &o);
    lxw_format *text = workbook_add_format(wb);
    format_set_font_size(text, 12);
    format_set_align(text, LXW_ALIGN_VERTICAL_CENTER);
    format_set_align(text, LXW_ALIGN_LEFT);
    lxw_format *title = workbook_add_format(wb);
    format_set_font_color(title, LXW_COLOR_WHITE);
    format_set_bold(title);
    format_set_pattern(title, LXW_PATTERN_SOLID);
    format_set_bg_color(title, 0x0000FF);
    format_set_fg_color(title, 0x0000FF);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *value = workbook_add_format(wb);
    format_set_align(value, LXW_ALIGN_CENTER);
    format_set_align(value, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(value, LXW_BORDER_THIN);
    format_set_border_color(value, LXW_COLOR_BLACK);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Mission");
    worksheet_set_row_pixels(ws, 0, 30, nullptr);
    worksheet_write_string(ws, 0, 0, "Mission ID:", text);
    worksheet_write_string(ws, 0, 1, MissionData.sID.toUtf8().constData(), text);
    worksheet_set_row_pixels(ws, 1, 28, nullptr);
    for (int c = 0; c < s.iCols; ++c) {
        worksheet_write_string(ws, 1, lxw_col_t(c), s.Titles[c].constData(), title);
        worksheet_set_column_pixels(ws, lxw_col_t(c), lxw_col_t(c), uint32_t(s.Widths[size_t(c)]),
                                    nullptr);
    }
    worksheet_freeze_panes(ws, 2, 0);
    // The row count comes from the number of cells; with zero columns it is zero instead of a
    // division by zero.
    const size_t rows = s.iCols ? s.Cells.size() / size_t(s.iCols) : 0;
    for (size_t r = 0; r < rows; ++r) {
        const lxw_row_t row = lxw_row_t(r + 2);
        worksheet_set_row_pixels(ws, row, 28, nullptr);
        for (int c = 0; c < s.iCols; ++c) {
            const TBareCell &cell = s.Cells[r * size_t(s.iCols) + size_t(c)];
            if (cell.iKind == 0)
                worksheet_write_number(ws, row, lxw_col_t(c), cell.dValue, value);
            else if (cell.iKind == 1)
                worksheet_write_blank(ws, row, lxw_col_t(c), value);
            else
                worksheet_write_string(ws, row, lxw_col_t(c), cell.Text.constData(), value);
        }
    }
    workbook_close(wb);
    return clock.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    TLargeRecordingArgs Large;
    const QStringList Args = app.arguments().mid(1);
    // Arguments are read in pairs, and every option needs a non-empty value. An unknown option or
    // a value that is not a number gives the usage line and exit code 2. "--runs 0" still makes
    // one run, because Take raises it to 1.
    for (int i = 0; i < Args.size(); i += 2) {
        bool bOk = true;
        const QString v = i + 1 < Args.size() ? Args[i + 1] : QString();
        if (v.isEmpty() || !Large.Take(Args[i], v, bOk) || !bOk) {
            std::fprintf(stderr, "usage: bench-export [--path FILE] [--events N] "
                                 "[--max-samples N] [--days N] [--runs N]\n");
            return 2;
        }
    }
    // The recording is written only when it is missing or empty.
    EnsureLargeRecording(Large);

    TToolMainWindow tool;
    TZulMainForm &window = tool.Window;
    window.show();
    bool bAccepted = false;
    QEventLoop loop;
    QObject::connect(&window, &TZulMainForm::LoadEnded, [&](bool b) {
        bAccepted = b;
        loop.quit();
    });
    // When LoadingDisplay returns false the loop does not run, and bAccepted keeps its value, so
    // the tool exits with 1 unless LoadEnded has already reported acceptance.
    if (window.LoadingDisplay(Large.sPath))
        loop.exec();
    if (!bAccepted) {
        std::fprintf(stderr, "bench-export: the load was refused or failed\n");
        return 1;
    }
    const TTimeWindow w = window.Document->Window();
    // The band is set to the file's own begin and end times before anything is timed.
    // processEvents then lets the events this queued run.
    window.ApplyNavigatorWindow(w.FFileBeginTime, w.FFileEndTime);
    QCoreApplication::processEvents();

    const TClientDataSet &t = *window.Tables->cldsSensorsGridTemp;
    const int rows = t.RecordCount();
    const QString sDateFormat = window.Document->Options().sDateFormat;
    std::printf("sensors table: %d rows, %d fields\n", rows, t.FieldCount());

    QTemporaryDir dir;
    TSpreadSheetContext ctx;
    ctx.sDateFormat = sDateFormat;
    // During the export, events other than user input get to run.
    ctx.LetMessagesRun = [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The cells are prepared once, outside every timed section.
    const TBareSheet bare = BareCells(t, sDateFormat);
    // Each measure keeps its best run. For example, XLSX runs of 2.1, 1.9 and 2.0 s report 1.9.
    // The starting value 1e300 loses to any real time.
    double xlsx = 1e300, csv = 1e300, lib = 1e300;
    for (int r = 0; r < Large.iRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        ExportDataSetToXlsx(dir.filePath("t.xlsx"), t, ctx);
        xlsx = std::min(xlsx, clock.nsecsElapsed() / 1e9);
        clock.restart();
        ExportDataSetToCsv(t, dir.filePath("t.csv"));
        const double dCsv = clock.nsecsElapsed() / 1e9;
        csv = std::min(csv, dCsv);
        // The same table's bytes alone, without writing the file.
        clock.restart();
        // These bytes are measured and printed per run only, not kept as a minimum.
        const qsizetype iBytes = DataSetCsvBytes(t).size();
        std::printf("run %d: CSV export %.3f s (bytes alone %.3f s, %lld bytes)\n", r + 1, dCsv,
                    clock.nsecsElapsed() / 1e9, static_cast<long long>(iBytes));
        lib = std::min(lib, BareXlsxSeconds(bare, dir.filePath("bare.xlsx")));
    }
    // The rate is rows divided by the best time, so a table with no rows prints 0 rows/s.
    std::printf("XLSX export      %8.3f s  %10.0f rows/s\n", xlsx, rows / xlsx);
    std::printf("bare libxlsxwriter %6.3f s  %10.0f rows/s\n", lib, rows / lib);
    std::printf("CSV export       %8.3f s  %10.0f rows/s\n", csv, rows / csv);
    // A ratio above 1 means the program's export was slower by that factor; for example, 3.0 s
    // against 1.5 s prints 2.00.
    std::printf("ratio XLSX export / bare libxlsxwriter: %.2f\n", xlsx / lib);
    return 0;
}
