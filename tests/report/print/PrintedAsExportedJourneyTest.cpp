// What the preview prints through the print dialog into a PDF file is what "Export" writes:
// the same pages, the same text and the same document properties, whatever the window's
// size, the views gone through before and the preview's page views.
#include "PrintJourney.h"
#include "TExports.h"
#include "TPreviewDialogs.h"
#include "TPreviewPages.h"
#include "TPrinting.h"
#include "TReportDesignDialog.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TTopTenGrid.h"
#include "uMain.h"
#include "ufrmReportConf.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <functional>

namespace
{

// Act runs on the first visible top-level widget of type T once the event loop runs.
template <class T> void WhenShown(std::function<void(T &)> Act)
{
    QTimer::singleShot(0, [Act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                Act(*d);
                return;
            }
        ADD_FAILURE() << "no window " << T::staticMetaObject.className();
    });
}

// The print dialog as a user answers it: "Print to File (PDF)" chosen among the printers,
// the file's name typed over the proposed one, then OK.
void PrintThroughTheDialog(TPrintPreview &w, const QString &sPdf)
{
    WhenShown<QPrintDialog>([sPdf](QPrintDialog &d) {
        auto *printers = d.findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int pdf = printers->findText(QStringLiteral("Print to File (PDF)"));
        ASSERT_GE(pdf, 0);
        printers->setFocus();
        while (printers->currentIndex() != pdf) {
            const int was = printers->currentIndex();
            QTest::keyClick(printers, was < pdf ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(printers->currentIndex(), was);
        }
        auto *file = d.findChild<QLineEdit *>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(file->isEnabled());
        file->setFocus();
        QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(file, sPdf);
        for (auto *buttons : d.findChildren<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok)) {
                QTest::mouseClick(ok, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no OK in the print dialog";
    });
    ClickPreviewButton(w, "Print...");
}

// A click on pButton, then on the item sItem of the menu it pops up beside the mouse.
void ClickPopupItem(QToolButton *pButton, const QString &sItem)
{
    ASSERT_TRUE(pButton->isVisible());
    QTest::mouseClick(pButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    ClickOpenMenuItem(sItem);
}

// "OK" in "Report configuration" once it is open.
void AcceptReportConfiguration()
{
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(frmReportConf && frmReportConf->isVisible());
        QTest::mouseClick(frmReportConf->btnReportConfigOK, Qt::LeftButton);
    });
}

struct TPdfFacts {
    QString sText; // pdftotext -layout
    int iPages = 0;
    QString sTitle, sCreator, sMeta;
};

TPdfFacts Facts(const QString &sPdf)
{
    TPdfFacts f;
    f.sText = RunTool("pdftotext", {"-layout", sPdf, "-"});
    const QString info = RunTool("pdfinfo", {sPdf});
    for (const QString &line : info.split('\n')) {
        const auto value = [&line] { return line.section(':', 1).trimmed(); };
        if (line.startsWith("Pages:"))
            f.iPages = value().toInt();
        else if (line.startsWith("Title:"))
            f.sTitle = value();
        else if (line.startsWith("Creator:"))
            f.sCreator = value();
    }
    f.sMeta = RunTool("pdfinfo", {"-meta", sPdf});
    return f;
}

class PrintedAsExported : public ::testing::Test
{
protected:
    // The program started with the demo file on its command line, its window untouched.
    static TMainWindowHarness::TOptions StartedWithTheDemo()
    {
        TMainWindowHarness::TOptions o;
        o.CommandLine = {TZulMainForm::DemoFilePath()};
        return o;
    }
    void SetUp() override
    {
        ASSERT_EQ(H.WaitForLoadEnd(), true);
        H.Dialogs.Clear();
        TShell::Handler() = [](const QUrl &) {};
        // One clock for both documents: their "Created On" lines are alike.
        H.Window->Printing->Now = [] { return 45000.5; };
    }
    void TearDown() override { TShell::Handler() = nullptr; }
    TMainRibbon *Ribbon() { return H.Window->Ribbon; }
    void Band(double dStart, double dEnd) { H.SetNavigatorWindow(dStart, dEnd); }
    void WindowSize(const QSize &Size)
    {
        H.Window->setWindowState(Qt::WindowNoState);
        H.Window->resize(Size);
        QCoreApplication::processEvents();
    }
    // The preview opened by Start; Script runs in it and closes it.
    void Preview(const std::function<void()> &Start,
                 const std::function<void(TPrintPreview &)> &Script)
    {
        int previews = 0;
        H.Dialogs.OnPreview = [&](const TPrintPreviewRequest &Request) {
            ++previews;
            QPrinter printer(QPrinter::HighResolution);
            // As it opens: as large as the screen.
            TPrintPreview w(Request, &printer);
            QTimer::singleShot(0, &w, [&] {
                Script(w);
                if (w.isVisible())
                    ClickPreviewButton(w, "Close");
            });
            w.exec();
        };
        Start();
        H.Dialogs.OnPreview = nullptr;
        EXPECT_EQ(previews, 1);
    }
    // The report's preview as "Print Only" opens it, its configuration answered with OK;
    // Script runs in it and closes it.
    void PreviewReport(const std::function<void(TPrintPreview &)> &Script)
    {
        Preview(
            [this] {
                AcceptReportConfiguration();
                QTest::mouseClick(Ribbon()->barbtnlrgPrintOnly, Qt::LeftButton);
            },
            Script);
    }
    // The two documents alike: text, pages and properties.
    void ExpectAlike(const QString &sPrinted, const QString &sExported, const QString &sTitle,
                     const QString &sDescription)
    {
        ASSERT_TRUE(QFile::exists(sPrinted));
        ASSERT_TRUE(QFile::exists(sExported));
        const TPdfFacts printed = Facts(sPrinted), exported = Facts(sExported);
        EXPECT_GT(exported.iPages, 0);
        EXPECT_EQ(printed.iPages, exported.iPages);
        EXPECT_EQ(printed.sText, exported.sText);
        for (const TPdfFacts *f : {&printed, &exported}) {
            EXPECT_EQ(f->sTitle, sTitle);
            EXPECT_EQ(f->sCreator, "Zul Ardevo");
            EXPECT_TRUE(f->sMeta.contains(sDescription)) << f->sMeta.toStdString();
        }
    }

    TTempDir Dir;
    TMainWindowHarness H{StartedWithTheDemo()};
};

} // namespace

