#pragma once
#include <QWidget>

class QSplitter;
class TAxisTitle;
class TDocument;
class TEventsChart;
class TSelectedEventPanel;

// The Shock view: the events chart above the selected event's signal and spectrum.
class TShockView : public QWidget
{
    Q_OBJECT
public:
    explicit TShockView(QWidget *pParent = nullptr);

    // Called by the window's repaint timer while the view is current and no load runs.
    void RepaintCharts();

    // The view's areas, top to bottom; the events chart is the first.
    QSplitter *Areas;
    TEventsChart *EventsChart;
    // The selected event's signal and spectrum with the view's tools, under the events chart.
    TSelectedEventPanel *SelectedEvent;

    // The events chart's left-axis title (centred on a chart high enough for it).
    TAxisTitle *EventsAxisTitle() const { return FEventsAxisTitle; }

    // The shock cards: below the selected event, or beside it where the view is too low
    // for whole cards below. Whole cards are as high as the area's size hint.
    void SetCardsArea(QWidget *pCards);
    // The cards' size hint changed: the areas are shared out again.
    void CardsResized();
    bool CardsBeside() const { return FCardsBeside; }
    QWidget *CardsArea() const { return FCards; }

    // Shows one shock event in the selected-event area.
    void ShowShockEvent(int Index);

    // Follows the document: a new file, the selection, the alarm display, the patterns.
    void Bind(TDocument *pDocument);

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    void resizeEvent(QResizeEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;

private:
    // Shares the view's height among its areas by their default proportions, until the
    // user moves a splitter handle.
    void ApplyDefaultProportions();

    TAxisTitle *FEventsAxisTitle = nullptr;
    bool FUserSized = false;
    QSplitter *FLower = nullptr; // the selected event, and the cards when beside it
    QWidget *FCards = nullptr;
    bool FCardsBeside = false;
};
