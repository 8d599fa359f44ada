#pragma once
#include "uNavigatorRules.h"

#include <QMap>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class TClientDataSet;
class TLoadedTables;

// The navigator window applied to the tables: the three event-ID lists (FilteredEventIDs,
// VisibleEventIDs, VisibleFilteredEventIDs), the window filters of the event, sensor and
// battery tables, and what becomes of the selected event. It remembers the window it last
// built for, so that an unchanged window costs nothing.
class TEventWindowFilter
{
public:
    struct TRequest {
        TBandSpan Window;
        // The card view's filter text (empty: no card filter).
        QString sCardFilter;
        // "Filter Active": the shock view shows only the events that pass the card filter.
        bool bCardFilterOn = false;
        // The band was just moved to show the selected event.
        bool bJumpedToEvent = false;
    };

    // Everything of the previous file: the next rebuild runs whatever its window.
    void Reset();
    // The card filter changed: the next rebuild runs.
    void Force() { FForce = true; }
    bool Forced() const { return FForce; }
    double LastBandStart() const { return FLast.dStart; }
    double LastBandEnd() const { return FLast.dEnd; }

    // Rebuilds when the window differs from the last one or a rebuild is forced; nullopt when
    // nothing was to be done. Writes the three shared lists. Throws when the card filter does
    // not fit the card table; the memory then stays, so the next call tries again.
    std::optional<NavigatorRules::TSelectionDecision> Rebuild(TLoadedTables &Tables,
                                                              const TRequest &Request);

    // The events that pass a card filter text, evaluated on every card (a filter left on the
    // card table does not count); null for an empty text. Cached on the text.
    std::shared_ptr<const std::unordered_set<int>> CardFilterIDs(TLoadedTables &Tables,
                                                                 const QString &sText);
    // The filter texts of the tables as they stand, by table name; an ID set is written as
    // "ID IN (..)".
    static QMap<QString, QString> FilterTexts(const TLoadedTables &Tables);
    // The date-times of the events by ID (EventList's), kept until Reset.
    const std::vector<double> &EventTimes();

    // The events in time order (equal times by ID; events without a usable time left out),
    // so that the events of a window are found by a binary search.
    struct TTimeIndex {
        std::vector<double> Times; // ascending
        std::vector<int> IDs;      // the event of each time
        // Time order is ID order and every event has its time: a window is a range of IDs.
        bool bIDsRise = true;

        static TTimeIndex Of(const std::vector<double> &EventTimes);
        // The positions [first, last) of the events whose time lies in the window, both
        // ends included.
        std::pair<size_t, size_t> Slice(TBandSpan Window) const;
    };
    const TTimeIndex &TimeIndex();

    // A sensor table's rows in their own order: IDs and times, read once per load.
    struct TRowTimes {
        bool bRead = false;
        bool bRising = false; // times and IDs both in order: a window is a range of IDs
        std::vector<int> IDs;
        std::vector<double> Times;
    };
    const TRowTimes &RowTimes(TClientDataSet &Table);

private:
    // What a table was last given, so that a window that leaves its rows as they are does
    // not filter it again.
    struct TApplied {
        bool bValid = false;
        // What the filter was made from: a slice of the time index (or of a table's rows) and
        // the card filter's IDs.
        std::pair<size_t, size_t> Slice{0, 0};
        std::shared_ptr<const std::unordered_set<int>> Card;
        // What the table was given.
        std::optional<std::pair<int, int>> Range;
        std::shared_ptr<const std::unordered_set<int>> Keys;
        QString sIndex;
        QVector<int> IDs; // the IDs read after it

        // The table still has exactly this filter and order.
        bool Holds(const TClientDataSet &Table) const;
        bool SameSource(std::pair<size_t, size_t> Slice_,
                        const std::shared_ptr<const std::unordered_set<int>> &Card_) const
        {
            return bValid && Slice == Slice_ && Card == Card_;
        }
    };
    // Gives a table an ID filter: a range, or a set when Keys is set (null Range and Keys:
    // no ID filter), and notes it in Applied.
    static void FilterRowsToWindow(TClientDataSet &Table, const TRowTimes &Rows, TBandSpan Window,
                                   TApplied &Applied, bool bForce);
    static void RestrictTable(TClientDataSet &Table, TApplied &Applied,
                              std::optional<std::pair<int, int>> Range,
                              std::shared_ptr<const std::unordered_set<int>> Keys);

    TBandSpan FLast{-1.0, -1.0};
    TTimeIndex FTimeIndex;
    bool FHaveTimeIndex = false;
    TApplied FAll, FEvents, FSensors, FBattery;
    // FilteredEventIDs, read for a card filter text and the table's order.
    QString FFilteredFor, FFilteredIndex;
    bool FHaveFiltered = false;
    QVector<int> FFilteredIDs;
    bool FForce = true;
    std::vector<double> FEventTimes;
    bool FHaveTimes = false;
    QString FCardText;
    std::shared_ptr<const std::unordered_set<int>> FCardIDs;
    bool FHaveCardIDs = false;
    std::map<const TClientDataSet *, TRowTimes> FRowTimes;
};
