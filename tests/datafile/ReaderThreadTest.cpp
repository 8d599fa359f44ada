// The reader as a thread: the messages a window receives, the thread freeing itself, and
// the stop request.
#include "DatafileTestUtil.h"
#include "ReaderRun.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{

// Three rows per block. Every fifth row (i % 5 == 4) is a separator, so two blocks give six rows
// and two events, and six blocks give eighteen rows and four events.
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

// The event dispatcher of a stand-in window's thread that keeps the reader in step with the
// window: until StopLockstep, a thread that posts to the window waits until the window has
// handled what it posted, so that the window's answer reaches the reader before its next
// block. A window that does not answer within ten seconds ends the waiting.
class TLockstepDispatcher : public QAbstractEventDispatcher
{
public:
    // Set on the window's thread: from here on, posts no longer wait.
    void StopLockstep()
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        FLockstep = false;
        // Wakes any poster that is waiting in wakeUp, so it returns without waiting to be served.
        FChanged.notify_all();
    }

    // Records the window's thread, so that posts made from that thread never wait on themselves,
    // which would never end.
    void startingUp() override
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        FOwner = std::this_thread::get_id();
    }

    // The wake count is read before delivering, so posts that arrive during delivery are marked
    // served only on a later pass. Clearing FInterrupted first keeps an old interrupt from cutting
    // the next wait short. When the caller allows waiting, the method waits for a new post, an
    // interrupt, or the nearest timer, and then delivers again.
    bool processEvents(QEventLoop::ProcessEventsFlags Flags) override
    {
        quint64 iWakes;
        {
            const std::lock_guard<std::mutex> Lock(FLock);
            FOwner = std::this_thread::get_id();
            FInterrupted = false;
            iWakes = FWakes;
        }
        Deliver(iWakes);
        if (!(Flags & QEventLoop::WaitForMoreEvents))
            return true;
        {
            std::unique_lock<std::mutex> Lock(FLock);
            const auto Ready = [&] { return FWakes != iWakes || FInterrupted; };
            if (FTimers.empty())
                FChanged.wait(Lock, Ready);
            else
                FChanged.wait_for(Lock, std::chrono::milliseconds(NextTimerMs()), Ready);
            iWakes = FWakes;
        }
        Deliver(iWakes);
        return true;
    }

    // Every post takes a ticket. A poster on another thread waits until Deliver has served its
    // ticket or lockstep has ended. For example, the reader's first progress post takes ticket 1
    // and waits until the window's handler has run and FServed is at least 1. If ten seconds pass
    // first, lockstep is switched off for good, so later posts do not wait either.
    void wakeUp() override
    {
        std::unique_lock<std::mutex> Lock(FLock);
        const quint64 iTicket = ++FWakes;
        FChanged.notify_all();
        if (!FLockstep || std::this_thread::get_id() == FOwner)
            return;
        if (!FChanged.wait_for(Lock, std::chrono::seconds(10),
                               [&] { return FServed >= iTicket || !FLockstep; }))
            FLockstep = false;
    }

    // Ends a wait in processEvents without counting as a post.
    void interrupt() override
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        FInterrupted = true;
        FChanged.notify_all();
    }

    // Timers, for the event loop's guard against a run without end.
    void registerTimer(int iId, qint64 iInterval, Qt::TimerType Type, QObject *pObject) override
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        // The deadline starts now and is renewed in Deliver each time the timer fires.
        FTimers[iId] = {iInterval, Type, pObject, QDeadlineTimer(iInterval)};
    }
    bool unregisterTimer(int iId) override
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        return FTimers.erase(iId) > 0;
    }
    bool unregisterTimers(QObject *pObject) override
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        const auto iBefore = FTimers.size();
        // std::erase_if on a std::map needs C++20.
        std::erase_if(FTimers, [pObject](const auto &t) { return t.second.pObject == pObject; });
        return FTimers.size() != iBefore;
    }
    QList<TimerInfo> registeredTimers(QObject *pObject) const override
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        QList<TimerInfo> List;
        for (const auto &[iId, t] : FTimers)
            if (t.pObject == pObject)
                List.append(TimerInfo(iId, int(t.iInterval), t.Type));
        return List;
    }
    int remainingTime(int iId) override
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        const auto it = FTimers.find(iId);
        // Returns -1 for an id that has no timer.
        return it == FTimers.end() ? -1 : int(it->second.Due.remainingTime());
    }
    // No sockets are watched here.
    void registerSocketNotifier(QSocketNotifier *) override {}
    void unregisterSocketNotifier(QSocketNotifier *) override {}

