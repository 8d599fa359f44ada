// Opening a second file: every area must look exactly as after a fresh start on that file
// alone, whatever the first file left behind.

#include "TChart.h"
#include "TClientDataSet.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TLoadedTables.h"
#include "TNavigator.h"
#include "TPointMarker.h"
#include "TPointSeries.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "support/TestRecording.h"
#include "support/MainWindowHarness.h"
#include "uGlobalSharedVariables.h"
#include "ufrmReportFiltering.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace
{

// What the areas show of the loaded file.
struct TAreaState {
    QString sCaption;
    // One entry per data set, in the order Snapshot visits them; -1 marks a data set that is not
    // active, so an inactive table (-1) and an empty one (0) are told apart.
    std::vector<int> TableRows;
    QStringList FirstTimestamps; // display text of each table's first row
    // Compared bound by bound with exact equality, so a zoom left over from an earlier file shows
    // up even if it differs by a fraction of a second.
    QCPRange Chart1Keys;
    int iSeries1Points = 0;
    bool bSeries1Marks = false;
    // Compared pixel for pixel, so any leftover mark or colour from an earlier file in the
    // report's events picture fails the test.
    QImage ReportPicture;
    QString sTotalIntensity, sCoverTotalIntensity;
    int iSignalPoints = 0, iSpectrumBars = 0;
    bool bEventShown = false;
    // -1 is the value a snapshot keeps when no event is selected; Snapshot copies it from the
    // global of the same name.
    int iSelectedEventID = -1;
    double dBandStart = 0, dBandEnd = 0;
    int iNavShocks = 0;
    std::vector<int> NavCurvePoints, SensorCurvePoints;
    double dFileBegin = 0, dFileEnd = 0, dReportBegin = 0, dReportEnd = 0;
};

// Reads every area straight from the widgets and the document. It calls First() on each active
// data set, so taking a snapshot moves that table's current record to its first row.
TAreaState Snapshot(TZulMainForm &w)
{
    TAreaState s;
    s.sCaption = w.windowTitle();
    TLoadedTables *t = w.Tables;
    // The order of this list fixes the order of TableRows and FirstTimestamps, and ExpectSame
    // compares both by position.
    for (TClientDataSet *d : {t->CLDS, t->ClientDataSet1, t->ClientDataSet2, t->ClientDataSet4,
                              t->cldsSensorsGridTemp, t->cldsSensorsGridBattery}) {
        if (!d->Active()) {
            s.TableRows.push_back(-1);
            s.FirstTimestamps << QString();
            continue;
        }
        s.TableRows.push_back(d->RecordCount());
        d->First();
        TField *f = d->FindField(QStringLiteral("Timestamp"));
        // A missing Timestamp field and an empty table both give an empty string here; only the
        // row count in TableRows tells them apart.
        s.FirstTimestamps << (f && !d->IsEmpty() ? f->DisplayText() : QString());
    }
    TEventsChart *events = w.MainShockPanel->EventsChart;
    s.Chart1Keys = events->Chart1->xAxis->range();
    s.iSeries1Points = events->Series1->Count();
    s.bSeries1Marks = events->Series1->MarksVisible();
    s.ReportPicture = w.ReportPanel->pnlReportMain->Image10->pixmap().toImage();
    s.sTotalIntensity = w.ReportPanel->pnlReportMain->lblTotalIntensity->text();
    s.sCoverTotalIntensity = w.ReportPanel->pnlReportCover->lblReportCoverTotalIntensity->text();
    TSelectedEventPanel *sel = w.MainShockPanel->SelectedEvent;
    s.iSignalPoints = sel->Series2->dataCount();
    s.iSpectrumBars = sel->barSerSpecAnX->dataCount();
    s.bEventShown = sel->EventShown();
    // Read from the global, not from the window, so a selection left over from a window that no
    // longer exists would still be seen.
    s.iSelectedEventID = iSelectedEventID;
    s.dBandStart = w.Navigator->BandStart();
    s.dBandEnd = w.Navigator->BandEnd();
    s.iNavShocks = w.Navigator->SeriesNavShocks->Count();
    for (QCPGraph *g : w.Navigator->LineSeries())
        s.NavCurvePoints.push_back(g->dataCount());
    for (const TSensorsChart::TChannel &c : w.MainOverviewPanel->SensorsChart->Channels())
        s.SensorCurvePoints.push_back(c.pSeries->dataCount());
    // The file's time span comes from the document's window, while the report span comes from the
    // global filtering form, so both places are checked.
    s.dFileBegin = w.Document->Window().FFileBeginTime;
    s.dFileEnd = w.Document->Window().FFileEndTime;
    s.dReportBegin = frmReportFiltering->BeginDateTime();
    s.dReportEnd = frmReportFiltering->EndDateTime();
    return s;
}

// Uses EXPECT rather than ASSERT so one run reports every area that differs, not just the first.
// Doubles use exact equality: opening B a second time must give exactly the values of a fresh
// start, not close ones.
void ExpectSame(const TAreaState &a, const TAreaState &b)
{
    EXPECT_EQ(a.sCaption, b.sCaption);
    EXPECT_EQ(a.TableRows, b.TableRows);
    EXPECT_EQ(a.FirstTimestamps, b.FirstTimestamps);
    EXPECT_EQ(a.Chart1Keys.lower, b.Chart1Keys.lower);
    EXPECT_EQ(a.Chart1Keys.upper, b.Chart1Keys.upper);
    EXPECT_EQ(a.iSeries1Points, b.iSeries1Points);
    EXPECT_EQ(a.bSeries1Marks, b.bSeries1Marks);
    // The size is checked on its own because the whole-image comparison below only reports a yes
    // or no.
    EXPECT_EQ(a.ReportPicture.size(), b.ReportPicture.size());
    EXPECT_TRUE(a.ReportPicture == b.ReportPicture) << "the report's events picture differs";
    EXPECT_EQ(a.sTotalIntensity, b.sTotalIntensity);
    EXPECT_EQ(a.sCoverTotalIntensity, b.sCoverTotalIntensity);
    EXPECT_EQ(a.iSignalPoints, b.iSignalPoints);
    EXPECT_EQ(a.iSpectrumBars, b.iSpectrumBars);
    EXPECT_EQ(a.bEventShown, b.bEventShown);
    EXPECT_EQ(a.iSelectedEventID, b.iSelectedEventID);
    EXPECT_EQ(a.dBandStart, b.dBandStart);
    EXPECT_EQ(a.dBandEnd, b.dBandEnd);
    EXPECT_EQ(a.iNavShocks, b.iNavShocks);
    EXPECT_EQ(a.NavCurvePoints, b.NavCurvePoints);
    EXPECT_EQ(a.SensorCurvePoints, b.SensorCurvePoints);
    EXPECT_EQ(a.dFileBegin, b.dFileBegin);
    EXPECT_EQ(a.dFileEnd, b.dFileEnd);
    EXPECT_EQ(a.dReportBegin, b.dReportBegin);
    EXPECT_EQ(a.dReportEnd, b.dReportEnd);
}

// File A: five events over 1000 s with four channels; file B: three events over two hours
// of another day, with temperature and light only.
TTestRecording FileA()
{
    // A differs from B in the number of events and in the set of channels, so any table row count,
    // curve count or point count left over from A breaks the comparison.
    TTestRecording r;
    r.Events = {{100, 7}, {200, 8}, {500, 12}, {700, 9}, {900, 7.5}};
    r.Channels["T"] = {{0, 20}, {250, 21}, {600, 22}, {1000, 23}};
    r.Channels["RH"] = {{0, 40}, {250, 45}, {600, 50}, {1000, 55}};
    r.Channels["p"] = {{0, 990}, {1000, 995}};
    r.Channels["BAT"] = {{0, 3.6}, {1000, 3.5}};
    return r;
}

TTestRecording FileB()
{
    TTestRecording r;
    // B is given a start of its own, so its file and report times differ from whatever A sets, and
    // a stale time span from A is caught.
    r.dStart = Start + 40.5;
    r.Events = {{50, 6.5}, {3000, 15}, {6000, 7}};
    r.Channels["T"] = {{0, -5}, {3500, -4}, {7000, -3}};
    r.Channels["L"] = {{0, 0}, {3500, 120}, {7000, 0}};
    return r;
}

} // namespace

