#pragma once
#include <QString>
#include <stdexcept>

// Error codes carried by EZul.
constexpr int ERR_READ_TERMINATED = 3; // the reader was asked to stop
constexpr int ERR_FILE_OPEN = 1000;    // the data file cannot be opened or its header read

// The program's own exception: an integer code and a message (empty for the codes the
// reader raises).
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
