/*
 * Turns a day count into local date and time text following Qt date-time patterns. At
 * construction, Parse splits each pattern once into tokens: literal text of kind 0, or a field
 * letter with its run length; zone fields are dropped. Text walks the date tokens and, unless the
 * time is exactly midnight, the time tokens, filling each field from the decoded date and
 * milliseconds of the day. The date part is cached with its Julian day number, so later values on
 * the same day reuse it. The 12-hour form follows from an AM/PM token in the time pattern.
 */
#include "RegionalDateTime.h"
#include "ToolkitFormat.h"

#include <QDate>

#include <cmath>

namespace ToolkitFormat
{

namespace
{

using TToken = TRegionalDateTime::TToken;

// The longest run each letter takes as one token; a longer run starts a new token.
int MaxRun(char c)
{
    // Example: "ddddd" gives a four-letter token and then a one-letter one; "zzzz" gives "zzz" and
    // then "z".
    switch (c) {
    case 'd':
    case 'M':
    case 'y':
        return 4;
    case 'z':
        return 3;
    case 't':
        return 4;
    default:
        return 2;
    }
}

void AddLiteral(std::vector<TToken> &Tokens, const QString &s)
{
    if (s.isEmpty())
        return;
    // Adjacent literals merge into one token, so the zone removal below finds any blanks before a
    // zone letter in a single text.
    if (!Tokens.empty() && Tokens.back().cKind == 0)
        Tokens.back().sText += s;
    else
        Tokens.push_back({0, 0, s});
}

// Qt's date-time pattern language, as QLocale writes it: letter runs, 'quoted' literals with ''
// for a quote, anything else copied. The zone letter is dropped with the blanks beside it.
std::vector<TToken> Parse(const QString &sPattern)
{
    std::vector<TToken> Tokens;
    const qsizetype n = sPattern.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sPattern[i];
        // A doubled quote outside a quoted section is a literal quote. Inside one, j scans to the
        // closing quote and turns doubled quotes into one. An unclosed quote runs to the end, and
        // i = j + 1 then passes n.
        if (c == u'\'') {
            if (i + 1 < n && sPattern[i + 1] == u'\'') {
                AddLiteral(Tokens, QStringLiteral("'"));
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            QString sText;
            while (j < n) {
                if (sPattern[j] == u'\'') {
                    if (j + 1 < n && sPattern[j + 1] == u'\'') {
                        sText += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                sText += sPattern[j++];
            }
            AddLiteral(Tokens, sText);
            i = j + 1;
            continue;
        }
        const char16_t u = c.unicode();
        // Non-ASCII characters map to '\0' and so are copied as literals.
        const char k = u < 128 ? char(u) : '\0';
        if (k == 'a' || k == 'A') {
            // "ap" or "AP" is one marker; a lower-case first letter gives count 1 (lower-case text
            // in Text), an upper-case one count 2.
            const bool bPair = i + 1 < n && (sPattern[i + 1] == u'p' || sPattern[i + 1] == u'P');
            Tokens.push_back({'a', k == 'A' ? 2 : 1, QString()});
            i += bPair ? 2 : 1;
            continue;
        }
        if (k == 'd' || k == 'M' || k == 'y' || k == 'h' || k == 'H' || k == 'm' || k == 's' ||
            k == 'z' || k == 't') {
            qsizetype iRun = 1;
            while (i + iRun < n && sPattern[i + iRun] == c && iRun < MaxRun(k))
                ++iRun;
            i += iRun;
            // Only "yy" and "yyyy" are year fields. Example: "yyy" becomes a two-digit year
            // followed by a literal y, while a single y stays the letter itself.
            if (k == 'y' && iRun != 2 && iRun != 4) {
                if (iRun == 3) {
                    Tokens.push_back({'y', 2, QString()});
                    AddLiteral(Tokens, QStringLiteral("y"));
                } else {
                    AddLiteral(Tokens, QStringLiteral("y"));
                }
                continue;
            }
            // "z" and "zz" both become count 1 (milliseconds without trailing zeros), and "zzz"
            // becomes count 3 (always three digits).
            Tokens.push_back({k, int(k == 'z' ? (iRun >= 3 ? 3 : 1) : iRun), QString()});
            continue;
        }
        AddLiteral(Tokens, QString(c));
        ++i;
    }
    // No zone: the token goes, and so do the blanks that set it apart (those before it, or
    // those after it when it leads).
    std::vector<TToken> Out;
    for (size_t t = 0; t < Tokens.size(); ++t) {
        if (Tokens[t].cKind != 't') {
            // A literal emptied by the blank stripping below is skipped here.
            if (Tokens[t].cKind != 0 || !Tokens[t].sText.isEmpty())
                Out.push_back(Tokens[t]);
            continue;
        }
        // Example: "HH:mm:ss t" gives "HH:mm:ss", and "t HH:mm" gives "HH:mm", its blank after the
        // zone removed.
        if (!Out.empty() && Out.back().cKind == 0 && Out.back().sText.endsWith(u' ')) {
            while (Out.back().sText.endsWith(u' '))
                Out.back().sText.chop(1);
            if (Out.back().sText.isEmpty())
                Out.pop_back();
        } else if (t + 1 < Tokens.size() && Tokens[t + 1].cKind == 0) {
            while (Tokens[t + 1].sText.startsWith(u' '))
                Tokens[t + 1].sText.remove(0, 1);
        }
    }
    return Out;
}

void Number(QString &sOut, int iValue, int iWidth)
{
    // Pads with zeros for widths 2 and 3 only: Number(s, 7, 3) appends 007, while Number(s, 7, 1)
    // appends 7.
    if (iWidth >= 2 && iValue < 10)
        sOut += u'0';
    if (iWidth >= 3 && iValue < 100)
        sOut += u'0';
    sOut += QString::number(iValue);
}

bool HasTwelveHourMarker(const std::vector<TToken> &Tokens)
{
    for (const TToken &t : Tokens)
        if (t.cKind == 'a')
            return true;
    return false;
}

} // namespace

TRegionalDateTime::TRegionalDateTime() : TRegionalDateTime(QLocale::c()) {}

TRegionalDateTime::TRegionalDateTime(const QLocale &Locale) : FLocale(Locale)
{
    // The C and POSIX locales name no regional formats (Qt's C formats are its own choice).
    if (Locale.language() == QLocale::C) {
        FLocale = QLocale::c();
        FDatePattern = QStringLiteral("yyyy-MM-dd");
        FTimePattern = QStringLiteral("HH:mm:ss");
    } else {
        FDatePattern = Locale.dateFormat(QLocale::ShortFormat);
        FTimePattern = Locale.timeFormat(QLocale::LongFormat);
    }
    FDate = Parse(FDatePattern);
    FTime = Parse(FTimePattern);
    // Decided by the time pattern alone, so an "h" without an AM/PM marker shows hours 0 to 23.
    FTwelveHour = HasTwelveHourMarker(FTime);
}

// The patterns are used as given, with no C-locale substitution; the locale still supplies the
// day, month and AM/PM names.
TRegionalDateTime::TRegionalDateTime(const QLocale &Locale, const QString &sDatePattern,
                                     const QString &sTimePattern)
    : FLocale(Locale), FDatePattern(sDatePattern), FTimePattern(sTimePattern),
      FDate(Parse(sDatePattern)), FTime(Parse(sTimePattern)),
      FTwelveHour(HasTwelveHourMarker(FTime))
{
}

TRegionalDateTime TRegionalDateTime::System()
{
    return TRegionalDateTime(QLocale::system());
}

QString TRegionalDateTime::Text(double dDays) const
{
    TDateParts Parts;
    // A value that DecodeDays rejects gives empty text.
    if (!DecodeDays(dDays, Parts))
        return QString();
    const QDate &D = Parts.Date;
    const qint64 iDay = D.toJulianDay();
    const int iMs = Parts.iMSecOfDay;

    // The date text depends only on the day, so it is rebuilt only when the Julian day differs
    // from the one cached by the last call.
    if (iDay != FCachedDay) {
        QString s;
        for (const TToken &t : FDate) {
            switch (t.cKind) {
            case 0:
                s += t.sText;
                break;
            case 'd':
                if (t.iCount <= 2)
                    Number(s, D.day(), t.iCount);
                else
                    s += FLocale.dayName(D.dayOfWeek(), t.iCount == 3 ? QLocale::ShortFormat
                                                                      : QLocale::LongFormat);
                break;
            case 'M':
                if (t.iCount <= 2)
                    Number(s, D.month(), t.iCount);
                else
                    s += FLocale.monthName(D.month(), t.iCount == 3 ? QLocale::ShortFormat
                                                                    : QLocale::LongFormat);
                break;
            case 'y':
                // Example: year 5 gives 05 with "yy" and 0005 with "yyyy".
                if (t.iCount == 2)
                    Number(s, D.year() % 100, 2);
                else
                    s += QString::number(D.year()).rightJustified(4, u'0');
                break;
            default:
                // A time letter in a date pattern: the date's time is midnight.
                break;
            }
        }
        FCachedDay = iDay;
        FCachedDate = s;
    }
    // Exactly midnight shows the date alone, with no separating blank.
    if (iMs == 0)
        return FCachedDate;

    const int iMsOfDay = iMs;
    // Example: iMs 49530250 gives hour 13, minute 45, second 30 and 250 ms.
    const int iHour = iMsOfDay / 3600000;
    QString sOut = FCachedDate;
    sOut.reserve(sOut.size() + 1 + 16);
    sOut += u' ';
    for (const TToken &t : FTime) {
        switch (t.cKind) {
        case 0:
            sOut += t.sText;
            break;
        case 'h': {
            int h = iHour;
            // In 12-hour form, hour 0 shows as 12 and hour 13 as 1.
            if (FTwelveHour) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            Number(sOut, h, t.iCount);
            break;
        }
        case 'H':
            Number(sOut, iHour, t.iCount);
            break;
        case 'm':
            Number(sOut, iMsOfDay / 60000 % 60, t.iCount);
            break;
        case 's':
            Number(sOut, iMsOfDay / 1000 % 60, t.iCount);
            break;
        case 'z':
            // "zzz" pads to three digits (50 ms shows 050). Count 1 pads and then drops trailing
            // zeros, so 50 ms shows 05, 250 shows 25 and 0 shows 0.
            if (t.iCount == 3) {
                Number(sOut, iMsOfDay % 1000, 3);
            } else {
                QString z = QString::number(iMsOfDay % 1000).rightJustified(3, u'0');
                while (z.size() > 1 && z.endsWith(u'0'))
                    z.chop(1);
                sOut += z;
            }
            break;
        case 'a': {
            // Hour 12 and later take the PM text.
            const QString s = iHour < 12 ? FLocale.amText() : FLocale.pmText();
            sOut += t.iCount == 2 ? s.toUpper() : s.toLower();
            break;
        }
        default:
            break;
        }
    }
    return sOut;
}

} // namespace ToolkitFormat
