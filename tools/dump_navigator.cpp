/*
 * Loads a recording into the offscreen tool window and puts the navigator band on the asked range.
 * It then switches to the Shock view, applies an optional card filter and alarm state, and
 * rebuilds the event lists. Finally it prints one JSON object with the band, the ID lists, the
 * selected event, the filter texts and the event chart's point colours. Arguments are parsed into
 * TNavigatorArgs by ParseNavigatorArgs. The event lists are rebuilt only after the band, view,
 * filter and alarm are set, so the written IDs reflect all of them.
 */
#include "DumpNavigator.h"
#include "JsonOut.h"

#include "BenchMainWindow.h"
#include "BenchUtil.h"
#include "TColorBand.h"
#include "TDocument.h"
#include "TEventCardView.h"
#include "TEventWindowFilter.h"
#include "TEventsChart.h"
#include "TNavigator.h"
#include "TPointSeries.h"
#include "TShockView.h"
#include "uGlobalSharedVariables.h"

#include <QApplication>
#include <QEventLoop>
#include <cmath>
#include <cstdio>

namespace
{
struct TNavigatorArgs {
    double dFrom = 0, dTo = 0;
    bool bCardFilter = false;
    QString sCardFilter;
    bool bAlarm = false;
    QString sFile;
};

// Text must both convert and give a finite number, so "inf" and "nan" are refused.
bool ParseNumber(const QString &s, double &d)
{
    bool ok = false;
    d = s.toDouble(&ok);
    return ok && std::isfinite(d);
}

// Args is a copy. FROM must not exceed TO, so "--navigator 10 5" fails. Once --navigator and its
// values are removed, option pairs must lead the rest and FILE must come last: "--alarm on F"
// passes, "F --alarm on" fails.
bool ParseNavigatorArgs(QStringList Args, TNavigatorArgs &A)
{
    const qsizetype at = Args.indexOf(QStringLiteral("--navigator"));
    if (at < 0 || at + 2 >= Args.size() || !ParseNumber(Args[at + 1], A.dFrom) ||
        !ParseNumber(Args[at + 2], A.dTo) || A.dTo < A.dFrom)
        return false;
    Args.remove(at, 3);
    while (!Args.isEmpty() && Args.first().startsWith(QStringLiteral("--"))) {
        const QString opt = Args.takeFirst();
        // An option given without a value fails.
        if (Args.isEmpty())
            return false;
        const QString value = Args.takeFirst();
        // A repeated option keeps its last value; --alarm accepts only on or off.
        if (opt == QStringLiteral("--card-filter")) {
            A.bCardFilter = true;
            A.sCardFilter = value;
        } else if (opt == QStringLiteral("--alarm") &&
                   (value == QStringLiteral("on") || value == QStringLiteral("off"))) {
            A.bAlarm = value == QStringLiteral("on");
        } else {
            return false;
        }
    }
    // Exactly one argument, FILE, must remain after the options.
    if (Args.size() != 1)
        return false;
    A.sFile = Args.first();
    return true;
}

void WriteIDs(TJsonOut &j, const char *sKey, const QVector<int> &IDs)
{
    j.Key(sKey).BeginArray(true);
    for (int id : IDs)
        j.Value(id);
    j.EndArray();
}
} // namespace

int DumpNavigatorMain(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    UseCLocale();
    const char *usage = "usage: joltek-dump [--settings DIR] --navigator FROM TO "
                        "[--card-filter TEXT] [--alarm on|off] FILE\n";
    QStringList args = app.arguments().mid(1);
    QString sSettingsDir;
    TNavigatorArgs a;
    if (!TakeSettingsOption(args, sSettingsDir) || !ParseNavigatorArgs(args, a)) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString sSettingsFile = SettingsFileIn(sSettingsDir);
    if (!sSettingsDir.isEmpty() && sSettingsFile.isEmpty()) {
        std::fprintf(stderr, "joltek-dump: no settings.ini in %s\n", qPrintable(sSettingsDir));
        return 2;
    }

    TToolMainWindow tool(sSettingsFile);
    TZulMainForm &window = tool.Window;
    window.resize(1366, 768);
    window.show();
    const bool bAccepted = LoadAndWait(window, a.sFile);
    if (!bAccepted) {
        std::fprintf(stderr, "joltek-dump: %s was not loaded\n", qPrintable(a.sFile));
        return 1;
    }

    TNavigator *nav = window.Navigator;
    // The band is set directly, then the resizing and resized handlers run, in that order.
    nav->NavigatorBand->SetBand(a.dFrom, a.dTo);
    nav->NavigatorBandResizing();
    nav->NavigatorBandResized(true);
    window.actSetViewShockExecute();
    // A filter that does not fit the cards stops the run with 2 and writes no JSON.
    if (a.bCardFilter && !window.cxGrid2DBLayoutView1->SetFilterText(a.sCardFilter)) {
        std::fprintf(stderr, "joltek-dump: the card filter does not fit the cards\n");
        return 2;
    }
    window.Document->SetAlarmActive(a.bAlarm);
    nav->RebuildEventLists();

    TJsonOut j;
    j.BeginObject();
    // The band is read back from the navigator, so the output shows what the navigator holds
    // rather than FROM and TO as typed.
    j.Key("Band").BeginArray(true).Value(nav->BandStart()).Value(nav->BandEnd()).EndArray();
    WriteIDs(j, "VisibleEventIDs", VisibleEventIDs);
    WriteIDs(j, "FilteredEventIDs", FilteredEventIDs);
    WriteIDs(j, "VisibleFilteredEventIDs", VisibleFilteredEventIDs);
    WriteIDs(j, "CardViewIDs", window.cxGrid2DBLayoutView1->ShownIDs());
    j.Field("SelectedEventID", iSelectedEventID);
    j.Field("SelectedEventHidden", bSelectedEventHidden);
    j.Key("Filters").BeginObject();
    const auto texts = TEventWindowFilter::FilterTexts(*window.Tables);
    for (auto it = texts.begin(); it != texts.end(); ++it)
        j.Field(it.key().toStdString(), it.value());
    j.EndObject();
    j.Key("PointColors").BeginObject();
    TPointSeries *s = window.MainShockPanel->EventsChart->Series1;
    // Each colour is keyed by its point index as text and written as upper-case hex RGB.
    for (int i = 0; i < s->Count(); ++i)
        j.Field(std::to_string(i), s->PointColor(i).name(QColor::HexRgb).toUpper());
    j.EndObject();
    j.EndObject();
    const std::string &text = j.Text();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
