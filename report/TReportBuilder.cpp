/*
 * Builds the report's chart pictures and sensor summaries from the live views. Each picture
 * routine changes a chart for the moment (axis range, indicators, cursor lines, series
 * visibility), renders it at a fixed pixel size and then puts the view back to the document's
 * window through a TFinally guard. Whole-file summaries can be started early on a background
 * thread by BeginWholeFileSummaries and collected by WholeFileSummaries while their inputs still
 * match. ReportApplyTimeFiltering keeps the chosen time window in FWindow and FWindowSpan, so
 * RefreshMissionDetails and RenderReportShockChart keep using it until the document's FileReset
 * clears it.
 */
#include "TReportBuilder.h"

#include "TAxisTitle.h"
#include "TFinally.h"

#include "TChart.h"
#include "TColorLine.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TLoadedTables.h"
#include "TNavigator.h"
#include "TPointMarker.h"
#include "TReportStatusPages.h"
#include "TReportView.h"
#include "TSelectedEventPanel.h"
#include "TSensorAxisControls.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "TShockView.h"
#include "TTopTenGrid.h"
#include "ToolkitFormat.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"
#include "TWindowHost.h"
#include "uMissionData.h"
#include "uMissionDetails.h"
#include "uOtherSensors.h"
#include "ufrmReportFiltering.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <utility>
#include <vector>

namespace
{

// Pixel sizes the report's pictures are rendered at, whatever size the charts have on screen.
const QSize ShockEventsSize(670, 225);
const QSize SensorsSize(670, 324);
const QSize SelectedShockSize(674, 200);

// The blocker stops the action from emitting toggled, so a temporary change of the check mark does
// not reach the slots connected to it.
void SetCheckedQuietly(QAction *a, bool b)
{
    const QSignalBlocker block(a);
    a->setChecked(b);
}

} // namespace

TReportBuilder::TReportBuilder(TWindowHost *pHost) : QObject(pHost->Widget()), FMain(pHost)
{
    // A new or reset file drops the report window, so its report starts over the whole file.
    connect(pHost->Document(), &TDocument::FileReset, this, [this] { FWindow.reset(); });
}

// Both ends start at the events' start time before the navigator's DataRange is asked for the
// range; its result is returned and both ends are left as it sets them.
bool TReportBuilder::WholeRange(double &dFrom, double &dTo) const
{
    dFrom = dTo = EventList.StartTime;
    return FMain->Navigator()->DataRange(dFrom, dTo);
}

void TReportBuilder::RefreshMissionDetails()
{
    const TDisplayOptions &o = FMain->Document()->Options();
    TMissionTexts t =
        UpdateMissionDetails(MissionData, EventList, SensorList, bNoShockData, o.sDateFormat);
    if (FWindow) {
        // A report window stays applied: its times in the new pattern, its count.
        const QString pattern = o.sDateFormat + QStringLiteral(" hh:nn:ss");
        FWindow->sBeginTime = ToolkitFormat::FormatDateTime(pattern, FWindowSpan.dBegin);
        FWindow->sEndTime = ToolkitFormat::FormatDateTime(pattern, FWindowSpan.dEnd);
        t.sBeginTime = FWindow->sBeginTime;
        t.sEndTime = FWindow->sEndTime;
        t.sEventsNo = FWindow->sEventsNo;
        t.bSetTotalIntensity = false;
    }
    FMain->ReportView()->ShowMissionTexts(t);
}

