/*
 * Orders, tests, joins and turns fixed-point rectangles in place. IntersectRect and MergeRects
 * need y up, with `top` above `bottom` by value, whereas KSFixedRectNormalize leaves the opposite
 * order, so its result must not be passed to them.
 */
#include "export/features/pages/rects.h"

#include <algorithm>
#include <utility>

void KSFixedRectNormalize(KSFixedRect* rect) {
  if (rect->left > rect->right) std::swap(rect->left, rect->right);
  if (rect->top > rect->bottom) std::swap(rect->top, rect->bottom);
}

bool IsBBoxValid(const KSFixedRect* rect) {
  return rect != nullptr && rect->left != rect->right && rect->top != rect->bottom;
}

bool IntersectRect(const KSFixedRect* a, const KSFixedRect* b) {
  if (a == nullptr || b == nullptr) return true;
  if (!IsBBoxValid(a) || !IsBBoxValid(b)) return false;
  return a->top > b->bottom && a->bottom < b->top && a->left < b->right && a->right > b->left;
}

bool MergeRects(KSFixedRect* a, const KSFixedRect* b) {
  if (a == nullptr || b == nullptr) return true;
  if (!IsBBoxValid(a) || !IsBBoxValid(b)) return false;
  *a = {.left = std::min(a->left, b->left),
        .top = std::max(a->top, b->top),
        .right = std::max(a->right, b->right),
        .bottom = std::min(a->bottom, b->bottom)};
  return true;
}

void KSFixedRectRotate(KSFixedRect* rect, int16_t angle) {
  // Copies the edges first, since each assignment below overwrites the rectangle it reads from.
  const auto [left, top, right, bottom] = *rect;
  // The added ten turns make negative angles usable down to -3600: -90 becomes 3510, and 3510 %
  // 360 = 270.
  switch ((angle + 3600) % 360) {
    case 90:
      *rect = {bottom, left, top, right};
      break;
    case 180:
      *rect = {right, bottom, left, top};
      break;
    case 270:
      *rect = {top, right, bottom, left};
      break;
    default:
      break;
  }
}
