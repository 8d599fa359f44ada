// The load steps on the real window: a fixture file goes through the whole load and the
// window's tables, series, icons, navigator and views are checked.

#include "JoltekFixture.h"
#include "support/TestRecording.h"
#include "TChart.h"
#include "TClientDataSet.h"
#include "TDocument.h"
#include "TColorBand.h"
#include "TColorLine.h"
#include "TDataGrid.h"
#include "TDataSetTableModel.h"
#include "TEventCardView.h"
#include "TEventsChart.h"
#include "TLoadedTables.h"
#include "TLoadingPanel.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TPointSeries.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TRibbon.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockTables.h"
#include "TShockView.h"
#include "TStatusImages.h"
#include "TTopTenGrid.h"
#include "ToolkitFormat.h"
#include "support/MainWindowHarness.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uLoadCompletion.h"
#include "uTChartTools.h"
#include "ufrmReportFiltering.h"

#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QFontMetrics>
#include <gtest/gtest.h>
#include <map>

namespace
{

// Builds constant-valued samples: one (time, dValue) pair per entry of Times, in the order given.
std::vector<std::pair<double, double>> Samples(std::initializer_list<double> Times, double dValue)
{
    std::vector<std::pair<double, double>> s;
    for (double t : Times)
        s.emplace_back(t, dValue);
    return s;
}

// Five events, the third the strongest, and temperature, humidity, pressure (all zero),
// A1 (all zero) and battery over 0 .. 1000 s.
TTestRecording FullRecording()
{
    // Peaks are 7, 8, 12, 9 and 7.5 g. The 12 g event at 500 s is the third, and the tests below
    // expect ID 2 for it.
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}, {500, 12}, {700, 9}, {900, 7.5}};
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}, {1000, 23}};
    r.Channels["RH"] = {{0, 40}, {250, 45}, {600, 50}, {1000, 55}};
    r.Channels["p"] = Samples({0, 250, 600, 1000}, 0);
    r.Channels["A1"] = Samples({0, 250, 600, 1000}, 0);
    // Battery has only two samples, so its grid table holds 2 rows against 4 for temperature.
    r.Channels["BAT"] = Samples({0, 1000}, 3.6);
    return r;
}

// Fixture giving each test a folder for saved recordings, plus static shortcuts to the window's
// ribbon, charts and report pages.
class LoadSteps : public ::testing::Test
{
protected:
    // Folder the recordings of a test are saved into.
    TTempDir Dir;

    static TMainRibbon *Ribbon(TMainWindowHarness &h) { return h.Window->Ribbon; }
    static TEventsChart *Events(TMainWindowHarness &h)
    {
        return h.Window->MainShockPanel->EventsChart;
    }
    static TSensorsChart *Sensors(TMainWindowHarness &h)
    {
        return h.Window->MainOverviewPanel->SensorsChart;
    }
    static TReportMainPage *Page(TMainWindowHarness &h)
    {
        return h.Window->ReportPanel->pnlReportMain;
    }
    static TReportCoverPage *Cover(TMainWindowHarness &h)
    {
        return h.Window->ReportPanel->pnlReportCover;
    }
    // The visible key (time) range of a chart's x axis.
    static QCPRange KeyRange(TChart *c) { return c->xAxis->range(); }
};

} // namespace

