#pragma once
#include <QString>
#include <array>
#include <vector>

// The decisions of the selected-event and spectrum charts, free of widgets: which curves,
// bars, symbols and tools are drawn, the captions of the on/off actions, the widths of the
// point table's columns and the order in which the spectrum overlay fills its cursor bars.

// Curves and bar series in the order the charts and the overlays take them.
enum TShockCurve { scX = 0, scY = 1, scZ = 2, scTotal = 3 };
constexpr int ShockCurveCount = 4;

// The on/off state of the shock view's actions that the charts read.
struct TShockToolStates {
    std::array<bool, ShockCurveCount> bShow{true, true, true, false}; // X, Y, Z, Total
    bool bShowPoints = true;
    bool bShowNearest = false;
    bool bIndicator = true;
};

// What the selected-event chart draws before its series.
struct TShockCurveStates {
    std::array<bool, ShockCurveCount> bActive{};  // line drawn
    std::array<bool, ShockCurveCount> bSymbols{}; // point symbols drawn
    bool bNearestTools = false;
    bool bValueCursor = false;
    bool bVisibilityButtonEnabled = true;
};

class TShockToolRules
{
public:
    // The caption of an on/off action of the shock view for its checked state: it names
    // what the next click does. Empty for an action without a toggling caption.
    static QString Caption(const QString &sActionName, bool bChecked);

    // Whether nothing of the selected event may be drawn: the selection is hidden, or the
    // card filter is on and no event passes it.
    static bool CurvesSuppressed(bool bSelectedEventHidden, bool bFilterActive,
                                 bool bFilteredEmpty);

    // Curves, symbols and tools of the selected-event chart.
    static TShockCurveStates CurveStates(const TShockToolStates &States, bool bSelectedEventHidden,
                                         bool bFilterActive, bool bFilteredEmpty);

    // Active bar series of the spectrum chart (X, Y, Z, Total).
    static std::array<bool, ShockCurveCount> BarStates(const TShockToolStates &States,
                                                       bool bSelectedEventHidden,
                                                       bool bFilterActive, bool bFilteredEmpty);

    // Widths of the point table's columns 0..6 (point number, time or frequency, X, Y, Z,
    // Total, the empty right-axis series); 0 hides a column.
    static constexpr int GridNumberWidth = 30;
    static constexpr int GridColumnWidth = 80;
    static constexpr int GridColumns = 7;
    static std::array<int, GridColumns> GridColumnWidths(const TShockToolStates &States);

    // A chart's left axis title is centred on panels higher than the threshold, else it
    // sits at the start of the axis.
    static constexpr int EventsPanelTitleThreshold = 130;        // the selected-event chart
    static constexpr int SelectedEventPanelTitleThreshold = 120; // the events chart
    static bool AxisTitleCentred(int iPanelHeight, int iThreshold)
    {
        return iPanelHeight > iThreshold;
    }

    // Heights of the shock view's areas (events chart, selected event, cards) sharing iTotal
    // pixels: 35 : 45 : 20 of it, the events chart at least EventsChartMinHeight (so that its
    // plot keeps the axis title's threshold) and the cards at least iCardsHeight (whole cards
    // at their full size) as far as the total allows. An area not shown gets 0 and its share
    // goes to the others.
    static constexpr int EventsChartMinHeight = 200;
    static constexpr int SelectedEventMinHeight = 190;
    static std::array<int, 3> ShockViewAreaHeights(int iTotal, bool bEvents, bool bCards,
                                                   int iCardsHeight);
    static constexpr int ShockCardsBesideWidth = 222;
    // The least width of the selected-event area beside the cards, without its point table.
    static constexpr int SelectedEventMinWidth = 600;
    // Whether the cards go beside the selected event instead of below it: where the view's
    // height cannot hold the events chart, the selected event and whole cards (iCardsHeight)
    // one above the other, and its width leaves the selected event iSelectedMinWidth beside
    // them.
    static bool ShockCardsBeside(int iTotal, int iWidth, int iSelectedMinWidth, bool bEvents,
                                 bool bCards, int iCardsHeight);

    // A cursor's label shows during the first second after the cursor moved. A stopwatch
    // that never ran (negative elapsed time) shows none.
    static bool CursorLabelShown(qint64 iElapsedMs)
    {
        return iElapsedMs >= 0 && iElapsedMs <= 1000;
    }

    // The series whose cursor bar the spectrum overlay fills, in drawing order: by absolute
    // value from the largest down, so that smaller bars are drawn over larger ones whatever
    // their signs. Inactive series, zeros and NaNs are left out; equal magnitudes keep the
    // order X, Y, Z, Total.
    static std::vector<int> CursorBarOrder(const std::array<double, ShockCurveCount> &Values,
                                           const std::array<bool, ShockCurveCount> &Active);
};
