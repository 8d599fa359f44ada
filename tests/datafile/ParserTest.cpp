// The reader's parse of whole files: block types, channel layouts, data rows and every
// failure path, run synchronously through the reader thread's own body.
#include "DatafileTestUtil.h"
#include "uDataFile1V0.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <new>

namespace
{

// The three acceleration axes followed by a temperature column, for tests that need events and a
// sensor channel in the same rows.
const QStringList Acc4 = {"ACC x", "ACC y", "ACC z", "T"};

// Each test saves its fixture to one file in a private temporary folder and parses it on the
// test's own thread. The parse fills shared lists and flags that the assertions read, so TearDown
// resets them after every test.
class Parse : public ::testing::Test
{
protected:
    TTempDir Dir;
    QString Path() const { return Dir.Path("t.joltek"); }
    // Each call overwrites the same path, so a loop that calls Load once per case reuses one file.
    TParseResult Load(const TJoltekFixture &f)
    {
        f.Save(Path());
        return ParseNow(Path());
    }
    // Looks up a channel by the name the reader gives it, not by its column name; for example
    // "Temperature" finds the channel read from column "T". Callers treat a null result as "no
    // such channel".
    static const TSensor *Channel(const char *sName)
    {
        return SensorList.FindByName(QString::fromLatin1(sName));
    }
    void TearDown() override { ResetSharedState(); }
};

// A row's day offset in ms, multiplied out in the order the reader uses.
double Ms(double tDays)
{
    // Exact equality with the reader's times needs the same order of multiplication, because one
    // premultiplied constant can round differently. For example, 0.5 days becomes 12, then 720,
    // then 43200, then 43200000 ms.
    return tDays * 24 * 60 * 60 * 1000;
}

} // namespace

// The middle row has a separator on x, so it closes event 0 and adds no sample. Its temperature of
// 21 is still stored at that row's time. The last row lacks a temperature, so only its
// acceleration counts.
TEST_F(Parse, SeparatorAndMissingValue)
{
    // A step of 1e-6 days is 86.4 ms, which keeps the three row times distinct.
    const double t = 0.25, e = 1e-6;
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe")
        .Channels(Acc4)
        .Row(t, {1, 2, 3, 20.5})
        .Row(t + e, {TCell::Separator(), 0, 0, 21})
        .Row(t + 2 * e, {4, 5, 6, TCell::NoValue()});
    const TParseResult r = Load(f);
    ASSERT_EQ(r.wParam, READFILE_FINISHED);
    ASSERT_EQ(EventList.Count(), 2);
    ASSERT_EQ(EventList[0].Count(), 1);
    ASSERT_EQ(EventList[1].Count(), 1);
    EXPECT_TRUE(SameSample(EventList[0][0], {Ms(t), 1, 2, 3}));
    EXPECT_TRUE(SameSample(EventList[1][0], {Ms(t + 2 * e), 4, 5, 6}));
    // Event IDs follow position, so the event opened after the separator is 1.
    EXPECT_EQ(EventList[1].ID, 1);
    const TSensor *T = Channel("Temperature");
    ASSERT_TRUE(T);
    ASSERT_EQ(T->Count(), 2);
    EXPECT_EQ(T->GetItem(0).xvalue, 20.5f);
    EXPECT_EQ(T->GetItem(1).xvalue, 21.0f);
    EXPECT_EQ(T->GetItem(1).time, Ms(t + e));
    EXPECT_TRUE(bAccXPresent && bAccYPresent && bAccZPresent);
    // "zul700_fetch.exe" is among the creators that the Creators test expects to be accepted.
    EXPECT_TRUE(EventList.ValidCreator);
}

// Times are not reordered: the row at day 0 stays second. 36500 days is still accepted; the
// out-of-range test shows that 36500.5 is dropped.
TEST_F(Parse, RowTimesBecomeMillisecondsSinceTheStart)
{
    TJoltekFixture f;
    f.Channels({"L"}).Row(0.5, {1}).Row(0, {2}).Row(36500, {3});
    Load(f);
    const TSensor *L = Channel("L");
    ASSERT_TRUE(L);
    ASSERT_EQ(L->Count(), 3);
    EXPECT_EQ(L->GetItem(0).time, 43200000.0);
    EXPECT_EQ(L->GetItem(1).time, 0.0);
    // 36500 × 86400000 = 3153600000000, which a double holds exactly.
    EXPECT_EQ(L->GetItem(2).time, 36500.0 * 86400000.0);
}

