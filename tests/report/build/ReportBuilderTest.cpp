/*
 * Drives the report through a harness main window that opens a small recording through the file
 * dialog, then checks the report pages' labels, pictures and status images. Tests set the
 * filtering window's time pickers and run ReportApplyTimeFiltering or the toolbar click. They then
 * verify event counts, channel summaries and the filtered notice, and that the event-table
 * filters, the sensor axes and the global busy flag come back afterwards, even when a step throws.
 * Other cases cover the configuration window, picker clamping, date-format changes, page sizing
 * and opening a new file.
 */
#include "support/MainWindowHarness.h"
#include "support/TestRecording.h"
#include "TClientDataSet.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TNavigator.h"
#include "TReportBuilder.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TSensorAxisControls.h"
#include "TStatusImages.h"
#include "uEvents.h"
#include "ufrmReportConf.h"
#include "ufrmReportFiltering.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// Five events (the third the strongest), temperature 20 .. 23 °C and humidity that leaves
// its 20 .. 60 %RH limits from 600 s to 1000 s.
TTestRecording Recording()
{
    // Events are (time in s, acceleration) pairs, and channels are (time in s, value) points. The
    // data ends at 1000 s, which is the 06:16:40 end time below with a start at 06:00:00.
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}, {500, 12}, {700, 9}, {900, 7.5}};
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}, {1000, 23}};
    r.Channels["RH"] = {{0, 40}, {250, 45}, {600, 70}, {1000, 80}};
    return r;
}

// Each test gets a fresh temporary directory and harness. SetUp writes the recording there, and a
// failed open stops the test before its body runs.
class ReportBuilder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(H.OpenThroughDialog(Recording().Save(Dir, "r.joltek")), true);
    }
    TReportMainPage *Page() { return H.Window->ReportPanel->pnlReportMain; }
    TReportCoverPage *Cover() { return H.Window->ReportPanel->pnlReportCover; }
    const TReportMainPage::TSummaryGroup &Group(TChannelKind k) { return Page()->Summaries.at(k); }
    // The pickers as the time-filtering window leaves them.
    void Pick(double dBegin, double dEnd)
    {
        // bUIBusy is a global flag. It is cleared after the setters, so tests that expect it false
        // after filtering start from false.
        bUIBusy = true;
        frmReportFiltering->SetBeginDateTime(dBegin);
        frmReportFiltering->SetEndDateTime(dEnd);
        bUIBusy = false;
    }
    // SampleDateTime turns an event's start time into the absolute date-time the pickers use:
    // EventTime(1) is the event at 200 s and EventTime(3) the one at 700 s.
    static double EventTime(int i)
    {
        return SampleDateTime(EventList.StartTime, EventList[i].GetStartTime());
    }

    TTempDir Dir;
    TMainWindowHarness H;
};

} // namespace

