/*
 * Connects the backstage recent lists to the Lists model. ShowLists refills the three list widgets
 * from it, a click opens a recording or a file chooser in a folder, and check boxes pin entries.
 * Opening goes through the callbacks CanOpen, OpenFromBackstage, ChooseFile and StartFolder, and
 * each is checked before use (ChooseFile inside OpenFromFolder). An entry whose file or folder is
 * gone is removed after an error message. FShowing and FPinClicked keep refills and pin clicks
 * from being taken as choices.
 */
#include "TMainRecentLists.h"

#include "TDialogs.h"
#include "TMainBackstage.h"
#include "uDataFile1V0.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace
{
// Each item shows the caption and the description on two lines, and keeps the full path as its
// tooltip and its UserRole data. Only pinnable lists get a check box, whose state is the pin.
void Fill(QListWidget *pList, const QList<TRecentEntry> &Entries, bool bPinnable)
{
    pList->clear();
    const QIcon docIcon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon dirIcon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (const TRecentEntry &e : Entries) {
        auto *item = new QListWidgetItem(e.iImage == RECENT_FOLDER_IMAGE ? dirIcon : docIcon,
                                         e.sCaption + u'\n' + e.sDescription);
        item->setToolTip(e.sHint);
        item->setData(Qt::UserRole, e.sHint);
        if (bPinnable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(e.bPinned ? Qt::Checked : Qt::Unchecked);
        }
        pList->addItem(item);
    }
}
} // namespace

TMainRecentLists::TMainRecentLists(TMainBackstage *pBackstage, TDialogs &Dialogs, QObject *pParent)
    : QObject(pParent), FBackstage(pBackstage), FDialogs(Dialogs)
{
    setObjectName(QStringLiteral("MainRecentLists"));
    connect(pBackstage->bvgcRecentDocuments, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *pItem) {
                bvgcRecentDocumentsItemClick(FBackstage->bvgcRecentDocuments->row(pItem));
            });
    // The recent-folder and current-folder lists share one handler, which tells them apart by the
    // list pointer.
    for (QListWidget *list : {pBackstage->bvgcRecentPaths, pBackstage->bvgcCurrentFolder})
        connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *pItem) {
            bvgcCurrentFolderItemClick(list, list->row(pItem));
        });
    for (QListWidget *list : {pBackstage->bvgcRecentDocuments, pBackstage->bvgcRecentPaths})
        connect(list, &QListWidget::itemChanged, this, &TMainRecentLists::PinChanged);
    connect(pBackstage->btnBrowsePath, &QPushButton::clicked, this,
            &TMainRecentLists::btnBrowsePathClick);
}

void TMainRecentLists::ShowLists()
{
    // FShowing is set around the refills so that itemChanged signals during them are not taken as
    // pin changes.
    FShowing = true;
    Fill(FBackstage->bvgcRecentDocuments, Lists.Documents.Entries(), true);
    Fill(FBackstage->bvgcRecentPaths, Lists.Folders.Entries(), true);
    Fill(FBackstage->bvgcCurrentFolder, Lists.CurrentFolder, false);
    FShowing = false;
}

void TMainRecentLists::PinChanged(QListWidgetItem *pItem)
{
    if (FShowing)
        return;
    QListWidget *list = pItem->listWidget();
    const bool pinned = pItem->checkState() == Qt::Checked;
    if (list == FBackstage->bvgcRecentDocuments)
        Lists.Documents.SetPinned(list->row(pItem), pinned);
    else
        Lists.Folders.SetPinned(list->row(pItem), pinned);
    // The click that changed the pin follows at once; later clicks open entries again.
    FPinClicked = true;
    // The flag is cleared on the next pass of the event loop in case no click follows, so a later
    // click still opens its entry.
    QTimer::singleShot(0, this, [this] { FPinClicked = false; });
}

void TMainRecentLists::AddToRecentLists(const QString &sFileName)
{
    Lists.AddToRecentLists(sFileName);
    ShowLists();
}

