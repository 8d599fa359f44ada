/*
 * Builds the main window's ribbon and keeps every named action, button, group and spin edit it
 * makes in name-keyed hashes, so the rest of the program can look them up by name. The constructor
 * runs the builders in a fixed order: actions first, then the Home tab with its alarm group, the
 * Help tab and the two context tabs. The tab builders fetch many actions back through Action().
 * Bind() ties the alarm spin edits and the "Set Alarms" action to a TDocument in both directions,
 * and signal blockers keep the document's own updates from being written back into it.
 * ApplyAlarmDisplay() and HideAbsentAlarmSpins() show or hide each alarm pair by the channels the
 * loaded file has.
 */
#include "TMainRibbon.h"

#include "TDocument.h"
#include "TFloatSpinEdit.h"
#include "TRibbon.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace
{
// An empty name gives a null icon; any other name picks a PNG from the resource folder, e.g.
// "open" becomes ":/icons/open.png".
QIcon RibbonIcon(const QString &sName)
{
    return sName.isEmpty() ? QIcon() : QIcon(QStringLiteral(":/icons/") + sName + ".png");
}

// The object names of a pair's two spin edits, the caption shown before the minimum, and the two
// start values.
struct TSpinPair {
    const char *sMin, *sMax, *sCaption;
    double dMin, dMax;
};

// Start values of the alarm limits, before any settings are read.
const TSpinPair AlarmSpins[] = {
    {"dxBarSpinAlarmAccMin", "dxBarSpinAlarmAccMax", "Acc. Min:", -6.0, 6.0},
    {"dxBarSpinAlarmTempMin", "dxBarSpinAlarmTempMax", "Temp. Min:", 0.0, 36.0},
    {"dxBarSpinAlarmRHMin", "dxBarSpinAlarmRHMax", "RH Min:", 20.0, 60.0},
    {"dxBarSpinAlarmPresMin", "dxBarSpinAlarmPresMax", "Pres. Min:", 0.0, 1000.0},
    {"dxBarSpinAlarmLiMin", "dxBarSpinAlarmLiMax", "Light Min:", 0.0, 1000.0},
    {"dxBarSpinAlarmBatMin", "dxBarSpinAlarmBatMax", "Bat. Min:", 3.0, 5.0},
    {"dxBarSpinAlarmA1Min", "dxBarSpinAlarmA1Max", "A1 Min:", 0.0, 1000.0},
    {"dxBarSpinAlarmA2Min", "dxBarSpinAlarmA2Max", "A2 Min:", 0.0, 1000.0},
    {"dxBarSpinAlarmA3Min", "dxBarSpinAlarmA3Max", "A3 Min:", 0.0, 1000.0},
    {"dxBarSpinAlarmA4Min", "dxBarSpinAlarmA4Max", "A4 Min:", 0.0, 1000.0},
};
} // namespace

TMainRibbon::TMainRibbon(QWidget *pWindow) : QObject(pWindow), FWindow(pWindow)
{
    FRibbon = new TRibbon(pWindow);
    FRibbon->setObjectName(QStringLiteral("dxRibbon1"));
    // Actions must exist before the tabs are built: the tab builders fetch most of them back by
    // name through Action(), which yields nullptr for one not yet made.
    BuildActions();
    BuildHomeTab();
    BuildHelpTab();
    BuildContexts();
    // The ribbon opens on the first entry of Tabs().
    FRibbon->SetCurrentTab(FRibbon->Tabs().front());
}

// Every action is parented to the window, which owns and deletes it. Only named actions enter
// FActions; one made with an empty name can be reached only through the button that carries it.
QAction *TMainRibbon::MakeAction(const QString &sName, const QString &sCaption, bool bCheckable,
                                 bool bChecked, const QString &sIcon)
{
    auto *a = new QAction(RibbonIcon(sIcon), sCaption, FWindow);
    a->setObjectName(sName);
    a->setCheckable(bCheckable);
    a->setChecked(bChecked);
    if (!sName.isEmpty())
        FActions.insert(sName, a);
    return a;
}