// A window that has only ever opened B gives the reference. A second window opens A, is changed by
// hand, then opens B, and must match the reference in every area.
TEST(SecondFile, EveryAreaLooksAsAfterAFreshStartOnIt)
{
    TTempDir dir;
    const QString a = FileA().Save(dir, QStringLiteral("a.joltek"));
    const QString b = FileB().Save(dir, QStringLiteral("b.joltek"));

    TAreaState fresh;
    {
        TMainWindowHarness h;
        ASSERT_EQ(h.OpenThroughDialog(b), true);
        fresh = Snapshot(*h.Window);
    }
    // The fresh start shows B, not an empty window.
    ASSERT_EQ(fresh.iSeries1Points, 3);
    // Three points is B's event count. An empty window would not have a report picture, so the
    // comparison cannot pass between two empty states.
    ASSERT_FALSE(fresh.ReportPicture.isNull());

    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(a), true);
    // Leave traces of A everywhere: a selected event with its spectrum, a zoom on the events
    // chart, the alarm display on and off again. (The Shock view itself is not shown: its
    // layout follows the window, not the file.)
    h.Window->ShowShockEvent(2);
    ASSERT_TRUE(h.Window->MainShockPanel->SelectedEvent->EventShown());
    TChart *chart1 = h.Window->MainShockPanel->EventsChart->Chart1;
    // The axis is switched to manual before the range is set. The second test expects a load to
    // switch it back to automatic.
    chart1->SetAxisAutomatic(chart1->xAxis, false);
    chart1->xAxis->setRange(Start + 150 * Sec, Start + 250 * Sec);
    // Called twice, so the alarm display ends where it began but has passed through its on state
    // with A loaded.
    h.Window->actAlarmSetExecute();
    h.Window->actAlarmSetExecute();

    // B is opened over A's leftovers; the snapshot must then equal the fresh one in every field.
    ASSERT_EQ(h.OpenThroughDialog(b), true);
    ExpectSame(Snapshot(*h.Window), fresh);
}

