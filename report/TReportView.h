#pragma once
#include <QWidget>

#include "uLoadCompletion.h"
#include "uMissionDetails.h"
#include "uReportSummary.h"
#include "uReportWindow.h"

#include <QImage>
#include <array>

class QScrollArea;
class QStackedWidget;
class TClientDataSet;
class TDocument;
class TImageLabel;
class TReportCoverPage;
class TReportMainPage;

// The Report view: the loaded file as a printable report with its cover page.
class TReportView : public QWidget
{
    Q_OBJECT
public:
    // pTopTen: the table of the ten most important events that the main page shows.
    explicit TReportView(TClientDataSet *pTopTen, QWidget *pParent = nullptr);

    QScrollArea *cxScrollBox1;
    TReportCoverPage *pnlReportCover;
    TReportMainPage *pnlReportMain; // the page shown in the view
    // The main page to the front.
    void ShowMainPage();

    // Follows the document: a new file empties what the last one filled in.
    void Bind(TDocument *pDocument);
    void ResetForNewFile();
    void SetTotalIntensity(const QString &sText);
    // The pictures are taken over, not copied.
    void SetEventsPicture(QImage Image);
    // Status icons, on the page and on the cover alike.
    void SetAccelerationStatus(int iImage);
    void SetChannelStatus(TReportStatusRow Row, int iImage);
    int ChannelStatus(TReportStatusRow Row) const;
    void SetReportLogo(const QPixmap &Logo);
    // The shock events summary, for a file with shock data.
    void ShowShockSummary(bool bShow);

    // Identification, times, count and configuration, on both pages.
    void ShowMissionTexts(const TMissionTexts &Texts);
    // The begin, end, count, total intensity, notices and acceleration icon of a window.
    void ShowReportWindow(const TReportWindowResult &Window);
    // A channel's group: hidden for an absent channel, else its caption and texts.
    void ShowSummary(const TReportChannelSummary &Summary);
    void SetSummaryPicture(TChannelKind Kind, QImage Image);
    // The status icons a summary run decided (-1: left as they are).
    void ApplySummaryStatus(const std::array<int, REPORT_STATUS_ROW_COUNT> &Images);
    // Scroll box and loading panel centred in the report panel.
    void ReportPanelResize(QWidget *pLoadingPanel);

protected:
    void resizeEvent(QResizeEvent *pEvent) override;
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    // The width the scroll box wants: the pages' and its scroll bar's.
    int PagesWidth() const;
    // [row] = {page image, cover image}
    std::array<std::pair<TImageLabel *, TImageLabel *>, REPORT_STATUS_ROW_COUNT> StatusImages() const;

    QStackedWidget *FPages;
};
