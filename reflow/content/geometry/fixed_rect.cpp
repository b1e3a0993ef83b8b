/*
 * Joins, compares and converts 16.16 rectangles whose vertical axis points up, so a union takes
 * the larger top and the smaller bottom. Rectangles are built by position as left, top, right,
 * bottom. `NormalizeFixedRect` puts swapped edges into the order that the other functions expect.
 */
#include "reflow/content/geometry/fixed_rect.h"

#include <algorithm>

KSFixedRect NormalizeFixedRect(const KSFixedRect& rect) {
  return {std::min(rect.left, rect.right), std::max(rect.top, rect.bottom), std::max(rect.left, rect.right),
          std::min(rect.top, rect.bottom)};
}

KSFixedRect FixedRectUnion(const KSFixedRect& a, const KSFixedRect& b) {
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

KSFixedRect FixedRect_Union(const KSFixedRect& a, const KSFixedRect& b) {
  // An inverted `a` can thus seed a running union. A flat one, with bottom equal to top, still
  // takes part.
  return a.bottom > a.top ? b : FixedRectUnion(a, b);
}

KSFixedRect FixedRect_Intersection(const KSFixedRect& a, const KSFixedRect& b) {
  const KSFixedRect shared{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
                           std::max(a.bottom, b.bottom)};
  // Rectangles that only touch give a result without width or height at the shared edge, not the
  // all-zero one.
  return shared.left > shared.right || shared.bottom > shared.top ? KSFixedRect{} : shared;
}

KSFixedPoint CenterOfBox(const KSFixedRect& box) {
  // The sum is made in 64 bits, as two large edges can exceed 32.
  return {SaturateFixed((int64_t{box.left} + box.right) / 2), SaturateFixed((int64_t{box.top} + box.bottom) / 2)};
}

bool IsBoxContainedInBox(const KSFixedRect& inner, const KSFixedRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

bool IsBoxSloppyContainedInBox(const KSFixedRect& inner, const KSFixedRect& outer, KSFixed tolerance) {
  // Growing saturates, so an edge near the limit can't wrap round to the other side.
  return IsBoxContainedInBox(inner, {FixedSub(outer.left, tolerance), FixedAdd(outer.top, tolerance),
                                     FixedAdd(outer.right, tolerance), FixedSub(outer.bottom, tolerance)});
}

bool IsBoxesIntersect(const KSFixedRect& a, const KSFixedRect& b) {
  // Two boxes miss each other only when one lies wholly beyond the other on some axis; this
  // excludes those four cases.
  return a.right >= b.left && a.left <= b.right && a.top >= b.bottom && a.bottom <= b.top;
}

bool IsPointInBox(KSFixedPoint point, const KSFixedRect& box) {
  return box.left <= point.h && point.h <= box.right && box.bottom <= point.v && point.v <= box.top;
}

bool IsXYContainedInBox(KSFixed x, KSFixed y, const KSFixedRect& box) {
  // Of boxes spanning 0 to 10 and 10 to 20, x = 10 falls only in the second, so neighbours never
  // share a point.
  return box.left <= x && x < box.right && box.bottom <= y && y < box.top;
}

bool IsCenterInBox(const KSFixedRect& inner, const KSFixedRect& outer) {
  return IsPointInBox(CenterOfBox(inner), outer);
}

bool IsBBoxLeftOf(const KSFixedRect& a, const KSFixedRect& b) {
  // Touching counts in both directions: `a` may end exactly where `b` begins.
  return a.bottom <= b.top && a.top >= b.bottom && a.right <= b.left;
}

KSFixedRect FixedQuadToEnclosingRect(const KSFixedQuad& quad) {
  // All four corners are compared, since in a turned quad any of them can be the extreme one.
  const auto [left, right] = std::minmax({quad.topLeft.h, quad.topRight.h, quad.bottomLeft.h, quad.bottomRight.h});
  const auto [bottom, top] = std::minmax({quad.topLeft.v, quad.topRight.v, quad.bottomLeft.v, quad.bottomRight.v});
  return {left, top, right, bottom};
}

KSFixedQuad FixedRectToFixedQuad(const KSFixedRect& rect) {
  // Corners go row by row, the top pair first, and not round the outline.
  return {{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}};
}
