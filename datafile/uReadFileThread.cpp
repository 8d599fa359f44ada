#include "uReadFileThread.h"

#include "uDataFile1V0.h"
#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uGlobalSharedVariables.h"
#include "uMissionData.h"
#include "uOtherSensors.h"
#include "uSingleMarkers.h"

#include <QCoreApplication>
#include <array>
#include <bit>

namespace
{

// Value slots of the fifteen channels the reader knows, plus one that swallows the
// columns of unknown channels.
enum : quint8 {
    SLOT_X,
    SLOT_Y,
    SLOT_Z,
    SLOT_T,
    SLOT_TRH,
    SLOT_TP,
    SLOT_RH,
    SLOT_L,
    SLOT_P,
    SLOT_BAT,
    SLOT_MARKER,
    SLOT_A1,
    SLOT_A2,
    SLOT_A3,
    SLOT_A4,
    SLOT_UNUSED,
    SLOT_COUNT
};

struct TKnownChannel {
    const char *sFileName; // name in the channel list
    const char *sName;     // the channel's display name
    quint8 iSlot;
};

constexpr TKnownChannel KnownChannels[] = {
    {"T", "Temperature", SLOT_T},
    {"T(RH)", "Temperature RH", SLOT_TRH},
    {"T(p)", "Temperature p", SLOT_TP},
    {"RH", "RH", SLOT_RH},
    {"L", "L", SLOT_L},
    {"p", "Pressure", SLOT_P},
    {"BAT", "Battery", SLOT_BAT},
    {"Marker", "Marker", SLOT_MARKER},
    {"A1", "A1", SLOT_A1},
    {"A2", "A2", SLOT_A2},
    {"A3", "A3", SLOT_A3},
    {"A4", "A4", SLOT_A4},
};

bool IsAcceptedCreator(const QByteArray &sName)
{
    return sName == "zul_joltmaker.exe" || sName == "zul700_fetch.exe" ||
           sName == "zulslot_fetch.exe (joltek)";
}

// The decoding state of one file: the current column layout and the raw bits of the
// current row per channel.
class TZulParser
{
public:
    TZulParser()
    {
        FSlots.fill(SINGLE_NO_VALUE);
        FHasColumn.fill(false);
    }

    void ChannelList(TDataFile &DataFile);
    void DataRows(TDataFile &DataFile);

private:
    struct TDispatch {
        TSensor *Sensor;
        quint8 iSlot;
        bool bAnalog; // analog inputs drop every NaN, the others only the two markers
    };

    void RebuildDispatch();
    void HandleRow(double t);

    std::array<quint32, SLOT_COUNT> FSlots;
    std::array<bool, SLOT_COUNT> FHasColumn;
    std::vector<quint8> FColumnSlot;
    std::vector<TDispatch> FDispatch;
    bool FSeenData = false;
};

void TZulParser::ChannelList(TDataFile &DataFile)
{
    FColumnSlot.clear();
    FSlots.fill(SINGLE_NO_VALUE);
    FHasColumn.fill(false);
    FDispatch.clear();

    while (DataFile.BlockPos() + 1 < DataFile.BlockSize()) {
        const QByteArray sName = DataFile.ReadString();
        quint8 iSlot = SLOT_UNUSED;
        if (sName == "ACC x") {
            iSlot = SLOT_X;
            bAccXPresent = true;
        } else if (sName == "ACC y") {
            iSlot = SLOT_Y;
            bAccYPresent = true;
        } else if (sName == "ACC z") {
            iSlot = SLOT_Z;
            bAccZPresent = true;
        } else {
            for (const TKnownChannel &k : KnownChannels)
                if (sName == k.sFileName) {
                    iSlot = k.iSlot;
                    SensorList.Add(QString::fromLatin1(k.sName));
                    break;
                }
        }
        if (iSlot != SLOT_UNUSED) {
            // A name listed twice: the later column wins.
            for (quint8 &s : FColumnSlot)
                if (s == iSlot)
                    s = SLOT_UNUSED;
            FHasColumn[iSlot] = true;
        }
        FColumnSlot.push_back(iSlot);
    }
    RebuildDispatch();
}

void TZulParser::RebuildDispatch()
{
    FDispatch.clear();
    // Every channel of the list takes the value of its kind, channels of an earlier list
    // too; a kind without a column never has a value, so it needs no entry.
    for (int i = 0; i < SensorList.Count(); ++i) {
        TSensor &s = SensorList[i];
        for (const TKnownChannel &k : KnownChannels)
            if (s.Name == QLatin1String(k.sName)) {
                if (FHasColumn[k.iSlot])
                    FDispatch.push_back({&s, k.iSlot, k.iSlot >= SLOT_A1 && k.iSlot <= SLOT_A4});
                break;
            }
    }
}

void TZulParser::DataRows(TDataFile &DataFile)
{
    if (!FSeenData) {
        FSeenData = true;
        EventList.NewEvent();
    }
    const uchar *p = DataFile.PayloadData();
    const int iSize = DataFile.PayloadSize();
    const int iColumns = int(FColumnSlot.size());
    const int iRowBytes = 8 + 4 * iColumns;
    const quint8 *pSlotOf = FColumnSlot.data();
    int iPos = DataFile.PayloadPos();

    while (iPos + 1 < iSize) {
        double t;
        if (iSize - iPos >= iRowBytes) {
            std::memcpy(&t, p + iPos, 8);
            if (!IsValidDayOffset(t))
                return;
            const uchar *c = p + iPos + 8;
            for (int i = 0; i < iColumns; ++i)
                std::memcpy(&FSlots[pSlotOf[i]], c + 4 * i, 4);
            iPos += iRowBytes;
        } else {
            // The payload ends inside this row: read it value by value so that the read
            // error comes where the data ends.
            DataFile.SetPayloadPos(iPos);
            t = DataFile.ReadDouble();
            if (!IsValidDayOffset(t))
                return;
            for (int i = 0; i < iColumns; ++i)
                FSlots[pSlotOf[i]] = quint32(DataFile.ReadLongint());
            iPos = DataFile.PayloadPos();
        }
        HandleRow(t);
    }
}

void TZulParser::HandleRow(double t)
{
    const double tms = DayOffsetToMs(t);
    const int kx = SingleMarkerKind(FSlots[SLOT_X]);
    const int ky = SingleMarkerKind(FSlots[SLOT_Y]);
    const int kz = SingleMarkerKind(FSlots[SLOT_Z]);
    if (kx == 2 || ky == 2 || kz == 2)
        EventList.NewEvent();
    else if ((kx | ky | kz) == 0)
        EventList.AddValues(tms, std::bit_cast<float>(FSlots[SLOT_X]),
                            std::bit_cast<float>(FSlots[SLOT_Y]),
                            std::bit_cast<float>(FSlots[SLOT_Z]));

    for (const TDispatch &d : FDispatch) {
        const quint32 v = FSlots[d.iSlot];
        if (d.bAnalog ? !IsSingleNaN(v) : SingleMarkerKind(v) == 0)
            d.Sensor->AddValues(tms, std::bit_cast<float>(v));
    }
}

void SetLastError(const char *sText)
{
    try {
        sLastError = QString::fromUtf8(sText);
    } catch (...) {
        sLastError.clear();
    }
}

} // namespace

