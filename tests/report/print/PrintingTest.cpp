/*
 * Drives the real main window through its print and export actions and checks the PDFs it writes
 * by reading them back with the poppler command-line tools. ReadPdf runs pdfinfo, pdftotext and
 * pdfimages on one file and gathers what they print into a TPdf. The Printing fixture opens a
 * recording through the harness's scripted open dialog and pins the printing clock. It collects
 * the paths the program hands to the shell instead of opening them. Each test queues its save or
 * preview answers before it triggers an action, then checks the dialogs raised, whether a file
 * exists, the PDF's content, and that the window, card table and report page look as they did
 * before.
 */
#include "PrintTestRecording.h"
#include "TChart.h"
#include "TClientDataSet.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TExports.h"
#include "TLoadedTables.h"
#include "TLoadingPanel.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TPrinting.h"
#include "TReportBuilder.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TSelectedEventPanel.h"
#include "TShell.h"
#include "TShockView.h"
#include "TWelcomePanel.h"
#include "ToolkitFormat.h"
#include "support/MainWindowHarness.h"
#include "support/RunTool.h"
#include "support/TestRecording.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uReportWindow.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// 2024-04-16 12:00:00 for "Created On:".
constexpr double Clock = 45398.5;

// Facts read back from one PDF; a field keeps its default when the tool's output holds no matching
// line.
struct TPdf {
    int iPages = 0;
    QString sTitle, sCreator, sPageSize;
    QString sText; // every page, pages separated by form feeds
    QString sMeta; // the metadata packet
    bool bJpeg = false;
    // Image counts indexed by page number minus one, sized to iPages by ReadPdf.
    std::vector<int> ImagesPerPage;

    // Text of page i (from 0), cut at the form feeds pdftotext writes between pages; value() gives
    // an empty string for an index past the last piece, so a check on a missing page fails instead
    // of crashing.
    QString Page(int i) const { return sText.split(QChar('\f')).value(i); }
};

TPdf ReadPdf(const QString &sPath)
{
    TPdf pdf;
    // pdfinfo prints "Key: value" lines; section(':', 1) keeps everything after the first colon,
    // so "Page size:   595 x 842 pts (A4)" yields "595 x 842 pts (A4)" with any later colons
    // intact.
    for (const QString &line : RunTool("pdfinfo", {sPath}).split('\n')) {
        const QString value = line.section(':', 1).trimmed();
        if (line.startsWith("Pages:"))
            pdf.iPages = value.toInt();
        else if (line.startsWith("Title:"))
            pdf.sTitle = value;
        else if (line.startsWith("Creator:"))
            pdf.sCreator = value;
        else if (line.startsWith("Page size:"))
            pdf.sPageSize = value;
    }
    // The output file "-" makes pdftotext write the text to standard output.
    pdf.sText = RunTool("pdftotext", {sPath, "-"});
    // With -meta, pdfinfo prints the document's XML metadata packet, which the tests search for
    // the subject and title.
    pdf.sMeta = RunTool("pdfinfo", {"-meta", sPath});
    const QStringList images = RunTool("pdfimages", {"-list", sPath}).split('\n');
    // std::max keeps the count non-negative before the cast to size_t, so a missing or odd page
    // count gives an empty vector.
    pdf.ImagesPerPage.assign(size_t(std::max(0, pdf.iPages)), 0);
    // pdfimages -list prints a header row and a dashed rule before one row per image; mid(2) skips
    // both.
    for (const QString &line : images.mid(2)) {
        // simplified() collapses runs of spaces, so section(' ', n, n) picks column n of the
        // table.
        const QString l = line.simplified();
        if (l.isEmpty())
            continue;
        // Column 8 is the encoding; a single jpeg image anywhere in the file sets bJpeg.
        if (l.section(' ', 8, 8) == "jpeg")
            pdf.bJpeg = true;
        // Column 0 is the page number; toInt gives 0 for text that is not a number, which the
        // range check below then rejects.
        const int page = l.section(' ', 0, 0).toInt();
        // Column 2 is the type: only "image" rows count, so soft masks and stencils do not add to
        // a page; the bounds check keeps the index inside ImagesPerPage.
        if (l.section(' ', 2, 2) == "image" && page >= 1 && page <= pdf.iPages)
            ++pdf.ImagesPerPage[size_t(page - 1)];
    }
    return pdf;
}

