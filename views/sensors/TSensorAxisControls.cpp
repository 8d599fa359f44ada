/*
 * Builds the per-axis sensor choosers. Each axis gets a hidden combo, whose current item's data is
 * the chosen sensor code, and a menu with one button per code, some grouped into temperature and
 * analog sub-menus. A button only selects its code in its axis's combo. The combo's index-change
 * signal, connected by the owner, does the actual assignment. FillCombos gives all four combos one
 * list of codes, so a button whose code is missing from that list selects nothing.
 * EnableByPresence greys the buttons of channels the loaded file lacks.
 */
#include "TSensorAxisControls.h"

#include "TStatusImages.h"
#include "uGlobalSharedVariables.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidget>

// Indexed by sensor code: a position here, in ButtonCaptions and in the switch of Present is the
// same code, so 6 is light in all three.
const QStringList TSensorAxisControls::SensorParts = {"None",     "Temp", "TempP", "TempRH",
                                                      "Pressure", "RH",   "Light", "Battery",
                                                      "A1",       "A2",   "A3",    "A4"};

namespace
{

// These name tables are indexed by axis in the order left, left outer, right, right outer, which
// is the order of TAxis and of FCombos.
const char *const AxisParts[] = {"LeftAxis", "LeftOuterAxis", "RightAxis", "RightOuterAxis"};
const char *const ComboNames[] = {"imgcmbSensorsLeftAxis", "imgcmbSensorsLeftAxisOuter",
                                  "imgcmbSensorsRightAxis", "imgcmbSensorsRightAxisOuter"};
const char *const MenuNames[] = {"radmnuSensorsSetLeftAxis", "radmnuSensorsSetLeftOuterAxis",
                                 "radmnuSensorsSetRightAxis", "radmnuSensorsSetRightOuterAxis"};
const char *const TempMenuNames[] = {
    "barsubLeftAxisTempCanister", "barsubSensorsSetLeftOuterAxisTemperature",
    "barsubSensorsSetRightAxisTemperature", "barsubSensorsSetRightOuterAxisTemperature"};
const char *const AnalogMenuNames[] = {
    "barsubSensorsSetLeftAxisToA", "barsubSensorsSetLeftOuterToA",
    "barsubSensorsSetRightAxisAnalog", "barsubSensorsSetRightOuterAxisAnalog"};
// Button captions by sensor code, passed through tr() when each button is made.
const char *const ButtonCaptions[] = {"None",
                                      "Temperature",
                                      "Temperature (P)",
                                      "Temperature (RH)",
                                      "Pressure",
                                      "Humidity",
                                      "Light",
                                      "Battery",
                                      "A1",
                                      "A2",
                                      "A3",
                                      "A4"};

// Code 0 ("None") and any code outside 1..11 count as present; EnableByPresence only asks about
// 1..11.
bool Present(int iCode)
{
    switch (iCode) {
    case 1:
        return bTempPresent;
    case 2:
        return bTempPPresent;
    case 3:
        return bTempRHPresent;
    case 4:
        return bPressurePresent;
    case 5:
        return bRHPresent;
    case 6:
        return bLightPresent;
    case 7:
        return bBatteryPresent;
    case 8:
        return bA1Present;
    case 9:
        return bA2Present;
    case 10:
        return bA3Present;
    case 11:
        return bA4Present;
    default:
        return true;
    }
}

} // namespace

