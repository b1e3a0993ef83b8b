/*
 * Compares the point that the shown text has reached with the place where the next string begins.
 * Both points are taken to the page, where the move between them is split along and across the old
 * baseline. LeavesWordGap has to be asked before MoveTo, which overwrites the place that it
 * measures from. The advance adds up in text space until a new run sets it back to zero.
 */
#include "reflow/engine/text/source_pen.h"

#include <algorithm>
#include <cmath>

#include "reflow/content/text/characters.h"
#include "reflow/content/text/line_break.h"

namespace {

// In font sizes.
constexpr float kLeastLineMove = 0.7F;  // More than from a subscript to a superscript.
constexpr float kLeastLeap = 1.0F;      // More than the widest letter spacing.
constexpr float kLeastLeapBetweenSequences = 0.2F;

bool IsHyphen(char16_t unit) { return unit == u'-' || unit == kSoftHyphen || unit == u'\u2010' || unit == u'\u2011'; }

/// With the kana, punctuation and full-width forms that are written among ideographs.
bool IsIdeographic(char16_t unit) {
  const auto within = [&](char16_t first, char16_t last) { return unit >= first && unit <= last; };
  return CharClassFromUCS(unit) == CClass::kID || within(u'\u3000', u'\u30FF') || within(u'\uFE10', u'\uFE4F') ||
         within(u'\uFF00', u'\uFFEF');
}

bool NeedsNoGap(char16_t unit) {
  return Unicode_IsSpace(unit) || Unicode_IsNewline(unit) || IsHyphen(unit) || IsIdeographic(unit);
}

}  // namespace

bool SourcePen::LeavesWordGap(const SourcePlace& place, char16_t unit, bool startsSequence) const {
  if (!place_ || place_->run == place.run) return false;
  const floatmatrix_s& old = place_->toPage;
  const float unitLength = std::hypot(old.a, old.b);
  if (unitLength == 0) return false;

  const FloatPoint pen = FloatMatrixTransform(old, advanced_, 0);
  const FloatPoint move{place.toPage.h - pen.h, place.toPage.v - pen.v};
  // Dot and cross products with the old baseline, so rotated text is measured in the same way. A
  // leap backwards makes `along` negative and can count only through `across`.
  const float along = (move.h * old.a + move.v * old.b) / unitLength;
  const float across = std::abs(move.v * old.a - move.h * old.b) / unitLength;
  const float size = std::max(place_->fontSize, place.fontSize);
  // At size 12 a move counts when it is more than 8.4 across or 12 along; at the start of a
  // sequence 2.4 along is enough.
  const bool standsApart =
      across > kLeastLineMove * size || along > (startsSequence ? kLeastLeapBetweenSequences : kLeastLeap) * size;
  // A hyphen at the end of a line thus keeps the two parts of its word together.
  return standsApart && !NeedsNoGap(lastUnit_) && !NeedsNoGap(unit);
}

std::optional<FloatPoint> SourcePen::Position() const {
  if (!place_) return std::nullopt;
  return FloatMatrixTransform(place_->toPage, advanced_, 0);
}

std::optional<std::array<FloatPoint, 2>> SourcePen::Positions(const std::array<float, 2>& lifts) const {
  const std::optional<FloatPoint> at = Position();
  if (!at) return std::nullopt;
  std::array<FloatPoint, 2> lifted{*at, *at};
  // Without a length there is no direction to move in, so both points stay at the pen.
  if (uprightLength_ == 0) return lifted;
  for (size_t i = 0; i < lifts.size(); ++i) {
    lifted[i].h += lifts[i] * place_->toPage.c / uprightLength_;
    lifted[i].v += lifts[i] * place_->toPage.d / uprightLength_;
  }
  return lifted;
}

void SourcePen::MoveTo(const SourcePlace& place) {
  // Asked before `place_` changes: a further string of the same run goes on from the distance
  // reached.
  if (!IsInRun(place.run)) advanced_ = 0;
  place_ = place;
  uprightLength_ = std::hypot(place.toPage.c, place.toPage.d);
}
