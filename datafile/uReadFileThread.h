#pragma once
#include "uExceptions1V0.h"
#include <QEvent>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>
#include <mutex>

struct TRecording;

// The reader's messages to the window that started it: a posted QEvent of type
// WM_READFILETHREAD carrying wParam and lParam.
constexpr QEvent::Type WM_READFILETHREAD = QEvent::Type(QEvent::User + 1);
constexpr int READFILE_FINISHED = 1;
constexpr int READFILE_FAILED = 2;    // lParam: EZul code, 0 for any other failure
constexpr int READFILE_PROGRESS = 11; // lParam: data blocks read so far

class TReadFileThreadEvent : public QEvent
{
public:
    TReadFileThreadEvent(int wParam, qint64 lParam)
        : QEvent(WM_READFILETHREAD), wParam(wParam), lParam(lParam)
    {
    }
    int wParam;
    qint64 lParam;
    // Only on the final message: the decoded recording, handed over to the receiver.
    std::shared_ptr<TRecording> Recording;
};

// What one read may keep at most; a file that needs more is refused with the limit it
// passed. Tools and tests may set smaller limits.
struct TReadLimits {
    qint64 iMaxChannels = MAX_FILE_CHANNELS;
    qint64 iMaxSamples = MAX_FILE_SAMPLES;
};

// The final message of one read: READFILE_FINISHED or READFILE_FAILED and its lParam.
struct TReadFileOutcome {
    int wParam;
    qint64 lParam;
};

// Decodes one logger data file into a recording of its own (TRecording), off the GUI
// thread, and hands it over with the final message; it never touches the loaded file. Starts at
// once; frees itself after its body ends (deleteLater on the thread that made it, so that thread
// needs an event loop). requestInterruption() asks it to stop; it then fails with
// ERR_READ_TERMINATED.
class TReadFileThread : public QThread
{
    Q_OBJECT
public:
    TReadFileThread(QObject *hWindow, const QString &InFile);

    // The thread's whole body on the calling thread: the parse into Rec with its failure
    // handling. StopRequested is asked after each block is read; Progress gets the number
    // of data blocks so far at the start of each one. Sets Rec.sLastError on failure and
    // returns the final message that run() posts.
    static TReadFileOutcome ParseFile(const QString &InFile, TRecording &Rec,
                                      const std::function<bool()> &StopRequested,
                                      const std::function<void(int)> &Progress,
                                      const TReadLimits &Limits = {});

    // The receiver stops listening: once this returns, no message of this thread reaches
    // it, so it may go while the thread still runs. The thread frees itself when it ends.
    void Abandon();

protected:
    void run() override;

private:
    static void ReadZulFile(const QString &InFile, TRecording &Rec,
                            const std::function<bool()> &StopRequested,
                            const std::function<void(int)> &Progress, const TReadLimits &Limits);
    void Post(QEvent *pEvent);

    std::mutex FPostLock;
    QObject *FhWindow; // nullptr once abandoned; read and cleared under FPostLock
    int FProgress = 0;
    QString FInFile;
    std::shared_ptr<TRecording> FRecording;
};
