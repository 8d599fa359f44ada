/*
 * Turns the event-card filter on or off across the events chart, the navigator, the shock tables
 * and the shocks dock, then chooses which event is shown. Both the action's trigger and the card
 * view's FilterChanged end in Apply. Apply pushes the state out and rebuilds the event lists, then
 * reads shared globals to pick the event. iSavedEventID and bSelectedEventHidden carry the user's
 * event through a filtering.
 */
#include "TCardFilterSwitch.h"

#include "TChart.h"
#include "TClientDataSet.h"
#include "TColorLine.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TEventsChart.h"
#include "TLoadedTables.h"
#include "TNavigator.h"
#include "TPointMarker.h"
#include "TShockTables.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <QAction>
#include <QDockWidget>

TCardFilterSwitch::TCardFilterSwitch(QAction *pActFilterActive, TEventCardView *pCards,
                                     TEventsChart *pEvents, TNavigator *pNavigator,
                                     TShockTables *pTables, QDockWidget *pShocksDock,
                                     TDocument *pDocument, QObject *pParent)
    : QObject(pParent), actFilterActive(pActFilterActive), FCards(pCards), FEvents(pEvents),
      FNavigator(pNavigator), FTables(pTables), FShocksDock(pShocksDock), FDocument(pDocument)
{
    connect(actFilterActive, &QAction::triggered, this, &TCardFilterSwitch::Apply);
    connect(FCards, &TEventCardView::FilterChanged, this,
            &TCardFilterSwitch::CardViewFilterChanged);
}

// toggle() emits toggled, not triggered, so Apply runs only once here and not a second time
// through the connection.
void TCardFilterSwitch::actFilterActiveExecute()
{
    actFilterActive->toggle();
    Apply();
}

void TCardFilterSwitch::SetSelectionTools(bool bOn)
{
    FEvents->Chart1SelectedEventCursor->SetActive(bOn);
    FEvents->ChartLineShock->SetActive(bOn);
    FNavigator->SetSelectionToolsActive(bOn);
    // ChartLineOV is the only tool here that is checked for null.
    if (ChartLineOV)
        ChartLineOV->SetActive(bOn);
}

void TCardFilterSwitch::Apply()
{
    const bool on = actFilterActive->isChecked();
    FEvents->SetCardFilterOn(on);
    FNavigator->SetCardFilterOn(on);
    FTables->ShowFiltered(on);
    // The lists for the filter as it stands come first, since what follows reads them; the
    // selection is decided here, from the event the user had, not by the rebuild.
    FNavigator->RebuildEventLists(true, false);
    if (on) {
        const QString text = FCards->FilterText();
        FShocksDock->setWindowTitle(text.isEmpty() ? tr("Shocks Filtered")
                                                   : tr("Shocks Filtered") + QLatin1Char(' ') +
                                                         FCards->FilterCaption());
        // Recorded before any event is shown, so that CardViewFilterChanged can come back to it.
        iFirstFilteredEventID = iSelectedEventID;
        if (VisibleFilteredEventIDs.contains(iSelectedEventID)) {
            SetSelectionTools(true);
            FDocument->Tables()->CLDS->Locate(QStringLiteral("ID"), iSelectedEventID);
        } else {
            iSavedEventID = iSelectedEventID;
            TClientDataSet *filtered = FDocument->Tables()->CLDS;
            // The filtered table's current record is shown only when the table is open and
            // positioned (RecNo above 0).
            if (filtered->Active() && filtered->RecNo() > 0 && ShowShockEvent)
                ShowShockEvent(filtered->FieldByName(QStringLiteral("ID"))->AsInteger());
            bSelectedEventHidden = true;
            SetSelectionTools(false);
            // The card that stands in front is the filtered table's, not the user's event.
            FCards->UnmarkCurrentCard();
        }
    } else {
        FShocksDock->setWindowTitle(tr("Shocks"));
        SetSelectionTools(true);
        // Example: the user was on event 12 and the filter hid it, so 12 was saved; turning the
        // filter off shows 12 if it is below EventList.Count().
        int shown = bSelectedEventHidden ? iSavedEventID : iSelectedEventID;
        // The saved event may belong to the file before.
        if (shown < 0 || shown >= EventList.Count())
            shown = iSelectedEventID;
        if (ShowShockEvent && shown >= 0 && shown < EventList.Count())
            ShowShockEvent(shown);
    }
    if (RepaintSelectedEvent)
        RepaintSelectedEvent();
    // A queued replot runs on the next pass of the event loop instead of at once.
    FNavigator->ChartNavigator->replot(QCustomPlot::rpQueuedReplot);
    FEvents->Chart1->replot(QCustomPlot::rpQueuedReplot);
}

void TCardFilterSwitch::CardViewFilterChanged()
{
    // Unchecked first, so the toggle in actFilterActiveExecute always leaves it checked; a changed
    // card filter is always reapplied with filtering on.
    actFilterActive->setChecked(false);
    FNavigator->WindowFilter.Force();
    actFilterActiveExecute();
    TClientDataSet *filtered = FDocument->Tables()->CLDS;
    // After Apply, the event recorded when filtering began is shown again if the new filter keeps
    // it; otherwise the filtered table's current record is shown.
    if (filtered->Active() && filtered->RecNo() > 0 && ShowShockEvent)
        ShowShockEvent(VisibleFilteredEventIDs.contains(iFirstFilteredEventID)
                           ? iFirstFilteredEventID
                           : filtered->FieldByName(QStringLiteral("ID"))->AsInteger());
    // If that event dropped out, the selection tools go off and no card is marked, as in Apply's
    // hidden branch.
    if (!VisibleFilteredEventIDs.contains(iFirstFilteredEventID)) {
        bSelectedEventHidden = true;
        SetSelectionTools(false);
        FCards->UnmarkCurrentCard();
    }
}
