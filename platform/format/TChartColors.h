#pragma once
#include <QColor>
#include <QString>
#include <QtGlobal>

// Colours as the settings and the window definitions store them: 0x00BBGGRR integers,
// with a few special values of the classic toolkit (system colours have the high bit set,
// clNone and clDefault stand for "no colour" and "the owner's colour").
using TColor = qint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours: 0x80000000 | the system colour index.
constexpr TColor clSystemColor = TColor(0x80000000u);
constexpr TColor clWindow = TColor(0x80000005u);
constexpr TColor clWindowText = TColor(0x80000008u);
constexpr TColor clBtnFace = TColor(0x8000000Fu);
constexpr TColor clHighlight = TColor(0x8000000Du);
constexpr TColor clInfoBk = TColor(0x80000018u);

// clNone gives a fully transparent colour and clDefault an invalid QColor (the caller
// keeps its own colour). System colours map to the classic desktop defaults, so that a
// chart looks the same on every machine. Any other value takes its low three bytes.
QColor TColorToQColor(TColor cColor);

// The inverse for plain colours; alpha is dropped, except that a fully transparent colour
// gives clNone and an invalid one clDefault.
TColor QColorToTColor(const QColor &color);

constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// A colour as the settings store it: the name of one of the sixteen basic colours or of
// clMoneyGreen, clSkyBlue, clCream and clMedGray; any other colour as "$" and eight
// hexadecimal digits ("$00FF8000").
QString ColorToString(TColor cColor);
// Reads what ColorToString writes, and also the other colour names of the classic toolkit
// (clNone, clDefault, system colours such as clBtnFace; names compared without regard to
// case), decimal numbers and "$" or "0x" hexadecimal numbers of up to 32 bits. False for
// anything else.
bool TryStringToColor(const QString &sText, TColor &cColor);