TEST_F(LoadSteps, AFileFillsTablesSeriesAndTheNavigator)
{
    // The recording is saved as a file and opened through the open dialog, as a user would open
    // it.
    const QString path = FullRecording().Save(Dir, "full.joltek");
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    TZulMainForm &w = *h.Window;

    // Tables.
    EXPECT_EQ(w.Tables->CLDS->RecordCount(), 5);
    // Every event table holds one row per event, five in all.
    EXPECT_EQ(w.Tables->ClientDataSet1->RecordCount(), 5);
    EXPECT_EQ(w.Tables->ClientDataSet2->RecordCount(), 5);
    EXPECT_EQ(w.Tables->ClientDataSet4->RecordCount(), 5);
    EXPECT_EQ(w.Tables->cldsSensorsGridTemp->RecordCount(), 4);
    EXPECT_EQ(w.Tables->cldsSensorsGridBattery->RecordCount(), 2);
    // The event with the largest IoT is the 12 g one, ID 2.
    EXPECT_EQ(iMaxIoTEventID, 2);
    // Each event: two 1 ms steps at (peak - 1) g over 1 g, so 2 (6 + 7 + 11 + 8 + 6.5) g·ms.
    EXPECT_EQ(Page(h)->lblTotalIntensity->text(), "77");
    EXPECT_EQ(Cover(h)->lblReportCoverTotalIntensity->text(), "77");

    // The grids show their tables.
    EXPECT_EQ(w.ShockTables->DBGrid1->Model()->rowCount(), 5);
    EXPECT_EQ(w.DBGrid2->Model()->rowCount(), 4);
    EXPECT_EQ(w.DBGrid8->Model()->rowCount(), 2);
    EXPECT_EQ(w.ShockTables->DBGrid1->columnWidth(0), 30);
    // Wide enough for the title and for the values.
    EXPECT_GE(w.DBGrid2->columnWidth(1), w.DBGrid2->TitleWidth(1) + 6);
    // The first timestamp text, measured in the grid's font, must fit with 4 px to spare.
    const QString stamp = w.DBGrid2->Model()->index(0, 1).data().toString();
    ASSERT_FALSE(stamp.isEmpty());
    EXPECT_GE(w.DBGrid2->columnWidth(1),
              QFontMetrics(w.DBGrid2->font()).horizontalAdvance(stamp) + 4);
    EXPECT_EQ(w.cxGrid2DBLayoutView1->model()->rowCount(), 5);

    // Series: one point per event, labels and colours; linked series share the points.
    TPointSeries *s1 = Events(h)->Series1;
    ASSERT_EQ(s1->Count(), 5);
    // The third point is the strongest event, at key Start + 500 s with value 12.
    EXPECT_DOUBLE_EQ(s1->XValue(2), Start + 500 * Sec);
    EXPECT_DOUBLE_EQ(s1->YValue(2), 12);
    // 12 g from the first to the last sample: ToT 2 ms, IoT 2 * 11 g·ms, each in one run.
    EXPECT_EQ(s1->Label(2), "2 (2) - 22 (22)");
    // The navigator and overview shock series name Series1 as their data source.
    EXPECT_EQ(w.Navigator->SeriesNavShocks->DataSource(), s1);
    EXPECT_EQ(w.Navigator->SeriesNavHidden->DataSource(), s1);
    EXPECT_EQ(Sensors(h)->SeriesOVShocks->DataSource(), s1);
    EXPECT_EQ(Sensors(h)->Series23->DataSource(), s1);
    EXPECT_EQ(Sensors(h)->Series23->Count(), 5);
    // The overview temperature series keeps all four samples.
    EXPECT_EQ(Sensors(h)->SeriesOVTemp->data()->size(), 4);
    // A short curve is drawn whole on the navigator; a long one as its envelope.
    ASSERT_EQ(w.Navigator->SeriesNavTemp->data()->size(), 4);
    EXPECT_EQ(w.Navigator->SeriesNavTemp->data()->at(3)->value, 23);
    EXPECT_EQ(w.Navigator->SeriesNavBattery->data()->size(), 2);
    // The file has no light channel, so this series stays empty.
    EXPECT_TRUE(Sensors(h)->SeriesOVLight->data()->isEmpty());

    // The first window: a quarter of the span around the strongest event.
    double lo = 0, hi = 0;
    // The navigator's data range is the whole file, 0..1000 s.
    ASSERT_TRUE(w.Navigator->DataRange(lo, hi));
    EXPECT_DOUBLE_EQ(lo, Start);
    EXPECT_DOUBLE_EQ(hi, Start + 1000 * Sec);
    // 125 s either side of the event at 500 s.
    const double bandStart = Start + 375 * Sec, bandEnd = Start + 625 * Sec;
    EXPECT_DOUBLE_EQ(w.Navigator->BandStart(), bandStart);
    EXPECT_DOUBLE_EQ(w.Navigator->BandEnd(), bandEnd);
    // The three charts show the window exactly, the events chart too.
    Events(h)->Chart1->replot();
    for (TChart *c : {Sensors(h)->ChartAllSensors, Sensors(h)->Chart20, Events(h)->Chart1}) {
        EXPECT_DOUBLE_EQ(KeyRange(c).lower, bandStart) << c->objectName().toStdString();
        EXPECT_DOUBLE_EQ(KeyRange(c).upper, bandEnd) << c->objectName().toStdString();
    }
    // The left band ends where the window starts, and the right band starts where it ends.
    EXPECT_DOUBLE_EQ(w.Navigator->NavigatorBandLeft->EndValue(), bandStart);
    EXPECT_DOUBLE_EQ(w.Navigator->NavigatorBandRight->StartValue(), bandEnd);
    EXPECT_TRUE(w.Navigator->actNavShocks->isChecked());
    EXPECT_TRUE(w.Navigator->actNavSensors->isChecked());
    EXPECT_FALSE(w.Navigator->btnNavShocks->isHidden());

    // File range and report window.
    EXPECT_DOUBLE_EQ(w.Document->Window().FFileBeginTime, lo);
    EXPECT_DOUBLE_EQ(w.Document->Window().FFileEndTime, hi);
    ASSERT_TRUE(frmReportFiltering);
    EXPECT_DOUBLE_EQ(frmReportFiltering->BeginDateTime(), lo);
    EXPECT_DOUBLE_EQ(frmReportFiltering->EndDateTime(), hi);

    // Status icons: pressure all zero; the analog inputs are never tested for zero.
    EXPECT_EQ(Page(h)->Image2->ImageIndex(), IMG_STATUS_ALARM); // 12 g above 6 g
    EXPECT_EQ(Cover(h)->imgReportCoverStatusAcc->ImageIndex(), IMG_STATUS_ALARM);
    EXPECT_EQ(Page(h)->Image3->ImageIndex(), IMG_STATUS_OK);
    EXPECT_EQ(Page(h)->Image4->ImageIndex(), IMG_STATUS_OK);
    EXPECT_EQ(Page(h)->Image5->ImageIndex(), IMG_STATUS_ABSENT);
    EXPECT_EQ(Page(h)->Image6->ImageIndex(), IMG_STATUS_ABSENT);
    // Pressure and A1 read 0 at their minimum of 0: the summaries count that as outside.
    EXPECT_EQ(Page(h)->Image8->ImageIndex(), IMG_STATUS_ALARM);
    EXPECT_EQ(Cover(h)->imgReportCoverStatusP->ImageIndex(), IMG_STATUS_ALARM);
    EXPECT_EQ(Page(h)->Image13->ImageIndex(), IMG_STATUS_ALARM);
    EXPECT_EQ(Cover(h)->imgReportCoverStatusAn->ImageIndex(), IMG_STATUS_ALARM);

    // Axis combos and buttons.
    QComboBox *left = w.SensorAxes->imgcmbSensorsLeftAxis;
    QStringList items;
    for (int i = 0; i < left->count(); ++i)
        items << left->itemText(i);
    // Only present channels follow None, in this order: temperature, pressure, RH, battery, A1.
    EXPECT_EQ(items, QStringList({"None", "Temp.", "Pressure", "RH", "Battery", "A1"}));
    EXPECT_EQ(left->currentIndex(), 0);
    EXPECT_TRUE(w.SensorAxes->Button(TSensorAxisControls::LeftOuterAxis, 4)->isEnabled());
    EXPECT_FALSE(w.SensorAxes->Button(TSensorAxisControls::LeftOuterAxis, 6)->isEnabled());

    // Navigator legend, default card filter, top ten, report picture.
    EXPECT_TRUE(
        w.Navigator->ChartNavigator->legend->hasItemWithPlottable(w.Navigator->SeriesNavTemp));
    EXPECT_FALSE(
        w.Navigator->ChartNavigator->legend->hasItemWithPlottable(w.Navigator->SeriesNavLight));
    // The card view starts filtered to peaks of at least 6 g. All five peaks (7 to 12 g) pass,
    // matching its 5 rows.
    EXPECT_EQ(w.cxGrid2DBLayoutView1->FilterText(), "[Acceleration max] >= 6");
    EXPECT_EQ(w.cxGrid2DBLayoutView1->FilterCaption(), "Max. Acc. (g) >= 6");
    EXPECT_EQ(Page(h)->cxGrid1->Columns().size(), 7u);
    // The report picture is drawn at 670 by 225.
    EXPECT_EQ(Page(h)->Image10->pixmap().size(), QSize(670, 225));

    // The window is ready on the Report view.
    EXPECT_FALSE(bUIBusy);
    EXPECT_TRUE(bJustLoaded);
    EXPECT_TRUE(w.pnlLoading->isHidden());
    EXPECT_EQ(w.FrontPage(), w.MainPanel);
    EXPECT_EQ(w.MainPanel->currentWidget(), w.ReportPanel);
    EXPECT_TRUE(Ribbon(h)->actSetViewReport->isChecked());
    EXPECT_TRUE(TRibbon::IsItemEnabled(Ribbon(h)->dxBarLargeShockView));
    EXPECT_TRUE(TRibbon::IsItemEnabled(Ribbon(h)->dxBarOverview));
    EXPECT_TRUE(TRibbon::IsItemEnabled(Ribbon(h)->dxBarOpenNewFile));
    EXPECT_FALSE(Page(h)->dxLayoutGroup15->isHidden());
}

