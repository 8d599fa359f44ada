#include "ufrmReportFiltering.h"

#include "TDocument.h"
#include "ToolkitFormat.h"
#include "uGlobalSharedVariables.h"
#include "uReportWindow.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

QPointer<TfrmReportFiltering> frmReportFiltering;

TfrmReportFiltering::TfrmReportFiltering(QWidget *pParent) : QDialog(pParent)
{
    // One window holds the report's begin and end: a second one would hold another pair.
    if (frmReportFiltering)
        throw std::logic_error("The report filtering window exists already");
    frmReportFiltering = this;
    setObjectName(QStringLiteral("frmReportFiltering"));
    setWindowTitle(tr("Report Filtering"));
    resize(427, 449);
    auto *col = new QVBoxLayout(this);
    const auto picker = [this, col](const QString &sCaption, const char *sName) {
        col->addWidget(new QLabel(sCaption, this));
        auto *e = new QDateTimeEdit(this);
        e->setObjectName(QString::fromLatin1(sName));
        e->setTimeSpec(Qt::UTC); // wall-clock values: no zone may shift them
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        e->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0), Qt::UTC));
        e->setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
        col->addWidget(e);
        return e;
    };
    dtwpReportBeginDateTime = picker(tr("Report Begin Date & Time:"), "dtwpReportBeginDateTime");
    dtwpReportEndDateTime = picker(tr("Report End Date & Time:"), "dtwpReportEndDateTime");
    Set(dtwpReportBeginDateTime, FBeginExact, 100.0);
    Set(dtwpReportEndDateTime, FEndExact, 100.0);
    const auto edited = [this] {
        if (!FShowing && !FCorrecting && FDocument)
            FDocument->SetReportPeriod(BeginDateTime(), EndDateTime());
    };
    connect(dtwpReportBeginDateTime, &QDateTimeEdit::dateTimeChanged, this,
            &TfrmReportFiltering::dtwpReportBeginDateTimePropertiesEditValueChanged);
    connect(dtwpReportEndDateTime, &QDateTimeEdit::dateTimeChanged, this,
            &TfrmReportFiltering::dtwpReportEndDateTimePropertiesEditValueChanged);
    for (QDateTimeEdit *e : {dtwpReportBeginDateTime, dtwpReportEndDateTime})
        connect(e, &QDateTimeEdit::dateTimeChanged, this, edited);

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString &sText, const char *sName) {
        auto *b = new QPushButton(sText, this);
        b->setObjectName(QString::fromLatin1(sName));
        b->setFixedSize(150, 42);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnResetTimeFilteringToReport = button(tr("Reset Filtering"), "btnResetTimeFilteringToReport");
    buttons->addStretch(1);
    btnApplyTimeFilteringToReport = button(tr("Apply Filtering"), "btnApplyTimeFilteringToReport");
    col->addStretch(1);
    col->addLayout(buttons);
    connect(btnResetTimeFilteringToReport, &QPushButton::clicked, this,
            &TfrmReportFiltering::btnResetTimeFilteringToReportClick);
    connect(btnApplyTimeFilteringToReport, &QPushButton::clicked, this,
            &TfrmReportFiltering::btnApplyTimeFilteringToReportClick);
    for (QDateTimeEdit *e : {dtwpReportBeginDateTime, dtwpReportEndDateTime})
        e->setCursor(Qt::PointingHandCursor);
}

void TfrmReportFiltering::btnApplyTimeFilteringToReportClick()
{
    accept();
}

void TfrmReportFiltering::btnResetTimeFilteringToReportClick()
{
    if (FDocument) {
        FCorrecting = true; // the file range satisfies both rules
        SetBeginDateTime(FDocument->Window().FFileBeginTime);
        SetEndDateTime(FDocument->Window().FFileEndTime);
        FCorrecting = false;
        if (!FShowing)
            FDocument->SetReportPeriod(BeginDateTime(), EndDateTime());
    }
    accept();
}

void TfrmReportFiltering::dtwpReportBeginDateTimePropertiesEditValueChanged()
{
    // Without a file there is no range to keep the window in.
    if (bUIBusy || FShowing || FCorrecting || !FDocument || !FDocument->IsLoaded())
        return;
    // One correction: the rule's result satisfies the rule, so its own change is let be.
    const double corrected =
        ReportBeginRule(BeginDateTime(), EndDateTime(), FDocument->Window().FFileBeginTime);
    FCorrecting = true;
    if (corrected != BeginDateTime())
        SetBeginDateTime(corrected);
    FCorrecting = false;
}

void TfrmReportFiltering::dtwpReportEndDateTimePropertiesEditValueChanged()
{
    // Without a file there is no range to keep the window in.
    if (bUIBusy || FShowing || FCorrecting || !FDocument || !FDocument->IsLoaded())
        return;
    const double corrected =
        ReportEndRule(BeginDateTime(), EndDateTime(), FDocument->Window().FFileEndTime);
    FCorrecting = true;
    if (corrected != EndDateTime())
        SetEndDateTime(corrected);
    FCorrecting = false;
}

double TfrmReportFiltering::Value(const QDateTimeEdit *pEdit, double dExact)
{
    const QDateTime shown = pEdit->dateTime();
    if (shown == ToolkitFormat::DaysToDateTime(dExact))
        return dExact;
    return ToolkitFormat::DateTimeToDays(shown);
}

void TfrmReportFiltering::Set(QDateTimeEdit *pEdit, double &dExact, double dDays)
{
    const QDateTime dt = ToolkitFormat::DaysToDateTime(dDays);
    if (!std::isfinite(dDays) || !dt.isValid())
        return;
    dExact = dDays;
    pEdit->setDateTime(dt);
}

double TfrmReportFiltering::BeginDateTime() const
{
    return Value(dtwpReportBeginDateTime, FBeginExact);
}

double TfrmReportFiltering::EndDateTime() const
{
    return Value(dtwpReportEndDateTime, FEndExact);
}

void TfrmReportFiltering::SetBeginDateTime(double dDays)
{
    Set(dtwpReportBeginDateTime, FBeginExact, dDays);
}

void TfrmReportFiltering::SetEndDateTime(double dDays)
{
    Set(dtwpReportEndDateTime, FEndExact, dDays);
}

void TfrmReportFiltering::Bind(TDocument *pDocument)
{
    // One document at a time: a window made again in the same process takes over.
    if (FDocument)
        disconnect(FDocument, nullptr, this, nullptr);
    FDocument = pDocument;
    const auto show = [this](double dBegin, double dEnd) {
        FShowing = true;
        SetBeginDateTime(dBegin);
        SetEndDateTime(dEnd);
        FShowing = false;
    };
    show(pDocument->ReportPeriod().dBegin, pDocument->ReportPeriod().dEnd);
    connect(pDocument, &TDocument::ReportPeriodChanged, this, show);
}

TDocument *TfrmReportFiltering::Document() const
{
    return FDocument;
}

TfrmReportFiltering *TfrmReportFiltering::Instance()
{
    if (!frmReportFiltering)
        throw std::logic_error("The report filtering window was not made at start-up");
    return frmReportFiltering;
}
