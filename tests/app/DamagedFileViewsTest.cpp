// A damaged file that breaks off before any sensor sample: after the damaged-file message the
// program offers only what survived, and no chart stands on the empty date of day 0.
#include "support/MainWindowHarness.h"

#include "TMainRibbon.h"
#include "TReportView.h"
#include "TRibbon.h"

#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace
{

// The date texts on the time axes of every chart the window shows.
QStringList ShownAxisTexts(QWidget *pWindow)
{
    pWindow->grab(); // every shown chart lays out its ticks
    QStringList texts;
    for (QCustomPlot *chart : pWindow->findChildren<QCustomPlot *>())
        if (chart->isVisible())
            for (QCPAxis *axis : chart->axisRect()->axes(QCPAxis::atBottom | QCPAxis::atTop))
                if (axis->visible() && axis->tickLabels())
                    texts << axis->tickVectorLabels().toList();
    return texts;
}

TEST(DamagedFileWithoutSensorSamples, TheSensorsViewIsNotOfferedAndNoChartShows1899)
{
    QFile demo(TZulMainForm::DemoFilePath());
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.joltek"));
    {
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        ASSERT_EQ(broken.write(demo.read(2000)), 2000);
    }

    TMainWindowHarness h;
    TZulMainForm &w = *h.Window;
    // A sound file first, in its Sensors view, as a user who then opens the damaged one.
    ASSERT_EQ(h.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    QTest::mouseClick(w.Ribbon->dxBarOverview, Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    ASSERT_TRUE(w.Ribbon->actSetViewOverview->isChecked());
    // The charts' dates are read where the user sees them: April 2024 for the demo.
    EXPECT_FALSE(ShownAxisTexts(&w).filter(QStringLiteral("24-04")).isEmpty());
    h.Dialogs.Clear();

    ASSERT_TRUE(h.OpenThroughDialog(path).has_value());
    TMainWindowHarness::Spin(100);
    const auto warnings = h.Dialogs.MessagesOf(TMsgKind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].sText.contains(QStringLiteral("is damaged")))
        << warnings[0].sText.toStdString();

    // As for a file without sensors: the report, the Sensors button disabled.
    EXPECT_EQ(w.MainPanel->currentWidget(), w.ReportPanel);
    EXPECT_FALSE(w.Ribbon->dxBarOverview->isEnabled());
    QTest::mouseClick(w.Ribbon->dxBarOverview, Qt::LeftButton);
    TMainWindowHarness::Spin(50);
    EXPECT_FALSE(w.Ribbon->actSetViewOverview->isChecked());
    EXPECT_EQ(w.MainPanel->currentWidget(), w.ReportPanel);
    for (const QString &text : ShownAxisTexts(&w)) {
        EXPECT_FALSE(text.contains(QStringLiteral("1899"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("99-12-30"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("1900"))) << text.toStdString();
    }

    // Whatever view is still offered shows no day-0 dates either.
    for (QToolButton *view : {w.Ribbon->dxBarLargeShockView, w.Ribbon->dxBarOverview}) {
        if (!view->isEnabled())
            continue;
        QTest::mouseClick(view, Qt::LeftButton);
        TMainWindowHarness::Spin(100);
        for (const QString &text : ShownAxisTexts(&w)) {
            EXPECT_FALSE(text.contains(QStringLiteral("1899"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("99-12-30"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("1900"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("1900"))) << text.toStdString();
        }
    }
}

} // namespace
