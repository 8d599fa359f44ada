#pragma once
#include <QFrame>
#include <functional>

class QLabel;
class TPictureBox;

// One document of the user-manual page: an icon above its name. A click on either
// hands the document to the system, which opens it in its own program.
class TfrmUserManualIcon : public QFrame
{
    Q_OBJECT
public:
    TfrmUserManualIcon(const QString &sPath, QWidget *pParent = nullptr);

    QString DocumentPath() const;
    TPictureBox *imgUserManual;
    QLabel *lblFileName;

    void imgUserManualClick();

    // How documents are opened; tests replace it.
    static std::function<void(const QString &)> &OpenDocument();

    // The caption of a document: its file name with every "-" made a blank.
    static QString ManualCaption(const QString &sFileName);

protected:
    void mouseReleaseEvent(QMouseEvent *pEvent) override;
};
