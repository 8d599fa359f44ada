#pragma once
#include "uExceptions1V0.h"

#include <QApplication>
#include <exception>

// The program's application object. An exception that escapes an event handler is shown
// in an error box and the program goes on, as the classic toolkit did.
class TZulApplication : public QApplication
{
    Q_OBJECT
public:
    TZulApplication(int &argc, char **argv);

    bool notify(QObject *pReceiver, QEvent *pEvent) override;

    // Shows the exception in the error box of the current dialogs.
    static void ReportException(std::exception_ptr Error);
};

// "." as decimal separator and "," as thousands separator for the whole process.
void FixProcessNumberFormat();
