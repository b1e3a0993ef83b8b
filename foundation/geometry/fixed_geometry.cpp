#include "foundation/geometry/fixed_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/geometry/fp_geometry.h"
#include "foundation/util/rounding.h"
#include "sdk/kest_support.h"

namespace {

KSFixed Sum(int64_t a, int64_t b) { return SaturateToInt32(a + b); }

/// How far `point` lies along the way from `from` to `to`, times the length of that way.
double Projection(const CFPPoint& from, const CFPPoint& to, const CFPPoint& point) {
  return (to.h - from.h) * (point.h - from.h) + (to.v - from.v) * (point.v - from.v);
}

}  // namespace

void KFFixedRectSet(KSFixedRect* rect, KSFixed left, KSFixed bottom, KSFixed right, KSFixed top) {
  if (rect != nullptr) *rect = {left, top, right, bottom};
}

void KFFixedRectInset(KSFixedRect* rect, KSFixed dx, KSFixed dy) {
  *rect = {Sum(rect->left, dx), Sum(rect->top, -int64_t{dy}), Sum(rect->right, -int64_t{dx}), Sum(rect->bottom, dy)};
}

bool KFFixedRectEmpty(const KSFixedRect* rect) {
  return rect == nullptr || rect->left > rect->right || rect->bottom > rect->top;
}

bool KFFixedRectIntersect(KSFixedRect* result, const KSFixedRect* a, const KSFixedRect* b) {
  *result = {std::max(a->left, b->left), std::min(a->top, b->top), std::min(a->right, b->right),
             std::max(a->bottom, b->bottom)};
  return !KFFixedRectEmpty(result);
}

void KFFixedRectDelta(KSFixedRect* rect, const KSFixedRect* delta) {
  *rect = {Sum(rect->left, delta->left), Sum(rect->top, delta->top), Sum(rect->right, delta->right),
           Sum(rect->bottom, delta->bottom)};
}

void KFFixedRectRotate(KSFixedRect* result, const KSFixedRect* rect, double degrees) {
  KSFixedMatrix rotation = kFixedIdentity;
  KFFixedMatrixRotate(&rotation, degrees);
  KSFixedMatrixTransformRect(result, &rotation, rect);
}

void KFFixedMatrixSet(KSFixedMatrix* matrix, KSFixed a, KSFixed b, KSFixed c, KSFixed d, KSFixed h, KSFixed v) {
  if (matrix != nullptr) *matrix = {a, b, c, d, h, v};
}

void KFFixedMatrixScale(KSFixedMatrix* matrix, KSFixed sx, KSFixed sy) {
  for (KSFixed* value : {&matrix->a, &matrix->c, &matrix->h}) *value = KSFixedMul(*value, sx);
  for (KSFixed* value : {&matrix->b, &matrix->d, &matrix->v}) *value = KSFixedMul(*value, sy);
}

void KFFixedMatrixTranslate(KSFixedMatrix* matrix, KSFixed dx, KSFixed dy) {
  matrix->h = Sum(matrix->h, dx);
  matrix->v = Sum(matrix->v, dy);
}

void KFFixedMatrixRotate(KSFixedMatrix* matrix, double degrees) {
  const double cosine = std::cos(degrees * std::numbers::pi / 180);
  const double sine = std::sin(degrees * std::numbers::pi / 180);
  const KSFixedMatrix rotation{FloatToFixed(cosine), FloatToFixed(sine), FloatToFixed(-sine), FloatToFixed(cosine)};
  KSFixedMatrixConcat(matrix, &rotation, matrix);
}

bool KFFixedPointInQuad(const KSFixedQuad* quad, const KSFixedPoint* point) {
  const auto isAhead = [point](const KSFixedPoint& from, const KSFixedPoint& to) {
    return Projection(CFPPoint(from), CFPPoint(to), CFPPoint(*point)) >= 0;
  };
  return isAhead(quad->topLeft, quad->topRight) && isAhead(quad->topRight, quad->bottomRight) &&
         isAhead(quad->bottomRight, quad->bottomLeft) && isAhead(quad->bottomLeft, quad->topLeft);
}

double KFLineToPointDist(double x1, double y1, double x2, double y2, double px, double py) {
  constexpr double kNegligible = 1e-30;
  const CFPPoint first(x1, y1);
  const CFPPoint second(x2, y2);
  const CFPPoint point(px, py);
  const double squaredLength = Projection(first, second, second);
  const double t =
      squaredLength < kNegligible ? 0 : std::clamp(Projection(first, second, point) / squaredLength, 0., 1.);
  return point.distanceTo({std::lerp(x1, x2, t), std::lerp(y1, y2, t)});
}

KSFixed KFLineToPointDistFixed(const KSFixedPoint* a, const KSFixedPoint* b, const KSFixedPoint* point) {
  const CFPPoint first(*a);
  const CFPPoint second(*b);
  const CFPPoint other(*point);
  return FloatToFixed(KFLineToPointDist(first.h, first.v, second.h, second.v, other.h, other.v));
}
