// Files that break off or name absurd channel lists: the reader keeps what came before a
// break and says so, and refuses a channel list no logger could write.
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
    for (int i = 0; i < 2000; ++i)
        f.Row(0.0001 * (i + 1), {double(i)});
    f.EndBlock();
    return f;
}

struct TRead {
    TReadFileOutcome Outcome;
    bool bBrokenOff;
    int iLightValues;
    int iChannels;
};

TRead ReadFile(const QString &sPath)
{
    TRecording Rec;
    TRead r;
    r.Outcome = TReadFileThread::ParseFile(sPath, Rec, {}, {});
    r.bBrokenOff = Rec.bDataBrokenOff;
    const TSensor *light = Rec.Sensors.FindByName(QStringLiteral("L"));
    r.iLightValues = light ? light->Count() : 0;
    r.iChannels = Rec.Sensors.Count();
    return r;
}

} // namespace

TEST(DamagedFile, BreakIsReportedAndTheDataBeforeItKept)
{
    const TJoltekFixture f = LightRecording();
    const QByteArray compressed = f.Compressed();
    const QByteArray content = f.Content();
    // Block ends: header, creator, channel list, then the data blocks.
    const qsizetype afterFiftyBlocks = f.BlockEnds()[52];

    struct TCase {
        const char *sName;
        std::function<QByteArray()> Bytes;
        bool bBrokenOff;
        int iMinValues, iMaxValues; // light values kept
    };
    const TCase Cases[] = {
        {"whole file", [&] { return compressed; }, false, 2000, 2000},
        {"compressed bytes cut in the middle",
         [&] { return compressed.left(compressed.size() / 2); }, true, 1, 1999},
        {"compressed bytes overwritten in the middle",
         [&] {
             QByteArray b = compressed;
             for (qsizetype i = b.size() / 2; i < b.size() / 2 + 16; ++i)
                 b[i] = char(0xFF);
             return b;
         },
         true, 1, 1999},
        {"stream ends inside a data block",
         [&] { return TJoltekFixture::Compress(content.left(afterFiftyBlocks + 30)); }, true,
         500, 500},
        {"stream ends inside a block's size",
         [&] { return TJoltekFixture::Compress(content.left(afterFiftyBlocks + 3)); }, true, 500,
         500},
        {"stream ends after a whole block",
         [&] { return TJoltekFixture::Compress(content.left(afterFiftyBlocks)); }, false, 500,
         500},
        {"empty block in the middle",
         [&] {
             return TJoltekFixture::Compress(content.left(afterFiftyBlocks) +
                                             QByteArray("\x08\x00\x00\x00", 4) +
                                             content.mid(afterFiftyBlocks));
         },
         true, 500, 500},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TTempDir d;
        const QString path = d.Path("case.joltek");
        TJoltekFixture::WriteFile(path, c.Bytes());
        const TRead r = ReadFile(path);
        EXPECT_EQ(r.Outcome.wParam, READFILE_FINISHED);
        EXPECT_EQ(r.bBrokenOff, c.bBrokenOff);
        EXPECT_GE(r.iLightValues, c.iMinValues);
        EXPECT_LE(r.iLightValues, c.iMaxValues);
    }
}

TEST(DamagedFile, ChannelListsAreCapped)
{
    const auto names = [](int n) { return QStringList(n, QStringLiteral("L")); };
    struct TCase {
        const char *sName;
        std::function<void(TJoltekFixture &)> Build;
        int wParam;
        qint64 lParam;
        int iChannels;
    };
    const TCase Cases[] = {
        {"1,024 channels in one list", [&](TJoltekFixture &f) { f.Channels(names(1024)); },
         READFILE_FINISHED, 0, 1024},
        {"1,025 channels in one list", [&](TJoltekFixture &f) { f.Channels(names(1025)); },
         READFILE_FAILED, ERR_TOO_MANY_CHANNELS, 0},
        {"two lists of 600", [&](TJoltekFixture &f) { f.Channels(names(600)).Channels(names(600)); },
         READFILE_FAILED, ERR_TOO_MANY_CHANNELS, 0},
        {"unknown names count too",
         [&](TJoltekFixture &f) {
             f.Channels(QStringList(1000, QStringLiteral("??"))).Channels(names(30));
         },
         READFILE_FAILED, ERR_TOO_MANY_CHANNELS, 0},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        TTempDir d;
        TJoltekFixture f;
        f.Creator("zul700_fetch.exe");
        c.Build(f);
        f.Save(d.Path("case.joltek"));
        const TRead r = ReadFile(d.Path("case.joltek"));
        EXPECT_EQ(r.Outcome.wParam, c.wParam);
        EXPECT_EQ(r.Outcome.lParam, c.lParam);
        if (c.wParam == READFILE_FINISHED)
            EXPECT_EQ(r.iChannels, c.iChannels);
        else
            EXPECT_LE(r.iChannels, 1024);
    }
}

TEST(DamagedFile, HostileChannelListsEndTheReadAtOnce)
{
    // Forty full channel lists: 800,000 channels if they were all made.
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe");
    for (int i = 0; i < 40; ++i)
        f.Channels(QStringList(20000, QStringLiteral("L")));
    TTempDir d;
    f.Save(d.Path("hostile.joltek"));

    QElapsedTimer clock;
    clock.start();
    const TRead r = ReadFile(d.Path("hostile.joltek"));
    EXPECT_EQ(r.Outcome.wParam, READFILE_FAILED);
    EXPECT_EQ(r.Outcome.lParam, ERR_TOO_MANY_CHANNELS);
    EXPECT_LE(r.iChannels, 1024);
    EXPECT_LT(clock.elapsed(), 5000);
}
