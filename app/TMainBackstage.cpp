/*
 * Builds the five backstage pages of the main window on one TBackstageView and adds them in tab
 * order: Files, Options, Help, User manuals, About. Each Build…Page helper creates its widgets,
 * keeps those other code needs in public members and connects their signals to the handlers here.
 * Every link, and the help picture, ends in TShell::Open with an address. FillUserManuals and
 * SetAboutText fill content that construction leaves empty. SelectLocation and
 * bvgcLocationsItemClick decide which recent-list pane of the Files page is visible.
 */
#include "TMainBackstage.h"

#include "ArdevoVersion.h"
#include "TShell.h"

#include "TBackstageView.h"
#include "TFlowLayout.h"
#include "TOptionsPage.h"
#include "uFrmUserManualIcon.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The title keeps the inherited font at 1.6 times its point size, so 9 pt becomes 14.4 pt.
QLabel *PageTitle(const QString &sText, QWidget *pParent)
{
    auto *l = new QLabel(sText, pParent);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    l->setFont(f);
    return l;
}

// Plain-text format shows any markup characters in sText as written, and word wrap lets long text
// follow the page width.
QLabel *PlainText(const QString &sText, QWidget *pParent)
{
    auto *l = new QLabel(sText, pParent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// Rich text with links, as high as its lines need at the width the page gives it: a long
// address wraps on a narrow window and the box grows with it.
class TFittedTextBrowser : public QTextBrowser
{
public:
    // Scroll bars stay off because the box is sized to show all of its text. The height-for-width
    // policy makes layouts ask heightForWidth for that height.
    explicit TFittedTextBrowser(QWidget *pParent) : QTextBrowser(pParent)
    {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // Lays out a clone of the document at the usable width, so the shown document's own layout is
    // left untouched, then adds the frame and viewport margins back. For example, width 400 with a
    // 1-pixel frame and no margins gives a text width of 398, and a 37.2-pixel-high document gives
    // 38 + 2 = 40. The text width never drops below 1.
    int heightForWidth(int iWidth) const override
    {
        const std::unique_ptr<QTextDocument> doc(document()->clone());
        const QMargins m = viewportMargins();
        const int frame = 2 * frameWidth();
        doc->setTextWidth(std::max(1, iWidth - frame - m.left() - m.right()));
        return int(std::ceil(doc->size().height())) + frame + m.top() + m.bottom();
    }
    // Both the hint and the minimum hint use the height for the current width, so the layout
    // cannot shrink the box below the height its text needs.
    QSize sizeHint() const override
    {
        return QSize(QTextBrowser::sizeHint().width(), heightForWidth(width()));
    }
    QSize minimumSizeHint() const override
    {
        return QSize(QTextBrowser::minimumSizeHint().width(), heightForWidth(width()));
    }
};
} // namespace

// Options is kept both as its own type, for callers, and as a plain page pointer. Each page is
// passed to AddPage with its object name.
TMainBackstage::TMainBackstage(QWidget *pWindow) : QObject(pWindow), FWindow(pWindow)
{
    FView = new TBackstageView(pWindow);
    FView->setObjectName(QStringLiteral("dxRibbonBackstageView1"));

    PageFiles = BuildFilesPage();
    FView->AddPage(tr("Files"), PageFiles, QStringLiteral("dxRibbonBackstageViewTabSheetFiles"));
    Options = new TOptionsPage(FView);
    PageOptions = Options;
    FView->AddPage(tr("Options"), PageOptions,
                   QStringLiteral("dxRibbonBackstageViewTabSheetOptions"));
    PageHelp = BuildHelpPage();
    FView->AddPage(tr("Help"), PageHelp, QStringLiteral("dxRibbonBackstageViewTabSheetHelp"));
    PageUserManuals = BuildManualsPage();
    FView->AddPage(tr("User manuals"), PageUserManuals,
                   QStringLiteral("dxRibbonBackstageViewTabSheetUserManuals"));
    PageAbout = BuildAboutPage();
    FView->AddPage(tr("About"), PageAbout, QStringLiteral("dxRibbonBackstageViewTabSheetAbout"));
}

QWidget *TMainBackstage::BuildFilesPage()
{
    auto *page = new QWidget(FView);
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(24, 16, 24, 16);

    // The left column is the title above the location list. The list stretches down the column and
    // is capped at 220 pixels wide, while the two panes to its right share the rest of the width
    // with stretch 1 each.
    auto *left = new QVBoxLayout;
    left->addWidget(PageTitle(tr("Open"), page));
    bvgcLocations = new QListWidget(page);
    bvgcLocations->setObjectName(QStringLiteral("bvgcLocations"));
    bvgcLocations->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row order must match LOCATION_RECENT_FILES (0) and LOCATION_COMPUTER (1), which
    // bvgcLocationsItemClick compares with the current row.
    bvgcLocations->addItem(tr("Recent Files"));
    bvgcLocations->addItem(tr("Computer"));
    bvgcLocations->setMaximumWidth(220);
    left->addWidget(bvgcLocations, 1);
    row->addLayout(left);

    gbRecentDocumentsPane = new QGroupBox(tr("Recent Documents"), page);
    gbRecentDocumentsPane->setObjectName(QStringLiteral("gbRecentDocumentsPane"));
    auto *dl = new QVBoxLayout(gbRecentDocumentsPane);
    bvgcRecentDocuments = new QListWidget(gbRecentDocumentsPane);
    bvgcRecentDocuments->setObjectName(QStringLiteral("bvgcRecentDocuments"));
    dl->addWidget(bvgcRecentDocuments);
    row->addWidget(gbRecentDocumentsPane, 1);

    gbRecentPathsPane = new QGroupBox(tr("Recent Folders"), page);
    gbRecentPathsPane->setObjectName(QStringLiteral("gbRecentPathsPane"));
    auto *pl = new QVBoxLayout(gbRecentPathsPane);
    pl->addWidget(PlainText(tr("Current Folder"), gbRecentPathsPane));
    bvgcCurrentFolder = new QListWidget(gbRecentPathsPane);
    bvgcCurrentFolder->setObjectName(QStringLiteral("bvgcCurrentFolder"));
    // The current-folder list is capped at 60 pixels tall; the recent-folders list below it takes
    // the remaining height.
    bvgcCurrentFolder->setMaximumHeight(60);
    pl->addWidget(bvgcCurrentFolder);
    pl->addWidget(PlainText(tr("Recent Folders"), gbRecentPathsPane));
    bvgcRecentPaths = new QListWidget(gbRecentPathsPane);
    bvgcRecentPaths->setObjectName(QStringLiteral("bvgcRecentPaths"));
    pl->addWidget(bvgcRecentPaths, 1);
    btnBrowsePath = new QPushButton(tr("Browse"), gbRecentPathsPane);
    btnBrowsePath->setObjectName(QStringLiteral("btnBrowsePath"));
    pl->addWidget(btnBrowsePath, 0, Qt::AlignLeft);
    row->addWidget(gbRecentPathsPane, 1);

    // Both panes wait for a location to be chosen.
    gbRecentDocumentsPane->hide();
    gbRecentPathsPane->hide();
    // The handler is connected to itemClicked, which setCurrentRow does not emit. So
    // SelectLocation only selects a row, and the panes switch on a user click or an explicit call
    // of bvgcLocationsItemClick.
    connect(bvgcLocations, &QListWidget::itemClicked, this, [this] { bvgcLocationsItemClick(); });
    return page;
}

QWidget *TMainBackstage::BuildHelpPage()
{
    auto *page = new QWidget(FView);
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(24, 16, 24, 16);
    l->addWidget(PageTitle(tr("Help"), page));
    l->addWidget(PlainText(
        tr("Open a recording with \"Open File\" on the Home tab, or try the program with "
           "\"Open Demo File\". The page \"User manuals\" lists the manuals installed with "
           "the program; click one to open it."),
        page));
    // A QLabel has no click signal, so the event filter installed below turns a mouse release on
    // the picture into Image12Click. The pixmap is stretched to 48 by 48 without keeping its
    // aspect ratio.
    Image12 = new QLabel(page);
    Image12->setObjectName(QStringLiteral("Image12"));
    Image12->setPixmap(QPixmap(QStringLiteral(":/icons/help.png")).scaled(48, 48));
    Image12->setCursor(Qt::PointingHandCursor);
    Image12->setToolTip(tr("Video tutorials"));
    Image12->installEventFilter(this);
    l->addWidget(Image12);
    // Each label holds a single link to "#" that is never followed: linkActivated goes to a
    // handler that opens a fixed address instead. The text is HTML-escaped so characters such as <
    // in a translation show as written.
    const auto link = [&](const char *sName, const QString &sText) {
        auto *label = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(sText.toHtmlEscaped()), page);
        label->setObjectName(QString::fromLatin1(sName));
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        l->addWidget(label);
        return label;
    };
    cxLabel2 = link("cxLabel2", tr("Watch the video tutorials of the program"));
    cxLabel1 = link("cxLabel1", tr("No access to the video site? Download the first-steps videos"));
    // The download link is visible only when the first-steps address macro expands to a non-empty
    // string.
    cxLabel1->setVisible(!QStringLiteral(ARDEVO_FIRST_STEPS_URL).isEmpty());
    connect(cxLabel2, &QLabel::linkActivated, this, [this] { cxLabel2Click(); });
    connect(cxLabel1, &QLabel::linkActivated, this, [this] { cxLabel1Click(); });
    l->addStretch(1);
    return page;
}

// Acting on the release rather than the press works like a button. The event is still passed on,
// so the label handles it as usual.
bool TMainBackstage::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == Image12 && pEvent->type() == QEvent::MouseButtonRelease)
        Image12Click();
    return QObject::eventFilter(pWatched, pEvent);
}

