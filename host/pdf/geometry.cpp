/*
 * Carries rectangles through matrices, chains matrices, and converts both to and from the
 * fixed-point forms.
 */
#include "host/pdf/geometry.h"

#include "host/runtime/fixed.h"

namespace host {

Rect Matrix::Apply(const Rect& rect) const {
  // One diagonal is not enough: turned by 45 degrees, a unit square's may become upright, with no
  // width.
  return Union(Spanning(Apply(Point{rect.x0, rect.y0}), Apply(Point{rect.x1, rect.y1})),
               Spanning(Apply(Point{rect.x0, rect.y1}), Apply(Point{rect.x1, rect.y0})));
}

Matrix Matrix::Then(const Matrix& later) const {
  // Only the offset passes through `later` whole: Scale(2, 2).Then(Translation(3, 0)) takes x = 1
  // to 5, not 8.
  const Point origin = later.Apply(Point{e, f});
  return {a * later.a + b * later.c,
          a * later.b + b * later.d,
          c * later.a + d * later.c,
          c * later.b + d * later.d,
          origin.x,
          origin.y};
}

KSFixedRect ToFixedRect(const Rect& rect) {
  return {.left = ToFixed(rect.x0), .top = ToFixed(rect.y1), .right = ToFixed(rect.x1), .bottom = ToFixed(rect.y0)};
}

KSFixedMatrix ToFixedMatrix(const Matrix& m) {
  return {ToFixed(m.a), ToFixed(m.b), ToFixed(m.c), ToFixed(m.d), ToFixed(m.e), ToFixed(m.f)};
}

Rect FromFixedRect(const KSFixedRect& rect) {
  return Spanning({ToDouble(rect.left), ToDouble(rect.bottom)}, {ToDouble(rect.right), ToDouble(rect.top)});
}

}  // namespace host
