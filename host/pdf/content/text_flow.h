// From glyphs to running text: gaps between words, ends of lines, and the order of right-to-left text.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/pdf/content/page_content.h"

namespace host {

/// What lies between two glyphs.
enum class Gap { kNone, kNarrow, kWide, kLine };

inline bool SameDirection(Point a, Point b) { return a.x * b.x + a.y * b.y > 0.99; }

// In ems: glyphs up to kNarrowGap apart touch, up to kWideGap a blank stands between them, and further a tab or a
// column's edge; baselines more than kLineDistance apart are of two lines.
inline constexpr double kNarrowGap = 0.14;
inline constexpr double kWideGap = 0.6;
inline constexpr double kLineDistance = 0.75;

/// Asked of each pair of neighbouring glyphs, and so spelt out here.
inline Gap GapBetween(const GlyphPlace& before, const GlyphPlace& after) {
  const double larger = std::max(before.size, after.size);
  const double smaller = std::min(before.size, after.size);
  if (!SameDirection(before.direction, after.direction)) return Gap::kLine;
  if (std::abs(before.baseline - after.baseline) > kLineDistance * larger) return Gap::kLine;

  // A drop cap keeps a distance of its own size from the rest of its word.
  const double em = larger > 2 * smaller ? larger : smaller;
  const double distance = std::max(after.start - before.end, before.start - after.end);
  if (distance <= kNarrowGap * em) return Gap::kNone;
  return distance <= kWideGap * em ? Gap::kNarrow : Gap::kWide;
}

/// Whether a blank is missing between two texts with `gap` between them.
bool NeedsBlank(std::u16string_view before, std::u16string_view after, Gap gap);
/// Readies `before` for `after` to follow: adds a missing blank, and takes away a soft hyphen at the end of a line.
void PrepareToJoin(std::u16string& before, std::u16string_view after, Gap gap);

/// Text of one style.
struct TextPiece {
  std::u16string text;
  TextStyle style;
  Rect box;
};

/// One line of a passage. Along the direction of writing, where its shown glyphs begin and end, and where its first
/// word ends.
struct PassageLine {
  /// Of its largest glyph: raised and lowered glyphs leave the line's baseline where its text stands.
  GlyphPlace place;
  double start = 0;
  double end = 0;
  double firstWordEnd = 0;
  /// Whether the three above tell where its words stand. Those of right-to-left text are not measured.
  bool isMeasured = false;
  /// Where its text begins, after the blanks that indent it: a piece, and a unit within it.
  size_t piece = 0;
  size_t offset = 0;
  size_t indent = 0;  ///< Blanks of its own that come before its text.
  /// The blank that its type sets: the narrowest one that it shows, or the narrowest gap between two of its words.
  /// 0 where it has neither.
  double blank = 0;
  /// How its type looks: whether all of it is set in a fixed pitch, or in bold, how large its smallest glyph is, and
  /// whether its first glyph is bold.
  bool isFixedPitch = false;
  bool isBold = false;
  double leastSize = 0;
  bool beginsBold = false;
};

struct Passage {
  std::vector<TextPiece> pieces;  ///< None is empty.
  GlyphPlace first;
  GlyphPlace last;
  std::vector<PassageLine> lines;  ///< Each line that it is on, in order.
};

/// The text of these glyphs of `content`, in logical order and without line breaks.
Passage ReadPassage(const PageContent& content, std::span<const uint32_t> glyphs);

}  // namespace host