// The picture and the cxLabel2 link open the same tutorial address.
void TMainBackstage::Image12Click()
{
    TShell::Open(QUrl(QStringLiteral(ARDEVO_TUTORIAL_URL)));
}

void TMainBackstage::cxLabel2Click()
{
    TShell::Open(QUrl(QStringLiteral(ARDEVO_TUTORIAL_URL)));
}

void TMainBackstage::cxLabel1Click()
{
    TShell::Open(QUrl(QStringLiteral(ARDEVO_FIRST_STEPS_URL)));
}

QWidget *TMainBackstage::BuildManualsPage()
{
    auto *page = new QWidget(FView);
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(24, 16, 24, 16);
    l->addWidget(PageTitle(tr("User manuals"), page));
    // The scroll area resizes its holder to the viewport width, so content that does not fit
    // scrolls instead of widening the page.
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    flwPnlHelpPdfs = new QWidget(scroll);
    flwPnlHelpPdfs->setObjectName(QStringLiteral("flwPnlHelpPdfs"));
    // Constructing the layout with the holder as parent installs it as the holder's layout;
    // FillUserManuals later reaches it through layout().
    new TFlowLayout(flwPnlHelpPdfs);
    scroll->setWidget(flwPnlHelpPdfs);
    l->addWidget(scroll, 1);
    return page;
}

