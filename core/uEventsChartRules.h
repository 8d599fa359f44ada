#pragma once
#include "uPointAbsorption.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <unordered_set>
#include <vector>

struct TDisplayOptions;

// What the events chart draws for its points, its indicator row and its badge.
namespace EventsChartRules
{

// How one point of the events chart (or the navigator) is drawn.
struct TPointLook {
    bool bShown = true;
    bool bBig = false; // a point that has merged others
    bool operator==(const TPointLook &) const = default;
};
// With the card filter on only the filtered events are drawn, none merged; otherwise, with
// absorption on, merged points vanish and merging ones grow.
TPointLook EventPointLook(int iPoint, bool bAbsorptionOn, bool bCardFilterOn,
                          const std::unordered_set<int> &Filtered, const TAbsorption *pAbsorption);
// The mark of a point: the number of events a merged point stands for; empty otherwise.
QString EventPointMark(int iPoint, bool bAbsorptionOn, bool bCardFilterOn,
                       const TAbsorption *pAbsorption);

// The event of the indicator row: among IDs, in their order, the point strictly left of the
// cursor with the largest X (an earlier one kept on equal X); -1 when none. X by event ID.
int IndicatorEventID(const QVector<int> &IDs, const std::vector<double> &X, double dCursorX);

// The five texts of the indicator row: ID, time, then in blue acceleration, ToT and IoT. The
// ToT and IoT come from the point's label "ToT - IoT".
QStringList IndicatorRowTexts(int iEventID, double dDateTime, double dPeak, const QString &sLabel,
                              const TDisplayOptions &Options);

// Whether the chart shows exactly the band.
inline bool IsSynced(double dAxisMin, double dAxisMax, double dBandStart, double dBandEnd)
{
    return dAxisMin == dBandStart && dAxisMax == dBandEnd;
}

} // namespace EventsChartRules
