/*
 * Shows the report in a scroll box that holds a stack of the cover page and the main page, with
 * the main page current. The box is placed by hand through ReportPanelResize on each resize of the
 * view and each layout request from the pages. Most setters write the same value to a main-page
 * widget and its cover twin so the two pages stay alike; the channel summaries, the events picture
 * and the shock summary exist only on the main page. Bind connects the document's FileReset to
 * ResetForNewFile, which clears the file-dependent texts and hides the time-filtering notices.
 */
#include "TReportView.h"

#include "TDocument.h"
#include "TReportStatusPages.h"
#include "TStatusImages.h"
#include "uViewLook.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <utility>

TReportView::TReportView(TClientDataSet *pTopTen, QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("ReportPanel"));
    SetWhiteBackground(this);

    // Placed by ReportPanelResize, not by a layout: a layout that centres a box gives it its
    // size hint, a strip of a few hundred pixels, instead of the panel's height.
    cxScrollBox1 = new QScrollArea(this);
    cxScrollBox1->setObjectName(QStringLiteral("cxScrollBox1"));
    cxScrollBox1->setWidgetResizable(true);
    cxScrollBox1->setFrameShape(QFrame::NoFrame);
    // Created without a parent; setWidget below gives it to the scroll area.
    FPages = new QStackedWidget;
    pnlReportCover = new TReportCoverPage(FPages);
    pnlReportMain = new TReportMainPage(pTopTen, FPages);
    FPages->addWidget(pnlReportCover);
    FPages->addWidget(pnlReportMain);
    // Only the main page is shown. The cover is still filled by every setter.
    FPages->setCurrentWidget(pnlReportMain);
    cxScrollBox1->setWidget(FPages);
    // Pages that grow wider (a long mission title) widen the box with them.
    FPages->installEventFilter(this);
}

int TReportView::PagesWidth() const
{
    // The vertical scroll bar is always within the box's width, so a long page never needs
    // a horizontal one.
    return FPages->sizeHint().width() +
           cxScrollBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cxScrollBox1);
}

bool TReportView::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // Pages post LayoutRequest when their size hint may have changed, so the box is placed again.
    // The event is not consumed and still reaches the pages.
    if (pWatched == FPages && pEvent->type() == QEvent::LayoutRequest)
        ReportPanelResize(nullptr);
    return QWidget::eventFilter(pWatched, pEvent);
}

void TReportView::ShowMainPage()
{
    FPages->setCurrentWidget(pnlReportMain);
}

void TReportView::Bind(TDocument *pDocument)
{
    connect(pDocument, &TDocument::FileReset, this, &TReportView::ResetForNewFile);
}

void TReportView::ResetForNewFile()
{
    TReportMainPage *m = pnlReportMain;
    TReportCoverPage *c = pnlReportCover;
    // Clears only the dates, event counts and total intensity. Title, operator, ID, configuration
    // and status images keep their values until the next ShowMissionTexts or status call.
    for (QLabel *l : {m->lblTotalIntensity, c->lblReportCoverTotalIntensity, m->LblBeginTime,
                      m->LblEndTime, m->LblEventsNo, c->lblReportCoverMissionBegin,
                      c->lblReportCoverMissionEnd, c->lblReportCoverMissionShocks})
        l->clear();
    m->Image10->clear();
    m->dxLayoutItemReportIsFiltered->hide();
    c->dxLayoutItemReportIsFilteredCover->hide();
}

