/*
 * Converts colours between the stored integer form, QColor and settings text. The special values
 * are tested before the low three bytes are read as red, green and blue: clNone, clDefault, and
 * the system colours that have the high bit set. ColorToString writes a name from kNamedColors or
 * a "$" hexadecimal number. TryStringToColor reads names from kNamedColors and then kOtherNames,
 * then falls back to decimal or hexadecimal numbers. The tables are constant, and no state is kept
 * between calls.
 */
#include "TChartColors.h"

#include <climits>
#include <iterator>

namespace
{

// Classic desktop defaults of the system colour indexes 0..30.
constexpr QRgb kSystemColors[] = {
    0xC8C8C8, // scroll bar
    0x000000, // desktop
    0x99B4D1, // active caption
    0xBFCDDB, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xF4F7FC, // inactive border
    0xABABAB, // application workspace
    0x0078D7, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xFFFFE1, // info background
    0x000000, // (unused index)
    0x0066CC, // hot light
    0xB9D1EA, // gradient active caption
    0xD7E4F2, // gradient inactive caption
    0x3399FF, // menu highlight
    0xF0F0F0, // menu bar
};

} // namespace

QColor TColorToQColor(TColor cColor)
{
    // clNone and clDefault must be caught before the byte split. clNone is 0x1FFFFFFF, which has
    // no high bit and would otherwise read as white (255, 255, 255).
    if (cColor == clNone)
        return QColor(0, 0, 0, 0);
    if (cColor == clDefault)
        return QColor();
    const quint32 uColor = quint32(cColor);
    // The high bit marks a system colour whose low byte indexes kSystemColors, so 0x8000000F gives
    // index 15. An index past the table's end gives black.
    if (uColor & 0x80000000u) {
        const quint32 uIndex = uColor & 0xFFu;
        const QRgb rgb = uIndex < std::size(kSystemColors) ? kSystemColors[uIndex] : QRgb(0x000000);
        return QColor::fromRgb(rgb);
    }
    // The low byte is red: clRed (0x0000FF) gives QColor(255, 0, 0), and clBlue (0xFF0000) gives
    // QColor(0, 0, 255).
    return QColor(int(uColor & 0xFFu), int((uColor >> 8) & 0xFFu), int((uColor >> 16) & 0xFFu));
}

TColor QColorToTColor(const QColor &color)
{
    // Invalid is tested before alpha, and any alpha other than zero is dropped.
    if (!color.isValid())
        return clDefault;
    if (color.alpha() == 0)
        return clNone;
    // toRgb converts colours held in another spec so that red, green and blue can be read. The
    // result never has the high bit set, so a system colour passed through TColorToQColor comes
    // back as its plain default value.
    const QColor rgb = color.toRgb();
    return TColor(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}

namespace
{

struct TColorName {
    TColor cColor;
    const char *sName;
};

// Written by name.
constexpr TColorName kNamedColors[] = {
    {clBlack, "clBlack"},     {clMaroon, "clMaroon"},         {clGreen, "clGreen"},
    {clOlive, "clOlive"},     {clNavy, "clNavy"},             {clPurple, "clPurple"},
    {clTeal, "clTeal"},       {clGray, "clGray"},             {clSilver, "clSilver"},
    {clRed, "clRed"},         {clLime, "clLime"},             {clYellow, "clYellow"},
    {clBlue, "clBlue"},       {clFuchsia, "clFuchsia"},       {clAqua, "clAqua"},
    {clWhite, "clWhite"},     {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},     {clMedGray, "clMedGray"},
};

// Read by name too.
constexpr TColorName kOtherNames[] = {
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clSilver, "clLtGray"},
    {clGray, "clDkGray"},
    {TColor(0x80000000u), "clScrollBar"},
    {TColor(0x80000001u), "clBackground"},
    {TColor(0x80000002u), "clActiveCaption"},
    {TColor(0x80000003u), "clInactiveCaption"},
    {TColor(0x80000004u), "clMenu"},
    {TColor(0x80000005u), "clWindow"},
    {TColor(0x80000006u), "clWindowFrame"},
    {TColor(0x80000007u), "clMenuText"},
    {TColor(0x80000008u), "clWindowText"},
    {TColor(0x80000009u), "clCaptionText"},
    {TColor(0x8000000Au), "clActiveBorder"},
    {TColor(0x8000000Bu), "clInactiveBorder"},
    {TColor(0x8000000Cu), "clAppWorkSpace"},
    {TColor(0x8000000Du), "clHighlight"},
    {TColor(0x8000000Eu), "clHighlightText"},
    {TColor(0x8000000Fu), "clBtnFace"},
    {TColor(0x80000010u), "clBtnShadow"},
    {TColor(0x80000011u), "clGrayText"},
    {TColor(0x80000012u), "clBtnText"},
    {TColor(0x80000013u), "clInactiveCaptionText"},
    {TColor(0x80000014u), "clBtnHighlight"},
    {TColor(0x80000015u), "cl3DDkShadow"},
    {TColor(0x80000016u), "cl3DLight"},
    {TColor(0x80000017u), "clInfoText"},
    {TColor(0x80000018u), "clInfoBk"},
    {TColor(0x8000001Au), "clHotLight"},
    {TColor(0x8000001Bu), "clGradientActiveCaption"},
    {TColor(0x8000001Cu), "clGradientInactiveCaption"},
    {TColor(0x8000001Du), "clMenuHighlight"},
    {TColor(0x8000001Eu), "clMenuBar"},
};

} // namespace

// Only kNamedColors is searched, so clNone, clDefault and the system colours are written as
// hexadecimal. A system colour is negative as a TColor and is cast to unsigned first, so clBtnFace
// gives "$8000000F".
QString ColorToString(TColor cColor)
{
    for (const TColorName &n : kNamedColors)
        if (n.cColor == cColor)
            return QString::fromLatin1(n.sName);
    return QStringLiteral("$%1").arg(quint32(cColor), 8, 16, QLatin1Char('0')).toUpper();
}

bool TryStringToColor(const QString &sText, TColor &cColor)
{
    const QString s = sText.trimmed();
    // Names are compared after trimming, and the first table wins. kOtherNames maps "clLtGray" and
    // "clDkGray" onto the values that ColorToString writes as "clSilver" and "clGray".
    const auto findName = [&](const auto &Table) {
        for (const TColorName &n : Table)
            if (s.compare(QLatin1String(n.sName), Qt::CaseInsensitive) == 0) {
                cColor = n.cColor;
                return true;
            }
        return false;
    };
    if (findName(kNamedColors) || findName(kOtherNames))
        return true;
    bool ok = false;
    qint64 v = 0;
    if (s.startsWith(u'$'))
        v = s.mid(1).toLongLong(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toLongLong(&ok, 16);
    else
        v = s.toLongLong(&ok, 10);
    // Hexadecimal up to 32 bits ($FFFFFFFF is -1); decimal within 32-bit integers.
    const bool hex = s.startsWith(u'$') || s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    // These ranges make "-1" and "$FFFFFFFF" the same colour, while "4294967295" written in
    // decimal is refused.
    if (!ok || (hex ? (v < 0 || v > 0xFFFFFFFFLL) : (v < INT_MIN || v > INT_MAX)))
        return false;
    // cColor is written only on success, so every false return leaves it as the caller set it.
    cColor = TColor(quint32(v));
    return true;
}
