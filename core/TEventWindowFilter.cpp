/*
 * Restricts the loaded tables to the navigator's time window and the card filter, and publishes
 * the resulting event ID lists. Rebuild is the entry point. It filters the two sensor tables by
 * their row times and the all-shocks table by the window. It filters the events table first by the
 * card filter alone, then by the window and card filter together. Caches for row times, event
 * times, the time index, the card ID set and one TApplied per table let a moved window skip the
 * tables whose rows stay the same. Reset clears all the caches and forces the next Rebuild.
 */
#include "TEventWindowFilter.h"

#include "TCardFilter.h"

#include "TClientDataSet.h"
#include "TLoadedTables.h"
#include "ToolkitFormat.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{
const QString fEventID = QStringLiteral("ID");

// The IDs of a table's records in its current order, read without moving its cursor.
QVector<int> ReadIDs(const TClientDataSet &Table)
{
    QVector<int> ids;
    // An inactive table, or one without the ID field, gives an empty list.
    const TField *id = Table.Active() ? Table.FindField(fEventID) : nullptr;
    if (!id)
        return ids;
    const int n = Table.RecordCount();
    ids.reserve(n);
    for (int r = 0; r < n; ++r)
        ids << int(id->AsFloatAt(r));
    return ids;
}

// A table whose IDs were read ends on its last record, as a read from first to last leaves
// it.
void GoLast(TClientDataSet &Table)
{
    // Moves only when not already on the last record (RecNo counts from 1), so a cursor that is
    // already there is left alone.
    if (Table.Active() && Table.RecordCount() > 0 && Table.RecNo() != Table.RecordCount())
        Table.Last();
}
} // namespace

bool TEventWindowFilter::TApplied::Holds(const TClientDataSet &Table) const
{
    // True only while the table still shows exactly what RestrictTable applied: no filter text,
    // the same range, the same set object (compared by pointer, not by content), the same index,
    // and ID as key field. Any other change makes it false and forces the filter to be applied
    // again.
    const bool anyFilter = Range || Keys;
    return bValid && Table.Active() && Table.Filtered() == anyFilter && Table.Filter().isEmpty() &&
           Table.KeyRange() == Range && Table.KeySet() == Keys && Table.IndexName() == sIndex &&
           (!anyFilter || Table.KeySetField().compare(fEventID, Qt::CaseInsensitive) == 0);
}

void TEventWindowFilter::RestrictTable(TClientDataSet &Table, TApplied &Applied,
                                       std::optional<std::pair<int, int>> Range,
                                       std::shared_ptr<const std::unordered_set<int>> Keys)
{
    // Cleared first, so an inactive table, or one without ID, leaves Applied invalid and the next
    // rebuild tries again.
    Applied = TApplied();
    if (!Table.Active() || !Table.FindField(fEventID))
        return;
    // One pass over the table: a filter text goes while the table is unfiltered, and the
    // new key filter replaces the old one while it stays filtered.
    if (!Table.Filter().isEmpty()) {
        Table.SetFiltered(false);
        Table.SetFilter(QString());
    }
    const bool filter = Range || Keys;
    if (!filter)
        Table.SetFiltered(false);
    if (Range)
        Table.SetKeyRangeFilter(fEventID, Range->first, Range->second);
    else
        Table.SetKeySetFilter(fEventID, Keys);
    Table.SetFiltered(filter);
    Applied.bValid = true;
    Applied.Range = Range;
    Applied.Keys = Keys;
    // The index is recorded so that a later change of sort order makes Holds fail.
    Applied.sIndex = Table.IndexName();
}

