/*
 * Turns the report's begin and end picks into what the report panel shows. The picker rules clamp
 * each end against the other end and against the file range. ComputeReportWindow formats the times
 * and saves the events and sensors tables' filters in a TFilterRestorer. It then puts a Timestamp
 * range filter on each active table, counts the events and, unless there is no shock to show, sums
 * IoT totals and rebuilds the top ten. The restorer's destructor puts the saved filters back when
 * ComputeReportWindow returns, on either of its return paths.
 */
#include "uReportWindow.h"

#include "TClientDataSet.h"
#include "TLoadedTables.h"
#include "ToolkitFormat.h"
#include "uEvents.h"
#include "uGlobalSharedVariables.h"

#include <algorithm>
#include <cmath>

namespace
{

// Two times collide when they print as the same text, so the test goes by what the picker shows
// rather than by the raw day fraction.
bool SameShownSecond(double a, double b)
{
    return ToolkitFormat::DateTimeToStr(a) == ToolkitFormat::DateTimeToStr(b);
}

// Days to whole milliseconds, rounded to nearest; NaN or infinity gives 0, so the cast never sees
// an unrepresentable value.
qint64 Ms(double dDays)
{
    return std::isfinite(dDays) ? qint64(std::llround(dDays * MS_PER_DAY)) : 0;
}

} // namespace

double ReportBeginRule(double dBegin, double dEnd, double dFileBegin)
{
    const auto collides = [dEnd](double b) { return b >= dEnd || SameShownSecond(b, dEnd); };
    // A begin that reaches the end moves one second before it: begin 12:00:00 with end 12:00:00
    // gives 11:59:59.
    if (collides(dBegin))
        return dEnd - ONE_SECOND_DAYS;
    // A begin before the file is pulled up to the file's begin only when that begin itself stays
    // clear of the end.
    if (dBegin <= dFileBegin && !collides(dFileBegin))
        return dFileBegin;
    // A file shorter than a second: a begin before the end counts more than the file's.
    if (dBegin <= dFileBegin)
        return dEnd - ONE_SECOND_DAYS;
    return dBegin;
}

// Begin 10:00:00 with end 09:59:00 gives 10:00:01; an end past a file ending at 18:00 gives 18:00,
// unless the file ends at or before the begin.
double ReportEndRule(double dBegin, double dEnd, double dFileEnd)
{
    if (dEnd <= dBegin)
        return dBegin + ONE_SECOND_DAYS;
    if (dEnd >= dFileEnd)
        return dFileEnd > dBegin ? dFileEnd : dBegin + ONE_SECOND_DAYS;
    return dEnd;
}

bool IsReportTimeFiltered(double dBegin, double dEnd, double dFileBegin, double dFileEnd)
{
    // Millisecond comparison, so tiny floating-point differences between picker values and the
    // file range do not count as filtering.
    return Ms(dBegin) != Ms(dFileBegin) || Ms(dEnd) != Ms(dFileEnd);
}

QString ReportWindowFilter(double dBegin, double dEnd)
{
    // Seventeen digits: an event exactly at an end must not fall out through rounding.
    return QStringLiteral("(Timestamp >= %1) and (Timestamp <= %2)")
        .arg(ToolkitFormat::FloatToStrDigits(dBegin, 17),
             ToolkitFormat::FloatToStrDigits(dEnd, 17));
}

// Each event's start is made absolute through SampleDateTime from the list's StartTime and kept
// when the span contains it.
std::vector<int> ReportWindowEventIDs(const TEventList &Events, const TReportSpan &Span)
{
    std::vector<int> ids;
    for (int i = 0; i < Events.Count(); ++i)
        if (Span.Contains(SampleDateTime(Events.StartTime, Events[i].GetStartTime())))
            ids.push_back(i);
    return ids;
}

float ReportWindowIntensity(const TEventList &Events, const std::vector<TEventStats> &Stats,
                            const TReportSpan &Span)
{
    float sum = 0;
    for (int id : ReportWindowEventIDs(Events, Span))
        if (size_t(id) < Stats.size())
            sum += float(Stats[size_t(id)].dIoT);
    return sum;
}

int ReportSortColumn(int iOrderBy)
{
    // iOrderBy 0..4 maps to columns 2, 4, 5, 6, 3; for example 4 gives 3 (Acceleration max), and 5
    // or -1 gives -1.
    static const int Columns[] = {2, 4, 5, 6, 3};
    return iOrderBy >= 0 && iOrderBy < 5 ? Columns[iOrderBy] : -1;
}

TFilterRestorer::TFilterRestorer(std::vector<TClientDataSet *> Tables)
{
    // The text and the ID restriction both go for the time being: the report's window is
    // not the navigator's.
    for (TClientDataSet *t : Tables) {
        FSaved.push_back(
            {t, t->Filter(), t->Filtered(), t->KeySetField(), t->KeySet(), t->KeyRange()});
        // The key restriction is cleared only on tables that have a key field; the others keep
        // nothing to clear.
        if (!t->KeySetField().isEmpty())
            t->SetKeySetFilter(t->KeySetField(), nullptr);
    }
}

