#pragma once
#include <QDateTime>
#include <QString>

// The number and date patterns of the classic Windows toolkit, which the program's
// settings and texts are written in. Qt's own patterns are a different language: never
// hand one of these patterns to QDateTime::toString.
//
// Date-times are double days since 1899-12-30 00:00 (local wall-clock time, no zone). The
// integer part counts days, the fraction is the time of day; before 1899-12-30 the value is
// negative and its fraction is still the time of day, taken without its sign (-1.25 is
// 1899-12-29 06:00, and -0.25 is the same instant as 0.25).
//
// Patterns round numbers from their shortest round-trip decimal text (the digits that read
// back as the same double), halves away from zero. So 0.575 with "0.##" gives 0.58 although
// the double lies a little below 0.575, which is what a user reading the value expects. The
// general text (FloatToStr, FloatToStrDigits) rounds the exact binary value instead.
namespace ToolkitFormat
{

// FormatFloat: "0" digit always written, "#" digit written when not a trailing/leading
// zero, "." decimal point (later ones are ignored), "," anywhere in the integer part turns
// on thousands grouping with ",", "E+00"/"E-00"/"e+0"... scientific form with at least as
// many exponent digits as zeros ("+" writes the sign always, "-" only when negative),
// '...' and "..." literals; any other character is copied.
// Up to three ";"-separated sections: positive; negative; zero. A negative value formatted
// by the negative section is written without its minus sign; a value that rounds to zero
// uses the zero section when there is one. An empty section falls back to the first, an
// empty first section to FloatToStr. A negative value that rounds to zero in the first
// section keeps its minus sign ("-0"), as the toolkit writes it.
// NaN -> "NAN", infinities -> "INF" / "-INF". Decimal separator is always ".".
QString FormatFloat(const QString &sPattern, double dValue);

// A date-time's calendar day and its time of day in milliseconds, the fraction rounded to
// the millisecond (a fraction that rounds to a whole day moves to the next day). False for
// NaN, infinities and days outside 0001-01-01 .. 9999-12-31.
struct TDateParts {
    QDate Date;
    int iMSecOfDay = 0;
};
bool DecodeDays(double dDays, TDateParts &Parts);

// The general float text: the exact binary value rounded to 15 significant digits, halves
// away from zero (2^-22 is 2.38418579101563E-7), no trailing zeros and no trailing point,
// "." decimal separator, no grouping. Fixed notation while the rounded magnitude is at
// least 0.0001 and below 10^15 (zero included), otherwise "1.5E-5", "1E15", "2.5E20".
// NaN -> "NAN", infinities -> "INF" / "-INF"; negative zero -> "0".
// This is also the number text of every number written to CSV files and sheets.
QString FloatToStr(double dValue);
// The same with a chosen number of significant digits (1 to 17; e.g. 7 for single
// precision, where 0.1f gives "0.1" and 12345678 gives "1.234568E7"): fixed notation
// while the rounded magnitude is at least 0.0001 and below 10^iDigits.
QString FloatToStrDigits(double dValue, int iDigits);
// The same text as Latin-1 characters into pOut, which holds at least GeneralTextMaxChars;
// returns its length. The one routine behind every general number text of the program.
inline constexpr int GeneralTextMaxChars = 32;
int GeneralChars(double dValue, int iDigits, char *pOut);
// The number FloatToStrDigits(dValue, iDigits) reads back as, without building the text
// (sheets store this value where a file holds the text). NaN and infinities are returned
// as they are.
double GeneralTextValue(double dValue, int iDigits);

// Date patterns: "yyyy", "yy" (also "y"), "m", "mm", "mmm", "mmmm", "d", "dd", "ddd",
// "dddd", "h", "hh", "n", "nn", "s", "ss", "z" (no leading zeros), "zzz" (three digits),
// "am/pm" and "a/p" (copied in the pattern's letter case, and the hours become 12-hour),
// "ampm" ("AM"/"PM"), quoted literals. "m"/"mm" after an hour token means minutes, also
// with separators between them ("hh:mm"). Any other character is copied, ":" and "/"
// included. English month and day names. A value that is not a date-time between the
// years 1 and 9999 (NaN, infinities, out of range) gives an empty text.
QString FormatDateTime(const QString &sPattern, double dDays);

// The runtime's default date-time text: the process's short date format, a blank and its
// long time format, the time left out when the value is exactly midnight (after rounding
// to the millisecond). The process formats are fixed here to "yyyy-mm-dd" and "hh:nn:ss",
// which every reader takes the same way.
QString DateTimeToStr(double dDays);

// Conversions between days and QDateTime, rounded to the millisecond (a time that rounds
// to 24:00 becomes 00:00 of the next day). DateTimeToDays reads the date and time
// components as they are, whatever the time spec; DaysToDateTime returns the wall-clock
// components with Qt::UTC as time spec, so that no DST gap or zone shift can alter them.
// DateTimeToDays gives NaN for a QDateTime without a valid date and time; DaysToDateTime an
// invalid QDateTime for values outside the years 1 to 9999.
double DateTimeToDays(const QDateTime &dt);
QDateTime DaysToDateTime(double dDays);
// NaN when the components name no real date-time (month 13, 31 April, hour 24, years
// outside 1 to 9999).
double EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int msec = 0);

// Parses a number written with "." (and an optional exponent): optional sign, digits with
// an optional point (".5" and "5." are numbers), optional "e"/"E" with optional sign and
// digits. Blanks around the number are ignored. False when the text is not a complete
// number or does not fit a double; values too small for a double read as zero. "NAN" and
// "INF" are not numbers here.
bool TryStrToFloat(const QString &sText, double &dValue);

} // namespace ToolkitFormat
