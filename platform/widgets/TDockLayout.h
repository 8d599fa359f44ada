#pragma once
#include <QString>

class QMainWindow;

// Layout files of the docking manager: the arrangement of a window's docks
// (QMainWindow::saveState) in an ini file. Names are given without extension and get
// ".ini"; a name that has an extension keeps it.
//
// The arrangement lives in a section of its own, so a layout file that another program
// keeps under the same name (in its own format) keeps its content beside ours. A file
// without our section, or whose arrangement does not restore, holds no layout.
namespace DockLayout
{
QString FileName(const QString &sName);

// Saves the arrangement; false with the reason when the file cannot be written.
bool Save(QMainWindow &Window, const QString &sName, QString *pError = nullptr);
// Restores the arrangement; false (and the window unchanged) when there is none. pError
// then gets why the file cannot be used, or stays empty when there is no such file.
bool Load(QMainWindow &Window, const QString &sName, QString *pError = nullptr);
// Whether Load would restore something; the window is left as it was.
bool IsRestorable(QMainWindow &Window, const QString &sName);
} // namespace DockLayout
