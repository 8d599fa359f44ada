// The controls edit the document and show it; the areas follow its announcements.

#include "TColorLine.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "TSelectedEventPanel.h"
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"
#include "TDateTimeWheelPicker.h"
#include "ufrmReportFiltering.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

TEST(DocumentBinding, OptionsPageEditsAndShowsTheOptions)
{
    TMainWindowHarness h(TMainWindowHarness::TOptions::Hidden());
    TOptionsPage *page = h.Window->Options;
    TDocument *doc = h.Window->Document;

    page->cmbSettingsTimeDec->setCurrentText(QStringLiteral("0.0"));
    page->cmbSettingsLiDec->setCurrentText(QStringLiteral("0.00"));
    page->cmbOrderMostImporantBy->setCurrentIndex(3);
    page->cmbSettingsDefFileFilter->setCurrentIndex(1);
    page->chboxLoadAccAlarmFromFile->setChecked(false);
    page->tedA2Name->setText(QStringLiteral("Door"));
    EXPECT_EQ(doc->Options().sTimeDec, QStringLiteral("0.0"));
    EXPECT_EQ(doc->Options().sLiDec, QStringLiteral("0.00"));
    EXPECT_EQ(doc->Options().iOrderBy, 3);
    EXPECT_EQ(doc->Options().OpenDialogFilterIndex(), 2);
    EXPECT_FALSE(doc->Options().bLoadAccAlarmFromFile);
    EXPECT_EQ(doc->Options().AnalogNames[1], QStringLiteral("Door"));

    TDisplayOptions o = doc->Options();
    o.sAccDec = QStringLiteral("0.000000");
    o.bPointAbsorption = false;
    o.AnalogNames[3] = QStringLiteral("Tilt");
    doc->SetOptions(o);
    EXPECT_EQ(page->cmbSettingsAccDec->currentText(), QStringLiteral("0.000000"));
    EXPECT_FALSE(page->chboxShockChartPointAbsorption->isChecked());
    EXPECT_EQ(page->tedA4Name->text(), QStringLiteral("Tilt"));
    // Showing the options wrote nothing back.
    EXPECT_EQ(doc->Options(), o);
}

TEST(DocumentBinding, AlarmSpinsAndSwitchEditTheLimitsAndTheAreasFollow)
{
    TMainWindowHarness h(TMainWindowHarness::TOptions::Hidden());
    TMainRibbon *r = h.Window->Ribbon;
    TDocument *doc = h.Window->Document;

    r->AlarmSpin(TAlarmPair::Acc, true)->setValue(7.5);
    r->AlarmSpin(TAlarmPair::Bat, false)->setValue(2.5);
    EXPECT_EQ(doc->Alarms()[TAlarmPair::Acc].dMax, 7.5);
    EXPECT_EQ(doc->Alarms()[TAlarmPair::Bat].dMin, 2.5);

    r->actAlarmSet->trigger();
    EXPECT_TRUE(doc->Alarms().bActive);
    TEventsChart *events = h.Window->MainShockPanel->EventsChart;
    EXPECT_TRUE(events->ChartToolLineEventsAlarmMax->Active());
    EXPECT_EQ(events->ChartToolLineEventsAlarmMax->Value(), 7.5);
    const TSensorsChart::TChannel &battery =
        h.Window->MainOverviewPanel->SensorsChart->Channels()[6];
    ASSERT_EQ(battery.Kind, TChannelKind::Battery);
    EXPECT_TRUE(battery.pAlarmMin->Active());
    EXPECT_EQ(battery.pAlarmMin->Value(), 2.5);

    doc->SetAlarmPair(TAlarmPair::Acc, -3, 3);
    EXPECT_EQ(r->AlarmSpin(TAlarmPair::Acc, false)->value(), -3);
    EXPECT_EQ(events->ChartToolLineEventsAlarmMin->Value(), -3);
    doc->SetAlarmActive(false);
    EXPECT_FALSE(r->actAlarmSet->isChecked());
    EXPECT_FALSE(events->ChartToolLineEventsAlarmMax->Active());
}

