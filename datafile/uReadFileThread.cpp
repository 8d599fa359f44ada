#include "uReadFileThread.h"

#include "uChannels.h"
#include "uDataFile1V0.h"
#include "uExceptions1V0.h"
#include "uRecording.h"
#include "uSingleMarkers.h"
#include "uSystemMemory.h"

#include <QCoreApplication>
#include <QLocale>
#include <array>
#include <bit>
#include <thread>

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

// The value slot of each channel kind of the channel table.
quint8 SlotOf(TChannelKind Kind)
{
    switch (Kind) {
    case TChannelKind::Temp:
        return SLOT_T;
    case TChannelKind::TempRH:
        return SLOT_TRH;
    case TChannelKind::TempP:
        return SLOT_TP;
    case TChannelKind::RH:
        return SLOT_RH;
    case TChannelKind::Light:
        return SLOT_L;
    case TChannelKind::Pressure:
        return SLOT_P;
    case TChannelKind::Battery:
        return SLOT_BAT;
    case TChannelKind::Marker:
        return SLOT_MARKER;
    case TChannelKind::A1:
        return SLOT_A1;
    case TChannelKind::A2:
        return SLOT_A2;
    case TChannelKind::A3:
        return SLOT_A3;
    case TChannelKind::A4:
        return SLOT_A4;
    }
    return SLOT_UNUSED;
}

// A count as the user reads it: "100,000".
QString Thousands(qint64 iCount)
{
    QLocale Locale = QLocale::c();
    Locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return Locale.toString(iCount);
}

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
    TZulParser(TRecording &Rec, const TReadLimits &Limits) : FRec(Rec), FLimits(Limits)
    {
        FSlots.fill(SINGLE_NO_VALUE);
        FHasColumn.fill(false);
    }

    void ChannelList(TDataFile &DataFile);
    void DataRows(TDataFile &DataFile);

private:
    // A kind of channel that the current layout gives a column and the file has channels
    // of: each row's value of that column goes to all of them.
    struct TActiveSlot {
        quint8 iSlot;
        bool bAnalog; // analog inputs drop every NaN, the other channels only the markers
    };

    void HandleRow(double t);
    void CountSamples(qint64 iCount);

    TRecording &FRec;
    TReadLimits FLimits;
    std::array<quint32, SLOT_COUNT> FSlots;
    std::array<bool, SLOT_COUNT> FHasColumn;
    std::array<size_t, SLOT_COUNT> FColumnOf{}; // where FHasColumn
    std::vector<quint8> FColumnSlot;
    // The channels of each kind, in the order the lists created them. Kept by kind, so that
    // a row asks once per column whether it has a value, however many channels share it.
    std::array<std::vector<TSensor *>, SLOT_COUNT> FChannelsOf;
    std::vector<TActiveSlot> FActive;
    bool FSeenData = false;
    qint64 FSamples = 0;
};

void TZulParser::ChannelList(TDataFile &DataFile)
{
    FColumnSlot.clear();
    FSlots.fill(SINGLE_NO_VALUE);
    FHasColumn.fill(false);
    FActive.clear();

    while (DataFile.BlockPos() + 1 < DataFile.BlockSize()) {
        const QByteArray sName = DataFile.ReadString();
        quint8 iSlot = SLOT_UNUSED;
        if (sName == "ACC x") {
            iSlot = SLOT_X;
            FRec.bAccXPresent = true;
        } else if (sName == "ACC y") {
            iSlot = SLOT_Y;
            FRec.bAccYPresent = true;
        } else if (sName == "ACC z") {
            iSlot = SLOT_Z;
            FRec.bAccZPresent = true;
        } else if (const TChannelInfo *c = ChannelByFileName(sName)) {
            // Each listing makes a channel of its own: a damaged or hostile file could make
            // millions of them.
            if (FRec.Sensors.Count() >= FLimits.iMaxChannels)
                throw EZul(ERR_TOO_MANY_CHANNELS,
                           QStringLiteral("Its channel lists create more than %1 channels.")
                               .arg(Thousands(FLimits.iMaxChannels)));
            iSlot = SlotOf(c->Kind);
            FChannelsOf[iSlot].push_back(&FRec.Sensors.Add(QString::fromLatin1(c->sName)));
        }
        if (iSlot != SLOT_UNUSED) {
            // A name listed twice: the later column wins.
            if (FHasColumn[iSlot])
                FColumnSlot[FColumnOf[iSlot]] = SLOT_UNUSED;
            FHasColumn[iSlot] = true;
            FColumnOf[iSlot] = FColumnSlot.size();
        }
        FColumnSlot.push_back(iSlot);
    }
    // Channels of an earlier list take the value of their kind too; a kind without a column
    // never has a value.
    for (quint8 i = SLOT_T; i < SLOT_UNUSED; ++i)
        if (FHasColumn[i] && !FChannelsOf[i].empty())
            FActive.push_back({i, i >= SLOT_A1 && i <= SLOT_A4});
}

