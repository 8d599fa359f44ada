// The recording model: peaks of an event, the event and channel lists, the mission block
// reader and the reset of the shared state.
#include "DatafileTestUtil.h"
#include "uDataFile1V0.h"
#include "uSystemMemory.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

// One row of the peak table: the samples are added in order, and Max, MaxSingle and MaxAxis are
// the values expected after the last one.
struct TPeakCase {
    const char *sName;
    std::vector<std::array<float, 3>> Samples;
    float fMax, fMaxSingle;
    const char *sAxis;
};

// Quiet NaN used as a sample component; the cases check that it neither sets a peak nor blocks
// one.
const float NaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(EventPeaks, Table)
{
    // Worked rows: (3,-3,0) gives magnitude sqrt(18), about 4.243, and axis peak 3, with X-pos
    // kept on the tie. Adding (0,-4,0) lifts MaxSingle to 4 and the axis to Y-neg, but its
    // magnitude 4 stays below sqrt(18). For (3,4,0) the magnitude 5 beats every axis, while
    // MaxSingle stays 4 on Y-pos.
    const TPeakCase Cases[] = {
        {"all zero", {{0, 0, 0}, {0, 0, 0}}, 0, 0, "None"},
        {"tie keeps the first axis", {{3, -3, 0}}, float(std::sqrt(18.0)), 3, "X-pos"},
        {"later larger sample wins", {{3, -3, 0}, {0, -4, 0}}, float(std::sqrt(18.0)), 4, "Y-neg"},
        {"one negative z", {{0, 0, -0.5f}}, 0.5f, 0.5f, "Z-neg"},
        {"magnitude above every axis", {{3, 4, 0}}, 5, 4, "Y-pos"},
        {"tie across samples keeps the earlier", {{0, 0, 2}, {-2, 0, 0}}, 2, 2, "Z-pos"},
        {"NaN component changes nothing", {{1, 0, 0}, {NaN, 0.5f, 0}}, 1, 1, "X-pos"},
        {"NaN beside a larger value", {{1, 0, 0}, {NaN, 9, 0}}, 9, 9, "Y-pos"},
        {"NaN first", {{NaN, NaN, NaN}}, 0, 0, "None"},
        {"negative zero is positive", {{-0.0f, 0, 0}, {0, 0, 0}}, 0, 0, "None"},
        {"x negative", {{-7, 1, 1}}, float(std::sqrt(51.0)), 7, "X-neg"},
    };
    for (const TPeakCase &c : Cases) {
        SCOPED_TRACE(c.sName);
        // A fresh event for each row, so no peak carries over between cases; t only numbers the
        // samples.
        TEvent e(0);
        double t = 0;
        for (const auto &s : c.Samples)
            e.AddValues(t++, s[0], s[1], s[2]);
        EXPECT_FLOAT_EQ(e.Max, c.fMax);
        EXPECT_FLOAT_EQ(e.MaxSingle, c.fMaxSingle);
        EXPECT_EQ(e.MaxAxis, QString::fromLatin1(c.sAxis));
        EXPECT_EQ(e.Count(), int(c.Samples.size()));
    }
}

TEST(EventPeaks, NaNIsStoredAsItCame)
{
    TEvent e(0);
    e.AddValues(5, NaN, 1, 2);
    ASSERT_EQ(e.Count(), 1);
    EXPECT_TRUE(std::isnan(e[0].xvalue));
    EXPECT_EQ(e[0].yvalue, 1);
    // GetStartTime is the time of the first sample, 5 here.
    EXPECT_EQ(e.GetStartTime(), 5);
}

TEST(EventPeaks, MagnitudeRoundsOnceToSingle)
{
    // sqrt(1 + 1 + 1) rounded straight to Single.
    TEvent e(0);
    e.AddValues(0, 1, 1, 1);
    // Compared with == rather than FLOAT_EQ: the peak must equal sqrt(3) taken in long double and
    // rounded once to float.
    EXPECT_EQ(e.Max, float(std::sqrt(3.0L)));
}

