// Hints and captions as the user reads them in the window, also after the controls they
// belong to have changed state.
#include "support/MainWindowHarness.h"

#include "TMainBackstage.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace
{

// The hint a resting mouse brings up over pButton.
QString HintOver(QToolButton *pButton)
{
    const QPoint at = pButton->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, pButton->mapToGlobal(at));
    QApplication::sendEvent(pButton, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

} // namespace

TEST(HintsAndCaptions, NavigatorDisplayButtonsKeepTheirHintsWhenTheirCaptionsChange)
{
    TMainWindowHarness H;
    TZulMainForm &w = *H.Window;
    ASSERT_TRUE(QFileInfo::exists(TZulMainForm::DemoFilePath()));
    ASSERT_EQ(H.OpenThroughDialog(TZulMainForm::DemoFilePath()), true);
    QTest::mouseClick(w.Ribbon->dxBarLargeShockView, Qt::LeftButton);
    TMainWindowHarness::Spin(100);
    struct TCase {
        QToolButton *pButton;
        const char *sHint;
    };
    const TCase cases[] = {{w.Navigator->btnNavShocks, "Shock Display"},
                           {w.Navigator->btnNavSensors, "Sensors Display"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sHint);
        ASSERT_TRUE(c.pButton->isVisible());
        EXPECT_EQ(HintOver(c.pButton), QString::fromLatin1(c.sHint));
        // "Hide ..." becomes "Show ..." and back: the hint stays.
        for (int i = 0; i < 2; ++i) {
            const QString caption = c.pButton->text();
            QTest::mouseClick(c.pButton, Qt::LeftButton);
            TMainWindowHarness::Spin(50);
            EXPECT_NE(c.pButton->text(), caption);
            EXPECT_EQ(HintOver(c.pButton), QString::fromLatin1(c.sHint));
        }
    }
}

TEST(HintsAndCaptions, OptionsPageNamesEachSensorColourAsTheChartsDo)
{
    TMainWindowHarness H;
    TOptionsPage *page = H.Window->Backstage->Options;
    const std::pair<QComboBox *, const char *> cases[] = {
        {page->ccmbSensorsTemp, "Temperature"},      {page->ccmbSensorsTempP, "Temperature P."},
        {page->ccmbSensorsTempRH, "Temperature RH"}, {page->ccmbSensorsPressure, "Pressure"},
        {page->ccmbSensorsRH, "Humidity"},           {page->ccmbSensorsLight, "Light"},
        {page->ccmbSensorsBattery, "Battery"},       {page->ccmbSensorsA1, "A1"},
        {page->ccmbSensorsA4, "A4"},
    };
    for (const auto &[combo, caption] : cases) {
        auto *form = qobject_cast<QFormLayout *>(combo->parentWidget()->layout());
        ASSERT_NE(form, nullptr) << caption;
        auto *label = qobject_cast<QLabel *>(form->labelForField(combo));
        ASSERT_NE(label, nullptr) << caption;
        EXPECT_EQ(label->text(), QString::fromLatin1(caption));
    }
}