// Each test gets a fresh temporary folder and a freshly built main window; H is destroyed before
// Dir, so the window goes before the folder holding its files.
class Printing : public ::testing::Test
{
protected:
    // The recording is saved as r.joltek, which is why titles end in ": r" and the save dialog
    // proposes "r.pdf".
    void Open(int iEvents)
    {
        ASSERT_EQ(H.OpenThroughDialog(Recording(iEvents).Save(Dir, "r.joltek")), true);
        // A fixed clock makes the "Created On:" texts comparable as exact strings.
        P()->Now = [] { return Clock; };
        // Clears what the open itself logged, so tests see only the dialogs of their own action.
        H.Dialogs.Clear();
        // The shell handler is shared state; the fixture collects the opened local paths in
        // Opened, and TearDown resets it so a later test's shell calls do not reach this fixture
        // after it is gone.
        TShell::Handler() = [this](const QUrl &u) { Opened << u.toLocalFile(); };
    }
    void TearDown() override { TShell::Handler() = nullptr; }
    TPrinting *P() { return H.Window->Printing; }
    // Sets the navigator band and applies it as a release of the band does.
    void Band(double dStart, double dEnd) { H.SetNavigatorWindow(dStart, dEnd); }
    // Queues one answer for the next save dialog and returns the path, so a test can look for the
    // file afterwards.
    QString Target(const QString &sName)
    {
        const QString path = Dir.Path(sName);
        H.Dialogs.QueueSaveFile(path);
        return path;
    }
    // Answers the report configuration window once it is up.
    static void AnswerConf(std::function<void(TfrmReportConf *)> Choose, bool bOK = true)
    {
        // The zero-time single shot runs once an event loop turns again, which is the modal
        // configuration window's own loop; so AnswerConf must be called before the action that
        // opens the window.
        QTimer::singleShot(0, [Choose, bOK] {
            TfrmReportConf *c = frmReportConf;
            ASSERT_TRUE(c && c->isVisible());
            // A null Choose keeps the window's choices as they are and only presses OK or Cancel.
            if (Choose)
                Choose(c);
            (bOK ? c->btnReportConfigOK : c->cxReportConfigCancel)->click();
        });
    }
    // The report's main page, whose groups and margins printing changes and must restore.
    TReportMainPage *Page() { return H.Window->ReportPanel->pnlReportMain; }
    // Whatever page the main window shows in front; printing switches it to the welcome panel.
    QWidget *Front() { return H.Window->FrontPage(); }

    TTempDir Dir;
    TMainWindowHarness H;
    // Local paths the program asked the shell to open, in order.
    QStringList Opened;
};

} // namespace

// Fails early, with the tool's name, when one of the readers used by ReadPdf cannot be started;
// each gets ten seconds to finish printing its version.
TEST(PrintingTools, PopplerIsInstalled)
{
    // The PDF checks below read the files back with these (poppler-utils).
    for (const char *tool : {"pdfinfo", "pdftotext", "pdfimages"}) {
        QProcess p;
        p.start(tool, {"-v"});
        EXPECT_TRUE(p.waitForFinished(10000)) << tool;
        EXPECT_NE(p.error(), QProcess::FailedToStart) << tool;
    }
}