TEST(EventPeaks, MagnitudeJustAboveOrAtThePeak)
{
    // The peak 5 comes from the magnitude of (3, 4, 0); a later magnitude one unit in the
    // last place above it raises it, one that rounds to it leaves it.
    const struct {
        const char *sName;
        float x, y;
        float fMax;
    } Cases[] = {
        {"one ulp above", 3, 0x1.000002p+2f /* next float above 4 */, 0x1.400002p+2f},
        {"rounds to the peak", 0x1.7ffffep+1f /* next float below 3 */, 4, 5},
        {"equal", 4, 3, 5},
    };
    // Each case starts from peak 5 and MaxSingle 4; since every x given is at most 4, MaxSingle
    // ends as the larger of 4 and the new y.
    for (const auto &c : Cases) {
        SCOPED_TRACE(c.sName);
        TEvent e(0);
        e.AddValues(0, 3, 4, 0);
        e.AddValues(1, 0, c.x, c.y);
        EXPECT_EQ(e.Max, c.fMax);
        EXPECT_EQ(e.MaxSingle, std::max(4.0f, c.y));
    }
}

TEST(EventPeaks, PeakOfManyCloseSamplesMatchesTheRootOfEach)
{
    // Samples that wander around one level, so that many magnitudes land within a few units
    // in the last place of the peak so far: the peak is the largest of the per-sample roots.
    quint32 seed = 12345;
    // Linear congruential generator with a fixed seed, so every run repeats; the top 24 bits
    // divided by 2^24 give a float in [0, 1).
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24); // 0..1
    };
    for (int run = 0; run < 20; ++run) {
        TEvent e(0);
        float expected = 0;
        // level lies in [0.5, 20.5); x varies by about one part per million around it and y by
        // under 0.0005, so magnitudes crowd the running peak.
        const float level = 0.5f + 20 * next();
        for (int i = 0; i < 2000; ++i) {
            const float x = level * (1 + (next() - 0.5f) * 1e-6f);
            const float y = (next() - 0.5f) * 1e-3f;
            // Every seventh sample sets z to -x, which gives magnitudes near level times sqrt(2).
            const float z = i % 7 == 0 ? -x : y;
            e.AddValues(i, x, y, z);
            // Reference peak: each sample's root is taken in long double, rounded once to float
            // and weighed against the absolute components, keeping the largest so far.
            const long double m =
                std::sqrt((long double)x * x + (long double)y * y + (long double)z * z);
            expected = std::max({expected, std::fabs(x), std::fabs(y), std::fabs(z), float(m)});
        }
        EXPECT_EQ(e.Max, expected) << "run " << run;
    }
}

TEST(EventList, RowsNeedAnOpenedEvent)
{
    // Rows reach the list only through an event opened by NewEvent, and that event counts only
    // once its first row arrives.
    TEventList l;
    l.AddValues(1, 1, 1, 1);
    EXPECT_EQ(l.Count(), 0); // no event requested: the row is dropped
    l.NewEvent();
    l.NewEvent(); // twice still opens one event
    EXPECT_EQ(l.Count(), 0);
    l.AddValues(2, 1, 2, 3);
    l.AddValues(3, 1, 2, 3);
    l.NewEvent();
    l.AddValues(4, 4, 5, 6);
    ASSERT_EQ(l.Count(), 2);
    // IDs follow creation order from 0.
    EXPECT_EQ(l[0].ID, 0);
    EXPECT_EQ(l[0].Count(), 2);
    EXPECT_EQ(l[1].ID, 1);
    EXPECT_EQ(l[1].GetStartTime(), 4);
    // GetItem checks both ends of the range, throwing std::out_of_range for 2 and for -1 here.
    EXPECT_THROW(l.GetItem(2), std::out_of_range);
    EXPECT_THROW(l.GetItem(-1), std::out_of_range);
    EXPECT_THROW(l[0].GetItem(2), std::out_of_range);
}

TEST(EventList, EmptyEventStartsAtZero)
{
    // An event with no samples reports start 0 and axis None, whatever its ID.
    TEvent e(3);
    EXPECT_EQ(e.GetStartTime(), 0);
    EXPECT_EQ(e.MaxAxis, QString("None"));
}