TReadFileThread::TReadFileThread(QObject *hWindow, const QString &InFile)
    : FhWindow(hWindow), FInFile(InFile)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
    if (!isRunning() && !isFinished()) {
        // No thread could be made: the window still gets its final message.
        SetLastError("Thread creation error");
        Post(READFILE_FAILED, 0);
        deleteLater();
    }
}

void TReadFileThread::ReadZulFile(const QString &InFile, const std::function<bool()> &StopRequested,
                                  const std::function<void(int)> &Progress)
{
    MissionData.bValid = false;
    EventList.ValidCreator = false;
    TZulParser Parser;

    std::unique_ptr<TDataFile> DataFile;
    bool bHeaderOk = false;
    try {
        DataFile = TDataFile::CreateLoad(InFile);
        bHeaderOk = DataFile->IsLoadOk();
    } catch (...) {
        throw EZul(ERR_FILE_OPEN);
    }
    if (!bHeaderOk)
        return; // the window finds ValidCreator False and refuses the file

    int iProgress = 0;
    while (DataFile->ReadBlock()) {
        if (StopRequested && StopRequested())
            throw EZul(ERR_READ_TERMINATED);
        switch (DataFile->BlockType()) {
        case 1:
            if (IsAcceptedCreator(DataFile->ReadString()))
                EventList.ValidCreator = true;
            break;
        case 2:
            EventList.StartTime = DataFile->ReadDouble() + 36526;
            break;
        case 6:
            Parser.ChannelList(*DataFile);
            break;
        case 8:
            ++iProgress;
            if (Progress)
                Progress(iProgress);
            Parser.DataRows(*DataFile);
            break;
        case 27:
            ReadMissionData(MissionData, *DataFile);
            break;
        default:
            break;
        }
    }
}

TReadFileOutcome TReadFileThread::ParseFile(const QString &InFile,
                                            const std::function<bool()> &StopRequested,
                                            const std::function<void(int)> &Progress)
{
    TReadFileOutcome Outcome{READFILE_FINISHED, 0};
    try {
        ReadZulFile(InFile, StopRequested, Progress);
    } catch (const EZul &e) {
        SetLastError(e.what());
        Outcome = {READFILE_FAILED, e.iException};
    } catch (const std::exception &e) {
        SetLastError(e.what());
        Outcome = {READFILE_FAILED, 0};
    } catch (...) {
        SetLastError("Unknown error");
        Outcome = {READFILE_FAILED, 0};
    }
    // Growing lists leave spare capacity behind; give it back while nobody reads them.
    try {
        EventList.Compact();
        SensorList.Compact();
    } catch (...) {
    }
    return Outcome;
}

void TReadFileThread::run()
{
    // Made before the parse, so that even an exhausted heap still gets its final message
    // to the window.
    TReadFileThreadEvent *Final = nullptr;
    try {
        Final = new TReadFileThreadEvent(READFILE_FINISHED, 0);
    } catch (...) {
    }
    FProgress = 0;
    const TReadFileOutcome Outcome = ParseFile(
        FInFile, [this] { return isInterruptionRequested(); },
        [this](int iProgress) {
            FProgress = iProgress;
            Post(READFILE_PROGRESS, FProgress);
        });
    if (!Final) {
        try {
            Final = new TReadFileThreadEvent(READFILE_FINISHED, 0);
        } catch (...) {
            return;
        }
    }
    Final->wParam = Outcome.wParam;
    Final->lParam = Outcome.lParam;
    QCoreApplication::postEvent(FhWindow, Final);
}

void TReadFileThread::Post(int wParam, qint64 lParam)
{
    QCoreApplication::postEvent(FhWindow, new TReadFileThreadEvent(wParam, lParam));
}
