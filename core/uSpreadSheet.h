#pragma once
#include "uCsvExport.h"

#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;

// The XLSX workbooks, written with libxlsxwriter in constant-memory mode: rows go out in
// order, each row's height and merges set before the next row. A workbook is written into a
// temporary file beside the target and renamed over it only when complete, so a failure
// never leaves a partial file or replaces a good one. Every failure throws EExport.

// What the workbook routines take from the document and the selected-event chart.
struct TSpreadSheetContext {
    QString sDateFormat = QStringLiteral("yyyy-mm-dd");
    bool bFilterActive = false;
    int iSpecType = 0;
    int iWindow = 0;
    // Before each sheet; the caller lets pending messages run in it.
    TExportProgress Progress;
    // While a table sheet is written, at most every 50 ms.
    std::function<void()> LetMessagesRun;
};

// Rows a sheet can hold.
inline constexpr int XlsxMaxRows = 1048576;

// A sheet name a spreadsheet application accepts: none of []:*?/\, no leading or trailing
// apostrophe, never empty, at most 31 characters.
QString CleanSheetName(const QString &sName);

void ExportAllEventsToXlsx(const QString &sFileName, const TSpreadSheetContext &Context);
void ExportVisibleEventsToXlsx(const QString &sFileName, const TSpreadSheetContext &Context);
// The event iSelectedEventID; one that does not exist throws and writes nothing.
void ExportEventToXlsx(const QString &sFileName, const TSpreadSheetContext &Context);
void ExportEventSpectrumToXlsx(const QString &sFileName, const TSpreadSheetContext &Context);
// "Sensors" and "Battery" sheets; a table without fields (no battery channel) gives an
// empty sheet.
void ExportSensorsToXlsx(const QString &sFileName, const TClientDataSet &Sensors,
                         const TClientDataSet &Battery, const TSpreadSheetContext &Context);
// One table on a sheet named after the mission.
void ExportDataSetToXlsx(const QString &sFileName, const TClientDataSet &DataSet,
                         const TSpreadSheetContext &Context);

// The workbook and its formats; the sheet writers fill one sheet each.
class TSpreadSheet
{
public:
    // Opens a workbook of iSheets sheets in a temporary file beside sFileName. One that needs
    // more files open than the process may open is refused before anything is written.
    // Throws EExport.
    explicit TSpreadSheet(const QString &sFileName, int iSheets = 1);
    ~TSpreadSheet();
    TSpreadSheet(const TSpreadSheet &) = delete;
    TSpreadSheet &operator=(const TSpreadSheet &) = delete;

    // Adds a sheet under a cleaned, unique name and makes it the one written to.
    void AddSheet(const QString &sCaption);
    int SheetCount() const;
    // Closes the workbook and puts it in place of the target. Throws EExport.
    void Save();

    // The sheet writers.
    void WriteEventSheet(int iEventID, const TSpreadSheetContext &Context);
    void WriteEventSpectrumSheet(int iEventID, const TSpreadSheetContext &Context);
    void WriteDataSetSheet(const TClientDataSet &DataSet, const QString &sSheetName,
                           const TSpreadSheetContext &Context);

    // Cells of the event and spectrum sheets (rows and columns from 0).
    void SetSheetTextCell(int iRow, int iCol, const QString &sText, int iFontSize, QChar cAlign);
    void SetSheetHeaderCell(int iRow, int iCol, const QString &sText);
    void SetSheetNumberCell(int iRow, int iCol, double dValue);
    void MergeSheetCells(int iRow, int iFirstCol, int iLastCol, const QString &sText, int iFontSize,
                         QChar cAlign);
    // Cells of the table sheets.
    void SetDataTextCell(int iRow, int iCol, const QString &sText, int iFontSize, QChar cAlign);
    void SetDataHeaderCell(int iRow, int iCol, const QString &sText);
    void SetDataValueCell(int iRow, int iCol, const QString &sText);
    void SetDataDateTimeCell(int iRow, int iCol, const QString &sText);

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
    void WriteEventHead(int iEventID, const TSpreadSheetContext &Context);
};