// The report printed from the preview after its page views, from a large and a small
// window, lays out as the exported one: all seven columns of the top ten, every number
// whole, the same pages.
TEST_F(PrintedAsExported, ReportThroughThePrintDialog)
{
    // The window as the program opened it first, then two sizes given to it.
    const QSize sizes[] = {QSize(), QSize(1600, 1000), QSize(1100, 700)};
    for (const QSize size : sizes) {
        SCOPED_TRACE(size.width());
        if (size.isValid()) {
            WindowSize(size);
            // Other views first, as a user goes.
            H.Window->actSetViewShockExecute();
            QCoreApplication::processEvents();
            H.Window->actSetViewOverviewExecute();
            QCoreApplication::processEvents();
            H.Window->actSetViewReportExecute();
            QCoreApplication::processEvents();
        }

        const QString printed = Dir.Path(QString("printed-%1.pdf").arg(size.width()));
        const QString exported = Dir.Path(QString("exported-%1.pdf").arg(size.width()));
        PreviewReport([&](TPrintPreview &w) {
            // The first time straight to "Print", then after the preview's page views
            // and with the window behind it laid out anew (another screen, another
            // size).
            if (size.isValid()) {
                ClickPreviewButton(w, "Show Advanced Options");
                ClickPreviewButton(w, "Facing Pages");
                QCoreApplication::processEvents();
                ClickPreviewButton(w, "All Pages");
                QCoreApplication::processEvents();
                H.Window->resize(size.width() - 150, size.height() - 100);
                QCoreApplication::processEvents();
                ClickPreviewButton(w, "Single Page");
                QCoreApplication::processEvents();
            }
            PrintThroughTheDialog(w, printed);
        });
        ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();

        H.Dialogs.QueueSaveFile(exported);
        AcceptReportConfiguration();
        QTest::mouseClick(Ribbon()->barbtnlrgExportOnly, Qt::LeftButton);
        ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();

        ExpectAlike(printed, exported, "Mission Report: demo", "Zul Data File Report");
        // The top ten's seven titles on one line, and its numbers whole.
        const QString text = Facts(printed).sText;
        bool titles = false;
        for (const QString &line : text.split('\n'))
            if (line.contains("ID") && line.contains("Timestamp") && line.contains("IoT max") &&
                line.contains("Acceleration max") && line.contains("IoT total") &&
                line.contains("ToT max") && line.contains("ToT total"))
                titles = true;
        EXPECT_TRUE(titles) << text.toStdString();
        EXPECT_TRUE(text.contains("11963.61")) << text.toStdString();
    }
}

