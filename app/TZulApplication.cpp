#include "TZulApplication.h"

#include "TDialogs.h"
#include "uExceptions1V0.h"

#include <QLocale>
#include <clocale>

TZulApplication::TZulApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TZulApplication::notify(QObject *pReceiver, QEvent *pEvent)
{
    try {
        return QApplication::notify(pReceiver, pEvent);
    } catch (...) {
        ReportException(std::current_exception());
    }
    return false;
}

void TZulApplication::ReportException(std::exception_ptr Error)
{
    TDialogs::Instance().Error(DescribeException(Error));
}

QString DescribeException(std::exception_ptr Error)
{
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

void FixProcessNumberFormat()
{
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}
