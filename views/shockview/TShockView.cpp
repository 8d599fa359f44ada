/*
 * Builds the Shock view as a vertical splitter: the events chart on top, then a horizontal
 * splitter holding the selected-event panel. The cards area sits either as a third vertical area
 * or in the horizontal splitter beside the selected event. Bind wires the document's signals to
 * the panel and the chart, and feeds the panel curve colours and number patterns from the
 * document's options. ApplyDefaultProportions runs on resize, on show, when the cards change and
 * when the table action toggles. It moves the cards between the two splitters and shares out the
 * heights until the user drags a handle of the outer splitter.
 */
#include "TShockView.h"

#include "TAxisTitle.h"
#include "TChart.h"
#include "TDocument.h"
#include "TEventsChart.h"
#include "TSelectedEventPanel.h"
#include "TShockToolRules.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uViewLook.h"

#include <QAction>
#include <QEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <array>

TShockView::TShockView(QWidget *pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("MainShockPanel"));
    SetWhiteBackground(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Areas gets the events chart at index 0 and FLower at index 1; the stretch factors below and
    // the sizes that ApplyDefaultProportions sets go by these indexes.
    Areas = new QSplitter(Qt::Vertical, this);
    Areas->setObjectName(QStringLiteral("splShockView"));
    layout->addWidget(Areas);
    EventsChart = new TEventsChart(Areas);
    Areas->addWidget(EventsChart);

    // The shock view's actions live with the window's other actions.
    FLower = new QSplitter(Qt::Horizontal, Areas);
    FLower->setObjectName(QStringLiteral("splShockLower"));
    FLower->setChildrenCollapsible(false);
    // The panel is given the parent's top-level window, or null when the view has no parent;
    // FLower becomes its parent widget.
    SelectedEvent = new TSelectedEventPanel(pParent ? pParent->window() : nullptr, FLower);
    FLower->addWidget(SelectedEvent);
    FLower->setStretchFactor(0, 1);
    Areas->addWidget(FLower);
    Areas->setStretchFactor(0, 1);
    Areas->setStretchFactor(1, 2);
    Areas->setChildrenCollapsible(false);
    // The charts would ask for more than a small screen has: these are the least that still
    // read well.
    EventsChart->setMinimumHeight(TShockToolRules::EventsChartMinHeight / 2);
    SelectedEvent->setMinimumHeight(TShockToolRules::SelectedEventMinHeight);
    // Any drag of an outer handle sets FUserSized, and nothing here clears it. From then on,
    // ApplyDefaultProportions still places the cards and their width beside the selected event,
    // but no longer sets the area heights.
    connect(Areas, &QSplitter::splitterMoved, this, [this] { FUserSized = true; });
    // The point table takes width from beside the cards.
    connect(SelectedEvent->actShockShowTable, &QAction::toggled, this,
            [this] { ApplyDefaultProportions(); });

    // The events chart follows the actions of the selected-event area's tool menu.
    TChart *chart1 = EventsChart->Chart1;
    // The chart starts in the action's current state; the signal only reports later changes.
    EventsChart->setVisible(SelectedEvent->actShockShowEvents->isChecked());
    connect(SelectedEvent, &TSelectedEventPanel::ShowEventsChanged, EventsChart,
            &QWidget::setVisible);
    chart1->SetValueAxisLock(SelectedEvent->actShockEventsGAxisLock->isChecked());
    connect(SelectedEvent, &TSelectedEventPanel::EventsAxisLockChanged, chart1,
            &TChart::SetValueAxisLock);
    connect(SelectedEvent, &TSelectedEventPanel::EventsIndicatorChanged, chart1,
            [chart1] { chart1->replot(QCustomPlot::rpQueuedReplot); });
    FEventsAxisTitle = new TAxisTitle(chart1->yAxis);
    // The filter lets the view see the chart's resizes and recentre the axis title; see
    // eventFilter.
    EventsChart->installEventFilter(this);
}

void TShockView::ShowShockEvent(int Index)
{
    SelectedEvent->ShowShockEvent(Index);
}

