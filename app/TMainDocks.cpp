/*
 * Creates the four dock panels of the main window. Each holds an empty body widget for other code
 * to fill and stays hidden until a layout or a toggle opens it. All returns them in a fixed order,
 * and CloseAll closes each in that order.
 */
#include "TMainDocks.h"

#include <QDockWidget>
#include <QMainWindow>

namespace
{
QDockWidget *MakeDock(QMainWindow *w, const QString &sName, const QString &sCaption,
                      Qt::DockWidgetArea Area)
{
    auto *d = new QDockWidget(sCaption, w);
    d->setObjectName(sName); // also the key of saved layouts
    auto *body = new QWidget(d);
    // The minimum of 120 by 80 keeps an empty dock from collapsing to nothing when it is shown.
    body->setMinimumSize(120, 80);
    d->setWidget(body);
    w->addDockWidget(Area, d);
    // The dock is added first and then hidden, so it keeps its place in Area for when it is shown.
    d->hide();
    return d;
}
} // namespace

TMainDocks::TMainDocks(QMainWindow *pWindow) : QObject(pWindow)
{
    dxDockPanelNavigator = MakeDock(pWindow, QStringLiteral("dxDockPanelNavigator"), tr("Overview"),
                                    Qt::BottomDockWidgetArea);
    dxDockPanelMissionDetails = MakeDock(pWindow, QStringLiteral("dxDockPanelMissionDetails"),
                                         tr("Shocks"), Qt::RightDockWidgetArea);
    dxDockPanelSensorGridBattery = MakeDock(pWindow, QStringLiteral("dxDockPanelSensorGridBattery"),
                                            tr("Battery"), Qt::RightDockWidgetArea);
    dxDockPanelSensorGridTemp = MakeDock(pWindow, QStringLiteral("dxDockPanelSensorGridTemp"),
                                         tr("Sensors"), Qt::RightDockWidgetArea);
}

QList<QDockWidget *> TMainDocks::All() const
{
    return {dxDockPanelNavigator, dxDockPanelMissionDetails, dxDockPanelSensorGridBattery,
            dxDockPanelSensorGridTemp};
}

void TMainDocks::CloseAll()
{
    for (QDockWidget *d : All())
        d->close();
}
