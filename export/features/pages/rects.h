// Tests and operations on the host's fixed-point rectangles.
#pragma once

#include <cstdint>

#include "foundation/util/rounding.h"
#include "sdk/types.h"

/// Orders the edges by value, so that `left <= right` and `top <= bottom`.
void KSFixedRectNormalize(KSFixedRect* rect);

/// Whether there is a rectangle and it has an area, whichever way its edges are ordered.
bool IsBBoxValid(const KSFixedRect* rect);

/// Whether two valid rectangles with y up share an area; touching is not enough. A missing one meets everything.
bool IntersectRect(const KSFixedRect* a, const KSFixedRect* b);

/// Grows `a` to cover `b`, with y up. False, and no change, when either is not valid; a missing one changes nothing.
bool MergeRects(KSFixedRect* a, const KSFixedRect* b);

/// Exchanges the edges as a turn by `angle` degrees does. Only quarter turns have an effect.
void KSFixedRectRotate(KSFixedRect* rect, int16_t angle);

/// How far `a` and `b` lie apart, saturated.
constexpr KSFixed FixedDistance(KSFixed a, KSFixed b) {
  return SaturateToInt32(a < b ? int64_t{b} - a : int64_t{a} - b);
}

/// The extent of a rectangle, whichever way its edges are ordered.
constexpr KSFixed RectWidth(const KSFixedRect& rect) { return FixedDistance(rect.right, rect.left); }
constexpr KSFixed RectHeight(const KSFixedRect& rect) { return FixedDistance(rect.top, rect.bottom); }
