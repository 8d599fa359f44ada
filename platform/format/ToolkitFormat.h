#pragma once
#include <QDateTime>
#include <QString>

// The number and date patterns of the classic Windows toolkit, which the program's
// settings and texts are written in. Qt's own patterns are a different language: never
// hand one of these patterns to QDateTime::toString.
//
// Date-times are double days since 1899-12-30 00:00 (local wall-clock time, no zone).
namespace ToolkitFormat {

// FormatFloat: "0" digit always written, "#" digit written when not a trailing/leading
// zero, "." decimal point, "," thousands separator, "E+00"/"e-00" exponent, quoted
// literals, and up to three ";"-separated sections (positive; negative; zero).
// Halves round away from zero. Decimal separator is always ".".
QString FormatFloat(const QString &sPattern, double dValue);

// The general float text: up to 15 significant digits, no trailing zeros, exponent form
// ("1.5E-5", "1E20") when the exponent is below -5 or at least 15. NaN -> "NAN",
// infinities -> "INF" / "-INF".
QString FloatToStr(double dValue);
// The same with a chosen number of significant digits (e.g. 7 for single precision).
QString FloatToStrDigits(double dValue, int iDigits);

// Date patterns: "yyyy", "yy", "m", "mm", "mmm", "mmmm", "d", "dd", "ddd", "dddd", "h", "hh",
// "n", "nn", "s", "ss", "z", "zzz", "am/pm", quoted literals; "m"/"mm" right after an hour
// token means minutes. Any other character is copied.
QString FormatDateTime(const QString &sPattern, double dDays);

// Conversions between days and QDateTime (local time, no zone shift), rounded to the
// millisecond.
double DateTimeToDays(const QDateTime &dt);
QDateTime DaysToDateTime(double dDays);
double EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                      int msec = 0);

// Parses a number written with "." (and an optional exponent); false when the text is
// not a complete number.
bool TryStrToFloat(const QString &sText, double &dValue);

} // namespace ToolkitFormat