TEST(SensorList, ValuesGoToTheLastChannel)
{
    // AddValues feeds the most recently added channel; earlier channels keep what they had.
    TSensorList l;
    l.AddValues(1, 1); // no channel yet: nothing
    EXPECT_EQ(l.Count(), 0);
    l.Add("Temperature");
    l.Add("RH");
    l.AddValues(2, 40);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0].Count(), 0);
    EXPECT_EQ(l[1].ID, 1);
    EXPECT_EQ(l[1].Count(), 1);
    EXPECT_EQ(l[1].GetItem(0).xvalue, 40);
    EXPECT_EQ(l[0].GetStartTime(), 0);
    // FindByName returns the address of the list's own channel, not a copy.
    EXPECT_EQ(l.FindByName("RH"), &l[1]);
    EXPECT_THROW(l[1].GetItem(1), std::out_of_range);
}

TEST(MissionBlock, FullBlockIsValid)
{
    // The title gets characters beyond ASCII to exercise the text decoding, and the operator is
    // empty.
    TMissionData In = TJoltekFixture::SampleMission();
    In.sTitle = QString::fromUtf8("Über € ‰");
    In.sOperator = ""; // an empty text reads back as one blank
    TDataFile b;
    const QByteArray p = TJoltekFixture::MissionPayload(In);
    b.WriteBytes(p.constData(), int(p.size()));
    b.SetPayloadPos(0);
    // Expected length: 74 bytes plus, for each text, two plus its length. The eight-character
    // title counts 8 and the empty operator only its 2.
    EXPECT_EQ(p.size(), 74 + (2 + 6) + (2 + 7) + (2 + 9) + (2 + 8) + 2);

    TMissionData Out;
    ReadMissionData(Out, b);
    EXPECT_TRUE(Out.bValid);
    EXPECT_EQ(Out.fileVersion, In.fileVersion);
    EXPECT_EQ(Out.version, In.version);
    EXPECT_EQ(Out.sZulType, In.sZulType);
    EXPECT_EQ(Out.sZulVersion, In.sZulVersion);
    EXPECT_EQ(Out.sID, In.sID);
    EXPECT_EQ(Out.sTitle, In.sTitle);
    EXPECT_EQ(Out.sOperator, QString(" "));
    EXPECT_EQ(Out.rec_starttime, In.rec_starttime);
    EXPECT_EQ(Out.rec_endtime, In.rec_endtime);
    EXPECT_EQ(Out.rec_ctrl, In.rec_ctrl);
    EXPECT_EQ(Out.options, In.options);
    EXPECT_EQ(Out.rec_startmode, In.rec_startmode);
    EXPECT_EQ(Out.rec_stopmode, In.rec_stopmode);
    EXPECT_EQ(Out.rtc_starttime, In.rtc_starttime);
    EXPECT_EQ(Out.rtc_stoptime, In.rtc_stoptime);
    EXPECT_EQ(Out.adxl_level_on, In.adxl_level_on);
    EXPECT_EQ(Out.adxl_level_off, In.adxl_level_off);
    EXPECT_EQ(Out.rec_fast_rate, In.rec_fast_rate);
    EXPECT_EQ(Out.buffer_pre_cnts, In.buffer_pre_cnts);
    EXPECT_EQ(Out.buffer_post_cnts, In.buffer_post_cnts);
    EXPECT_EQ(Out.rec_std_mask, In.rec_std_mask);
    EXPECT_EQ(Out.tb_meas_rate, In.tb_meas_rate);
}

TEST(MissionBlock, EveryShortPayloadLeavesItInvalid)
{
    const TMissionData In = TJoltekFixture::SampleMission();
    const QByteArray p = TJoltekFixture::MissionPayload(In);
    // Every length from 0 to one byte short of the full payload must leave bValid false, so no cut
    // point passes for a complete block.
    for (qsizetype n = 0; n < p.size(); ++n) {
        SCOPED_TRACE(n);
        TDataFile b;
        b.WriteBytes(p.constData(), int(n));
        b.SetPayloadPos(0);
        TMissionData Out;
        ReadMissionData(Out, b);
        EXPECT_FALSE(Out.bValid);
    }
}

