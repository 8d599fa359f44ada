// The file dialogs the program opens, as the user reads their filter lists: every entry
// names its patterns once.
#include "support/MainWindowHarness.h"
#include "support/MenuClicks.h"

#include "TExports.h"
#include "TMainRibbon.h"
#include "TOptionsPage.h"
#include "TPictureBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// The filter list of the toolkit's own dialog for a request, read while the dialog is open,
// then cancelled.
QStringList ShownFilters(const TFileDialogRequest &Request, bool bOpen)
{
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        shown = dlg->nameFilters();
        dlg->reject();
    });
    TQtDialogs qt;
    if (bOpen)
        qt.OpenFile(Request);
    else
        qt.SaveFile(Request);
    return shown;
}

} // namespace

TEST(FileDialogFilters, EveryEntryNamesItsPatternsOnce)
{
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    h.Dialogs.Clear();
    // Every dialog is cancelled: nothing queued.
    h.Window->actSetViewOverviewExecute();
    ClickMenuItem(h.Window->Ribbon->barbtnlrgExport, QStringLiteral("Sensors Chart"));
    h.Window->actSetViewShockExecute();
    h.Dialogs.QueueConfirm(true); // the many cards of the window
    ClickMenuItem(h.Window->Ribbon->barbtnlrgExport, QStringLiteral("Cards"));
    TExports *e = h.Window->Exports;
    e->actExportShockToCSVExecute();
    e->barbtnTablesExportCSVSensorsClick();
    e->barbtnEventsXLSXAllShocksClick();
    e->barbtnEventsSaveChartasJPGClick();
    h.Window->actFileOpenExecute();
    emit h.Window->Options->cxImage2->DoubleClicked();

    const QStringList expectedSave[] = {{"PDF Files (*.pdf)"},  {"PDF Files (*.pdf)"},
                                        {"CSV file (*.csv)"},   {"CSV file (*.csv)"},
                                        {"XLSX file (*.xlsx)"}, {"JPG (*.jpg)"}};
    ASSERT_EQ(h.Dialogs.SaveRequests.size(), qsizetype(std::size(expectedSave)));
    for (qsizetype i = 0; i < h.Dialogs.SaveRequests.size(); ++i)
        EXPECT_EQ(ShownFilters(h.Dialogs.SaveRequests[i], false).join(u'|').toStdString(),
                  expectedSave[i].join(u'|').toStdString())
            << i;

    ASSERT_EQ(h.Dialogs.OpenRequests.size(), 2);
    for (const TFileDialogRequest &r : h.Dialogs.OpenRequests)
        for (const QString &f : ShownFilters(r, true)) {
            EXPECT_EQ(f.count(QLatin1Char('(')), 1) << f.toStdString();
            EXPECT_TRUE(f.endsWith(QLatin1Char(')'))) << f.toStdString();
        }
}
