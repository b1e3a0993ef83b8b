// Points, rectangles and matrices in floating point, for the host's own sums.
#pragma once

#include <algorithm>

#include "sdk/types.h"

namespace host {

struct Point {
  double x = 0;
  double y = 0;
};

/// From the smaller coordinates (`x0`, `y0`) to the larger.
struct Rect {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;

  double Width() const { return x1 - x0; }
  double Height() const { return y1 - y0; }
  bool HasArea() const { return x1 > x0 && y1 > y0; }
  bool operator==(const Rect&) const = default;
};

/// The rectangle with these opposite corners.
inline Rect Spanning(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

inline Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

/// Has no area when the two do not overlap.
inline Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// Maps (x, y) to (a x + c y + e, b x + d y + f).
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double e = 0;
  double f = 0;

  static Matrix Translation(double x, double y) { return {.e = x, .f = y}; }
  static Matrix Scale(double x, double y) { return {.a = x, .d = y}; }

  Point Apply(Point point) const { return {a * point.x + c * point.y + e, b * point.x + d * point.y + f}; }
  /// The bounds of the transformed rectangle.
  Rect Apply(const Rect& rect) const;
  /// This matrix followed by `later`.
  Matrix Then(const Matrix& later) const;
};

// The 16.16 forms saturate. A `KSFixedRect` has y growing upward: its top is `y1`.
KSFixedRect ToFixedRect(const Rect& rect);
KSFixedMatrix ToFixedMatrix(const Matrix& matrix);
Rect FromFixedRect(const KSFixedRect& rect);

}  // namespace host