// Without a picked window the page covers the whole file: five events, four temperature points
// from 20 to 23 °C, and no filtered notice.
TEST_F(ReportBuilder, WholeFileTextsSummariesAndPictures)
{
    // No mission block: times from the data, no configuration.
    EXPECT_EQ(Page()->LblMissionID->text(), "-");
    EXPECT_EQ(Page()->LblBeginTime->text(), "24-04-16 06:00:00");
    EXPECT_EQ(Page()->LblEndTime->text(), "24-04-16 06:16:40");
    EXPECT_EQ(Cover()->lblReportCoverMissionEnd->text(), "24-04-16 06:16:40");
    EXPECT_EQ(Page()->LblEventsNo->text(), "5");
    EXPECT_FALSE(Page()->lblNoConfiguration->isHidden());
    EXPECT_FALSE(Page()->dxLayoutItemReportIsFiltered->isVisibleTo(Page()));

    const auto &t = Group(TChannelKind::Temp);
    EXPECT_FALSE(t.pGroup->isHidden());
    EXPECT_EQ(t.pTotalMes->text(), "4");
    EXPECT_EQ(t.pAlarmCrossedTimes->text(), "0");
    EXPECT_EQ(t.pHiVal->text(), QString::fromUtf8("23 \u00B0C @ 24-04-16 06:16:40"));
    EXPECT_EQ(t.pLowVal->text(), QString::fromUtf8("20 \u00B0C @ 24-04-16 06:00:00"));
    EXPECT_EQ(t.pAlarmTimeSpent->text(), "00:00:00");
    const auto &rh = Group(TChannelKind::RH);
    // Against the 20 .. 60 %RH limits, only the points at 600 s and 1000 s lie outside, which
    // gives the count of 2.
    EXPECT_EQ(rh.pAlarmCrossedTimes->text(), "2");
    EXPECT_EQ(rh.pAlarmTimeSpent->text(), "00:06:40"); // 600 s to the last point at 1000 s
    EXPECT_EQ(Page()->Image4->ImageIndex(), IMG_STATUS_ALARM);
    EXPECT_EQ(Page()->Image3->ImageIndex(), IMG_STATUS_OK);
    // The recording has no light and no A1 channel, so those groups stay hidden.
    EXPECT_TRUE(Group(TChannelKind::Light).pGroup->isHidden());
    EXPECT_TRUE(Group(TChannelKind::A1).pGroup->isHidden());

    EXPECT_EQ(t.pPicture->pixmap().size(), QSize(670, 324));
    EXPECT_EQ(Page()->Image10->pixmap().size(), QSize(670, 225));
    TReportBuilder *r = H.Window->Report;
    EXPECT_EQ(r->GetSelectedShockChartBitmap().size(), QSize(674, 200));
    EXPECT_EQ(r->GetSensorsChartBitmap().size(), QSize(670, 324));
    EXPECT_EQ(r->GetShockEventsChartBitmap().size(), QSize(670, 225));
}

// Whole-file summaries started ahead are shown only while the alarm limits, options and
// channels they were made from still hold.
TEST_F(ReportBuilder, SummariesStartedAheadFollowLaterLimits)
{
    TReportBuilder *r = H.Window->Report;
    const auto &rh = Group(TChannelKind::RH);
    r->BeginWholeFileSummaries();
    r->FillWholeFileReportSummaries(true);
    EXPECT_EQ(rh.pAlarmCrossedTimes->text(), "2");
    EXPECT_EQ(rh.pAlarmTimeSpent->text(), "00:06:40");

    // The second round changes the RH limits to 20 .. 90 between beginning and filling. The filled
    // texts follow the new limits, under which 70 and 80 lie inside.
    r->BeginWholeFileSummaries();
    TAlarmLimits a = H.Window->Document->Alarms();
    a[TAlarmPair::RH] = {20, 90};
    H.Window->Document->SetAlarmLimits(a);
    r->FillWholeFileReportSummaries(true);
    EXPECT_EQ(rh.pAlarmCrossedTimes->text(), "0");
    EXPECT_EQ(rh.pAlarmTimeSpent->text(), "00:00:00");
}