QWidget *TMainBackstage::BuildAboutPage()
{
    auto *page = new QWidget(FView);
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(24, 16, 24, 16);
    l->addWidget(PageTitle(tr("About"), page));
    // The version line starts empty and SetAboutText fills it.
    FAboutVersion = PlainText(QString(), page);
    FAboutVersion->setObjectName(QStringLiteral("lblAboutVersion"));
    l->addWidget(FAboutVersion);
    l->addWidget(PlainText(tr("Analysis of ZUL700 shock data logger recordings: shock events, "
                              "their signals and spectra, environmental channels with alarm "
                              "limits, tables, reports and file output."),
                           page));
    // The links of the page; a click hands the link's address to the system.
    cxRichEdit1 = new TFittedTextBrowser(page);
    cxRichEdit1->setObjectName(QStringLiteral("cxRichEdit1"));
    // With openLinks off, the browser does not navigate inside itself, but it still emits
    // anchorClicked, which passes the address to cxRichEdit1PropertiesURLClick.
    cxRichEdit1->setOpenLinks(false);
    cxRichEdit1->setFrameShape(QFrame::NoFrame);
    // The escaped address fills both the href and the visible text, because %1 appears twice.
    QString html = tr("<p>Video tutorials: <a href=\"%1\">%1</a></p>")
                       .arg(QStringLiteral(ARDEVO_TUTORIAL_URL).toHtmlEscaped());
    if (!QStringLiteral(ARDEVO_FIRST_STEPS_URL).isEmpty())
        html += tr("<p>First-steps videos: <a href=\"%1\">%1</a></p>")
                    .arg(QStringLiteral(ARDEVO_FIRST_STEPS_URL).toHtmlEscaped());
    cxRichEdit1->setHtml(html);
    connect(cxRichEdit1, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &Url) { cxRichEdit1PropertiesURLClick(Url.toString()); });
    l->addWidget(cxRichEdit1);
    // The address as a field to read and copy; clicking it does nothing.
    cxHyperLinkEdit1 = new QLineEdit(QStringLiteral(ARDEVO_TUTORIAL_URL), page);
    cxHyperLinkEdit1->setObjectName(QStringLiteral("cxHyperLinkEdit1"));
    cxHyperLinkEdit1->setReadOnly(true);
    cxHyperLinkEdit1->setStyleSheet(QStringLiteral("color: #0000ee;"));
    l->addWidget(cxHyperLinkEdit1);
    l->addStretch(1);
    return page;
}