TFilterRestorer::~TFilterRestorer()
{
    // Last saved, first restored; one table that refuses never keeps the others back.
    for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
        // Each table is restored inside its own try, so an exception from one is swallowed and the
        // rest are still restored; nothing escapes the destructor.
        try {
            // The switch goes off first and back on last, so the text and the key restriction are
            // set while no filter is active.
            it->pTable->SetFiltered(false);
            it->pTable->SetFilter(it->sFilter);
            // A saved key range takes precedence over a saved key set.
            if (it->KeyRange)
                it->pTable->SetKeyRangeFilter(it->sKeyField, it->KeyRange->first,
                                              it->KeyRange->second);
            else if (!it->sKeyField.isEmpty())
                it->pTable->SetKeySetFilter(it->sKeyField, it->KeySet);
            it->pTable->SetFiltered(it->bFiltered);
        } catch (...) {
        }
    }
}

TReportWindowResult ComputeReportWindow(TLoadedTables &Tables, const TReportWindowInput &In)
{
    TReportWindowResult r;
    r.bTimeFiltered = IsReportTimeFiltered(In.dBegin, In.dEnd, In.dFileBegin, In.dFileEnd);
    const QString pattern = In.sDateFormat + QStringLiteral(" hh:nn:ss");
    r.sBeginTime = ToolkitFormat::FormatDateTime(pattern, In.dBegin);
    r.sEndTime = ToolkitFormat::FormatDateTime(pattern, In.dEnd);
    r.iSortColumn = ReportSortColumn(In.iOrderBy);

    TClientDataSet &events = *Tables.CLDS;
    TClientDataSet &sensors = *Tables.cldsSensorsGridTemp;
    // Built before any filter changes, so the saved state is the caller's and its destructor
    // restores it on the no-shock return as well.
    const TFilterRestorer restore({&events, &sensors});
    const QString filter = ReportWindowFilter(In.dBegin, In.dEnd);
    for (TClientDataSet *t : {&events, &sensors}) {
        // Inactive tables are not filtered, but the restorer still puts back what it saved for
        // them.
        if (!t->Active())
            continue;
        t->SetFiltered(false);
        t->SetFilter(filter);
        t->SetFiltered(true);
    }
    r.iEventCount = events.Active() ? events.RecordCount() : 0;
    // No events, or any of the three acceleration axis flags false, counts as no shock.
    r.bNoShock = r.iEventCount == 0 || !bAccXPresent || !bAccYPresent || !bAccZPresent;
    r.iAccelerationImage = r.bNoShock ? IMG_STATUS_OK : IMG_STATUS_ALARM;
    // Both texts show 0 and the top ten is left as it was, so bTopTenRebuilt stays false.
    if (r.bNoShock) {
        r.sEventsNo = QStringLiteral("0");
        r.sTotalIntensity = QStringLiteral("0");
        return r;
    }
    r.sEventsNo = QString::number(r.iEventCount);
    // The intensity comes from the event list over the same begin and end, not from the filtered
    // table.
    r.sTotalIntensity = ToolkitFormat::FormatFloat(
        In.sIntDec,
        double(ReportWindowIntensity(EventList, Tables.EventStats(), {In.dBegin, In.dEnd})));
    // Runs while the window filter is still on, before the restorer puts the old filters back.
    Tables.BuildTopTenFromView(In.iOrderBy);
    if (TField *f = Tables.ClientDataSet1->FindField(QStringLiteral("Timestamp")))
        f->SetDisplayFormat(pattern);
    r.bTopTenRebuilt = true;
    return r;
}

const std::array<TChannelKind, 10> &ReportConfChannels()
{
    using K = TChannelKind;
    static const std::array<TChannelKind, 10> Kinds = {K::Temp, K::TempP, K::TempRH, K::Pressure,
                                                       K::RH,   K::Light, K::A1,     K::A2,
                                                       K::A3,   K::A4};
    return Kinds;
}

TReportConfChoice ReportConfDefaults()
{
    TReportConfChoice c;
    // The shock box is enabled and checked only when shock data is present.
    c.bShockEnabled = c.bShock = !bNoShockData;
    for (size_t i = 0; i < ReportConfChannels().size(); ++i)
        c.SensorEnabled[i] = c.Sensor[i] = IsChannelPresent(ReportConfChannels()[i]);
    return c;
}

TReportPanelGeometry ReportPanelGeometry(int iPanelWidth, int iPanelHeight, int iLoadingWidth,
                                         int iLoadingHeight, int iPagesWidth)
{
    TReportPanelGeometry g;
    // Panel 1000 by 1400, loading 200 by 100, pages 800: loading at 392, 510; box 800 by 1200 at
    // top 100 and left 92.
    g.iLoadingLeft = (iPanelWidth - iLoadingWidth) / 2 - 8;
    g.iLoadingTop = (iPanelHeight - iLoadingHeight) / 2 - 140;
    g.iBoxHeight = std::max(0, std::min(iPanelHeight, 1200));
    g.iBoxTop = iPanelHeight <= 1200 ? 0 : (iPanelHeight - g.iBoxHeight) / 2;
    g.iBoxWidth = std::max(0, std::min(iPanelWidth, iPagesWidth));
    // A box as wide as the panel, or nearly, would lose its left edge to the shift.
    g.iBoxLeft = std::max(0, (iPanelWidth - g.iBoxWidth) / 2 - 8);
    return g;
}
