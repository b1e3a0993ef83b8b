/*
 * Combines and applies 16.16 matrices and derives the height of text under them. Turns of every
 * kind end in `FixedMatrix_Rotate`, and moves in `FixedMatrix_Translate_InPlace`; the other forms
 * forward to these. `ScaleFactorFromMatrices` keeps its last two answers in static state, so calls
 * to it must not overlap.
 */
#include "reflow/content/geometry/fixed_matrix.h"

#include <array>
#include <cmath>
#include <numbers>

#include "reflow/content/geometry/fixed_math.h"
#include "sdk/kest_support.h"

namespace {

constexpr int kFullTurn = 360;

/// `degrees` lies in [0, 360). Quarter turns are exact.
KSFixedMatrix Rotation(float degrees) {
  // At 90 degrees the cosine comes out near 6e-17, which is 0 in 16.16, so the result is {0, 1,
  // -1, 0}.
  const double radians = degrees * std::numbers::pi / 180;
  const KSFixed cosine = KSDoubleToFixed(std::cos(radians));
  const KSFixed sine = KSDoubleToFixed(std::sin(radians));
  return {.a = cosine, .b = sine, .c = -sine, .d = cosine};
}

// The values c and d of the product are the image of a vertical unit vector, and its length is the
// height. Size 12 under a doubling matrix gives d = 24; c = 3 with d = 4 gives 5.
KSFixed ScaleOf(KSFixed size, const KSFixedMatrix& outer, const KSFixedMatrix& inner) {
  const KSFixedMatrix scaled = FixedMatrix_Concat(FixedMatrix_Concat({.a = size, .d = size}, outer), inner);
  // Without a slant or turn the length is just d, made positive for flipped pages, with no
  // rounding through floating point.
  if (scaled.c == 0) return FixedAbs(scaled.d);
  return KSDoubleToFixed(std::hypot(KSFixedToDouble(scaled.c), KSFixedToDouble(scaled.d)));
}

}  // namespace

bool IsIdentityMatrix(const KSFixedMatrix& matrix) {
  const auto near = [](KSFixed value, KSFixed wanted) {
    // Ten raw units are about 0.00015; the moves get the same slack as the other values.
    constexpr KSFixed kSlack = 10;
    return FixedAbs(FixedSub(value, wanted)) <= kSlack;
  };
  return near(matrix.a, kFixedOne) && near(matrix.b, 0) && near(matrix.c, 0) && near(matrix.d, kFixedOne) &&
         near(matrix.h, 0) && near(matrix.v, 0);
}

KSFixedMatrix FixedMatrix_Concat(const KSFixedMatrix& later, const KSFixedMatrix& earlier) {
  KSFixedMatrix product;
  KSFixedMatrixConcat(&product, &later, &earlier);
  return product;
}

KSFixedPoint FixedMatrix_TransformPoint(const KSFixedMatrix& matrix, KSFixedPoint point) {
  // The sum is clamped once at the end, so a partial sum beyond the range can still be brought
  // back by the last term.
  return {SaturateFixed(int64_t{KSFixedMul(matrix.a, point.h)} + KSFixedMul(matrix.c, point.v) + matrix.h),
          SaturateFixed(int64_t{KSFixedMul(matrix.b, point.h)} + KSFixedMul(matrix.d, point.v) + matrix.v)};
}

KSFixedMatrix FixedMatrix_Translate(KSFixedMatrix matrix, KSFixed dh, KSFixed dv) {
  FixedMatrix_Translate_InPlace(matrix, dh, dv);
  return matrix;
}

KSFixedMatrix FixedMatrix_Rotate(const KSFixedMatrix& matrix, float degrees) {
  // `fmod` keeps the sign: -450 becomes -90, and the next line makes it 270, within the range that
  // `Rotation` expects.
  degrees = std::fmod(degrees, float{kFullTurn});
  if (degrees < 0) degrees += kFullTurn;
  return degrees == 0 ? matrix : FixedMatrix_Concat(Rotation(degrees), matrix);
}

KSFixedMatrix FixedMatrix_RotateI(const KSFixedMatrix& matrix, int degrees) {
  // The remainder is taken on integers first, because a float can't hold every large int exactly.
  return FixedMatrix_Rotate(matrix, static_cast<float>(degrees % kFullTurn));
}

void FixedMatrix_Translate_InPlace(KSFixedMatrix& matrix, KSFixed dh, KSFixed dv) {
  matrix.h = FixedAdd(matrix.h, dh);
  matrix.v = FixedAdd(matrix.v, dv);
}

void FixedMatrix_Rotate_InPlace(KSFixedMatrix& matrix, float degrees) { matrix = FixedMatrix_Rotate(matrix, degrees); }

void FixedMatrix_RotateI_InPlace(KSFixedMatrix& matrix, int degrees) { matrix = FixedMatrix_RotateI(matrix, degrees); }

KSFixed ScaleFactorFromMatrices(KSFixed size, const KSFixedMatrix& outer, const KSFixedMatrix& inner) {
  // Asked for with every string that is shown, with the same type and the same turn of the matrices over most of a
  // page, while only their moves change, which take no part in it.
  struct Answer {
    KSFixed size = 0;
    KSFixedMatrix outer;
    KSFixedMatrix inner;
    KSFixed scale = 0;
    // Keeps an unused slot from matching a question that happens to equal its default values.
    bool known = false;
  };
  static std::array<Answer, 2> recent;
  static size_t older = 0;
  const auto unmoved = [](const KSFixedMatrix& matrix) {
    return KSFixedMatrix{.a = matrix.a, .b = matrix.b, .c = matrix.c, .d = matrix.d};
  };
  const Answer asked{.size = size, .outer = unmoved(outer), .inner = unmoved(inner)};
  for (const Answer& answer : recent) {
    if (answer.known && answer.size == size && answer.outer == asked.outer && answer.inner == asked.inner) {
      return answer.scale;
    }
  }
  Answer& replaced = recent[older];
  // Slots are replaced in turn, whether or not they were just hit. Two alternating questions both
  // stay stored.
  older = (older + 1) % recent.size();
  // This also clears `known`, which is set again only after the scale is in place.
  replaced = asked;
  replaced.scale = ScaleOf(size, asked.outer, asked.inner);
  replaced.known = true;
  return replaced.scale;
}
