// Files that break off or name absurd channel lists: the reader keeps what came before a
// break and says so, loads channel lists a logger repeats, and refuses a file that would
// make it keep more than any recording holds.
#include "DatafileTestUtil.h"

#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// 2,000 light values in 200 data blocks of ten rows.
TJoltekFixture LightRecording()
{
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe").Channels({"L"}).RowsPerBlock(10);
    // Times start at 0.0001 and rise by 0.0001 per row, and each value equals its row index, so
    // the last row carries 1999.0 at time 0.2.
    for (int i = 0; i < 2000; ++i)
        f.Row(0.0001 * (i + 1), {double(i)});
    f.EndBlock();
    return f;
}

// What one read reports: the reader's outcome, whether it flagged a break, how many values the
// channel "L" holds, and how many channels were made.
struct TRead {
    TReadFileOutcome Outcome;
    bool bBrokenOff;
    int iLightValues;
    int iChannels;
};

// Parses the file with empty further arguments and copies out only the figures the damage cases
// compare.
TRead ReadFile(const QString &sPath)
{
    TRecording Rec;
    TRead r;
    r.Outcome = TReadFileThread::ParseFile(sPath, Rec, {}, {});
    r.bBrokenOff = Rec.bDataBrokenOff;
    // The lookup may find nothing when the read stopped before any channel list, and the count is
    // then taken as 0 rather than dereferencing a null pointer.
    const TSensor *light = Rec.Sensors.FindByName(QStringLiteral("L"));
    r.iLightValues = light ? light->Count() : 0;
    r.iChannels = Rec.Sensors.Count();
    return r;
}

} // namespace

TEST(DamagedFile, BreakIsReportedAndTheDataBeforeItKept)
{
    const TJoltekFixture f = LightRecording();
    // The compressed bytes serve the cases that damage the file as stored, and the inflated
    // content serves the cases that cut the block sequence and compress it again.
    const QByteArray compressed = f.Compressed();
    const QByteArray content = f.Content();
    // Block ends: header, creator, channel list, then the data blocks.
    const qsizetype afterFiftyBlocks = f.BlockEnds()[52];

    // Bytes is a function, so each case builds its own file when its turn comes. The kept values
    // are a range because the point at which the decoder gives up inside damaged compressed bytes
    // is not pinned down.
    struct TCase {
        const char *sName;
        std::function<QByteArray()> Bytes;
        bool bBrokenOff;
        int iMinValues, iMaxValues; // light values kept
    };
    // Indices 0 to 2 of BlockEnds are the three leading blocks and 3 to 52 the first fifty data
    // blocks, so every cut at afterFiftyBlocks keeps 50 × 10 = 500 values. Thirty bytes past that
    // end lie inside the next block, and three bytes cover its type word and one byte of its size
    // word.
    const TCase Cases[] = {
        {"whole file", [&] { return compressed; }, false, 2000, 2000},
        {"compressed bytes cut in the middle",
         [&] { return compressed.left(compressed.size() / 2); }, true, 1, 1999},
        {"compressed bytes overwritten in the middle",
         [&] {
             QByteArray b = compressed;
             // Sixteen bytes from the middle are overwritten with 0xFF. The decoder may stop
             // anywhere around there, so only "some but not all" of the 2,000 values is required.
             for (qsizetype i = b.size() / 2; i < b.size() / 2 + 16; ++i)
                 b[i] = char(0xFF);
             return b;
         },
         true, 1, 1999},
        {"stream ends inside a data block",
         [&] { return TJoltekFixture::Compress(content.left(afterFiftyBlocks + 30)); }, true, 500,
         500},
        {"stream ends inside a block's size",
         [&] { return TJoltekFixture::Compress(content.left(afterFiftyBlocks + 3)); }, true, 500,
         500},
        {"stream ends after a whole block",
         [&] { return TJoltekFixture::Compress(content.left(afterFiftyBlocks)); }, false, 500, 500},
        {"empty block in the middle",
         [&] {
             // The inserted head is type 8 with size 0. A size word of 0 ends the block sequence,
             // so the 150 blocks behind it are never read and the read counts as broken off.
             return TJoltekFixture::Compress(content.left(afterFiftyBlocks) +
                                             QByteArray("\x08\x00\x00\x00", 4) +
                                             content.mid(afterFiftyBlocks));
         },
         true, 500, 500},
    };
    // Each case gets a temporary folder of its own, so no file is left over from the case before.
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TTempDir d;
        const QString path = d.Path("case.joltek");
        // WriteFile stores the bytes as given; only the cases that cut the content compress again,
        // through Compress.
        TJoltekFixture::WriteFile(path, c.Bytes());
        const TRead r = ReadFile(path);
        // Damage never turns the read into a failure: it still finishes, and only bDataBrokenOff
        // and the value count show what was lost.
        EXPECT_EQ(r.Outcome.wParam, READFILE_FINISHED);
        EXPECT_EQ(r.bBrokenOff, c.bBrokenOff);
        EXPECT_GE(r.iLightValues, c.iMinValues);
        EXPECT_LE(r.iLightValues, c.iMaxValues);
    }
}