// Each call adds another set of connections, so a document is bound once.
void TShockView::Bind(TDocument *pDocument)
{
    EventsChart->Bind(pDocument);
    connect(pDocument, &TDocument::FileReset, SelectedEvent, &TSelectedEventPanel::ResetForNewFile);
    connect(SelectedEvent, &TSelectedEventPanel::EventDisplayed, pDocument,
            &TDocument::SelectedEventShown);
    connect(pDocument, &TDocument::SelectedEventChanged, this, [this](int iEventID) {
        EventsChart->ActivateSelectionTools();
        // An ID of -1 or one beyond the event list only activates the selection tools, without
        // placing the selection.
        if (iEventID >= 0 && iEventID < EventList.Count())
            EventsChart->PlaceSelection(EventDateTime(iEventID), double(EventList[iEventID].Max));
    });
    connect(pDocument, &TDocument::AlarmDisplayChanged, this, [this, pDocument] {
        const TAlarmLimits &a = pDocument->Alarms();
        SelectedEvent->SetSelEventAlarmLinesActive(a.bActive);
        if (a.bActive)
            SelectedEvent->SetSelEventAlarmLines(a[TAlarmPair::Acc].dMin, a[TAlarmPair::Acc].dMax);
    });
    // The colours are applied once now and again on each OptionsChanged, so the curves match the
    // options from the start.
    const auto colors = [this, pDocument] {
        for (int i = 0; i < ShockCurveCount; ++i)
            SelectedEvent->SetCurveColor(
                i, TColorToQColor(pDocument->Options().ShockCurveColors[size_t(i)]));
    };
    colors();
    connect(pDocument, &TDocument::OptionsChanged, this, colors);
    // The chosen colour replaces one entry in a copy of the options, and the whole copy is stored
    // with SetOptions.
    connect(SelectedEvent, &TSelectedEventPanel::CurveColorChosen, pDocument,
            [pDocument](int iCurve, const QColor &Color) {
                TDisplayOptions o = pDocument->Options();
                o.ShockCurveColors[size_t(iCurve)] = QColorToTColor(Color);
                pDocument->SetOptions(o);
            });
    // The panel receives a function, not patterns: each call reads the document's options as they
    // are at that moment.
    SelectedEvent->SetPatternSource([pDocument] {
        const TDisplayOptions &o = pDocument->Options();
        TShockPatterns p;
        p.sTime = o.sTimeDec;
        p.sAcc = o.sAccDec;
        p.sToT = o.sToTDec;
        p.sIoT = o.sIoTDec;
        p.sDateFormat = o.sDateFormat;
        return p;
    });
}

bool TShockView::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // The events chart's left axis title is centred only on a panel high enough for it.
    if (pWatched == EventsChart && pEvent->type() == QEvent::Resize)
        FEventsAxisTitle->SetCentred(TShockToolRules::AxisTitleCentred(
            EventsChart->height(), TShockToolRules::SelectedEventPanelTitleThreshold));
    // Every event is passed on, so the filter only observes the chart's resizes and never blocks
    // them.
    return QWidget::eventFilter(pWatched, pEvent);
}

void TShockView::resizeEvent(QResizeEvent *pEvent)
{
    QWidget::resizeEvent(pEvent);
    ApplyDefaultProportions();
}

void TShockView::showEvent(QShowEvent *pEvent)
{
    QWidget::showEvent(pEvent);
    ApplyDefaultProportions();
}

void TShockView::SetCardsArea(QWidget *pCards)
{
    FCards = pCards;
    Areas->addWidget(pCards);
    ApplyDefaultProportions();
}

void TShockView::CardsResized()
{
    ApplyDefaultProportions();
}

void TShockView::ApplyDefaultProportions()
{
    // isHidden, unlike isVisible, does not depend on the view itself being shown, so the
    // proportions come out right before the first showEvent.
    const bool bEvents = !EventsChart->isHidden();
    const bool bCards = FCards && !FCards->isHidden();
    // Whole cards or none: where the view is low, they go beside the selected event.
    const int selectedMin =
        TShockToolRules::SelectedEventMinWidth +
        (SelectedEvent->actShockShowTable->isChecked() ? TSelectedEventPanel::ShockListWidth : 0);
    const int cardsHeight = FCards ? FCards->sizeHint().height() : 0;
    const bool beside = TShockToolRules::ShockCardsBeside(
        Areas->height(), Areas->width(), selectedMin, bEvents, bCards, cardsHeight);
    // Adding FCards to the other splitter takes it out of the one holding it. Because it is
    // reparented, Qt hides it, so its visibility is set again afterwards.
    if (FCards && beside != FCardsBeside) {
        FCardsBeside = beside;
        if (beside) {
            FLower->addWidget(FCards);
            // Stretch 0 keeps the cards' width fixed while the selected event takes any extra
            // width.
            FLower->setStretchFactor(1, 0);
        } else {
            Areas->addWidget(FCards);
        }
        FCards->setVisible(bCards);
    }
    // Example: FLower 1000 px wide, cards 300, handle 5 gives sizes 695 and 300; the first is
    // clamped at 0 on a narrow view.
    if (FCardsBeside)
        FLower->setSizes({std::max(0, FLower->width() - TShockToolRules::ShockCardsBesideWidth -
                                          FLower->handleWidth()),
                          TShockToolRules::ShockCardsBesideWidth});
    if (FUserSized || Areas->count() < 2)
        return;
    const bool bCardsBelow = bCards && !FCardsBeside;
    // One handle sits between each pair of neighbouring areas. With the events chart shown and the
    // cards below, 2 handle widths are taken off the height before it is shared out.
    const int handles = Areas->handleWidth() * ((bEvents ? 1 : 0) + (bCardsBelow ? 1 : 0));
    const std::array<int, 3> h = TShockToolRules::ShockViewAreaHeights(
        Areas->height() - handles, bEvents, bCardsBelow, cardsHeight);
    QList<int> sizes{h[0], h[1], h[2]};
    // When the cards are not in Areas, the splitter holds two widgets, and the third height is
    // dropped.
    sizes = sizes.mid(0, Areas->count());
    // The splitter's own signal is not sent for sizes set here.
    Areas->setSizes(sizes);
}

void TShockView::RepaintCharts()
{
    EventsChart->Chart1->replot(QCustomPlot::rpQueuedReplot);
    SelectedEvent->RepaintCharts();
    update();
}
