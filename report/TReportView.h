#pragma once
#include <QWidget>

// The Report view: the loaded file as a printable report with its cover page.
class TReportView : public QWidget
{
    Q_OBJECT
public:
    explicit TReportView(QWidget *pParent = nullptr);
};