// The notice of a file without a mission block stands alone: its five configuration rows
// go, captions and all, on both pages; a file with the block brings them back.
TEST_F(ReportBuilder, ConfigurationRowsOnlyWithAMissionBlock)
{
    // Each value and its caption, as visible on its page.
    const auto rowsShown = [this] {
        // Two entries per label, one for the value and one for its form caption, over five labels
        // on each of two pages, give the 20 entries compared below.
        std::vector<bool> shown;
        const std::pair<QWidget *, std::vector<QLabel *>> pages[] = {
            {Page(),
             {Page()->RepLblConfigLoggerFirmware, Page()->RepLblConfigShockCtrl,
              Page()->RepLblConfigRecCtrl, Page()->RepLblConfigEnvData,
              Page()->RepLblConfigOptions}},
            {Cover(),
             {Cover()->lblReportCoverConfFirmware, Cover()->lblReportCoverConfShockCtrl,
              Cover()->lblReportCoverConfRecordCtrl, Cover()->lblReportCoverConfEnv,
              Cover()->lblReportCoverConfOptions}}};
        for (const auto &[page, labels] : pages)
            for (QLabel *l : labels) {
                // The caption is found through the label's QFormLayout. A label outside a form
                // layout has no caption, which trips the EXPECT_NE and is recorded as not shown.
                auto *form = qobject_cast<QFormLayout *>(l->parentWidget()->layout());
                QWidget *caption = form ? form->labelForField(l) : nullptr;
                EXPECT_NE(caption, nullptr);
                shown.push_back(l->isVisibleTo(page));
                shown.push_back(caption && caption->isVisibleTo(page));
            }
        return shown;
    };
    EXPECT_TRUE(Page()->lblNoConfiguration->isVisibleTo(Page()));
    EXPECT_TRUE(Cover()->lblNoConfigurationCover->isVisibleTo(Cover()));
    EXPECT_EQ(rowsShown(), std::vector<bool>(20, false));

    TJoltekFixture f;
    // This second file has a mission block, so opening it shows every row and caption on both
    // pages and hides the notice.
    f.Creator("zul700_fetch.exe").Start(Start).Mission(TJoltekFixture::SampleMission());
    f.Channels({"ACC x", "ACC y", "ACC z", "T"}).Row(0, {1, 2, 3, 20}).Row(Sec, {2, 3, 4, 21});
    const QString path = Dir.Path("mission.joltek");
    f.Save(path);
    ASSERT_EQ(H.OpenThroughDialog(path), true);
    EXPECT_FALSE(Page()->lblNoConfiguration->isVisibleTo(Page()));
    EXPECT_FALSE(Cover()->lblNoConfigurationCover->isVisibleTo(Cover()));
    EXPECT_EQ(rowsShown(), std::vector<bool>(20, true));
}

TEST_F(ReportBuilder, WindowEqualToOrShorterThanTheFile)
{
    const TTimeWindow w = H.Window->Document->Window();
    // A window equal to the file is not marked as filtered. Ending it one second earlier is enough
    // to show the filtered notice on both pages.
    Pick(w.FFileBeginTime, w.FFileEndTime);
    H.Window->Report->ReportApplyTimeFiltering();
    EXPECT_FALSE(Page()->dxLayoutItemReportIsFiltered->isVisibleTo(Page()));
    EXPECT_FALSE(Cover()->dxLayoutItemReportIsFilteredCover->isVisibleTo(Cover()));
    EXPECT_EQ(Page()->LblEventsNo->text(), "5");

    Pick(w.FFileBeginTime, w.FFileEndTime - Sec);
    H.Window->Report->ReportApplyTimeFiltering();
    EXPECT_TRUE(Page()->dxLayoutItemReportIsFiltered->isVisibleTo(Page()));
    EXPECT_TRUE(Cover()->dxLayoutItemReportIsFilteredCover->isVisibleTo(Cover()));
}

