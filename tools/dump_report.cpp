// joltek-dump --report [--window FROM TO] FILE
// Prints the report as the view shows it: per page, every named label's text, every status
// icon's index, the captions of the summary groups and the top-ten event IDs in order,
// keyed by the controls' names. Hidden items are left out.
#include "DumpReport.h"
#include "JsonOut.h"

#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TClientDataSet.h"
#include "TLoadedTables.h"
#include "TReportBuilder.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TStatusImages.h"
#include "ToolkitFormat.h"
#include "ufrmReportFiltering.h"

#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <cstdio>

namespace
{

// Each page becomes one JSON object. The visible group boxes whose name has the report prefix come
// first, keyed by name with their caption, and then the named labels follow. isVisibleTo(pPage)
// asks whether an item would show once the page is shown, so a page that is itself hidden still
// lists its items.
void WritePage(TJsonOut &j, QWidget *pPage)
{
    j.BeginObject();
    for (QGroupBox *g : pPage->findChildren<QGroupBox *>())
        if (g->objectName().startsWith(QStringLiteral("dxLayoutGroupReport")) &&
            g->isVisibleTo(pPage))
            j.Field(g->objectName().toStdString(), g->title());
    for (QLabel *l : pPage->findChildren<QLabel *>()) {
        // An unnamed label would give an empty key, so it is skipped.
        if (l->objectName().isEmpty() || !l->isVisibleTo(pPage))
            continue;
        // Image labels are tested first because they are QLabels too, and they give their icon
        // index. A plain label that shows a pixmap is left out entirely.
        if (auto *img = qobject_cast<TImageLabel *>(l))
            j.Field(l->objectName().toStdString(), img->ImageIndex());
        else if (l->pixmap().isNull())
            j.Field(l->objectName().toStdString(), l->text());
    }
    j.EndObject();
}

} // namespace

int DumpReportMain(int argc, char **argv)
{
    // This comes before the application object, because Qt settles on its platform plugin when
    // that object is constructed.
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    const char *usage = "usage: joltek-dump [--settings DIR] --report [--window FROM TO] FILE\n";
    QString sFile, sSettingsDir;
    QStringList args = app.arguments().mid(1);
    if (!TakeSettingsOption(args, sSettingsDir)) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    const QString sSettingsFile = SettingsFileIn(sSettingsDir);
    // An empty folder means --settings was not given. Only a folder that was named but holds no
    // settings file is an error.
    if (!sSettingsDir.isEmpty() && sSettingsFile.isEmpty()) {
        std::fprintf(stderr, "joltek-dump: no settings.ini in %s\n", qPrintable(sSettingsDir));
        return 2;
    }
    bool bWindow = false, bBad = false;
    double dFrom = 0, dTo = 0;
    // --report is skipped. --window consumes two numbers only when two arguments follow it;
    // otherwise it falls through to the "--" test and is flagged as bad. bBad is sticky, so a bad
    // --window followed by a good one still ends in the usage message. For example, "--window
    // 45398 45399 f.joltek" sets dFrom and dTo, jumps i to 2 and then takes f.joltek as the file.
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QStringLiteral("--report"))
            continue;
        if (a == QStringLiteral("--window") && i + 2 < args.size()) {
            bWindow = ToolkitFormat::TryStrToFloat(args[i + 1], dFrom) &&
                      ToolkitFormat::TryStrToFloat(args[i + 2], dTo);
            bBad = bBad || !bWindow;
            i += 2;
            continue;
        }
        // Any other option, or a second file name, stops the scan as bad.
        if (a.startsWith(QStringLiteral("--")) || !sFile.isEmpty()) {
            bBad = true;
            break;
        }
        sFile = a;
    }
    if (sFile.isEmpty() || bBad) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }

    TToolMainWindow tool(sSettingsFile);
    TZulMainForm &window = tool.Window;
    window.show();

    const bool bAccepted = LoadAndWait(window, sFile);

    QString sError;
    // A filter exception is kept as the "error" field instead of ending the run, so the report is
    // still printed with whatever state the window reached.
    if (bAccepted && bWindow) {
        // Entered as a user would: the pickers' rules apply.
        frmReportFiltering->SetBeginDateTime(dFrom);
        frmReportFiltering->SetEndDateTime(dTo);
        try {
            window.Report->ReportApplyTimeFiltering();
        } catch (const std::exception &e) {
            sError = QString::fromUtf8(e.what());
        }
    }

    TJsonOut j;
    j.BeginObject();
    j.Field("file", sFile);
    j.Field("accepted", bAccepted);
    if (!sError.isEmpty())
        j.Field("error", sError);
    j.Key("messages").BeginArray();
    for (const auto &m : tool.Dialogs.Messages)
        j.Value(m.sText);
    j.EndArray();
    if (bAccepted) {
        TReportView *view = window.ReportPanel;
        if (bWindow) {
            // The pickers are read back after filtering, so these fields show what the pickers'
            // rules made of FROM and TO, which may differ from the numbers given.
            j.Field("dtwpReportBeginDateTime", frmReportFiltering->BeginDateTime());
            j.Field("dtwpReportEndDateTime", frmReportFiltering->EndDateTime());
        }
        j.Key("pnlReportCover");
        WritePage(j, view->pnlReportCover);
        j.Key("pnlReportMain");
        WritePage(j, view->pnlReportMain);
        // The top-ten list is written only when its layout group would show. The IDs come from
        // ClientDataSet1 in its current order, and an inactive table gives an empty array.
        if (view->pnlReportMain->dxLayoutGroup15->isVisibleTo(view->pnlReportMain)) {
            j.Key("cxGrid1").BeginArray(true);
            TClientDataSet *top = window.Tables->ClientDataSet1;
            for (int r = 0; top->Active() && r < top->RecordCount(); ++r)
                j.Value(top->FieldByName(QStringLiteral("ID"))->ValueAt(r).toInt());
            j.EndArray();
        }
    }
    j.EndObject();
    const std::string &text = j.Text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // The JSON is printed even when the file is refused or filtering threw; the exit code is 1 in
    // those cases, and 2 is kept for usage errors above.
    return bAccepted && sError.isEmpty() ? 0 : 1;
}
