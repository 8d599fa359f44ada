#pragma once
#include "uExceptions1V0.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QStringList>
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

    // The arguments after the program's name, each read from its own bytes (see
    // DecodeCommandLineArgument); the toolkit's own options are taken out.
    QStringList FileArguments() const;

private:
    QList<QByteArray> FRawArguments;
};

// An argument as text: its UTF-8 reading, or where its bytes are not valid UTF-8 (an old
// 8-bit file name) their Latin-1 reading, which keeps every byte, so that the file is found
// again under its own name.
QString DecodeCommandLineArgument(const QByteArray &Arg);

// "." as decimal separator and "," as thousands separator for the whole process.
void FixProcessNumberFormat();
