#pragma once
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class TClientDataSet;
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

private:
    QStackedWidget *FPages;
};