TEST_F(LoadSteps, ViewSwitchingFollowsTheTableOfChanges)
{
    const QString path = FullRecording().Save(Dir, "full.joltek");
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    TZulMainForm &w = *h.Window;
    TMainRibbon *r = Ribbon(h);
    TMainDocks *d = w.Docks;
    // One row per view: its switch call, its page, its checked action, and which print buttons,
    // docks, ribbon groups and shock context should be shown.
    struct TView {
        const char *sName;
        std::function<void()> Switch;
        QWidget *pPage;
        QAction *pAction;
        bool bPrintMenus; // print/export sub-menus (else the plain buttons)
        bool bNavigator, bMission, bBattery, bTemp; // docks shown
        bool bGrpNavigator, bGrpLayout, bGrpFiltering, bGrpShock, bGrpFilter, bGrpAlarm;
        bool bShockContext;
    };
    // Sensors shows all four docks and the alarm group. Shock drops the battery and temperature
    // docks and adds the shock groups and context. Report shows only the filtering group and the
    // plain print and export buttons.
    const TView views[] = {
        {"Sensors", [&] { w.actSetViewOverviewExecute(); }, w.MainOverviewPanel,
         r->actSetViewOverview, true, true, true, true, true, true, true, false, false, false, true,
         false},
        {"Shock", [&] { w.actSetViewShockExecute(); }, w.MainShockPanel, r->actSetViewShock, true,
         true, true, false, false, true, true, false, true, true, true, true},
        {"Report", [&] { w.actSetViewReportExecute(); }, w.ReportPanel, r->actSetViewReport, false,
         false, false, false, false, false, false, true, false, false, false, false},
    };
    for (const TView &v : views) {
        v.Switch();
        SCOPED_TRACE(v.sName);
        EXPECT_EQ(w.MainPanel->currentWidget(), v.pPage);
        // Only the action of the current view is checked.
        for (QAction *a : {r->actSetViewOverview, r->actSetViewReport, r->actSetViewShock})
            EXPECT_EQ(a->isChecked(), a == v.pAction);
        EXPECT_EQ(!r->barbtnlrgPrint->isHidden(), v.bPrintMenus);
        EXPECT_EQ(!r->barbtnlrgExport->isHidden(), v.bPrintMenus);
        EXPECT_EQ(!r->barbtnlrgPrintOnly->isHidden(), !v.bPrintMenus);
        EXPECT_EQ(!r->barbtnlrgExportOnly->isHidden(), !v.bPrintMenus);
        EXPECT_EQ(!d->dxDockPanelNavigator->isHidden(), v.bNavigator);
        EXPECT_EQ(!d->dxDockPanelMissionDetails->isHidden(), v.bMission);
        EXPECT_EQ(!d->dxDockPanelSensorGridBattery->isHidden(), v.bBattery);
        EXPECT_EQ(!d->dxDockPanelSensorGridTemp->isHidden(), v.bTemp);
        EXPECT_EQ(!r->btngrpNavigator->isHidden(), v.bGrpNavigator);
        EXPECT_EQ(!r->btngrpLayout->isHidden(), v.bGrpLayout);
        EXPECT_EQ(!r->btngrpFiltering->isHidden(), v.bGrpFiltering);
        EXPECT_EQ(!r->btngrpShock->isHidden(), v.bGrpShock);
        EXPECT_EQ(!r->btngrpFilter->isHidden(), v.bGrpFilter);
        EXPECT_EQ(!r->btngrpAlarm->isHidden(), v.bGrpAlarm);
        EXPECT_EQ(r->Ribbon()->IsContextVisible(TMainRibbon::CONTEXT_SHOCK_TOOLS), v.bShockContext);
        // The overview tools context stays hidden in all three views.
        EXPECT_FALSE(r->Ribbon()->IsContextVisible(TMainRibbon::CONTEXT_OVERVIEW_TOOLS));
    }
    // The dock toggles of the sensors and the battery go with the Shock view and come back
    // with the Sensors view; the Report view leaves them.
    w.actSetViewShockExecute();
    EXPECT_TRUE(r->dxBarSensorsShowHide->isHidden());
    w.actSetViewReportExecute();
    // Still hidden after Report, which does not bring the toggle back.
    EXPECT_TRUE(r->dxBarBatteryShowHide->isHidden());
    w.actSetViewOverviewExecute();
    EXPECT_FALSE(r->dxBarSensorsShowHide->isHidden());
    EXPECT_FALSE(r->dxBarBatteryShowHide->isHidden());
}