TEST(MissionBlock, CutAfterTheOperatorKeepsTheTextsRead)
{
    TMissionData In = TJoltekFixture::SampleMission();
    const QByteArray p = TJoltekFixture::MissionPayload(In);
    // Cut right after the fifth text: the first 4 bytes plus five texts, the fixture's title
    // counting 13.
    const int iCut = 4 + (2 + 6) + (2 + 7) + (2 + 9) + (2 + 13) + (2 + 8);
    TDataFile b;
    b.WriteBytes(p.constData(), iCut);
    b.SetPayloadPos(0);
    TMissionData Out;
    // Sentinel: the reader stops before the fields after the texts, so 99 must survive.
    Out.rec_starttime = 99;
    ReadMissionData(Out, b);
    EXPECT_FALSE(Out.bValid);
    EXPECT_EQ(Out.sZulType, In.sZulType);
    EXPECT_EQ(Out.sOperator, In.sOperator);
    EXPECT_EQ(Out.rec_starttime, 99); // not reached
}

TEST(MissionBlock, ShortBlockKeepsAnEarlierValidFlag)
{
    TDataFile b;
    // A single word is too short for a block, and the reader leaves bValid as it found it instead
    // of clearing it.
    b.WriteWord(1);
    b.SetPayloadPos(0);
    TMissionData Out;
    Out.bValid = true;
    ReadMissionData(Out, b);
    EXPECT_TRUE(Out.bValid);
}

TEST(SharedState, ResetPutsEverythingBack)
{
    // Dirties each piece of shared state that the reset is then checked to restore.
    EventList.NewEvent();
    EventList.AddValues(1, 1, 1, 1);
    EventList.StartTime = 5;
    EventList.ValidCreator = true;
    SensorList.Add("L").AddValues(1, 2);
    MissionData.bValid = true;
    MissionData.sID = "x";
    sLastError = "boom";
    bAccXPresent = bTempPresent = bUIBusy = true;
    sCurrentFileName = "a.joltek";
    VisibleEventIDs = {1, 2};
    iSelectedEventID = 4;

    ResetSharedState();
    EXPECT_EQ(EventList.Count(), 0);
    EXPECT_EQ(EventList.StartTime, 0);
    EXPECT_FALSE(EventList.ValidCreator);
    EXPECT_EQ(SensorList.Count(), 0);
    EXPECT_FALSE(MissionData.bValid);
    EXPECT_TRUE(MissionData.sID.isEmpty());
    EXPECT_TRUE(sLastError.isEmpty());
    EXPECT_FALSE(bAccXPresent || bTempPresent || bUIBusy);
    EXPECT_EQ(sCurrentFileName, QString("None"));
    EXPECT_TRUE(VisibleEventIDs.isEmpty());
    EXPECT_EQ(iSelectedEventID, 0);
    // A row after the reset needs a new event again.
    EventList.AddValues(1, 1, 1, 1);
    EXPECT_EQ(EventList.Count(), 0);
}

TEST(SampleArray, GrowsShrinksCopiesAndMoves)
{
    TSampleArray<TSensorValue> a;
    EXPECT_TRUE(a.empty());
    // A thousand pushes force regrowth; capacity may exceed size until shrink_to_fit trims it to
    // exactly 1000.
    for (int i = 0; i < 1000; ++i)
        a.push_back({double(i), float(i) / 2});
    EXPECT_EQ(a.size(), 1000u);
    EXPECT_GE(a.capacity(), 1000u);
    a.shrink_to_fit();
    EXPECT_EQ(a.capacity(), 1000u);
    EXPECT_EQ(a[999].xvalue, 499.5f);

    TSampleArray<TSensorValue> b(a);
    EXPECT_EQ(b.size(), 1000u);
    // Copy construction gets a buffer of its own.
    EXPECT_NE(b.data(), a.data());
    EXPECT_EQ(b.back().time, 999.0);

    TSampleArray<TSensorValue> c(std::move(a));
    EXPECT_EQ(c.size(), 1000u);
    // The moved-from array is left with size 0 and a null buffer.
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(), nullptr);

    b = c; // copy onto a filled array
    c.clear();
    c.shrink_to_fit();
    EXPECT_EQ(c.capacity(), 0u);
    EXPECT_EQ(b.size(), 1000u);
    // Moving an empty array onto a filled one leaves the target empty.
    b = std::move(c);
    EXPECT_TRUE(b.empty());
}

