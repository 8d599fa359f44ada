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

void FixProcessNumberFormat()
{
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}
