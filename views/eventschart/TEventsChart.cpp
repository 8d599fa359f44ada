#include "TEventsChart.h"

#include "TChart.h"
#include "TColorLine.h"
#include "TDateTimeTicker.h"
#include "TDocument.h"
#include "TLoadedTables.h"
#include "TPointMarker.h"
#include "TPointSeries.h"
#include "uEventPoints.h"
#include "uEvents.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

TEventsChart::TEventsChart(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("pnlEventsChart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    Chart1 = new TChart(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    layout->addWidget(Chart1);
    Chart1->plotLayout()->insertRow(0);
    Chart1Title =
        new QCPTextElement(Chart1, tr("Shock Events"), QFont(QStringLiteral("Tahoma"), 10));
    Chart1->plotLayout()->addElement(0, 0, Chart1Title);

    auto ticker = QSharedPointer<TDateTimeTicker>::create(QStringLiteral("yy-mm-dd\nhh:nn:ss"));
    ticker->SetAxis(Chart1->xAxis);
    Chart1->xAxis->setTicker(ticker);
    Chart1->yAxis->setLabel(tr("Acc. (g)"));
    Chart1->yAxis2->setVisible(false);
    Chart1->yAxis2->setRange(0, 20);
    Chart1->SetAxisAutomatic(Chart1->yAxis2, false);
    Chart1->SetZoomEnabled(true);
    Chart1->SetZoomOrientations(Qt::Horizontal);
    Chart1->SetPanOrientations(Qt::Horizontal);
    Chart1->SetZoomHistoryEnabled(true);
    Chart1->SetAutomaticMarginPixels(PointMarginPixels);
    connect(Chart1, &TChart::BeforeDrawSeries, this, &TEventsChart::PadTimeWindow);

    Series1 = new TPointSeries(Chart1->xAxis, Chart1->yAxis);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1->setName(tr("Shocks"));
    Series1->SetColor(TColorToQColor(EVENT_POINT_COLOR));
    Series1->SetSymbol(TPointSymbol{TPointShape::Circle, 4, 4});

    const auto alarmLine = [this](const char *sName, const QString &sLabel, Qt::PenStyle style) {
        auto *line = new TColorLine(Chart1, Chart1->yAxis);
        line->setObjectName(QString::fromLatin1(sName));
        line->SetPen(QPen(Qt::red, 2, style));
        line->SetLabel(sLabel);
        line->SetLabelColor(Qt::red);
        line->SetActive(false);
        return line;
    };
    ChartToolLineEventsAlarmMin = alarmLine("ChartToolLineEventsAlarmMin", tr("Min"), Qt::DotLine);
    ChartToolLineEventsAlarmMax = alarmLine("ChartToolLineEventsAlarmMax", tr("Max"), Qt::DashLine);

    Chart1SelectedEventCursor = new TPointMarker(Chart1, Chart1->xAxis, Chart1->yAxis);
    Chart1SelectedEventCursor->setObjectName(QStringLiteral("Chart1SelectedEventCursor"));
    Chart1SelectedEventCursor->SetShape(TPointMarker::TShape::Diamond);
    Chart1SelectedEventCursor->SetActive(false);
    ChartLineShock = new TColorLine(Chart1, Chart1->xAxis);
    ChartLineShock->setObjectName(QStringLiteral("ChartLineShock"));
    ChartLineShock->SetPen(QPen(Qt::red, 1, Qt::DashLine));
    ChartLineShock->SetActive(false);

    ChartGrid1 = new QTableView(this);
    ChartGrid1->setObjectName(QStringLiteral("ChartGrid1"));
    ChartGrid1->hide();
}

void TEventsChart::Bind(TDocument *pDocument)
{
    connect(pDocument, &TDocument::FileReset, this, &TEventsChart::ResetForNewFile);
    connect(pDocument, &TDocument::AlarmDisplayChanged, this,
            [this, pDocument] { ApplyAlarmDisplay(pDocument->Alarms()); });
    connect(pDocument, &TDocument::TimeWindowChanged, this, &TEventsChart::SetTimeWindow);
}

void TEventsChart::ResetForNewFile()
{
    Series1->SetMarksVisible(false);
    Series1->SetOnGetMarkText({});
    Series1->SetOnGetPointerStyle({});
    Clear();
    Chart1SelectedEventCursor->SetActive(false);
    ChartLineShock->SetActive(false);
    Chart1->SetAxisAutomatic(Chart1->xAxis, true);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::Clear()
{
    Series1->Clear();
}

void TEventsChart::SetTitleVisible(bool bVisible)
{
    QCPLayoutGrid *grid = Chart1->plotLayout();
    const bool shown = grid->hasElement(0, 0) && grid->element(0, 0) == Chart1Title;
    if (bVisible == shown)
        return;
    // Out of the layout, so that the plot takes its room.
    if (bVisible) {
        grid->insertRow(0);
        grid->addElement(0, 0, Chart1Title);
    } else {
        grid->take(Chart1Title);
        grid->simplify();
    }
}

void TEventsChart::AttachRunTimeHandlers()
{
    // Merge counts come with point absorption; until then the marks stay empty.
    Series1->SetMarksVisible(true);
    Series1->SetOnGetMarkText([](int, QString &sText) { sText.clear(); });
}

void TEventsChart::HideGridTitleRow()
{
    ChartGrid1->horizontalHeader()->setFixedHeight(0);
}

void TEventsChart::ApplyAlarmDisplay(const TAlarmLimits &Alarms)
{
    const TAlarmLimits::TPair &acc = Alarms[TAlarmPair::Acc];
    ChartToolLineEventsAlarmMin->SetActive(Alarms.bActive);
    ChartToolLineEventsAlarmMax->SetActive(Alarms.bActive);
    if (Alarms.bActive)
        SetAlarmLines(acc.dMin, acc.dMax);
    ColorPoints(Alarms.bActive, acc.dMin, acc.dMax);
}

void TEventsChart::ActivateSelectionTools()
{
    Chart1SelectedEventCursor->SetActive(true);
    ChartLineShock->SetActive(true);
}

void TEventsChart::PlaceSelection(double dDateTime, double dMax)
{
    Chart1SelectedEventCursor->SetPosition(dDateTime, dMax);
    ChartLineShock->SetValue(dDateTime);
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::SetAlarmLines(double dMin, double dMax)
{
    ChartToolLineEventsAlarmMin->SetValue(dMin);
    ChartToolLineEventsAlarmMax->SetValue(dMax);
}

void TEventsChart::LoadEvents(const std::vector<TEventStats> &Stats, const QString &sToTPattern,
                              const QString &sIoTPattern, bool bAlarmOn, double dAccMin,
                              double dAccMax)
{
    const int n = EventList.Count();
    Series1->Reserve(n);
    for (int i = 0; i < n; ++i) {
        const TEvent &e = EventList[i];
        const TEventStats s = size_t(i) < Stats.size() ? Stats[size_t(i)] : TEventStats();
        Series1->AddXY(
            EventDateTime(i), double(e.Max),
            EventPointLabel(s.dToT, s.dToTMax, s.dIoT, s.dIoTMax, sToTPattern, sIoTPattern),
            TColorToQColor(EventPointColor(double(e.Max), bAlarmOn, dAccMin, dAccMax)));
    }
}

void TEventsChart::SetDatePattern(const QString &sDateFormat)
{
    if (auto ticker = Chart1->xAxis->ticker().dynamicCast<TDateTimeTicker>())
        ticker->SetPattern(sDateFormat + QStringLiteral("\nhh:nn:ss"));
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::RelabelEvents(const std::vector<TEventStats> &Stats,
                                 const QString &sToTPattern, const QString &sIoTPattern)
{
    for (int i = 0; i < Series1->Count() && size_t(i) < Stats.size(); ++i) {
        const TEventStats &s = Stats[size_t(i)];
        Series1->SetLabel(
            i, EventPointLabel(s.dToT, s.dToTMax, s.dIoT, s.dIoTMax, sToTPattern, sIoTPattern));
    }
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::ColorPoints(bool bAlarmOn, double dAccMin, double dAccMax)
{
    for (int i = 0; i < Series1->Count(); ++i)
        Series1->SetPointColor(
            i, TColorToQColor(EventPointColor(Series1->YValue(i), bAlarmOn, dAccMin, dAccMax)));
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TEventsChart::SetTimeWindow(double dStart, double dEnd)
{
    Chart1->SetAxisAutomatic(Chart1->xAxis, false);
    FWindow = QCPRange(dStart, dEnd);
    FPaddedWindow = PaddedRange(FWindow, Chart1->axisRect()->width(), PointMarginPixels);
    Chart1->xAxis->setRange(FPaddedWindow);
}

void TEventsChart::PadTimeWindow()
{
    // Events at the ends of the window are drawn whole, not cut by the frame. The plot's
    // width is known only now; a range the user zoomed or panned to is left alone.
    if (Chart1->xAxis->range() != FPaddedWindow || !(FWindow.size() > 0))
        return;
    const QCPRange padded = PaddedRange(FWindow, Chart1->axisRect()->width(), PointMarginPixels);
    if (padded == FPaddedWindow)
        return;
    FPaddedWindow = padded;
    Chart1->xAxis->setRange(FPaddedWindow);
    // The ticks were made for the range before.
    Chart1->replot(QCustomPlot::rpQueuedReplot);
}
