/*
 * Turns the shock view's action states and layout sizes into plain decisions that involve no
 * widgets: toggle captions from a static name table, which curves, symbols and bars are active,
 * the point table's column widths, the drawing order of the cursor bars and how the view's height
 * is shared. CurveStates and BarStates both go through CurvesSuppressed, so a hidden selection or
 * an empty filter result turns every curve and bar off together. The tool flags still follow their
 * actions in that case. Each method reads only its arguments and, for Caption, the caption table.
 */
#include "TShockToolRules.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace
{

// The two captions of one action: sChecked is returned while the action is checked, sUnchecked
// otherwise.
struct TCaptionPair {
    const char *sChecked;
    const char *sUnchecked;
};

const QHash<QString, TCaptionPair> &Captions()
{
    // A function-local static, built once on the first call and keyed by the action's name; two
    // actions may share the same pair of captions.
    static const QHash<QString, TCaptionPair> captions{
        {QStringLiteral("actShockShowX"), {"Hide X", "Show X"}},
        {QStringLiteral("actShockShowY"), {"Hide Y", "Show Y"}},
        {QStringLiteral("actShockShowZ"), {"Hide Z", "Show Z"}},
        {QStringLiteral("actShockShowTotal"), {"Hide Total", "Show Total"}},
        {QStringLiteral("actShockShowPoints"), {"Hide Points", "Show Points"}},
        {QStringLiteral("actShockShowNearest"), {"Hide Nearest", "Show Nearest"}},
        {QStringLiteral("actShockToolsIndicator"), {"Hide Indicator", "Show Indicator"}},
        {QStringLiteral("actShockEventsToolsIndicator"), {"Hide Indicator", "Show Indicator"}},
        {QStringLiteral("actShockIndicatorMouseLock"), {"Lock Indicator", "Unlock Indicator"}},
        {QStringLiteral("actShockGAxisLock"), {"Unlock Acc. Axis", "Lock Acc. Axis"}},
        {QStringLiteral("actShockEventsGAxisLock"), {"Unlock Acc. Axis", "Lock Acc. Axis"}},
    };
    return captions;
}

} // namespace

QString TShockToolRules::Caption(const QString &sActionName, bool bChecked)
{
    const auto it = Captions().constFind(sActionName);
    // A name missing from the table yields an empty string.
    if (it == Captions().constEnd())
        return {};
    return QString::fromLatin1(bChecked ? it->sChecked : it->sUnchecked);
}

bool TShockToolRules::CurvesSuppressed(bool bSelectedEventHidden, bool bFilterActive,
                                       bool bFilteredEmpty)
{
    return bSelectedEventHidden || (bFilterActive && bFilteredEmpty);
}

TShockCurveStates TShockToolRules::CurveStates(const TShockToolStates &States,
                                               bool bSelectedEventHidden, bool bFilterActive,
                                               bool bFilteredEmpty)
{
    TShockCurveStates s;
    const bool bSuppressed = CurvesSuppressed(bSelectedEventHidden, bFilterActive, bFilteredEmpty);
    for (int i = 0; i < ShockCurveCount; ++i) {
        // A line is drawn only when nothing is suppressed and its action shows it.
        s.bActive[i] = !bSuppressed && States.bShow[i];
        // Symbols follow the line, so a suppressed or hidden curve draws no points even with
        // bShowPoints on.
        s.bSymbols[i] = s.bActive[i] && States.bShowPoints;
    }
    // The tool flags ignore suppression, and the visibility button depends only on whether the
    // selection is hidden, not on the filter.
    s.bNearestTools = States.bShowNearest;
    s.bValueCursor = States.bIndicator;
    s.bVisibilityButtonEnabled = !bSelectedEventHidden;
    return s;
}

std::array<bool, ShockCurveCount> TShockToolRules::BarStates(const TShockToolStates &States,
                                                             bool bSelectedEventHidden,
                                                             bool bFilterActive,
                                                             bool bFilteredEmpty)
{
    std::array<bool, ShockCurveCount> active{};
    const bool bSuppressed = CurvesSuppressed(bSelectedEventHidden, bFilterActive, bFilteredEmpty);
    for (int i = 0; i < ShockCurveCount; ++i)
        active[i] = !bSuppressed && States.bShow[i];
    return active;
}