// The guard below runs after the returned picture has been rendered, on a normal return or on a
// throw. It puts back the axis range and time window of the document's window, the indicator, the
// shock line, the cursor and the title.
QImage TReportBuilder::ShockEventsPicture(double dFrom, double dTo, bool bEveryPoint)
{
    TEventsChart *events = FMain->ShockView()->EventsChart;
    QAction *indicator = FMain->ShockView()->SelectedEvent->actShockEventsToolsIndicator;
    TChart *chart = events->Chart1;
    const bool indicatorWas = indicator->isChecked();
    const bool lineWas = events->ChartLineShock->Active();
    const bool cursorWas = events->Chart1SelectedEventCursor->Active();
    const TDocument *doc = FMain->Document();
    TFinally restore{[&] {
        chart->xAxis->setRange(doc->Window().dStart, doc->Window().dEnd);
        events->SetTimeWindow(doc->Window().dStart, doc->Window().dEnd);
        SetCheckedQuietly(indicator, indicatorWas);
        events->ChartLineShock->SetActive(lineWas);
        events->Chart1SelectedEventCursor->SetActive(cursorWas);
        events->SetTitleVisible(true);
    }};
    // Indicator, title, shock line and cursor are hidden only for the picture.
    SetCheckedQuietly(indicator, false);
    events->SetTitleVisible(false);
    // Centred on the picture, and it stays so.
    FMain->ShockView()->EventsAxisTitle()->SetCentred(true);
    events->ChartLineShock->SetActive(false);
    events->Chart1SelectedEventCursor->SetActive(false);
    // Before a file's first window the axis still follows the events alone.
    chart->SetAxisAutomatic(chart->xAxis, false);
    // The range starts 60 × ONE_SECOND_DAYS before dFrom, so the first event is not drawn on the
    // axis edge.
    chart->xAxis->setRange(dFrom - 60 * ONE_SECOND_DAYS, dTo);
    // bEveryPoint selects the plain image, which is used for a filtered report window. The
    // whole-file picture uses the chart's usual rendering.
    return bEveryPoint ? events->RenderPlainImage(ShockEventsSize)
                       : chart->RenderPicture(ShockEventsSize);
}

QImage TReportBuilder::GetShockEventsChartBitmap()
{
    double from = 0, to = 0;
    WholeRange(from, to);
    return ShockEventsPicture(from, to, false);
}

QImage TReportBuilder::GetShockEventsChartBitmapFiltered(double dBegin, double dEnd)
{
    return ShockEventsPicture(dBegin, dEnd, true);
}

QImage TReportBuilder::SensorPicture(TChannelKind Kind, double dFrom, double dTo, bool bFiltered)
{
    TSensorAxisControls *axes = FMain->SensorAxes();
    // Selecting the channel's axis code on the left axis makes that channel the one the sensors
    // chart shows. The guard selects code 0 again once the picture is taken.
    TFinally none{[axes] { axes->SelectCode(TSensorAxisControls::LeftAxis, 0); }};
    axes->SelectCode(TSensorAxisControls::LeftAxis, ChannelInfo(Kind).iAxisCode);
    // Optional hook run with the channel's kind just before its picture is taken.
    if (OnSummaryPicture)
        OnSummaryPicture(Kind);
    // Only the filtered path also hides the ChartLineOV line during the picture.
    return bFiltered ? GetSensorsChartBitmapFiltered(dFrom, dTo) : GetSensorsChartBitmap();
}

namespace
{

// Renders the sensors chart for dFrom to dTo at SensorsSize. Series visibility, the axis rect's
// margins, the time window and, with bHideLine, the OV line are restored when it returns.
QImage SensorsPicture(TSensorsChart *Sensors, const TDocument *Doc, double dFrom, double dTo,
                      bool bHideLine)
{
    TChart *chart = Sensors->ChartAllSensors;
    const bool lineWas = Sensors->ChartLineOV->Active();
    QCPAxisRect *rect = chart->axisRect();
    const QMargins marginsWas = rect->minimumMargins();
    // The picture draws the series on an axis and nothing else, whatever the Sensors view
    // last showed: the view sets its series' visibility only while it is shown. A parked
    // series would draw nothing, yet the chart would still walk all its samples: a year's
    // worth for every channel, once per picture.
    std::vector<std::pair<QCPAbstractPlottable *, bool>> shown;
    // Records each channel series' current visibility so the guard can restore exactly that.
    for (const TSensorsChart::TChannel &c : Sensors->Channels())
        shown.emplace_back(c.pSeries, c.pSeries->visible());
    TFinally restore{[&] {
        for (const auto &[p, bVisible] : shown)
            p->setVisible(bVisible);
        rect->setMinimumMargins(marginsWas);
        Sensors->SetTimeWindow(Doc->Window().dStart, Doc->Window().dEnd);
        if (bHideLine)
            Sensors->ChartLineOV->SetActive(lineWas);
    }};
    if (bHideLine)
        Sensors->ChartLineOV->SetActive(false);
    // The screen keeps room for the outer axes; the picture has one axis and takes the width.
    rect->setMinimumMargins(QMargins(8, marginsWas.top(), 8, marginsWas.bottom()));
    chart->xAxis->setRange(dFrom, dTo);
    // The chart spaces its inner value axes while it draws, after laying them out with the
    // spacing the screen last had: a first drawing without the curves, which costs little,
    // settles the spacing at the picture's size, and the picture is the second.
    for (const auto &[p, bVisible] : shown)
        p->setVisible(false);
    chart->RenderPicture(SensorsSize);
    // After the spacing pass, only the series the axes do not park are shown for the real picture.
    for (const auto &[p, bVisible] : shown)
        p->setVisible(!Sensors->Axes.IsParked(p));
    return chart->RenderPicture(SensorsSize);
}

} // namespace