TEST_F(Parse, AccelerationRows)
{
    const TCell S = TCell::Separator(), N = TCell::NoValue();
    struct TCase {
        const char *sName;
        std::vector<std::vector<TCell>> Rows; // x, y, z
        std::vector<int> Counts;              // samples per event
    };
    // Each row is x, y, z. Counts lists the samples of each event in order, and an empty list
    // means the parse made no event. None of the expected lists holds a zero, so a separator at
    // the start, at the end or in a run leaves no empty event. A row with a missing axis neither
    // adds a sample nor ends the event.
    const TCase Cases[] = {
        {"rows before any separator are event 0", {{1, 1, 1}, {2, 2, 2}}, {2}},
        {"missing axis neither adds nor closes", {{1, 1, 1}, {N, 5, 6}, {3, 3, 3}}, {2}},
        {"separator on one axis closes", {{1, 1, 1}, {0, S, 0}, {2, 2, 2}}, {1, 1}},
        {"separator beats a missing axis", {{1, 1, 1}, {N, N, S}, {2, 2, 2}}, {1, 1}},
        {"consecutive separators open one event",
         {{1, 1, 1}, {S, S, S}, {S, S, S}, {2, 2, 2}},
         {1, 1}},
        {"separator first", {{S, S, S}, {1, 1, 1}}, {1}},
        {"separator last", {{1, 1, 1}, {S, S, S}}, {1}},
        {"only separators", {{S, S, S}, {S, S, S}}, {}},
        {"only missing values", {{N, N, N}}, {}},
        {"other NaN is a value", {{TCell::Raw(0x7FC00000), 1, 1}}, {1}},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TJoltekFixture f;
        f.Channels({"ACC x", "ACC y", "ACC z"});
        // t is advanced before each row, so the first row is at 0.1000001 and every later row is
        // 1e-7 days after the one before.
        double t = 0.1;
        for (const auto &Row : c.Rows)
            f.Row(t += 1e-7, Row);
        ASSERT_EQ(Load(f).wParam, READFILE_FINISHED);
        std::vector<int> Counts;
        for (int i = 0; i < EventList.Count(); ++i) {
            // IDs must equal positions, so events that are left out or merged must leave no gap in
            // the numbering.
            EXPECT_EQ(EventList[i].ID, i);
            Counts.push_back(EventList[i].Count());
        }
        EXPECT_EQ(Counts, c.Counts);
    }
}

