/*
 * Keeps the window-free rules of the sensors chart: code-to-text mapping for the axis combos,
 * which sensor sits on which of the four value axes, the fit of an axis range to a series and its
 * alarm lines, and the captions, hot zones and zoom effects of the tool actions.
 * TSensorAxisAssignment holds the only changing state, one code per axis slot; everything else is
 * static tables or pure functions. FiniteValueSpan produces the TValueSpan that FitSensorAxisRange
 * takes, and Assign returns the slots whose code changed.
 */
#include "TSensorAxisModel.h"

#include <cmath>

QString SensorAxisText(int iCode)
{
    // None has its own text; other codes take theirs from the channel table, and the text is empty
    // when ChannelByAxisCode finds no channel.
    if (iCode == SENSOR_AXIS_NONE)
        return QStringLiteral("None");
    const TChannelInfo *c = ChannelByAxisCode(iCode);
    return c ? QString::fromUtf8(c->sAxisText) : QString();
}

int SensorAxisCodeOfText(const QString &sText)
{
    // Inverts SensorAxisText by a linear search over codes 0 .. SENSOR_CHANNEL_COUNT, so the
    // lowest code with a matching text wins.
    for (int code = 0; code <= SENSOR_CHANNEL_COUNT; ++code)
        if (SensorAxisText(code) == sText)
            return code;
    return -1;
}

QString SensorAxisTitle(int iCode, const std::array<QString, 4> &AnalogNames)
{
    const TChannelInfo *c = ChannelByAxisCode(iCode);
    if (!c)
        return QStringLiteral(" ");
    // Analog channels show the user's name in place of the table's title; any other kind gives a
    // negative index here.
    const int analog = AnalogChannelIndex(c->Kind);
    if (analog >= 0)
        return AnalogNames[size_t(analog)];
    return QString::fromUtf8(c->sAxisTitle);
}

int TSensorAxisAssignment::AxisOf(int iCode) const
{
    // None is never reported as held, even though every unassigned slot stores it.
    if (iCode == SENSOR_AXIS_NONE)
        return -1;
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a)
        if (FCodes[size_t(a)] == iCode)
            return a;
    return -1;
}

std::vector<TSensorAxisSlot> TSensorAxisAssignment::Assign(TSensorAxisSlot Axis, int iCode)
{
    std::vector<TSensorAxisSlot> changed;
    if (iCode < 0 || iCode > SENSOR_CHANNEL_COUNT || int(Axis) < 0 ||
        int(Axis) >= SENSOR_AXIS_COUNT)
        return changed;
    // Any other slot that holds the same code is set to None, so a sensor sits on one axis at
    // most; None itself may fill many slots. Example: slots {3,0,5,0}, Assign(RightInner,3) clears
    // slot 0 and sets slot 2, returning {RightInner, LeftInner}.
    if (iCode != SENSOR_AXIS_NONE)
        for (int a = 0; a < SENSOR_AXIS_COUNT; ++a)
            if (a != int(Axis) && FCodes[size_t(a)] == iCode) {
                FCodes[size_t(a)] = SENSOR_AXIS_NONE;
                changed.push_back(TSensorAxisSlot(a));
            }
    if (FCodes[size_t(Axis)] != iCode) {
        FCodes[size_t(Axis)] = iCode;
        // The target axis goes first in the result, ahead of the axes it cleared; the result is
        // empty when the code was already there and no other slot held it.
        changed.insert(changed.begin(), Axis);
    }
    return changed;
}

bool TSensorAxisAssignment::IsEmpty() const
{
    for (int c : FCodes)
        if (c != SENSOR_AXIS_NONE)
            return false;
    return true;
}

TValueSpan FiniteValueSpan(const double *pValues, size_t iCount, size_t iStride)
{
    TValueSpan s;
    // A null pointer or a zero stride gives bAny false; element i is read at i*iStride, so one
    // column of interleaved rows can be scanned.
    if (!pValues || iStride == 0)
        return s;
    for (size_t i = 0; i < iCount; ++i) {
        const double v = pValues[i * iStride];
        if (!std::isfinite(v))
            continue;
        if (!s.bAny) {
            s.dLo = s.dHi = v;
            s.bAny = true;
        } else {
            s.dLo = std::min(s.dLo, v);
            s.dHi = std::max(s.dHi, v);
        }
    }
    return s;
}

TAxisRange FitSensorAxisRange(const TValueSpan &Values, const TFitLine &MinLine,
                              const TFitLine &MaxLine)
{
    const double lo = Values.bAny ? Values.dLo : 0.0;
    const double hi = Values.bAny ? Values.dHi : 0.0;
    TAxisRange r{lo, hi};
    // Example: data 20..24, span 4, h 2, gives 13..27, a span of 14 with the data in its upper
    // part; no values (0..0) gives -5..5.
    if (hi - lo < 10) {
        // Both ends move down by half the span: the data sits in the upper half.
        const double h = std::fabs(hi - lo) / 2;
        r.dMax = hi + 5 - h;
        r.dMin = lo - 5 - h;
    }
    // Active finite alarm lines can only push the ends outwards, never pull them in.
    for (const TFitLine &l : {MinLine, MaxLine}) {
        if (!l.bActive || !std::isfinite(l.dValue))
            continue;
        if (l.dValue > r.dMax)
            r.dMax = l.dValue;
        if (r.dMin > l.dValue)
            r.dMin = l.dValue;
    }
    // The margin scales with each end's magnitude: 27 becomes 27.54, 13 becomes 12.74, and an end
    // at 0 gets none.
    r.dMax += std::fabs(r.dMax) * 2 / 100;
    r.dMin -= std::fabs(r.dMin) * 2 / 100;
    return r;
}