// Three cards at two a page: events 1 and 2 on the first page, event 3 alone on the second, so two
// pages.
TEST_F(Printing, CardsOfTheNavigatorWindowBothEndsIncluded)
{
    Open(6);
    // Exactly from event 1 to event 3: both are printed.
    Band(EventDateTime(1), EventDateTime(3));
    const QString path = Target("cards.pdf");
    P()->dxBarButtonExportCardsClick();
    // The message streamed after the assertion is only evaluated when it fails, when Messages
    // holds an entry, so front() is safe to call there.
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    EXPECT_TRUE(H.Dialogs.Confirmations.isEmpty());
    ASSERT_EQ(H.Dialogs.SaveRequests.size(), 1);
    // The proposed name is the recording's base name with ".pdf", the default extension checked
    // next.
    EXPECT_EQ(H.Dialogs.SaveRequests.front().sFileName, "r.pdf");
    EXPECT_EQ(H.Dialogs.SaveRequests.front().sDefaultExt, "pdf");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(Opened.isEmpty()); // cards are not opened after export

    const TPdf pdf = ReadPdf(path);
    EXPECT_EQ(pdf.iPages, 2); // two cards a page
    EXPECT_EQ(pdf.sTitle, "Shock Cards: r");
    EXPECT_TRUE(pdf.sMeta.contains(">ZUL Data File Shock Events<"));
    EXPECT_EQ(pdf.sCreator, "Zul Ardevo");
    EXPECT_EQ(pdf.sPageSize, "595 x 842 pts (A4)");
    EXPECT_FALSE(pdf.bJpeg);
    for (const char *s :
         {"Event 1", "Event 2", "Shock Chart", "Max. Acc. (g)", "Page: Page 1 of 2"})
        EXPECT_TRUE(pdf.Page(0).contains(s)) << s;
    EXPECT_TRUE(pdf.Page(1).contains("Event 3"));
    EXPECT_TRUE(pdf.Page(1).contains("Page: Page 2 of 2"));
    EXPECT_FALSE(pdf.sText.contains("Event 0"));
    EXPECT_FALSE(pdf.sText.contains("Event 4"));
    // Events 1 and 3 start 150 s and 250 s after 2024-04-16 06:00:00.
    EXPECT_TRUE(pdf.Page(0).contains(
        "Filter:Max. Acc. (g) >= 6 Timespan:24-04-16 06:02:30 - 24-04-16 06:04:10"))
        << pdf.Page(0).toStdString();
    EXPECT_TRUE(pdf.Page(0).contains("Zul: "));
}

// The question comes above ten pages: 21 cards at two a page need 11 pages and ask, 20 cards need
// exactly 10 and do not.
TEST_F(Printing, TwentyCardsWithoutQuestionTwentyOneAskFirst)
{
    Open(21);
    double from = EventDateTime(0), to = EventDateTime(20);
    // 21 rows: asked; Cancel writes nothing.
    Band(from, to);
    Target("21.pdf");
    // Answers the question with Cancel.
    H.Dialogs.QueueConfirm(false);
    P()->dxBarButtonExportCardsClick();
    ASSERT_EQ(H.Dialogs.Confirmations.size(), 1);
    EXPECT_EQ(H.Dialogs.Confirmations.front().sText,
              "You are about to print/export more then 10 pages. Are you sure you want to "
              "continue?");
    EXPECT_EQ(H.Dialogs.Confirmations.front().Buttons, TConfirmButtons::OkCancel);
    // Cancel ends the action before any save dialog is shown.
    EXPECT_TRUE(H.Dialogs.SaveRequests.isEmpty());
    EXPECT_FALSE(QFile::exists(Dir.Path("21.pdf")));

    // 20 rows: no question, ten pages.
    H.Dialogs.Clear();
    Band(from, EventDateTime(19));
    const QString path = Target("20.pdf");
    P()->dxBarButtonExportCardsClick();
    EXPECT_TRUE(H.Dialogs.Confirmations.isEmpty());
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());
    // 20 cards at two a page: 10 pages.
    EXPECT_EQ(ReadPdf(path).iPages, 10);
}

// The cards printed are those both shown by the card view's filter and inside the band: {2, 3, 4}
// meets {1, 2, 3} in {2, 3}, one page.
TEST_F(Printing, CardsPrintTheShownCardsOfTheWindowInTheDatePattern)
{
    Open(6);
    // The dates on the cards follow this setting, so the ISO-style date must be absent from the
    // text.
    H.Window->Options->cmbSettingsDateTimeFormat->setCurrentText("dd.mm.yyyy");
    // 9 g and more: events 2, 3 and 4 have cards; the window holds events 1 to 3.
    ASSERT_TRUE(H.Window->cxGrid2DBLayoutView1->SetFilterText("[Acceleration max] >= 9"));
    EXPECT_EQ(H.Window->cxGrid2DBLayoutView1->ShownIDs(), (QVector<int>{2, 3, 4}));
    Band(EventDateTime(1), EventDateTime(3));
    const QString path = Target("cards.pdf");
    P()->dxBarButtonExportCardsClick();
    ASSERT_TRUE(QFile::exists(path));
    const TPdf pdf = ReadPdf(path);
    EXPECT_EQ(pdf.iPages, 1);
    for (const char *s : {"Event 2", "Event 3", "16.04.2024 06:03:20", "16.04.2024 06:04:10"})
        EXPECT_TRUE(pdf.sText.contains(s)) << s;
    for (const char *s : {"Event 1", "Event 4", "2024-04-16"})
        EXPECT_FALSE(pdf.sText.contains(s)) << s;
    // The card view shows what it showed before.
    EXPECT_EQ(H.Window->cxGrid2DBLayoutView1->ShownIDs(), (QVector<int>{2, 3, 4}));
}

