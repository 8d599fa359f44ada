#include "TDockLayout.h"

#include "TIniFile.h"

#include <QFileInfo>
#include <QMainWindow>

namespace
{
const QString Section = QStringLiteral("Ardevo Dock Layout");
const QString KeyState = QStringLiteral("State");
constexpr int LayoutVersion = 1;

QByteArray StoredState(const QString &sName)
{
    const QString file = DockLayout::FileName(sName);
    if (!QFileInfo(file).isFile())
        return {};
    const TIniFile Ini(file);
    const QByteArray text = Ini.ReadString(Section, KeyState, QString()).toLatin1();
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}
} // namespace

QString DockLayout::FileName(const QString &sName)
{
    return QFileInfo(sName).suffix().isEmpty() ? sName + QStringLiteral(".ini") : sName;
}

bool DockLayout::Save(QMainWindow &Window, const QString &sName, QString *pError)
{
    TIniFile Ini(FileName(sName));
    Ini.WriteString(Section, KeyState,
                    QString::fromLatin1(Window.saveState(LayoutVersion).toBase64()));
    if (Ini.UpdateFile())
        return true;
    if (pError)
        *pError = Ini.ErrorString();
    return false;
}

bool DockLayout::Load(QMainWindow &Window, const QString &sName)
{
    const QByteArray state = StoredState(sName);
    // Qt checks the whole state before it changes anything.
    return !state.isEmpty() && Window.restoreState(state, LayoutVersion);
}

bool DockLayout::IsRestorable(QMainWindow &Window, const QString &sName)
{
    const QByteArray state = StoredState(sName);
    if (state.isEmpty())
        return false;
    const QByteArray current = Window.saveState(LayoutVersion);
    if (!Window.restoreState(state, LayoutVersion))
        return false;
    Window.restoreState(current, LayoutVersion);
    return true;
}