void TReportView::ShowMissionTexts(const TMissionTexts &t)
{
    TReportMainPage *m = pnlReportMain;
    TReportCoverPage *c = pnlReportCover;
    // Writes one text to a main-page label and to its cover twin.
    const auto both = [](QLabel *a, QLabel *b, const QString &s) {
        a->setText(s);
        b->setText(s);
    };
    both(m->LblMissionID, c->lblReportCoverMissionID, t.sID);
    both(m->lblMissionTitle, c->lblReportCoverMissionTitle, t.sTitle);
    both(m->lblMissionOperator, c->lblReportCoverMissionOperator, t.sOperator);
    both(m->LblEventsNo, c->lblReportCoverMissionShocks, t.sEventsNo);
    // Otherwise the total intensity already shown is left as it is.
    if (t.bSetTotalIntensity)
        SetTotalIntensity(t.sTotalIntensity);
    both(m->LblBeginTime, c->lblReportCoverMissionBegin, t.sBeginTime);
    both(m->LblEndTime, c->lblReportCoverMissionEnd, t.sEndTime);
    // Three parallel arrays in one order, so index i pairs a value with its main-page and cover
    // labels.
    const QString config[5] = {t.sFirmware, t.sShockCtrl, t.sRecordCtrl, t.sEnvData, t.sOptions};
    QLabel *const page[5] = {m->RepLblConfigLoggerFirmware, m->RepLblConfigShockCtrl,
                             m->RepLblConfigRecCtrl, m->RepLblConfigEnvData,
                             m->RepLblConfigOptions};
    QLabel *const cover[5] = {c->lblReportCoverConfFirmware, c->lblReportCoverConfShockCtrl,
                              c->lblReportCoverConfRecordCtrl, c->lblReportCoverConfEnv,
                              c->lblReportCoverConfOptions};
    // A file without configuration shows the notice alone, not five empty rows under it.
    for (int i = 0; i < 5; ++i) {
        both(page[i], cover[i], config[i]);
        for (QLabel *l : {page[i], cover[i]})
            if (auto *form = qobject_cast<QFormLayout *>(l->parentWidget()->layout()))
                form->setRowVisible(l, t.bHasConfiguration);
    }
    m->lblNoConfiguration->setVisible(!t.bHasConfiguration);
    c->lblNoConfigurationCover->setVisible(!t.bHasConfiguration);
}

void TReportView::ShowReportWindow(const TReportWindowResult &w)
{
    TReportMainPage *m = pnlReportMain;
    TReportCoverPage *c = pnlReportCover;
    // Both notices follow bTimeFiltered, so an unfiltered window hides them again.
    m->dxLayoutItemReportIsFiltered->setVisible(w.bTimeFiltered);
    c->dxLayoutItemReportIsFilteredCover->setVisible(w.bTimeFiltered);
    m->LblBeginTime->setText(w.sBeginTime);
    c->lblReportCoverMissionBegin->setText(w.sBeginTime);
    m->LblEndTime->setText(w.sEndTime);
    c->lblReportCoverMissionEnd->setText(w.sEndTime);
    m->LblEventsNo->setText(w.sEventsNo);
    c->lblReportCoverMissionShocks->setText(w.sEventsNo);
    SetTotalIntensity(w.sTotalIntensity);
    // The acceleration image is not one of the status rows, so it is set separately here.
    SetAccelerationStatus(w.iAccelerationImage);
    // A window with no shock hides the whole events summary, including the top-ten grid.
    ShowShockSummary(!w.bNoShock);
}

void TReportView::ShowSummary(const TReportChannelSummary &s)
{
    const auto it = pnlReportMain->Summaries.find(s.Channel.Kind);
    // A kind with no group on the main page is ignored.
    if (it == pnlReportMain->Summaries.end())
        return;
    const TReportMainPage::TSummaryGroup &g = it->second;
    // Visibility is set before the early return, so a channel from the previous file that is
    // absent now does not stay on the page.
    g.pGroup->setVisible(s.bPresent);
    if (!s.bPresent)
        return;
    g.pGroup->setTitle(s.sCaption);
    g.pTotalMes->setText(s.Texts.sTotalMes);
    g.pAlarmCrossedTimes->setText(s.Texts.sAlarmCrossedTimes);
    g.pLowVal->setText(s.Texts.sLowVal);
    g.pHiVal->setText(s.Texts.sHiVal);
    g.pAlarmTimeSpent->setText(s.Texts.sAlarmTimeSpent);
}

void TReportView::SetSummaryPicture(TChannelKind Kind, QImage Image)
{
    const auto it = pnlReportMain->Summaries.find(Kind);
    if (it != pnlReportMain->Summaries.end())
        it->second.pPicture->setPixmap(QPixmap::fromImage(std::move(Image)));
}

