#pragma once
#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

// A window with a dialog's border: a client area of a fixed size, not resizable, and a
// title bar with the system menu and the close box only (no minimise, maximise or help
// button). Called once the window's layout is filled: where its content needs more room
// in the font at hand than the size given, the area grows to fit it, never cutting it.
void SetDialogBorder(QWidget *pWindow, const QSize &ClientSize);
Qt::WindowFlags DialogBorderFlags();

// The family at the pixel size where it is installed; the application's default sans-serif
// at that size otherwise.
QFont DialogFont(const QString &sFamily, int iPixelSize);
