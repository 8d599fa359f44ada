/*
 * Gives a window a fixed-size dialog border, and picks a dialog font that falls back to the
 * application font.
 */
#include "uDialogStyle.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

Qt::WindowFlags DialogBorderFlags()
{
    // Without the customize hint the window manager adds the buttons it likes.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void SetDialogBorder(QWidget *pWindow, const QSize &ClientSize)
{
    pWindow->setWindowFlags(DialogBorderFlags());
    // The layout's minimum size wins on each axis where it is larger: 300x200 asked with a layout
    // needing 320x180 gives 320x200. With no layout the invalid QSize changes nothing.
    const QSize need = pWindow->layout() ? pWindow->layout()->minimumSize() : QSize();
    pWindow->setFixedSize(ClientSize.expandedTo(need));
}

QFont DialogFont(const QString &sFamily, int iPixelSize)
{
    QFont f = QFontDatabase::hasFamily(sFamily) ? QFont(sFamily) : QGuiApplication::font();
    f.setPixelSize(iPixelSize);
    return f;
}