// Combos and menus are children of pOwner, the buttons children of this object; every object name
// comes from the name tables above.
TSensorAxisControls::TSensorAxisControls(QWidget *pOwner) : QObject(pOwner)
{
    setObjectName(QStringLiteral("SensorAxisControls"));
    for (int a = 0; a < AxisCount; ++a) {
        auto *combo = new QComboBox(pOwner);
        combo->setObjectName(QString::fromLatin1(ComboNames[a]));
        combo->hide(); // holds the choice; the menus change it
        FCombos.push_back(combo);

        auto *menu = new QMenu(pOwner);
        menu->setObjectName(QString::fromLatin1(MenuNames[a]));
        auto *temp = new QMenu(tr("Temperature"), menu);
        temp->setObjectName(QString::fromLatin1(TempMenuNames[a]));
        auto *analog = new QMenu(tr("Analog"), menu);
        analog->setObjectName(QString::fromLatin1(AnalogMenuNames[a]));
        FMenus.push_back(menu);
        FTempMenus.push_back(temp);
        FAnalogMenus.push_back(analog);

        // Indexed by code, so Button(a, code) is a plain lookup into FButtons.
        std::vector<QAction *> buttons(size_t(SensorParts.size()), nullptr);
        for (int code = 0; code < SensorParts.size(); ++code) {
            auto *act = new QAction(tr(ButtonCaptions[code]), this);
            act->setObjectName(QStringLiteral("barbtnSensorsSet") +
                               QString::fromLatin1(AxisParts[a]) + QStringLiteral("To") +
                               SensorParts[code]);
            // a and code are captured by value: a trigger is the same as SelectCode(a, code) and
            // does nothing while the combo has no item with that code.
            connect(act, &QAction::triggered, this, [this, a, code] { SelectCode(a, code); });
            buttons[size_t(code)] = act;
        }
        // Humidity, the temperatures, pressure, light, battery, the analog inputs, none.
        menu->addAction(buttons[5]);
        // The temperature sub-menu lists code 2 (TempP) first, then 1 (Temp) and 3 (TempRH).
        temp->addAction(buttons[2]);
        temp->addAction(buttons[1]);
        temp->addAction(buttons[3]);
        menu->addMenu(temp);
        menu->addAction(buttons[4]);
        menu->addAction(buttons[6]);
        menu->addAction(buttons[7]);
        for (int code = 8; code <= 11; ++code)
            analog->addAction(buttons[size_t(code)]);
        menu->addMenu(analog);
        menu->addAction(buttons[0]);
        FButtons.push_back(std::move(buttons));
    }
    // These named pointers and FCombos refer to the same four combos.
    imgcmbSensorsLeftAxis = FCombos[0];
    imgcmbSensorsLeftAxisOuter = FCombos[1];
    imgcmbSensorsRightAxis = FCombos[2];
    imgcmbSensorsRightAxisOuter = FCombos[3];
    // Until a file fills them, each combo holds only "None" with value 0, so only SelectCode(a, 0)
    // succeeds.
    FillCombos({{0, QStringLiteral("None"), 0}});
}

QComboBox *TSensorAxisControls::Combo(int iAxis) const
{
    return iAxis >= 0 && iAxis < AxisCount ? FCombos[size_t(iAxis)] : nullptr;
}

QAction *TSensorAxisControls::Button(int iAxis, int iSensorCode) const
{
    if (iAxis < 0 || iAxis >= AxisCount || iSensorCode < 0 || iSensorCode >= SensorParts.size())
        return nullptr;
    return FButtons[size_t(iAxis)][size_t(iSensorCode)];
}

void TSensorAxisControls::FillCombos(const std::vector<TAxisComboItem> &Items)
{
    for (QComboBox *combo : FCombos) {
        // One update: listeners see the new list once, not every item.
        const QSignalBlocker block(combo);
        combo->clear();
        for (const TAxisComboItem &item : Items)
            combo->addItem(QIcon(TStatusImages::Image(item.iImage)), item.sText, item.iValue);
        // The combo was cleared and then got Items in order, so index i is Items[i]; its image
        // number goes under the role after the code's.
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemData(i, Items[size_t(i)].iImage, Qt::UserRole + 1);
    }
}

void TSensorAxisControls::EnableByPresence()
{
    // A sub-menu and its entry in the parent menu are enabled when at least one of its channels is
    // present, e.g. the analog menu when only A3 is.
    const bool anyTemp = bTempPresent || bTempPPresent || bTempRHPresent;
    const bool anyAnalog = bA1Present || bA2Present || bA3Present || bA4Present;
    for (int a = 0; a < AxisCount; ++a) {
        // Starts at 1: the "None" buttons keep whatever state they have.
        for (int code = 1; code < SensorParts.size(); ++code)
            FButtons[size_t(a)][size_t(code)]->setEnabled(Present(code));
        FTempMenus[size_t(a)]->setEnabled(anyTemp);
        FTempMenus[size_t(a)]->menuAction()->setEnabled(anyTemp);
        FAnalogMenus[size_t(a)]->setEnabled(anyAnalog);
        FAnalogMenus[size_t(a)]->menuAction()->setEnabled(anyAnalog);
    }
}

bool TSensorAxisControls::SelectCode(int iAxis, int iCode)
{
    QComboBox *combo = Combo(iAxis);
    if (!combo)
        return false;
    // findData searches the Qt::UserRole data, i.e. the codes; a code missing from the current
    // list gives -1 and leaves the selection as it was.
    const int i = combo->findData(iCode);
    if (i < 0)
        return false;
    // A combo reports an index change only when the index differs, so selecting the current item
    // again assigns nothing.
    combo->setCurrentIndex(i);
    return true;
}

int TSensorAxisControls::SelectedCode(int iAxis) const
{
    QComboBox *combo = Combo(iAxis);
    // -1 for an axis out of range or a combo with no current item (empty, or set to -1).
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

void TSensorAxisControls::SelectNoneOnAll()
{
    for (int a = 0; a < AxisCount; ++a) {
        // A combo refilled shows "None" already; choosing it again must still clear its axis.
        if (QComboBox *combo = Combo(a); combo->currentIndex() == 0) {
            // Blocked: listeners never see the move to -1, but the SelectCode below then changes
            // the index to 0 and is seen.
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(-1);
        }
        SelectCode(a, 0);
    }
}
