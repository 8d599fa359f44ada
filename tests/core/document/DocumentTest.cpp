// The document: its state, its announcements and the reset for a new file, without a window.

#include "TClientDataSet.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "support/TestModel.h"
#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uLoadCompletion.h"
#include "uMissionData.h"
#include "uRecording.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

// Each setter compares the new value with the current one and emits only on a change. The time
// window is the exception and emits on every call, so the counts end as options 1, alarms 2,
// period 1, window 2.
TEST(Document, AnnouncesWhatChangedAndOnlyWhenItChanged)
{
    TDocument doc;
    QSignalSpy options(&doc, &TDocument::OptionsChanged);
    QSignalSpy alarms(&doc, &TDocument::AlarmDisplayChanged);
    QSignalSpy period(&doc, &TDocument::ReportPeriodChanged);
    QSignalSpy window(&doc, &TDocument::TimeWindowChanged);

    // Setting back an unchanged copy of the options must emit nothing; changing one decimal
    // pattern then emits once.
    TDisplayOptions o = doc.Options();
    doc.SetOptions(o);
    EXPECT_EQ(options.count(), 0);
    o.sAccDec = QStringLiteral("0.0");
    doc.SetOptions(o);
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(doc.Options().sAccDec, QStringLiteral("0.0"));

    // The repeated identical pair adds nothing, so the two alarm emissions come from the first
    // pair and from switching the alarms on.
    doc.SetAlarmPair(TAlarmPair::RH, 25, 65);
    doc.SetAlarmPair(TAlarmPair::RH, 25, 65);
    doc.SetAlarmActive(true);
    EXPECT_EQ(alarms.count(), 2);
    EXPECT_EQ(doc.Alarms()[TAlarmPair::RH], (TAlarmLimits::TPair{25, 65}));
    EXPECT_TRUE(doc.Alarms().bActive);

    doc.SetReportPeriod(45000, 45001);
    doc.SetReportPeriod(45000, 45001);
    EXPECT_EQ(period.count(), 1);

    // Every window the program sets is applied, also an unchanged one.
    doc.SetTimeWindow(1, 2);
    doc.SetTimeWindow(1, 2);
    EXPECT_EQ(window.count(), 2);
    EXPECT_EQ(doc.Window().dStart, 1);
    EXPECT_EQ(doc.Window().dEnd, 2);
}

// The alarm limits and decimal patterns a new document has before any file is loaded or the user
// sets anything; alarms start switched off.
TEST(Document, StartsWithTheBuiltInSettings)
{
    const TDocument doc;
    const TAlarmLimits &a = doc.Alarms();
    EXPECT_EQ(a[TAlarmPair::Acc], (TAlarmLimits::TPair{-6, 6}));
    EXPECT_EQ(a[TAlarmPair::Temp], (TAlarmLimits::TPair{0, 36}));
    EXPECT_EQ(a[TAlarmPair::RH], (TAlarmLimits::TPair{20, 60}));
    EXPECT_EQ(a[TAlarmPair::Bat], (TAlarmLimits::TPair{3, 5}));
    EXPECT_EQ(a[TAlarmPair::A4], (TAlarmLimits::TPair{0, 1000}));
    EXPECT_FALSE(a.bActive);
    const TDisplayOptions &o = doc.Options();
    EXPECT_EQ(o.sTimeDec, QStringLiteral("0.###"));
    EXPECT_EQ(o.sToTDec, QStringLiteral("0"));
    EXPECT_EQ(o.sIoTDec, QStringLiteral("0.##"));
    EXPECT_EQ(o.ChannelDec(TChannelKind::Light), QStringLiteral("0"));
    EXPECT_EQ(o.ChannelDec(TChannelKind::A2), QStringLiteral("0.######"));
    EXPECT_EQ(o.ChannelDec(TChannelKind::TempRH), QStringLiteral("0.##"));
    EXPECT_EQ(o.OpenDialogFilterIndex(), 1);
    EXPECT_TRUE(o.bPointAbsorption);
    EXPECT_TRUE(o.bLoadAccAlarmFromFile);
    // The pick lists hold 13 decimal and 12 date patterns, and the date pattern at index 1 is
    // year-month-day.
    EXPECT_EQ(DecimalPatterns().size(), 13);
    EXPECT_EQ(DatePatterns().size(), 12);
    EXPECT_EQ(DatePatterns()[1], QStringLiteral("yyyy-mm-dd"));
}