void TReportView::ApplySummaryStatus(const std::array<int, REPORT_STATUS_ROW_COUNT> &Images)
{
    for (int r = 0; r < REPORT_STATUS_ROW_COUNT; ++r)
        if (Images[size_t(r)] >= 0)
            SetChannelStatus(TReportStatusRow(r), Images[size_t(r)]);
}

void TReportView::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    // Places the box again after the base handling, against the new size.
    ReportPanelResize(nullptr);
}

void TReportView::ReportPanelResize(QWidget *pLoadingPanel)
{
    // Without a loading panel its size counts as 0 by 0, and no panel is moved.
    const int loadingW = pLoadingPanel ? pLoadingPanel->width() : 0;
    const int loadingH = pLoadingPanel ? pLoadingPanel->height() : 0;
    // ReportPanelGeometry derives the box and loading-panel positions from the view's size, the
    // loading panel's size and PagesWidth.
    const TReportPanelGeometry g =
        ReportPanelGeometry(width(), height(), loadingW, loadingH, PagesWidth());
    // The panel is moved only when it is a child of this view, because the positions are in this
    // view's coordinates.
    if (pLoadingPanel && pLoadingPanel->parentWidget() == this)
        pLoadingPanel->move(g.iLoadingLeft, g.iLoadingTop);
    const QRect box(g.iBoxLeft, g.iBoxTop, g.iBoxWidth, g.iBoxHeight);
    // setGeometry is called only when the rectangle changes, so repeated layout requests with the
    // same result do not move or resize the box.
    if (cxScrollBox1->geometry() != box)
        cxScrollBox1->setGeometry(box);
}

void TReportView::SetTotalIntensity(const QString &sText)
{
    pnlReportMain->lblTotalIntensity->setText(sText);
    pnlReportCover->lblReportCoverTotalIntensity->setText(sText);
}

void TReportView::SetEventsPicture(QImage Image)
{
    pnlReportMain->Image10->setPixmap(QPixmap::fromImage(std::move(Image)));
}

void TReportView::SetAccelerationStatus(int iImage)
{
    pnlReportMain->Image2->SetImageIndex(iImage);
    pnlReportCover->imgReportCoverStatusAcc->SetImageIndex(iImage);
}

std::array<std::pair<TImageLabel *, TImageLabel *>, REPORT_STATUS_ROW_COUNT>
TReportView::StatusImages() const
{
    const TReportMainPage *p = pnlReportMain;
    const TReportCoverPage *c = pnlReportCover;
    // In TReportStatusRow order.
    std::array<std::pair<TImageLabel *, TImageLabel *>, REPORT_STATUS_ROW_COUNT> images;
    images[size_t(TReportStatusRow::Temp)] = {p->Image3, c->imgReportCoverStatusT};
    images[size_t(TReportStatusRow::TempP)] = {p->Image6, c->imgReportCoverStatusTP};
    images[size_t(TReportStatusRow::TempRH)] = {p->Image7, c->imgReportCoverStatusTRH};
    images[size_t(TReportStatusRow::Light)] = {p->Image5, c->imgReportCoverStatusL};
    images[size_t(TReportStatusRow::Pressure)] = {p->Image8, c->imgReportCoverStatusP};
    images[size_t(TReportStatusRow::RH)] = {p->Image4, c->imgReportCoverStatusRH};
    images[size_t(TReportStatusRow::Analog)] = {p->Image13, c->imgReportCoverStatusAn};
    return images;
}

void TReportView::SetChannelStatus(TReportStatusRow Row, int iImage)
{
    const auto images = StatusImages();
    const auto &[page, cover] = images[size_t(Row)];
    page->SetImageIndex(iImage);
    cover->SetImageIndex(iImage);
}

int TReportView::ChannelStatus(TReportStatusRow Row) const
{
    // Reads only the main-page image, which SetChannelStatus always sets together with the
    // cover's.
    return StatusImages()[size_t(Row)].first->ImageIndex();
}

void TReportView::SetReportLogo(const QPixmap &Logo)
{
    // The logo appears only on the cover.
    pnlReportCover->imgReportCoverLogo->setPixmap(Logo);
}

void TReportView::ShowShockSummary(bool bShow)
{
    // Shows or hides the whole shock events summary, with its picture and the top-ten grid.
    pnlReportMain->dxLayoutGroup15->setVisible(bShow);
}
