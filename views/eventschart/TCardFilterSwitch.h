#pragma once
#include <QObject>
#include <functional>

class QAction;
class QDockWidget;
class TColorLine;
class TDocument;
class TEventCardView;
class TEventsChart;
class TNavigator;
class TShockTables;

// "Filter Active": the shock view keeps only the events that pass the card view's filter.
// The switch and every change of the card filter rebuild the event-ID lists before they
// decide what becomes of the selected event.
class TCardFilterSwitch : public QObject
{
    Q_OBJECT
public:
    TCardFilterSwitch(QAction *pActFilterActive, TEventCardView *pCards, TEventsChart *pEvents,
                      TNavigator *pNavigator, TShockTables *pTables, QDockWidget *pShocksDock,
                      TDocument *pDocument, QObject *pParent = nullptr);

    // Showing an event, and repainting the selected-event chart.
    std::function<void(int)> ShowShockEvent;
    std::function<void()> RepaintSelectedEvent;
    // The selected event's time line on the sensors chart.
    TColorLine *ChartLineOV = nullptr;

    // Toggles the action and applies its state.
    void actFilterActiveExecute();
    void CardViewFilterChanged();

private:
    // Applies the action's current state (a click has toggled it already).
    void Apply();
    void SetSelectionTools(bool bOn);

    QAction *actFilterActive;
    TEventCardView *FCards;
    TEventsChart *FEvents;
    TNavigator *FNavigator;
    TShockTables *FTables;
    QDockWidget *FShocksDock;
    TDocument *FDocument;
};
