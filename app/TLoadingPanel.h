#pragma once
#include <QFrame>

class QLabel;
class QProgressBar;

// The panel shown in the middle of the window while a file loads or a long operation
// runs: a text and a progress bar. It stays centred over the widget it is made for.
class TLoadingPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TLoadingPanel(QWidget *pCovered);

    QLabel *PnlLoadingMsg;
    QProgressBar *cxProgressBar1;

    void SetMessage(const QString &sText);
    void SetStep(const QString &sText, int iPosition);
    QString Message() const;
    int Position() const;

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;

private:
    void Centre();
    QWidget *FCovered;
};