TEventWindowFilter::TTimeIndex
TEventWindowFilter::TTimeIndex::Of(const std::vector<double> &EventTimes)
{
    // Non-finite times are left out, so Times holds only comparable values and IDs may skip
    // positions.
    TTimeIndex index;
    std::vector<int> ids;
    ids.reserve(EventTimes.size());
    for (size_t i = 0; i < EventTimes.size(); ++i)
        if (std::isfinite(EventTimes[i]))
            ids.push_back(int(i));
    // bIDsRise holds only when every time is finite and the times are already sorted; then the IDs
    // are 0,1,2… and a window is a contiguous ID range. Example: times 5,7,9 give IDs 0,1,2, while
    // times 5,3,9 give IDs 1,0,2 and no range.
    index.bIDsRise =
        ids.size() == EventTimes.size() && std::is_sorted(EventTimes.begin(), EventTimes.end());
    if (!index.bIDsRise)
        std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
            return EventTimes[size_t(a)] < EventTimes[size_t(b)];
        });
    index.Times.reserve(ids.size());
    for (int id : ids)
        index.Times.push_back(EventTimes[size_t(id)]);
    index.IDs = std::move(ids);
    return index;
}

std::pair<size_t, size_t> TEventWindowFilter::TTimeIndex::Slice(TBandSpan Window) const
{
    const auto first = std::lower_bound(Times.begin(), Times.end(), Window.dStart);
    const auto last = std::upper_bound(first, Times.end(), Window.dEnd);
    // A half-open slice of positions in Times with both window ends included: Times 1,2,3 and
    // window 2..3 give {1,3}, and a window before all the times gives an empty slice.
    return {size_t(first - Times.begin()), size_t(std::max(first, last) - Times.begin())};
}

// A sensor table keeps the rows whose time lies in the window, both ends included. Its rows
// usually come in time order, so that the window is a range of IDs found by a binary search.
void TEventWindowFilter::FilterRowsToWindow(TClientDataSet &Table, const TRowTimes &Rows,
                                            TBandSpan Window, TApplied &Applied, bool bForce)
{
    const QString fTime = QStringLiteral("Timestamp");
    // A table without rows, without an ID field or without read times is left as it is.
    if (!Table.Active() || Rows.IDs.empty() || !Table.FindField(fEventID))
        return;
    std::pair<size_t, size_t> slice{0, 0};
    if (Rows.bRising) {
        const auto first = std::lower_bound(Rows.Times.begin(), Rows.Times.end(), Window.dStart);
        const auto end = std::upper_bound(first, Rows.Times.end(), Window.dEnd);
        slice = {size_t(first - Rows.Times.begin()),
                 size_t(std::max(first, end) - Rows.Times.begin())};
        // The same rows as before: the table, its cursor and its grid stay as they are.
        if (!bForce && Applied.SameSource(slice, nullptr) && Applied.Holds(Table))
            return;
    }
    std::optional<TBookmark> keep;
    // The current record is kept only when its time lies inside the new window.
    if (const TField *t = Table.FindField(fTime); t && Table.RecNo() > 0 && !t->IsNull()) {
        const double when = t->AsFloat();
        if (when >= Window.dStart && when <= Window.dEnd)
            keep = Table.GetBookmark();
    }
    // One refresh of the grid.
    Table.DisableControls();
    // The guard re-enables controls on every exit, including an exception from RestrictTable.
    struct TEnable {
        TClientDataSet &t;
        ~TEnable() { t.EnableControls(); }
    } enable{Table};
    if (Rows.bRising) {
        if (slice.first < slice.second)
            RestrictTable(Table, Applied,
                          std::make_pair(Rows.IDs[slice.first], Rows.IDs[slice.second - 1]),
                          nullptr);
        else
            RestrictTable(Table, Applied, std::nullopt,
                          std::make_shared<const std::unordered_set<int>>());
        Applied.Slice = slice;
    } else {
        auto in = std::make_shared<std::unordered_set<int>>();
        // Unordered rows: a linear scan collects the IDs whose time lies inside the window.
        for (size_t i = 0; i < Rows.IDs.size(); ++i)
            if (Rows.Times[i] >= Window.dStart && Rows.Times[i] <= Window.dEnd)
                in->insert(Rows.IDs[i]);
        RestrictTable(Table, Applied, std::nullopt, in);
        Applied.bValid = false; // no slice to compare the next window with
    }
    if (keep && Table.BookmarkValid(*keep))
        Table.GotoBookmark(*keep);
}

