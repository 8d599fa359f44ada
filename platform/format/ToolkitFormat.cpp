/*
 * Formats numbers and date-times as text in the manner of the classic toolkit, and reads decimal
 * numbers back. Pattern formatting runs SplitSections, ParsePattern, LayOut and Render, where
 * LayOut works on the shortest round-trip digits rounded by RoundKeep. General text (FloatToStr,
 * GeneralChars) instead rounds the exact binary value through ExactRounded. Date-times are day
 * counts from 1899-12-30 whose fraction is the time of day; DecodeDays and EncodeDateTime convert
 * them, and FormatDateTime writes them by pattern letters. TryStrToFloat checks the text's grammar
 * itself before handing an ASCII copy to std::from_chars.
 */
#include "ToolkitFormat.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ToolkitFormat
{

namespace
{

// A finite non-negative number as decimal digits: value = 0.sDigits x 10^iExponent.
// sDigits has no leading or trailing zeros; empty means zero.
struct TDecimal {
    std::string sDigits;
    int iExponent = 0;
};

TDecimal ShortestDecimal(double dMagnitude)
{
    TDecimal Result;
    // Zero keeps empty digits and exponent 0, the form every caller tests for.
    if (dMagnitude == 0.0)
        return Result;
    char Buffer[64];
    // Scientific to_chars without a precision writes the shortest digits that read back as the
    // same double. For example, 123.45 becomes "1.2345e+02", giving digits "12345" and exponent 3,
    // and 100 becomes "1e+02", giving digits "1" and exponent 3.
    const auto Conv =
        std::to_chars(Buffer, Buffer + sizeof Buffer, dMagnitude, std::chars_format::scientific);
    const std::string sText(Buffer, Conv.ptr);
    const auto iE = sText.find('e');
    std::string sMantissa = sText.substr(0, iE);
    // stoi accepts the exponent's "+" or "-" sign.
    const int iExp = std::stoi(sText.substr(iE + 1));
    std::string sDigits;
    for (char c : sMantissa)
        if (c != '.')
            sDigits += c;
    while (!sDigits.empty() && sDigits.back() == '0')
        sDigits.pop_back();
    // "d.ddd e X" is 0.dddd x 10^(X+1)
    Result.sDigits = sDigits;
    Result.iExponent = iExp + 1;
    return Result;
}

// Keeps iKeep leading digits, rounding the rest half away from zero.
void RoundKeep(TDecimal &Dec, int iKeep)
{
    const int iLen = static_cast<int>(Dec.sDigits.size());
    if (iLen == 0 || iKeep >= iLen)
        return;
    // A negative count means the value lies below half of the first kept place. With two decimals
    // requested, 0.0004 (digits "4", exponent -3) gives iKeep -1 and becomes zero.
    if (iKeep < 0) {
        Dec.sDigits.clear();
        Dec.iExponent = 0;
        return;
    }
    // Only the first dropped digit decides. With iKeep 0 the result is zero or one unit of the
    // next place: 0.6 rounded to no decimals has digits "6" and exponent 0, and becomes "1" with
    // exponent 1.
    const bool bUp = Dec.sDigits[iKeep] >= '5';
    Dec.sDigits.resize(iKeep);
    if (bUp) {
        int i = iKeep - 1;
        while (i >= 0 && Dec.sDigits[i] == '9') {
            Dec.sDigits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++Dec.sDigits[i];
        } else {
            // A carry through all nines adds a digit in front. For 0.995 kept to two digits, "99"
            // becomes "00", then "100" with the exponent raised, which is trimmed to "1", so the
            // value is 1.
            Dec.sDigits.insert(Dec.sDigits.begin(), '1');
            ++Dec.iExponent;
        }
    }
    // Trailing zeros are removed so the TDecimal rules hold again, and an emptied string resets
    // the exponent to 0.
    while (!Dec.sDigits.empty() && Dec.sDigits.back() == '0')
        Dec.sDigits.pop_back();
    if (Dec.sDigits.empty())
        Dec.iExponent = 0;
}

// Up to 17 significant digits: value = 0.Digits x 10^iExponent; no trailing zeros; iCount 0
// means zero.
struct TRoundedDigits {
    // Digits is not null-terminated; only the first iCount characters are meaningful.
    char Digits[24];
    int iCount = 0;
    int iExponent = 0;
};

// "d.ddde+XX" as to_chars writes it: the digits (at most iMax) and the exponent.
int ScientificDigits(const char *pBegin, const char *pEnd, char *pDigits, int iMax, int &iExp)
{
    int n = 0;
    const char *p = pBegin;
    // Copying stops at iMax digits, but the scan goes on to the 'e' so that the exponent is still
    // found.
    for (; p < pEnd && *p != 'e'; ++p)
        if (*p != '.' && n < iMax)
            pDigits[n++] = *p;
    const char *e = p + 1;
    // from_chars for integers takes a leading '-' but not '+', so the plus sign is skipped.
    if (e < pEnd && *e == '+')
        ++e;
    iExp = 0;
    std::from_chars(e, pEnd, iExp);
    return n;
}

// The digit after the first iKeep of dMagnitude's exact decimal expansion.
char ExactDigitAfter(double dMagnitude, int iKeep)
{
    // A double has at most 767 significant digits: these are all of them.
    char Buffer[840];
    // With 780 digits after the point, to_chars writes 781 significant digits, more than any
    // double's exact expansion needs, so the digits are exact. Only the first iKeep + 1 of them
    // are copied.
    const auto Conv = std::to_chars(Buffer, Buffer + sizeof Buffer, dMagnitude,
                                    std::chars_format::scientific, 780);
    int iExp = 0;
    char Digits[24];
    const int n = ScientificDigits(Buffer, Conv.ptr, Digits, iKeep + 1, iExp);
    return n > iKeep ? Digits[iKeep] : '0';
}

// dMagnitude's exact binary value rounded to iDigits significant digits (1 to 17), halves
// away from zero. Rounding the shortest round-trip digits instead would round twice: the
// single -2.96997737884521484375 has the shortest text -2.969977378845215, which would give
// ...522 where the value itself gives ...521.
TRoundedDigits ExactRounded(double dMagnitude, int iDigits)
{
    TRoundedDigits R;
    if (dMagnitude == 0.0)
        return R;
    // Three guard digits, correctly rounded from the exact value, decide every case except a
    // guard of exactly "500", which may be a true half or lie just beside one.
    char Buffer[48];
    // Precision iDigits + 2 gives iDigits + 3 significant digits: the kept ones and three guard
    // digits. For example, 2.5 rounded to one digit is written "2.500e+00", with guard 500.
    const auto Conv = std::to_chars(Buffer, Buffer + sizeof Buffer, dMagnitude,
                                    std::chars_format::scientific, iDigits + 2);
    char Digits[24];
    int iExp = 0;
    ScientificDigits(Buffer, Conv.ptr, Digits, iDigits + 3, iExp);
    const int iGuard = (Digits[iDigits] - '0') * 100 + (Digits[iDigits + 1] - '0') * 10 +
                       (Digits[iDigits + 2] - '0');
    // A guard of 500 may come from rounding 4995... or 5004..., so the exact digit decides. For
    // 2.5 that digit is '5', and the value rounds up to 3, half away from zero.
    const bool bUp = iGuard == 500 ? ExactDigitAfter(dMagnitude, iDigits) >= '5' : iGuard > 500;
    int n = iDigits;
    if (bUp) {
        int i = n - 1;
        // Carry example: 9.96 to two digits has guard 600, so "99" becomes "00" and then "10" with
        // the exponent raised. That is trimmed to "1" with exponent 2, which is the value 10.
        while (i >= 0 && Digits[i] == '9')
            Digits[i--] = '0';
        if (i >= 0) {
            ++Digits[i];
        } else {
            // 99...9 became 100...0: one digit more in front, the same count kept.
            Digits[0] = '1';
            ++iExp;
        }
    }
    while (n > 0 && Digits[n - 1] == '0')
        --n;
    std::memcpy(R.Digits, Digits, size_t(n));
    R.iCount = n;
    R.iExponent = n ? iExp + 1 : 0;
    return R;
}

void RoundToDecimals(TDecimal &Dec, int iDecimals)
{
    // Keeping iExponent + iDecimals digits keeps iDecimals places after the point. For 123.456
    // (digits "123456", exponent 3) with two decimals, five digits are kept, giving 123.46.
    if (!Dec.sDigits.empty())
        RoundKeep(Dec, Dec.iExponent + iDecimals);
}

QString NonFiniteText(double dValue)
{
    if (std::isnan(dValue))
        return QStringLiteral("NAN");
    return dValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// ---------------------------------------------------------------------------------------
// FormatFloat

enum class TItemKind { Zero, Hash, Point, Comma, Exponent, Literal };

struct TPatternItem {
    TItemKind Kind = TItemKind::Literal;
    QString sText;           // literal text, or the exponent letter
    bool bPlusSign = false;  // exponent: "+" form
    int iExponentDigits = 0; // exponent: minimum digits
};

struct TPattern {
    std::vector<TPatternItem> Items;
    // Placeholders before the point, counted whether they are '0' or '#'.
    int iIntPlaceholders = 0;
    // Placeholders from the first '0' before the point up to the point: "#0.0#" gives 1, and "00#"
    // gives 3.
    int iMinIntDigits = 0;
    int iDecPlaceholders = 0;
    // The position of the last '0' after the point, so "0.#0" requires two decimals and "0.0#"
    // requires one.
    int iMinDecDigits = 0;
    // Set by any ',' before the point; a ',' after the point is dropped.
    bool bThousands = false;
    bool bScientific = false;
};

TPattern ParsePattern(const QString &sSection)
{
    TPattern P;
    bool bSeenPoint = false;
    int iFirstIntZero = -1;
    const qsizetype n = sSection.size();
    auto AddLiteral = [&P](const QString &s) {
        if (!P.Items.empty() && P.Items.back().Kind == TItemKind::Literal)
            P.Items.back().sText += s;
        else
            P.Items.push_back({TItemKind::Literal, s});
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sSection[i];
        // Quoted text becomes a literal without its quotes, and an unclosed quote takes the rest
        // of the section.
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && sSection[j] != c)
                ++j;
            AddLiteral(sSection.mid(i + 1, j - i - 1));
            i = j; // the closing quote, or the end
        } else if (c == u'0' || c == u'#') {
            const bool bZero = c == u'0';
            P.Items.push_back({bZero ? TItemKind::Zero : TItemKind::Hash, {}});
            if (!bSeenPoint) {
                if (bZero && iFirstIntZero < 0)
                    iFirstIntZero = P.iIntPlaceholders;
                ++P.iIntPlaceholders;
            } else {
                ++P.iDecPlaceholders;
                if (bZero)
                    P.iMinDecDigits = P.iDecPlaceholders;
            }
        } else if (c == u'.') {
            // Only the first point counts; later points are dropped.
            if (!bSeenPoint) {
                bSeenPoint = true;
                P.Items.push_back({TItemKind::Point, {}});
            }
        } else if (c == u',') {
            // Commas are not kept as items, so TItemKind::Comma never appears in Items.
            if (!bSeenPoint)
                P.bThousands = true;
        } else if ((c == u'E' || c == u'e') && !P.bScientific && i + 1 < n &&
                   (sSection[i + 1] == u'+' || sSection[i + 1] == u'-')) {
            // Only the first E or e followed by '+' or '-' is an exponent. The zeros after the
            // sign set its minimum digit count, capped at 4, and are not placeholders. Any other E
            // is literal text.
            TPatternItem Item{TItemKind::Exponent, QString(c)};
            Item.bPlusSign = sSection[i + 1] == u'+';
            qsizetype j = i + 2;
            while (j < n && sSection[j] == u'0') {
                ++Item.iExponentDigits;
                ++j;
            }
            if (Item.iExponentDigits > 4)
                Item.iExponentDigits = 4;
            P.Items.push_back(Item);
            P.bScientific = true;
            i = j - 1;
        } else {
            // Adjacent literal characters merge into one item through AddLiteral.
            AddLiteral(QString(c));
        }
    }
    P.iMinIntDigits = iFirstIntZero < 0 ? 0 : P.iIntPlaceholders - iFirstIntZero;
    return P;
}

struct TDigitsText {
    std::string sInt;  // integer digits, already padded to the minimum
    std::string sFrac; // decimal digits, already padded to the minimum
    int iExponent = 0; // scientific form only
    bool bZero = true;
};

TDigitsText LayOutFixed(const TPattern &P, double dMagnitude)
{
    TDecimal Dec = ShortestDecimal(dMagnitude);
    // After rounding to the pattern's decimals, sFrac never holds more digits than there are
    // decimal placeholders.
    RoundToDecimals(Dec, P.iDecPlaceholders);
    TDigitsText T;
    T.bZero = Dec.sDigits.empty();
    const int iLen = static_cast<int>(Dec.sDigits.size());
    if (!T.bZero) {
        if (Dec.iExponent > 0) {
            // Integer digits beyond the shortest digits are zeros: 1.2e5 has digits "12" with
            // exponent 6, giving sInt "120000".
            const int iIntLen = Dec.iExponent;
            T.sInt = Dec.sDigits.substr(0, std::min(iLen, iIntLen));
            T.sInt.append(static_cast<size_t>(std::max(0, iIntLen - iLen)), '0');
            if (iLen > iIntLen)
                T.sFrac = Dec.sDigits.substr(iIntLen);
        } else {
            // Below 1 the integer part stays empty, and the fraction gets -iExponent leading
            // zeros: 0.0123 (digits "123", exponent -1) gives sFrac "0123".
            T.sFrac = std::string(static_cast<size_t>(-Dec.iExponent), '0') + Dec.sDigits;
        }
    }
    return T;
}

TDigitsText LayOutScientific(const TPattern &P, double dMagnitude)
{
    const int iIntDigits = P.iIntPlaceholders;
    // Every placeholder on both sides of the point is a significant digit, with at least one.
    const int iSignificant = std::max(1, iIntDigits + P.iDecPlaceholders);
    TDecimal Dec = ShortestDecimal(dMagnitude);
    RoundKeep(Dec, iSignificant);
    TDigitsText T;
    T.bZero = Dec.sDigits.empty();
    if (T.bZero) {
        if (iIntDigits > 0)
            T.sInt.assign(1, '0'); // not = "0": GCC 12 -Wrestrict false positive
        return T;
    }
    std::string sAll = Dec.sDigits;
    if (static_cast<int>(sAll.size()) < iIntDigits)
        sAll.append(static_cast<size_t>(iIntDigits - static_cast<int>(sAll.size())), '0');
    // The exponent is chosen so that exactly iIntDigits digits stand before the point. For
    // "0.00E+00" on 1234.5, "123" is kept, giving sInt "1", sFrac "23" and exponent 3.
    T.sInt = sAll.substr(0, static_cast<size_t>(iIntDigits));
    T.sFrac = sAll.substr(static_cast<size_t>(iIntDigits));
    while (!T.sFrac.empty() && T.sFrac.back() == '0')
        T.sFrac.pop_back();
    T.iExponent = Dec.iExponent - iIntDigits;
    return T;
}

TDigitsText LayOut(const TPattern &P, double dMagnitude)
{
    TDigitsText T = P.bScientific ? LayOutScientific(P, dMagnitude) : LayOutFixed(P, dMagnitude);
    // Padding comes after rounding, so "000.00" on 5.1 gives sInt "005" and sFrac "10".
    if (static_cast<int>(T.sInt.size()) < P.iMinIntDigits)
        T.sInt.insert(0, static_cast<size_t>(P.iMinIntDigits - static_cast<int>(T.sInt.size())),
                      '0');
    if (static_cast<int>(T.sFrac.size()) < P.iMinDecDigits)
        T.sFrac.append(static_cast<size_t>(P.iMinDecDigits - static_cast<int>(T.sFrac.size())),
                       '0');
    return T;
}

QString Render(const TPattern &P, const TDigitsText &T, bool bMinus)
{
    QString sOut;
    if (bMinus)
        sOut += u'-';
    const int iIntLen = static_cast<int>(T.sInt.size());
    // Digits right-aligned on the integer placeholders; surplus digits go to the first one.
    const int iShift = iIntLen - P.iIntPlaceholders;
    int iIntSlot = 0;
    int iDecSlot = 0;
    bool bAfterPoint = false;
    auto EmitIntDigit = [&](int iPos) {
        sOut += QChar::fromLatin1(T.sInt[static_cast<size_t>(iPos)]);
        const int iRemaining = iIntLen - 1 - iPos;
        if (P.bThousands && iRemaining > 0 && iRemaining % 3 == 0)
            sOut += u',';
    };
    // Example: "#,##0" on 1234567 puts seven digits on four placeholders, so the first placeholder
    // writes "1234". A comma follows each digit that has a multiple of three digits after it,
    // giving "1,234,567".
    for (const TPatternItem &Item : P.Items) {
        switch (Item.Kind) {
        case TItemKind::Zero:
        case TItemKind::Hash:
            if (!bAfterPoint) {
                if (iIntSlot == 0)
                    for (int i = 0; i < iShift; ++i)
                        EmitIntDigit(i);
                const int iPos = iIntSlot + iShift;
                // With fewer digits than placeholders, the leading placeholders write nothing,
                // since padding for '0' placeholders was already done in LayOut.
                if (iPos >= 0 && iPos < iIntLen)
                    EmitIntDigit(iPos);
                ++iIntSlot;
            } else {
                if (iDecSlot < static_cast<int>(T.sFrac.size()))
                    sOut += QChar::fromLatin1(T.sFrac[static_cast<size_t>(iDecSlot)]);
                ++iDecSlot;
            }
            break;
        case TItemKind::Point:
            // A pattern without integer placeholders still shows the number's integer part.
            if (P.iIntPlaceholders == 0)
                for (int i = 0; i < iIntLen; ++i)
                    EmitIntDigit(i);
            // The point is written only when fraction digits exist, so "0.##" on 3 gives "3".
            bAfterPoint = true;
            if (!T.sFrac.empty())
                sOut += u'.';
            break;
        case TItemKind::Comma:
            break;
        case TItemKind::Exponent: {
            sOut += Item.sText;
            const int iExp = T.iExponent;
            // The exponent's minus is always written, and its plus only for the E+ form. Its
            // digits are padded to the pattern's zero count, with at least one digit.
            if (iExp < 0)
                sOut += u'-';
            else if (Item.bPlusSign)
                sOut += u'+';
            sOut += QString::number(std::abs(iExp))
                        .rightJustified(std::max(1, Item.iExponentDigits), u'0');
            break;
        }
        case TItemKind::Literal:
            sOut += Item.sText;
            break;
        }
    }
    return sOut;
}

QStringList SplitSections(const QString &sPattern)
{
    QStringList Sections;
    QString sCurrent;
    QChar cQuote;
    for (const QChar c : sPattern) {
        // A ';' inside quotes does not split, and the quotes stay in the section text for
        // ParsePattern to read.
        if (!cQuote.isNull()) {
            if (c == cQuote)
                cQuote = QChar();
            sCurrent += c;
        } else if (c == u'\'' || c == u'"') {
            cQuote = c;
            sCurrent += c;
        } else if (c == u';') {
            Sections << sCurrent;
            sCurrent.clear();
            if (Sections.size() == 3)
                return Sections; // a fourth section and beyond are ignored
        } else {
            sCurrent += c;
        }
    }
    // An empty pattern gives one empty section.
    Sections << sCurrent;
    return Sections;
}

QString GeneralText(double dValue, int iDigits)
{
    char Buffer[GeneralTextMaxChars];
    // GeneralChars writes no terminator and returns the character count.
    return QString::fromLatin1(Buffer, GeneralChars(dValue, iDigits, Buffer));
}

// ---------------------------------------------------------------------------------------
// Dates

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 MinDay = -693593; // 0001-01-01
constexpr qint64 MaxDay = 2958465; // 9999-12-31

QDate BaseDate()
{
    // Day 0 of every day count: 1.0 is 1899-12-31 and -1.0 is 1899-12-29.
    return QDate(1899, 12, 30);
}

} // namespace