QImage TReportBuilder::GetSensorsChartBitmap()
{
    double from = 0, to = 0;
    WholeRange(from, to);
    return SensorsPicture(FMain->SensorsChart(), FMain->Document(), from, to, false);
}

QImage TReportBuilder::GetSensorsChartBitmapFiltered(double dBegin, double dEnd)
{
    return SensorsPicture(FMain->SensorsChart(), FMain->Document(), dBegin, dEnd, true);
}

QImage TReportBuilder::GetSelectedShockChartBitmap()
{
    TSelectedEventPanel *p = FMain->ShockView()->SelectedEvent;
    const bool was = p->actShockToolsIndicator->isChecked();
    // The selected-shock indicator is hidden while Chart2 is rendered and restored without signals
    // afterwards.
    TFinally restore{[&] { SetCheckedQuietly(p->actShockToolsIndicator, was); }};
    SetCheckedQuietly(p->actShockToolsIndicator, false);
    return p->Chart2->RenderPicture(SelectedShockSize);
}

void TReportBuilder::RenderReportShockChart()
{
    // With a report window applied, the picture covers that window's span; otherwise it covers the
    // whole data range.
    FMain->ReportView()->SetEventsPicture(
        FWindow ? GetShockEventsChartBitmapFiltered(FWindowSpan.dBegin, FWindowSpan.dEnd)
                : GetShockEventsChartBitmap());
}

// A snapshot of everything the summaries depend on besides SensorList. WholeFileSummaries compares
// it with == to decide whether a prepared result still holds.
TReportBuilder::TSummaryInputs TReportBuilder::SummaryInputs() const
{
    TSummaryInputs in;
    in.dStartTime = EventList.StartTime;
    in.Alarms = FMain->Document()->Alarms();
    in.Options = FMain->Document()->Options();
    for (int k = 0; k < SENSOR_CHANNEL_COUNT; ++k)
        in.Present[size_t(k)] = IsChannelPresent(TChannelKind(k));
    return in;
}

void TReportBuilder::BeginWholeFileSummaries()
{
    // Any earlier computation is waited for before its future is replaced.
    if (FPreparedSummaries.valid())
        FPreparedSummaries.wait();
    FPreparedInputs = SummaryInputs();
    // The lambda works on its own copy of the inputs and reads SensorList from the other thread.
    FPreparedSummaries = std::async(std::launch::async, [in = FPreparedInputs] {
        return ComputeReportSummaries(SensorList, in.dStartTime, in.Alarms, in.Options,
                                      std::nullopt);
    });
}

TReportSummaries TReportBuilder::WholeFileSummaries(bool bPrepared)
{
    TSummaryInputs in = SummaryInputs();
    // get() empties the future, so a prepared result is used at most once, even when it is not
    // returned.
    if (FPreparedSummaries.valid()) {
        // Taken or dropped: a later call makes its own.
        TReportSummaries prepared = FPreparedSummaries.get();
        // When bPrepared is false or the inputs changed since the start, the summaries are
        // computed again on this thread.
        if (bPrepared && in == FPreparedInputs)
            return prepared;
    }
    return ComputeReportSummaries(SensorList, in.dStartTime, in.Alarms, in.Options, std::nullopt);
}