TEST_F(ReportBuilder, EventsAtBothEndsCountAndFiltersAndAxesComeBack)
{
    // The ordering, a CLDS filter and a right-axis selection are set beforehand so the test can
    // see what survives filtering: the filter returns unchanged, and every axis ends at 0.
    TDisplayOptions o = H.Window->Document->Options();
    o.iOrderBy = 4; // acceleration max
    H.Window->Document->SetOptions(o);
    TClientDataSet *clds = H.Window->Tables->CLDS;
    clds->SetFilter("ID >= 0");
    clds->SetFiltered(true);
    H.Window->SensorAxes->SelectCode(TSensorAxisControls::RightAxis, 5);

    // From the event at 200 s to the one at 700 s, both ends included, the window holds three
    // events, at 8, 12 and 9 g.
    Pick(EventTime(1), EventTime(3));
    H.Window->Report->ReportApplyTimeFiltering();
    EXPECT_EQ(Page()->LblEventsNo->text(), "3");
    EXPECT_EQ(Cover()->lblReportCoverMissionShocks->text(), "3");
    EXPECT_EQ(Page()->Image2->ImageIndex(), IMG_STATUS_ALARM);
    TClientDataSet *top = H.Window->Tables->ClientDataSet1;
    ASSERT_EQ(top->RecordCount(), 3);
    // Ordered by maximum acceleration, the top table lists the 12 g, 9 g and 8 g events. Their IDs
    // are their positions in the recording: 2, 3 and 1.
    const int expected[] = {2, 3, 1}; // 12 g, 9 g, 8 g
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(top->FieldByName("ID")->ValueAt(r).toInt(), expected[r]);
    // The time labels follow the window: 200 s after the start is 06:03:20, and 700 s is 06:11:40.
    EXPECT_EQ(Page()->LblBeginTime->text(), "24-04-16 06:03:20");
    EXPECT_EQ(Page()->LblEndTime->text(), "24-04-16 06:11:40");
    // Humidity in the window: 45 at 250 s inside, 70 at 600 s outside.
    EXPECT_EQ(Group(TChannelKind::RH).pAlarmCrossedTimes->text(), "1");
    EXPECT_EQ(Group(TChannelKind::RH).pTotalMes->text(), "4");
    EXPECT_EQ(Group(TChannelKind::RH).pAlarmTimeSpent->text(), "00:00:00");

    EXPECT_EQ(clds->Filter(), "ID >= 0");
    EXPECT_TRUE(clds->Filtered());
    for (int a = 0; a < TSensorAxisControls::AxisCount; ++a)
        EXPECT_EQ(H.Window->SensorAxes->SelectedCode(a), 0) << a;
    EXPECT_FALSE(bUIBusy);

    // A window without events.
    Pick(EventTime(4) + 10 * Sec, EventTime(4) + 20 * Sec);
    H.Window->Report->ReportApplyTimeFiltering();
    EXPECT_EQ(Page()->LblEventsNo->text(), "0");
    EXPECT_EQ(Page()->lblTotalIntensity->text(), "0");
    EXPECT_EQ(Cover()->lblReportCoverTotalIntensity->text(), "0");
    EXPECT_EQ(Page()->Image2->ImageIndex(), IMG_STATUS_OK);
    EXPECT_TRUE(Page()->dxLayoutGroup15->isHidden());
    // The top table keeps the three rows from the previous window.
    EXPECT_EQ(top->RecordCount(), 3);
    EXPECT_EQ(Group(TChannelKind::Temp).pHiVal->text(), "-");
}

TEST_F(ReportBuilder, AFailedStepRestoresFiltersAxesAndTheBusyFlag)
{
    TClientDataSet *clds = H.Window->Tables->CLDS;
    clds->SetFilter("ID <> 2");
    clds->SetFiltered(true);
    // The hook throws only for the temperature picture, in the middle of the build. The exception
    // reaches the caller, yet the filters, the temperature grid's filter, the axes and bUIBusy are
    // all found restored.
    H.Window->Report->OnSummaryPicture = [](TChannelKind k) {
        if (k == TChannelKind::Temp)
            throw std::runtime_error("picture failed");
    };
    Pick(EventTime(0), EventTime(2));
    EXPECT_THROW(H.Window->Report->ReportApplyTimeFiltering(), std::runtime_error);
    EXPECT_EQ(clds->Filter(), "ID <> 2");
    EXPECT_TRUE(clds->Filtered());
    EXPECT_FALSE(H.Window->Tables->cldsSensorsGridTemp->Filtered());
    for (int a = 0; a < TSensorAxisControls::AxisCount; ++a)
        EXPECT_EQ(H.Window->SensorAxes->SelectedCode(a), 0) << a;
    EXPECT_FALSE(bUIBusy);
}

TEST_F(ReportBuilder, ADateFormatChangeKeepsTheWindow)
{
    Pick(EventTime(1), EventTime(3));
    H.Window->Report->ReportApplyTimeFiltering();
    TDisplayOptions o = H.Window->Document->Options();
    o.sDateFormat = "dd.mm.yyyy";
    // Changing the date format after filtering redraws the labels in the new format for the same
    // window. The event count and the filtered notice stay as they were.
    H.Window->Document->SetOptions(o);
    EXPECT_EQ(Page()->LblBeginTime->text(), "16.04.2024 06:03:20");
    EXPECT_EQ(Cover()->lblReportCoverMissionEnd->text(), "16.04.2024 06:11:40");
    EXPECT_EQ(Page()->LblEventsNo->text(), "3");
    EXPECT_TRUE(Page()->dxLayoutItemReportIsFiltered->isVisibleTo(Page()));
}

