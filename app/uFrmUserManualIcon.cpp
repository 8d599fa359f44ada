/*
 * Builds a 150-pixel-wide tile for one user-manual document: a clickable picture above a
 * word-wrapped caption. The document's full path is kept only as the picture's tooltip, which
 * DocumentPath reads back. A click on the picture, or a left-button release over the caption,
 * passes that path to the function returned by OpenDocument. By default that function asks the
 * desktop to open the file.
 */
#include "uFrmUserManualIcon.h"

#include "TPictureBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

TfrmUserManualIcon::TfrmUserManualIcon(const QString &sPath, QWidget *pParent) : QFrame(pParent)
{
    setFixedWidth(150);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    imgUserManual = new TPictureBox(this);
    imgUserManual->setObjectName(QStringLiteral("imgUserManual"));
    imgUserManual->SetPicture(QPixmap(QStringLiteral(":/icons/manual.png")));
    imgUserManual->setFixedHeight(64);
    imgUserManual->setCursor(Qt::PointingHandCursor);
    imgUserManual->setToolTip(sPath); // the document's full path
    l->addWidget(imgUserManual);
    // The caption comes from the file name alone, without its folder.
    lblFileName = new QLabel(ManualCaption(QFileInfo(sPath).fileName()), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    // Plain text, so a file name containing markup characters is shown exactly as written.
    lblFileName->setTextFormat(Qt::PlainText);
    lblFileName->setWordWrap(true);
    lblFileName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFileName->setCursor(Qt::PointingHandCursor);
    l->addWidget(lblFileName);
    connect(imgUserManual, &TPictureBox::Clicked, this, &TfrmUserManualIcon::imgUserManualClick);
}

QString TfrmUserManualIcon::DocumentPath() const
{
    return imgUserManual->toolTip();
}

QString TfrmUserManualIcon::ManualCaption(const QString &sFileName)
{
    QString s = sFileName;
    s.replace(QLatin1Char('-'), QLatin1Char(' '));
    return s;
}

std::function<void(const QString &)> &TfrmUserManualIcon::OpenDocument()
{
    // One static function shared by every tile. Replacing it through the returned reference
    // changes how all tiles open documents.
    static std::function<void(const QString &)> Open = [](const QString &sPath) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(sPath));
    };
    return Open;
}

void TfrmUserManualIcon::imgUserManualClick()
{
    // An empty function makes a click do nothing.
    if (OpenDocument())
        OpenDocument()(DocumentPath());
}

void TfrmUserManualIcon::mouseReleaseEvent(QMouseEvent *pEvent)
{
    // The label shares the picture's click.
    if (pEvent->button() == Qt::LeftButton &&
        lblFileName->geometry().contains(pEvent->position().toPoint()))
        imgUserManualClick();
    // The base handler runs for every release, whether or not it opened the document.
    QFrame::mouseReleaseEvent(pEvent);
}