void TReportBuilder::FillSensorReportSummaries(const std::optional<TReportSpan> &Span, double dFrom,
                                               double dTo, bool bPrepared)
{
    // A span is always computed here and now; only whole-file summaries may come from the prepared
    // result.
    const TReportSummaries all =
        Span ? ComputeReportSummaries(SensorList, EventList.StartTime, FMain->Document()->Alarms(),
                                      FMain->Document()->Options(), Span)
             : WholeFileSummaries(bPrepared);
    TReportView *view = FMain->ReportView();
    for (const TReportChannelSummary &s : all.Channels) {
        // Only channels marked present get a picture, but every channel's summary is shown.
        if (s.bPresent)
            view->SetSummaryPicture(s.Channel.Kind,
                                    SensorPicture(s.Channel.Kind, dFrom, dTo, Span.has_value()));
        view->ShowSummary(s);
    }
    view->ApplySummaryStatus(all.StatusImages);
}

void TReportBuilder::FillWholeFileReportSummaries(bool bPrepared)
{
    double from = 0, to = 0;
    WholeRange(from, to);
    FillSensorReportSummaries(std::nullopt, from, to, bPrepared);
}

void TReportBuilder::ReportApplyTimeFiltering()
{
    // No click may start anything while the report is rebuilt; messages still run.
    const bool wasBusy = bUIBusy;
    // bUIBusy is global. The previous value is restored on exit rather than cleared, so a caller
    // that was already busy stays busy.
    bUIBusy = true;
    TFinally notBusy{[wasBusy] { bUIBusy = wasBusy; }};

    TfrmReportFiltering *pickers = TfrmReportFiltering::Instance();
    const double b = pickers->BeginDateTime();
    const double e = pickers->EndDateTime();
    const TDocument *doc = FMain->Document();
    const TDisplayOptions &o = doc->Options();
    TReportWindowInput in;
    in.dBegin = b;
    in.dEnd = e;
    in.dFileBegin = doc->Window().FFileBeginTime;
    in.dFileEnd = doc->Window().FFileEndTime;
    in.iOrderBy = o.iOrderBy;
    in.sDateFormat = o.sDateFormat;
    in.sIntDec = o.sIoTDec;
    // The window's rows and texts come from the loaded tables, ordered by iOrderBy and formatted
    // with the date format and the decimals option.
    const TReportWindowResult w = ComputeReportWindow(*FMain->Tables(), in);
    // Storing the window makes later mission-detail refreshes and shock-chart renders keep this
    // window.
    FWindow = w;
    FWindowSpan = {b, e};
    TReportView *view = FMain->ReportView();
    view->ShowReportWindow(w);

    // Every event point, none merged, no marks.
    view->SetEventsPicture(GetShockEventsChartBitmapFiltered(b, e));
    view->pnlReportMain->cxGrid1->BuildColumns(o.iOrderBy, o.sIoTDec, o.sAccDec, o.sToTDec);

    TSensorsChart *sensors = FMain->SensorsChart();
    // Clearing every axis selection and hiding the overlays leaves the sensors chart clean for the
    // per-channel pictures that follow. The guard clears the selections again and brings the
    // overlays back afterwards.
    FMain->SensorAxes()->SelectNoneOnAll();
    sensors->HideOverlaysForPicture();
    TFinally overlays{[&] {
        FMain->SensorAxes()->SelectNoneOnAll();
        sensors->RestoreOverlaysAfterPicture();
    }};
    // Pending non-input events, such as repaints, run before the long summary pass. Clicks and
    // keys stay queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The picture range equals the summary span, so each channel's picture covers exactly the
    // summarised interval.
    FillSensorReportSummaries(TReportSpan{b, e}, b, e);
}

void TReportBuilder::brnLrgShowReportFilteringFormClick()
{
    TfrmReportFiltering *pickers = TfrmReportFiltering::Instance();
    // A cancelled dialog leaves the report and the views as they were.
    if (pickers->exec() != QDialog::Accepted)
        return;
    // The report is rebuilt from the dialog's times before the navigator band and views move to
    // them.
    ReportApplyTimeFiltering();
    const double b = pickers->BeginDateTime();
    const double e = pickers->EndDateTime();
    // The views follow the new band as after a drag of it.
    FMain->Navigator()->SetBand(b, e);
    FMain->ApplyNavigatorWindow(b, e);
}
