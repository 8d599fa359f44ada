// joltek-dump --tables FILE
// Runs the program's own load of FILE in an offscreen main window and prints its six
// in-memory tables as JSON: per table its field names in order, then its rows in the
// table's current order, each value as the table holds it (integers, single-precision
// numbers, date-times as days since 1899-12-30, null for an empty value).
#include "DumpTables.h"
#include "JsonOut.h"

#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TClientDataSet.h"
#include "TLoadedTables.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace
{

// Each table's header fields come first. The filter text appears only while the filter is switched
// on, and the field names are listed only for an active table.
void WriteTable(TJsonOut &j, TClientDataSet &t)
{
    j.BeginObject();
    j.Field("name", t.objectName());
    j.Field("active", t.Active());
    j.Field("index", t.IndexName());
    j.Field("filter", t.Filtered() ? t.Filter() : QString());
    j.Key("fields").BeginArray(true);
    if (t.Active())
        for (int f = 0; f < t.FieldCount(); ++f)
            j.Value(t.Fields(f)->FieldName());
    j.EndArray();
    j.Key("rows").BeginArray();
    // An inactive table is given zero rows, so no record is read from a closed table.
    const int rows = t.Active() ? t.RecordCount() : 0;
    for (int r = 0; r < rows; ++r) {
        j.BeginArray(true);
        for (int f = 0; f < t.FieldCount(); ++f) {
            TField *field = t.Fields(f);
            // A null cell is written as JSON null whatever the field's type, before any value is
            // converted.
            if (field->IsNullAt(r)) {
                j.Null();
                continue;
            }
            const QVariant v = field->ValueAt(r);
            switch (field->DataType()) {
            case ftInteger:
                j.Value(v.toInt());
                break;
            // The value is narrowed back to single precision, so the output is the number the
            // field stores rather than its widened double.
            case ftSingle:
                j.Value(float(v.toDouble()));
                break;
            case ftFloat:
            // A date-time is the same double as a float field, counted in days.
            case ftDateTime:
                j.Value(v.toDouble());
                break;
            // Blob bytes are written as Base64 text; for example, the two bytes "bb" become
            // "YmI=".
            case ftBlob:
                j.Value(QString::fromLatin1(v.toByteArray().toBase64()));
                break;
            default:
                j.Value(v.toString());
                break;
            }
        }
        j.EndArray();
    }
    j.EndArray();
    j.EndObject();
}

} // namespace

int DumpTablesMain(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    QString sFile, sSettingsDir;
    QStringList args = app.arguments().mid(1);
    if (!TakeSettingsOption(args, sSettingsDir)) {
        std::fprintf(stderr, "usage: joltek-dump [--settings DIR] --tables FILE\n");
        return 2;
    }
    const QString sSettingsFile = SettingsFileIn(sSettingsDir);
    if (!sSettingsDir.isEmpty() && sSettingsFile.isEmpty()) {
        std::fprintf(stderr, "joltek-dump: no settings.ini in %s\n", qPrintable(sSettingsDir));
        return 2;
    }
    // --tables is skipped. Any other option, or a second file, clears sFile and stops the scan, so
    // the check below prints the usage message.
    for (const QString &a : std::as_const(args)) {
        if (a == QStringLiteral("--tables"))
            continue;
        if (a.startsWith(QStringLiteral("--")) || !sFile.isEmpty()) {
            sFile.clear();
            break;
        }
        sFile = a;
    }
    if (sFile.isEmpty()) {
        std::fprintf(stderr, "usage: joltek-dump [--settings DIR] --tables FILE\n");
        return 2;
    }

    // sSettingsFile is empty when no --settings was given.
    TToolMainWindow tool(sSettingsFile);
    TZulMainForm &window = tool.Window;
    window.show();

    const bool bAccepted = LoadAndWait(window, sFile);

    TJsonOut j;
    j.BeginObject();
    j.Field("file", sFile);
    j.Field("accepted", bAccepted);
    j.Key("messages").BeginArray();
    for (const auto &m : tool.Dialogs.Messages)
        j.Value(m.sText);
    j.EndArray();
    j.Key("tables").BeginArray();
    // All six tables are written, in this fixed order, only for an accepted file; a refused file
    // gives an empty array.
    if (bAccepted)
        for (TClientDataSet *t :
             {window.Tables->CLDS, window.Tables->ClientDataSet1, window.Tables->ClientDataSet2,
              window.Tables->ClientDataSet4, window.Tables->cldsSensorsGridTemp,
              window.Tables->cldsSensorsGridBattery})
            WriteTable(j, *t);
    j.EndArray();
    j.EndObject();
    const std::string &text = j.Text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // The JSON is printed either way, and exit code 1 marks a refused file.
    return bAccepted ? 0 : 1;
}
