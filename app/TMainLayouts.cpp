/*
 * Links the four docks to their ribbon toggle actions and the three layout buttons, and decides
 * which docks are open after a layout is applied. Layouts are loaded and saved through DockLayout
 * under names joined to the settings folder. After a load, ShowDocks opens or closes each dock as
 * DocksAfterStartupLayout or DocksAfterLayoutButton chooses for the current view. The event filter
 * keeps each toggle's check mark equal to whether its dock is open, whatever opened or closed it.
 */
#include "TMainLayouts.h"

#include "TDialogs.h"
#include "TDockLayout.h"
#include "TIniFile.h"
#include "TMainDocks.h"
#include "TMainRibbon.h"
#include "TRibbon.h"
#include "uGlobalSharedVariables.h"
#include "uSettingsFolder.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QToolButton>

// In the Shock view, the navigator and shocks docks follow their toggles and sensors and battery
// close. In the Sensors view, all four follow their toggles. With no view, all four close.
TDockShow DocksAfterStartupLayout(TLayoutView View, const TDockShow &Toggles)
{
    switch (View) {
    case TLayoutView::Shock:
        return {Toggles.bNavigator, Toggles.bShocks, false, false};
    case TLayoutView::Sensors:
        return Toggles;
    case TLayoutView::None:
        break;
    }
    return {};
}

// In the Shock view only the navigator and shocks open. In the Sensors view all four open except
// shocks when bNoShockData is set; for example, Sensors with bNoShockData gives {true, false,
// true, true}.
TDockShow DocksAfterLayoutButton(TLayoutView View, bool bNoShockData)
{
    switch (View) {
    case TLayoutView::Shock:
        return {true, true, false, false};
    case TLayoutView::Sensors:
        return {true, !bNoShockData, true, true};
    case TLayoutView::None:
        break;
    }
    return {};
}

TMainLayouts::TMainLayouts(QMainWindow *pWindow, TMainDocks *pDocks, TMainRibbon *pRibbon,
                           TDialogs &Dialogs)
    : QObject(pWindow), FWindow(pWindow), FDocks(pDocks), FRibbon(pRibbon), FDialogs(Dialogs)
{
    setObjectName(QStringLiteral("MainLayouts"));
    // The order must match TDockShow's fields (navigator, shocks, sensors, battery), because
    // Toggles and ShowDocks index this array by position. An action that is not found is kept as
    // null and skipped.
    FToggles = {
        {{pDocks->dxDockPanelNavigator, pRibbon->Action(QStringLiteral("actNavEnable"))},
         {pDocks->dxDockPanelMissionDetails, pRibbon->Action(QStringLiteral("actNavShocksEnable"))},
         {pDocks->dxDockPanelSensorGridTemp,
          pRibbon->Action(QStringLiteral("actNavSensorsEnable"))},
         {pDocks->dxDockPanelSensorGridBattery,
          pRibbon->Action(QStringLiteral("actNavBatteryEnable"))}}};
    for (auto &[dock, action] : FToggles) {
        // The filter is installed even when a dock has no action, but then it changes nothing.
        dock->installEventFilter(this);
        if (!action)
            continue;
        action->setChecked(!dock->isHidden());
        // "Show Overview", "Show Shocks", "Show Sensors", "Show Battery": an open dock
        // closes, a closed one opens; the check mark then follows the dock.
        QDockWidget *d = dock;
        QAction *a = action;
        // The pointers are copied into d and a so that the lambda, which runs after the loop,
        // captures the pointers themselves.
        connect(action, &QAction::triggered, this, [d, a] {
            if (!d->isHidden())
                d->close();
            else
                d->show();
            a->setChecked(!d->isHidden());
        });
    }

    // Each button's default action is connected to its handler. A missing button, or one without
    // an action, is skipped; each button found is enabled.
    const std::pair<const char *, void (TMainLayouts::*)()> buttons[] = {
        {"dxBarLoadDefaultLayout", &TMainLayouts::dxBarLoadDefaultLayoutClick},
        {"dxBarLoadUserLayout", &TMainLayouts::dxBarLoadUserLayoutClick},
        {"dxBarSaveUserLayout", &TMainLayouts::dxBarSaveUserLayoutClick}};
    for (const auto &[name, handler] : buttons) {
        QToolButton *b = pRibbon->Button(QString::fromLatin1(name));
        if (!b || !b->defaultAction())
            continue;
        TRibbon::SetItemEnabled(b, true);
        connect(b->defaultAction(), &QAction::triggered, this, handler);
    }
}

