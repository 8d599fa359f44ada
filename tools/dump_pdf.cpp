// joltek-dump --pdf KIND OUT [options] FILE: see DumpPdf.h.
#include "DumpPdf.h"
#include "JsonOut.h"

#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TDocument.h"
#include "TNavigator.h"
#include "TPrinting.h"
#include "TReportBuilder.h"
#include "TSelectedEventPanel.h"
#include "TShell.h"
#include "TShockView.h"
#include "ToolkitFormat.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSize>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <map>

namespace
{

// The kinds that --pdf accepts; --pdf help prints them in this order.
const QStringList PdfKinds = {QStringLiteral("report"), QStringLiteral("cards"),
                           QStringLiteral("sensors"), QStringLiteral("event")};

struct TPdfOptions {
    QString sKind, sOut, sFile;
    bool bNavigator = false, bWindow = false, bSpectrum = false, bApplyFiltering = false;
    double dNavFrom = 0, dNavTo = 0, dFrom = 0, dTo = 0;
    int iSpecID = 0, iSpecType = 0, iSpecWindow = 0;
    bool bNoLogo = false, bNoShock = false;
    QStringList NoSummaries;
    // The size of a usual screen, so that charts are laid out as a user sees them.
    QSize WindowSize{1280, 800};
};

// "WxH", each side 200 to 16384 pixels.
bool ParseWindowSize(const QString &sText, QSize &Size)
{
    // The pattern lets 3 to 5 digits through on each side, and the range check then narrows it.
    // "1366x768" passes; "150x800" matches the pattern but fails the check; "99x800" fails the
    // pattern.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$")).match(sText);
    if (!m.hasMatch())
        return false;
    const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
    if (w < 200 || h < 200 || w > 16384 || h > 16384)
        return false;
    Size = QSize(w, h);
    return true;
}

// i moves past both values even when one fails; Parse then stops on the false result.
bool TakeTwo(const QStringList &a, int &i, double &d1, double &d2)
{
    if (i + 2 >= a.size())
        return false;
    const bool ok =
        ToolkitFormat::TryStrToFloat(a[i + 1], d1) && ToolkitFormat::TryStrToFloat(a[i + 2], d2);
    i += 2;
    return ok;
}

bool Parse(const QStringList &a, TPdfOptions &o)
{
    // These codes must match the keys of the box map in AnswerReportConf, which looks them up with
    // at().
    static const QStringList summaries = {"T", "TP", "TRH", "P", "RH", "L", "A1", "A2", "A3", "A4"};
    // Options may come in any order; the single argument that is not an option is the file.
    for (int i = 0; i < a.size(); ++i) {
        const QString &s = a[i];
        if (s == QStringLiteral("--pdf")) {
            if (i + 2 >= a.size() || !PdfKinds.contains(a[i + 1]))
                return false;
            o.sKind = a[i + 1];
            o.sOut = a[i + 2];
            i += 2;
        } else if (s == QStringLiteral("--navigator")) {
            // The flag is set from TakeTwo's result, so it is true only when both numbers parsed.
            if (!(o.bNavigator = TakeTwo(a, i, o.dNavFrom, o.dNavTo)))
                return false;
        } else if (s == QStringLiteral("--window")) {
            if (!(o.bWindow = TakeTwo(a, i, o.dFrom, o.dTo)))
                return false;
        } else if (s == QStringLiteral("--spectrum")) {
            if (i + 3 >= a.size())
                return false;
            bool ok1 = false, ok2 = false, ok3 = false;
            o.iSpecID = a[i + 1].toInt(&ok1);
            o.iSpecType = a[i + 2].toInt(&ok2);
            o.iSpecWindow = a[i + 3].toInt(&ok3);
            if (!ok1 || !ok2 || !ok3)
                return false;
            o.bSpectrum = true;
            i += 3;
        } else if (s == QStringLiteral("--size")) {
            if (i + 1 >= a.size() || !ParseWindowSize(a[++i], o.WindowSize))
                return false;
        } else if (s == QStringLiteral("--apply-filtering")) {
            o.bApplyFiltering = true;
        } else if (s == QStringLiteral("--no-logo")) {
            o.bNoLogo = true;
        } else if (s == QStringLiteral("--no-shock-summary")) {
            o.bNoShock = true;
        } else if (s == QStringLiteral("--no-summary")) {
            if (i + 1 >= a.size() || !summaries.contains(a[i + 1]))
                return false;
            o.NoSummaries << a[++i];
        } else if (s.startsWith(QStringLiteral("--")) || !o.sFile.isEmpty()) {
            return false;
        } else {
            o.sFile = s;
        }
    }
    // Both --pdf and FILE must have been given.
    return !o.sKind.isEmpty() && !o.sFile.isEmpty();
}

// Answers the report configuration window as the options ask, once it is up.
void AnswerReportConf(const TPdfOptions &o)
{
    // The lambda holds its own copy of the options and runs from the event loop after the report
    // export has been started. If no configuration window exists by then, it does nothing.
    QTimer::singleShot(0, [o] {
        TfrmReportConf *c = frmReportConf;
        if (!c)
            return;
        if (o.bNoLogo)
            c->chkReportConfShowLogo->setChecked(false);
        if (o.bNoShock)
            c->chkReportConfShowShockSummary->setChecked(false);
        const std::map<QString, QCheckBox *> boxes = {
            {"T", c->chkReportConfShowTSummary},     {"TP", c->chkReportConfShowTPSummary},
            {"TRH", c->chkReportConfShowTRHSummary}, {"P", c->chkReportConfShowPSummary},
            {"RH", c->chkReportConfShowRHSummary},   {"L", c->chkReportConfShowLSummary},
            {"A1", c->chkReportConfShowA1Summary},   {"A2", c->chkReportConfShowA2Summary},
            {"A3", c->chkReportConfShowA3Summary},   {"A4", c->chkReportConfShowA4Summary}};
        for (const QString &k : o.NoSummaries)
            boxes.at(k)->setChecked(false);
        c->chkReportConfApplyFiltering->setChecked(o.bApplyFiltering);
        // Clicking OK accepts the window with the boxes set above.
        c->btnReportConfigOK->click();
    });
}

} // namespace

