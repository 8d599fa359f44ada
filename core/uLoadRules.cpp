/*
 * Makes the load-time decisions and builds the user texts that need no window. These cover whether
 * a loaded file is accepted, the messages for refused, damaged or checksum-failed files, and the
 * defaults for missing mission data. They also cover whether the Sensors view has content, which
 * view an export ends in, and the main caption. Only ApplyMissionDefaults writes anything: it
 * fills the mission record it is given.
 */
#include "uLoadRules.h"

#include "uEvents.h"
#include "uExceptions1V0.h"
#include "uMissionData.h"
#include "uOtherSensors.h"

#include <QDir>
#include <QStringList>

TFileVerdict CheckLoadedFile(const TEventList &Events)
{
    // The creator check comes first, so a file from another tool is refused as InvalidCreator even
    // when one of its events is also too long.
    if (!Events.ValidCreator)
        return TFileVerdict::InvalidCreator;
    // An event of exactly MAX_EVENT_SAMPLES samples passes; the first longer event ends the scan.
    for (int i = 0; i < Events.Count(); ++i)
        if (Events[i].Count() > MAX_EVENT_SAMPLES)
            return TFileVerdict::EventTooLong;
    return TFileVerdict::Accepted;
}

QString RejectFileMessage(const QString &sFilePath, const QString &sReason)
{
    const QStringList lines = {
        QStringLiteral("This file cannot be displayed."),
        QString(),
        QStringLiteral("Please check if your data file meets the following requirements:"),
        QString(),
        QStringLiteral("\u2022 Your ZUL700 data logger was configured for shock measurements using "
                       "the Zul Setup program."),
        QString(),
        QStringLiteral("\u2022 The original file of the recorded measurement data has not "
                       "previously been edited."),
    };
    QString s = lines.join(QStringLiteral("\r\n"));
    // Lines are joined with CR LF. An empty reason adds nothing, so the default call gives the
    // bare requirements text.
    if (!sReason.isEmpty())
        s += QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(sFilePath) +
             QStringLiteral("\r\n") + sReason;
    return s;
}

QString ReadFailureReason(qint64 lParam, const QString &sLastError)
{
    // Only the open failure and the two limit errors carry a last-error text worth showing. Every
    // other code gives an empty reason, which RejectFileMessage then leaves out.
    switch (lParam) {
    case ERR_FILE_OPEN:
    case ERR_TOO_MANY_CHANNELS:
    case ERR_TOO_MANY_SAMPLES:
        return sLastError;
    default:
        // A stop request, or a read error in the data: the refusal itself says it all.
        return {};
    }
}

QString DamagedFileMessage(const QString &sFileName)
{
    const QStringList lines = {
        QStringLiteral("The file \"%1\" is damaged: its data breaks off part-way.").arg(sFileName),
        QString(),
        QStringLiteral("Only the data recorded up to the break is shown."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

QString ChecksumMismatchMessage(const QString &sFileName)
{
    const QStringList lines = {
        QStringLiteral("The file \"%1\" is damaged: its checksum does not match its data.")
            .arg(sFileName),
        QString(),
        QStringLiteral("The whole file is shown, but some of its values may be wrong."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void ApplyMissionDefaults(TMissionData &Mission)
{
    Mission.sID = QStringLiteral("-");
    Mission.sTitle = QStringLiteral("-");
    Mission.sOperator = QStringLiteral("-");
    // Both trigger levels get the same default, so the on and off thresholds coincide.
    Mission.adxl_level_on = DEFAULT_TRIGGER_LEVEL;
    Mission.adxl_level_off = DEFAULT_TRIGGER_LEVEL;
}

bool IsSensorsViewAvailable(const TSensorList &Sensors)
{
    // A channel without a sample has nothing to draw: a damaged file may keep the channel
    // and lose all it recorded.
    QStringList names;
    // Channels with samples are collected in list order; the decision then rests only on how many
    // there are and their names.
    for (int i = 0; i < Sensors.Count(); ++i)
        if (Sensors[i].Count() > 0)
            names << Sensors[i].Name;
    const QString battery = QStringLiteral("Battery"), marker = QStringLiteral("Marker");
    // Examples: Battery alone, or Battery and Marker in either order, gives false. Battery with
    // Temp gives true, and three channels always give true, even if two of them are Battery and
    // Marker.
    switch (names.size()) {
    case 0:
        return false;
    case 1:
        return names[0] != battery && names[0] != marker;
    case 2:
        return !((names[0] == battery && names[1] == marker) ||
                 (names[0] == marker && names[1] == battery));
    default:
        return true;
    }
}

TExportEndView ViewAfterExport(bool bNoShockData, bool bSensorsViewAvailable)
{
    // Shock data decides first, whatever the Sensors flag says.
    if (!bNoShockData)
        return TExportEndView::Shock;
    return bSensorsViewAvailable ? TExportEndView::Sensors : TExportEndView::Report;
}

QString MainCaption(const QString &sVersionText, const QString &sFileName)
{
    QString s = QStringLiteral("ZUL700 Ardevo v") + sVersionText;
    // The file name goes in exactly as passed; no path or extension is stripped here.
    if (!sFileName.isEmpty())
        s += QStringLiteral(" [") + sFileName + QLatin1Char(']');
    return s;
}