const TEventWindowFilter::TRowTimes &TEventWindowFilter::RowTimes(TClientDataSet &Table)
{
    // One entry per table object, created on first use and dropped by Reset, so the times are read
    // once per file.
    TRowTimes &rows = FRowTimes[&Table];
    if (rows.bRead)
        return rows;
    rows = TRowTimes();
    rows.bRead = true;
    const TField *id = Table.FindField(fEventID);
    const TField *time = Table.FindField(QStringLiteral("Timestamp"));
    // A table without ID or timestamp is still marked as read, with no rows, so it is not tried
    // again before Reset.
    if (!Table.Active() || !id || !time)
        return rows;
    // Read in the table's own order, whatever filter or index it has now.
    const QString index = Table.IndexName();
    Table.DisableControls();
    struct TRestore {
        TClientDataSet &t;
        QString sIndex;
        // Restores the index and re-enables controls even when reading throws; an error while
        // restoring the index is swallowed so that EnableControls still runs.
        ~TRestore()
        {
            try {
                t.SetIndexName(sIndex);
            } catch (...) {
            }
            t.EnableControls();
        }
    } restore{Table, index};
    Table.SetFiltered(false);
    // Unfiltered and without an index, record positions follow the table's own order, which is the
    // order bRising tests.
    Table.SetIndexName(QString());
    const int n = Table.RecordCount();
    rows.IDs.reserve(size_t(n));
    rows.Times.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        rows.IDs.push_back(id->ValueAt(r).toInt());
        rows.Times.push_back(time->ValueAt(r).toDouble());
    }
    // Times and IDs must both be non-decreasing before a time slice can be mapped to an ID range.
    rows.bRising = std::is_sorted(rows.Times.begin(), rows.Times.end()) &&
                   std::is_sorted(rows.IDs.begin(), rows.IDs.end());
    return rows;
}

void TEventWindowFilter::Reset()
{
    FRowTimes.clear();
    FLast = {-1.0, -1.0};
    // Makes the next Rebuild apply every filter again, whatever window it gets.
    FForce = true;
    FEventTimes.clear();
    FHaveTimes = false;
    FTimeIndex = TTimeIndex();
    FHaveTimeIndex = false;
    FCardText.clear();
    FCardIDs.reset();
    FHaveCardIDs = false;
    FAll = FEvents = FSensors = FBattery = TApplied();
    FFilteredFor.clear();
    FFilteredIndex.clear();
    FHaveFiltered = false;
    FFilteredIDs.clear();
}

const std::vector<double> &TEventWindowFilter::EventTimes()
{
    // Recomputed when missing, or when the event count has changed since the last fill.
    if (!FHaveTimes || int(FEventTimes.size()) != EventList.Count()) {
        FEventTimes.resize(size_t(EventList.Count()));
        for (int i = 0; i < EventList.Count(); ++i)
            FEventTimes[size_t(i)] = EventDateTime(i);
        FHaveTimes = true;
    }
    return FEventTimes;
}

const TEventWindowFilter::TTimeIndex &TEventWindowFilter::TimeIndex()
{
    const std::vector<double> &times = EventTimes();
    // Also rebuilt when the index holds more IDs than there are times, since its positions would
    // then point past them.
    if (!FHaveTimeIndex || FTimeIndex.IDs.size() > times.size()) {
        FTimeIndex = TTimeIndex::Of(times);
        FHaveTimeIndex = true;
    }
    return FTimeIndex;
}

std::shared_ptr<const std::unordered_set<int>>
TEventWindowFilter::CardFilterIDs(TLoadedTables &Tables, const QString &sText)
{
    // The same text returns the cached set object itself, not a new one.
    if (FHaveCardIDs && sText == FCardText)
        return FCardIDs;
    // Throws for a text that does not fit the cards.
    std::shared_ptr<const std::unordered_set<int>> ids =
        CardIDsPassing(*Tables.ClientDataSet2, sText);
    // Cached only after CardIDsPassing returns, so a text that throws leaves the previous cache in
    // place.
    FCardText = sText;
    FCardIDs = ids;
    FHaveCardIDs = true;
    return FCardIDs;
}

