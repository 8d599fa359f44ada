#pragma once
// Printing as a user does it: the helpers of the journeys through the real window, the
// ribbon's menus, the real preview window and what comes out of it.
#include "PrintTestRecording.h"
#include "TDocument.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TPrintPreview.h"
#include "TShell.h"
#include "support/MainWindowHarness.h"
#include "support/MenuClicks.h"
#include "support/RunTool.h"
#include "support/TestRecording.h"
#include "uEventPoints.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Clicks the preview's toolbar button captioned sText.
void ClickPreviewButton(TPrintPreview &w, const QString &sText)
{
    for (QToolBar *b : w.findChildren<QToolBar *>())
        for (QAction *a : b->actions())
            if (a->text() == sText) {
                QWidget *button = b->widgetForAction(a);
                ASSERT_TRUE(button && button->isVisible()) << sText.toStdString();
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    ADD_FAILURE() << "no preview button " << sText.toStdString();
}

// How many pixels of the image are clearly coloured (the chart's curves), not grey.
int ColouredPixels(const QImage &Image)
{
    int n = 0;
    const QImage img = Image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) -
                    std::min({c.red(), c.green(), c.blue()}) >
                80)
                ++n;
        }
    return n;
}

// The words of a PDF with their boxes (points), per page.
struct TWord {
    int iPage;
    double x0, y0, x1, y1;
    QString sText;
};
std::vector<TWord> Words(const QString &sPdf, double *pPageWidth)
{
    std::vector<TWord> words;
    const QString html = RunTool("pdftotext", {"-bbox", sPdf, "-"});
    int page = 0;
    const QRegularExpression pageRe(R"re(<page width="([\d.]+)")re");
    const QRegularExpression wordRe(
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re");
    for (const QString &line : html.split('\n')) {
        if (const auto m = pageRe.match(line); m.hasMatch()) {
            ++page;
            if (pPageWidth)
                *pPageWidth = m.captured(1).toDouble();
        } else if (const auto w = wordRe.match(line); w.hasMatch()) {
            words.push_back({page, w.captured(1).toDouble(), w.captured(2).toDouble(),
                             w.captured(3).toDouble(), w.captured(4).toDouble(), w.captured(5)});
        }
    }
    return words;
}

class PrintJourney : public ::testing::Test
{
protected:
    void Open(int iEvents)
    {
        ASSERT_EQ(H.OpenThroughDialog(Recording(iEvents).Save(Dir, "r.joltek")), true);
        H.Dialogs.Clear();
        TShell::Handler() = [](const QUrl &) {};
    }
    void TearDown() override { TShell::Handler() = nullptr; }
    void Band(double dStart, double dEnd) { H.SetNavigatorWindow(dStart, dEnd); }
    TMainRibbon *Ribbon() { return H.Window->Ribbon; }

    TTempDir Dir;
    TMainWindowHarness H;
};

} // namespace
