/*
 * Reads and writes "settings.ini" and the two logo PNGs in a settings folder, moving their values
 * between the files, the TDocument and the two picture boxes of the Options page. Failures are
 * reported by throwing std::runtime_error with a message meant for the user, after as much of the
 * work as possible is done. Three flags record a file that existed but could not be read at
 * start-up, and the matching write at shutdown then skips that file. A logo the user chooses
 * through LoadLogoFromFile clears its flag again. Paths are joined with no separator, so sFolder
 * must end in one.
 */
#include "TMainSettings.h"

#include "TDialogs.h"
#include "TDocument.h"
#include "TIniFile.h"
#include "TOptionsPage.h"
#include "TPictureBox.h"
#include "WholeFile.h"
#include "uSettingsFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace
{

// Writes the logo as a PNG file, whole or not at all; the reason when it fails.
QString SaveLogoFile(const QPixmap &Picture, const QString &sPath)
{
    // The picture is encoded in memory first, so a failed encoding leaves the file on disk
    // untouched. Callers treat an empty returned string as success.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !Picture.save(&buffer, "PNG"))
        return QObject::tr("The picture cannot be encoded as PNG.");
    return WriteFileWhole(sPath, png);
}

} // namespace

TMainSettings::TMainSettings(TDocument *pDocument, TOptionsPage *pOptions, TDialogs &Dialogs,
                             QObject *pParent)
    : QObject(pParent), FDocument(pDocument), FOptions(pOptions), FDialogs(Dialogs)
{
    // A double click on either picture box opens the file dialog for that logo.
    connect(FOptions->cxImageCompanyLogo, &TPictureBox::DoubleClicked, this,
            [this] { LoadLogoFromFile(FOptions->cxImageCompanyLogo, tr("Load Company Logo")); });
    connect(FOptions->cxImage2, &TPictureBox::DoubleClicked, this,
            [this] { LoadLogoFromFile(FOptions->cxImage2, tr("Load Report Cover Logo")); });
}

void TMainSettings::ReadSettingsFile(const QString &sFolder)
{
    const QString path = sFolder + QStringLiteral("settings.ini");
    // Only a missing file is skipped. QFileInfo::exists follows links, so a link that points
    // nowhere is not skipped and is handed to TIniFile as a file that is there.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return;
    const TIniFile ini(path);
    if (ini.ReadFailed()) {
        // The built-in settings stay, and the file is not replaced by them at shutdown.
        FSettingsUnreadable = true;
        throw std::runtime_error(tr("The settings file \"%1\" cannot be read.\n%2\n"
                                    "The built-in settings are used, and the file is left as "
                                    "it is.")
                                     .arg(QDir::toNativeSeparators(path), ini.ErrorString())
                                     .toStdString());
    }
    // stored begins as the document's current values, and ReadSettings then fills it from the
    // file.
    TStoredSettings stored = StoredSettings();
    ReadSettings(ini, stored);
    ApplyStoredSettings(stored);
}

TStoredSettings TMainSettings::StoredSettings() const
{
    return {FDocument->Options(), FDocument->Alarms(), FDocument->Toggles()};
}

void TMainSettings::ApplyStoredSettings(const TStoredSettings &Stored)
{
    // As a user's changes would come: options, the limits, each toggle, "Active" last.
    FDocument->SetOptions(Stored.Options);
    // The stored active flag is held back: the limits go in under the current flag, and the stored
    // flag is applied last through SetAlarmActive.
    TAlarmLimits limits = Stored.Alarms;
    limits.bActive = FDocument->Alarms().bActive;
    FDocument->SetAlarmLimits(limits);
    for (const TToggleAction &t : ::ToggleActions())
        FDocument->SetToggle(t.pToggle, Stored.Toggles.*(t.pToggle));
    FDocument->SetAlarmActive(Stored.Alarms.bActive);
}