void TMainBackstage::cxRichEdit1PropertiesURLClick(const QString &sUrl)
{
    TShell::Open(QUrl(sUrl));
}

void TMainBackstage::SetAboutText(const QString &sVersionText)
{
    // The version text goes into the translated sentence as given. The label is plain text, so any
    // markup in it shows literally.
    FAboutVersion->setText(tr("ZUL700 Ardevo, version %1").arg(sVersionText));
}

void TMainBackstage::SelectLocation(int iLocation)
{
    // Indices outside the list, -1 included, are ignored. A valid index only selects the row, and
    // no pane changes until bvgcLocationsItemClick runs.
    if (iLocation >= 0 && iLocation < bvgcLocations->count())
        bvgcLocations->setCurrentRow(iLocation);
}

void TMainBackstage::bvgcLocationsItemClick()
{
    // With no selection the row is -1 and both panes hide. Row 1 shows the folders pane and hides
    // the documents pane.
    const int row = bvgcLocations->currentRow();
    gbRecentDocumentsPane->setVisible(row == LOCATION_RECENT_FILES);
    gbRecentPathsPane->setVisible(row == LOCATION_COMPUTER);
}

void TMainBackstage::FillUserManuals(const QString &sFolder)
{
    // Only plain files are listed, whatever their type, sorted by name. QDir::Files without
    // QDir::Hidden leaves out hidden files. New frames are appended to those already shown, and
    // nothing is removed first.
    const QDir dir(sFolder);
    if (!dir.exists())
        return;
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (int i = 0; i < files.size(); ++i) {
        auto *frame = new TfrmUserManualIcon(dir.filePath(files[i]), flwPnlHelpPdfs);
        // Names are numbered by position in the sorted list, so the first file's frame is
        // frmUserManualIcon_0.
        frame->setObjectName(QStringLiteral("frmUserManualIcon_%1").arg(i));
        flwPnlHelpPdfs->layout()->addWidget(frame);
        FManuals.append(frame);
    }
}