// Adds a large button for the action and records it under sName. A second button with the same
// name would replace the first in FButtons.
QToolButton *TMainRibbon::Large(TRibbonGroup *pGroup, QAction *pAction, const QString &sName)
{
    QToolButton *b = pGroup->AddLargeButton(pAction, sName);
    FButtons.insert(sName, b);
    return b;
}

QToolButton *TMainRibbon::Small(TRibbonGroup *pGroup, QAction *pAction, const QString &sName)
{
    QToolButton *b = pGroup->AddSmallButton(pAction, sName);
    FButtons.insert(sName, b);
    return b;
}

// Each name/caption pair of Items becomes a named menu action, so Action("dxBarButtonPrintReport")
// finds a menu entry. The button's own action has no name and is not in FActions. The loop needs i
// + 1 inside the list, so six items give i = 0, 2, 4, and an odd last item is skipped.
QToolButton *TMainRibbon::MenuButton(TRibbonGroup *pGroup, const QString &sName,
                                     const QString &sCaption, const QString &sIcon,
                                     const QStringList &Items)
{
    auto *menu = new QMenu(FWindow);
    // Items: name, caption, name, caption, ...
    for (qsizetype i = 0; i + 1 < Items.size(); i += 2)
        menu->addAction(MakeAction(Items[i], Items[i + 1]));
    QAction *a = MakeAction(QString(), sCaption, false, false, sIcon);
    QToolButton *b = pGroup->AddMenuButton(a, menu, sName);
    FButtons.insert(sName, b);
    return b;
}

// Adds the group to the tab and records it under sName for Group().
TRibbonGroup *TMainRibbon::AddGroup(TRibbonTab *pTab, const QString &sCaption, const QString &sName)
{
    TRibbonGroup *g = pTab->AddGroup(sCaption, sName);
    FGroups.insert(sName, g);
    return g;
}

void TMainRibbon::BuildActions()
{
    // Opening a file also takes the platform's standard Open shortcut.
    actFileOpen = MakeAction(QStringLiteral("actFileOpen"), tr("Open File"), false, false,
                             QStringLiteral("open"));
    actFileOpen->setShortcut(QKeySequence::Open);
    actFileClose = MakeAction(QStringLiteral("actFileClose"), tr("Close File"));
    actOpenDemoFile = MakeAction(QStringLiteral("actOpenDemoFile"), tr("Open Demo File"), false,
                                 false, QStringLiteral("demo"));

    actSetViewReport = MakeAction(QStringLiteral("actSetViewReport"), tr("Report"), true, false,
                                  QStringLiteral("report"));
    actSetViewShock = MakeAction(QStringLiteral("actSetViewShock"), tr("Shock"), true, false,
                                 QStringLiteral("shock"));
    actSetViewOverview = MakeAction(QStringLiteral("actSetViewOverview"), tr("Overview"), true,
                                    false, QStringLiteral("sensors"));
    actSetViewOverview->setIconText(tr("Sensors"));
    // FViewActions keeps this order: overview, report, shock, then the five per-channel actions.
    // mid(10) drops the ten-character "actSetView" prefix for their captions, so
    // "actSetViewTemperature" is captioned "Temperature".
    FViewActions = {actSetViewOverview, actSetViewReport, actSetViewShock};
    // Per-channel views: kept for their check marks only.
    for (const char *name : {"actSetViewTemperature", "actSetViewRH", "actSetViewPressure",
                             "actSetViewLight", "actSetViewBattery"})
        FViewActions.append(
            MakeAction(QString::fromLatin1(name), QString::fromLatin1(name).mid(10), true));

    actNavEnable = MakeAction(QStringLiteral("actNavEnable"), tr("Show Overview"), true, false,
               QStringLiteral("navigator"));
    // These return values are not kept: the actions are registered under their names and fetched
    // back in BuildHomeTab.
    MakeAction(QStringLiteral("actNavShocksEnable"), tr("Show Shocks"), true);
    MakeAction(QStringLiteral("actNavSensorsEnable"), tr("Show Sensors"), true);
    MakeAction(QStringLiteral("actNavBatteryEnable"), tr("Show Battery"), true);
    MakeAction(QStringLiteral("actNavRwd"), tr("Step Bwd"), false, false, QStringLiteral("back"));
    MakeAction(QStringLiteral("actNavFwd"), tr("Step Fwd"), false, false,
               QStringLiteral("forward"));
    // This name begins with a capital "A", and lookups must use it as written.
    MakeAction(QStringLiteral("ActNavSyncView"), tr("Sync View"));

    // Events starts checked; Table and Show Total start unchecked.
    MakeAction(QStringLiteral("actShockShowEvents"), tr("Events"), true, true);
    MakeAction(QStringLiteral("actShockShowTable"), tr("Table"), true, false);
    MakeAction(QStringLiteral("actShockShowTotal"), tr("Show Total"), true, false);

    actFilterActive = MakeAction(QStringLiteral("actFilterActive"), tr("Filter Active"), true, false,
               QStringLiteral("filter"));
    MakeAction(QStringLiteral("actNavEventCards"), tr("Show Event Cards"))
        ->setIconText(tr("Filter Builder"));

    actAlarmSet = MakeAction(QStringLiteral("actAlarmSet"), tr("Set Alarms"), true, false,
                             QStringLiteral("alarm"));
    actAlarmSet->setIconText(tr("Alarm Active"));
}

