/*
 * Turns an event's figures into the colour, label text and X position of its point on the events
 * chart. Colour and labels depend only on their arguments. EventDateTime reads the global
 * EventList, so its result follows whatever file is loaded when it is called.
 */
#include "uEventPoints.h"

#include "ToolkitFormat.h"
#include "uChannels.h"
#include "uEvents.h"

TColor EventPointColor(double dPeak, bool bAlarmOn, double dAccMin, double dAccMax)
{
    if (!bAlarmOn)
        return EVENT_POINT_COLOR;
    // Both comparisons are strict: with limits 0 and 6, a peak of 6 gives clRed and a peak of 5.9
    // gives clGreen.
    return dAccMin < dPeak && dPeak < dAccMax ? clGreen : clRed;
}

QString EventPointLabel(double dToT, double dToTMax, double dIoT, double dIoTMax,
                        const QString &sToTPattern, const QString &sIoTPattern)
{
    using ToolkitFormat::FormatFloat;
    return FormatFloat(sToTPattern, dToT) + QStringLiteral(" (") +
           FormatFloat(sToTPattern, dToTMax) + QStringLiteral(") - ") +
           FormatFloat(sIoTPattern, dIoT) + QStringLiteral(" (") +
           FormatFloat(sIoTPattern, dIoTMax) + QStringLiteral(")");
}

QString EventTotalsLabel(double dToT, double dIoT, const QString &sToTPattern,
                         const QString &sIoTPattern)
{
    using ToolkitFormat::FormatFloat;
    return FormatFloat(sToTPattern, dToT) + QStringLiteral(" - ") + FormatFloat(sIoTPattern, dIoT);
}

double EventDateTime(int iEventIndex)
{
    // An index outside the list gives the recording start, so a stale index still yields a valid
    // X.
    if (iEventIndex < 0 || iEventIndex >= EventList.Count())
        return EventList.StartTime;
    return SampleDateTime(EventList.StartTime, EventList[iEventIndex].GetStartTime());
}
