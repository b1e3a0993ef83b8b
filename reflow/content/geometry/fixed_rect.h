// Rectangles and quads in 16.16. Unless said otherwise a rectangle is taken to be normal, with its top above its
// bottom.
#pragma once

#include "reflow/content/geometry/fixed_math.h"
#include "sdk/types.h"

constexpr KSFixed RectWidth(const KSFixedRect& rect) { return FixedSub(rect.right, rect.left); }
constexpr KSFixed RectHeight(const KSFixedRect& rect) { return FixedSub(rect.top, rect.bottom); }

KSFixedRect NormalizeFixedRect(const KSFixedRect& rect);
KSFixedRect FixedRectUnion(const KSFixedRect& a, const KSFixedRect& b);
/// As `FixedRectUnion`, but an `a` whose bottom is above its top counts as empty.
KSFixedRect FixedRect_Union(const KSFixedRect& a, const KSFixedRect& b);
/// All zero when they do not meet.
KSFixedRect FixedRect_Intersection(const KSFixedRect& a, const KSFixedRect& b);
KSFixedPoint CenterOfBox(const KSFixedRect& box);

bool IsBoxContainedInBox(const KSFixedRect& inner, const KSFixedRect& outer);
/// With `outer` grown by `tolerance` on every side.
bool IsBoxSloppyContainedInBox(const KSFixedRect& inner, const KSFixedRect& outer, KSFixed tolerance);
/// Edges that touch intersect.
bool IsBoxesIntersect(const KSFixedRect& a, const KSFixedRect& b);
/// All four edges belong to the box.
bool IsPointInBox(KSFixedPoint point, const KSFixedRect& box);
/// The right and top edges do not belong to the box.
bool IsXYContainedInBox(KSFixed x, KSFixed y, const KSFixedRect& box);
bool IsCenterInBox(const KSFixedRect& inner, const KSFixedRect& outer);
/// Whether `a` lies to the left of `b` at a height that they share.
bool IsBBoxLeftOf(const KSFixedRect& a, const KSFixedRect& b);

KSFixedRect FixedQuadToEnclosingRect(const KSFixedQuad& quad);
KSFixedQuad FixedRectToFixedQuad(const KSFixedRect& rect);
