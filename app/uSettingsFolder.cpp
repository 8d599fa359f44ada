/*
 * Finds the per-user settings folder and reads the dialogs' start folder. GetSettingsFolder takes,
 * in order, the override, an environment variable, then a subfolder of the user's documents
 * location. It creates that folder through ForceFolder and answers with a trailing native
 * separator, or empty on any failure or exception.
 */
#include "uSettingsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{
// Shared by SetSettingsFolderOverride and every later GetSettingsFolder call; empty means no
// override.
QString GOverride;

QString WithSeparator(const QString &sPath)
{
    const QString p = QDir::toNativeSeparators(sPath);
    // Appends a separator only when one is missing: "/home/u" becomes "/home/u/", and "/home/u/"
    // stays as it is.
    return p.endsWith(QDir::separator()) ? p : p + QDir::separator();
}
} // namespace

bool ForceFolder(const QString &sPath)
{
    const QString p = sPath.trimmed();
    if (p.isEmpty())
        return false;
    QDir().mkpath(p);
    return QFileInfo(p).isDir();
}

void SetSettingsFolderOverride(const QString &sFolder)
{
    GOverride = sFolder;
}

QString GetSettingsFolder()
{
    try {
        QString folder = GOverride;
        if (folder.isEmpty())
            folder = qEnvironmentVariable("ARDEVO_SETTINGS_FOLDER");
        if (folder.isEmpty()) {
            const QString docs =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (docs.isEmpty())
                return {};
            folder = WithSeparator(docs) + QStringLiteral("ZUL") + QDir::separator() +
                     QStringLiteral("settings");
        }
        if (!ForceFolder(folder))
            return {};
        return WithSeparator(folder);
    } catch (...) {
        return {};
    }
}

QString ReadStartFolderSetting()
{
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brennadix"),
                  QStringLiteral("ZUL"));
    QString dir;
    if (reg.status() == QSettings::NoError)
        dir = reg.value(QStringLiteral("FileDir")).toString();
    if (dir.isEmpty())
        dir = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    return dir;
}
