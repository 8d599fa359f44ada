// The reader as a thread: the messages a window receives, the thread freeing itself, and
// the stop request.
#include "DatafileTestUtil.h"
#include "ReaderRun.h"

#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

namespace
{

TJoltekFixture Blocks(int iDataBlocks)
{
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe").Start(45000).Channels({"ACC x", "ACC y", "ACC z", "T"});
    f.RowsPerBlock(3);
    for (int i = 0; i < iDataBlocks * 3; ++i) {
        if (i % 5 == 4)
            f.Separator(0.001 * i);
        else
            f.Row(0.001 * i, {1.0 + i, 2, 3, 20});
    }
    return f;
}

} // namespace

TEST(ReaderThread, ProgressPerDataBlockThenOneFinalMessage)
{
    TTempDir d;
    const TJoltekFixture f = Blocks(6);
    f.Save(d.Path("a.joltek"));
    const TModelCopy Expected = (ParseNow(d.Path("a.joltek")), TModelCopy::Take());

    ResetSharedState();
    QThread *pReceiverThread = nullptr;
    const TReaderRun Run =
        RunReaderThread(d.Path("a.joltek"), 60000, [&](TReadFileThread &, const TReaderMessage &) {
            pReceiverThread = QThread::currentThread();
        });
    ASSERT_TRUE(Run.bFinal);
    EXPECT_TRUE(Run.bThreadGone);
    ASSERT_EQ(Run.Messages.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Run.Messages[size_t(i)].wParam, READFILE_PROGRESS);
        EXPECT_EQ(Run.Messages[size_t(i)].lParam, i + 1);
    }
    EXPECT_EQ(Run.Messages.back().wParam, READFILE_FINISHED);
    EXPECT_EQ(Run.Messages.back().lParam, 0);
    EXPECT_EQ(pReceiverThread, QThread::currentThread());
    EXPECT_EQ(TModelCopy::Take(), Expected);
}

TEST(ReaderThread, FailuresArriveAsTheFinalMessage)
{
    TTempDir d;
    TJoltekFixture Cut;
    Cut.Channels({"L"}).Row(0.1, {1}).Block(8, QByteArray(14, '\0'));
    Cut.Save(d.Path("cut.joltek"));
    TJoltekFixture Refused;
    Refused.Header("QUORVELIn").Creator("zul700_fetch.exe");
    Refused.Save(d.Path("refused.joltek"));

    struct TCase {
        QString sFile;
        TReaderMessage Final;
        int iProgress;
        const char *sLastError;
    };
    const TCase Cases[] = {
        {d.Path("missing.joltek"),
         {READFILE_FAILED, ERR_FILE_OPEN},
         0,
         "No such file or directory"},
        {d.Path("cut.joltek"), {READFILE_FAILED, 0}, 2, "Stream read error"},
        {d.Path("refused.joltek"), {READFILE_FINISHED, 0}, 0, ""},
    };
    for (const TCase &c : Cases) {
        SCOPED_TRACE(c.sFile.toStdString());
        ResetSharedState();
        const TReaderRun Run = RunReaderThread(c.sFile);
        ASSERT_TRUE(Run.bFinal);
        EXPECT_TRUE(Run.bThreadGone);
        EXPECT_EQ(Run.Messages.back().wParam, c.Final.wParam);
        EXPECT_EQ(Run.Messages.back().lParam, c.Final.lParam);
        EXPECT_EQ(Run.ProgressCount(), c.iProgress);
        EXPECT_EQ(Run.LastProgress(), c.iProgress);
        EXPECT_EQ(sLastError, QString(c.sLastError));
        EXPECT_FALSE(EventList.ValidCreator);
    }
}

TEST(ReaderThread, ReadersOneAfterAnother)
{
    TTempDir d;
    Blocks(2).Save(d.Path("a.joltek"));
    for (int i = 0; i < 20; ++i) {
        ResetSharedState();
        const TReaderRun Run = RunReaderThread(d.Path("a.joltek"));
        ASSERT_TRUE(Run.bFinal && Run.bThreadGone);
        EXPECT_EQ(Run.Final().wParam, READFILE_FINISHED);
        EXPECT_EQ(EventList.Count(), 2);
    }
}

// A recording of many incompressible data blocks: the window asks the reader to stop at the
// first one, long before the read could end.
TEST(ReaderThread, StopRequestWhileReading)
{
    std::mt19937 Rnd(11);
    TJoltekFixture f;
    f.Creator("zul700_fetch.exe").Channels({"ACC x", "ACC y", "ACC z", "T", "RH", "L"});
    for (int i = 0; i < 400000; ++i) {
        std::vector<TCell> Row;
        for (int k = 0; k < 6; ++k)
            Row.push_back(TCell::Raw(Rnd() & 0x3FFFFFFF)); // incompressible, never a marker
        f.Row(1e-6 * i, Row);
    }
    const int iDataBlocks = int(f.BlockEnds().size()) - 3;
    TTempDir d;
    f.Save(d.Path("large.joltek"));
    ASSERT_GT(QFileInfo(d.Path("large.joltek")).size(), 10000000);

    const TReaderRun Run = RunReaderThread(d.Path("large.joltek"), 60000,
                                           [&](TReadFileThread &Thread, const TReaderMessage &m) {
                                               if (m.wParam == READFILE_PROGRESS && m.lParam == 1)
                                                   Thread.requestInterruption();
                                           });
    ASSERT_TRUE(Run.bFinal);
    EXPECT_TRUE(Run.bThreadGone);
    EXPECT_EQ(Run.Final().wParam, READFILE_FAILED);
    EXPECT_EQ(Run.Final().lParam, ERR_READ_TERMINATED);
    EXPECT_GE(Run.ProgressCount(), 1);
    EXPECT_LT(Run.ProgressCount(), iDataBlocks);
    EXPECT_EQ(Run.Messages.back().wParam, READFILE_FAILED); // nothing after the final one
    EXPECT_TRUE(sLastError.isEmpty());
}
