/*
 * Converts 16.16 matrices to floating point, and multiplies, inverts and applies them there.
 * Products and inverses both use `FloatMatrixTransform` to work out their move.
 */
#include "reflow/content/geometry/float_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/util/rounding.h"

bool IsIdentityMatrixFloat(const floatmatrix_s& matrix) {
  // The bound includes 1 itself, so a scale of 0 or 2 still passes.
  return std::ranges::all_of(std::array{matrix.a - 1, matrix.b, matrix.c, matrix.d - 1, matrix.h, matrix.v},
                             [](float difference) { return std::abs(difference) <= 1; });
}

floatmatrix_s FloatThisMatrix(const KSFixedMatrix& matrix) {
  return {FixedToFloat(matrix.a), FixedToFloat(matrix.b), FixedToFloat(matrix.c),
          FixedToFloat(matrix.d), FixedToFloat(matrix.h), FixedToFloat(matrix.v)};
}

floatmatrix_s FloatMatrixConcat(const floatmatrix_s& later, const floatmatrix_s& earlier) {
  // `earlier` sends the origin to its (h, v); where `later` takes that point is the move of the
  // product.
  const FloatPoint origin = FloatMatrixTransform(later, earlier.h, earlier.v);
  return {.a = earlier.a * later.a + earlier.b * later.c,
          .b = earlier.a * later.b + earlier.b * later.d,
          .c = earlier.c * later.a + earlier.d * later.c,
          .d = earlier.c * later.b + earlier.d * later.d,
          .h = origin.h,
          .v = origin.v};
}

floatmatrix_s FloatMatrixInvert(const floatmatrix_s& matrix) {
  const float determinant = matrix.a * matrix.d - matrix.b * matrix.c;
  // Only a determinant of exactly 0 counts as singular.
  if (determinant == 0) return IdentityMatrixFloat();
  floatmatrix_s inverse{.a = matrix.d / determinant,
                        .b = -matrix.b / determinant,
                        .c = -matrix.c / determinant,
                        .d = matrix.a / determinant};
  // The inverse has no move yet, so this applies its linear part alone. Scaling by 2 and moving by
  // 10 inverts to 0.5 and -5: 3 maps to 16, and 16 back to 8 - 5 = 3.
  const FloatPoint shift = FloatMatrixTransform(inverse, matrix.h, matrix.v);
  inverse.h = -shift.h;
  inverse.v = -shift.v;
  return inverse;
}

FloatPoint FloatMatrixTransform(const floatmatrix_s& matrix, float x, float y) {
  return {matrix.a * x + matrix.c * y + matrix.h, matrix.b * x + matrix.d * y + matrix.v};
}
