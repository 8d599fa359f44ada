// The developers' tools built on the reader: the demo recording and the dump tool.
#include "DatafileTestUtil.h"
#include "DemoRecording.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace
{

// Checks the whole event list as one timeline: tLast carries over from one event to the next, so
// each sample must come after every sample of the earlier events. Starting at -1 lets a first
// sample at time 0 pass. Sensors are checked each on its own from their second sample, so
// different sensors may overlap in time. A failing ASSERT_GT returns from this helper only.
void ExpectTimeOrder()
{
    double tLast = -1;
    for (int i = 0; i < EventList.Count(); ++i) {
        const TEvent &e = EventList[i];
        for (int k = 0; k < e.Count(); ++k) {
            EXPECT_GT(e[k].time, tLast) << "event " << i << " sample " << k;
            tLast = e[k].time;
        }
    }
    for (int i = 0; i < SensorList.Count(); ++i)
        for (int k = 1; k < SensorList[i].Count(); ++k)
            ASSERT_GT(SensorList[i][k].time, SensorList[i][k - 1].time);
}

} // namespace

TEST(DemoRecording, TheShippedDemo)
{
    TTempDir d;
    // The writer's summary supplies the block count, start time and event row total that the parse
    // is compared against below.
    const TDemoSummary s = WriteDemoRecording(d.Path("demo.joltek"), TDemoOptions());
    const TParseResult r = ParseNow(d.Path("demo.joltek"));
    ASSERT_EQ(r.wParam, READFILE_FINISHED);
    // One progress report is expected per data block.
    EXPECT_EQ(int(r.Progress.size()), s.iDataBlocks);
    EXPECT_GT(s.iDataBlocks, 50); // many rows per block, but many blocks
    EXPECT_TRUE(EventList.ValidCreator);
    EXPECT_EQ(EventList.StartTime, s.dStartTime);
    EXPECT_TRUE(bAccXPresent && bAccYPresent && bAccZPresent);

    ASSERT_TRUE(MissionData.bValid);
    EXPECT_EQ(MissionData.adxl_level_on, 2.0f);
    EXPECT_EQ(MissionData.adxl_level_off, 1.5f);
    EXPECT_EQ(MissionData.rec_fast_rate, 0.000625);
    EXPECT_EQ(MissionData.tb_meas_rate, 60);
    EXPECT_EQ(MissionData.rec_starttime, s.dStartTime);
    // The default recording spans ten days. This matches the 10 * 1440 + 1 samples expected for
    // each sensor below: one per minute of the 1440 in a day, plus the sample at the end.
    EXPECT_EQ(MissionData.rec_endtime, s.dStartTime + 10);
    EXPECT_FALSE(MissionData.sID.trimmed().isEmpty());

    // Each event's sample count is bounded, and all the counts must add up to the writer's row
    // total, so no row is lost or repeated.
    ASSERT_EQ(EventList.Count(), 150);
    qint64 iSamples = 0;
    for (int i = 0; i < EventList.Count(); ++i) {
        const TEvent &e = EventList[i];
        EXPECT_GE(e.Count(), 50);
        EXPECT_LE(e.Count(), 5000);
        EXPECT_GT(e.Max, 1.0f);
        EXPECT_LT(e.Max, 40.0f);
        iSamples += e.Count();
    }
    EXPECT_EQ(iSamples, s.iEventRows);

    QStringList Names;
    for (int i = 0; i < SensorList.Count(); ++i) {
        Names << SensorList[i].Name;
        EXPECT_EQ(SensorList[i].Count(), 10 * 1440 + 1) << SensorList[i].Name.toStdString();
    }
    // The sensors must come in exactly this order, because the indices 0, 5 and 6 used below for
    // T, L and B depend on it.
    EXPECT_EQ(Names, (QStringList{"Temperature", "Temperature RH", "Temperature p", "RH",
                                  "Pressure", "L", "Battery", "A1", "A2"}));
    ExpectTimeOrder();

    // The story: a temperature excursion, light while the box is open, a falling battery.
    const TSensor &T = SensorList[0], &L = SensorList[5], &B = SensorList[6];
    // Starts below any temperature the demo writes, so the loop finds the true maximum.
    float fTMax = -100;
    for (int k = 0; k < T.Count(); ++k)
        fTMax = std::max(fTMax, T[k].xvalue);
    EXPECT_GT(fTMax, 28.0f);
    EXPECT_GT(L[0].xvalue, 100.0f);
    // A quarter of the way into the recording, the light sensor reads exactly zero after being
    // above 100 at the start.
    EXPECT_EQ(L[L.Count() / 4].xvalue, 0.0f);
    EXPECT_GT(B[0].xvalue, B[B.Count() - 1].xvalue + 0.05f);
}

