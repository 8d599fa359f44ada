/*
 * A fixed-size framed panel, hidden at first, that shows a plain-text message above a progress bar
 * and stays centred over the widget it covers. It recentres each time that widget is resized,
 * through an event filter, and each time it is shown, so callers only set the text and the step
 * and show or hide it.
 */
#include "TLoadingPanel.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TLoadingPanel::TLoadingPanel(QWidget *pCovered) : QFrame(pCovered), FCovered(pCovered)
{
    setObjectName(QStringLiteral("pnlLoading"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFixedSize(420, 90);
    auto *l = new QVBoxLayout(this);
    PnlLoadingMsg = new QLabel(this);
    PnlLoadingMsg->setObjectName(QStringLiteral("PnlLoadingMsg"));
    PnlLoadingMsg->setTextFormat(Qt::PlainText);
    PnlLoadingMsg->setAlignment(Qt::AlignCenter);
    l->addWidget(PnlLoadingMsg);
    cxProgressBar1 = new QProgressBar(this);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    // Steps run from 0 to 9, so SetStep positions count out of nine.
    cxProgressBar1->setRange(0, 9);
    cxProgressBar1->setValue(0);
    l->addWidget(cxProgressBar1);
    FCovered->installEventFilter(this);
    hide();
}

void TLoadingPanel::SetMessage(const QString &sText)
{
    PnlLoadingMsg->setText(sText);
}

void TLoadingPanel::SetStep(const QString &sText, int iPosition)
{
    PnlLoadingMsg->setText(sText);
    cxProgressBar1->setValue(iPosition);
}

QString TLoadingPanel::Message() const
{
    return PnlLoadingMsg->text();
}

int TLoadingPanel::Position() const
{
    return cxProgressBar1->value();
}

bool TLoadingPanel::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == FCovered && pEvent->type() == QEvent::Resize)
        Centre();
    return QFrame::eventFilter(pWatched, pEvent);
}

void TLoadingPanel::showEvent(QShowEvent *pEvent)
{
    Centre();
    QFrame::showEvent(pEvent);
}

void TLoadingPanel::Centre()
{
    // Each coordinate is half the spare room, in whole pixels: an 800 by 600 widget puts the panel
    // at (190, 255). If the covered widget is smaller than 420 by 90, the coordinates are negative
    // and the panel overhangs it equally on both sides.
    move((FCovered->width() - width()) / 2, (FCovered->height() - height()) / 2);
}
