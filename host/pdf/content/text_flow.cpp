#include "host/pdf/content/text_flow.h"

#include <algorithm>
#include <cmath>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/logical_order.h"

namespace host {
namespace {

// In ems.
constexpr double kNarrowGap = 0.14;
constexpr double kWideGap = 0.6;
constexpr double kLineDistance = 0.75;

/// A line may break after these without a space.
bool EndsInJoiner(std::u16string_view text) {
  constexpr std::u16string_view kJoiners = u"/\u2013\u2014";
  const bool isJoiner = IsHyphen(text.back()) || kJoiners.find(text.back()) != kJoiners.npos;
  return isJoiner && (text.size() == 1 || !IsSpace(text[text.size() - 2]));
}

GlyphPlace WidenedToLine(GlyphPlace place, const PageContent& content, std::span<const uint32_t> glyphs) {
  for (const uint32_t index : glyphs) {
    const GlyphPlace other = content.PlaceOf(content.glyphs[index]);
    if (GapBetween(place, other) == Gap::kLine) continue;
    place.start = std::min(place.start, other.start);
    place.end = std::max(place.end, other.end);
  }
  return place;
}

/// Adds a glyph to the passage. A blank has no style of its own, and no part in a box.
void Append(Passage& passage, const PageContent& content, const Glyph& glyph, Gap gap) {
  const std::u16string_view text = content.TextOf(glyph);
  const GlyphPlace place = content.PlaceOf(glyph);
  const TextStyle& style = content.RunOf(glyph).style;
  std::vector<TextPiece>& pieces = passage.pieces;

  passage.last = place;
  if (pieces.empty() && text.empty()) return;
  const bool blank = content.IsBlank(glyph);
  if (pieces.empty() || gap == Gap::kLine) {
    passage.lines.push_back(place);
  } else if (!blank && place.size > passage.lines.back().size) {
    passage.lines.back() = place;
  }

  if (pieces.empty()) {
    passage.first = place;
  } else if (gap != Gap::kNone && !glyph.absorbed) {
    if (gap == Gap::kLine && blank && pieces.back().text.ends_with(u' ')) return;
    PrepareToJoin(pieces.back().text, text.empty() ? u"\uFFFD" : text, gap);
  }

  if (pieces.empty() || (!text.empty() && !blank && style != pieces.back().style)) {
    pieces.push_back({.text = {}, .style = style, .box = content.BoxOf(glyph)});
  }
  for (const char16_t unit : text) pieces.back().text.push_back(unit);
  if (!blank) pieces.back().box = Union(pieces.back().box, content.BoxOf(glyph));
}

}  // namespace

Gap GapBetween(const GlyphPlace& before, const GlyphPlace& after) {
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

bool NeedsBlank(std::u16string_view before, std::u16string_view after, Gap gap) {
  if (gap == Gap::kNone || before.empty() || after.empty() || IsSpace(before.back()) || IsSpace(after[0])) return false;
  if (gap == Gap::kWide) return true;
  if (IsUnspaced(before.back()) || IsUnspaced(after[0])) return false;
  return gap == Gap::kNarrow || !EndsInJoiner(before);
}

void PrepareToJoin(std::u16string& before, std::u16string_view after, Gap gap) {
  // A browser keeps the soft hyphen, and draws a hyphen behind it.
  const bool shownTwice = before.size() > 1 && before[before.size() - 2] == kSoftHyphen && IsHyphen(before.back());
  if (gap == Gap::kLine && shownTwice) before.pop_back();
  if (gap == Gap::kLine && before.ends_with(kSoftHyphen)) {
    before.pop_back();
  } else if (NeedsBlank(before, after, gap)) {
    before += u' ';
  }
}

Passage ReadPassage(const PageContent& content, std::span<const uint32_t> glyphs) {
  Passage passage;
  if (HasRightToLeftText(content, glyphs)) {
    const std::vector<OrderedGlyph> ordered = InLogicalOrder(content, glyphs);
    for (const auto& [glyph, gap] : ordered) Append(passage, content, content.glyphs[glyph], gap);
    // Such a passage need not begin or end at its edge, where its neighbours touch it.
    passage.first = WidenedToLine(passage.first, content, glyphs);
    passage.last = WidenedToLine(passage.last, content, glyphs);
  } else {
    for (const uint32_t index : glyphs) {
      const Glyph& glyph = content.glyphs[index];
      Append(passage, content, glyph, GapBetween(passage.last, content.PlaceOf(glyph)));
    }
  }
  std::erase_if(passage.pieces, [](const TextPiece& piece) { return piece.text.empty(); });
  return passage;
}

}  // namespace host