TEST_F(ReportBuilder, ANewFileWithOneEventStartsFromItsOwnRange)
{
    Pick(EventTime(1), EventTime(3));
    H.Window->Report->ReportApplyTimeFiltering();
    // The new file has one event at 30 s and data up to 60 s. Opening it resets the file window,
    // the pickers and the applied state to that file, even though a window was applied to the
    // previous file.
    TTestRecording one;
    one.Events = {{30, 5}};
    one.Channels["T"] = {{0, 20}, {60, 21}};
    ASSERT_EQ(H.OpenThroughDialog(one.Save(Dir, "one.joltek")), true);
    const TTimeWindow w = H.Window->Document->Window();
    EXPECT_DOUBLE_EQ(w.FFileBeginTime, Start);
    EXPECT_DOUBLE_EQ(w.FFileEndTime, Start + 60 * Sec);
    EXPECT_DOUBLE_EQ(frmReportFiltering->BeginDateTime(), Start);
    EXPECT_DOUBLE_EQ(frmReportFiltering->EndDateTime(), Start + 60 * Sec);
    EXPECT_FALSE(H.Window->Report->WindowApplied());
    EXPECT_EQ(Page()->LblEventsNo->text(), "1");
    H.Window->Report->ReportApplyTimeFiltering();
    EXPECT_FALSE(Page()->dxLayoutItemReportIsFiltered->isVisibleTo(Page()));
    EXPECT_EQ(Page()->LblEventsNo->text(), "1");
}

TEST_F(ReportBuilder, PickerRulesAndResetInTheWindow)
{
    const TTimeWindow w = H.Window->Document->Window();
    TfrmReportFiltering *f = frmReportFiltering;
    // The pickers clamp to the file's range and keep begin at least one second before end. An end
    // past the file falls back to the file's end, a begin at the end moves to end minus one
    // second, and the same happens at the start.
    f->SetEndDateTime(w.FFileEndTime + 100 * Sec);
    EXPECT_DOUBLE_EQ(f->EndDateTime(), w.FFileEndTime);
    f->SetBeginDateTime(w.FFileEndTime);
    EXPECT_NEAR(f->BeginDateTime(), w.FFileEndTime - Sec, 1e-9);
    f->SetBeginDateTime(w.FFileBeginTime - 100 * Sec);
    EXPECT_DOUBLE_EQ(f->BeginDateTime(), w.FFileBeginTime);
    f->SetEndDateTime(w.FFileBeginTime);
    EXPECT_NEAR(f->EndDateTime(), w.FFileBeginTime + Sec, 1e-9);
    // The document's report period follows the end picker.
    EXPECT_DOUBLE_EQ(H.Window->Document->ReportPeriod().dEnd, f->EndDateTime());

    // Reset accepts the dialog and puts both pickers back on the file's range.
    f->btnResetTimeFilteringToReport->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(f->BeginDateTime(), w.FFileBeginTime);
    EXPECT_DOUBLE_EQ(f->EndDateTime(), w.FFileEndTime);
}

TEST_F(ReportBuilder, ConfigurationWindowStartsFromTheFile)
{
    // Showing the configuration window resets its checkboxes from the loaded file and undoes the
    // changes made before show. The light summary is off and disabled because the recording has no
    // light channel.
    TfrmReportConf *c = TfrmReportConf::Instance();
    c->chkReportConfShowLogo->setChecked(false);
    c->chkReportConfApplyFiltering->setChecked(true);
    c->show();
    EXPECT_TRUE(c->chkReportConfShowLogo->isChecked());
    EXPECT_FALSE(c->chkReportConfApplyFiltering->isChecked());
    EXPECT_TRUE(c->chkReportConfShowShockSummary->isChecked());
    EXPECT_TRUE(c->chkReportConfShowTSummary->isChecked());
    EXPECT_TRUE(c->chkReportConfShowRHSummary->isEnabled());
    EXPECT_FALSE(c->chkReportConfShowLSummary->isEnabled());
    EXPECT_FALSE(c->chkReportConfShowLSummary->isChecked());
    c->cxReportConfigCancel->click();
    EXPECT_EQ(c->result(), QDialog::Rejected);
    delete c;
}

