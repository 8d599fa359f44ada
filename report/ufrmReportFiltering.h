#pragma once
#include <QDialog>
#include <QPointer>

class QDateTimeEdit;
class QPushButton;
class TDocument;

// The report time-filtering window: its two pickers hold the report's begin and end for
// the whole program (date-times in days).
class TfrmReportFiltering : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReportFiltering(QWidget *pParent = nullptr);

    QDateTimeEdit *dtwpReportBeginDateTime;
    QDateTimeEdit *dtwpReportEndDateTime;
    QPushButton *btnResetTimeFilteringToReport, *btnApplyTimeFilteringToReport;

    void btnApplyTimeFilteringToReportClick();
    // The whole file range, and closed with OK.
    void btnResetTimeFilteringToReportClick();
    // The begin and end rules; silent while the program is busy.
    void dtwpReportBeginDateTimePropertiesEditValueChanged();
    void dtwpReportEndDateTimePropertiesEditValueChanged();

    // The pickers show milliseconds; a value set here reads back exactly as long as the
    // picker still shows it.
    double BeginDateTime() const;
    double EndDateTime() const;
    void SetBeginDateTime(double dDays);
    void SetEndDateTime(double dDays);

    // The pickers show the document's report period and edit it.
    void Bind(TDocument *pDocument);

    // The window of the process, made with the main window at start-up.
    static TfrmReportFiltering *Instance();
    // The document the pickers show; null until bound.
    TDocument *Document() const;

private:
    static double Value(const QDateTimeEdit *pEdit, double dExact);
    static void Set(QDateTimeEdit *pEdit, double &dExact, double dDays);

    double FBeginExact = 100.0;
    double FEndExact = 100.0;
    QPointer<TDocument> FDocument;
    bool FShowing = false;
    bool FCorrecting = false;
};

// Made once at program start, by the function that makes the main window.
extern QPointer<TfrmReportFiltering> frmReportFiltering;
