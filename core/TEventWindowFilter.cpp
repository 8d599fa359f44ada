#include "TEventWindowFilter.h"

#include "TClientDataSet.h"
#include "TLoadedTables.h"
#include "ToolkitFormat.h"
#include "uEventPoints.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <QStringList>
#include <algorithm>

namespace
{
const QString fID = QStringLiteral("ID");

// The IDs of a table's records in its current order, with its bound views quiet meanwhile.
QVector<int> ReadIDs(TClientDataSet &Table)
{
    QVector<int> ids;
    if (!Table.Active() || !Table.FindField(fID))
        return ids;
    Table.DisableControls();
    struct TEnable {
        TClientDataSet &t;
        ~TEnable() { t.EnableControls(); }
    } enable{Table};
    ids.reserve(Table.RecordCount());
    const TField *id = Table.FieldByName(fID);
    for (Table.First(); !Table.Eof(); Table.Next())
        ids << id->AsInteger();
    return ids;
}

void RestrictToIDs(TClientDataSet &Table, TClientDataSet::TKeySet Keys)
{
    if (!Table.Active() || !Table.FindField(fID))
        return;
    Table.SetFiltered(false);
    Table.SetFilter(QString());
    Table.SetKeySetFilter(fID, std::move(Keys));
    Table.SetFiltered(true);
}

// A sensor table keeps the rows whose time lies in the window, both ends included. Its rows
// come in time order, so the window is a range of IDs found by a binary search.
void FilterRowsToWindow(TClientDataSet &Table, const TEventWindowFilter::TRowTimes &Rows,
                        TBandSpan Window)
{
    const QString fTime = QStringLiteral("Timestamp");
    if (!Table.Active() || Rows.IDs.empty() || !Table.FindField(fID))
        return;
    std::optional<TBookmark> keep;
    if (const TField *t = Table.FindField(fTime); t && Table.RecNo() > 0 && !t->IsNull()) {
        const double when = t->AsFloat();
        if (when >= Window.dStart && when <= Window.dEnd)
            keep = Table.GetBookmark();
    }
    // One pass over the rows per window, and one refresh of the grid.
    Table.DisableControls();
    struct TEnable {
        TClientDataSet &t;
        ~TEnable() { t.EnableControls(); }
    } enable{Table};
    if (!Table.Filter().isEmpty()) {
        Table.SetFiltered(false);
        Table.SetFilter(QString());
    }
    if (Rows.bRising) {
        const auto first = std::lower_bound(Rows.Times.begin(), Rows.Times.end(), Window.dStart);
        const auto end = std::upper_bound(Rows.Times.begin(), Rows.Times.end(), Window.dEnd);
        const size_t f = size_t(first - Rows.Times.begin()), e = size_t(end - Rows.Times.begin());
        if (f < e)
            Table.SetKeyRangeFilter(fID, Rows.IDs[f], Rows.IDs[e - 1]);
        else
            Table.SetKeySetFilter(fID, std::make_shared<const std::unordered_set<int>>());
    } else {
        auto in = std::make_shared<std::unordered_set<int>>();
        for (size_t i = 0; i < Rows.IDs.size(); ++i)
            if (Rows.Times[i] >= Window.dStart && Rows.Times[i] <= Window.dEnd)
                in->insert(Rows.IDs[i]);
        Table.SetKeySetFilter(fID, in);
    }
    Table.SetFiltered(true);
    if (keep && Table.BookmarkValid(*keep))
        Table.GotoBookmark(*keep);
}
} // namespace

const TEventWindowFilter::TRowTimes &TEventWindowFilter::RowTimes(TClientDataSet &Table)
{
    TRowTimes &rows = FRowTimes[&Table];
    if (rows.bRead)
        return rows;
    rows = TRowTimes();
    rows.bRead = true;
    const TField *id = Table.FindField(fID);
    const TField *time = Table.FindField(QStringLiteral("Timestamp"));
    if (!Table.Active() || !id || !time)
        return rows;
    // Read in the table's own order, whatever filter or index it has now.
    const QString index = Table.IndexName();
    Table.DisableControls();
    struct TRestore {
        TClientDataSet &t;
        QString sIndex;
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
    Table.SetIndexName(QString());
    const int n = Table.RecordCount();
    rows.IDs.reserve(size_t(n));
    rows.Times.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        rows.IDs.push_back(id->ValueAt(r).toInt());
        rows.Times.push_back(time->ValueAt(r).toDouble());
    }
    rows.bRising = std::is_sorted(rows.Times.begin(), rows.Times.end()) &&
                   std::is_sorted(rows.IDs.begin(), rows.IDs.end());
    return rows;
}

