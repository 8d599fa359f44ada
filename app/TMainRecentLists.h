#pragma once
#include "uRecentDocuments.h"

#include <QObject>
#include <functional>

class QListWidget;
class QListWidgetItem;
class TDialogs;
class TMainBackstage;

// The lists of the backstage page "Files" at work: what they hold (TRecentLists), shown in
// the backstage's lists, and what a click on an entry or on "Browse" does.
class TMainRecentLists : public QObject
{
    Q_OBJECT
public:
    TMainRecentLists(TMainBackstage *pBackstage, TDialogs &Dialogs, QObject *pParent);

    static QString FileName() { return QStringLiteral("recentdocuments.ini"); }

    TRecentLists Lists;

    // Set by the window. Whether a file may be opened now (no load runs).
    std::function<bool()> CanOpen;
    // The open dialog starting in a folder: the path chosen, or empty.
    std::function<QString(const QString &)> ChooseFile;
    // The loading display for a file chosen from the backstage.
    std::function<void(const QString &)> OpenFromBackstage;
    // The start folder of the file dialogs.
    std::function<QString()> StartFolder;

    // The backstage lists show Lists again.
    void ShowLists();

    void AddToRecentLists(const QString &sFileName);
    void ReadRecentDocuments(const QString &sSettingsFolder);
    void WriteRecentDocuments(const QString &sSettingsFolder);
    void FillCurrentFolder(const QString &sFileDir);

    void bvgcRecentDocumentsItemClick(int iRow);
    // The recent-folders list and the current-folder list.
    void bvgcCurrentFolderItemClick(QListWidget *pList, int iRow);
    void btnBrowsePathClick();

private:
    bool MayOpen() const;
    void FolderEntryClick(QListWidget *pList, int iRow);
    void OpenFromFolder(const QString &sFolder);
    void PinChanged(QListWidgetItem *pItem);

    TMainBackstage *FBackstage;
    TDialogs &FDialogs;
    bool FShowing = false;
    // A click on the pin mark changes the pin and must not open the entry.
    bool FPinClicked = false;
};