TEST(DemoRecording, SameOptionsSameFile)
{
    TTempDir d;
    TDemoOptions o;
    o.iEvents = 7;
    o.iMaxSamples = 400;
    o.dDays = 0.5;
    // Two writes with the same options must give byte-identical files.
    WriteDemoRecording(d.Path("a.joltek"), o);
    WriteDemoRecording(d.Path("b.joltek"), o);
    QFile a(d.Path("a.joltek")), b(d.Path("b.joltek"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // With a different seed and creator name, the creator is still accepted as valid and the event
    // count follows iEvents.
    o.iSeed = 99;
    o.sCreator = "zul_joltmaker.exe";
    WriteDemoRecording(d.Path("c.joltek"), o);
    ParseNow(d.Path("c.joltek"));
    EXPECT_TRUE(EventList.ValidCreator);
    EXPECT_EQ(EventList.Count(), 7);
    ExpectTimeOrder();
}

class DumpTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tool is expected next to the test executable; if it is absent, the tests are skipped
        // instead of failed.
        FExe = QCoreApplication::applicationDirPath() + "/joltek-dump";
        if (!QFileInfo(FExe).isExecutable())
            GTEST_SKIP() << "joltek-dump is not built";
    }
    // Runs the tool, waits up to 60 seconds and checks the exit code, printing stderr on a
    // mismatch. It returns stdout parsed as JSON; output that is not a JSON object gives an empty
    // object.
    QJsonObject Run(const QStringList &Args, int iExitCode = 0)
    {
        QProcess p;
        p.start(FExe, Args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), iExitCode) << p.readAllStandardError().toStdString();
        QJsonParseError e{};
        const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &e);
        return doc.object();
    }
    QString FExe;
};

TEST_F(DumpTool, DecodedFileAsJson)
{
    TTempDir d;
    TJoltekFixture f;
    // The rows at 0.1 and 0.2 days form one event, and the separator at 0.3 ends it. The named row
    // at 0.4 carries only T.
    f.Creator("zul700_fetch.exe")
        .Start(45000.5)
        .Mission(TJoltekFixture::SampleMission())
        .Channels({"ACC x", "ACC y", "ACC z", "T"})
        .Row(0.1, {1, 2, 3, TCell::Raw(0x7FC00000)})
        .Row(0.2, {0.1, -4, 0.5, 21})
        .Separator(0.3)
        .NamedRow(0.4, {{"T", 22}});
    f.Save(d.Path("a.joltek"));

    const QJsonObject j = Run({d.Path("a.joltek")});
    // QJsonObject keeps its keys sorted, so the expected list is alphabetical.
    EXPECT_EQ(QStringList(j.keys()),
              (QStringList{"acc", "code", "events", "lastError", "message", "mission", "progress",
                           "sensors", "startTime", "validCreator"}));
    EXPECT_EQ(j["message"].toString(), "finished");
    EXPECT_EQ(j["code"].toInt(), 0);
    EXPECT_EQ(j["progress"].toInt(), 1);
    EXPECT_TRUE(j["validCreator"].toBool());
    EXPECT_EQ(j["startTime"].toDouble(), 45000.5);
    EXPECT_EQ(j["acc"].toObject()["z"].toBool(), true);
    const QJsonObject m = j["mission"].toObject();
    EXPECT_TRUE(m["bValid"].toBool());
    EXPECT_EQ(m["sID"].toString(), "ZUL7-0042");
    EXPECT_EQ(m["rec_fast_rate"].toDouble(), 0.000625);
    EXPECT_EQ(m.size(), 23);

    const QJsonArray ev = j["events"].toArray();
    ASSERT_EQ(ev.size(), 1);
    const QJsonObject e = ev[0].toObject();
    // The event has two samples. Its largest single value is the -4 on y in the second row,
    // reported as 4.0 on the negative Y side.
    EXPECT_EQ(e["count"].toInt(), 2);
    EXPECT_EQ(e["maxAxis"].toString(), "Y-neg");
    EXPECT_EQ(e["maxSingle"].toDouble(), 4.0);
    // 0.1 and 0.2 day multiplied out to ms, each a little above the exact value.
    EXPECT_EQ(e["first"].toArray()[0].toDouble(), 8640000.000000002);
    // Each sample array holds the time, then x, y and z; the last z of 0.5 comes back as the float
    // value widened to double.
    EXPECT_EQ(e["last"].toArray()[3].toDouble(), double(0.5f));
    // Sums in double, in sample order; 17 digits bring the double back unchanged.
    EXPECT_EQ(e["sum"].toArray()[0].toDouble(), 8640000.000000002 + 17280000.000000004);
    // The x sum is the 1 of the first row plus the float 0.1 of the second row.
    EXPECT_EQ(e["sum"].toArray()[1].toDouble(), 1.0 + double(0.1f));

    const QJsonArray se = j["sensors"].toArray();
    ASSERT_EQ(se.size(), 1);
    const QJsonObject t = se[0].toObject();
    EXPECT_EQ(t["name"].toString(), "Temperature");
    // Three T values: one from each accelerometer row and one from the named row.
    EXPECT_EQ(t["count"].toInt(), 3);
    EXPECT_EQ(t["first"].toArray()[1].toString(), "NaN"); // stored, not a marker
    // The raw first T value carries through into the sum.
    EXPECT_EQ(t["sum"].toArray()[1].toString(), "NaN");
    EXPECT_EQ(t["last"].toArray()[1].toDouble(), 22.0);
}

TEST_F(DumpTool, FailuresStillGiveAnObject)
{
    TTempDir d;
    // A missing file still yields the full object, with code 1000, zero progress, no events and an
    // invalid mission.
    const QJsonObject j = Run({d.Path("missing.joltek")});
    EXPECT_EQ(j["message"].toString(), "failed");
    EXPECT_EQ(j["code"].toInt(), 1000);
    EXPECT_EQ(j["progress"].toInt(), 0);
    EXPECT_TRUE(j["events"].toArray().isEmpty());
    EXPECT_FALSE(j["mission"].toObject()["bValid"].toBool());

    // No arguments, or an unknown option, must end with exit code 2.
    Run({}, 2);
    Run({"--no-such-option", d.Path("x")}, 2);
}
