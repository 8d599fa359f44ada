#pragma once
#include <QScrollArea>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TDocument;
class TPictureBox;
struct TDisplayOptions;

// The backstage page "Options": the controls that edit the program's settings. They show
// the document's options and write every change back into them; nothing reads a setting
// from a control.
class TOptionsPage : public QScrollArea
{
    Q_OBJECT
public:
    explicit TOptionsPage(QWidget *pParent = nullptr);

    QComboBox *cmbSettingsDateTimeFormat; // "Date Format String"
    QLineEdit *cxTextEditCompanyName;
    QCheckBox *chboxDialogConfirmationsSync;
    QComboBox *cmbSettingsDefFileFilter;
    QComboBox *cxComboSettingsCardsDisplayMode; // how the shock cards are laid out
    QCheckBox *chboxShockChartPointAbsorption;
    QCheckBox *chboxLoadAccAlarmFromFile;
    QCheckBox *chboxStatisticsCollection; // not stored; nothing follows from it
    QLineEdit *tedA1Name, *tedA2Name, *tedA3Name, *tedA4Name;
    // Decimal patterns ("0", "0.#" ... "0.000000").
    QComboBox *cmbSettingsTimeDec, *cmbSettingsAccDec, *cmbSettingsDBCDec, *cmbSettingsIntDec,
        *cmbSettingsTempDec, *cmbSettingsRHDec, *cmbSettingsPresDec, *cmbSettingsLiDec,
        *cmbSettingsBatDec, *cmbSettingsA1Dec, *cmbSettingsA2Dec, *cmbSettingsA3Dec,
        *cmbSettingsA4Dec;
    // "Most important by:" of the report's ten events.
    QComboBox *cmbOrderMostImporantBy;
    // "Sensors Color Settings": the colour of each sensor's series, by TChannelKind.
    QComboBox *ccmbSensorsTemp, *ccmbSensorsTempP, *ccmbSensorsTempRH, *ccmbSensorsPressure,
        *ccmbSensorsRH, *ccmbSensorsLight, *ccmbSensorsBattery, *ccmbSensorsA1, *ccmbSensorsA2,
        *ccmbSensorsA3, *ccmbSensorsA4;
    QList<QComboBox *> SensorColorCombos() const;

    // "Company logo" (print headers) and "Report Cover logo"; a double click picks a file.
    TPictureBox *cxImageCompanyLogo;
    TPictureBox *cxImage2;

    // Shows the document's options and keeps them up to date with the controls.
    void Bind(TDocument *pDocument);
    void ShowOptions(const TDisplayOptions &Options);
    // The options as the controls hold them, on top of Base.
    TDisplayOptions CollectOptions(const TDisplayOptions &Base) const;

private:
    QList<QComboBox *> DecimalCombos() const;
    bool FShowing = false;
};