bool TMainLayouts::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    // Open or closed, not visible: a dock tabbed behind another is open but not visible.
    if (pEvent->type() == QEvent::ShowToParent || pEvent->type() == QEvent::HideToParent) {
        // ShowToParent means the dock became open and HideToParent that it was closed, so the
        // check mark is set from the event type.
        for (auto &[dock, action] : FToggles)
            if (dock == pWatched && action)
                action->setChecked(pEvent->type() == QEvent::ShowToParent);
    }
    return QObject::eventFilter(pWatched, pEvent);
}

TLayoutView TMainLayouts::CurrentView() const
{
    // Shock is tested first, so if both view actions are checked, the Shock view wins.
    if (FRibbon->actSetViewShock->isChecked())
        return TLayoutView::Shock;
    if (FRibbon->actSetViewOverview->isChecked())
        return TLayoutView::Sensors;
    return TLayoutView::None;
}

TDockShow TMainLayouts::Toggles() const
{
    // A missing action counts as unchecked.
    const auto on = [](QAction *a) { return a && a->isChecked(); };
    return {on(FToggles[0].second), on(FToggles[1].second), on(FToggles[2].second),
            on(FToggles[3].second)};
}

void TMainLayouts::ShowDocks(const TDockShow &Show)
{
    // Positions follow FToggles, so open[2] is sensors and open[3] is battery, which is the
    // reverse of the order in TMainDocks::All.
    const bool open[] = {Show.bNavigator, Show.bShocks, Show.bSensors, Show.bBattery};
    for (size_t i = 0; i < FToggles.size(); ++i) {
        QDockWidget *d = FToggles[i].first;
        if (open[i])
            d->show();
        else
            d->close();
    }
}

bool TMainLayouts::LoadLayout(const QString &sName)
{
    return DockLayout::Load(*FWindow, sName);
}

void TMainLayouts::RestoreDockingLayouts(const QString &sSettingsFolder)
{
    // Without a settings folder, nothing is saved or restored.
    if (sSettingsFolder.isEmpty())
        return;
    // The folder is joined directly to the name, with no separator added between them.
    const QString defaultLayout = sSettingsFolder + DefaultLayoutName();
    // A file under that name that holds no layout of ours counts as missing.
    if (!DockLayout::IsRestorable(*FWindow, defaultLayout)) {
        QString error;
        // The default is saved before the user layout is loaded, so it records the arrangement the
        // window had before any restoring.
        if (!DockLayout::Save(*FWindow, defaultLayout, &error))
            FDialogs.Error(
                tr("The default layout could not be saved to \"%1\":\n%2")
                    .arg(QDir::toNativeSeparators(DockLayout::FileName(defaultLayout)), error));
    }
    const QString userLayout = sSettingsFolder + UserLayoutName();
    // A pipe or a device under the name is neither read nor written: the built-in layout.
    if (TIniFile::IsOtherThanRegularFile(DockLayout::FileName(userLayout))) {
        FDialogs.Error(tr("The user layout cannot be read from \"%1\".\nIt is not a regular file.")
                           .arg(QDir::toNativeSeparators(DockLayout::FileName(userLayout))));
        return;
    }
    // Only a successful load changes the docks. A missing or unreadable user layout leaves the
    // current arrangement and shows no message.
    if (LoadLayout(userLayout))
        ShowDocks(DocksAfterStartupLayout(CurrentView(), Toggles()));
}

void TMainLayouts::dxBarLoadDefaultLayoutClick()
{
    const QString folder = GetSettingsFolder();
    // A failed default load is silent, unlike the user-layout button.
    if (folder.isEmpty() || !LoadLayout(folder + DefaultLayoutName()))
        return;
    ShowDocks(DocksAfterLayoutButton(CurrentView(), bNoShockData));
}

void TMainLayouts::dxBarLoadUserLayoutClick()
{
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty())
        return;
    const QString name = folder + UserLayoutName();
    QString error;
    if (!DockLayout::Load(*FWindow, name, &error)) {
        // Only a missing file means that none was saved; any other is named with its fault.
        if (error.isEmpty())
            FDialogs.Plain(tr("Sorry but no user layout has been saved yet!"));
        else
            FDialogs.Error(tr("The user layout cannot be loaded from \"%1\".\n%2")
                               .arg(QDir::toNativeSeparators(DockLayout::FileName(name)), error));
        return;
    }
    ShowDocks(DocksAfterLayoutButton(CurrentView(), bNoShockData));
}

void TMainLayouts::dxBarSaveUserLayoutClick()
{
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty())
        return;
    QString error;
    const QString userLayout = folder + UserLayoutName();
    // A failed save is reported with DockLayout's error text; a successful one shows nothing.
    if (!DockLayout::Save(*FWindow, userLayout, &error))
        FDialogs.Error(tr("The layout could not be saved to \"%1\":\n%2")
                           .arg(QDir::toNativeSeparators(DockLayout::FileName(userLayout)), error));
}