// A logger that writes its channel list again before each data segment: every listing
// makes channels of its own, and each row reaches every channel of its kind made so far.
TEST(ChannelLists, RepeatedBeforeEachSegmentLoad)
{
    // Fifteen names, three of them acceleration names, which make no channel but feed one shared
    // event list.
    const QStringList Names = {"ACC x", "ACC y", "ACC z",  "T",  "T(RH)", "T(p)", "RH", "L",
                               "p",     "BAT",   "Marker", "A1", "A2",    "A3",   "A4"};
    constexpr int Segments = 120, RowsPerSegment = 3;
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe");
    double t = 0;
    // The whole channel list is written again before each of the 120 segments, as the logger does.
    for (int s = 0; s < Segments; ++s) {
        f.Channels(Names);
        // Time rises by 1e-6 per row across segment borders, so the rows of all segments stay in
        // order.
        for (int r = 0; r < RowsPerSegment; ++r, t += 1e-6) {
            // Every cell in segment s holds s, so a channel's first value shows which segment its
            // list came from.
            std::vector<TCell> Row(size_t(Names.size()), TCell(double(s)));
            f.Row(t, Row);
        }
    }
    TTempDir d;
    f.Save(d.Path("segments.joltek"));
    TRecording Rec;
    const TReadFileOutcome r = TReadFileThread::ParseFile(d.Path("segments.joltek"), Rec, {}, {});
    EXPECT_EQ(r.wParam, READFILE_FINISHED);
    EXPECT_EQ(r.lParam, 0);
    // Each listing makes 15 − 3 = 12 channels because the acceleration names make none, which
    // gives 120 × 12 = 1,440 channels.
    ASSERT_EQ(Rec.Sensors.Count(), Segments * 12);
    // The first channel list's temperature got every row, the last one its own segment's.
    EXPECT_EQ(Rec.Sensors[0].Name, "Temperature");
    // The first listing's temperature exists from the first row on and so receives all 120 × 3 =
    // 360 rows.
    EXPECT_EQ(Rec.Sensors[0].Count(), Segments * RowsPerSegment);
    // The last listing's channels start at index 119 × 12 = 1,428, and its temperature is the
    // first of them.
    const int iLastT = (Segments - 1) * 12;
    EXPECT_EQ(Rec.Sensors[iLastT].Name, "Temperature");
    EXPECT_EQ(Rec.Sensors[iLastT].Count(), RowsPerSegment);
    // Its first value is 119.0, the index of the last segment, so it took no row from an earlier
    // segment.
    EXPECT_EQ(Rec.Sensors[iLastT][0].xvalue, float(Segments - 1));
    // The acceleration columns of all listings end in one event list, which holds all 360 rows.
    ASSERT_EQ(Rec.Events.Count(), 1);
    EXPECT_EQ(Rec.Events[0].Count(), Segments * RowsPerSegment);
}

