#pragma once
#include <QString>
#include <exception>
#include <stdexcept>

// Error codes carried by EZul.
constexpr int ERR_READ_TERMINATED = 3;      // the reader was asked to stop
constexpr int ERR_FILE_OPEN = 1000;         // the data file cannot be opened or its header read
constexpr int ERR_TOO_MANY_CHANNELS = 1001; // the channel lists name more than MAX_FILE_CHANNELS

// Channels named in all channel lists of one file, at most.
constexpr int MAX_FILE_CHANNELS = 1024;

// The program's own exception: an integer code and a message (empty for a stop request and
// a file that cannot be opened).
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
