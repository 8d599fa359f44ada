#pragma once
#include <QDialog>
#include <QPointer>

class QPushButton;
class QScrollArea;
class TDateTimeWheelPicker;
class TDocument;

// The report time-filtering window: its two pickers hold the report's begin and end for
// the whole program (date-times in days).
class TfrmReportFiltering : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReportFiltering(QWidget *pParent = nullptr);

    // The white box that holds the labels, the pickers and the buttons.
    QScrollArea *ScrollBox;
    TDateTimeWheelPicker *dtwpReportBeginDateTime;
    TDateTimeWheelPicker *dtwpReportEndDateTime;
    QPushButton *btnResetTimeFilteringToReport, *btnApplyTimeFilteringToReport;

    void btnApplyTimeFilteringToReportClick();
    // The whole file range, and closed with OK.
    void btnResetTimeFilteringToReportClick();
    // The begin and end rules; silent while the program is busy.
    void dtwpReportBeginDateTimePropertiesEditValueChanged();
    void dtwpReportEndDateTimePropertiesEditValueChanged();

    // The pickers show whole seconds but hold a value as it was set, milliseconds and all,
    // until a wheel turns.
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
    QPointer<TDocument> FDocument;
    bool FShowing = false;
    bool FCorrecting = false;
};

// Made once at program start, by the function that makes the main window.
extern QPointer<TfrmReportFiltering> frmReportFiltering;