std::optional<NavigatorRules::TSelectionDecision>
TEventWindowFilter::Rebuild(TLoadedTables &Tables, const TRequest &Request)
{
    using namespace NavigatorRules;
    // The same window needs no work unless a rebuild is forced; nullopt tells the caller that no
    // decision was made.
    if (!FForce && Request.Window == FLast)
        return std::nullopt;
    // A forced rebuild (a new file, another card filter) gives every table its filter anew;
    // a moved window touches only the tables whose rows it changes.
    const bool force = FForce;
    const TBandSpan w = Request.Window;
    // May throw, leaving FLast and FForce unchanged, so the next call tries again.
    const auto card = CardFilterIDs(Tables, Request.sCardFilter);

    FilterRowsToWindow(*Tables.cldsSensorsGridTemp, RowTimes(*Tables.cldsSensorsGridTemp), w,
                       FSensors, force);
    FilterRowsToWindow(*Tables.cldsSensorsGridBattery, RowTimes(*Tables.cldsSensorsGridBattery), w,
                       FBattery, force);

    TEventIDLists lists;
    TSelectionDecision decision;
    if (EventList.Count() > 0) {
        const std::vector<double> &times = EventTimes();
        const TTimeIndex &index = TimeIndex();
        const std::pair<size_t, size_t> slice = index.Slice(w);
        // The window's events: a range of IDs when time order is ID order, else their set.
        std::optional<std::pair<int, int>> range;
        std::shared_ptr<const std::unordered_set<int>> visible;
        if (index.bIDsRise) {
            // The first ID in the window, or -1 when the slice starts past the end.
            const int f = slice.first < index.IDs.size() ? index.IDs[slice.first] : -1;
            // An empty slice inside the times gives the range f..f-1, which holds no ID: with IDs
            // 0..9, slice {4,4} gives 4..3.
            const int l =
                f < 0 ? -1 : (slice.second > slice.first ? index.IDs[slice.second - 1] : f - 1);
            range = std::make_pair(f, l);
        } else {
            // Unordered times: the window's IDs are taken from the sorted index positions into a
            // set.
            visible = std::make_shared<const std::unordered_set<int>>(
                index.IDs.begin() + std::ptrdiff_t(slice.first),
                index.IDs.begin() + std::ptrdiff_t(slice.second));
        }

        // The all-shocks table; its current record stays when it lies in the window.
        TClientDataSet &all = *Tables.ClientDataSet4;
        // Applied again when forced, when the slice changed, or when the table no longer shows
        // what was applied.
        if (force || !FAll.SameSource(slice, nullptr) || !FAll.Holds(all)) {
            const auto inWindow = [&](int id) {
                return range ? id >= range->first && id <= range->second : visible->count(id) > 0;
            };
            std::optional<TBookmark> keep;
            if (all.Active() && all.RecNo() > 0 && all.FindField(fEventID) &&
                inWindow(all.FieldByName(fEventID)->AsInteger()))
                keep = all.GetBookmark();
            {
                all.DisableControls();
                struct TEnable {
                    TClientDataSet &t;
                    ~TEnable() { t.EnableControls(); }
                } enable{all};
                RestrictTable(all, FAll, range, visible);
                FAll.Slice = slice;
                FAll.IDs = ReadIDs(all);
                if (keep && all.BookmarkValid(*keep))
                    all.GotoBookmark(*keep);
                else
                    GoLast(all);
            }
        }
        lists.VisibleEventIDs = FAll.IDs;

        // The filtered table: first the card filter alone (FilteredEventIDs, read again only
        // for another card filter or another order), then the window as well.
        TClientDataSet &events = *Tables.CLDS;
        events.DisableControls();
        struct TEnable {
            TClientDataSet &t;
            ~TEnable() { t.EnableControls(); }
        } enable{events};
        const QString order = events.IndexName();
        // The card-only IDs depend on the card filter and on the sort order, so a change of
        // either, or a forced rebuild, reads them again.
        if (force || !FHaveFiltered || FFilteredFor != Request.sCardFilter ||
            FFilteredIndex != order) {
            TApplied cardOnly;
            RestrictTable(events, cardOnly, std::nullopt, card);
            FFilteredIDs = ReadIDs(events);
            FFilteredFor = Request.sCardFilter;
            FFilteredIndex = order;
            FHaveFiltered = true;
            // The table now holds the card filter only, so the window step below must run.
            FEvents = TApplied(); // the table no longer holds the window
        }
        lists.FilteredEventIDs = FFilteredIDs;
        if (force || !FEvents.SameSource(slice, card) || !FEvents.Holds(events)) {
            std::optional<std::pair<int, int>> bothRange;
            std::shared_ptr<const std::unordered_set<int>> both;
            // The window can stay an ID range only without a card filter; otherwise the window's
            // IDs that pass the card set are collected. Example: window IDs 3,4,5 and card set
            // {4,9} give {4}.
            if (!card && range) {
                bothRange = range;
            } else {
                auto in = std::make_shared<std::unordered_set<int>>();
                for (size_t i = slice.first; i < slice.second; ++i)
                    if (!card || card->count(index.IDs[i]))
                        in->insert(index.IDs[i]);
                both = std::move(in);
            }
            RestrictTable(events, FEvents, bothRange, both);
            FEvents.Slice = slice;
            FEvents.Card = card;
            FEvents.IDs = ReadIDs(events);
        }
        // Runs on every rebuild, so the events table's cursor ends on its last record whenever the
        // table has records.
        GoLast(events);
        lists.VisibleFilteredEventIDs = FEvents.IDs;

        // With the card filter on and nothing left in the window, no selection is computed; the
        // step below hides it.
        if (!Request.bCardFilterOn || !lists.VisibleFilteredEventIDs.isEmpty())
            decision = SelectionAfterRebuild(times, w, lists, Request.bCardFilterOn,
                                             Request.bJumpedToEvent);
    }
    FilteredEventIDs = lists.FilteredEventIDs;
    VisibleEventIDs = lists.VisibleEventIDs;
    VisibleFilteredEventIDs = lists.VisibleFilteredEventIDs;
    if (Request.bCardFilterOn && VisibleFilteredEventIDs.isEmpty())
        decision = {TSelectionStep::Hidden, -1};
    // Only a rebuild that got this far counts as done.
    FLast = w;
    FForce = false;
    return decision;
}

