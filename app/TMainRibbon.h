#pragma once
#include "uChannels.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <array>

class QAction;
class QDoubleSpinBox;
class QMenu;
class QToolButton;
class TRibbon;
class TRibbonGroup;
class TRibbonTab;
class TDocument;
struct TAlarmLimits;

// The main window's ribbon: its actions, buttons, groups and alarm spin edits, under the
// names the rest of the program uses for them. Everything here is also reachable by
// objectName. The handlers live with the areas that own them.
class TMainRibbon : public QObject
{
    Q_OBJECT
public:
    explicit TMainRibbon(QWidget *pWindow);

    TRibbon *Ribbon() const { return FRibbon; }

    // Lookup by name; nullptr for an unknown one.
    QAction *Action(const QString &sName) const { return FActions.value(sName); }
    QToolButton *Button(const QString &sName) const { return FButtons.value(sName); }
    TRibbonGroup *Group(const QString &sName) const { return FGroups.value(sName); }
    QDoubleSpinBox *Spin(const QString &sName) const { return FSpins.value(sName); }

    // The spin edit of one end of an alarm pair ("dxBarSpinAlarm" + pair + "Min"/"Max").
    QDoubleSpinBox *AlarmSpin(TAlarmPair Pair, bool bMax) const
    {
        return FAlarmSpins[size_t(Pair)][bMax ? 1 : 0];
    }

    // The three view actions and the five per-channel ones.
    const QList<QAction *> &ViewActions() const { return FViewActions; }

    // The alarm spins and "Alarm Active" edit the document's limits and show them.
    void Bind(TDocument *pDocument);
    // Spins shown while the display is on, for the channels the file has.
    void ApplyAlarmDisplay(const TAlarmLimits &Alarms);
    // The spins of channels the loaded file lacks are hidden.
    void HideAbsentAlarmSpins();

    // Shows or hides an alarm spin edit together with its caption.
    static void SetSpinVisible(QDoubleSpinBox *pSpin, bool bVisible);
    static bool IsSpinShown(const QDoubleSpinBox *pSpin);

    static constexpr int CONTEXT_OVERVIEW_TOOLS = 0;
    static constexpr int CONTEXT_SHOCK_TOOLS = 1;

    // The ones the shell drives itself.
    QAction *actFileOpen, *actFileClose, *actSetViewReport, *actSetViewShock, *actSetViewOverview;
    QAction *actOpenDemoFile;
    QToolButton *dxBarOpenNewFile, *barbtnlrgOpenDemoFile;
    QToolButton *dxBarReport, *dxBarLargeShockView, *dxBarOverview;
    QToolButton *barbtnlrgPrint, *barbtnlrgExport, *barbtnlrgPrintOnly, *barbtnlrgExportOnly;
    QToolButton *dxBarShocksShowHide, *dxBarSensorsShowHide, *dxBarBatteryShowHide;
    QToolButton *bbtnLHelpVideos, *bbtnLUserManuals;
    TRibbonGroup *btngrpNavigator, *btngrpView, *btngrpLayout, *btngrpFiltering, *btngrpShock,
        *btngrpFilter, *btngrpAlarm;
    QDoubleSpinBox *dxBarSpinAlarmAccMin, *dxBarSpinAlarmAccMax;
    QAction *actAlarmSet, *actFilterActive, *actNavEnable;
    QToolButton *barbtnlrgAlarm;

private:
    QAction *MakeAction(const QString &sName, const QString &sCaption, bool bCheckable = false,
                        bool bChecked = false, const QString &sIcon = {});
    QToolButton *Large(TRibbonGroup *pGroup, QAction *pAction, const QString &sName);
    QToolButton *Small(TRibbonGroup *pGroup, QAction *pAction, const QString &sName);
    QToolButton *MenuButton(TRibbonGroup *pGroup, const QString &sName, const QString &sCaption,
                            const QString &sIcon, const QStringList &Items);
    TRibbonGroup *AddGroup(TRibbonTab *pTab, const QString &sCaption, const QString &sName);
    void BuildActions();
    void BuildHomeTab();
    void BuildAlarmGroup(TRibbonTab *pTab);
    void BuildHelpTab();
    void BuildContexts();

    QWidget *FWindow;
    TRibbon *FRibbon;
    QHash<QString, QAction *> FActions;
    QHash<QString, QToolButton *> FButtons;
    QHash<QString, TRibbonGroup *> FGroups;
    QHash<QString, QDoubleSpinBox *> FSpins;
    QList<QAction *> FViewActions;
    std::array<std::array<QDoubleSpinBox *, 2>, ALARM_PAIR_COUNT> FAlarmSpins{};
};