// Fills every kind of per-file state a load leaves behind, in the document and in the shared
// globals, then checks that one reset clears all of it.
TEST(Document, ResetForANewFileDropsEveryThingOfTheLastOne)
{
    TTestModel model;
    // The two events in the test model are what LoadZulFileData turns into the two records
    // asserted next.
    model.Event(0, 7).Event(1000, 9);
    TDocument doc;
    doc.Tables()->LoadZulFileData(TTableLoadOptions());
    ASSERT_EQ(doc.Tables()->CLDS->RecordCount(), 2);
    MissionData.bValid = true;
    bTempPresent = bAccXPresent = bNoShockData = true;
    iSelectedEventID = 1;
    iMaxIoTEventID = 1;
    VisibleEventIDs = {0, 1};
    doc.SetFileRange(45000, 45001);
    doc.SetReportPeriod(45000, 45001);
    doc.SetTimeWindow(45000.2, 45000.4);
    doc.SetAlarmActive(true);
    doc.FileLoadCompleted();
    ASSERT_TRUE(doc.IsLoaded());

    QSignalSpy reset(&doc, &TDocument::FileReset);
    QSignalSpy period(&doc, &TDocument::ReportPeriodChanged);
    // The reset emits FileReset once and, since the report period goes from a real range back to
    // zero, ReportPeriodChanged once too.
    doc.ResetForNewFile();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_EQ(EventList.Count(), 0);
    EXPECT_EQ(EventList.StartTime, 0);
    EXPECT_EQ(SensorList.Count(), 0);
    EXPECT_FALSE(MissionData.bValid);
    EXPECT_FALSE(bTempPresent || bAccXPresent || bNoShockData);
    EXPECT_EQ(iSelectedEventID, 0);
    EXPECT_EQ(iMaxIoTEventID, 0);
    EXPECT_TRUE(VisibleEventIDs.isEmpty());
    EXPECT_EQ(doc.Tables()->CLDS->RecordCount(), 0);
    EXPECT_EQ(doc.Window(), TTimeWindow());
    EXPECT_EQ(doc.ReportPeriod(), (TReportPeriod{0, 0}));
    EXPECT_EQ(period.count(), 1);
    // What the user set stays.
    EXPECT_TRUE(doc.Alarms().bActive);
}

// AdoptRecording moves the reader's recording into the shared globals: events with their start
// time, sensors, mission data, presence flags and the last error text.
TEST(Document, AdoptsTheReadersRecording)
{
    TTestModel model;
    TRecording rec;
    rec.Events.StartTime = 45123;
    rec.Events.NewEvent();
    rec.Events.AddValues(0, 1, 2, 3);
    rec.Sensors.Add(QStringLiteral("L")).AddValues(0, 5);
    rec.Mission.bValid = true;
    rec.bAccYPresent = true;
    rec.sLastError = QStringLiteral("cut short");
    TDocument doc;
    doc.AdoptRecording(std::move(rec));
    EXPECT_EQ(EventList.StartTime, 45123);
    EXPECT_EQ(EventList.Count(), 1);
    EXPECT_EQ(SensorList.Count(), 1);
    EXPECT_TRUE(MissionData.bValid);
    EXPECT_FALSE(bAccXPresent);
    EXPECT_TRUE(bAccYPresent);
    EXPECT_EQ(sLastError, QStringLiteral("cut short"));
    EXPECT_EQ(rec.Events.Count(), 0); // the reader keeps nothing
}

// Each report row gets an image index: 1 when the row's channel is absent, 0 when present, 8 when
// present but its curve is all zeros.
TEST(ReportChannelStatus, AbsentPresentAndAllZero)
{
    using K = TChannelKind;
    using R = TReportStatusRow;
    const struct {
        const char *sName;
        std::vector<K> Present;
        std::vector<K> Zero; // present channels whose curve is all zeros
        std::array<int, REPORT_STATUS_ROW_COUNT> Expected; // T, TP, TRH, L, P, RH, analog
    } cases[] = {
        {"nothing", {}, {}, {1, 1, 1, 1, 1, 1, 1}},
        {"all present", {K::Temp, K::TempP, K::TempRH, K::Light, K::Pressure, K::RH, K::A3},
         {}, {0, 0, 0, 0, 0, 0, 0}},
        {"zero pressure and light", {K::Pressure, K::Light, K::RH}, {K::Pressure, K::Light},
         {1, 1, 1, 8, 8, 0, 1}},
        // The analog row is never tested for zeros.
        {"zero analog", {K::A1}, {K::A1}, {1, 1, 1, 1, 1, 1, 0}},
        {"zero temperature RH", {K::TempRH, K::Temp}, {K::TempRH}, {0, 1, 8, 1, 1, 1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sName);
        // A fresh test model per case; the expected rows rely on the presence flags being clear at
        // its start, or earlier cases would leak in.
        TTestModel model;
        for (K k : c.Present)
            *ChannelInfo(k).pbPresent = true;
        // The callback tells the function which channels have an all-zero curve, so no sensor data
        // is needed.
        const auto images = ReportChannelStatusImages(
            [&](K k) { return std::find(c.Zero.begin(), c.Zero.end(), k) != c.Zero.end(); });
        EXPECT_EQ(images, c.Expected);
    }
    // All analog channels share one report row, while each temperature kind has its own.
    EXPECT_EQ(ReportStatusRowOf(K::A4), R::Analog);
    EXPECT_EQ(ReportStatusRowOf(K::TempP), R::TempP);
}
