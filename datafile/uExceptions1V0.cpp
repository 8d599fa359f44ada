/*
 * Defines the reader's last-error text, the EZul constructors and the text shown for a captured
 * exception.
 */
#include "uExceptions1V0.h"

QString sLastError;

// With an empty message, DescribeException shows the error code instead.
EZul::EZul(int iException) : std::runtime_error(""), iException(iException) {}

EZul::EZul(int iException, const QString &sMsg)
    : std::runtime_error(sMsg.toUtf8().toStdString()), iException(iException)
{
}

EZul::EZul(int iException, qint64 iInfo)
    : std::runtime_error(std::to_string(iInfo)), iException(iException)
{
}

QString DescribeException(std::exception_ptr Error)
{
    // A null pointer is not rethrown and falls through to "Unknown error".
    try {
        if (Error)
            std::rethrow_exception(Error);
    } catch (const EZul &e) {
        const QString msg = e.Message();
        return msg.isEmpty() ? QStringLiteral("Error %1").arg(e.iException) : msg;
    } catch (const std::exception &e) {
        const QString msg = QString::fromUtf8(e.what());
        return msg.isEmpty() ? QStringLiteral("Unknown error") : msg;
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}
