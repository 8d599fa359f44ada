// The main window's part in the navigator, the events chart and the card filter: what each
// of them needs from outside itself.
#include "uMain.h"

#include "TCardFilterBuilder.h"
#include "TCardFilterSwitch.h"
#include "TChart.h"
#include "TColorBand.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TEventsChart.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TNavigator.h"
#include "TOptionsPage.h"
#include "TSelectedEventPanel.h"
#include "TSensorsChart.h"
#include "TSensorsView.h"
#include "uGlobalSharedVariables.h"

#include "TShockTables.h"
#include "TShockView.h"
#include "TTableLinks.h"
#include <QToolButton>

#include <QComboBox>

#include <QAction>

// Each hook given to the navigator, the events chart, the card filter and the table links is a
// lambda that reads the ribbon's actions or the document when it is called, so it follows toggles
// the user makes after this wiring. The sensors chart's navigator buttons go straight to the
// navigator, while its sync button goes through the window so that the bUIBusy check applies.
void TZulMainForm::ConnectNavigation()
{
    TEventsChart *events = MainShockPanel->EventsChart;
    Navigator->Dialogs = &FDialogs;
    // Not before the load has ended on its first view.
    Navigator->CanRebuildLists = [this] {
        return Document->IsLoaded() && Ribbon->actNavEnable->isChecked() &&
               !Ribbon->actSetViewReport->isChecked();
    };
    Navigator->CardFilterText = [this] { return cxGrid2DBLayoutView1->FilterText(); };
    Navigator->CardFilterOn = [this] { return Ribbon->actFilterActive->isChecked(); };
    Navigator->ShowShockEvent = [this](int i) { ShowShockEvent(i); };
    Navigator->SensorsChart = MainOverviewPanel->SensorsChart->ChartAllSensors;
    Navigator->IsSensorsViewCurrent = [this] { return Ribbon->actSetViewOverview->isChecked(); };
    // The events chart refreshes its own lists after each rebuild the navigator reports.
    connect(Navigator, &TNavigator::EventListsRebuilt, events, &TEventsChart::EventListsChanged);

    events->ShowShockEvent = [this](int i) { ShowShockEvent(i); };
    events->IsShockViewCurrent = [this] { return Ribbon->actSetViewShock->isChecked(); };
    events->SetCursorStopwatch(&EventsCursorStopwatch);
    // Confirmation follows the bSyncConfirmations option here and in
    // btnToolsSensorsChartSyncWNavClick; the ribbon's ActNavSyncView passes false for both flags.
    events->SyncWithNavigator = [this](double dLeft, double dRight) {
        Navigator->SyncWithView(dLeft, dRight, Document->Options().bSyncConfirmations, true);
    };
    // The navigator marks the chart's span as unsynced whenever the chart reports it is out of
    // step.
    connect(events, &TEventsChart::SyncStateChanged, Navigator,
            [this](bool bSynced, double dStart, double dEnd) {
                Navigator->ShowUnsyncedSpan(!bSynced, dStart, dEnd);
            });

    TSensorsChart *sensorsChart = MainOverviewPanel->SensorsChart;
    connect(sensorsChart->btnToolsNavigatorFwdSensors, &QToolButton::clicked, Navigator,
            &TNavigator::btnToolsNavigatorFwdSensorsClick);
    connect(sensorsChart->btnToolsNavigatorRwdSensors, &QToolButton::clicked, Navigator,
            &TNavigator::btnToolsNavigatorRwdSensorsClick);
    connect(sensorsChart->btnToolsSensorsChartSyncWNav, &QToolButton::clicked, this,
            &TZulMainForm::btnToolsSensorsChartSyncWNavClick);
    connect(sensorsChart->cxButtonSensorsInterval, &QToolButton::clicked, Navigator,
            &TNavigator::btnToolsNavigatorIntervalClick);

    // A rebuild the switched-off navigator held back runs when it comes back.
    connect(Ribbon->actNavEnable, &QAction::toggled, Navigator, [this](bool bOn) {
        // Only on switching on, and only when ListsPending() says a rebuild was held back;
        // switching off does nothing here.
        if (bOn && Navigator->ListsPending())
            Navigator->RebuildEventLists();
    });
    // Ribbon actions are looked up by their object names.
    connect(Ribbon->Action(QStringLiteral("actNavRwd")), &QAction::triggered, Navigator,
            &TNavigator::actNavRwdExecute);
    connect(Ribbon->Action(QStringLiteral("actNavFwd")), &QAction::triggered, Navigator,
            &TNavigator::actNavFwdExecute);
    connect(Ribbon->Action(QStringLiteral("ActNavSyncView")), &QAction::triggered, this,
            &TZulMainForm::ActNavSyncViewExecute);

    // The card button triggers the ribbon action, so both routes open the same filter dialog.
    connect(TableLinks->cxButton16, &QToolButton::clicked,
            Ribbon->Action(QStringLiteral("actNavEventCards")), &QAction::trigger);
    connect(Ribbon->Action(QStringLiteral("actNavEventCards")), &QAction::triggered, this, [this] {
        // Modal builder on the card view, run to completion before the handler returns.
        TCardFilterBuilder builder(cxGrid2DBLayoutView1, this);
        builder.exec();
    });

    // The shock strip leads the sensors chart only when the strip itself is zoomed or unzoomed,
    // so a page or zoom of the sensors chart is not undone by the strip's next drawing.
    TSensorsChart *sensors = MainOverviewPanel->SensorsChart;
    // Each strip zoom resets the strip's right axis to 0..10, then copies the strip's x range to
    // the sensors chart only when it differs. Automatic scaling of that axis is switched off so
    // the copied range stays. For example, a strip zoomed to 100..200 over a sensors chart showing
    // 0..500 leaves both at 100..200.
    connect(sensors->Chart20, &TChart::Zoomed, this, [sensors] {
        sensors->Chart20->yAxis2->setRange(0, 10);
        const QCPRange r = sensors->Chart20->xAxis->range();
        if (sensors->ChartAllSensors->xAxis->range() != r) {
            sensors->ChartAllSensors->SetAxisAutomatic(sensors->ChartAllSensors->xAxis, false);
            sensors->ChartAllSensors->xAxis->setRange(r);
            // A queued replot merges with other repaints in the same event-loop pass.
            sensors->ChartAllSensors->replot(QCustomPlot::rpQueuedReplot);
        }
    });
    // Undoing the strip's zoom returns both charts to the document's current window, and each
    // chart is touched only when its range differs.
    connect(sensors->Chart20, &TChart::UndoZoomed, this, [this, sensors] {
        const QCPRange w(Document->Window().dStart, Document->Window().dEnd);
        for (TChart *c : {sensors->Chart20, sensors->ChartAllSensors})
            if (c->xAxis->range() != w) {
                c->SetAxisAutomatic(c->xAxis, false);
                c->xAxis->setRange(w);
                c->replot(QCustomPlot::rpQueuedReplot);
            }
    });

    // The cards: shown as the options say, their current card on the selected event, and a
    // card the user picks selects its event as a row of the events table would.
    const auto cardsMode = [this] {
        // Applied once now and again after every options change.
        cxGrid2DBLayoutView1->SetDisplayMode(Document->Options().iCardsDisplayMode);
    };
    cardsMode();
    connect(Document, &TDocument::OptionsChanged, cxGrid2DBLayoutView1, cardsMode);
    connect(Document, &TDocument::SelectedEventChanged, cxGrid2DBLayoutView1,
            &TEventCardView::ShowEventCard);
    connect(cxGrid2DBLayoutView1, &TEventCardView::CardSizeChanged, MainShockPanel,
            &TShockView::CardsResized);
    connect(cxGrid2DBLayoutView1, &TEventCardView::CardChosen, this, [this](int iEventID) {
        // Card choices are ignored while bUIBusy is set.
        if (!bUIBusy)
            MoveViewToSelectedShockEvent(iEventID);
    });

    // The pointer is not kept after this function; the switch receives its callbacks right after
    // construction.
    auto *filter =
        new TCardFilterSwitch(Ribbon->actFilterActive, cxGrid2DBLayoutView1, events, Navigator,
                              ShockTables, Docks->dxDockPanelMissionDetails, Document, this);
    filter->ShowShockEvent = [this](int i) { ShowShockEvent(i); };
    filter->RepaintSelectedEvent = [this] { MainShockPanel->SelectedEvent->RepaintCharts(); };
    filter->ChartLineOV = MainOverviewPanel->SensorsChart->ChartLineOV;

    TableLinks->ShowShockEvent = [this](int i) { ShowShockEvent(i); };
    TableLinks->MoveViewToSelectedShockEvent = [this](int i) { MoveViewToSelectedShockEvent(i); };
    // These lambdas capture the sensors chart pointer rather than the window.
    TableLinks->SyncSensorsCursorWithGrid = [sensors] { sensors->SyncSensorsCursorWithGrid(); };
    TableLinks->SyncBatteryCursorWithGrid = [sensors] { sensors->SyncBatteryCursorWithGrid(); };
    TableLinks->MoveCursorToBatteryRow = [sensors] { sensors->MoveCursorToBatteryRow(); };
    TableLinks->FilterActive = [this] { return Ribbon->actFilterActive->isChecked(); };
    TSelectedEventPanel *selected = MainShockPanel->SelectedEvent;
    // The selected-event panel's previous and next buttons step through the events table.
    connect(selected, &TSelectedEventPanel::PrevEventClicked, TableLinks,
            &TTableLinks::btnToolsNavigatorTablePrevEventIDClick);
    connect(selected, &TSelectedEventPanel::NextEventClicked, TableLinks,
            &TTableLinks::btnToolsNavigatorTableNextEventIDClick);
}