void TMainRibbon::BuildHomeTab()
{
    // Groups are added to Home in this order: File, View, Output, Navigator, Layout, Filtering,
    // Shock, Filter, Alarm.
    TRibbonTab *home = FRibbon->AddTab(tr("Home"), QStringLiteral("dxRibbon1TabHome"));

    TRibbonGroup *file = AddGroup(home, tr("File"), QStringLiteral("btngrpFile"));
    dxBarOpenNewFile = Large(file, actFileOpen, QStringLiteral("dxBarOpenNewFile"));
    barbtnlrgOpenDemoFile = Large(file, actOpenDemoFile, QStringLiteral("barbtnlrgOpenDemoFile"));

    btngrpView = AddGroup(home, tr("View"), QStringLiteral("btngrpView"));
    dxBarReport = Large(btngrpView, actSetViewReport, QStringLiteral("dxBarReport"));
    dxBarLargeShockView = Large(btngrpView, actSetViewShock, QStringLiteral("dxBarLargeShockView"));
    dxBarOverview = Large(btngrpView, actSetViewOverview, QStringLiteral("dxBarOverview"));

    TRibbonGroup *output = AddGroup(home, tr("Output"), QStringLiteral("btngrpOutput"));
    barbtnlrgPrint =
        MenuButton(output, QStringLiteral("barbtnlrgPrint"), tr("Print"), QStringLiteral("print"),
                   {QStringLiteral("dxBarButtonPrintReport"), tr("Report"),
                    QStringLiteral("dxBarButtonPrintSensorsChart"), tr("Sensors Chart"),
                    QStringLiteral("dxBarButtonPrintCards"), tr("Cards")});
    barbtnlrgExport = MenuButton(
        output, QStringLiteral("barbtnlrgExport"), tr("Export"), QStringLiteral("export"),
        {QStringLiteral("dxBarButtonExportReport"), tr("Report"),
         QStringLiteral("dxBarButtonExportSensorsChart"), tr("Sensors Chart"),
         QStringLiteral("dxBarButtonExportCards"), tr("Cards")});
    // The plain Print and Export buttons carry unnamed actions and start hidden and disabled.
    // TMainWindowHost::RibbonAction reaches their actions through the buttons' object names.
    barbtnlrgPrintOnly =
        Large(output, MakeAction(QString(), tr("Print"), false, false, QStringLiteral("print")),
              QStringLiteral("barbtnlrgPrintOnly"));
    barbtnlrgExportOnly =
        Large(output, MakeAction(QString(), tr("Export"), false, false, QStringLiteral("export")),
              QStringLiteral("barbtnlrgExportOnly"));

    btngrpNavigator = AddGroup(home, tr("Navigator"), QStringLiteral("btngrpNavigator"));
    // The large navigator button is not kept in a member and can be reached only through
    // Button("dxBarNavigatorShowHide").
    Large(btngrpNavigator, Action(QStringLiteral("actNavEnable")),
          QStringLiteral("dxBarNavigatorShowHide"));
    dxBarShocksShowHide = Small(btngrpNavigator, Action(QStringLiteral("actNavShocksEnable")),
                                QStringLiteral("dxBarShocksShowHide"));
    dxBarSensorsShowHide = Small(btngrpNavigator, Action(QStringLiteral("actNavSensorsEnable")),
                                 QStringLiteral("dxBarSensorsShowHide"));
    dxBarBatteryShowHide = Small(btngrpNavigator, Action(QStringLiteral("actNavBatteryEnable")),
                                 QStringLiteral("dxBarBatteryShowHide"));
    // The step and sync buttons go into a second column of the navigator group.
    btngrpNavigator->NewColumn();
    Small(btngrpNavigator, Action(QStringLiteral("actNavRwd")),
          QStringLiteral("dxBarNavigatorRwd"));
    Small(btngrpNavigator, Action(QStringLiteral("actNavFwd")),
          QStringLiteral("dxBarNavigatorFwd"));
    // The sync button is registered under "dxBarLargeButton1" and then hidden at once.
    Small(btngrpNavigator, Action(QStringLiteral("ActNavSyncView")),
          QStringLiteral("dxBarLargeButton1"))
        ->hide();

    btngrpLayout = AddGroup(home, tr("Layout"), QStringLiteral("btngrpLayout"));
    // The layout and filtering buttons have unnamed actions, so code that needs them must go
    // through their buttons.
    Small(btngrpLayout,
          MakeAction(QString(), tr("Default"), false, false, QStringLiteral("layout")),
          QStringLiteral("dxBarLoadDefaultLayout"));
    Small(btngrpLayout, MakeAction(QString(), tr("Load")), QStringLiteral("dxBarLoadUserLayout"));
    Small(btngrpLayout, MakeAction(QString(), tr("Save")), QStringLiteral("dxBarSaveUserLayout"));

    btngrpFiltering = AddGroup(home, tr("Filtering"), QStringLiteral("btngrpFiltering"));
    Large(btngrpFiltering,
          MakeAction(QString(), tr("Time Filtering"), false, false, QStringLiteral("filter")),
          QStringLiteral("brnLrgShowReportFilteringForm"));

    btngrpShock = AddGroup(home, tr("Shock"), QStringLiteral("btngrpShock"));
    Small(btngrpShock, Action(QStringLiteral("actShockShowEvents")),
          QStringLiteral("dxBarShockShowEvents"));
    Small(btngrpShock, Action(QStringLiteral("actShockShowTable")),
          QStringLiteral("dxBarShockShowTable"));
    Small(btngrpShock, Action(QStringLiteral("actShockShowTotal")),
          QStringLiteral("dxBarShockShowTotal"));

    btngrpFilter = AddGroup(home, tr("Filter"), QStringLiteral("btngrpFilter"));
    Large(btngrpFilter, Action(QStringLiteral("actFilterActive")),
          QStringLiteral("dxBarFilterActive"));
    Small(btngrpFilter, Action(QStringLiteral("actNavEventCards")),
          QStringLiteral("bbtnLEventCards"));

    BuildAlarmGroup(home);

    // Nothing can be shown, printed or exported before a file is loaded.
    for (QToolButton *b : {dxBarReport, dxBarLargeShockView, dxBarOverview, barbtnlrgPrint,
                           barbtnlrgExport, barbtnlrgPrintOnly, barbtnlrgExportOnly,
                           Button(QStringLiteral("brnLrgShowReportFilteringForm"))})
        TRibbon::SetItemEnabled(b, false);
    // Only the menu buttons are shown; the plain Print and Export buttons stay hidden.
    barbtnlrgPrintOnly->hide();
    barbtnlrgExportOnly->hide();
}