// A new scale chosen in the preview's "Report Design..." reaches the printout, and the next
// export lays the report out the same way.
TEST_F(PrintedAsExported, ReportAfterADesignChange)
{
    H.Window->actSetViewReportExecute();
    QCoreApplication::processEvents();
    const QString printed = Dir.Path("printed.pdf"), exported = Dir.Path("exported.pdf");
    PreviewReport([&](TPrintPreview &w) {
        ClickPreviewButton(w, "Show Advanced Options");
        WhenShown<TReportDesignDialog>([](TReportDesignDialog &d) {
            QSpinBox *scale = d.edScale;
            ASSERT_NE(scale, nullptr);
            scale->setFocus();
            QTest::keyClick(scale, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(scale, "80");
            QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        ClickPreviewButton(w, "Report Design...");
        ClickPreviewButton(w, "Facing Pages");
        QCoreApplication::processEvents();
        PrintThroughTheDialog(w, printed);
    });
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    EXPECT_EQ(H.Window->Printing->iReportScalePercent, 80);
    H.Dialogs.QueueSaveFile(exported);
    AcceptReportConfiguration();
    QTest::mouseClick(Ribbon()->barbtnlrgExportOnly, Qt::LeftButton);
    ExpectAlike(printed, exported, "Mission Report: demo", "Zul Data File Report");
}

// The cards and the sensors chart: printed from the preview as they are exported, with the
// description of their own document.
TEST_F(PrintedAsExported, CardsAndSensorsChartThroughThePrintDialog)
{
    const struct {
        const char *sName;
        std::function<void(TZulMainForm &)> View;
        const char *sItem, *sTitle, *sDescription;
    } cases[] = {
        {"cards", [](TZulMainForm &w) { w.actSetViewShockExecute(); }, "Cards", "Shock Cards: demo",
         "ZUL Data File Shock Events"},
        {"sensors", [](TZulMainForm &w) { w.actSetViewOverviewExecute(); }, "Sensors Chart",
         "Sensor Report: demo", "ZUL Data File Sensors Report"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        WindowSize(QSize(1366, 768));
        c.View(*H.Window);
        // A few events, no question about the page count.
        Band(EventDateTime(0), EventDateTime(3));
        QCoreApplication::processEvents();
        const QString printed = Dir.Path(QString("%1-printed.pdf").arg(c.sName));
        const QString exported = Dir.Path(QString("%1-exported.pdf").arg(c.sName));
        Preview([&] { ClickMenuItem(Ribbon()->barbtnlrgPrint, c.sItem); },
                [&](TPrintPreview &w) {
                    ClickPreviewButton(w, "Show Advanced Options");
                    ClickPreviewButton(w, "All Pages");
                    QCoreApplication::processEvents();
                    PrintThroughTheDialog(w, printed);
                });
        ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
        H.Dialogs.QueueSaveFile(exported);
        ClickMenuItem(Ribbon()->barbtnlrgExport, c.sItem);
        ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
        ExpectAlike(printed, exported, c.sTitle, c.sDescription);
    }
}

// "Print Chart" of the selected-event chart: its footer writes the axis's time span to a
// tenth of a millisecond, and the PDF carries the program's properties.
TEST_F(PrintedAsExported, SelectedEventChartFooterAndProperties)
{
    H.Window->actSetViewShockExecute();
    QCoreApplication::processEvents();
    const QString printed = Dir.Path("event.pdf");
    Preview(
        [&] { ClickPopupItem(H.Window->Exports->cxButtonSelectedShockCopyChart, "Print Chart"); },
        [&](TPrintPreview &w) { PrintThroughTheDialog(w, printed); });
    ASSERT_TRUE(H.Dialogs.Messages.isEmpty()) << H.Dialogs.Messages.front().sText.toStdString();
    ASSERT_TRUE(QFile::exists(printed));
    const TPdfFacts f = Facts(printed);
    EXPECT_EQ(f.sCreator, "Zul Ardevo");
    EXPECT_EQ(f.sTitle, "Shock Report: demo");
    const auto m = QRegularExpression(R"(Chart timespan: (\S+) ms - (\S+) ms)").match(f.sText);
    ASSERT_TRUE(m.hasMatch()) << f.sText.toStdString();
    EXPECT_EQ(m.captured(0), "Chart timespan: -23.8 ms - 2279.5 ms");
}

// The top ten's sort mark points down on the descending column, on the screen as on paper.
TEST_F(PrintedAsExported, SortMarkPointsTheSameWayOnScreenAndPaper)
{
    WindowSize(QSize(1600, 1000));
    H.Window->actSetViewReportExecute();
    QCoreApplication::processEvents();
    QTableView *table = H.Window->ReportPanel->pnlReportMain->cxGrid1->cxGrid1DBTableView1;
    QHeaderView *header = table->horizontalHeader();
    ASSERT_TRUE(header->isVisible());
    ASSERT_TRUE(header->isSortIndicatorShown());
    ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    const int section = header->sortIndicatorSection();
    const QString caption = table->model()->headerData(section, Qt::Horizontal).toString();

    // Where the header draws the mark of the sorted section.
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.state |= QStyle::State_Horizontal;
    opt.orientation = Qt::Horizontal;
    opt.rect = QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                     header->height());
    opt.sortIndicator = QStyleOptionHeader::SortUp;
    const QRect markRect = header->style()->subElementRect(QStyle::SE_HeaderArrow, &opt, header);
    ASSERT_FALSE(markRect.isEmpty());
    const QImage shot = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double dpr = shot.devicePixelRatio();
    const QRect around =
        QRect(markRect.topLeft() * dpr, markRect.size() * dpr).adjusted(-3, -3, 3, 3);
    // The mark's ink, and how wide it is along its top and its bottom row: a mark pointing
    // down is wide at its top.
    const auto dark = [&shot](int x, int y) {
        return shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 160;
    };
    QRect ink;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (dark(x, y))
                ink |= QRect(x, y, 1, 1);
    ASSERT_GE(ink.width(), 3) << "no sort mark on the screen";
    int top = 0, bottom = 0;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        top += dark(x, ink.top());
        bottom += dark(x, ink.bottom());
    }
    EXPECT_GT(top, bottom) << "the screen's mark points up";

    // On paper: the caption with a mark pointing down.
    const QString exported = Dir.Path("report.pdf");
    H.Dialogs.QueueSaveFile(exported);
    AcceptReportConfiguration();
    QTest::mouseClick(Ribbon()->barbtnlrgExportOnly, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(exported));
    EXPECT_TRUE(Facts(exported).sText.contains(caption + QString::fromUtf8(" \u25BC")))
        << caption.toStdString();
}

// A page background chosen in the preview shows inside the report's boxes and around the
// logos' letters on the printed pages, as it does on a blank page: neither lays a white
// ground of its own.
TEST_F(PrintedAsExported, PageBackgroundShowsInsideTheReportsBoxes)
{
    H.Window->actSetViewReportExecute();
    QCoreApplication::processEvents();
    const QString printed = Dir.Path("printed.pdf");
    PreviewReport([&](TPrintPreview &w) {
        ClickPreviewButton(w, "Show Advanced Options");
        WhenShown<TPageBackgroundDialog>([](TPageBackgroundDialog &d) {
            QTest::keyClick(d.cbMode, Qt::Key_Down); // "None" -> "Colour"
            d.edColour->setFocus();
            QTest::keyClick(d.edColour, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.edColour, "#ffd8a0");
            QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        ClickPreviewButton(w, "Page Background...");
        PrintThroughTheDialog(w, printed);
    });
    ASSERT_TRUE(QFile::exists(printed));
    // The first two pages at one pixel a point.
    RunTool("pdftoppm", {"-png", "-r", "72", "-f", "1", "-l", "2", printed, Dir.Path("page")});
    const QStringList shots = QDir(Dir.Folder()).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(shots.size(), 2);
    std::vector<QImage> pages;
    for (const QString &f : shots)
        pages.push_back(QImage(Dir.Path(f)).convertToFormat(QImage::Format_RGB32));
    // The style's faint shading of a box may lie over it; no white ground under it.
    const auto expectBackground = [&](int iPage, const QPoint &At, const std::string &sWhere) {
        const QImage &page = pages[size_t(iPage - 1)];
        ASSERT_TRUE(page.rect().contains(At)) << sWhere;
        const QColor c = page.pixelColor(At);
        EXPECT_TRUE(std::abs(c.red() - 0xff) <= 10 && std::abs(c.green() - 0xd8) <= 10 &&
                    std::abs(c.blue() - 0xa0) <= 10)
            << sWhere << " at " << At.x() << "," << At.y() << ": " << c.name().toStdString();
    };
    // Just left of each "Total": the first line of a summary's "Measurement information" box.
    int boxes = 0;
    for (const TWord &w : Words(printed, nullptr))
        if (w.iPage == 2 && w.sText == "Total") {
            expectBackground(2, QPoint(int(w.x0) - 3, int((w.y0 + w.y1) / 2)), "a box");
            ++boxes;
        }
    EXPECT_GT(boxes, 0);
    // Above the blue letters of the two logos on the cover page: the company logo in the
    // header band, the report logo at the top of the body.
    const auto letters = [&pages](const QRect &Area) {
        QRect r;
        for (int y = Area.top(); y <= Area.bottom(); ++y)
            for (int x = Area.left(); x <= Area.right(); ++x) {
                const QColor c = pages[0].pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 120)
                    r |= QRect(x, y, 1, 1);
            }
        return r;
    };
    const QRect header = letters(QRect(300, 0, 295, 36));
    const QRect cover = letters(QRect(36, 36, 260, 100));
    ASSERT_FALSE(header.isEmpty());
    ASSERT_FALSE(cover.isEmpty());
    expectBackground(1, QPoint(header.center().x(), header.top() - 3), "the header's logo");
    expectBackground(1, QPoint(cover.center().x(), cover.top() - 4), "the cover's logo");
}