QMap<QString, QString> TEventWindowFilter::FilterTexts(const TLoadedTables &Tables)
{
    QMap<QString, QString> texts;
    for (TClientDataSet *t : {Tables.CLDS, Tables.ClientDataSet4, Tables.cldsSensorsGridTemp,
                              Tables.cldsSensorsGridBattery}) {
        QString text = t->Filtered() ? t->Filter() : QString();
        // A range filter is written as two comparisons, for example "ID >= 11 AND ID <= 12".
        if (t->Filtered() && t->KeyRange())
            text = t->KeySetField() + QStringLiteral(" >= ") +
                   QString::number(t->KeyRange()->first) + QStringLiteral(" AND ") +
                   t->KeySetField() + QStringLiteral(" <= ") +
                   QString::number(t->KeyRange()->second);
        if (t->Filtered() && t->KeySet()) {
            // The ID set, written out for the reader; the table holds it as a set.
            std::vector<int> ids(t->KeySet()->begin(), t->KeySet()->end());
            std::sort(ids.begin(), ids.end());
            QStringList parts;
            for (int id : ids)
                parts << QString::number(id);
            const QString in = t->KeySetField() + QStringLiteral(" IN (") +
                               parts.join(QStringLiteral(", ")) + QLatin1Char(')');
            // A set is written as IN with its IDs sorted, followed by any filter text in
            // parentheses.
            text = text.isEmpty() ? in : in + QStringLiteral(" AND (") + text + QLatin1Char(')');
        }
        texts.insert(t->objectName(), text);
    }
    return texts;
}
