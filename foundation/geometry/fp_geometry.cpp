#include "foundation/geometry/fp_geometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors/guard.h"
#include "foundation/util/rounding.h"
#include "sdk/kest_view.h"

namespace {

bool IsBetween(double value, double low, double high) { return low <= value && value <= high; }

bool IsWithin(double value, double target, double tolerance) { return std::abs(value - target) < tolerance; }

/// The part of the way from `from` to `to` that lies between the two bounds, as `from` does.
double PartInside(double from, double to, double low, double high) {
  return to != from ? (std::clamp(to, low, high) - from) / (to - from) : 1;
}

}  // namespace

CFPPoint::CFPPoint(const KSFixedPoint& point) : h(FixedToFloat(point.h)), v(FixedToFloat(point.v)) {}

KSFixedPoint CFPPoint::toFixedPoint() const { return {FloatToFixed(h), FloatToFixed(v)}; }

CFPPoint& CFPPoint::offset(double dh, double dv) { return *this = CFPPoint(h + dh, v + dv); }

void CFPPoint::quickRotate(int16_t degrees) {
  if (degrees < 0 || degrees > 270 || degrees % 90 != 0) miRaise(kErrGeneral);
  for (; degrees > 0; degrees -= 90) set(-v, h);
}

void CFPPoint::transform(const CFPMatrix& matrix) {
  set(matrix.a * h + matrix.c * v + matrix.h, matrix.b * h + matrix.d * v + matrix.v);
}

double CFPPoint::distanceTo(const CFPPoint& other) const { return std::hypot(other.h - h, other.v - v); }

bool CFPPoint::maybeSnapToGrid(KVPageView view, bool force) {
  if (view == nullptr) miRaise(kErrBadParameter);
  if (!KVAppGetBoolPref("Originals", "SnapToGrid", false)) return false;
  KSFixedPoint point = toFixedPoint();
  const bool snapped = KVPageViewSnapPoint(view, &point, force);
  *this = point;
  return snapped;
}

CFPRect::CFPRect(const KSFixedRect& rect)
    : CFPRect(FixedToFloat(rect.bottom), FixedToFloat(rect.left), FixedToFloat(rect.right), FixedToFloat(rect.top)) {}

double CFPRect::width() const { return std::abs(right - left); }

double CFPRect::height() const { return std::abs(top - bottom); }

void CFPRect::center(CFPPoint& result) const { result.set((left + right) / 2, (bottom + top) / 2); }

KSFixedRect CFPRect::toFixedRect() const {
  return {FloatToFixed(left), FloatToFixed(top), FloatToFixed(right), FloatToFixed(bottom)};
}

KSFixedQuad CFPRect::toFixedQuad() const {
  const KSFixedRect rect = toFixedRect();
  return {{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}};
}

CFPRect& CFPRect::offset(double dx, double dy) { return *this = CFPRect(bottom + dy, left + dx, right + dx, top + dy); }

CFPRect& CFPRect::inset(const CFPRect& amounts) {
  return *this = CFPRect(bottom + amounts.bottom, left + amounts.left, right - amounts.right, top - amounts.top);
}

CFPRect& CFPRect::outset(const CFPRect& amounts) {
  return inset({-amounts.bottom, -amounts.left, -amounts.right, -amounts.top});
}

void CFPRect::diff(const CFPRect& other, CFPRect& result) const {
  result = CFPRect(bottom - other.bottom, left - other.left, other.right - right, other.top - top);
}

void CFPRect::normalize() {
  if (bottom > top) std::swap(bottom, top);
  if (left > right) std::swap(left, right);
}

void CFPRect::expandToPoint(const CFPPoint& point) { unionWith({point.v, point.h, point.h, point.v}, *this); }

void CFPRect::rotate(int16_t degrees) {
  // The corners that the turn takes to the bottom left and to the top right.
  const bool fromRight = degrees == 180 || degrees == 270;
  const bool fromTop = degrees == 90 || degrees == 180;
  CFPPoint low(fromRight ? right : left, fromTop ? top : bottom);
  CFPPoint high(fromRight ? left : right, fromTop ? bottom : top);
  low.quickRotate(degrees);
  high.quickRotate(degrees);
  *this = CFPRect(low.v, low.h, high.h, high.v);
}

bool CFPRect::contains(const CFPRect& other) const {
  return left <= other.left && other.right <= right && bottom <= other.bottom && other.top <= top;
}

bool CFPRect::contains(const CFPPoint& point) const {
  return IsBetween(point.h, left, right) && IsBetween(point.v, bottom, top);
}

bool CFPRect::pointLiesOnTopSide(const CFPPoint& point, double tolerance) const {
  return IsWithin(point.v, top, tolerance) && IsBetween(point.h, left, right);
}

bool CFPRect::pointLiesOnBottomSide(const CFPPoint& point, double tolerance) const {
  return IsWithin(point.v, bottom, tolerance) && IsBetween(point.h, left, right);
}

bool CFPRect::pointLiesOnLeftSide(const CFPPoint& point, double tolerance) const {
  return IsWithin(point.h, left, tolerance) && IsBetween(point.v, bottom, top);
}

bool CFPRect::pointLiesOnRightSide(const CFPPoint& point, double tolerance) const {
  return IsWithin(point.h, right, tolerance) && IsBetween(point.v, bottom, top);
}

void CFPRect::unionWith(const CFPRect& other, CFPRect& result) const {
  result = CFPRect(std::min(bottom, other.bottom), std::min(left, other.left), std::max(right, other.right),
                   std::max(top, other.top));
}

bool CFPRect::intersect(const CFPRect& other, CFPRect& result) const {
  CFPRect a = *this;
  CFPRect b = other;
  a.normalize();
  b.normalize();
  result = CFPRect(std::max(a.bottom, b.bottom), std::max(a.left, b.left), std::min(a.right, b.right),
                   std::min(a.top, b.top));
  return result.top > result.bottom && result.right > result.left;
}

bool CFPRect::constrain(CFPPoint& point) const {
  if (contains(point)) return false;
  point.set(std::min(std::max(point.h, left), right), std::min(std::max(point.v, bottom), top));
  return true;
}

bool CFPRect::constrainRaySegment(const CFPPoint& from, CFPPoint& to) const {
  if (!contains(from)) miRaise(kErrGeneral);
  if (contains(to)) return false;
  const double t = std::min(PartInside(from.h, to.h, left, right), PartInside(from.v, to.v, bottom, top));
  to.set(from.h + t * (to.h - from.h), from.v + t * (to.v - from.v));
  return true;
}