// The separator is written as a row too, so the seven rows fill four blocks of two, two, two and
// one. Progress counts one step per data block, while event 0 collects its five samples across
// three of those blocks.
TEST_F(Parse, EventsSpanDataBlocks)
{
    TJoltekFixture f;
    f.Channels({"ACC x", "ACC y", "ACC z"}).RowsPerBlock(2);
    for (int i = 0; i < 5; ++i)
        f.Row(0.1 + i * 1e-6, {1.0 + i, 0, 0});
    f.Separator(0.2).Row(0.3, {9, 9, 9});
    const TParseResult r = Load(f);
    EXPECT_EQ(r.Progress, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(EventList.Count(), 2);
    EXPECT_EQ(EventList[0].Count(), 5);
    EXPECT_EQ(EventList[0].Max, 5);
    EXPECT_EQ(EventList[1].Count(), 1);
}

// With no acceleration column the parse makes no event and sets no axis flag. Column "T" is still
// renamed to "Temperature", and the channels keep column order.
TEST_F(Parse, NoAccelerationColumns)
{
    TJoltekFixture f;
    f.Channels({"T", "RH"}).Row(0.1, {20, 40}).Row(0.2, {21, 41});
    Load(f);
    EXPECT_EQ(EventList.Count(), 0);
    EXPECT_FALSE(bAccXPresent || bAccYPresent || bAccZPresent);
    ASSERT_EQ(SensorList.Count(), 2);
    EXPECT_EQ(SensorList[0].Name, QString("Temperature"));
    EXPECT_EQ(SensorList[0].Count(), 2);
    EXPECT_EQ(SensorList[1].Name, QString("RH"));
    EXPECT_EQ(SensorList[1].GetItem(1).xvalue, 41.0f);
}

// Only exact names count: "t", "acc y", "Bat" and "ACC z " (with its trailing space) are not
// recognised. "ACC x" sets only its own flag and does not appear in the sensor list. The other
// names are renamed, for example "p" to "Pressure" and "BAT" to "Battery", and channel IDs equal
// positions.
TEST_F(Parse, ChannelNames)
{
    TJoltekFixture f;
    f.Channels({"ACC x", "t", "T", "T(RH)", "T(p)", "RH", "L", "p", "BAT", "Marker", "A1", "A2",
                "A3", "A4", "acc y", "Bat", "ACC z "});
    Load(f);
    QStringList Names;
    for (int i = 0; i < SensorList.Count(); ++i) {
        EXPECT_EQ(SensorList[i].ID, i);
        Names << SensorList[i].Name;
    }
    EXPECT_EQ(Names, (QStringList{"Temperature", "Temperature RH", "Temperature p", "RH", "L",
                                  "Pressure", "Battery", "Marker", "A1", "A2", "A3", "A4"}));
    EXPECT_TRUE(bAccXPresent);
    EXPECT_FALSE(bAccYPresent);
    EXPECT_FALSE(bAccZPresent);
}

// Column i holds 100 + i. The unrecognised first column gets no channel, and channels keep column
// order, so channel i must read column i + 1, which holds 101 + i. A channel reading the wrong
// column shows up as an off-by-one value.
TEST_F(Parse, EveryChannelTakesItsOwnColumn)
{
    TJoltekFixture f;
    const QStringList Cols = {"?", "A4",  "T",      "T(RH)", "T(p)", "RH", "L",
                              "p", "BAT", "Marker", "A1",    "A2",   "A3"};
    f.Channels(Cols);
    std::vector<TCell> Row;
    for (int i = 0; i < Cols.size(); ++i)
        Row.push_back(100 + i);
    f.Row(0.5, Row);
    Load(f);
    ASSERT_EQ(SensorList.Count(), 12);
    for (int i = 0; i < SensorList.Count(); ++i) {
        ASSERT_EQ(SensorList[i].Count(), 1);
        EXPECT_EQ(SensorList[i].GetItem(0).xvalue, 101.0f + i) << SensorList[i].Name.toStdString();
    }
}

// Each case writes one raw 32-bit pattern into a single channel and expects it either dropped or
// stored bit for bit. The same pattern can be dropped in one kind of channel and kept in another,
// so the test checks each channel kind separately.
TEST_F(Parse, ValueKindsPerChannel)
{
    struct TCase {
        const char *sColumn;
        quint32 iBits;
        bool bStored;
    };
    const TCase Cases[] = {
        {"A1", 0x7FC00000, false}, {"A2", 0xFF800001, false}, {"A3", 0xFFFFFFFE, false},
        {"A4", 0xFFFFFFFF, false}, {"A1", 0x7F800000, true},  {"A1", 0x00000000, true},
        {"T", 0x7FC00000, true},   {"T", 0xFFFFFFFE, false},  {"T", 0xFFFFFFFF, false},
        {"L", 0xFF800001, true},   {"RH", 0x7FC00000, true},  {"Marker", 0x7FC00000, true},
        {"BAT", 0xFFFFFFFD, true}, {"p", 0x80000000, true},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(std::string(c.sColumn) + " " + std::to_string(c.iBits));
        TJoltekFixture f;
        f.Channels({c.sColumn}).Row(0.1, {TCell::Raw(c.iBits)});
        Load(f);
        ASSERT_EQ(SensorList.Count(), 1);
        ASSERT_EQ(SensorList[0].Count(), c.bStored ? 1 : 0);
        if (c.bStored) {
            // Raw bits are compared rather than floats, so patterns that do not compare equal to
            // themselves as floats are still checked exactly.
            EXPECT_EQ(BitsOf(SensorList[0].GetItem(0).xvalue), c.iBits);
        }
    }
}

// The separator pattern has effect only in the acceleration columns. In the T column it neither
// closes the event nor is stored, so Temperature keeps just the 20.
TEST_F(Parse, SeparatorInAnotherChannelIsNoSeparator)
{
    TJoltekFixture f;
    f.Channels(Acc4).Row(0.1, {1, 1, 1, 20}).Row(0.2, {2, 2, 2, TCell::Separator()});
    Load(f);
    ASSERT_EQ(EventList.Count(), 1);
    EXPECT_EQ(EventList[0].Count(), 2);
    EXPECT_EQ(Channel("Temperature")->Count(), 1);
}

// Both "Temperature" channels take their value from the later column, which holds 3. The 1 in the
// first column is stored nowhere, and RH still reads its own column.
TEST_F(Parse, NameListedTwiceMakesTwoChannelsOfTheLaterColumn)
{
    TJoltekFixture f;
    f.Channels({"T", "RH", "T"}).Row(0.1, {1, 2, 3});
    Load(f);
    ASSERT_EQ(SensorList.Count(), 3);
    EXPECT_EQ(SensorList[0].Name, QString("Temperature"));
    EXPECT_EQ(SensorList[2].Name, QString("Temperature"));
    EXPECT_EQ(SensorList[0].GetItem(0).xvalue, 3.0f);
    EXPECT_EQ(SensorList[2].GetItem(0).xvalue, 3.0f);
    EXPECT_EQ(SensorList[1].GetItem(0).xvalue, 2.0f);
}

// Each channel list applies to the rows after it. Under the second list there is no acceleration,
// so the row at 0.2 adds no sample. The third list brings the axes back without a separator, so
// the row at 0.3 joins event 0. Progress counts the three data blocks.
TEST_F(Parse, NewChannelListReplacesTheLayout)
{
    TJoltekFixture f;
    f.Channels({"ACC x", "ACC y", "ACC z", "T"})
        .Row(0.1, {1, 1, 1, 20})
        .Channels({"RH", "T"}) // no acceleration from here on; "T" moves
        .Row(0.2, {40, 21})
        .Channels({"ACC x", "ACC y", "ACC z"})
        .Row(0.3, {2, 2, 2});
    const TParseResult r = Load(f);
    EXPECT_EQ(r.Progress, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(SensorList.Count(), 3); // Temperature, RH, Temperature
    // The first list's channel takes its kind's value from the new layout too.
    EXPECT_EQ(SensorList[0].Count(), 2);
    EXPECT_EQ(SensorList[0].GetItem(1).xvalue, 21.0f);
    EXPECT_EQ(SensorList[1].Count(), 1);
    EXPECT_EQ(SensorList[2].Count(), 1);
    ASSERT_EQ(EventList.Count(), 1);
    EXPECT_EQ(EventList[0].Count(), 2);
}

TEST_F(Parse, DataBlockBeforeAnyChannelList)
{
    // Three bare 8-byte times and no values, written as a type 8 data block that comes before any
    // channel list.
    TDataFile Rows;
    for (double t : {0.1, 0.2, 0.3})
        Rows.WriteDouble(t);
    TJoltekFixture f;
    f.Block(8, Rows.Payload()).Channels({"ACC x", "ACC y", "ACC z"}).Row(0.4, {1, 1, 1});
    const TParseResult r = Load(f);
    EXPECT_EQ(r.wParam, READFILE_FINISHED);
    // The bare-times block still counts as data block 1 for progress.
    EXPECT_EQ(r.Progress, (std::vector<int>{1, 2}));
    ASSERT_EQ(EventList.Count(), 1); // the first data block opened event 0
    EXPECT_EQ(EventList[0].Count(), 1);
}

// A time above 36500 days, below zero, NaN or infinite drops that row and the rest of its block
// (here the row at 0.3). The parse still finishes, and the row at 0.4 is read because EndBlock
// puts it in the next block.
TEST_F(Parse, RowTimeOutOfRangeSkipsTheRestOfItsBlock)
{
    const double Bad[] = {36500.5, -0.001, std::nan(""), INFINITY, -INFINITY};
    for (double dBad : Bad) {
        SCOPED_TRACE(dBad);
        TJoltekFixture f;
        f.Channels({"L"}).Row(0.1, {1}).Row(dBad, {2}).Row(0.3, {3}).EndBlock().Row(0.4, {4});
        const TParseResult r = Load(f);
        EXPECT_EQ(r.wParam, READFILE_FINISHED);
        const TSensor *L = Channel("L");
        ASSERT_EQ(L->Count(), 2);
        EXPECT_EQ(L->GetItem(0).xvalue, 1.0f);
        EXPECT_EQ(L->GetItem(1).xvalue, 4.0f);
    }
}

// A channel list holding "L" plus one stray byte, and a data block holding one whole row (time and
// value) plus one stray byte. Neither stray byte fails the parse or adds anything.
TEST_F(Parse, TrailingByteOfABlockIsIgnored)
{
    TDataFile Six, Eight;
    Six.WriteString("L");
    Six.WriteBytes("x", 1);
    Eight.WriteDouble(0.1);
    Eight.WriteSingle(7);
    Eight.WriteBytes("y", 1);
    TJoltekFixture f;
    f.Block(6, Six.Payload()).Block(8, Eight.Payload());
    EXPECT_EQ(Load(f).wParam, READFILE_FINISHED);
    ASSERT_EQ(SensorList.Count(), 1);
    EXPECT_EQ(SensorList[0].Count(), 1);
}

// Each case puts one truncated block between a good row and another row. The parse fails with code
// 0 and "Stream read error", and it keeps what it read before the truncated block.
TEST_F(Parse, PayloadEndingInsideAValueFails)
{
    TDataFile Row;
    Row.WriteDouble(0.2);
    Row.WriteSingle(1);
    Row.WriteSingle(2);
    // An 8-byte time plus two 4-byte values, one per column of the channel list that the cases
    // use.
    const QByteArray Full = Row.Payload(); // 16 bytes, for two columns
    struct TCase {
        const char *sName;
        quint16 wsType;
        QByteArray Payload;
    };
    // left(5) ends inside the time, left(14) ends inside the second value, and Full + left(10)
    // holds one whole row followed by a cut one.
    const TCase Cases[] = {
        {"creator text cut", 1, QByteArray("\x09\0zul", 5)},
        {"creator length cut", 1, QByteArray("z", 1)},
        {"start time cut", 2, QByteArray(7, '\0')},
        {"channel name cut", 6, QByteArray("\1\0L\x05\0RH", 7)},
        {"row cut inside the time", 8, Full.left(5)},
        {"row cut inside a value", 8, Full.left(14)},
        {"second row cut", 8, Full + Full.left(10)},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TJoltekFixture f;
        f.Creator("zul700_fetch.exe").Channels({"L", "RH"}).Row(0.1, {5, 6});
        f.Block(c.wsType, c.Payload).Row(0.9, {7, 8});
        const TParseResult r = Load(f);
        EXPECT_EQ(r.wParam, READFILE_FAILED);
        EXPECT_EQ(r.lParam, 0);
        EXPECT_EQ(sLastError, QString("Stream read error"));
        // What came before stays; the partial row added nothing.
        EXPECT_TRUE(EventList.ValidCreator);
        const TSensor *L = Channel("L");
        ASSERT_TRUE(L);
        // The first good row always gives 1. Only the "second row cut" block (26 bytes) holds a
        // whole row before its cut, which gives 2. The row at 0.9 after the truncated block is
        // never reached.
        EXPECT_EQ(L->Count(), c.wsType == 8 && c.Payload.size() > 16 ? 2 : 1);
    }
}

// A creator name must match exactly, including case and trailing space. One accepted creator block
// is enough, whichever order the blocks come in. A file with no creator block is not valid.
TEST_F(Parse, Creators)
{
    struct TCase {
        std::vector<QString> Names;
        bool bValid;
    };
    const TCase Cases[] = {
        {{"zul_joltmaker.exe"}, true},
        {{"zul700_fetch.exe"}, true},
        {{"zulslot_fetch.exe (joltek)"}, true},
        {{"ZUL700_fetch.exe"}, false},
        {{"zul700_fetch.exe "}, false},
        {{"zulslot_fetch.exe"}, false},
        {{""}, false},
        {{}, false},
        {{"zul700_fetch.exe", "other.exe"}, true},
        {{"other.exe", "zul_joltmaker.exe"}, true},
    };
    for (const TCase &c : Cases) {
        TJoltekFixture f;
        for (const QString &s : c.Names)
            f.Creator(s);
        Load(f);
        EXPECT_EQ(EventList.ValidCreator, c.bValid) << c.Names.size();
    }
}

TEST_F(Parse, StartTime)
{
    TJoltekFixture f;
    f.StartRaw(8766.5).StartRaw(9000.25);
    Load(f);
    // The stored field reads as 36526 less than the value the reader reports. With two start
    // blocks the later one wins: 9000.25 + 36526 = 45526.25.
    EXPECT_EQ(EventList.StartTime, 9000.25 + 36526);

    TJoltekFixture g;
    g.Start(45398.75);
    Load(g);
    EXPECT_EQ(EventList.StartTime, 45398.75);

    // Without a start-time block the value from before stays.
    TJoltekFixture h;
    h.Creator("zul700_fetch.exe");
    h.Save(Path());
    // ResetSharedState runs first and the start time is set after it, so the parse starts from
    // 44000 and has no start-time block to replace it.
    ResetSharedState();
    EventList.StartTime = 44000;
    ParseShared(Path(), {}, {});
    EXPECT_EQ(EventList.StartTime, 44000);
}

TEST_F(Parse, MissionBlock)
{
    // Mission(m, 60) writes a mission block cut short after its first 60 bytes. The parse still
    // finishes, with bValid false but with the ID it had already read.
    const TMissionData m = TJoltekFixture::SampleMission();
    TJoltekFixture Full, Cut;
    Full.Mission(m);
    Cut.Mission(m, 60);

    EXPECT_EQ(Load(Full).wParam, READFILE_FINISHED);
    EXPECT_TRUE(MissionData.bValid);
    EXPECT_EQ(MissionData.sID, m.sID);
    EXPECT_EQ(MissionData.tb_meas_rate, 60);

    EXPECT_EQ(Load(Cut).wParam, READFILE_FINISHED);
    EXPECT_FALSE(MissionData.bValid);
    EXPECT_EQ(MissionData.sID, m.sID);

    // The flags are cleared by the parse itself, not only by the window.
    MissionData.bValid = true;
    EventList.ValidCreator = true;
    TJoltekFixture Refused;
    // A header with a signature the reader refuses. Both flags were set to true just before, so
    // reading false afterwards shows the parse cleared them.
    Refused.Header("brennadix");
    Refused.Save(Dir.Path("refused.joltek"));
    ParseShared(Dir.Path("refused.joltek"), {}, {});
    EXPECT_FALSE(MissionData.bValid);
    EXPECT_FALSE(EventList.ValidCreator);
}

// Blocks of type 0 after the header, 3, 0xFFFF and 7 are passed over without failing, whatever
// their payload. Only the one data block counts for progress.
TEST_F(Parse, OtherBlockTypesAreSkipped)
{
    TJoltekFixture f;
    f.Block(0, QByteArray(15, '\0'))
        .Block(3, "xyz")
        .Block(0xFFFF, QByteArray(100, '\xFF'))
        .Channels({"L"})
        .Block(7, "1")
        .Row(0.1, {1});
    const TParseResult r = Load(f);
    EXPECT_EQ(r.wParam, READFILE_FINISHED);
    EXPECT_EQ(r.Progress, std::vector<int>{1});
    EXPECT_EQ(Channel("L")->Count(), 1);
}

// The shock event gives 1000 samples, and the 777 named rows give Temperature (channel 0) 777
// values. Each list's capacity is expected to equal its count after the parse.
TEST_F(Parse, ListsAreCompactAfterTheParse)
{
    TJoltekFixture f;
    f.Channels({"ACC x", "ACC y", "ACC z", "T"}).ShockEvent(0.1, 1000, 5).Separator(0.2);
    for (int i = 0; i < 777; ++i)
        f.NamedRow(0.3 + i * 1e-3, {{"T", 20}});
    Load(f);
    ASSERT_EQ(EventList.Count(), 1);
    EXPECT_EQ(EventList[0].Capacity(), 1000);
    EXPECT_EQ(SensorList[0].Capacity(), 777);
}

TEST_F(Parse, ShockEventHelperRows)
{
    TJoltekFixture f;
    // The axes are listed in reverse and after T, so the values must be placed by column name. The
    // rows carry no temperature, so that channel stays empty.
    f.Channels({"T", "ACC z", "ACC y", "ACC x"}).ShockEvent(0.1, 50, 10.0);
    Load(f);
    ASSERT_EQ(EventList.Count(), 1);
    ASSERT_EQ(EventList[0].Count(), 50);
    for (int i : {0, 17, 49}) {
        const auto v = TJoltekFixture::DampedSample(i, 50, 10.0);
        const TEventValue &s = EventList[0][i];
        EXPECT_EQ(s.xvalue, v[0]);
        EXPECT_EQ(s.yvalue, v[1]);
        EXPECT_EQ(s.zvalue, v[2]);
        // Samples are 0.000625 s apart; dividing by 86400 turns that into days before the
        // conversion to milliseconds.
        EXPECT_EQ(s.time, Ms(0.1 + i * 0.000625 / 86400.0));
    }
    EXPECT_EQ(Channel("Temperature")->Count(), 0);
}

// The failure table, one case per situation.
TEST_F(Parse, Outcomes)
{
    struct TCase {
        const char *sName;
        std::function<void(const QString &)> Make;
        int wParam;
        qint64 lParam;
        bool bValidCreator;
    };
    // Writes a complete file that starts with an accepted creator block, followed by whatever
    // blocks the case adds.
    const auto Fixture = [](std::function<void(TJoltekFixture &)> Build) {
        return [Build](const QString &sPath) {
            TJoltekFixture f;
            f.Creator("zul700_fetch.exe");
            Build(f);
            f.Save(sPath);
        };
    };
    // Writes the bytes as they are, with no header and no compression.
    const auto Bytes = [](QByteArray b) {
        return [b](const QString &sPath) { TJoltekFixture::WriteFile(sPath, b); };
    };
    // A whole compressed file, used to build a copy cut short by six bytes.
    const QByteArray Good = [] {
        TJoltekFixture f;
        f.Creator("zul700_fetch.exe").Channels({"L"}).Row(0.1, {1});
        return f.Compressed();
    }();
    // Only a missing file, a folder, and a header whose text runs past its block fail, all with
    // ERR_FILE_OPEN. An empty file, text that is not zlib, a stream with no block, and a refused
    // header all finish with nothing loaded. A compressed stream that is cut, or a cut mission
    // block, still finishes with its creator read.
    const TCase Cases[] = {
        {"good file", Fixture([](TJoltekFixture &) {}), READFILE_FINISHED, 0, true},
        {"missing file", [](const QString &) {}, READFILE_FAILED, ERR_FILE_OPEN, false},
        {"folder instead of a file", [](const QString &s) { QDir().mkpath(s); }, READFILE_FAILED,
         ERR_FILE_OPEN, false},
        {"empty file", Bytes(QByteArray()), READFILE_FINISHED, 0, false},
        {"not a zlib stream", Bytes("just some text"), READFILE_FINISHED, 0, false},
        {"no block at all", Bytes(TJoltekFixture::Compress(QByteArray())), READFILE_FINISHED, 0,
         false},
        {"first block not a header",
         Fixture([](TJoltekFixture &f) { f.HeaderBlock(1, QByteArray(15, 'x')); }),
         READFILE_FINISHED, 0, false},
        {"header of 16 bytes", Fixture([](TJoltekFixture &f) {
             f.HeaderBlock(0, TJoltekFixture::StringPayload("BRENNADIX") + QByteArray(5, '\0'));
         }),
         READFILE_FINISHED, 0, false},
        {"other signature", Fixture([](TJoltekFixture &f) { f.Header("ZENNADIXB"); }),
         READFILE_FINISHED, 0, false},
        {"second signature", Fixture([](TJoltekFixture &f) { f.Header("QUORVELIN"); }),
         READFILE_FINISHED, 0, true},
        {"header text longer than its block", Fixture([](TJoltekFixture &f) {
             f.HeaderBlock(0, QByteArray("\x0E\0BRENNADIX\1\0\0\0", 15));
         }),
         READFILE_FAILED, ERR_FILE_OPEN, false},
        {"compressed data cut", Bytes(Good.left(Good.size() - 6)), READFILE_FINISHED, 0, true},
        {"mission block cut",
         Fixture([](TJoltekFixture &f) { f.Mission(TJoltekFixture::SampleMission(), 30); }),
         READFILE_FINISHED, 0, true},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        // Each case gets a fresh folder, so "missing file" really finds no file.
        TTempDir d;
        const QString sPath = d.Path("case.joltek");
        c.Make(sPath);
        const TParseResult r = ParseNow(sPath);
        EXPECT_EQ(r.wParam, c.wParam);
        EXPECT_EQ(r.lParam, c.lParam);
        EXPECT_EQ(EventList.ValidCreator, c.bValidCreator);
        if (c.wParam == READFILE_FAILED && c.lParam) {
            // The reader's own codes carry no text, but for why the system opens no file.
            const std::string name = c.sName;
            EXPECT_EQ(sLastError, name == "missing file"               ? "No such file or directory"
                                  : name == "folder instead of a file" ? "It is not a regular file."
                                                                       : "");
        }
    }
}

TEST_F(Parse, StopRequestEndsTheParseBeforeTheNextBlock)
{
    TJoltekFixture f;
    // RowsPerBlock(1) puts each of the ten rows in its own data block.
    f.Creator("zul700_fetch.exe").Channels({"L"}).RowsPerBlock(1);
    for (int i = 0; i < 10; ++i)
        f.Row(0.1 * i, {float(i)});
    f.Save(Path());
    // Blocks after the header: creator, channel list, then ten data blocks.
    for (int iStopAt : {1, 2, 3, 7, 12}) {
        SCOPED_TRACE(iStopAt);
        ResetSharedState();
        // iAsked must equal iStopAt, which shows the callback is not asked again after it returns
        // true.
        int iAsked = 0;
        std::vector<int> Progress;
        const TReadFileOutcome o = ParseShared(
            Path(), [&] { return ++iAsked == iStopAt; }, [&](int n) { Progress.push_back(n); });
        EXPECT_EQ(o.wParam, READFILE_FAILED);
        EXPECT_EQ(o.lParam, ERR_READ_TERMINATED);
        EXPECT_TRUE(sLastError.isEmpty());
        EXPECT_EQ(iAsked, iStopAt);
        const int iData = std::max(0, iStopAt - 3);
        EXPECT_EQ(int(Progress.size()), iData);
        EXPECT_EQ(Channel("L") ? Channel("L")->Count() : 0, iData);
    }
}

TEST_F(Parse, OtherErrorsFailWithCodeZero)
{
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe").Channels({"L"}).RowsPerBlock(1).Row(0.1, {1}).Row(0.2, {2});
    f.Save(Path());

    ResetSharedState();
    // Memory running out while the second data block starts.
    TReadFileOutcome o = ParseShared(Path(), {}, [](int n) {
        if (n == 2)
            throw std::bad_alloc();
    });
    EXPECT_EQ(o.wParam, READFILE_FAILED);
    EXPECT_EQ(o.lParam, 0);
    EXPECT_EQ(sLastError, QString("std::bad_alloc"));
    EXPECT_EQ(Channel("L")->Count(), 1);

    ResetSharedState();
    // A thrown value that is not a standard exception also fails with code 0 and still leaves some
    // error text.
    o = ParseShared(Path(), {}, [](int) { throw 42; });
    EXPECT_EQ(o.wParam, READFILE_FAILED);
    EXPECT_EQ(o.lParam, 0);
    EXPECT_FALSE(sLastError.isEmpty());
}
