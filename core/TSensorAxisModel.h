#pragma once
#include "uChannels.h"

#include <QString>
#include <array>
#include <vector>

// Which sensor each of the sensors chart's four value axes shows, and the rules of that
// chart that need no window: sensor codes and their texts, the fit of an axis to its
// sensor, the captions of the tool actions, the hot zones of the axes and the zoom locks.

// The value axes, in the order the assignment walks them.
enum class TSensorAxisSlot { LeftInner, LeftOuter, RightInner, RightOuter };
constexpr int SENSOR_AXIS_COUNT = 4;

// SensorAxisKind: 0 None, 1 .. 11 the channels of uChannels in TChannelKind order.
constexpr int SENSOR_AXIS_NONE = 0;

// The text of a code in the axis combos ("None", "Temp.", ... "A4"); empty for no code.
QString SensorAxisText(int iCode);
// The code of an axis-combo text (exact, case-sensitive); -1 when no row has that text.
int SensorAxisCodeOfText(const QString &sText);
// The title of an axis showing a code: " " for None, the channel's title, or for A1 .. A4
// the user's name of the channel as given.
QString SensorAxisTitle(int iCode, const std::array<QString, 4> &AnalogNames);

// The one model of which sensor sits on which axis. No two axes hold the same sensor:
// putting a sensor on an axis takes it off the axis that held it.
class TSensorAxisAssignment
{
public:
    int Code(TSensorAxisSlot Axis) const { return FCodes[size_t(Axis)]; }
    // The axis that holds a code 1 .. 11; -1 when none does (parked).
    int AxisOf(int iCode) const;
    // Codes outside 0 .. 11 are ignored. Returns the axes whose sensor changed.
    std::vector<TSensorAxisSlot> Assign(TSensorAxisSlot Axis, int iCode);
    void Reset() { FCodes.fill(SENSOR_AXIS_NONE); }
    bool IsEmpty() const;
    bool operator==(const TSensorAxisAssignment &) const = default;

private:
    std::array<int, SENSOR_AXIS_COUNT> FCodes{};
};

// An alarm line as the fit sees it.
struct TFitLine {
    bool bActive = false;
    double dValue = 0;
};

struct TAxisRange {
    double dMin = 0;
    double dMax = 0;
    bool operator==(const TAxisRange &) const = default;
};

// The smallest and largest finite value; bAny false when there is none (empty series, or
// nothing but NaN and infinities).
struct TValueSpan {
    double dLo = 0;
    double dHi = 0;
    bool bAny = false;
};
TValueSpan FiniteValueSpan(const double *pValues, size_t iCount, size_t iStride = 1);

// The range of an axis fitted to a series' values and its two alarm lines: a span under 10
// is widened to span + 10 below the data, active lines are taken in, and both ends move
// outwards by 2 % of their magnitude. A series without values counts as 0 .. 0.
TAxisRange FitSensorAxisRange(const TValueSpan &Values, const TFitLine &MinLine,
                              const TFitLine &MaxLine);

// Tool actions of the sensors chart.
class TSensorsToolRules
{
public:
    // The caption of a toggling action for its checked state; empty for other names.
    static QString Caption(const QString &sActionName, bool bChecked);

    // The axis whose hot zone holds a mouse X (the vertical position does not count), the
    // axes tested in slot order; -1 when none. Positions are the axes' pixel positions.
    static int HotZoneAxis(double dX, const std::array<double, SENSOR_AXIS_COUNT> &AxisPixels);

    // What a zoom rectangle does to each value axis.
    enum class TZoomEffect { Keep, ToRectangle, Automatic };
    // Locks in slot order; the left inner axis has been zoomed by the chart itself.
    static std::array<TZoomEffect, SENSOR_AXIS_COUNT>
    ZoomEffects(const std::array<bool, SENSOR_AXIS_COUNT> &Locks);

    // The title over an axis's items in the zoom and colour menus: the axis's place and what
    // it shows, in the words of the chart's axis title ("Right Outer Axis: Pressure (mbar)");
    // "no sensor" for an axis at None, the channel's combo text for an analog channel the
    // user has given no name.
    static QString AxisMenuTitle(TSensorAxisSlot Axis, int iCode,
                                 const std::array<QString, 4> &AnalogNames);
    // A zoom lock's item: the action's caption and, beside it, what a zoom does to the axis.
    static QString ZoomLockItemText(const QString &sCaption, bool bFollowsZoom);

    // The long form of a colour change also recolours the nearest tool and the alarm lines.
    static bool LongColorForm(TChannelKind Kind) { return AnalogChannelIndex(Kind) < 0; }

    // The value row's order.
    static const std::array<TChannelKind, SENSOR_CHANNEL_COUNT> &ValueRowOrder();
};