void TMainRibbon::BuildAlarmGroup(TRibbonTab *pTab)
{
    btngrpAlarm = AddGroup(pTab, tr("Alarm"), QStringLiteral("btngrpAlarm"));
    barbtnlrgAlarm = Large(btngrpAlarm, actAlarmSet, QStringLiteral("barbtnlrgAlarm"));
    // iPair is the row in FAlarmSpins, taken from the position in AlarmSpins. The table therefore
    // has to list the pairs in TAlarmPair's order, and hold ALARM_PAIR_COUNT entries, for
    // AlarmSpin() and Bind() to reach the right edits.
    int iPair = 0;
    for (const TSpinPair &p : AlarmSpins) {
        btngrpAlarm->NewColumn(); // each pair in a column of its own
        // k = 0 is the minimum and k = 1 is the maximum, the same index AlarmSpin() uses for bMax.
        for (int k = 0; k < 2; ++k) {
            // A limit is compared as it is held, so the field shows it whole.
            auto *spin = new TFloatSpinEdit;
            spin->setObjectName(QString::fromLatin1(k == 0 ? p.sMin : p.sMax));
            // A range of ±1,000,000 holds every start value in AlarmSpins, whose widest span is -6
            // to 1000. A spin box clamps a value outside its range.
            spin->setRange(-1e6, 1e6);
            spin->setSingleStep(0.5);
            spin->setValue(k == 0 ? p.dMin : p.dMax);
            spin->setMinimumWidth(70);
            // The minimum gets the pair's caption, such as "Temp. Min:", and the maximum gets
            // "Max:".
            btngrpAlarm->AddSmallWidget(spin, k == 0 ? tr(p.sCaption) : tr("Max:"));
            // Each edit is recorded twice: by name for Spin(), and by pair and end for AlarmSpin()
            // and Bind().
            FSpins.insert(spin->objectName(), spin);
            FAlarmSpins[size_t(iPair)][size_t(k)] = spin;
        }
        ++iPair;
    }
    // The acceleration pair also gets named members for the shell.
    dxBarSpinAlarmAccMin = Spin(QStringLiteral("dxBarSpinAlarmAccMin"));
    dxBarSpinAlarmAccMax = Spin(QStringLiteral("dxBarSpinAlarmAccMax"));
}

