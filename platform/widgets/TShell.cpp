/*
 * Routes URLs to one replaceable handler, the desktop opener by default; invalid or empty URLs
 * never reach it.
 */
#include "TShell.h"

#include <QDesktopServices>

TShell::THandler &TShell::Handler()
{
    static THandler Open = [](const QUrl &Url) { QDesktopServices::openUrl(Url); };
    return Open;
}

void TShell::Open(const QUrl &Url)
{
    if (Url.isValid() && !Url.isEmpty() && Handler())
        Handler()(Url);
}
