#pragma once
#include <QList>
#include <QWidget>

class QListWidget;
class QStackedWidget;
class QToolButton;

// The application menu that fills the window: a column of page names on the left and
// the active page beside it. It covers the widget it is made for and follows its size;
// it is hidden until ShowView.
class TBackstageView : public QWidget
{
    Q_OBJECT
public:
    explicit TBackstageView(QWidget *pCovered);

    // Adds a page under sCaption; the page's objectName is sName.
    void AddPage(const QString &sCaption, QWidget *pPage, const QString &sName);
    QList<QWidget *> Pages() const { return FPages; }
    QWidget *ActivePage() const;
    void SetActivePage(QWidget *pPage);

    void ShowView();
    void HideView();
    bool IsShown() const { return !isHidden(); }

signals:
    void ViewShown();
    void ViewHidden();

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    QWidget *FCovered;
    QToolButton *FBack;
    QListWidget *FNav;
    QStackedWidget *FStack;
    QList<QWidget *> FPages;
};
