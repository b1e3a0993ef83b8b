// Follows the text on the page as it was, to tell where words stand apart without a space character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "reflow/content/geometry/float_matrix.h"

/// Where a string begins on the page as it was.
struct SourcePlace {
  uint32_t run = 0;      ///< Changes with every operator that positions text.
  floatmatrix_s toPage;  ///< From the text space that the last of those set up.
  float fontSize = 0;    ///< On the page.
};

class SourcePen {
 public:
  bool IsInRun(uint32_t run) const { return place_ && place_->run == run; }
  /// How far the text has come from the start of its run, in text space.
  float Advanced() const { return advanced_; }
  /// Where the text has come to on the page as it was; nothing before the first string.
  std::optional<FloatPoint> Position() const;
  /// That place moved along the upright of the glyphs by each of `lifts`, lengths on the page: up them, or down for a
  /// negative one, whichever way the text runs. A glyph's ink reaches from one to the other.
  std::optional<std::array<FloatPoint, 2>> Positions(const std::array<float, 2>& lifts) const;

  /// Whether `unit` at `place` begins a new word although no character says so: the text went on to another line, or
  /// leapt ahead in its own. Between two sequences a small leap is enough, such as that behind the label of a list.
  bool LeavesWordGap(const SourcePlace& place, char16_t unit, bool startsSequence) const;

  void MoveTo(const SourcePlace& place);
  void Advance(float distance) { advanced_ += distance; }
  void Show(char16_t unit) { lastUnit_ = unit; }
  /// What comes next needs no gap before it.
  void Lift() { lastUnit_ = u' '; }

 private:
  std::optional<SourcePlace> place_;
  float uprightLength_ = 0;  ///< Of the place's text space, on the page: the ink of each glyph asks for it.
  float advanced_ = 0;
  char16_t lastUnit_ = u' ';
};
