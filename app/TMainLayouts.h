#pragma once
#include <QObject>
#include <array>

class QAction;
class QDockWidget;
class QMainWindow;
class TDialogs;
class TMainDocks;
class TMainRibbon;

// Which view is current when a layout is applied.
enum class TLayoutView { None, Shock, Sensors };

// Open or closed, per dock: Overview (navigator), Shocks, Sensors, Battery.
struct TDockShow {
    bool bNavigator = false, bShocks = false, bSensors = false, bBattery = false;
    bool operator==(const TDockShow &o) const = default;
};

// After the user layout is restored at start-up: the docks of the current view, each as
// its toggle says (the toggles follow the restored docks).
TDockShow DocksAfterStartupLayout(TLayoutView View, const TDockShow &Toggles);
// After the "Default" or "Load" button: the docks of the current view.
TDockShow DocksAfterLayoutButton(TLayoutView View, bool bNoShockData);

// The docking layouts of the main window ("default-layout", "user-layout" in the settings
// folder), the three layout buttons, and the navigator group's toggles kept in step with
// the docks.
class TMainLayouts : public QObject
{
    Q_OBJECT
public:
    TMainLayouts(QMainWindow *pWindow, TMainDocks *pDocks, TMainRibbon *pRibbon, TDialogs &Dialogs);

    static QString DefaultLayoutName() { return QStringLiteral("default-layout"); }
    static QString UserLayoutName() { return QStringLiteral("user-layout"); }

    // Start-up: the design's arrangement becomes the default layout when there is none;
    // a saved user layout is restored.
    void RestoreDockingLayouts(const QString &sSettingsFolder);

    void dxBarLoadDefaultLayoutClick();
    void dxBarLoadUserLayoutClick();
    void dxBarSaveUserLayoutClick();

    TLayoutView CurrentView() const;

protected:
    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;

private:
    bool LoadLayout(const QString &sName);
    void ShowDocks(const TDockShow &Show);
    TDockShow Toggles() const;

    QMainWindow *FWindow;
    TMainDocks *FDocks;
    TMainRibbon *FRibbon;
    TDialogs &FDialogs;
    // Each dock with the action that opens and closes it.
    std::array<std::pair<QDockWidget *, QAction *>, 4> FToggles;
};
