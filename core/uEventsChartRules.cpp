/*
 * Decides, without touching the chart, how each events-chart point is drawn, which badge it
 * carries, which event the indicator row describes and what that row says. EventPointLook and
 * EventPointMark check the same flags in the same order. The card filter overrides absorption, and
 * missing absorption data leaves points plain.
 */
#include "uEventsChartRules.h"

#include "ToolkitFormat.h"
#include "uDocumentState.h"

namespace EventsChartRules
{

TPointLook EventPointLook(int iPoint, bool bAbsorptionOn, bool bCardFilterOn,
                          const std::unordered_set<int> &Filtered, const TAbsorption *pAbsorption)
{
    // A negative index gives the default look: shown, at normal size.
    if (iPoint < 0)
        return {};
    // While the card filter is on, a point is shown only if its index is in Filtered, and it is
    // never enlarged.
    if (bCardFilterOn)
        return {Filtered.count(iPoint) > 0, false};
    // Without absorption data, or with an index past its arrays, the point also keeps the default
    // look.
    if (!bAbsorptionOn || !pAbsorption || iPoint >= pAbsorption->Count())
        return {};
    return {bool(pAbsorption->PointShown[size_t(iPoint)]),
            bool(pAbsorption->PointAbsorbs[size_t(iPoint)])};
}

QString EventPointMark(int iPoint, bool bAbsorptionOn, bool bCardFilterOn,
                       const TAbsorption *pAbsorption)
{
    if (!bAbsorptionOn || bCardFilterOn || !pAbsorption)
        return {};
    // A count of zero or less gives an empty mark rather than "0".
    const int n = pAbsorption->MergeCount(iPoint);
    return n > 0 ? QString::number(n) : QString();
}

int IndicatorEventID(const QVector<int> &IDs, const std::vector<double> &X, double dCursorX)
{
    // found holds the best ID so far, and the strict x > comparison keeps the earlier ID on a tie.
    // Example: X = {1, 3, 3}, IDs {0, 1, 2}, cursor 4 gives 1. IDs with no X entry are skipped.
    int found = -1;
    for (int id : IDs) {
        if (id < 0 || size_t(id) >= X.size())
            continue;
        const double x = X[size_t(id)];
        if (x < dCursorX && (found < 0 || x > X[size_t(found)]))
            found = id;
    }
    return found;
}

QStringList IndicatorRowTexts(int iEventID, double dDateTime, double dPeak, const QString &sLabel,
                              const TDisplayOptions &Options)
{
    using namespace ToolkitFormat;
    const QString sep = QStringLiteral(" - ");
    // The label is split at its first " - ": "12 (15) - 3.4 (5)" gives ToT "12 (15)" and IoT "3.4
    // (5)". Without a separator, the whole label counts as ToT and IoT is empty.
    const int at = sLabel.indexOf(sep);
    const QString tot = at < 0 ? sLabel : sLabel.left(at);
    const QString iot = at < 0 ? QString() : sLabel.mid(at + sep.size());
    return {QStringLiteral("Event ID: ") + QString::number(iEventID) + QLatin1Char(' '),
            QStringLiteral("Time: ") +
                FormatDateTime(Options.sDateFormat + QStringLiteral(" hh:nn:ss"), dDateTime) +
                QLatin1Char(' '),
            QStringLiteral("Acceleration max: ") + FormatFloat(Options.sAccDec, dPeak) +
                QStringLiteral(" g "),
            QStringLiteral("ToT total: ") + tot + QStringLiteral(" msec "),
            QStringLiteral("IoT total: ") + iot};
}

} // namespace EventsChartRules
