#pragma once
#include <QEvent>
#include <QString>
#include <QThread>

// The reader's messages to the window that started it: a posted QEvent of type
// WM_READFILETHREAD carrying wParam and lParam.
constexpr QEvent::Type WM_READFILETHREAD = QEvent::Type(QEvent::User + 1);
constexpr int READFILE_FINISHED = 1;
constexpr int READFILE_FAILED = 2;  // lParam: EZul code, 0 for any other failure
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
};

// Decodes one logger data file into EventList, SensorList, MissionData and the
// acceleration flags, off the GUI thread. Starts at once; frees itself after its body
// ends (deleteLater on the thread that made it, so that thread needs an event loop).
// requestInterruption() asks it to stop; it then fails with ERR_READ_TERMINATED.
class TReadFileThread : public QThread
{
    Q_OBJECT
public:
    TReadFileThread(QObject *hWindow, const QString &InFile);

protected:
    void run() override;

private:
    void ReadZulFile();
    void Post(int wParam, qint64 lParam);

    QObject *FhWindow; // must outlive the thread: the window waits for it before it goes
    int FProgress = 0;
    QString FInFile;
};
