#pragma once
#include <QString>

struct TMissionData;
class TEventList;
class TSensorList;

// The mission's identification, times and logger configuration in words, as the report's
// "Mission Info", "Mission Details" and "Data Logger Configuration" groups show them.

// The runtime's default date-time text; "-" for a value that is no date-time.
QString FormatDateTimeText(double dDateTime);
// Whole seconds + " s"; "-" for a value that is not finite.
QString FormatSecondsText(double dSeconds);
// "~" + the rate of a period in whole Hz + " Hz"; "-" when the period gives no rate.
QString FormatRateAsFrequency(double dPeriod);
// sItem when sText is empty, else sText + ", " + sItem.
QString AppendListItem(const QString &sText, const QString &sItem);
QString AppendListItem2(const QString &sText, const QString &sItem);

QString DescribeShockControl(TMissionData Data);
QString DescribeRecordControl(TMissionData Data);
QString DescribeEnvironmentalData(TMissionData Data);
QString DescribeOptions(TMissionData Data);

// Every text of the mission groups. A text left empty with its flag clear is one the
// report leaves as it is.
struct TMissionTexts {
    QString sID, sTitle, sOperator;
    // The event count, and "0" for the total intensity when the file has no shock data.
    QString sEventsNo;
    bool bSetTotalIntensity = false;
    QString sTotalIntensity;
    QString sBeginTime, sEndTime;
    // Without a mission block there is no configuration to show.
    bool bHasConfiguration = false;
    QString sFirmware, sShockCtrl, sRecordCtrl, sEnvData, sOptions;
    bool operator==(const TMissionTexts &) const = default;
};

// The data begin and end: the earliest and latest of the first and last event and the
// channels' first and last samples. False when neither events nor samples give a time.
bool DataBegin(const TEventList &Events, const TSensorList &Sensors, double &dBegin);
bool DataEnd(const TEventList &Events, const TSensorList &Sensors, double &dEnd);

// The texts of a loaded recording; times in sDateFormat + " hh:nn:ss".
TMissionTexts UpdateMissionDetails(const TMissionData &Data, const TEventList &Events,
                                   const TSensorList &Sensors, bool bNoShockData,
                                   const QString &sDateFormat);