void TMainRibbon::BuildHelpTab()
{
    TRibbonTab *help = FRibbon->AddTab(tr("Help"), QStringLiteral("dxRibbon1TabHelp"));
    TRibbonGroup *g = AddGroup(help, tr("Help"), QStringLiteral("btngrpHelp"));
    bbtnLHelpVideos =
        Large(g, MakeAction(QString(), tr("Tutorial"), false, false, QStringLiteral("help")),
              QStringLiteral("bbtnLHelpVideos"));
    bbtnLUserManuals =
        Large(g, MakeAction(QString(), tr("User Manuals"), false, false, QStringLiteral("manual")),
              QStringLiteral("bbtnLUserManuals"));
}

void TMainRibbon::BuildContexts()
{
    // AddContext returns the context's index. The assertion, active in debug builds only, checks
    // that these two calls yield CONTEXT_OVERVIEW_TOOLS = 0 and CONTEXT_SHOCK_TOOLS = 1.
    const int overview = FRibbon->AddContext(tr("Overview Tools"), QColor(0x21, 0x73, 0x46));
    const int shock = FRibbon->AddContext(tr("Shock Tools"), QColor(0xb7, 0x47, 0x2a));
    Q_ASSERT(overview == CONTEXT_OVERVIEW_TOOLS && shock == CONTEXT_SHOCK_TOOLS);
    FRibbon->AddContextTab(overview, tr("Sensors Chart"), QStringLiteral("dxRibbon1TabOverview"));
    FRibbon->AddContextTab(shock, tr("Shock Chart"), QStringLiteral("dxRibbon1TabShock"));
}

