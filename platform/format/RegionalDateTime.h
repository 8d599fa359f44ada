#pragma once
#include <QLocale>
#include <QString>

#include <vector>

namespace ToolkitFormat
{

// The runtime's default date-time text as the system's regional settings give it: the short
// date, a blank and the long time, the time left out when the value is exactly midnight
// (after rounding to the millisecond). Under the C and POSIX locales, which name no regional
// formats, the text is ISO: yyyy-MM-dd HH:mm:ss. The values are wall-clock times without a
// zone, so the zone a locale's long time may carry is left out.
//
// The patterns are Qt's (QLocale's) pattern language; they are read once, so that a table of
// half a million rows is written quickly.
class TRegionalDateTime
{
public:
    // ISO.
    TRegionalDateTime();
    explicit TRegionalDateTime(const QLocale &Locale);
    // The formats of QLocale::system().
    static TRegionalDateTime System();
    // Given patterns, with the locale's names (months, days, AM/PM).
    TRegionalDateTime(const QLocale &Locale, const QString &sDatePattern,
                      const QString &sTimePattern);

    // An empty text for a value that is not a date-time between the years 1 and 9999.
    QString Text(double dDays) const;

    QString DatePattern() const { return FDatePattern; }
    QString TimePattern() const { return FTimePattern; }

    struct TToken {
        char cKind = 0; // 0 literal, else the pattern letter ('d', 'M', 'y', 'h', 'H', ...)
        int iCount = 0;
        QString sText; // literal text
    };

private:
    QLocale FLocale;
    QString FDatePattern, FTimePattern;
    std::vector<TToken> FDate, FTime;
    bool FTwelveHour = false;
    // The text of the last day asked for: a series of samples keeps its day for many rows.
    mutable qint64 FCachedDay = -1000000000;
    mutable QString FCachedDate;
};

} // namespace ToolkitFormat
