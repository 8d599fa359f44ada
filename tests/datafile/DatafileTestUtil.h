/*
 * Gives the data file tests a synchronous way to run the file reader and a way to snapshot the
 * decoded global model. ParseNow resets the shared state and then calls ParseShared. ParseShared
 * moves the global event and sensor lists into a local recording, along with copies of the mission
 * data and acceleration flags. It runs TReadFileThread::ParseFile on that recording and hands it
 * back through AdoptRecording. TModelCopy::Take then reads those same globals into plain vectors,
 * and its operator== compares two snapshots bit for bit so that NaN patterns and signed zeros
 * count.
 */
#pragma once
// Helpers shared by the data file tests: a synchronous parse, and a copy of the decoded
// model that can be compared as a whole.
#include "JoltekFixture.h"
#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uChannels.h"
#include "uReadFileThread.h"
#include "uRecording.h"

#include <bit>
#include <cstring>
#include <ostream>
#include <vector>

// Outcome of ParseNow: wParam and lParam are copied from the reader's outcome, and Progress holds
// what the progress callback received.
struct TParseResult {
    int wParam;
    qint64 lParam;
    std::vector<int> Progress; // every progress value, in order
};

// Runs the reader's body on the shared model as it stands (moved into the reader's own
// recording and taken back afterwards), so that the tests read the result where the
// window finds it.
inline TReadFileOutcome ParseShared(const QString &sPath,
                                    const std::function<bool()> &StopRequested,
                                    const std::function<void(int)> &Progress)
{
    // Rec takes the global lists by move and takes copies of the mission block and axis flags, so
    // the parse continues from whatever the shared model held; AdoptRecording must follow for the
    // result to reach the globals.
    TRecording Rec;
    Rec.Events = std::move(EventList);
    Rec.Sensors = std::move(SensorList);
    Rec.Mission = MissionData;
    Rec.bAccXPresent = bAccXPresent;
    Rec.bAccYPresent = bAccYPresent;
    Rec.bAccZPresent = bAccZPresent;
    const TReadFileOutcome o = TReadFileThread::ParseFile(sPath, Rec, StopRequested, Progress);
    // Runs after ParseFile returns, whatever outcome it reports, so the recording is handed back
    // on failures too.
    AdoptRecording(std::move(Rec));
    return o;
}

// Clears the shared state as the window does before a load, then runs the reader's body.
inline TParseResult ParseNow(const QString &sPath)
{
    ResetSharedState();
    // Value-initialised, so wParam and lParam start at zero and Progress starts empty before the
    // parse.
    TParseResult r{};
    // An empty StopRequested is passed, and the lambda appends each progress value in the order
    // the reader reports it.
    const TReadFileOutcome o = ParseShared(sPath, {}, [&](int n) { r.Progress.push_back(n); });
    r.wParam = o.wParam;
    r.lParam = o.lParam;
    return r;
}

inline quint32 BitsOf(float f)
{
    // The raw bit pattern lets comparisons tell -0.0f from 0.0f and one NaN pattern from another,
    // which == on floats cannot.
    return std::bit_cast<quint32>(f);
}

// Equal as stored, NaN patterns included.
inline bool SameSample(const TEventValue &a, const TEventValue &b)
{
    // time is compared as the 64 bits of a double and the three axes as 32-bit patterns.
    return std::bit_cast<quint64>(a.time) == std::bit_cast<quint64>(b.time) &&
           BitsOf(a.xvalue) == BitsOf(b.xvalue) && BitsOf(a.yvalue) == BitsOf(b.yvalue) &&
           BitsOf(a.zvalue) == BitsOf(b.zvalue);
}

// Snapshot of the global model in plain vectors; samples are copied out, so later changes to the
// globals leave it untouched.
struct TModelCopy {
    struct TEv {
        int ID;
        quint32 Max, MaxSingle;
        QString MaxAxis;
        std::vector<TEventValue> Samples;
    };
    struct TCh {
        int ID;
        QString Name;
        std::vector<TSensorValue> Samples;
    };
    std::vector<TEv> Events;
    std::vector<TCh> Channels;
    bool ValidCreator = false;
    double StartTime = 0;
    bool bAcc[3] = {false, false, false};
    bool bMissionValid = false;

    // Walks EventList and SensorList in index order, copying each event's ID, peak bits, axis name
    // and samples and each channel's ID, name and samples, then the list-level flags.
    static TModelCopy Take()
    {
        TModelCopy m;
        for (int i = 0; i < EventList.Count(); ++i) {
            const TEvent &e = EventList[i];
            // Max and MaxSingle are kept as bit patterns so that the equality below is exact.
            TEv c{e.ID, BitsOf(e.Max), BitsOf(e.MaxSingle), e.MaxAxis, {}};
            c.Samples.assign(e.data(), e.data() + e.Count());
            m.Events.push_back(std::move(c));
        }
        for (int i = 0; i < SensorList.Count(); ++i) {
            const TSensor &s = SensorList[i];
            TCh c{s.ID, s.Name, {}};
            c.Samples.assign(s.data(), s.data() + s.Count());
            m.Channels.push_back(std::move(c));
        }
        m.ValidCreator = EventList.ValidCreator;
        m.StartTime = EventList.StartTime;
        m.bAcc[0] = bAccXPresent;
        m.bAcc[1] = bAccYPresent;
        m.bAcc[2] = bAccZPresent;
        m.bMissionValid = MissionData.bValid;
        return m;
    }

    bool operator==(const TModelCopy &o) const
    {
        // Sizes and list-level fields are checked first, so the element loops below can index both
        // sides with the same i.
        if (Events.size() != o.Events.size() || Channels.size() != o.Channels.size() ||
            ValidCreator != o.ValidCreator || StartTime != o.StartTime ||
            std::memcmp(bAcc, o.bAcc, sizeof bAcc) != 0 || bMissionValid != o.bMissionValid)
            return false;
        for (size_t i = 0; i < Events.size(); ++i) {
            const TEv &a = Events[i], &b = o.Events[i];
            if (a.ID != b.ID || a.Max != b.Max || a.MaxSingle != b.MaxSingle ||
                a.MaxAxis != b.MaxAxis || a.Samples.size() != b.Samples.size())
                return false;
            for (size_t k = 0; k < a.Samples.size(); ++k)
                if (!SameSample(a.Samples[k], b.Samples[k]))
                    return false;
        }
        for (size_t i = 0; i < Channels.size(); ++i) {
            const TCh &a = Channels[i], &b = o.Channels[i];
            if (a.ID != b.ID || a.Name != b.Name || a.Samples.size() != b.Samples.size())
                return false;
            // Only time and xvalue of each channel sample take part in the comparison.
            for (size_t k = 0; k < a.Samples.size(); ++k)
                if (std::bit_cast<quint64>(a.Samples[k].time) !=
                        std::bit_cast<quint64>(b.Samples[k].time) ||
                    BitsOf(a.Samples[k].xvalue) != BitsOf(b.Samples[k].xvalue))
                    return false;
        }
        return true;
    }

    // Prints counts and channel names only, not sample values, so a failed comparison shows where
    // the sizes differ.
    friend std::ostream &operator<<(std::ostream &os, const TModelCopy &m)
    {
        os << "{events " << m.Events.size() << " [";
        for (const TEv &e : m.Events)
            os << e.Samples.size() << ' ';
        os << "], channels [";
        for (const TCh &c : m.Channels)
            os << c.Name.toStdString() << ':' << c.Samples.size() << ' ';
        return os << "], creator " << m.ValidCreator << ", start " << m.StartTime << "}";
    }
};