// Checks the clearing an open does at its start, before reading finishes. Reopening the same file
// A shows that the clearing does not depend on the file changing.
TEST(SecondFile, OpeningClearsTheSelectedEventAndTheEventMarks)
{
    TTempDir dir;
    const QString a = FileA().Save(dir, QStringLiteral("a.joltek"));
    TMainWindowHarness h;
    ASSERT_EQ(h.OpenThroughDialog(a), true);
    // The asserts below set up the state the open must clear; without them the later expectations
    // would pass trivially.
    h.Window->actSetViewShockExecute();
    TSelectedEventPanel *sel = h.Window->MainShockPanel->SelectedEvent;
    TEventsChart *events = h.Window->MainShockPanel->EventsChart;
    ASSERT_TRUE(sel->EventShown());
    ASSERT_TRUE(events->Series1->MarksVisible());
    ASSERT_TRUE(events->Series1->HasMarkTextHandler());

    // What an open does before the reader has finished.
    ASSERT_TRUE(h.Window->LoadingDisplay(a));
    EXPECT_FALSE(sel->EventShown());
    EXPECT_EQ(sel->Series2->dataCount(), 0);
    EXPECT_EQ(sel->barSerSpecAnX->dataCount(), 0);
    EXPECT_FALSE(events->Series1->MarksVisible());
    EXPECT_FALSE(events->Series1->HasMarkTextHandler());
    EXPECT_FALSE(events->Chart1SelectedEventCursor->Active());
    EXPECT_TRUE(events->Chart1->IsAxisAutomatic(events->Chart1->xAxis));
    // Waits for the load to finish so the test does not end with a load still running.
    EXPECT_EQ(h.WaitForLoadEnd(), true);
}