// The band starts one second after event 1 and ends one second before event 2, so it holds no
// event at all.
TEST_F(Printing, NoCardsInTheWindowWarnsAndWritesNothing)
{
    Open(4);
    Band(EventDateTime(1) + 1 * Sec, EventDateTime(2) - 1 * Sec);
    Target("none.pdf");
    P()->dxBarButtonExportCardsClick();
    ASSERT_EQ(H.Dialogs.Messages.size(), 1);
    EXPECT_EQ(H.Dialogs.Messages.front().Kind, TMsgKind::Warning);
    EXPECT_EQ(H.Dialogs.Messages.front().sText,
              "Sorry but no events have been selected for this action!");
    EXPECT_TRUE(H.Dialogs.SaveRequests.isEmpty());
    EXPECT_FALSE(QFile::exists(Dir.Path("none.pdf")));
}

// Runs a print that goes through and one that throws inside the card loop, and checks after each
// that the busy state is undone and the user's selection, card filter and cursor are back.
TEST_F(Printing, CardsPutTheViewBackAfterPrintingAndAfterAFailure)
{
    Open(5);
    H.Window->actSetViewShockExecute();
    Band(EventDateTime(0), EventDateTime(4));
    // The user's own event, not the one the new window selected.
    H.Window->ShowShockEvent(2);
    TClientDataSet *cards = H.Window->Tables->ClientDataSet2;
    const QString filterWas = cards->Filter();
    const bool filteredWas = cards->Filtered();
    // First then Next puts the cursor on the second record; RecNo counts from 1, so it reads 2.
    cards->First();
    cards->Next();
    const int recWas = cards->RecNo();
    ASSERT_EQ(recWas, 2);
    QDockWidget *nav = H.Window->Docks->dxDockPanelNavigator;
    ASSERT_TRUE(nav->isVisible());
    QWidget *frontWas = Front();

    // Event IDs count from 0 here, so failing at ID 2 fails at the third card.
    struct TCase {
        const char *sName;
        int iFailAt; // event ID whose picture fails; -1: none
        bool bWritten;
    } cases[] = {{"printed", -1, true}, {"failed at the third card", 2, false}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        H.Dialogs.Clear();
        std::vector<int> seenEnabled;
        // Called for each card with its event ID while printing runs, so it sees the busy state:
        // the window disabled, the navigator hidden, the welcome panel in front and the loading
        // panel showing its message.
        P()->OnPrintStep = [&](int id) {
            seenEnabled.push_back(H.Window->isEnabled());
            EXPECT_FALSE(nav->isVisible());
            EXPECT_EQ(Front(), H.Window->WellcomePanel);
            EXPECT_TRUE(H.Window->pnlLoading->isVisible());
            EXPECT_EQ(H.Window->pnlLoading->Message(), "Creating report cards...");
            if (id == c.iFailAt)
                throw std::runtime_error("no picture");
        };
        const QString path = Target(QString("cards-%1.pdf").arg(c.iFailAt));
        P()->dxBarButtonExportCardsClick();
        // The hook captures locals of this iteration by reference; clearing it keeps later
        // printing from calling into them after they are gone.
        P()->OnPrintStep = nullptr;
        EXPECT_EQ(QFile::exists(path), c.bWritten);
        EXPECT_EQ(H.Dialogs.MessagesOf(TMsgKind::Error).size(), c.bWritten ? 0 : 1);
        ASSERT_FALSE(seenEnabled.empty());
        // The first step recorded 0: the window was already disabled when the first card was made.
        EXPECT_EQ(seenEnabled.front(), 0);
        EXPECT_TRUE(H.Window->isEnabled());
        EXPECT_EQ(H.Window->Document->SelectedEventID(), 2);
        EXPECT_TRUE(nav->isVisible());
        EXPECT_FALSE(H.Window->pnlLoading->isVisible());
        EXPECT_EQ(Front(), frontWas);
        EXPECT_EQ(cards->Filter(), filterWas);
        EXPECT_EQ(cards->Filtered(), filteredWas);
        EXPECT_EQ(cards->RecNo(), recWas);
    }
    // The cards' pictures of the run that went through stay in the card table.
    TFilterRestorer keep({cards});
    cards->SetFiltered(false);
    ASSERT_EQ(cards->RecordCount(), 5);
    // Visits all five records, filter off, so cards outside the card view's filter are checked
    // too; RecNo names a failing record.
    for (cards->First(); !cards->Eof(); cards->Next())
        EXPECT_EQ(cards->FieldByName("Chart")->AsImage().size(), QSize(674, 200)) << cards->RecNo();
    // No file left half-written, not even under another name.
    EXPECT_EQ(QDir(Dir.Folder()).entryList({"*.pdf*"}, QDir::Files), QStringList{"cards--1.pdf"});
}