void TZulMainForm::btnToolsSensorsChartSyncWNavClick()
{
    // The span the sensors chart shows becomes the navigator window, as the user confirms.
    if (bUIBusy)
        return;
    // Takes the axis range as it stands, whereas ActNavSyncViewExecute measures the plot
    // rectangle's pixel edges.
    const QCPRange shown = MainOverviewPanel->SensorsChart->ChartAllSensors->xAxis->range();
    Navigator->SyncWithView(shown.lower, shown.upper, Document->Options().bSyncConfirmations, true);
}

// Syncs the navigator band to whichever of the Shock and Overview views is checked, without
// confirmation; with the report view current, nothing happens.
void TZulMainForm::ActNavSyncViewExecute()
{
    if (Ribbon->actSetViewShock->isChecked()) {
        const auto [l, r] = MainShockPanel->EventsChart->ViewSpan();
        Navigator->SyncWithView(l, r, false, false);
    } else if (Ribbon->actSetViewOverview->isChecked()) {
        QCPAxis *x = MainOverviewPanel->SensorsChart->ChartAllSensors->xAxis;
        const QRect plot = MainOverviewPanel->SensorsChart->ChartAllSensors->axisRect()->rect();
        // The plot area's left and right pixel edges are converted to axis coordinates, so the
        // band covers exactly what is drawn inside the axis rectangle.
        Navigator->SyncWithView(x->pixelToCoord(plot.left()), x->pixelToCoord(plot.right()), false,
                                false);
    }
}

void TZulMainForm::MoveViewToSelectedShockEvent(int N)
{
    // The navigator decides whether its window has to move to reach event N.
    Navigator->MoveViewToSelectedShockEvent(N);
}