TEST_F(ReportBuilder, TimeFilteringButtonMovesTheNavigatorBand)
{
    Pick(EventTime(1), EventTime(3));
    // The window answers with "Apply Filtering" once it is shown.
    QTimer::singleShot(0, [] { frmReportFiltering->btnApplyTimeFilteringToReport->click(); });
    // The filtering window runs its own event loop inside this call. The zero-delay timer fires
    // there and clicks Apply, after which the document's window and the navigator's band both
    // match the pickers.
    H.Window->Report->brnLrgShowReportFilteringFormClick();
    EXPECT_EQ(Page()->LblEventsNo->text(), "3");
    EXPECT_DOUBLE_EQ(H.Window->Document->Window().dStart, frmReportFiltering->BeginDateTime());
    EXPECT_DOUBLE_EQ(H.Window->Document->Window().dEnd, frmReportFiltering->EndDateTime());
    EXPECT_DOUBLE_EQ(H.Window->Navigator->BandStart(), frmReportFiltering->BeginDateTime());
    EXPECT_DOUBLE_EQ(H.Window->Navigator->BandEnd(), frmReportFiltering->EndDateTime());

    // Closed without OK: nothing changes.
    QTimer::singleShot(0, [] { frmReportFiltering->reject(); });
    // With reject queued, the new picks are never applied, so the count stays at the previous
    // window's 3.
    Pick(EventTime(0), EventTime(4));
    H.Window->Report->brnLrgShowReportFilteringFormClick();
    EXPECT_EQ(Page()->LblEventsNo->text(), "3");
}

TEST_F(ReportBuilder, ReportPanelKeepsItsPagesAtMost1200High)
{
    TReportView *v = H.Window->ReportPanel;
    // A panel taller than 1200 keeps the scroll box at 1200 and centres it: (1400 - 1200) / 2 =
    // 100. At 1000 the box takes the full height at y = 0.
    v->resize(1300, 1400);
    v->ReportPanelResize(nullptr);
    EXPECT_EQ(v->cxScrollBox1->height(), 1200);
    EXPECT_EQ(v->cxScrollBox1->y(), 100);
    v->resize(1300, 1000);
    v->ReportPanelResize(nullptr);
    EXPECT_EQ(v->cxScrollBox1->height(), 1000);
    EXPECT_EQ(v->cxScrollBox1->y(), 0);
}

// The navigator's window restricts the events table by event IDs; the report's own window
// is another one, so that restriction steps aside for the report and comes back after it.
TEST_F(ReportBuilder, TheNavigatorsRestrictionStepsAsideForTheReportWindow)
{
    // Showing the shock view builds the navigator's key-set restriction on CLDS. That restriction
    // must leave fewer than five events, or the two windows could not be told apart.
    H.Window->actSetViewShockExecute(); // the navigator's lists and filters are built
    TClientDataSet *clds = H.Window->Tables->CLDS;
    const QString keyField = clds->KeySetField();
    ASSERT_FALSE(keyField.isEmpty());
    const int inNavigator = clds->RecordCount();
    ASSERT_LT(inNavigator, 5);

    Pick(EventTime(0), EventTime(4));
    // The report's window over all five events counts every one of them. Afterwards CLDS has the
    // same key field and the same record count as before.
    H.Window->Report->ReportApplyTimeFiltering();
    EXPECT_EQ(Page()->LblEventsNo->text(), "5");
    EXPECT_EQ(H.Window->Tables->ClientDataSet1->RecordCount(), 5);

    EXPECT_EQ(clds->KeySetField(), keyField);
    EXPECT_EQ(clds->RecordCount(), inNavigator);
}
