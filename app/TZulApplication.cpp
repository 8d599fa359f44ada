/*
 * Keeps each command-line argument as raw bytes and decodes it when asked. Catches any exception
 * that escapes event delivery and shows it through TDialogs, so the event loop goes on. Also sets
 * the C number format for both Qt and the C library.
 */
#include "TZulApplication.h"

#include "TDialogs.h"
#include "uExceptions1V0.h"

#include <QLocale>
#include <QStringDecoder>
#include <clocale>

TZulApplication::TZulApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Kept as bytes: the toolkit's own reading replaces what is not valid UTF-8.
    for (int i = 1; i < argc; ++i)
        FRawArguments.append(QByteArray(argv[i]));
}

QStringList TZulApplication::FileArguments() const
{
    QStringList Args;
    for (const QByteArray &a : FRawArguments)
        Args.append(DecodeCommandLineArgument(a));
    return Args;
}

QString DecodeCommandLineArgument(const QByteArray &Arg)
{
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = Utf8.decode(Arg);
    // A single invalid sequence switches the whole argument to Latin-1, which maps one character
    // to each byte.
    return Utf8.hasError() ? QString::fromLatin1(Arg) : s;
}

bool TZulApplication::notify(QObject *pReceiver, QEvent *pEvent)
{
    try {
        return QApplication::notify(pReceiver, pEvent);
    } catch (...) {
        ReportException(std::current_exception());
    }
    // Reached only after an exception, so that event counts as not handled.
    return false;
}

void TZulApplication::ReportException(std::exception_ptr Error)
{
    TDialogs::Instance().Error(DescribeException(Error));
}

void FixProcessNumberFormat()
{
    // Sets both Qt's default locale and the C library's numeric locale, so formatting and parsing
    // agree in both.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}