TEST_F(LoadSteps, FirstShockViewSelectsTheStrongestEventLaterOnesKeepTheSelection)
{
    const QString path = FullRecording().Save(Dir, "full.joltek");
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    TZulMainForm &w = *h.Window;
    // The first switch to Shock after the load clears bJustLoaded and selects ID 2, the 12 g
    // event, in both event tables.
    w.actSetViewShockExecute();
    EXPECT_FALSE(bJustLoaded);
    EXPECT_EQ(iSelectedEventID, 2);
    EXPECT_EQ(w.Tables->CLDS->FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(w.Tables->ClientDataSet4->FieldByName("ID")->AsInteger(), 2);
    // A selection set by hand survives leaving Shock and coming back; it is not reset to the
    // strongest event.
    iSelectedEventID = 4;
    w.actSetViewReportExecute();
    w.actSetViewShockExecute();
    EXPECT_EQ(iSelectedEventID, 4);
}

TEST_F(LoadSteps, EventCountsDecideTheFirstWindowAndTheShockPoints)
{
    struct TCase {
        const char *sName;
        std::vector<std::pair<double, double>> Events;
        bool bShocksShown;
    };
    // Three events starting at 10 s get the clipped first window. One event or none gets the whole
    // range, with the shock points hidden.
    const TCase cases[] = {
        {"event near the start", {{10, 12}, {600, 7}, {900, 7}}, true},
        {"one event", {{500, 9}}, false},
        {"no events", {}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.sName);
        TTestRecording r;
        r.Events = c.Events;
        r.Channels["T"] = {{0, 20}, {1000, 21}};
        const QString path = r.Save(Dir, "case.joltek");
        TMainWindowHarness h;
        ASSERT_EQ(h.OpenThroughDialog(path), true);
        TZulMainForm &w = *h.Window;
        // Each file spans 0..1000 s, given by its temperature channel.
        const double lo = Start, hi = Start + 1000 * Sec;
        // The file range and the report window follow every file.
        EXPECT_DOUBLE_EQ(w.Document->Window().FFileBeginTime, lo);
        EXPECT_DOUBLE_EQ(w.Document->Window().FFileEndTime, hi);
        EXPECT_DOUBLE_EQ(frmReportFiltering->BeginDateTime(), lo);
        EXPECT_DOUBLE_EQ(frmReportFiltering->EndDateTime(), hi);
        EXPECT_EQ(w.Navigator->actNavShocks->isChecked(), c.bShocksShown);
        EXPECT_EQ(w.Navigator->btnNavShocks->isHidden(), !c.bShocksShown);
        if (c.Events.size() >= 2) {
            // Cut at the start: from the range's start to 12.5 % after the event.
            EXPECT_DOUBLE_EQ(w.Navigator->BandStart(), lo);
            // The window ends at the event at 10 s plus 12.5 % of the 1000 s span, that is 10 +
            // 125 = 135 s after Start.
            EXPECT_NEAR(w.Navigator->BandEnd(), Start + 10 * Sec + (hi - lo) * 0.125, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(w.Navigator->BandStart(), lo);
            EXPECT_DOUBLE_EQ(w.Navigator->BandEnd(), hi);
        }
        // The Shock view button and the report group depend only on whether any event exists, so a
        // single event is enough.
        EXPECT_EQ(TRibbon::IsItemEnabled(w.Ribbon->dxBarLargeShockView), !c.Events.empty());
        EXPECT_EQ(w.ReportPanel->pnlReportMain->dxLayoutGroup15->isHidden(), c.Events.empty());
    }
}

TEST_F(LoadSteps, NothingOfThePreviousFileSurvivesALoad)
{
    TTempDir dir;
    const QString full = FullRecording().Save(dir, "full.joltek");
    TTestRecording sensorsOnly;
    // The second file has only a light channel, spanning 60 s.
    sensorsOnly.Channels["L"] = {{0, 100}, {60, 200}};
    const QString second = sensorsOnly.Save(dir, "sensors.joltek");

    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(full), true);
    TZulMainForm &w = *h.Window;
    // Switching to Shock first leaves selection and view state from the first file, which the
    // second load must clear.
    w.actSetViewShockExecute();
    ASSERT_EQ(h.OpenThroughDialog(second), true);

    for (TClientDataSet *t : {w.Tables->CLDS, w.Tables->ClientDataSet1, w.Tables->ClientDataSet2,
                              w.Tables->ClientDataSet4})
        EXPECT_EQ(t->RecordCount(), 0) << t->objectName().toStdString();
    // With no battery channel, the battery table is left inactive rather than just empty.
    EXPECT_FALSE(w.Tables->cldsSensorsGridBattery->Active());
    EXPECT_EQ(w.Tables->cldsSensorsGridTemp->RecordCount(), 2);
    EXPECT_EQ(Events(h)->Series1->Count(), 0);
    EXPECT_TRUE(Sensors(h)->SeriesOVTemp->data()->isEmpty());
    EXPECT_EQ(Sensors(h)->SeriesOVLight->data()->size(), 2);
    // The range now follows the second file, 0..60 s.
    EXPECT_DOUBLE_EQ(w.Document->Window().FFileBeginTime, Start);
    EXPECT_DOUBLE_EQ(w.Document->Window().FFileEndTime, Start + 60 * Sec);
    EXPECT_DOUBLE_EQ(frmReportFiltering->EndDateTime(), Start + 60 * Sec);
    // No shock data: the mission texts give count and intensity as 0.
    EXPECT_EQ(Page(h)->lblTotalIntensity->text(), "0");
    EXPECT_EQ(Page(h)->LblEventsNo->text(), "0");
    EXPECT_EQ(Page(h)->Image2->ImageIndex(), IMG_STATUS_ABSENT);
    EXPECT_EQ(Page(h)->Image5->ImageIndex(), IMG_STATUS_OK);
    EXPECT_EQ(Page(h)->Image3->ImageIndex(), IMG_STATUS_ABSENT);
    EXPECT_EQ(iMaxIoTEventID, 0);
    EXPECT_TRUE(VisibleEventIDs.isEmpty());
}

TEST_F(LoadSteps, AccelerationAlarmIconOnlyAboveTheMaximum)
{
    struct TCase {
        double dPeak;
        int iImage;
    };
    // 6.0 equals the 6 g maximum and gives OK. 6.25 and -7 both go beyond it in size and give the
    // alarm.
    for (const TCase c :
         {TCase{6.0, IMG_STATUS_OK}, TCase{6.25, IMG_STATUS_ALARM}, TCase{-7, IMG_STATUS_ALARM}}) {
        TTestRecording r;
        // A 1 g event sits beside the tested peak, so only the tested peak can reach the limit.
        r.Events = {{10, 1}, {20, c.dPeak}};
        const QString path = r.Save(Dir, "acc.joltek");
        TMainWindowHarness h;
        ASSERT_EQ(h.OpenThroughDialog(path), true);
        // Confirms the maximum is 6 g before the icon is read.
        ASSERT_DOUBLE_EQ(h.Window->Ribbon->dxBarSpinAlarmAccMax->value(), 6.0);
        EXPECT_EQ(Page(h)->Image2->ImageIndex(), c.iImage) << c.dPeak;
    }
}

TEST_F(LoadSteps, TheAlarmDisplayKeepsItsStateAcrossALoad)
{
    const QString path = FullRecording().Save(Dir, "full.joltek");
    // The alarm switch is set before the load, and the load must leave it as it was.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        TMainWindowHarness h;
        TZulMainForm &w = *h.Window;
        QAction *alarm = w.Ribbon->actAlarmSet;
        alarm->setChecked(on);
        ASSERT_EQ(h.OpenThroughDialog(path), true);
        EXPECT_EQ(alarm->isChecked(), on);
        EXPECT_EQ(Events(h)->ChartToolLineEventsAlarmMax->Active(), on);
        EXPECT_DOUBLE_EQ(Events(h)->ChartToolLineEventsAlarmMax->Value(), 6.0);
        EXPECT_DOUBLE_EQ(Events(h)->ChartToolLineEventsAlarmMin->Value(), -6.0);
        // All five peaks (7 to 12 g) lie beyond 6, so with the alarm on every point is red. With
        // it off, every point takes the plain event colour.
        const QColor expected[] = {on ? TColorToQColor(clRed) : TColorToQColor(EVENT_POINT_COLOR)};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Events(h)->Series1->PointColor(i), expected[0]) << i;
            EXPECT_EQ(w.Navigator->SeriesNavShocks->PointColor(i), expected[0]) << i;
        }
        // The spins of absent channels stay hidden; those of present ones follow the switch.
        EXPECT_FALSE(TMainRibbon::IsSpinShown(w.Ribbon->AlarmSpin(TAlarmPair::Li, false)));
        // Temperature is present, so its maximum spin shows exactly when the alarm is on. The file
        // has no Li channel, so that spin stays hidden either way.
        EXPECT_EQ(TMainRibbon::IsSpinShown(w.Ribbon->AlarmSpin(TAlarmPair::Temp, true)), on);
    }
}