void TEventWindowFilter::Reset()
{
    FRowTimes.clear();
    FLast = {-1.0, -1.0};
    FForce = true;
    FEventTimes.clear();
    FHaveTimes = false;
    FCardText.clear();
    FCardIDs.reset();
    FHaveCardIDs = false;
}

const std::vector<double> &TEventWindowFilter::EventTimes()
{
    if (!FHaveTimes || int(FEventTimes.size()) != EventList.Count()) {
        FEventTimes.resize(size_t(EventList.Count()));
        for (int i = 0; i < EventList.Count(); ++i)
            FEventTimes[size_t(i)] = EventDateTime(i);
        FHaveTimes = true;
    }
    return FEventTimes;
}

std::shared_ptr<const std::unordered_set<int>>
TEventWindowFilter::CardFilterIDs(TLoadedTables &Tables, const QString &sText)
{
    if (FHaveCardIDs && sText == FCardText)
        return FCardIDs;
    std::shared_ptr<std::unordered_set<int>> ids;
    if (!sText.trimmed().isEmpty()) {
        ids = std::make_shared<std::unordered_set<int>>();
        TClientDataSet cards;
        if (Tables.ClientDataSet2->Active()) {
            // A copy holds every card, whatever filter printing left on the table.
            cards.AssignData(*Tables.ClientDataSet2);
            cards.SetFilter(sText); // throws for a text that does not fit the cards
            cards.SetFiltered(true);
            for (int id : ReadIDs(cards))
                ids->insert(id);
        }
    }
    FCardText = sText;
    FCardIDs = ids;
    FHaveCardIDs = true;
    return FCardIDs;
}

std::optional<NavigatorRules::TSelectionDecision>
TEventWindowFilter::Rebuild(TLoadedTables &Tables, const TRequest &Request)
{
    using namespace NavigatorRules;
    if (!FForce && Request.Window == FLast)
        return std::nullopt;
    const TBandSpan w = Request.Window;
    const auto card = CardFilterIDs(Tables, Request.sCardFilter);

    FilterRowsToWindow(*Tables.cldsSensorsGridTemp, RowTimes(*Tables.cldsSensorsGridTemp), w);
    FilterRowsToWindow(*Tables.cldsSensorsGridBattery, RowTimes(*Tables.cldsSensorsGridBattery), w);

    TEventIDLists lists;
    TSelectionDecision decision;
    if (EventList.Count() > 0) {
        const std::vector<double> &times = EventTimes();
        auto visible = std::make_shared<std::unordered_set<int>>(EventsInWindow(times, w));

        TClientDataSet &all = *Tables.ClientDataSet4;
        std::optional<TBookmark> keep;
        if (all.Active() && all.RecNo() > 0 && all.FindField(fID) &&
            visible->count(all.FieldByName(fID)->AsInteger()))
            keep = all.GetBookmark();
        RestrictToIDs(all, visible);
        lists.VisibleEventIDs = ReadIDs(all);

        TClientDataSet &events = *Tables.CLDS;
        RestrictToIDs(events, card);
        lists.FilteredEventIDs = ReadIDs(events);
        auto both = visible;
        if (card) {
            both = std::make_shared<std::unordered_set<int>>();
            for (int id : *visible)
                if (card->count(id))
                    both->insert(id);
        }
        RestrictToIDs(events, both);
        lists.VisibleFilteredEventIDs = ReadIDs(events);
        if (keep && all.BookmarkValid(*keep))
            all.GotoBookmark(*keep);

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
            text = text.isEmpty() ? in : in + QStringLiteral(" AND (") + text + QLatin1Char(')');
        }
        texts.insert(t->objectName(), text);
    }
    return texts;
}