TEST(SampleArray, EventsKeepTheirSamplesWhenCopied)
{
    TEvent e(4);
    e.AddValues(1, 1, 2, 3);
    e.AddValues(2, -5, 0, 0);
    // Copying an event copies its peaks and axis name along with its samples, into a separate
    // buffer.
    const TEvent Copy = e;
    EXPECT_EQ(Copy.Count(), 2);
    EXPECT_EQ(Copy.MaxAxis, QString("X-neg"));
    EXPECT_EQ(Copy[1].xvalue, -5.0f);
    EXPECT_NE(Copy.data(), e.data());
}

TEST(SampleArray, CrossesIntoPagesOfItsOwnAndBack)
{
    // 16-byte samples: 65,536 of them make the megabyte from which an array takes pages of
    // its own.
    struct TStep {
        const char *sName;
        size_t iSize;
        bool bLarge;
    };
    // Steps are cumulative on one array: i carries over, so each step pushes only the difference.
    // 65,537 samples are 1,048,592 bytes, 16 past the megabyte.
    const TStep Steps[] = {
        {"below", 1000, false},
        {"past the megabyte", 65537, true},
        {"well beyond", 300000, true},
    };
    TSampleArray<TSensorValue> a;
    size_t i = 0;
    for (const TStep &s : Steps) {
        SCOPED_TRACE(s.sName);
        for (; i < s.iSize; ++i)
            a.push_back({double(i), float(i) * 0.25f});
        EXPECT_EQ(a.large(), s.bLarge);
        EXPECT_EQ(a.size(), s.iSize);
        EXPECT_EQ(a[0].xvalue, 0.0f);
        EXPECT_EQ(a[999].time, 999.0);
        EXPECT_EQ(a.back().xvalue, float(s.iSize - 1) * 0.25f);
    }
    a.shrink_to_fit();
    // shrink_to_fit trims to the exact count and stays large, since 300,000 samples are 4,800,000
    // bytes.
    EXPECT_EQ(a.capacity(), 300000u);
    EXPECT_TRUE(a.large());
    EXPECT_EQ(a[299999].xvalue, 74999.75f);

    // A copy of a large array is large as well.
    TSampleArray<TSensorValue> copy(a);
    EXPECT_TRUE(copy.large());
    EXPECT_EQ(copy[123456].time, 123456.0);

    // Shrunk far below the megabyte, the samples go back to the heap.
    a.clear();
    for (int k = 0; k < 10; ++k)
        a.push_back({double(k), 1.5f});
    // Ten samples after clear and shrink_to_fit go back to a heap buffer of exactly 10.
    a.shrink_to_fit();
    EXPECT_FALSE(a.large());
    EXPECT_EQ(a.capacity(), 10u);
    EXPECT_EQ(a[9].time, 9.0);

    TSampleArray<TSensorValue> moved(std::move(copy));
    EXPECT_TRUE(moved.large());
    // The moved-from array no longer reports large.
    EXPECT_FALSE(copy.large());
    EXPECT_EQ(moved[299999].time, 299999.0);
    moved = std::move(a);
    EXPECT_FALSE(moved.large());
    EXPECT_EQ(moved.size(), 10u);
}

TEST(SystemMemory, LargeBlocksKeepTheirBytesWhenResized)
{
    // LargeBlockSize rounds up to whole pages: 0 stays 0, 1 gives one page, and one byte past a
    // page gives two.
    EXPECT_GE(LargeBlockSize(1), 1u);
    EXPECT_EQ(LargeBlockSize(0), 0u);
    const size_t iPage = LargeBlockSize(1);
    EXPECT_EQ(LargeBlockSize(iPage + 1), 2 * iPage);

    auto *p = static_cast<unsigned char *>(AllocateLargeBlock(3000));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 3000; ++i)
        p[i] = static_cast<unsigned char>(i * 7);
    // The block grows to 8 MiB, shrinks to 5000, grows to 64 MiB and returns to 3000, and the
    // first 3000 bytes must survive each step. old tracks the current size for the next resize and
    // for FreeLargeBlock.
    const size_t sizes[] = {8u << 20, 5000, 64u << 20, 3000};
    size_t old = 3000;
    for (size_t n : sizes) {
        SCOPED_TRACE(n);
        auto *q = static_cast<unsigned char *>(ResizeLargeBlock(p, old, n));
        ASSERT_NE(q, nullptr);
        p = q;
        old = n;
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[2999], static_cast<unsigned char>(2999 * 7));
        // Writing the last byte checks that the whole requested size can be used.
        p[n - 1] = 1; // the whole new size is usable
    }
    FreeLargeBlock(p, old);
    FreeLargeBlock(nullptr, 100); // nothing to do
    ReturnFreedMemory();
}

