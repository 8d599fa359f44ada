#pragma once
#include <QObject>

class QDockWidget;
class QMainWindow;

// The four dock panels of the main window; the views put their tables and the navigator
// into them.
class TMainDocks : public QObject
{
    Q_OBJECT
public:
    explicit TMainDocks(QMainWindow *pWindow);

    QDockWidget *dxDockPanelNavigator;         // "Overview"
    QDockWidget *dxDockPanelMissionDetails;    // "Shocks"
    QDockWidget *dxDockPanelSensorGridBattery; // "Battery"
    QDockWidget *dxDockPanelSensorGridTemp;    // "Sensors"

    void CloseAll();
    QList<QDockWidget *> All() const;
};
