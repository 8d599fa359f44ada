// The report in tall and wide windows, as a maximised window on a large screen shows it: the
// page box as high as the panel up to 1,200 pixels, centred in a taller panel, and centred
// across it.

#include "support/MainWindowHarness.h"

#include "TMainRibbon.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

// The first and last rows of the picture that hold anything but white between iLeft and
// iRight.
std::pair<int, int> InkedRows(const QImage &Picture, int iLeft, int iRight)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = std::max(0, iLeft); x < std::min(Picture.width(), iRight); ++x)
            if (QColor(Picture.pixel(x, y)) != Qt::white) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST(ReportPanelPlacement, TheBoxFillsTallPanelsUpTo1200AndStandsInTheMiddle)
{
    TMainWindowHarness h;
    TZulMainForm &w = *h.Window;
    ASSERT_EQ(h.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    QTest::mouseClick(w.Ribbon->dxBarLargeShockView, Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    QTest::mouseClick(w.Ribbon->Button(QStringLiteral("dxBarReport")), Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    TReportView *panel = w.ReportPanel;
    ASSERT_TRUE(panel->isVisible());
    QScrollArea *box = panel->cxScrollBox1;

    const QSize sizes[] = {QSize(1280, 1330), QSize(1280, 1600), QSize(2560, 1400),
                           QSize(1100, 700)};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        w.setWindowState(Qt::WindowNoState);
        w.resize(size);
        TMainWindowHarness::Spin(100);
        ASSERT_EQ(w.size(), size);
        const int pw = panel->width(), ph = panel->height();
        const QRect r = box->geometry();
        EXPECT_EQ(r.height(), std::min(ph, 1200));
        EXPECT_EQ(r.top(), ph <= 1200 ? 0 : (ph - 1200) / 2);
        EXPECT_LE(r.width(), pw);
        EXPECT_EQ(r.left(), std::max(0, (pw - r.width()) / 2 - 8));
        EXPECT_TRUE(panel->rect().contains(r));
        // The pages fit across: no sideways scrolling, the page as wide as the box's view.
        EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
        EXPECT_EQ(box->viewport()->height(), r.height());
        EXPECT_GE(box->widget()->width(), box->widget()->sizeHint().width());
        // Drawn: the page's groups reach from the top of the box down to its bottom.
        const QImage picture = panel->grab().toImage();
        const auto [top, bottom] =
            InkedRows(picture, r.left(), r.left() + box->viewport()->width());
        EXPECT_LE(top, r.top() + 40);
        EXPECT_GE(bottom, r.bottom() - 40);
        EXPECT_LE(bottom, r.bottom());
    }
}

} // namespace