void TMainSettings::RestoreLogos(const QString &sFolder)
{
    const struct {
        TPictureBox *pImage;
        const char *sFile;
        bool *pbUnreadable;
    } logos[] = {{FOptions->cxImageCompanyLogo, "Company-Logo.png", &FCompanyLogoUnreadable},
                 {FOptions->cxImage2, "Report-Logo.png", &FReportLogoUnreadable}};
    // A path that is not a regular file marks its logo unreadable. An existing file that loads
    // becomes the picture; one that does not load marks the logo unreadable. A missing file is
    // created from the picture the box already holds. A failed write there sets no flag, so
    // SaveLogos tries again at shutdown. Failures from both logos are thrown together.
    QStringList failed;
    for (const auto &l : logos) {
        const QString path = sFolder + QString::fromLatin1(l.sFile);
        // A pipe or a device under the name would block the reading or be replaced by the
        // saving: such a logo counts as one that cannot be read, and stays as it is.
        if (TIniFile::IsOtherThanRegularFile(path)) {
            *l.pbUnreadable = true;
            failed << QDir::toNativeSeparators(path);
        } else if (QFileInfo::exists(path)) {
            QPixmap picture;
            if (picture.load(path)) {
                l.pImage->SetPicture(picture);
                continue;
            }
            *l.pbUnreadable = true;
            failed << QDir::toNativeSeparators(path);
        } else if (const QString error = SaveLogoFile(l.pImage->Picture(), path);
                   !error.isEmpty()) {
            failed << QDir::toNativeSeparators(path) + QStringLiteral(": ") + error;
        }
    }
    if (!failed.isEmpty())
        throw std::runtime_error(tr("These logo files could not be read or written:\n%1")
                                     .arg(failed.join(u'\n'))
                                     .toStdString());
}

void TMainSettings::LoadLogoFromFile(TPictureBox *pImage, const QString &sTitle)
{
    TFileDialogRequest req;
    req.sTitle = sTitle;
    req.Filters = ParseFileFilters(QStringLiteral("PNG|*.png|JPG|*.jpg|JPEG|*.jpeg|BMP|*.bmp"));
    req.sStartFolder = QDir::currentPath();
    const QString path = FDialogs.OpenFile(req);
    if (path.isEmpty())
        return;
    QPixmap picture;
    // As at start-up, a path that is not a regular file is refused before QPixmap::load can open
    // it.
    if (TIniFile::IsOtherThanRegularFile(path) || !picture.load(path)) {
        FDialogs.Error(
            tr("The picture \"%1\" cannot be read.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    pImage->SetPicture(picture);
    // The user chose it: it is saved at shutdown whatever the old file was.
    (pImage == FOptions->cxImage2 ? FReportLogoUnreadable : FCompanyLogoUnreadable) = false;
}
void TMainSettings::WriteSettingsFile(const QString &sFolder)
{
    const QString path = sFolder + QStringLiteral("settings.ini");
    // The save is refused before anything is written, so a file that was unreadable at start-up
    // keeps its contents.
    if (FSettingsUnreadable)
        throw std::runtime_error(tr("The settings were not saved: \"%1\" could not be read at "
                                    "start-up and is left as it is.")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
    TIniFile ini(path);
    const bool written = WriteSettings(ini, StoredSettings());
    // UpdateFile runs first and runs even when WriteSettings reported a failure; either failure
    // throws with the ini's error text.
    if (!ini.UpdateFile() || !written)
        throw std::runtime_error(
            tr("The settings could not be saved to \"%1\":\n%2")
                .arg(QDir::toNativeSeparators(ini.FileName()), ini.ErrorString())
                .toStdString());
}

void TMainSettings::SaveLogos(const QString &sFolder)
{
    QStringList failed;
    const auto save = [&](TPictureBox *pImage, const char *sFile, bool bUnreadable) {
        // A logo that was unreadable at start-up is left as it is on disk.
        if (bUnreadable)
            return;
        const QString path = sFolder + QString::fromLatin1(sFile);
        if (TIniFile::IsOtherThanRegularFile(path)) {
            failed << QDir::toNativeSeparators(path);
            return;
        }
        if (const QString error = SaveLogoFile(pImage->Picture(), path); !error.isEmpty())
            failed << QDir::toNativeSeparators(path) + QStringLiteral(": ") + error;
    };
    // One that fails does not keep the other from being saved.
    save(FOptions->cxImageCompanyLogo, "Company-Logo.png", FCompanyLogoUnreadable);
    save(FOptions->cxImage2, "Report-Logo.png", FReportLogoUnreadable);
    if (!failed.isEmpty())
        throw std::runtime_error(
            tr("These logos could not be saved:\n%1").arg(failed.join(u'\n')).toStdString());
}