void TMainRecentLists::ReadRecentDocuments(const QString &sSettingsFolder)
{
    QString error;
    // The lists are shown even after a failed read, with whatever Read left in them, before the
    // error appears.
    const bool read = Lists.Read(sSettingsFolder + FileName(), &error);
    ShowLists();
    if (!read)
        FDialogs.Error(tr("The list of recent documents cannot be read from \"%1\".\n%2")
                           .arg(QDir::toNativeSeparators(sSettingsFolder + FileName()), error));
}

void TMainRecentLists::WriteRecentDocuments(const QString &sSettingsFolder)
{
    // Nothing is written when the model reports no need to write.
    if (!Lists.ShouldWrite())
        return;
    QString error;
    if (!Lists.Write(sSettingsFolder + FileName(), &error))
        FDialogs.Error(tr("The list of recent documents could not be saved to \"%1\":\n%2")
                           .arg(QDir::toNativeSeparators(sSettingsFolder + FileName()), error));
}

void TMainRecentLists::FillCurrentFolder(const QString &sFileDir)
{
    Lists.SetCurrentFolder(sFileDir);
    ShowLists();
}

bool TMainRecentLists::MayOpen() const
{
    // Without a CanOpen callback, opening is always allowed.
    return !CanOpen || CanOpen();
}

void TMainRecentLists::bvgcRecentDocumentsItemClick(int iRow)
{
    if (FPinClicked) {
        FPinClicked = false;
        return;
    }
    // Rows outside the model, such as -1, are ignored.
    if (!MayOpen() || iRow < 0 || iRow >= Lists.Documents.Count())
        return;
    const QString path = Lists.Documents.At(iRow).sHint;
    // A recording that is gone is removed from the list, the lists are redrawn, and nothing opens.
    if (!RecordingFileExists(path)) {
        FDialogs.Error(tr("File no longer exists at that location!"));
        Lists.RemoveDocument(iRow);
        ShowLists();
        return;
    }
    if (OpenFromBackstage)
        OpenFromBackstage(path);
}

void TMainRecentLists::bvgcCurrentFolderItemClick(QListWidget *pList, int iRow)
{
    if (FPinClicked) {
        FPinClicked = false;
        return;
    }
    FolderEntryClick(pList, iRow);
}

void TMainRecentLists::FolderEntryClick(QListWidget *pList, int iRow)
{
    const bool current = pList == FBackstage->bvgcCurrentFolder;
    // The current-folder widget reads the CurrentFolder array; the recent-folders widget reads
    // Folders.
    const int count = current ? int(Lists.CurrentFolder.size()) : Lists.Folders.Count();
    if (!MayOpen() || iRow < 0 || iRow >= count)
        return;
    const QString folder = current ? Lists.CurrentFolder[iRow].sHint : Lists.Folders.At(iRow).sHint;
    if (!QFileInfo(folder).isDir()) {
        FDialogs.Error(tr("Folder no longer exists at that location!"));
        if (current)
            Lists.RemoveCurrentFolder(iRow);
        else
            Lists.RemoveFolder(iRow);
        ShowLists();
        return;
    }
    OpenFromFolder(folder);
}

void TMainRecentLists::btnBrowsePathClick()
{
    // When there is a current folder, Browse acts as a click on its first entry, with the same
    // checks.
    if (!Lists.CurrentFolder.isEmpty()) {
        FolderEntryClick(FBackstage->bvgcCurrentFolder, 0);
        return;
    }
    // Nothing to lead to: the dialogs' own start folder.
    if (MayOpen() && StartFolder)
        OpenFromFolder(CurrentFolderEntry(StartFolder()).sHint);
}

void TMainRecentLists::OpenFromFolder(const QString &sFolder)
{
    // Nothing happens without a chooser, and an empty path opens nothing.
    if (!ChooseFile)
        return;
    const QString path = ChooseFile(sFolder);
    if (!path.isEmpty() && OpenFromBackstage)
        OpenFromBackstage(path);
}