std::array<int, TShockToolRules::GridColumns>
TShockToolRules::GridColumnWidths(const TShockToolStates &States)
{
    std::array<int, GridColumns> w{};
    // Example: the default bShow {true, true, true, false} gives widths {30, 80, 80, 80, 80, 0,
    // 0}.
    w[0] = GridNumberWidth;
    w[1] = GridColumnWidth;
    for (int i = 0; i < ShockCurveCount; ++i)
        w[size_t(2 + i)] = States.bShow[i] ? GridColumnWidth : 0;
    // Column 6 is hidden whatever the states.
    w[6] = 0;
    return w;
}

std::vector<int> TShockToolRules::CursorBarOrder(const std::array<double, ShockCurveCount> &Values,
                                                 const std::array<bool, ShockCurveCount> &Active)
{
    std::vector<int> order;
    // Only active series with a nonzero, non-NaN value get a bar; infinities still pass.
    for (int i = 0; i < ShockCurveCount; ++i)
        if (Active[i] && Values[i] != 0 && !std::isnan(Values[i]))
            order.push_back(i);
    // A stable sort with a greater-than on magnitudes. Example: values {-3, 5, 0, 3}, all active,
    // give {1, 0, 3}: Z is dropped as zero, and X stays before Total because their magnitudes tie.
    std::stable_sort(order.begin(), order.end(), [&Values](int a, int b) {
        return std::fabs(Values[size_t(a)]) > std::fabs(Values[size_t(b)]);
    });
    return order;
}

bool TShockToolRules::ShockCardsBeside(int iTotal, int iWidth, int iSelectedMinWidth, bool bEvents,
                                       bool bCards, int iCardsHeight)
{
    // Both conditions must hold. Example with events shown and iCardsHeight 150: any total below
    // 200 + 190 + 150 = 540 qualifies, and a width of 900 leaves 900 - 222 = 678 ≥ 600, so the
    // cards go beside.
    return bCards &&
           iTotal < (bEvents ? EventsChartMinHeight : 0) + SelectedEventMinHeight +
                        std::max(0, iCardsHeight) &&
           iWidth - ShockCardsBesideWidth >= iSelectedMinWidth;
}

std::array<int, 3> TShockToolRules::ShockViewAreaHeights(int iTotal, bool bEvents, bool bCards,
                                                         int iCardsHeight)
{
    // A negative total counts as 0, which makes all three heights 0.
    iTotal = std::max(iTotal, 0);
    // A hidden area weighs 0, so its share goes to the others; the middle weight of 45 keeps the
    // sum above zero.
    const int weights[3] = {bEvents ? 35 : 0, 45, bCards ? 20 : 0};
    const int sum = weights[0] + weights[1] + weights[2];
    std::array<int, 3> h{};
    for (int i = 0; i < 3; ++i)
        h[size_t(i)] = iTotal * weights[i] / sum;
    // The minimums are taken from the selected event's share, which copes best with less.
    const auto raise = [&](size_t i, int iMin) {
        // The need is capped at the total, and at most the selected event's current height is
        // taken.
        const int need = std::min(iMin, iTotal) - h[i];
        if (need <= 0)
            return;
        const int take = std::min(need, h[1]);
        h[i] += take;
        h[1] -= take;
    };
    if (bEvents)
        raise(0, EventsChartMinHeight);
    if (bCards)
        raise(2, std::min(std::max(0, iCardsHeight),
                          std::max(0, iTotal - h[0] - SelectedEventMinHeight)));
    // The selected event takes the rounding remainder, so the heights add up to iTotal. Example:
    // with iTotal 500, both areas shown and cards of 150, the shares are 175/225/100. Events rise
    // to 200, leaving 200. The cards' cap is min(150, 500-200-190) = 110, so they get 110. The
    // result is 200/190/110.
    h[1] = iTotal - h[0] - h[2];
    return h;
}
