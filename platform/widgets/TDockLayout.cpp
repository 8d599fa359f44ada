/*
 * Stores a main window's dock arrangement as Base64 text under one key of its own section in an
 * ini file, and reads it back. Save writes QMainWindow::saveState under a fixed version number.
 * Load and IsRestorable both read through StoredState, which refuses anything but a regular file,
 * an unreadable ini, and text that does not decode or decodes to nothing, giving a reason for
 * each. Load applies the decoded state. IsRestorable applies it as a trial and then puts back the
 * arrangement it captured first, so the window ends as it began.
 */
#include "TDockLayout.h"

#include "TIniFile.h"

#include <QFileInfo>
#include <QMainWindow>

namespace
{
const QString Section = QStringLiteral("Ardevo Dock Layout");
const QString KeyState = QStringLiteral("State");
// Passed to both saveState and restoreState; restoreState refuses a state that was saved under a
// different number.
constexpr int LayoutVersion = 1;

// The stored arrangement; empty when there is none, and then in pError why, unless the file
// is missing.
QByteArray StoredState(const QString &sName, QString *pError = nullptr)
{
    const QString file = DockLayout::FileName(sName);
    const auto Fail = [&](const QString &sWhy) {
        if (pError)
            *pError = sWhy;
        return QByteArray();
    };
    const QFileInfo Info(file);
    // A symlink whose target is gone is not treated as absent: it goes on to the checks below and
    // fails with a reason. Only a path with nothing at all there returns an empty reason.
    if (!Info.exists() && !Info.isSymLink())
        return Fail(QString());
    // Not read at all: a pipe would block, a device never end.
    if (TIniFile::IsOtherThanRegularFile(file))
        return Fail(QStringLiteral("It is not a regular file."));
    const TIniFile Ini(file);
    if (Ini.ReadFailed())
        return Fail(Ini.ErrorString());
    // Base64 is plain ASCII, so Latin-1 loses nothing. A missing key gives empty text, which
    // decodes to an empty array and is reported as holding no layout. AbortOnBase64DecodingErrors
    // makes any stray character fail the decode instead of being skipped.
    const QByteArray text = Ini.ReadString(Section, KeyState, QString()).toLatin1();
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (*decoded).isEmpty())
        return Fail(QStringLiteral("It holds no window layout."));
    return *decoded;
}
} // namespace

QString DockLayout::FileName(const QString &sName)
{
    // Only the file name is looked at for a suffix: "main" becomes "main.ini", "main.cfg" stays as
    // it is, and "dir.v2/main" becomes "dir.v2/main.ini".
    return QFileInfo(sName).suffix().isEmpty() ? sName + QStringLiteral(".ini") : sName;
}

bool DockLayout::Save(QMainWindow &Window, const QString &sName, QString *pError)
{
    TIniFile Ini(FileName(sName));
    Ini.WriteString(Section, KeyState,
                    QString::fromLatin1(Window.saveState(LayoutVersion).toBase64()));
    // Nothing reaches the disk until UpdateFile; when it fails, the ini object's error text
    // becomes the reason.
    if (Ini.UpdateFile())
        return true;
    if (pError)
        *pError = Ini.ErrorString();
    return false;
}

bool DockLayout::Load(QMainWindow &Window, const QString &sName, QString *pError)
{
    // Cleared so that a successful load leaves no reason behind from an earlier call. StoredState
    // writes pError only on its failure paths.
    if (pError)
        pError->clear();
    const QByteArray state = StoredState(sName, pError);
    if (state.isEmpty())
        return false;
    // Qt checks the whole state before it changes anything.
    if (Window.restoreState(state, LayoutVersion))
        return true;
    if (pError)
        *pError = QStringLiteral("Its window layout is damaged or belongs to another version.");
    return false;
}

bool DockLayout::IsRestorable(QMainWindow &Window, const QString &sName)
{
    const QByteArray state = StoredState(sName);
    if (state.isEmpty())
        return false;
    // Captured before the trial restore so it can be put back. A failed restoreState changes
    // nothing, so only the successful case needs the second restore.
    const QByteArray current = Window.saveState(LayoutVersion);
    if (!Window.restoreState(state, LayoutVersion))
        return false;
    Window.restoreState(current, LayoutVersion);
    return true;
}
