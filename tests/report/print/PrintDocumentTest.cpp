// Painting laid-out pages: titles, page numbers, bodies, and paper other than the layout's.
#include "TPrinting.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Runs pdftotext in layout mode with the text sent to standard output, waits up to 60 seconds, and
// returns whatever it printed as UTF-8.
QString PdfText(const QString &sPath)
{
    QProcess p;
    p.start("pdftotext", {"-layout", sPath, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TPrintDocument ThreePages()
{
    TPrintDocument d;
    d.Style = ReportPageStyle("Acme", "yyyy-mm-dd", 45398.5, "trip.joltek");
    d.iPageCount = 3;
    // iPage counts from zero, so the first page shows "body 1", matching the one-based "Page n of
    // 3" in the footer.
    d.PaintBody = [](QPainter &p, int iPage, const QRectF &Body) {
        p.drawText(Body, Qt::AlignCenter, QString("body %1").arg(iPage + 1));
    };
    return d;
}

} // namespace

TEST(PrintDocument, TitlesAndBodiesOnEveryPageAlsoOnOtherPaper)
{
    QTemporaryDir dir;
    struct TCase {
        const char *sName;
        QPageLayout::Orientation Orientation;
    } cases[] = {{"the layout's paper", QPageLayout::Portrait},
                 {"turned paper, scaled to fit", QPageLayout::Landscape}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        const QString path = dir.filePath(QString(c.sName) + ".pdf");
        {
            // The writer lives only inside this block, so it is destroyed and the PDF is complete
            // on disk before pdftotext reads it.
            QPdfWriter w(path);
            w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), c.Orientation, QMarginsF()));
            ASSERT_TRUE(PaintPrintDocument(w, ThreePages(), QPixmap()));
        }
        // pdftotext ends each page with a form feed, so three pages split into at least three
        // pieces, plus whatever follows the last feed.
        const QStringList pages = PdfText(path).split(QChar('\f'));
        ASSERT_GE(pages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            EXPECT_TRUE(pages[i].contains("Acme")) << i;
            EXPECT_TRUE(pages[i].contains("body " + n)) << i;
            EXPECT_TRUE(pages[i].contains("Created On: 2024-04-16 12:00:00")) << i;
            EXPECT_TRUE(pages[i].contains("Created from file: trip.joltek")) << i;
            EXPECT_TRUE(pages[i].contains("Page " + n + " of 3")) << pages[i].toStdString();
        }
    }
}

TEST(PrintDocument, AFailingBodyEndsThePainting)
{
    QTemporaryDir dir;
    QPdfWriter w(dir.filePath("x.pdf"));
    TPrintDocument d = ThreePages();
    d.PaintBody = [](QPainter &, int iPage, const QRectF &) {
        // The throw comes on the second page (iPage 1), after the first page is painted; the test
        // expects the same exception type to leave PaintPrintDocument.
        if (iPage == 1)
            throw std::runtime_error("no body");
    };
    EXPECT_THROW(PaintPrintDocument(w, d, QPixmap()), std::runtime_error);
}