bool DecodeDays(double dDays, TDateParts &Parts)
{
    // A day of slack on each side lets a value just outside the range round into it and keeps the
    // cast to qint64 in range. The range is checked again after rounding.
    if (!std::isfinite(dDays) || dDays < MinDay - 1.0 || dDays > MaxDay + 1.0)
        return false;
    const double dInt = std::trunc(dDays);
    // The fraction is taken as a magnitude, so the time always runs forward from the start of the
    // day. Thus -1.25 gives 1899-12-29 06:00, and both 0.5 and -0.5 give 1899-12-30 12:00.
    const double dFrac = std::fabs(dDays - dInt);
    qint64 iDay = static_cast<qint64>(dInt);
    qint64 iMs = std::llround(dFrac * static_cast<double>(MSecsPerDay));
    // Rounding to the millisecond can reach a whole day: 0.9999999999 gives 86400000 ms and
    // becomes midnight of the next day.
    if (iMs >= MSecsPerDay) {
        iMs -= MSecsPerDay;
        ++iDay;
    }
    if (iDay < MinDay || iDay > MaxDay)
        return false;
    Parts.Date = BaseDate().addDays(iDay);
    Parts.iMSecOfDay = static_cast<int>(iMs);
    return Parts.Date.isValid();
}

namespace
{

// The month and day names are fixed English, whatever the locale.
const char *const ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const LongMonthNames[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
// Indexed by QDate::dayOfWeek() - 1 (Monday first).
const char *const ShortDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const LongDayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

QString Padded(int iValue, int iWidth)
{
    return QString::number(iValue).rightJustified(iWidth, u'0');
}

bool StartsWithNoCase(const QString &s, qsizetype iPos, QLatin1StringView sWhat)
{
    // mid is cut at the end of s, so a match that would run past the end compares a shorter string
    // and fails.
    return s.mid(iPos, sWhat.size()).compare(sWhat, Qt::CaseInsensitive) == 0;
}

// Whether an am/pm marker follows, which turns the hours into a 12-hour clock.
bool TwelveHourAhead(const QString &sPattern, qsizetype iFrom)
{
    const qsizetype n = sPattern.size();
    // Only markers after the hour count, so "hh am/pm" gives a 12-hour clock but "am/pm hh" does
    // not; quoted text is skipped.
    for (qsizetype i = iFrom; i < n; ++i) {
        const QChar c = sPattern[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && sPattern[j] != c)
                ++j;
            i = j;
        } else if (StartsWithNoCase(sPattern, i, QLatin1StringView("am/pm")) ||
                   StartsWithNoCase(sPattern, i, QLatin1StringView("a/p")) ||
                   StartsWithNoCase(sPattern, i, QLatin1StringView("ampm"))) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------

QString FormatFloat(const QString &sPattern, double dValue)
{
    // Non-finite values ignore the pattern.
    if (!std::isfinite(dValue))
        return NonFiniteText(dValue);
    const QStringList Sections = SplitSections(sPattern);
    auto SectionText = [&Sections](int i) { return i < Sections.size() ? Sections[i] : QString(); };
    const bool bNegative = dValue < 0;
    // Section 0 is for positive values, 1 for negative and 2 for zero. -0.0 is neither above nor
    // below zero, so it takes section 2. A missing or empty section falls back to section 0.
    int iSection = dValue > 0 ? 0 : (bNegative ? 1 : 2);
    if (SectionText(iSection).isEmpty())
        iSection = 0;
    // An empty first section gives the 15-digit general text.
    if (SectionText(iSection).isEmpty())
        return FloatToStr(dValue);
    const double dMagnitude = std::fabs(dValue);
    TPattern P = ParsePattern(SectionText(iSection));
    TDigitsText T = LayOut(P, dMagnitude);
    // A nonzero value that rounds to zero under its section takes the zero section when one
    // exists, so "0;-0;zero" on 0.3 gives "zero".
    if (T.bZero && iSection != 2 && !SectionText(2).isEmpty()) {
        P = ParsePattern(SectionText(2));
        return Render(P, LayOut(P, 0.0), false);
    }
    // A negative value gets a minus only when section 0 writes it, because section 1 supplies its
    // own signs. For example, "0.0;(0.0)" on -1.25 gives "(1.3)".
    return Render(P, T, bNegative && iSection == 0);
}

QString FloatToStr(double dValue)
{
    return GeneralText(dValue, 15);
}

QString FloatToStrDigits(double dValue, int iDigits)
{
    return GeneralText(dValue, std::clamp(iDigits, 1, 17));
}

int GeneralChars(double dValue, int iDigits, char *pOut)
{
    char *p = pOut;
    const auto Put = [&p](const char *s) {
        while (*s)
            *p++ = *s++;
    };
    if (!std::isfinite(dValue)) {
        Put(std::isnan(dValue) ? "NAN" : (dValue > 0 ? "INF" : "-INF"));
        return int(p - pOut);
    }
    iDigits = std::clamp(iDigits, 1, 17);
    const TRoundedDigits R = ExactRounded(std::fabs(dValue), iDigits);
    // Zero, including -0.0, is written as "0" before any sign is considered.
    if (R.iCount == 0) {
        *p++ = '0';
        return 1;
    }
    if (dValue < 0)
        *p++ = '-';
    const char *D = R.Digits;
    const int n = R.iCount;
    const int e = R.iExponent;
    // The scientific form is used when the integer part needs more digits than the precision
    // allows, or the value is below 0.0001. Thus 0.00001234 (digits "1234", exponent -4) gives
    // "1.234E-5", and 1.5e20 at 15 digits gives "1.5E20". The exponent has no plus sign and no
    // padding.
    if (e > iDigits || e < -3) {
        *p++ = D[0];
        if (n > 1) {
            *p++ = '.';
            std::memcpy(p, D + 1, size_t(n - 1));
            p += n - 1;
        }
        *p++ = 'E';
        // The limit is pOut + GeneralTextMaxChars, so pOut must hold that many characters.
        p = std::to_chars(p, pOut + GeneralTextMaxChars, e - 1).ptr;
    } else if (e <= 0) {
        *p++ = '0';
        *p++ = '.';
        // 0.0001234 has exponent -3 and gets three zeros after "0.", giving "0.0001234".
        for (int i = 0; i < -e; ++i)
            *p++ = '0';
        std::memcpy(p, D, size_t(n));
        p += n;
    } else if (n <= e) {
        std::memcpy(p, D, size_t(n));
        p += n;
        // Missing integer digits are filled with zeros: 1200 (digits "12", exponent 4) gives
        // "1200".
        for (int i = n; i < e; ++i)
            *p++ = '0';
    } else {
        std::memcpy(p, D, size_t(e));
        p += e;
        *p++ = '.';
        std::memcpy(p, D + e, size_t(n - e));
        p += n - e;
    }
    return int(p - pOut);
}

double GeneralTextValue(double dValue, int iDigits)
{
    if (!std::isfinite(dValue))
        return dValue;
    const TRoundedDigits R = ExactRounded(std::fabs(dValue), std::clamp(iDigits, 1, 17));
    if (R.iCount == 0)
        return 0.0;
    // "0.ddd" x 10^e read back as "ddd" x 10^(e - n); from_chars rounds correctly.
    char Text[48];
    // For example, 0.1 + 0.2 at 15 digits rounds to digits "3" with exponent 0. That is written
    // "3e-1" and read back as the double nearest 0.3.
    std::memcpy(Text, R.Digits, size_t(R.iCount));
    char *p = Text + R.iCount;
    *p++ = 'e';
    p = std::to_chars(p, Text + sizeof Text, R.iExponent - R.iCount).ptr;
    double dBack = 0;
    std::from_chars(Text, p, dBack);
    return dValue < 0 ? -dBack : dBack;
}

QString FormatDateTime(const QString &sPattern, double dDays)
{
    TDateParts Parts;
    // Values that DecodeDays refuses give an empty string.
    if (!DecodeDays(dDays, Parts))
        return QString();
    const QDate &D = Parts.Date;
    const int iHour = Parts.iMSecOfDay / 3600000;
    const int iMinute = Parts.iMSecOfDay / 60000 % 60;
    const int iSecond = Parts.iMSecOfDay / 1000 % 60;
    const int iMSec = Parts.iMSecOfDay % 1000;

    QString sOut;
    const qsizetype n = sPattern.size();
    char cLastToken = ' ';
    qsizetype i = 0;
    while (i < n) {
        const QChar cStart = sPattern[i];
        const char16_t u = cStart.unicode();
        // Letters are matched without regard to case by upper-casing ASCII; other characters give
        // no token.
        char cToken = (u >= u'a' && u <= u'z')   ? static_cast<char>(u - 32)
                      : (u >= u'A' && u <= u'Z') ? static_cast<char>(u)
                                                 : '\0';
        if (cToken) {
            // An M run right after an hour token, with no other letter between, means minutes:
            // "hh:mm" gives minutes, while "yyyy-mm" gives the month. cLastToken tracks every
            // letter, including letters with no meaning.
            if (cToken == 'M' && cLastToken == 'H')
                cToken = 'N';
            cLastToken = cToken;
        }
        // Runs count the same character only, as the toolkit does.
        qsizetype iCount = 1;
        while (i + iCount < n && sPattern[i + iCount] == cStart)
            ++iCount;

        switch (cToken) {
        case 'Y':
            // One or two Y give the two-digit year, and three or more give the four-digit year.
            sOut += iCount <= 2 ? Padded(D.year() % 100, 2) : Padded(D.year(), 4);
            i += iCount;
            break;
        case 'M':
            // One M gives the plain number, two the padded number, three the short name, and four
            // or more the long name. D uses the same counts, with weekday names.
            if (iCount == 1)
                sOut += QString::number(D.month());
            else if (iCount == 2)
                sOut += Padded(D.month(), 2);
            else if (iCount == 3)
                sOut += QLatin1StringView(ShortMonthNames[D.month() - 1]);
            else
                sOut += QLatin1StringView(LongMonthNames[D.month() - 1]);
            i += iCount;
            break;
        case 'D':
            if (iCount == 1)
                sOut += QString::number(D.day());
            else if (iCount == 2)
                sOut += Padded(D.day(), 2);
            else if (iCount == 3)
                sOut += QLatin1StringView(ShortDayNames[D.dayOfWeek() - 1]);
            else
                sOut += QLatin1StringView(LongDayNames[D.dayOfWeek() - 1]);
            i += iCount;
            break;
        case 'H': {
            int iH = iHour;
            // The clock is 12-hour when a marker follows, and hours 0 and 12 both show as 12.
            if (TwelveHourAhead(sPattern, i + iCount)) {
                iH = iHour % 12;
                if (iH == 0)
                    iH = 12;
            }
            sOut += iCount == 1 ? QString::number(iH) : Padded(iH, 2);
            i += iCount;
            break;
        }
        case 'N':
            sOut += iCount == 1 ? QString::number(iMinute) : Padded(iMinute, 2);
            i += iCount;
            break;
        case 'S':
            sOut += iCount == 1 ? QString::number(iSecond) : Padded(iSecond, 2);
            i += iCount;
            break;
        case 'Z':
            // "z" on 5 ms gives "5", "zz" gives "05", and three or more give "005".
            sOut += Padded(iMSec, iCount >= 3 ? 3 : static_cast<int>(iCount));
            i += iCount;
            break;
        case 'A':
            if (StartsWithNoCase(sPattern, i, QLatin1StringView("am/pm"))) {
                // The am/pm form copies its text from the pattern, so "AM/PM" at 13:00 gives "PM"
                // and "am/pm" gives "pm". a/p copies one letter, and ampm is always upper-case.
                sOut += sPattern.mid(iHour >= 12 ? i + 3 : i, 2);
                i += 5;
            } else if (StartsWithNoCase(sPattern, i, QLatin1StringView("a/p"))) {
                sOut += sPattern[iHour >= 12 ? i + 2 : i];
                i += 3;
            } else if (StartsWithNoCase(sPattern, i, QLatin1StringView("ampm"))) {
                sOut += iHour >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
                i += 4;
            } else {
                // An A that starts no marker is written as itself.
                sOut += cStart;
                ++i;
            }
            break;
        default:
            // Quoted text is copied without its quotes, and an unclosed quote takes the rest.
            // Other characters, including letters with no meaning, are copied one at a time.
            if (cStart == u'\'' || cStart == u'"') {
                qsizetype j = i + 1;
                while (j < n && sPattern[j] != cStart)
                    ++j;
                sOut += sPattern.mid(i + 1, j - i - 1);
                i = j + 1;
            } else {
                sOut += cStart;
                ++i;
            }
            break;
        }
    }
    return sOut;
}

QString DateTimeToStr(double dDays)
{
    TDateParts Parts;
    if (!DecodeDays(dDays, Parts))
        return QString();
    // Exact midnight after millisecond rounding gives the date alone: 1.0 gives "1899-12-31", and
    // 1.5 gives "1899-12-31 12:00:00". Here mm follows yyyy, so it is the month.
    return FormatDateTime(Parts.iMSecOfDay == 0 ? QStringLiteral("yyyy-mm-dd")
                                                : QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                          dDays);
}

double DateTimeToDays(const QDateTime &dt)
{
    // Only the date and clock fields are read; the QDateTime's zone or offset is not applied.
    const QDate D = dt.date();
    const QTime T = dt.time();
    if (!D.isValid() || !T.isValid())
        return std::nan("");
    return EncodeDateTime(D.year(), D.month(), D.day(), T.hour(), T.minute(), T.second(), T.msec());
}

QDateTime DaysToDateTime(double dDays)
{
    TDateParts Parts;
    if (!DecodeDays(dDays, Parts))
        return QDateTime();
    // The decoded fields are given as UTC, which has no daylight-saving gaps, so every decoded
    // wall-clock time is kept as it is.
    return QDateTime(Parts.Date, QTime::fromMSecsSinceStartOfDay(Parts.iMSecOfDay), Qt::UTC);
}

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    // Out-of-range fields give NaN rather than a clamped value.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return std::nan("");
    const double dDay = static_cast<double>(BaseDate().daysTo(QDate(year, month, day)));
    // 60LL keeps the millisecond count in 64 bits.
    const qint64 iMs = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    const double dTime = static_cast<double>(iMs) / static_cast<double>(MSecsPerDay);
    // Before day 0 the time is subtracted, so the fraction's magnitude is still the time that
    // DecodeDays reads back: 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
    return dDay < 0 ? dDay - dTime : dDay + dTime;
}

bool TryStrToFloat(const QString &sText, double &dValue)
{
    qsizetype iBegin = 0;
    qsizetype iEnd = sText.size();
    auto IsBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // Only spaces and tabs are trimmed.
    while (iBegin < iEnd && IsBlank(sText[iBegin]))
        ++iBegin;
    while (iEnd > iBegin && IsBlank(sText[iEnd - 1]))
        --iEnd;

    std::string sAscii;
    sAscii.reserve(static_cast<size_t>(iEnd - iBegin));
    auto IsDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = iBegin;
    bool bNegative = false;
    // The sign is kept out of sAscii and applied at the end, so "-0" gives -0.0.
    if (i < iEnd && (sText[i] == u'+' || sText[i] == u'-')) {
        bNegative = sText[i] == u'-';
        ++i;
    }
    qsizetype iMantissaDigits = 0;
    // Integer digits after leading zeros and zeros leading the fraction, to tell an
    // overflow from an underflow.
    long long iLeadingIntDigits = 0;
    long long iLeadingFracZeros = 0;
    bool bSeenNonZero = false;
    while (i < iEnd && IsDigit(sText[i])) {
        if (sText[i] != u'0')
            bSeenNonZero = true;
        if (bSeenNonZero)
            ++iLeadingIntDigits;
        sAscii += static_cast<char>(sText[i].unicode());
        ++iMantissaDigits;
        ++i;
    }
    if (i < iEnd && sText[i] == u'.') {
        sAscii += '.';
        ++i;
        while (i < iEnd && IsDigit(sText[i])) {
            if (sText[i] != u'0')
                bSeenNonZero = true;
            else if (!bSeenNonZero)
                ++iLeadingFracZeros;
            sAscii += static_cast<char>(sText[i].unicode());
            ++iMantissaDigits;
            ++i;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are read, while "."
    // and "inf" are refused.
    if (iMantissaDigits == 0)
        return false;
    long long iExponent = 0;
    if (i < iEnd && (sText[i] == u'e' || sText[i] == u'E')) {
        sAscii += 'e';
        ++i;
        bool bExpNegative = false;
        if (i < iEnd && (sText[i] == u'+' || sText[i] == u'-')) {
            bExpNegative = sText[i] == u'-';
            sAscii += static_cast<char>(sText[i].unicode());
            ++i;
        }
        qsizetype iExpDigits = 0;
        while (i < iEnd && IsDigit(sText[i])) {
            sAscii += static_cast<char>(sText[i].unicode());
            // The exponent is only used to tell overflow from underflow. Its growth stops past
            // 100000000, which keeps it from overflowing on very long exponent strings.
            if (iExponent < 100000000)
                iExponent = iExponent * 10 + (sText[i].unicode() - u'0');
            ++iExpDigits;
            ++i;
        }
        // An E without digits refuses the text.
        if (iExpDigits == 0)
            return false;
        if (bExpNegative)
            iExponent = -iExponent;
    }
    // Any character left over, such as a thousands separator or a second point, refuses the text.
    if (i != iEnd)
        return false;

    double dParsed = 0.0;
    const auto Res = std::from_chars(sAscii.data(), sAscii.data() + sAscii.size(), dParsed,
                                     std::chars_format::general);
    if (Res.ptr != sAscii.data() + sAscii.size())
        return false;
    // When the result is out of range, the place of the first significant digit decides. "123e400"
    // has magnitude 3 + 400 and is refused as an overflow, while "0.000123e-400" has -3 - 400 and
    // is read as a zero with the text's sign.
    if (Res.ec == std::errc::result_out_of_range) {
        // Decimal magnitude of the first significant digit tells overflow from underflow.
        const long long iMagnitude =
            (iLeadingIntDigits > 0 ? iLeadingIntDigits : -iLeadingFracZeros) + iExponent;
        if (!bSeenNonZero || iMagnitude <= 0) {
            dValue = bNegative ? -0.0 : 0.0;
            return true;
        }
        return false;
    }
    if (Res.ec != std::errc() || !std::isfinite(dParsed))
        return false;
    // dValue is written only on success, so every false return leaves it unchanged.
    dValue = bNegative ? -dParsed : dParsed;
    return true;
}

} // namespace ToolkitFormat
