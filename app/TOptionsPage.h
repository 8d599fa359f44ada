#pragma once
#include <QScrollArea>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The backstage page "Options": the controls that hold the program's settings while it
// runs. The parts of the program read a setting from its control.
class TOptionsPage : public QScrollArea
{
    Q_OBJECT
public:
    explicit TOptionsPage(QWidget *pParent = nullptr);

    QComboBox *cmbSettingsDefFileFilter;
    QCheckBox *chboxShockChartPointAbsorption;
    QCheckBox *chboxLoadAccAlarmFromFile;
    QLineEdit *tedA1Name, *tedA2Name, *tedA3Name, *tedA4Name;
    // Decimal patterns ("0", "0.#" ... "0.000000"): acceleration, ToT and IoT values.
    QComboBox *cmbSettingsAccDec, *cmbSettingsDBCDec, *cmbSettingsIntDec;
    // "Most important by:" of the report's ten events.
    QComboBox *cmbOrderMostImporantBy;

    // The 1-based filter index of the open dialogs, from the default file filter.
    int OpenDialogFilterIndex() const;
};