TEST_F(Printing, CardsPreviewPaintsThroughTheDialogs)
{
    Open(3);
    Band(EventDateTime(0), EventDateTime(2));
    const QString path = Dir.Path("preview.pdf");
    // The scripted preview paints into this file, so the previewed pages can be read like an
    // export.
    H.Dialogs.QueuePreviewPdf(path);
    P()->dxBarButtonPrintCardsClick();
    ASSERT_EQ(H.Dialogs.PreviewCaptions, QStringList{"Shock Cards: r"});
    ASSERT_EQ(H.Dialogs.PreviewPainted, QList<bool>{true});
    EXPECT_EQ(H.Dialogs.PreviewLayouts.front().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(H.Dialogs.SaveRequests.isEmpty());
    // Three cards at two a page: two pages.
    EXPECT_EQ(ReadPdf(path).iPages, 2);
}

// Both chart exports share one set of checks: one landscape page holding the chart and the logo,
// with title, subject and footers differing per case.
TEST_F(Printing, ChartPagesTitlesAndFooters)
{
    Open(3);
    H.Window->ShowShockEvent(1);
    struct TCase {
        const char *sName;
        std::function<void()> Export;
        const char *sTitle, *sCentre, *sRight;
    } cases[] = {
        {"sensors chart", [this] { P()->dxBarButtonExportSensorsChartClick(); }, "Sensor Report: r",
         "", "Chart timespan: "},
        {"selected-event chart", [this] { P()->ExportSelectedEventChart(); }, "Shock Report: r",
         "Event ID: 1", " ms - "},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        H.Dialogs.Clear();
        const QString path = Target(QString(c.sName) + ".pdf");
        c.Export();
        ASSERT_TRUE(H.Dialogs.Messages.isEmpty());
        const TPdf pdf = ReadPdf(path);
        EXPECT_EQ(pdf.iPages, 1);
        EXPECT_EQ(pdf.sTitle, c.sTitle);
        EXPECT_EQ(pdf.sCreator, "Zul Ardevo");
        EXPECT_TRUE(pdf.sMeta.contains(">ZUL Data File Sensors Report<"));
        EXPECT_TRUE(pdf.sMeta.contains(QString(">") + c.sTitle + "<"));
        // The width and height swap compared with the portrait cards and report: 842 by 595
        // points.
        EXPECT_EQ(pdf.sPageSize, "842 x 595 pts (A4)"); // landscape
        EXPECT_FALSE(pdf.bJpeg);
        EXPECT_TRUE(pdf.sText.contains("Created On: 24-04-16 12:00:00")) << pdf.sText.toStdString();
        EXPECT_TRUE(pdf.sText.contains(c.sCentre));
        EXPECT_TRUE(pdf.sText.contains(c.sRight));
        // imgSensorsChart holds the last chart picture rendered for printing, at 1020 by 680.
        EXPECT_EQ(P()->imgSensorsChart.size(), QSize(1020, 680));
        EXPECT_EQ(pdf.ImagesPerPage, std::vector<int>{2}); // the chart and the logo
    }
    // The selected-event page's right footer: milliseconds as number texts.
    const TPageTitle right = P()->dxPrintStyleZUL.Footer[2];
    EXPECT_TRUE(TitleText(right, 1, 1).startsWith("Chart timespan: "));
    EXPECT_TRUE(TitleText(right, 1, 1).endsWith(" ms"));
}

TEST_F(Printing, PrintChartPreviewsTheTimeSeriesAlsoWithTheSpectrumOn)
{
    Open(3);
    H.Window->actSetViewShockExecute();
    H.Window->ShowShockEvent(2);
    TSelectedEventPanel *sel = H.Window->MainShockPanel->SelectedEvent;
    sel->swtSpecAnalysis->setChecked(true);
    sel->swtSpecAnalysisClick();
    const QString path = Dir.Path("chart.pdf");
    H.Dialogs.QueuePreviewPdf(path);
    P()->barbtnShockPrintChartImageClick();
    ASSERT_EQ(H.Dialogs.PreviewCaptions, QStringList{"Shock Report: r"});
    EXPECT_EQ(H.Dialogs.PreviewLayouts.front().orientation(), QPageLayout::Landscape);
    // The time axis of Chart2, in milliseconds to a tenth, not the spectrum's frequencies.
    const auto axis = [](double d) { return QString::number(std::round(d * 10) / 10); };
    EXPECT_EQ(TitleText(P()->dxPrintStyleZUL.Footer[2], 1, 1),
              "Chart timespan: " + axis(sel->Chart2->xAxis->range().lower) + " ms - " +
                  axis(sel->Chart2->xAxis->range().upper) + " ms");
    const TPdf pdf = ReadPdf(path);
    EXPECT_TRUE(pdf.sText.contains("Event ID: 2"));
    // The printed picture is the time chart's, not the spectrum's, though the spectrum is switched
    // on.
    EXPECT_EQ(P()->imgSensorsChart, sel->Chart2->RenderPicture(QSize(1020, 680)));
    EXPECT_NE(P()->imgSensorsChart, sel->chartSpecAnalysis->RenderPicture(QSize(1020, 680)));
}

// A company name holding bracketed texts that look like page or image fields must print as
// written; "Page 1 of 1" and a third image would show it was taken for fields.
TEST_F(Printing, SettingsAndFileTextsAreNeverTakenForFields)
{
    Open(3);
    TDisplayOptions o = H.Window->Document->Options();
    o.sCompanyName = "Acme [Page # of Pages #] [Image=0]";
    H.Window->Document->SetOptions(o);
    const QString path = Target("fields.pdf");
    P()->dxBarButtonExportSensorsChartClick();
    const TPdf pdf = ReadPdf(path);
    EXPECT_TRUE(pdf.sText.contains("Acme [Page # of Pages #] [Image=0]: "))
        << pdf.sText.toStdString();
    EXPECT_FALSE(pdf.sText.contains("Page 1 of 1"));
    EXPECT_EQ(pdf.ImagesPerPage, std::vector<int>{2});
}

TEST_F(Printing, AFailedWriteIsReportedAndLeavesNoFile)
{
    Open(3);
    // The folder does not exist, so the write fails and one error names the file.
    H.Dialogs.QueueSaveFile(Dir.Path("missing/folder/x.pdf"));
    P()->dxBarButtonExportSensorsChartClick();
    ASSERT_EQ(H.Dialogs.MessagesOf(TMsgKind::Error).size(), 1);
    EXPECT_TRUE(H.Dialogs.MessagesOf(TMsgKind::Error).front().sText.contains("x.pdf"));
    EXPECT_TRUE(P()->LastPdfPath().isEmpty());
    // Cancel in the save dialog: nothing, quietly.
    H.Dialogs.Clear();
    // No save answer is queued this time, so the scripted dialog cancels.
    P()->dxBarButtonExportSensorsChartClick();
    EXPECT_TRUE(H.Dialogs.Messages.isEmpty());
    EXPECT_TRUE(P()->LastPdfPath().isEmpty());
}

// Exports the report with the RH summary and logo switched off, then checks the PDF holds only the
// chosen groups and that the on-screen report is unchanged in visibility, margins, geometry and
// font.
TEST_F(Printing, ReportHoldsTheChosenGroupsAndTheViewComesBack)
{
    Open(5);
    H.Window->actSetViewReportExecute();
    TReportMainPage *page = Page();
    QGroupBox *rh = page->Summaries.at(TChannelKind::RH).pGroup;
    QGroupBox *t = page->Summaries.at(TChannelKind::Temp).pGroup;
    ASSERT_TRUE(rh->isVisibleTo(page));
    const QMargins marginsWas = page->dxLayoutControl1->layout()->contentsMargins();
    QWidget *frontWas = Front();
    // Lets pending layout run so the geometries recorded next are settled ones.
    QCoreApplication::processEvents();
    const QRect groupWas = t->geometry(), pageWas = page->geometry();
    const QFont fontWas = page->font();

    const QString path = Target("report.pdf");
    QWidget *logo = H.Window->ReportPanel->pnlReportCover->imgReportCoverLogo;
    ASSERT_TRUE(logo->isVisibleTo(H.Window->ReportPanel->pnlReportCover));
    AnswerConf([](TfrmReportConf *c) {
        EXPECT_TRUE(c->chkReportConfShowRHSummary->isChecked());
        c->chkReportConfShowRHSummary->setChecked(false);
        c->chkReportConfShowLogo->setChecked(false);
    });
    P()->dxBarButtonExportReportClick();
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    // Unlike the cards, the exported report is handed to the shell to open.
    EXPECT_EQ(Opened, QStringList{path}); // the report is opened after its export

    const TPdf pdf = ReadPdf(path);
    EXPECT_GE(pdf.iPages, 2);
    EXPECT_EQ(pdf.sTitle, "Mission Report: r");
    EXPECT_TRUE(pdf.sMeta.contains(">Zul Data File Report<"));
    EXPECT_EQ(pdf.sCreator, "Zul Ardevo");
    EXPECT_EQ(pdf.sPageSize, "595 x 842 pts (A4)");
    EXPECT_FALSE(pdf.bJpeg);
    EXPECT_TRUE(pdf.sText.contains("Temperature Summary"));
    EXPECT_FALSE(pdf.sText.contains("Humidity Summary"));
    EXPECT_TRUE(pdf.sText.contains("The 10 most important Shock Events"));
    // The page count as text, for the first and last pages' "Page x of n" footers.
    const QString n = QString::number(pdf.iPages);
    EXPECT_TRUE(pdf.Page(0).contains("Created On: 24-04-16 12:00:00"));
    EXPECT_TRUE(pdf.Page(0).contains("Created from file: r.joltek"));
    EXPECT_TRUE(pdf.Page(0).contains("Page 1 of " + n));
    EXPECT_TRUE(pdf.Page(pdf.iPages - 1).contains("Page " + n + " of " + n));
    // The cover holds the mission groups; the pages after it do not repeat them.
    EXPECT_TRUE(pdf.Page(0).contains("Mission Info"));
    EXPECT_FALSE(pdf.Page(1).contains("Mission Info"));

    // The screen report as before.
    EXPECT_TRUE(rh->isVisibleTo(page));
    EXPECT_TRUE(t->isVisibleTo(page));
    for (const char *name :
         {"dxMissionInfoGroup", "dxMissionDetailsGroup", "dxSensorDetailsGroup", "dxLayoutGroup2"})
        EXPECT_TRUE(page->findChild<QWidget *>(name)->isVisibleTo(page)) << name;
    EXPECT_EQ(page->dxLayoutControl1->layout()->contentsMargins(), marginsWas);
    EXPECT_EQ(Front(), frontWas);
    EXPECT_TRUE(logo->isVisibleTo(H.Window->ReportPanel->pnlReportCover));
    // Lets the layout settle again before the geometries are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(t->geometry(), groupWas);
    EXPECT_EQ(page->geometry(), pageWas);
    EXPECT_EQ(page->font(), fontWas);

    // Cancel in the configuration window: nothing at all.
    H.Dialogs.Clear();
    // Cancel in the configuration window ends the action before any save dialog.
    AnswerConf(nullptr, false);
    P()->dxBarButtonExportReportClick();
    EXPECT_TRUE(H.Dialogs.SaveRequests.isEmpty());
}

// With filtering on and a band holding no event, the report marks itself as time-filtered and
// leaves out the top-ten shock list although its box is checked.
TEST_F(Printing, ReportWithFilteringToAWindowWithoutEvents)
{
    Open(5);
    H.Window->actSetViewReportExecute();
    ASSERT_TRUE(Page()->dxLayoutGroup15->isVisibleTo(Page()));
    const double from = EventDateTime(1) + 1 * Sec, to = EventDateTime(2) - 1 * Sec;
    Band(from, to);
    const QString path = Target("empty-window.pdf");
    AnswerConf([](TfrmReportConf *c) {
        c->chkReportConfApplyFiltering->setChecked(true);
        // Checked, yet a window without events has no shock summary to print.
        EXPECT_TRUE(c->chkReportConfShowShockSummary->isChecked());
    });
    P()->dxBarButtonExportReportClick();
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    const TPdf pdf = ReadPdf(path);
    EXPECT_TRUE(pdf.sText.contains("REPORT MADE USING TIME FILTERING"));
    EXPECT_FALSE(pdf.sText.contains("The 10 most important Shock Events"));
    EXPECT_FALSE(bUIBusy);
    // The window applied by printing stays, and the summary follows it.
    EXPECT_NEAR(frmReportFiltering->BeginDateTime(), from, 0.001 * Sec);
    EXPECT_NEAR(frmReportFiltering->EndDateTime(), to, 0.001 * Sec);
    EXPECT_TRUE(H.Window->Report->WindowApplied());
    // The on-screen shock summary group hides, following the applied window.
    EXPECT_FALSE(Page()->dxLayoutGroup15->isVisibleTo(Page()));
}

// The hook throws at the first step; one call shows printing stops at the first failure, and the
// checks after it show the busy flag and the report page come back.
TEST_F(Printing, AFailedReportPrintPutsTheViewBack)
{
    Open(5);
    H.Window->actSetViewReportExecute();
    TReportMainPage *page = Page();
    QWidget *frontWas = Front();
    const QMargins marginsWas = page->dxLayoutControl1->layout()->contentsMargins();
    int steps = 0;
    P()->OnPrintStep = [&](int) {
        ++steps;
        EXPECT_EQ(Front(), H.Window->WellcomePanel);
        throw std::runtime_error("printer on fire");
    };
    const QString path = Target("failed.pdf");
    AnswerConf([](TfrmReportConf *c) { c->chkReportConfShowTSummary->setChecked(false); });
    P()->dxBarButtonExportReportClick();
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(H.Dialogs.MessagesOf(TMsgKind::Error).size(), 1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Front(), frontWas);
    EXPECT_FALSE(bUIBusy);
    EXPECT_TRUE(page->Summaries.at(TChannelKind::Temp).pGroup->isVisibleTo(page));
    EXPECT_TRUE(page->findChild<QWidget *>("dxMissionInfoGroup")->isVisibleTo(page));
    EXPECT_EQ(page->dxLayoutControl1->layout()->contentsMargins(), marginsWas);
}

TEST_F(Printing, ReportPreviewAndTheEnabledItems)
{
    // Before a file is open, the report print and card export actions are disabled.
    TMainRibbon *r = H.Window->Ribbon;
    for (const char *name : {"dxBarButtonPrintReport", "dxBarButtonExportCards"})
        EXPECT_FALSE(r->Action(name)->isEnabled()) << name;
    Open(3);
    for (const char *name :
         {"dxBarButtonPrintReport", "dxBarButtonPrintSensorsChart", "dxBarButtonPrintCards",
          "dxBarButtonExportReport", "dxBarButtonExportSensorsChart", "dxBarButtonExportCards"})
        EXPECT_TRUE(r->Action(name)->isEnabled()) << name;
    EXPECT_TRUE(r->barbtnlrgPrintOnly->defaultAction()->isEnabled());
    EXPECT_TRUE(r->barbtnlrgExportOnly->defaultAction()->isEnabled());

    const QString path = Dir.Path("preview.pdf");
    H.Dialogs.QueuePreviewPdf(path);
    AnswerConf(nullptr);
    // The large print button's default action prints the report through the preview; a preview is
    // not handed to the shell.
    r->barbtnlrgPrintOnly->defaultAction()->trigger();
    ASSERT_EQ(H.Dialogs.PreviewCaptions, QStringList{"Mission Report: r"});
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_GE(ReadPdf(path).iPages, 2);
}

// The print items of the charts' pop-up menus reach the print routines.
TEST_F(Printing, TheChartMenusPrintItemsPreviewTheirCharts)
{
    // Each chart's print item previews once: the count of preview captions rises by one per
    // trigger.
    Open(3);
    H.Window->actSetViewShockExecute();
    H.Window->ShowShockEvent(1);
    TExports *e = H.Window->Exports;
    ASSERT_TRUE(e->barbtnShockPrintChart->isEnabled());
    e->barbtnShockPrintChart->trigger();
    ASSERT_EQ(H.Dialogs.PreviewCaptions.size(), 1);
    H.Window->actSetViewOverviewExecute();
    ASSERT_TRUE(e->barbtnSensorsPrintChart->isEnabled());
    e->barbtnSensorsPrintChart->trigger();
    EXPECT_EQ(H.Dialogs.PreviewCaptions.size(), 2);
}
