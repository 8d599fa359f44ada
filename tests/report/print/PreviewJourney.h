#pragma once
// The print preview as a user drives it: its dialogs answered key by key, its printout made
// through the print dialog, and the PDFs read back as pictures.
#include "PrintJourney.h"
#include "TPreviewPages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <map>

namespace
{

// The visible dialog of type T, or null.
template <class T> T *OpenDialogOf()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Act runs on the dialog T once it is open: the user's keys arrive while it waits.
template <class T> void WhenOpen(std::function<void(T &)> Act)
{
    QTimer::singleShot(0, [Act] {
        T *d = OpenDialogOf<T>();
        ASSERT_NE(d, nullptr) << "no dialog " << T::staticMetaObject.className();
        Act(*d);
    });
}

// An editor's text replaced as a user does it: all of it selected, then typed key by key.
inline void TypeOver(QWidget *pEditor, const QString &sText)
{
    pEditor->setFocus();
    QTest::keyClick(pEditor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pEditor, sText);
}

inline void ClickButton(QDialogButtonBox *pButtons, QDialogButtonBox::StandardButton Button)
{
    QPushButton *b = pButtons->button(Button);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

// "Print..." in the preview and the print dialog's own button, the printer set to a PDF file.
inline void PrintToPdf(TPrintPreview &w, QPrinter &printer, const QString &sPdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(sPdf);
    WhenOpen<QPrintDialog>([](QPrintDialog &d) {
        for (auto *buttons : d.findChildren<QDialogButtonBox *>())
            ClickButton(buttons, QDialogButtonBox::Ok);
    });
    ClickPreviewButton(w, "Print...");
}

// The pages of a PDF as poppler draws them, each iWidth x iHeight pixels.
inline std::vector<QImage> PdfPages(const QString &sPdf, const QString &sPrefix, int iWidth,
                                    int iHeight)
{
    RunTool("pdftoppm", {"-png", "-scale-to-x", QString::number(iWidth), "-scale-to-y",
                         QString::number(iHeight), sPdf, sPrefix});
    std::vector<QImage> pages;
    const QFileInfo prefix(sPrefix);
    for (const QString &f :
         QDir(prefix.path()).entryList({prefix.fileName() + "-*.png"}, QDir::Files, QDir::Name))
        pages.push_back(QImage(prefix.path() + "/" + f).convertToFormat(QImage::Format_RGB32));
    return pages;
}

inline bool NearColour(const QColor &a, const QColor &b, int iTolerance = 3)
{
    return std::abs(a.red() - b.red()) <= iTolerance &&
           std::abs(a.green() - b.green()) <= iTolerance &&
           std::abs(a.blue() - b.blue()) <= iTolerance;
}

// The tops of the cards' titles ("Event n") on the first page of a PDF, in points.
inline std::map<int, double> CardTitleTops(const QString &sPdf)
{
    std::map<int, double> tops;
    const std::vector<TWord> words = Words(sPdf, nullptr);
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].iPage == 1 && words[i].sText == "Event")
            tops[words[i + 1].sText.toInt()] = words[i].y0;
    return tops;
}

// The leftmost column of a page's picture that holds anything darker than light grey.
inline int FirstInkColumn(const QImage &Page)
{
    for (int x = 0; x < Page.width(); ++x)
        for (int y = 0; y < Page.height(); ++y)
            if (qGray(Page.pixel(x, y)) < 160)
                return x;
    return -1;
}

// The margins shown on the preview's pages, through its advanced options: the first page's
// rectangle in the view.
QRect ShowMarginsInPreview(TPrintPreview &w)
{
    ClickPreviewButton(w, "Show Advanced Options");
    ClickPreviewButton(w, "Page Margins");
    QCoreApplication::processEvents();
    return w.Preview->PageRectInView(0);
}

// A drag over the preview's pages from From to To, dropped there.
void DragInPreview(TPrintPreview &w, const QPoint &From, const QPoint &To)
{
    QWidget *view = w.Preview->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, From);
    QTest::mouseMove(view, To);
    QTest::mouseRelease(view, Qt::LeftButton, {}, To);
    QCoreApplication::processEvents();
}

class PreviewOptionsJourney : public PrintJourney
{
protected:
    // The cards of three events through the ribbon's "Print" > "Cards"; Script runs in the
    // preview window once it is open, and closes it.
    void PreviewCards(const std::function<void(TPrintPreview &, QPrinter &)> &Script)
    {
        if (!bCardsReady) {
            Open(3);
            H.Window->actSetViewShockExecute();
            Band(EventDateTime(0), EventDateTime(2));
            bCardsReady = true;
        }
        Preview(Script);
        ClickMenuItem(Ribbon()->barbtnlrgPrint, "Cards");
    }
    // bAsOpened: the window keeps the size it opens with; otherwise it is 1000 x 760.
    void Preview(const std::function<void(TPrintPreview &, QPrinter &)> &Script,
                 bool bAsOpened = false)
    {
        H.Dialogs.OnPreview = [Script, bAsOpened](const TPrintPreviewRequest &Request) {
            QPrinter printer(QPrinter::HighResolution);
            TPrintPreview w(Request, &printer);
            if (!bAsOpened) {
                w.setWindowState(Qt::WindowNoState);
                w.resize(1000, 760);
            }
            QTimer::singleShot(0, &w, [&] {
                Script(w, printer);
                if (w.isVisible())
                    ClickPreviewButton(w, "Close");
            });
            w.exec();
        };
    }
    bool bCardsReady = false;
};

} // namespace