private:
    struct TTimer {
        qint64 iInterval;
        Qt::TimerType Type;
        QObject *pObject;
        QDeadlineTimer Due;
    };

    // The posted events, then the timers that are due; the posts up to iWakes count as
    // handled afterwards.
    void Deliver(quint64 iWakes)
    {
        QCoreApplication::sendPostedEvents();
        // Due timers are collected under the lock and sent after it is released. A timer handler
        // may register or unregister timers, which takes the lock again, and std::mutex cannot be
        // locked twice by one thread.
        std::vector<std::pair<int, QObject *>> Due;
        {
            const std::lock_guard<std::mutex> Lock(FLock);
            for (auto &[iId, t] : FTimers)
                if (t.Due.hasExpired()) {
                    Due.emplace_back(iId, t.pObject);
                    t.Due = QDeadlineTimer(t.iInterval);
                }
        }
        for (const auto &[iId, pObject] : Due) {
            QTimerEvent Event(iId);
            QCoreApplication::sendEvent(pObject, &Event);
        }
        const std::lock_guard<std::mutex> Lock(FLock);
        // max keeps FServed from going back if a pass runs with an older snapshot.
        FServed = std::max(FServed, iWakes);
        FChanged.notify_all();
    }

    qint64 NextTimerMs() const
    {
        qint64 iMs = std::numeric_limits<qint64>::max();
        for (const auto &Timer : FTimers)
            iMs = std::min(iMs, Timer.second.Due.remainingTime());
        // Overdue timers give 0, so the wait returns at once instead of being given a negative
        // time.
        return std::max<qint64>(iMs, 0);
    }

    // Mutable so that the const registeredTimers can still lock it.
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    std::thread::id FOwner;
    std::map<int, TTimer> FTimers;
    // FWakes is the last ticket handed out, and FServed is the highest ticket whose posts have
    // been delivered.
    quint64 FWakes = 0, FServed = 0;
    bool FInterrupted = false;
    bool FLockstep = true;
};

} // namespace

TEST(ReaderThread, ProgressPerDataBlockThenOneFinalMessage)
{
    TTempDir d;
    const TJoltekFixture f = Blocks(6);
    f.Save(d.Path("a.joltek"));
    // The comma operator runs the synchronous parse first and then copies the model it leaves, for
    // comparison with the threaded run.
    const TModelCopy Expected = (ParseNow(d.Path("a.joltek")), TModelCopy::Take());

    // The threaded run must start from the same cleared state as the synchronous parse.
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
    // The message handler must run on the test's own thread, not on the reader thread.
    EXPECT_EQ(pReceiverThread, QThread::currentThread());
    EXPECT_EQ(TModelCopy::Take(), Expected);
}

TEST(ReaderThread, FailuresArriveAsTheFinalMessage)
{
    TTempDir d;
    TJoltekFixture Cut;
    // The 14-byte data block holds one whole row of one column and then two more bytes, which ends
    // the read with a stream error. It still counts as the second data block for progress.
    Cut.Channels({"L"}).Row(0.1, {1}).Block(8, QByteArray(14, '\0'));
    Cut.Save(d.Path("cut.joltek"));
    TJoltekFixture Refused;
    // This signature differs from the accepted one only in the case of its last letter. The file
    // is refused before its creator block is read, so ValidCreator stays false.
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
    // Twenty runs one after another. Each reader thread must have freed itself, and each run must
    // parse the same file to the same two events.
    for (int i = 0; i < 20; ++i) {
        ResetSharedState();
        const TReaderRun Run = RunReaderThread(d.Path("a.joltek"));
        ASSERT_TRUE(Run.bFinal && Run.bThreadGone);
        EXPECT_EQ(Run.Final().wParam, READFILE_FINISHED);
        EXPECT_EQ(EventList.Count(), 2);
    }
}

// A recording of many incompressible data blocks: the window asks the reader to stop at the
// first one. The window's thread keeps the reader in step with it, so the request always
// arrives while the reader is at its first block, however the threads are scheduled.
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
    // Leaves out the header, creator and channel-list blocks, as in the stop test of the parser
    // tests.
    const int iDataBlocks = int(f.BlockEnds().size()) - 3;
    TTempDir d;
    f.Save(d.Path("large.joltek"));
    ASSERT_GT(QFileInfo(d.Path("large.joltek")).size(), 10000000);

    TReaderRun Run;
    // setEventDispatcher hands the dispatcher to the window thread, which owns it from then on.
    auto *pDispatcher = new TLockstepDispatcher;
    const std::unique_ptr<QThread> Window(QThread::create([&] {
        Run = RunReaderThread(d.Path("large.joltek"), 60000,
                              [&](TReadFileThread &Thread, const TReaderMessage &m) {
                                  // The stop request is made on the first progress message, and
                                  // lockstep ends right after, so the reader's remaining posts do
                                  // not wait for the window.
                                  if (m.wParam == READFILE_PROGRESS && m.lParam == 1) {
                                      Thread.requestInterruption();
                                      pDispatcher->StopLockstep();
                                  }
                              });
    }));
    // Qt requires the dispatcher to be set before the thread starts.
    Window->setEventDispatcher(pDispatcher);
    Window->start();
    ASSERT_TRUE(Window->wait());
    ASSERT_TRUE(Run.bFinal);
    EXPECT_TRUE(Run.bThreadGone);
    EXPECT_EQ(Run.Final().wParam, READFILE_FAILED);
    EXPECT_EQ(Run.Final().lParam, ERR_READ_TERMINATED);
    EXPECT_GE(Run.ProgressCount(), 1);
    // Fewer progress messages than data blocks shows that the reader stopped before the end of the
    // file.
    EXPECT_LT(Run.ProgressCount(), iDataBlocks);
    EXPECT_EQ(Run.Messages.back().wParam, READFILE_FAILED); // nothing after the final one
    EXPECT_TRUE(sLastError.isEmpty());
}
