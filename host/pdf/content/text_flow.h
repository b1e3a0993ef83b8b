// From glyphs to running text: gaps between words, ends of lines, and the order of right-to-left text.
#pragma once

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

Gap GapBetween(const GlyphPlace& before, const GlyphPlace& after);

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

struct Passage {
  std::vector<TextPiece> pieces;  ///< None is empty.
  GlyphPlace first;
  GlyphPlace last;
  /// For each line that it is on, in order, the place of its largest glyph: raised and lowered glyphs leave the
  /// line's baseline where its text stands.
  std::vector<GlyphPlace> lines;
};

/// The text of these glyphs of `content`, in logical order and without line breaks.
Passage ReadPassage(const PageContent& content, std::span<const uint32_t> glyphs);

}  // namespace host
