#include "uExceptions1V0.h"

QString sLastError;

EZul::EZul(int iException) : std::runtime_error(""), iException(iException) {}

EZul::EZul(int iException, const QString &sMsg)
    : std::runtime_error(sMsg.toUtf8().toStdString()), iException(iException)
{
}

EZul::EZul(int iException, qint64 iInfo)
    : std::runtime_error(std::to_string(iInfo)), iException(iException)
{
}
