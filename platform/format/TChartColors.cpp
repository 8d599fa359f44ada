#include "TChartColors.h"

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
    if (cColor == clNone)
        return QColor(0, 0, 0, 0);
    if (cColor == clDefault)
        return QColor();
    const quint32 uColor = quint32(cColor);
    if (uColor & 0x80000000u) {
        const quint32 uIndex = uColor & 0xFFu;
        const QRgb rgb = uIndex < std::size(kSystemColors) ? kSystemColors[uIndex] : QRgb(0x000000);
        return QColor::fromRgb(rgb);
    }
    return QColor(int(uColor & 0xFFu), int((uColor >> 8) & 0xFFu), int((uColor >> 16) & 0xFFu));
}

TColor QColorToTColor(const QColor &color)
{
    if (!color.isValid())
        return clDefault;
    if (color.alpha() == 0)
        return clNone;
    const QColor rgb = color.toRgb();
    return TColor(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}