TEST(DocumentBinding, ReportPickersEditAndShowTheReportPeriod)
{
    TMainWindowHarness h(TMainWindowHarness::TOptions::Hidden());
    TDocument *doc = h.Window->Document;
    TfrmReportFiltering *f = TfrmReportFiltering::Instance();
    doc->SetReportPeriod(45000.25, 45001.5);
    EXPECT_EQ(f->BeginDateTime(), 45000.25);
    EXPECT_EQ(f->EndDateTime(), 45001.5);
    // Moving to the day wheel turns nothing; the next day below it does.
    TDateTimeWheelPicker *end = f->dtwpReportEndDateTime;
    QTest::keyClick(end, Qt::Key_Right);
    QTest::keyClick(end, Qt::Key_Right);
    EXPECT_EQ(doc->ReportPeriod().dEnd, 45001.5);
    EXPECT_EQ(doc->ReportPeriod().dBegin, 45000.25);
    QTest::keyClick(end, Qt::Key_Down);
    EXPECT_EQ(doc->ReportPeriod().dEnd, 45002.5);
}

TEST(DocumentBinding, ToggleActionsAndTheDocumentsTogglesAreOne)
{
    TMainWindowHarness h(TMainWindowHarness::TOptions::Hidden());
    TDocument *doc = h.Window->Document;
    // Every toggling action of the window has its state in the document, under its name.
    for (QAction *a : h.Window->ToggleActions()) {
        SCOPED_TRACE(a->objectName().toStdString());
        const auto &list = ToggleActions();
        const auto it = std::find_if(list.begin(), list.end(), [&](const TToggleAction &t) {
            return a->objectName() == QLatin1String(t.sAction);
        });
        ASSERT_NE(it, list.end());
        EXPECT_EQ(doc->Toggles().*(it->pToggle), a->isChecked());
        a->toggle();
        EXPECT_EQ(doc->Toggles().*(it->pToggle), a->isChecked());
        doc->SetToggle(it->pToggle, !a->isChecked());
        EXPECT_EQ(doc->Toggles().*(it->pToggle), a->isChecked());
    }
    TSensorsChart *sensors = h.Window->MainOverviewPanel->SensorsChart;
    doc->SetToggle(&TChartToggles::bSensorsIndicator, false);
    EXPECT_FALSE(sensors->actSensorsToolsIndicator->isChecked());
}

// A sensor's colour choice colours its series on the sensors chart and the navigator; a
// colour from the settings that the list lacks gets an entry of its own.
TEST(DocumentBinding, SensorColourChoicesColourTheirSeries)
{
    TMainWindowHarness h;
    TTempDir dir;
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}};
    r.Channels["L"] = {{0, 10}, {300, 20}};
    ASSERT_EQ(h.OpenThroughDialog(r.Save(dir, QStringLiteral("l.joltek"))), true);
    TOptionsPage *page = h.Window->Options;
    TDocument *doc = h.Window->Document;
    EXPECT_EQ(page->ccmbSensorsLight->currentText(), QStringLiteral("clOlive"));
    page->ccmbSensorsLight->setCurrentIndex(page->ccmbSensorsLight->findText("clTeal"));
    EXPECT_EQ(doc->Options().SensorColors[size_t(TChannelKind::Light)], clTeal);
    // A parked series takes its colour when it is put on an axis; the navigator's curve
    // follows only a change made while its sensor is on an axis.
    ASSERT_TRUE(h.Window->SensorAxes->SelectCode(0, 6));
    EXPECT_EQ(h.Window->MainOverviewPanel->SensorsChart->SeriesOVLight->pen().color(),
              QColor(0x00, 0x80, 0x80));
    EXPECT_EQ(h.Window->Navigator->SeriesNavLight->pen().color(), QColor(0x80, 0x80, 0x00));
    page->ccmbSensorsLight->setCurrentIndex(page->ccmbSensorsLight->findText("clNavy"));
    EXPECT_EQ(h.Window->MainOverviewPanel->SensorsChart->SeriesOVLight->pen().color(),
              QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(h.Window->Navigator->SeriesNavLight->pen().color(), QColor(0x00, 0x00, 0x80));

    TDisplayOptions o = doc->Options();
    o.SensorColors[size_t(TChannelKind::A2)] = TColor(0x00123456);
    doc->SetOptions(o);
    EXPECT_EQ(page->ccmbSensorsA2->currentText(), QStringLiteral("$00123456"));
    EXPECT_EQ(doc->Options(), o);
}
