// Cut files: a recording cut anywhere in its compressed bytes or in its decompressed
// content delivers exactly the blocks that were complete, and nothing else.
#include "DatafileTestUtil.h"

#include <gtest/gtest.h>

namespace
{

// A small but complete recording with many short blocks of every kind.
TJoltekFixture Recording()
{
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe")
        .Start(45398.5)
        .Mission(TJoltekFixture::SampleMission())
        .Channels({"ACC x", "ACC y", "ACC z", "T", "RH", "A1"})
        .RowsPerBlock(7);
    double t = 0.01;
    for (int e = 0; e < 6; ++e) {
        if (e <= 3)
            f.NamedRow(t, {{"T", 20 + e}, {"RH", 40 + e}, {"A1", e}});
        else
            f.NamedRow(t, {{"T", 20 + e}});
        f.ShockEvent(t + 1e-4, 9 + 4 * e, 3.0 + e);
        t += 0.01;
        f.Separator(t);
        if (e == 3)
            f.Channels({"T", "ACC x", "ACC y", "ACC z"}); // a layout change half-way
    }
    f.EndBlock().Creator("other.exe");
    return f;
}

// The model the reader gives for a content cut right after its last complete block.
TModelCopy ExpectedForContent(const TJoltekFixture &f, qsizetype iDelivered, int &iDataBlocks)
{
    const QByteArray Content = f.Content();
    qsizetype iEnd = 0;
    iDataBlocks = 0;
    bool bHeader = true;
    for (qsizetype e : f.BlockEnds()) {
        if (e > iDelivered)
            break;
        if (!bHeader && Content[iEnd] == 8 && Content[iEnd + 1] == 0)
            ++iDataBlocks;
        bHeader = false;
        iEnd = e;
    }
    TTempDir d;
    TJoltekFixture::WriteFile(d.Path("ref.joltek"), TJoltekFixture::Compress(Content.left(iEnd)));
    ParseNow(d.Path("ref.joltek"));
    return TModelCopy::Take();
}

} // namespace

TEST(Truncation, CompressedBytes)
{
    const TJoltekFixture f = Recording();
    const QByteArray File = f.Compressed();
    const QByteArray Content = f.Content();
    ASSERT_GT(f.BlockEnds().size(), 20u);
    TTempDir d;
    const qsizetype iStep = std::max<qsizetype>(1, File.size() / 300);
    std::vector<qsizetype> Cuts;
    for (qsizetype n = 0; n < File.size(); n += iStep)
        Cuts.push_back(n);
    for (qsizetype n = std::max<qsizetype>(0, File.size() - 12); n <= File.size(); ++n)
        Cuts.push_back(n);

    for (qsizetype n : Cuts) {
        SCOPED_TRACE(n);
        const QByteArray Cut = File.left(n);
        TJoltekFixture::WriteFile(d.Path("cut.joltek"), Cut);
        const TParseResult r = ParseNow(d.Path("cut.joltek"));
        EXPECT_EQ(r.wParam, READFILE_FINISHED);
        const TModelCopy Got = TModelCopy::Take();

        int iDataBlocks = 0;
        const qsizetype iDelivered = TJoltekFixture::Inflate(Cut).size();
        ASSERT_EQ(Content.left(iDelivered), TJoltekFixture::Inflate(Cut));
        const TModelCopy Expected = ExpectedForContent(f, iDelivered, iDataBlocks);
        EXPECT_EQ(Got, Expected);
        EXPECT_EQ(int(r.Progress.size()), iDataBlocks);
    }
}

TEST(Truncation, DecompressedContent)
{
    const TJoltekFixture f = Recording();
    const QByteArray Content = f.Content();
    TTempDir d;
    const qsizetype iStep = std::max<qsizetype>(1, Content.size() / 600);
    std::vector<qsizetype> Cuts;
    for (qsizetype n = 0; n <= Content.size(); n += iStep)
        Cuts.push_back(n);
    // Every byte around a few block boundaries.
    for (size_t k : {size_t(0), size_t(3), f.BlockEnds().size() / 2, f.BlockEnds().size() - 1})
        for (qsizetype n = f.BlockEnds()[k] - 5; n <= f.BlockEnds()[k] + 5; ++n)
            if (n >= 0 && n <= Content.size())
                Cuts.push_back(n);

    for (qsizetype n : Cuts) {
        SCOPED_TRACE(n);
        f.SaveContentCut(d.Path("cut.joltek"), n);
        const TParseResult r = ParseNow(d.Path("cut.joltek"));
        EXPECT_EQ(r.wParam, READFILE_FINISHED);
        const TModelCopy Got = TModelCopy::Take();
        int iDataBlocks = 0;
        EXPECT_EQ(Got, ExpectedForContent(f, n, iDataBlocks));
        EXPECT_EQ(int(r.Progress.size()), iDataBlocks);
    }
}

TEST(Truncation, WholeFileMatchesTheRecording)
{
    // The reference of the sweeps: the uncut file gives everything that was written.
    const TJoltekFixture f = Recording();
    TTempDir d;
    f.Save(d.Path("all.joltek"));
    const TParseResult r = ParseNow(d.Path("all.joltek"));
    EXPECT_EQ(r.wParam, READFILE_FINISHED);
    ASSERT_EQ(EventList.Count(), 6);
    for (int e = 0; e < 6; ++e)
        EXPECT_EQ(EventList[e].Count(), 9 + 4 * e);
    EXPECT_TRUE(EventList.ValidCreator);
    EXPECT_TRUE(MissionData.bValid);
    ASSERT_EQ(SensorList.Count(), 4); // Temperature, RH, A1, then Temperature again
    EXPECT_EQ(SensorList[0].Count(), 6);
    EXPECT_EQ(SensorList[3].Count(), 2);
}

TEST(Truncation, GarbageAfterEveryCutNeverCrashes)
{
    // A cut stream continued by foreign bytes: reading stops somewhere, never hangs.
    const TJoltekFixture f = Recording();
    const QByteArray File = f.Compressed();
    TTempDir d;
    for (qsizetype n = 0; n < File.size(); n += std::max<qsizetype>(1, File.size() / 60)) {
        QByteArray Bad = File.left(n);
        for (int i = 0; i < 64; ++i)
            Bad.append(char((n * 31 + i * 17) & 0xFF));
        TJoltekFixture::WriteFile(d.Path("bad.joltek"), Bad);
        const TParseResult r = ParseNow(d.Path("bad.joltek"));
        EXPECT_TRUE(r.wParam == READFILE_FINISHED || r.wParam == READFILE_FAILED);
    }
}
