#pragma once
#include <QString>
#include <exception>
#include <stdexcept>

// Error codes carried by EZul.
constexpr int ERR_READ_TERMINATED = 3;      // the reader was asked to stop
constexpr int ERR_FILE_OPEN = 1000;         // the data file cannot be opened or its header read
constexpr int ERR_TOO_MANY_CHANNELS = 1001; // the channel lists create too many channels
constexpr int ERR_TOO_MANY_SAMPLES = 1002;  // the data rows hold too many samples

// What one file may make the reader keep, at most: far above any logger's recording, so
// that only a damaged or hostile file meets them. Each listing of a known channel name
// creates a channel, and every row gives a sample to each channel of its kind.
constexpr qint64 MAX_FILE_CHANNELS = 100000;
constexpr qint64 MAX_FILE_SAMPLES = 250000000;

// The program's own exception: an integer code and a message (empty for a stop request; the
// system's reason for a file that cannot be opened).
class EZul : public std::runtime_error
{
public:
    explicit EZul(int iException);
    EZul(int iException, const QString &sMsg);
    EZul(int iException, qint64 iInfo);

    int iException;
    QString Message() const { return QString::fromUtf8(what()); }
};

// Message of the reader thread's last failure.
extern QString sLastError;

// The text shown for an exception: its message, or its error code when it has none.
QString DescribeException(std::exception_ptr Error);