void TMainRibbon::Bind(TDocument *pDocument)
{
    // show copies the document's limits and active flag into the ribbon. It runs once now and
    // again on every AlarmDisplayChanged.
    const auto show = [this, pDocument] {
        const TAlarmLimits &a = pDocument->Alarms();
        for (int i = 0; i < ALARM_PAIR_COUNT; ++i)
            for (int k = 0; k < 2; ++k) {
                QDoubleSpinBox *spin = FAlarmSpins[size_t(i)][size_t(k)];
                const double dValue = k == 0 ? a.Pairs[size_t(i)].dMin : a.Pairs[size_t(i)].dMax;
                // A spin that holds the value already keeps its text: the one being typed
                // into is never rewritten under the user's keys ("3" must not become "3.00"
                // before ".75" follows).
                if (spin->value() == dValue)
                    continue;
                // Blocked so that setValue does not emit valueChanged, which would send the value
                // straight back through SetAlarmLimits.
                const QSignalBlocker block(spin);
                spin->setValue(dValue);
            }
        // The toggled signal is held back in the same way, so setChecked does not call
        // SetAlarmActive.
        const QSignalBlocker block(actAlarmSet);
        actAlarmSet->setChecked(a.bActive);
        // The spins are then shown or hidden for the new active flag and the file's channels.
        ApplyAlarmDisplay(a);
    };
    show();
    connect(pDocument, &TDocument::AlarmDisplayChanged, this, show);
    for (int i = 0; i < ALARM_PAIR_COUNT; ++i)
        for (int k = 0; k < 2; ++k)
            connect(FAlarmSpins[size_t(i)][size_t(k)], &QDoubleSpinBox::valueChanged, this,
                    [pDocument, i, k](double dValue) {
                        // Each edit writes back the whole limit set with one end changed. Editing
                        // the maximum of the pair at index 1 (i = 1, k = 1) to 40 copies Alarms(),
                        // sets Pairs[1].dMax = 40 and passes the copy to SetAlarmLimits.
                        TAlarmLimits a = pDocument->Alarms();
                        (k == 0 ? a.Pairs[size_t(i)].dMin : a.Pairs[size_t(i)].dMax) = dValue;
                        pDocument->SetAlarmLimits(a);
                    });
    // A click has toggled the check mark already.
    connect(actAlarmSet, &QAction::toggled, pDocument, &TDocument::SetAlarmActive);
}

void TMainRibbon::ApplyAlarmDisplay(const TAlarmLimits &Alarms)
{
    // A pair is shown only while alarms are active and the pair is present. Acc always counts as
    // present; any other pair counts only when some present channel has that pair as its Alarm.
    // With alarms active and no RH channel, both RH edits hide and Acc stays shown; with alarms
    // off, every pair hides.
    for (int i = 0; i < ALARM_PAIR_COUNT; ++i) {
        const auto pair = TAlarmPair(i);
        bool present = true; // the acceleration pair is always offered
        if (pair != TAlarmPair::Acc) {
            present = false;
            for (int k = 0; k < SENSOR_CHANNEL_COUNT; ++k)
                if (Channels()[size_t(k)].Alarm == pair && IsChannelPresent(TChannelKind(k)))
                    present = true;
        }
        // Both ends of the pair are shown or hidden together.
        for (QDoubleSpinBox *spin : FAlarmSpins[size_t(i)])
            SetSpinVisible(spin, Alarms.bActive && present);
    }
}

// This method only hides. A pair with a present channel keeps whatever visibility it had, and Acc
// and A1 to A4 are never touched.
void TMainRibbon::HideAbsentAlarmSpins()
{
    // The analog pairs are left as they are.
    for (TAlarmPair pair :
         {TAlarmPair::Temp, TAlarmPair::RH, TAlarmPair::Pres, TAlarmPair::Li, TAlarmPair::Bat}) {
        bool present = false;
        for (int k = 0; k < SENSOR_CHANNEL_COUNT; ++k)
            if (Channels()[size_t(k)].Alarm == pair && IsChannelPresent(TChannelKind(k)))
                present = true;
        if (!present)
            for (QDoubleSpinBox *spin : FAlarmSpins[size_t(pair)])
                SetSpinVisible(spin, false);
    }
}

// Hiding the spin's parent widget hides its caption with it. A null spin, or one with no parent,
// is left as it is.
void TMainRibbon::SetSpinVisible(QDoubleSpinBox *pSpin, bool bVisible)
{
    if (pSpin && pSpin->parentWidget())
        pSpin->parentWidget()->setVisible(bVisible);
}

// This tests the parent's own hidden flag with isHidden rather than isVisible, so the answer does
// not depend on whether the ribbon or the window is on screen.
bool TMainRibbon::IsSpinShown(const QDoubleSpinBox *pSpin)
{
    return pSpin && pSpin->parentWidget() && !pSpin->parentWidget()->isHidden();
}
