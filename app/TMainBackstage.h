#pragma once
#include <QList>
#include <QObject>

class QListWidget;
class QPushButton;
class QWidget;
class TBackstageView;
class TOptionsPage;
class TfrmUserManualIcon;

// The backstage pages of the main window: "Files" with the recent lists, "Options",
// "Help", "User manuals" and "About".
class TMainBackstage : public QObject
{
    Q_OBJECT
public:
    explicit TMainBackstage(QWidget *pWindow);

    TBackstageView *View() const { return FView; }

    static constexpr int LOCATION_RECENT_FILES = 0;
    static constexpr int LOCATION_COMPUTER = 1;

    QWidget *PageFiles, *PageOptions, *PageHelp, *PageUserManuals, *PageAbout;
    TOptionsPage *Options;
    QListWidget *bvgcLocations, *bvgcRecentDocuments, *bvgcRecentPaths, *bvgcCurrentFolder;
    QWidget *gbRecentDocumentsPane, *gbRecentPathsPane;
    QPushButton *btnBrowsePath;
    QWidget *flwPnlHelpPdfs;

    void SelectLocation(int iLocation);
    // Shows the pane of the selected location.
    void bvgcLocationsItemClick();

    // One frame per plain file of sFolder, sorted by name; a missing folder leaves the
    // page empty.
    void FillUserManuals(const QString &sFolder);
    QList<TfrmUserManualIcon *> Manuals() const { return FManuals; }

    void SetAboutText(const QString &sVersionText);

    // The "Help" page: the picture and the link to the video tutorials, the link to the
    // first-steps videos (hidden without an address).
    class QLabel *Image12, *cxLabel2, *cxLabel1;
    void Image12Click();
    void cxLabel2Click();
    void cxLabel1Click();

    // The "About" page: its links (a click opens the address) and the address field.
    class QTextBrowser *cxRichEdit1;
    class QLineEdit *cxHyperLinkEdit1;
    void cxRichEdit1PropertiesURLClick(const QString &sUrl);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    QWidget *BuildFilesPage();
    QWidget *BuildHelpPage();
    QWidget *BuildManualsPage();
    QWidget *BuildAboutPage();

    QWidget *FWindow;
    TBackstageView *FView;
    QList<TfrmUserManualIcon *> FManuals;
    class QLabel *FAboutVersion = nullptr;
};