int DumpPdfMain(int argc, char **argv)
{
    // Help is found in raw argv before QApplication exists, so it needs no window platform and may
    // appear anywhere.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0 && std::strcmp(argv[i + 1], "help") == 0) {
            for (const QString &k : PdfKinds)
                std::printf("%s\n", qPrintable(k));
            return 0;
        }
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();

    const char *usage = "usage: joltek-dump [--settings DIR] --pdf report|cards|sensors|event OUT "
                        "[--navigator FROM TO] [--window FROM TO] [--spectrum ID TYPE WINDOW] "
                        "[--apply-filtering] [--no-logo] [--no-shock-summary] [--no-summary KIND] "
                        "[--size WxH] FILE\n";
    QString sSettingsDir;
    QStringList args = app.arguments().mid(1);
    TPdfOptions o;
    if (!TakeSettingsOption(args, sSettingsDir) || !Parse(args, o)) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    const QString sSettingsFile = SettingsFileIn(sSettingsDir);
    if (!sSettingsDir.isEmpty() && sSettingsFile.isEmpty()) {
        std::fprintf(stderr, "joltek-dump: no settings.ini in %s\n", qPrintable(sSettingsDir));
        return 2;
    }
    // A written PDF is never handed to a viewer from here.
    TShell::Handler() = [](const QUrl &) {};

    TToolMainWindow tool(sSettingsFile);
    TZulMainForm &window = tool.Window;
    // Laid out at the size asked for, as a user's window of that size is, before anything
    // is loaded or printed.
    window.setWindowState(Qt::WindowNoState);
    window.resize(o.WindowSize);
    window.show();
    window.resize(o.WindowSize);
    QCoreApplication::processEvents();
    // The loop runs only if loading started and LoadEnded has not come yet. Otherwise bAccepted
    // keeps whatever the signal set, or false.
    bool bAccepted = false, bEnded = false;
    QEventLoop loop;
    QObject::connect(&window, &TZulMainForm::LoadEnded, [&](bool b) {
        bAccepted = b;
        bEnded = true;
        loop.quit();
    });
    if (window.LoadingDisplay(o.sFile) && !bEnded)
        loop.exec();

    QString sError;
    if (bAccepted) {
        // An exception here is recorded for the JSON, and the PDF export below is still attempted.
        try {
            // Cards and the selected event are printed from the Shock view.
            if (o.sKind == QStringLiteral("cards") || o.sKind == QStringLiteral("event"))
                window.actSetViewShockExecute();
            if (o.bNavigator) {
                window.Navigator->SetBand(o.dNavFrom, o.dNavTo);
                window.ApplyNavigatorWindow(o.dNavFrom, o.dNavTo);
            }
            if (o.bSpectrum) {
                TSelectedEventPanel *p = window.MainShockPanel->SelectedEvent;
                p->cmbSpecType->setCurrentIndex(o.iSpecType);
                p->cmbWghWindow->setCurrentIndex(o.iSpecWindow);
                window.ShowShockEvent(o.iSpecID);
            }
            if (o.bWindow) {
                frmReportFiltering->SetBeginDateTime(o.dFrom);
                frmReportFiltering->SetEndDateTime(o.dTo);
                window.Report->ReportApplyTimeFiltering();
            }
        } catch (const std::exception &e) {
            sError = QString::fromUtf8(e.what());
        }
        // The save dialog gets the absolute OUT path, and every confirmation is answered yes.
        tool.Dialogs.QueueSaveFile(QFileInfo(o.sOut).absoluteFilePath());
        tool.Dialogs.bDefaultConfirm = true;
        TPrinting *p = window.Printing;
        if (o.sKind == QStringLiteral("report")) {
            AnswerReportConf(o);
            p->dxBarButtonExportReportClick();
        } else if (o.sKind == QStringLiteral("cards")) {
            p->dxBarButtonExportCardsClick();
        } else if (o.sKind == QStringLiteral("sensors")) {
            p->dxBarButtonExportSensorsChartClick();
        } else {
            p->ExportSelectedEventChart();
        }
    }

    TJsonOut j;
    j.BeginObject();
    j.Field("file", o.sFile);
    j.Field("accepted", bAccepted);
    if (!sError.isEmpty())
        j.Field("error", sError);
    // An empty path means no PDF was written; "pdf" is then null in the output.
    const QString written = window.Printing->LastPdfPath();
    if (written.isEmpty())
        j.Key("pdf").Null();
    else
        j.Field("pdf", written);
    j.Key("messages").BeginArray();
    for (const auto &m : tool.Dialogs.Messages)
        j.Value(m.sText);
    j.EndArray();
    j.EndObject();
    const std::string s = j.Text();
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fputc('\n', stdout);
    // Succeeds only when the file loaded and a PDF path was recorded; an error caught above does
    // not change the code.
    return bAccepted && !written.isEmpty() ? 0 : 1;
}