TEST(EventList, EventsShareOneStoreInTheirOrder)
{
    TEventList l;
    // The zero-size event never appears, which leaves three events holding 3, 5 and 1 samples;
    // times are 100 times the event index plus the row.
    const int Sizes[] = {3, 0, 5, 1};
    for (int e = 0; e < 4; ++e) {
        l.NewEvent();
        for (int i = 0; i < Sizes[e]; ++i)
            l.AddValues(100 * e + i, float(e), float(i), 1);
    }
    // The empty event never got a row, so it was never made.
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[0].Count(), 3);
    EXPECT_EQ(l[1].Count(), 5);
    EXPECT_EQ(l[2].Count(), 1);
    // Samples of consecutive events sit back to back in one buffer: the second starts 3 samples
    // after the first, the third 5 after the second.
    EXPECT_EQ(l[1].data(), l[0].data() + 3);
    EXPECT_EQ(l[2].data(), l[1].data() + 5);
    EXPECT_EQ(l[1][4].time, 204.0);
    EXPECT_EQ(l[2].GetStartTime(), 300.0);
    // Compact keeps the samples readable and leaves the middle event's capacity at exactly its 5
    // samples.
    l.Compact();
    EXPECT_EQ(l[1][4].yvalue, 4.0f);
    EXPECT_EQ(l[1].Capacity(), 5);

    // Moved, the events still find their samples.
    TEventList moved = std::move(l);
    EXPECT_EQ(moved[2][0].time, 300.0);
    EXPECT_EQ(moved[0].GetItem(2).yvalue, 2.0f);
}

TEST(EventList, AnEarlierEventGrowsWithoutTouchingTheNext)
{
    TEventList l;
    l.NewEvent();
    l.AddValues(1, 1, 0, 0);
    l.AddValues(2, 2, 0, 0);
    l.NewEvent();
    l.AddValues(10, 0, 3, 0);

    // Appending to an event that is not the last: (0,0,-6) becomes its third sample and its peak,
    // while the next event's one sample stays as it was.
    l[0].AddValues(4, 0, 0, -6);
    ASSERT_EQ(l[0].Count(), 3);
    EXPECT_EQ(l[0][0].xvalue, 1.0f);
    EXPECT_EQ(l[0][2].zvalue, -6.0f);
    EXPECT_EQ(l[0].Max, 6.0f);
    EXPECT_EQ(l[0].MaxAxis, QString("Z-neg"));
    ASSERT_EQ(l[1].Count(), 1);
    EXPECT_EQ(l[1][0].yvalue, 3.0f);

    // The last event keeps growing where it is.
    l.AddValues(11, 0, 4, 0);
    ASSERT_EQ(l[1].Count(), 2);
    EXPECT_EQ(l[1][1].time, 11.0);
    EXPECT_EQ(l[0][2].time, 4.0);
}

TEST(EventList, CopiesOfEventsAreTheirOwn)
{
    TEventList l;
    l.NewEvent();
    l.AddValues(1, 1, 2, 3);
    // A TEvent copied out of the list has its own buffer, so growing the copy leaves the list's
    // event at one sample.
    TEvent copy = l[0];
    copy.AddValues(2, 9, 0, 0);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Max, 9.0f);
    EXPECT_NE(copy.data(), l[0].data());
    // The list's event did not grow with its copy.
    ASSERT_EQ(l[0].Count(), 1);
    l.AddValues(3, 0, 0, 1);
    EXPECT_EQ(l[0].Count(), 2);
    EXPECT_EQ(l[0][1].time, 3.0);
    EXPECT_EQ(copy[1].time, 2.0);

    // Assignment replaces ID 7 with the source's 0 along with the samples.
    TEvent assigned(7);
    assigned = l[0];
    EXPECT_EQ(assigned.ID, 0);
    EXPECT_EQ(assigned.Count(), 2);
    EXPECT_EQ(assigned[1].zvalue, 1.0f);
    // Clearing the list after the assignment leaves the assigned event's samples readable.
    l.Clear();
    EXPECT_EQ(assigned[0].xvalue, 1.0f);
}