void TZulParser::DataRows(TDataFile &DataFile)
{
    if (!FSeenData) {
        FSeenData = true;
        FRec.Events.NewEvent();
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
    qint64 iAdded = 0;
    if (kx == 2 || ky == 2 || kz == 2) {
        FRec.Events.NewEvent();
    } else if ((kx | ky | kz) == 0) {
        FRec.Events.AddValues(tms, std::bit_cast<float>(FSlots[SLOT_X]),
                              std::bit_cast<float>(FSlots[SLOT_Y]),
                              std::bit_cast<float>(FSlots[SLOT_Z]));
        iAdded = 1;
    }

    for (const TActiveSlot &a : FActive) {
        const quint32 v = FSlots[a.iSlot];
        if (a.bAnalog ? IsSingleNaN(v) : SingleMarkerKind(v) != 0)
            continue;
        const float x = std::bit_cast<float>(v);
        const std::vector<TSensor *> &channels = FChannelsOf[a.iSlot];
        for (TSensor *s : channels)
            s->AddValues(tms, x);
        iAdded += qint64(channels.size());
    }
    if (iAdded)
        CountSamples(iAdded);
}

void TZulParser::CountSamples(qint64 iCount)
{
    FSamples += iCount;
    if (FSamples > FLimits.iMaxSamples)
        throw EZul(ERR_TOO_MANY_SAMPLES, QStringLiteral("Its data rows hold more than %1 samples.")
                                             .arg(Thousands(FLimits.iMaxSamples)));
}

void SetLastError(TRecording &Rec, const char *sText)
{
    try {
        Rec.sLastError = QString::fromUtf8(sText);
    } catch (...) {
        Rec.sLastError.clear();
    }
}

} // namespace

TReadFileThread::TReadFileThread(QObject *hWindow, const QString &InFile)
    : FhWindow(hWindow), FInFile(InFile), FRecording(std::make_shared<TRecording>())
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    start();
    if (!isRunning() && !isFinished()) {
        // No thread could be made: the window still gets its final message.
        SetLastError(*FRecording, "Thread creation error");
        auto *Final = new TReadFileThreadEvent(READFILE_FAILED, 0);
        Final->Recording = std::move(FRecording);
        QCoreApplication::postEvent(FhWindow, Final);
        deleteLater();
    }
}

void TReadFileThread::ReadZulFile(const QString &InFile, TRecording &Rec,
                                  const std::function<bool()> &StopRequested,
                                  const std::function<void(int)> &Progress,
                                  const TReadLimits &Limits)
{
    Rec.Mission.bValid = false;
    Rec.Events.ValidCreator = false;
    TZulParser Parser(Rec, Limits);

    std::unique_ptr<TDataFile> DataFile;
    bool bHeaderOk = false;
    try {
        DataFile = TDataFile::CreateLoad(InFile);
        bHeaderOk = DataFile->IsLoadOk();
    } catch (const EFOpenError &e) {
        throw EZul(ERR_FILE_OPEN, e.sReason); // the user is told why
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
                Rec.Events.ValidCreator = true;
            break;
        case 2:
            Rec.Events.StartTime = DataFile->ReadDouble() + 36526;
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
            ReadMissionData(Rec.Mission, *DataFile);
            break;
        default:
            break;
        }
    }
    Rec.bDataBrokenOff = DataFile->DataBrokenOff();
    Rec.bChecksumMismatch = DataFile->ChecksumMismatch();
}

TReadFileOutcome TReadFileThread::ParseFile(const QString &InFile, TRecording &Rec,
                                            const std::function<bool()> &StopRequested,
                                            const std::function<void(int)> &Progress,
                                            const TReadLimits &Limits)
{
    TReadFileOutcome Outcome{READFILE_FINISHED, 0};
    try {
        ReadZulFile(InFile, Rec, StopRequested, Progress, Limits);
    } catch (const EZul &e) {
        SetLastError(Rec, e.what());
        Outcome = {READFILE_FAILED, e.iException};
    } catch (const std::exception &e) {
        SetLastError(Rec, e.what());
        Outcome = {READFILE_FAILED, 0};
    } catch (...) {
        SetLastError(Rec, "Unknown error");
        Outcome = {READFILE_FAILED, 0};
    }
    // Growing lists leave spare capacity behind; give it back while nobody reads them.
    try {
        Rec.Events.Compact();
        Rec.Sensors.Compact();
    } catch (...) {
    }
    return Outcome;
}

void TReadFileThread::run()
{
    // Whatever the previous file left on the C library's heap goes back to the system while
    // this one is read: the trim walks the whole heap, and nothing the read starts with
    // needs to wait for it.
    struct TTrim {
        std::thread Thread;
        TTrim()
        {
            try {
                Thread = std::thread(ReturnFreedMemory);
            } catch (...) {
                ReturnFreedMemory();
            }
        }
        ~TTrim()
        {
            if (Thread.joinable())
                Thread.join();
        }
    } trim;

    // Made before the parse, so that even an exhausted heap still gets its final message
    // to the window.
    TReadFileThreadEvent *Final = nullptr;
    try {
        Final = new TReadFileThreadEvent(READFILE_FINISHED, 0);
    } catch (...) {
    }
    FProgress = 0;
    const TReadFileOutcome Outcome = ParseFile(
        FInFile, *FRecording, [this] { return isInterruptionRequested(); },
        [this](int iProgress) {
            FProgress = iProgress;
            Post(new TReadFileThreadEvent(READFILE_PROGRESS, FProgress));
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
    // From here on the recording belongs to whoever receives the message.
    Final->Recording = std::move(FRecording);
    Post(Final);
}

void TReadFileThread::Post(QEvent *pEvent)
{
    std::unique_ptr<QEvent> Event(pEvent);
    const std::lock_guard<std::mutex> Lock(FPostLock);
    if (FhWindow)
        QCoreApplication::postEvent(FhWindow, Event.release());
}

void TReadFileThread::Abandon()
{
    const std::lock_guard<std::mutex> Lock(FPostLock);
    FhWindow = nullptr;
}
