/*
 * Builds the report time-filtering dialog: a white scroll box with two date-time wheel pickers for
 * the report's begin and end, and a Reset and an Apply button. Bind ties the pickers to a
 * document, which shows its report period in them and takes edits back through SetReportPeriod.
 * Each picker change first runs its begin or end rule against the loaded file's range, and only
 * then does the edited handler pass both values to the document. The FShowing and FCorrecting
 * flags mark values the code sets itself, so a shown or corrected value neither re-runs the rules
 * nor goes back to the document halfway.
 */
#include "ufrmReportFiltering.h"

#include "TDateTimeWheelPicker.h"
#include "TDocument.h"
#include "uDialogStyle.h"
#include "uGlobalSharedVariables.h"
#include "uReportWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

// A QPointer turns null when the window is destroyed, so the constructor's check lets a later
// window be made and Instance reports it as missing.
QPointer<TfrmReportFiltering> frmReportFiltering;

TfrmReportFiltering::TfrmReportFiltering(QWidget *pParent) : QDialog(pParent)
{
    // One window holds the report's begin and end: a second one would hold another pair.
    if (frmReportFiltering)
        throw std::logic_error("The report filtering window exists already");
    frmReportFiltering = this;
    setObjectName(QStringLiteral("frmReportFiltering"));
    setWindowTitle(tr("Report Filtering"));
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setFocusPolicy(Qt::NoFocus); // Tab goes straight to the pickers
    ScrollBox->setWidgetResizable(true);
    auto *content = new QWidget;
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    content->setAutoFillBackground(true);
    ScrollBox->setWidget(content);
    outer->addWidget(ScrollBox);

    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(16, 14, 16, 16);
    col->setSpacing(8);
    const auto picker = [content, col](const QString &sCaption, const char *sName) {
        // The caption with a rule line to its right.
        auto *caption = new QHBoxLayout;
        caption->addWidget(new QLabel(sCaption, content));
        auto *rule = new QFrame(content);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Plain);
        rule->setStyleSheet(QStringLiteral("color: #C8C8C8"));
        caption->addWidget(rule, 1);
        col->addLayout(caption);
        auto *p = new TDateTimeWheelPicker(content);
        p->setObjectName(QString::fromLatin1(sName));
        p->setFixedHeight(3 * 44 + 2);
        col->addWidget(p);
        return p;
    };
    dtwpReportBeginDateTime = picker(tr("Report Begin Date & Time:"), "dtwpReportBeginDateTime");
    col->addSpacing(12);
    dtwpReportEndDateTime = picker(tr("Report End Date & Time:"), "dtwpReportEndDateTime");
    // Set before any connection below is made, so these starting values reach no rule and no
    // document.
    SetBeginDateTime(100.0);
    SetEndDateTime(100.0);
    const auto edited = [this] {
        // Skips values the window sets itself, and any change before a document is bound.
        if (!FShowing && !FCorrecting && FDocument)
            FDocument->SetReportPeriod(BeginDateTime(), EndDateTime());
    };
    // The rules first: the document then takes the corrected value.
    connect(dtwpReportBeginDateTime, &TDateTimeWheelPicker::ValueChanged, this,
            &TfrmReportFiltering::dtwpReportBeginDateTimePropertiesEditValueChanged);
    connect(dtwpReportEndDateTime, &TDateTimeWheelPicker::ValueChanged, this,
            &TfrmReportFiltering::dtwpReportEndDateTimePropertiesEditValueChanged);
    // Connected after the rule slots, and Qt calls slots in connection order. A corrected value is
    // set while FCorrecting is true, so its own emission skips this handler, and the outer
    // emission then sends the corrected pair.
    for (TDateTimeWheelPicker *p : {dtwpReportBeginDateTime, dtwpReportEndDateTime})
        connect(p, &TDateTimeWheelPicker::ValueChanged, this, edited);

    auto *buttons = new QHBoxLayout;
    const auto button = [content, buttons](const QString &sText, const char *sName) {
        auto *b = new QPushButton(sText, content);
        b->setObjectName(QString::fromLatin1(sName));
        b->setFixedSize(150, 42);
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
        return b;
    };
    btnResetTimeFilteringToReport = button(tr("Reset Filtering"), "btnResetTimeFilteringToReport");
    buttons->addStretch(1);
    btnApplyTimeFilteringToReport = button(tr("Apply Filtering"), "btnApplyTimeFilteringToReport");
    col->addStretch(1);
    col->addLayout(buttons);
    // Return applies; a button with the focus takes Return (and Enter) itself.
    btnApplyTimeFilteringToReport->setDefault(true);
    connect(btnResetTimeFilteringToReport, &QPushButton::clicked, this,
            &TfrmReportFiltering::btnResetTimeFilteringToReportClick);
    connect(btnApplyTimeFilteringToReport, &QPushButton::clicked, this,
            &TfrmReportFiltering::btnApplyTimeFilteringToReportClick);
    SetDialogBorder(this, QSize(427, 449));
}

void TfrmReportFiltering::btnApplyTimeFilteringToReportClick()
{
    accept();
}

void TfrmReportFiltering::btnResetTimeFilteringToReportClick()
{
    if (FDocument) {
        // Without the flag, setting the begin would run its rule against the old end, and edited
        // would send a half-updated pair.
        FCorrecting = true; // the file range satisfies both rules
        SetBeginDateTime(FDocument->Window().FFileBeginTime);
        SetEndDateTime(FDocument->Window().FFileEndTime);
        FCorrecting = false;
        // One call with both values, and none while a document change is being shown, since that
        // period came from the document.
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
    // Setting only on a difference avoids a needless ValueChanged emission. When a set does
    // happen, FCorrecting makes that emission skip this rule and the edited handler.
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
    // As with the begin: the end is set only when its rule changes it, and under FCorrecting.
    if (corrected != EndDateTime())
        SetEndDateTime(corrected);
    FCorrecting = false;
}

double TfrmReportFiltering::BeginDateTime() const
{
    return dtwpReportBeginDateTime->Value();
}

double TfrmReportFiltering::EndDateTime() const
{
    return dtwpReportEndDateTime->Value();
}

void TfrmReportFiltering::SetBeginDateTime(double dDays)
{
    dtwpReportBeginDateTime->SetValue(dDays);
}

void TfrmReportFiltering::SetEndDateTime(double dDays)
{
    dtwpReportEndDateTime->SetValue(dDays);
}

void TfrmReportFiltering::Bind(TDocument *pDocument)
{
    // One document at a time: a window made again in the same process takes over.
    if (FDocument)
        disconnect(FDocument, nullptr, this, nullptr);
    // pDocument is dereferenced below, so it must not be null.
    FDocument = pDocument;
    const auto show = [this](double dBegin, double dEnd) {
        // While true, the rule slots and the edited handler skip the pickers' changes. Otherwise,
        // after the begin is set alone, the document would get the new begin with the old end.
        FShowing = true;
        SetBeginDateTime(dBegin);
        SetEndDateTime(dEnd);
        FShowing = false;
    };
    // Shows the current period at once, then again on each ReportPeriodChanged of the new
    // document.
    show(pDocument->ReportPeriod().dBegin, pDocument->ReportPeriod().dEnd);
    connect(pDocument, &TDocument::ReportPeriodChanged, this, show);
}

TDocument *TfrmReportFiltering::Document() const
{
    return FDocument;
}

TfrmReportFiltering *TfrmReportFiltering::Instance()
{
    // Throws rather than making a window, since the constructor allows only one at a time.
    if (!frmReportFiltering)
        throw std::logic_error("The report filtering window was not made at start-up");
    return frmReportFiltering;
}