TEST_F(LoadSteps, PointColoursAroundTheLimits)
{
    TTestRecording r;
    // 5.9 lies strictly inside ±6 and is green. 6.0 on the limit and 6.1 beyond it are red.
    r.Events = {{10, 5.9}, {20, 6.0}, {30, 6.1}};
    const QString path = r.Save(Dir, "limits.joltek");
    TMainWindowHarness h;
    // The alarm display is switched on before the load, so the point colours follow the limits.
    h.Window->Ribbon->actAlarmSet->setChecked(true);
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    const QColor green = TColorToQColor(clGreen), red = TColorToQColor(clRed);
    const QColor expected[] = {green, red, red};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Events(h)->Series1->PointColor(i), expected[i]) << i;
        EXPECT_EQ(h.Window->Navigator->SeriesNavShocks->PointColor(i), expected[i]) << i;
    }
}

TEST_F(LoadSteps, UnusableAnalogNamesFallBackToTheChannelNames)
{
    TTestRecording r;
    r.Events = {{10, 7}, {20, 8}};
    r.Channels["A1"] = {{0, 1}, {30, 2}};
    r.Channels["A2"] = {{0, 3}, {30, 4}};
    r.Channels["A3"] = {{0, 5}, {30, 6}};
    const QString path = r.Save(Dir, "analog.joltek");
    TMainWindowHarness h;
    // A1 is named "Temp.", A2 is left empty and A3 is named "Strain" before the load.
    h.Window->Options->tedA1Name->setText("Temp.");
    h.Window->Options->tedA2Name->setText("");
    h.Window->Options->tedA3Name->setText("Strain");
    ASSERT_EQ(h.OpenThroughDialog(path), true);
    // The first two names fall back to their channel names, both as table fields and in the name
    // globals. "Strain" is kept.
    TClientDataSet *t = h.Window->Tables->CLDS;
    EXPECT_NE(t->FindField("A1"), nullptr);
    EXPECT_NE(t->FindField("A2"), nullptr);
    EXPECT_NE(t->FindField("Strain"), nullptr);
    EXPECT_EQ(sA1Name, "A1");
    EXPECT_EQ(sA2Name, "A2");
    EXPECT_EQ(sA3Name, "Strain");
}