QString TSensorsToolRules::Caption(const QString &sActionName, bool bChecked)
{
    struct TRow {
        const char *sName, *sChecked, *sUnchecked;
    };
    static const TRow Rows[] = {
        {"actSensorsToolsIndicator", "Hide Indicator", "Show Indicator"},
        {"actSensorIndicatorMouseLock", "Lock Indicator", "Unlock Indicator"},
        {"actSensorsToolsPoints", "Hide Points", "Show Points"},
        {"actSensorsToolsNearest", "Hide Nearest", "Show Nearest"},
        {"actSensorsAZoomLeftI", "Lock Zoom", "Unlock Zoom"},
        {"actSensorsAZoomLeftII", "Lock Zoom", "Unlock Zoom"},
        {"actSensorsAZoomRightI", "Lock Zoom", "Unlock Zoom"},
        {"actSensorsAZoomRightII", "Lock Zoom", "Unlock Zoom"},
    };
    // The name must match exactly; an unknown action gets an empty caption.
    for (const TRow &r : Rows)
        if (sActionName == QLatin1String(r.sName))
            return QString::fromLatin1(bChecked ? r.sChecked : r.sUnchecked);
    return QString();
}

QString TSensorsToolRules::AxisMenuTitle(TSensorAxisSlot Axis, int iCode,
                                         const std::array<QString, 4> &AnalogNames)
{
    static const char *const Places[SENSOR_AXIS_COUNT] = {"Left Axis", "Left Outer Axis",
                                                          "Right Axis", "Right Outer Axis"};
    const int a = int(Axis);
    if (a < 0 || a >= SENSOR_AXIS_COUNT)
        return QString();
    QString sShown = SensorAxisTitle(iCode, AnalogNames).trimmed();
    // None or a code without a channel shows "no sensor"; an analog channel whose name is blank
    // after trimming falls back to its combo text.
    if (iCode == SENSOR_AXIS_NONE || !ChannelByAxisCode(iCode))
        sShown = QStringLiteral("no sensor");
    else if (sShown.isEmpty())
        sShown = SensorAxisText(iCode);
    return QString::fromLatin1(Places[a]) + QStringLiteral(": ") + sShown;
}

QString TSensorsToolRules::ZoomLockItemText(const QString &sCaption, bool bFollowsZoom)
{
    // After a tab the menu sets the text apart, right-aligned.
    return sCaption + QLatin1Char('\t') +
           (bFollowsZoom ? QStringLiteral("follows zoom") : QStringLiteral("zoom locked"));
}

int TSensorsToolRules::HotZoneAxis(double dX, const std::array<double, SENSOR_AXIS_COUNT> &P)
{
    // Left axes reach further into their labels, right ones further out.
    const double below[] = {6, 6, 0, 4};
    // A zone is the open interval (p - below, p + above): an axis at pixel 100 in slot 0 accepts
    // 94 < X < 104. Non-finite positions are skipped, and where zones overlap the first slot wins.
    const double above[] = {4, 4, 7, 7};
    for (int a = 0; a < SENSOR_AXIS_COUNT; ++a) {
        const double p = P[size_t(a)];
        if (std::isfinite(p) && p - below[a] < dX && dX < p + above[a])
            return a;
    }
    return -1;
}

std::array<TSensorsToolRules::TZoomEffect, SENSOR_AXIS_COUNT>
TSensorsToolRules::ZoomEffects(const std::array<bool, SENSOR_AXIS_COUNT> &Locks)
{
    std::array<TZoomEffect, SENSOR_AXIS_COUNT> e{};
    // Unlocked, the left inner axis goes Automatic while the other slots Keep their range; a
    // locked slot follows the rectangle.
    e[0] = Locks[0] ? TZoomEffect::ToRectangle : TZoomEffect::Automatic;
    for (int a = 1; a < SENSOR_AXIS_COUNT; ++a)
        e[size_t(a)] = Locks[size_t(a)] ? TZoomEffect::ToRectangle : TZoomEffect::Keep;
    return e;
}

const std::array<TChannelKind, SENSOR_CHANNEL_COUNT> &TSensorsToolRules::ValueRowOrder()
{
    using K = TChannelKind;
    // Built once and returned by reference: battery first, the analog channels last.
    static const std::array<TChannelKind, SENSOR_CHANNEL_COUNT> Order = {
        K::Battery, K::Light, K::Pressure, K::RH, K::Temp, K::TempP,
        K::TempRH,  K::A1,    K::A2,       K::A3, K::A4};
    return Order;
}
