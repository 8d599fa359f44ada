#pragma once
#include <QtGlobal>

// Classification of the raw 32 bits of a Single sample value. The logger marks rows with
// two quiet-NaN patterns: 0xFFFFFFFE ends the current shock event, 0xFFFFFFFF means "no
// value in this row".

constexpr quint32 SINGLE_SEPARATOR = 0xFFFFFFFEu;
constexpr quint32 SINGLE_NO_VALUE = 0xFFFFFFFFu;

// True for every NaN pattern: exponent bits all set, fraction not zero, any sign.
constexpr bool IsSingleNaN(quint32 iBits)
{
    return (iBits & 0x7F800000u) == 0x7F800000u && (iBits & 0x007FFFFFu) != 0;
}

// 2 = event separator, 1 = no value, 0 = a value (any other pattern, other NaNs too).
constexpr int SingleMarkerKind(quint32 iBits)
{
    return iBits == SINGLE_SEPARATOR ? 2 : iBits == SINGLE_NO_VALUE ? 1 : 0;
}
