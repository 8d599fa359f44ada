#include "TPrintPreview.h"
#include "TScriptedDialogs.h"

#include <QAction>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace
{

TPrintPreviewRequest ThreePages(int *pPainted)
{
    TPrintPreviewRequest r;
    r.sCaption = "Shock Report: trip";
    r.Layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
    r.Paint = [pPainted](QPagedPaintDevice &d) {
        QPainter p(&d);
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                d.newPage();
            p.drawText(100, 100, QString("page %1").arg(i + 1));
        }
        ++*pPainted;
        return true;
    };
    return r;
}

} // namespace

TEST(PrintPreview, AdvancedOptionsShowAndHideThreeToolbars)
{
    int painted = 0;
    QPrinter printer;
    TPrintPreview w(ThreePages(&painted), &printer);
    EXPECT_EQ(w.windowTitle(), "Shock Report: trip");
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    w.Preview->updatePreview();
    EXPECT_EQ(w.Preview->pageCount(), 3);
    EXPECT_GE(painted, 1);

    // Hidden from the start; the view and quick-access bars never show.
    const auto shown = [&w] {
        QStringList s;
        for (QToolBar *b : {w.dxBarOutput, w.dxBarView, w.dxBarFormat, w.dxBarExplorer,
                            w.dxBarQuickAccess, w.dxBarReport})
            if (!b->isHidden())
                s << b->objectName();
        return s;
    };
    struct TStep {
        const char *sCaption;
        QStringList Shown;
    } steps[] = {
        {"Show Advanced Options", {"dxBarOutput"}},
        {"Hide Advanced Options", {"dxBarOutput", "dxBarFormat", "dxBarExplorer", "dxBarReport"}},
        {"Show Advanced Options", {"dxBarOutput"}},
    };
    for (const TStep &s : steps) {
        EXPECT_EQ(w.actAdvancedOptions->text(), s.sCaption);
        EXPECT_EQ(shown(), s.Shown);
        w.actAdvancedOptions->trigger();
    }
}

TEST(PrintPreview, ScriptedDialogsRecordAndPaintIntoAPdf)
{
    QTemporaryDir dir;
    int painted = 0;
    TScriptedDialogs d;
    d.PrintPreview(ThreePages(&painted));
    EXPECT_EQ(painted, 0); // nothing queued: recorded only
    d.QueuePreviewPdf(dir.filePath("p.pdf"));
    d.PrintPreview(ThreePages(&painted));
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(d.PreviewCaptions, (QStringList{"Shock Report: trip", "Shock Report: trip"}));
    EXPECT_EQ(d.PreviewPainted, QList<bool>{true});
    EXPECT_EQ(d.PreviewLayouts.front().orientation(), QPageLayout::Landscape);
    QFile f(dir.filePath("p.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}