TEST(ChannelLists, TheReaderKeepsWithinItsLimits)
{
    // Makes a list of n copies of one name, "L" unless another name is given.
    const auto names = [](int n, const char *s = "L") { return QStringList(n, QString(s)); };
    // Appends n rows of iColumns cells, every cell 1.0, at times 1e-6 apart.
    const auto rows = [](TJoltekFixture &f, int n, int iColumns) {
        for (int i = 0; i < n; ++i)
            f.Row(1e-6 * i, std::vector<TCell>(size_t(iColumns), TCell(1.0)));
    };
    // Limits is given as {100, 1000}: at most 100 channels, matching iMaxChannels at the end of
    // the loop, and 1,000 samples, as the expected messages state.
    struct TCase {
        const char *sName;
        std::function<void(TJoltekFixture &)> Build;
        TReadLimits Limits;
        int wParam;
        qint64 lParam;
        const char *sLastError;
    };
    const TCase Cases[] = {
        {"channels up to the limit",
         [&](TJoltekFixture &f) { f.Channels(names(50)).Channels(names(50)); },
         {100, 1000},
         READFILE_FINISHED,
         0,
         ""},
        {"one channel more",
         [&](TJoltekFixture &f) { f.Channels(names(50)).Channels(names(51)); },
         {100, 1000},
         READFILE_FAILED,
         ERR_TOO_MANY_CHANNELS,
         "Its channel lists create more than 100 channels."},
        {"unknown and acceleration names make no channel",
         [&](TJoltekFixture &f) {
             // Ten thousand names that make no channel come before 100 that do, so only the last
             // list counts toward the limit of 100.
             f.Channels(names(5000, "??")).Channels(names(5000, "ACC x")).Channels(names(100));
         },
         {100, 1000},
         READFILE_FINISHED,
         0,
         ""},
        {"samples up to the limit",
         [&](TJoltekFixture &f) {
             f.Channels(names(10));
             // Ten channels × 100 rows = 1,000 samples, exactly the limit.
             rows(f, 100, 10);
         },
         {100, 1000},
         READFILE_FINISHED,
         0,
         ""},
        {"one row more",
         [&](TJoltekFixture &f) {
             f.Channels(names(10));
             // Ten channels × 101 rows = 1,010 samples, ten over the limit.
             rows(f, 101, 10);
         },
         {100, 1000},
         READFILE_FAILED,
         ERR_TOO_MANY_SAMPLES,
         "Its data rows hold more than 1,000 samples."},
        {"event samples count too",
         [&](TJoltekFixture &f) {
             f.Channels({"ACC x", "ACC y", "ACC z"});
             // These names make no channel, yet 1,001 rows of them still break the 1,000-sample
             // limit.
             rows(f, 1001, 3);
         },
         {100, 1000},
         READFILE_FAILED,
         ERR_TOO_MANY_SAMPLES,
         "Its data rows hold more than 1,000 samples."},
        {"rows without values store nothing",
         [&](TJoltekFixture &f) {
             f.Channels(names(100));
             // If empty cells were stored, 2,000 rows × 100 cells would be 200,000 samples. The
             // case expects none of them to count.
             for (int i = 0; i < 2000; ++i)
                 f.Row(1e-6 * i, std::vector<TCell>(100, TCell::NoValue()));
         },
         {100, 1000},
         READFILE_FINISHED,
         0,
         ""},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TTempDir d;
        TJoltekFixture f;
        // The creator block is written before the case's own blocks, as in every other fixture
        // here.
        f.Creator("zul700_fetch.exe");
        c.Build(f);
        f.Save(d.Path("case.joltek"));
        TRecording Rec;
        const TReadFileOutcome r =
            TReadFileThread::ParseFile(d.Path("case.joltek"), Rec, {}, {}, c.Limits);
        EXPECT_EQ(r.wParam, c.wParam);
        EXPECT_EQ(r.lParam, c.lParam);
        // The message names the limit with a thousands separator, as in "1,000", and stays empty
        // when the read finishes.
        EXPECT_EQ(Rec.sLastError, QString(c.sLastError));
        // Even a refused read must not keep more channels than the limit allows.
        EXPECT_LE(Rec.Sensors.Count(), c.Limits.iMaxChannels);
    }
}

TEST(ChannelLists, HostileListsEndTheReadAtOnce)
{
    // Forty full channel lists: 800,000 channels if they were all made.
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe");
    // Forty lists of 20,000 names each: 40 × 20,000 = 800,000 channels against the default limit
    // of 100,000 that the message names.
    for (int i = 0; i < 40; ++i)
        f.Channels(QStringList(20000, QStringLiteral("L")));
    TTempDir d;
    f.Save(d.Path("hostile.joltek"));

    QElapsedTimer clock;
    clock.start();
    TRecording Rec;
    const TReadFileOutcome r = TReadFileThread::ParseFile(d.Path("hostile.joltek"), Rec, {}, {});
    EXPECT_EQ(r.wParam, READFILE_FAILED);
    EXPECT_EQ(r.lParam, ERR_TOO_MANY_CHANNELS);
    EXPECT_EQ(Rec.sLastError, "Its channel lists create more than 100,000 channels.");
    // The channels kept from the lists before the refusal must still stay within
    // MAX_FILE_CHANNELS.
    EXPECT_LE(Rec.Sensors.Count(), MAX_FILE_CHANNELS);
    // The 5,000 ms bound holds only if the read stops at the list that crosses the limit, rather
    // than building all 800,000 channels first.
    EXPECT_LT(clock.elapsed(), 5000);
}