TEST_F(LoadSteps, AFailingCompletionStepStillLeavesTheWindowUsable)
{
    const QString path = FullRecording().Save(Dir, "full.joltek");
    // Each run makes a different completion step throw, from step 1 up to step 21.
    for (int failing : {1, 4, 9, 14, 21}) {
        SCOPED_TRACE(failing);
        TMainWindowHarness h;
        TZulMainForm &w = *h.Window;
        int steps = 0;
        // The hook records the highest step reached and throws at the chosen one.
        w.OnLoadCompletionStep = [&](int iStep) {
            steps = std::max(steps, iStep);
            if (iStep == failing)
                throw std::runtime_error("step failed");
        };
        // The load reports failure, yet the later steps keep running.
        EXPECT_EQ(h.OpenThroughDialog(path), false);
        // Every later step still ran; the failure was reported, the window is usable.
        EXPECT_GT(steps, 21);
        EXPECT_FALSE(bUIBusy);
        EXPECT_TRUE(w.pnlLoading->isHidden());
        EXPECT_TRUE(TRibbon::IsItemEnabled(w.Ribbon->dxBarOpenNewFile));
        EXPECT_FALSE(w.IsLoading());
        ASSERT_FALSE(h.Dialogs.Messages.isEmpty());
        EXPECT_TRUE(h.Dialogs.Messages.back().sText.contains("step failed"));
        // And the next file loads.
        w.OnLoadCompletionStep = nullptr;
        // With the hook cleared the same file loads, so nothing from the failed load blocks the
        // next one.
        EXPECT_EQ(h.OpenThroughDialog(path), true);
    }
}
