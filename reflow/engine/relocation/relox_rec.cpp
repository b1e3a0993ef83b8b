/*
 * Works out the matrices that carry figures and artifacts to their new places. Both reduce to one
 * move about a point: a figure's reference goes to a target, the centre of an artifact's box to
 * the centre of an area.
 */
#include "reflow/engine/relocation/relox_rec.h"

#include <array>

#include "foundation/util/rounding.h"
#include "reflow/content/geometry/fixed_rect.h"

namespace {

/// Brings `from` to the origin, scales about it, turns clockwise as a viewer turns the page, and goes on to `to`.
floatmatrix_s MoveAbout(KSFixedPoint from, FloatPoint scale, int32_t quarterTurns, KSFixedPoint to) {
  constexpr std::array<floatmatrix_s, 4> kTurns{{{1, 0, 0, 1}, {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0}}};
  floatmatrix_s move{
      .a = scale.h, .d = scale.v, .h = -FixedToFloat(from.h) * scale.h, .v = -FixedToFloat(from.v) * scale.v};
  // The cast lets a negative count work: -1 wraps to a value that leaves 3, the same as three
  // turns forward.
  move = FloatMatrixConcat(kTurns[static_cast<size_t>(quarterTurns) % kTurns.size()], move);
  move.h += FixedToFloat(to.h);
  move.v += FixedToFloat(to.v);
  return move;
}

float Ratio(KSFixed wanted, KSFixed present) { return present == 0 ? 1 : FixedToFloat(wanted) / FixedToFloat(present); }

}  // namespace

floatmatrix_s FigurePlacement::To(KSFixedPoint target) const {
  return MoveAbout(reference, {FixedToFloat(scale), FixedToFloat(scale)}, rotation, target);
}

KSFixedRect FigurePlacement::Move(const KSFixedRect& rect, KSFixedPoint target) const {
  const floatmatrix_s move = To(target);
  const FloatPoint first = FloatMatrixTransform(move, FixedToFloat(rect.left), FixedToFloat(rect.top));
  const FloatPoint second = FloatMatrixTransform(move, FixedToFloat(rect.right), FixedToFloat(rect.bottom));
  return NormalizeFixedRect(
      {FloatToFixed(first.h), FloatToFixed(first.v), FloatToFixed(second.h), FloatToFixed(second.v)});
}

floatmatrix_s ArtifactPlacement::Into(KSFixedRect area) const {
  const KSFixed width = RectWidth(box);
  // Attached to one of these two sides alone, the artifact keeps its width there; with both or
  // neither it spans the area.
  if (sides.left && !sides.right) area.right = FixedAdd(area.left, width);
  if (sides.right && !sides.left) area.left = FixedSub(area.right, width);
  // After an odd number of quarter turns the box's width lies along the area's height, so the
  // ratios cross over.
  const bool turned = rotation % 2 != 0;
  const FloatPoint scale{Ratio(turned ? RectHeight(area) : RectWidth(area), width),
                         Ratio(turned ? RectWidth(area) : RectHeight(area), RectHeight(box))};
  return MoveAbout(CenterOfBox(box), scale, rotation, CenterOfBox(area));
}
