#pragma once
#include <QObject>
#include <QStringList>
#include <vector>

#include "uLoadCompletion.h"

class QAction;
class QComboBox;
class QMenu;
class QWidget;

// What chooses the sensor on each of the sensors chart's four value axes: a hidden combo
// per axis (its item values are the sensor codes) and a menu per axis whose buttons set
// that combo. The combos' change events do the assignment.
class TSensorAxisControls : public QObject
{
    Q_OBJECT
public:
    enum TAxis { LeftAxis, LeftOuterAxis, RightAxis, RightOuterAxis };
    static constexpr int AxisCount = 4;
    // The sensor part of the button names, indexed by sensor code (0 "None" .. 11 "A4").
    static const QStringList SensorParts;

    explicit TSensorAxisControls(QWidget *pOwner);

    QComboBox *imgcmbSensorsLeftAxis, *imgcmbSensorsLeftAxisOuter, *imgcmbSensorsRightAxis,
        *imgcmbSensorsRightAxisOuter;
    QComboBox *Combo(int iAxis) const;
    QMenu *Menu(int iAxis) const { return FMenus[size_t(iAxis)]; }
    QMenu *TemperatureMenu(int iAxis) const { return FTempMenus[size_t(iAxis)]; }
    QMenu *AnalogMenu(int iAxis) const { return FAnalogMenus[size_t(iAxis)]; }
    // barbtnSensorsSet<Axis>To<Sensor>; nullptr for an unknown pair.
    QAction *Button(int iAxis, int iSensorCode) const;

    // The four combos get the same items, each within one update.
    void FillCombos(const std::vector<TAxisComboItem> &Items);
    // Buttons and their sub-menus enabled by the channels present ("None" untouched).
    void EnableByPresence();
    // Selects the item of a code in an axis combo; false when the combo has no such item.
    bool SelectCode(int iAxis, int iCode);
    int SelectedCode(int iAxis) const;
    // Every axis on "None".
    void SelectNoneOnAll();

private:
    std::vector<QComboBox *> FCombos;
    std::vector<QMenu *> FMenus, FTempMenus, FAnalogMenus;
    std::vector<std::vector<QAction *>> FButtons; // [axis][code 0..11]
};
