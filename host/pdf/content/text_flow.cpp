#include "host/pdf/content/text_flow.h"

#include <algorithm>
#include <cmath>

#include "host/pdf/content/characters.h"

namespace host {
namespace {

// In ems.
constexpr double kNarrowGap = 0.14;
constexpr double kWideGap = 0.6;
constexpr double kLineDistance = 0.75;

enum class Direction { kNeutral, kLeftToRight, kNumber, kRightToLeft };

/// A line may break after these without a space.
bool EndsInJoiner(std::u16string_view text) {
  constexpr std::u16string_view kJoiners = u"/\u2013\u2014";
  const bool isJoiner = IsHyphen(text.back()) || kJoiners.find(text.back()) != kJoiners.npos;
  return isJoiner && (text.size() == 1 || !IsSpace(text[text.size() - 2]));
}

Direction DirectionOf(std::u16string_view text) {
  if (text.empty()) return Direction::kNeutral;
  if (IsRightToLeft(text[0])) return Direction::kRightToLeft;
  if (IsDigit(text[0])) return Direction::kNumber;
  return IsLetter(text[0]) ? Direction::kLeftToRight : Direction::kNeutral;
}

/// Puts a line with right-to-left text into logical order, whatever order it was drawn in: UAX #9 backwards, for one
/// level of embedding.
class LineOrderer {
 public:
  LineOrderer(const PageContent& content, std::span<uint32_t> line) : content_(content), line_(line) {}

  void Order(bool rightToLeft) {
    std::ranges::stable_sort(line_, {},
                             [&](uint32_t glyph) { return content_.glyphs[glyph].start + content_.glyphs[glyph].end; });
    if (rightToLeft) {
      std::ranges::reverse(line_);
      ReverseLeftToRight(line_);
      return;
    }
    ForEachStretch(line_, Direction::kRightToLeft, Direction::kLeftToRight, [&](std::span<uint32_t> stretch) {
      std::ranges::reverse(stretch);
      ReverseLeftToRight(stretch);
    });
  }

 private:
  Direction At(uint32_t glyph) const { return DirectionOf(content_.TextOf(content_.glyphs[glyph])); }

  /// Visits each longest stretch that begins and ends in the direction `wanted` and holds nothing of `opposite`.
  template <typename Visit>
  void ForEachStretch(std::span<uint32_t> glyphs, Direction wanted, Direction opposite, Visit visit) const {
    for (size_t first = 0; first < glyphs.size(); ++first) {
      if (At(glyphs[first]) != wanted) continue;
      size_t last = first;
      for (size_t next = first; next < glyphs.size() && At(glyphs[next]) != opposite; ++next) {
        if (At(glyphs[next]) == wanted) last = next;
      }
      visit(glyphs.subspan(first, last - first + 1));
      first = last;
    }
  }

  /// Turns the words and numbers back that run against the right-to-left text around them.
  void ReverseLeftToRight(std::span<uint32_t> glyphs) const {
    const auto runsRight = [&](uint32_t glyph) {
      return At(glyph) == Direction::kLeftToRight || At(glyph) == Direction::kNumber;
    };
    for (size_t first = 0; first < glyphs.size(); ++first) {
      if (!runsRight(glyphs[first])) continue;
      size_t last = first;
      bool spaced = false;
      for (size_t next = first; next < glyphs.size() && At(glyphs[next]) != Direction::kRightToLeft; ++next) {
        // Two numbers with a blank between them each keep their place.
        spaced = spaced || content_.IsBlank(content_.glyphs[glyphs[next]]);
        if (At(glyphs[next]) == Direction::kLeftToRight || (runsRight(glyphs[next]) && !spaced)) {
          last = next;
          spaced = false;
        }
      }
      std::ranges::reverse(glyphs.subspan(first, last - first + 1));
      first = last;
    }
  }

  const PageContent& content_;
  std::span<uint32_t> line_;
};

std::vector<uint32_t> InLogicalOrder(const PageContent& content, std::span<const uint32_t> glyphs) {
  std::vector<uint32_t> ordered(glyphs.begin(), glyphs.end());
  const auto has = [&](Direction direction) {
    return [&content, direction](uint32_t glyph) {
      return DirectionOf(content.TextOf(content.glyphs[glyph])) == direction;
    };
  };
  const bool rightToLeft = std::ranges::count_if(glyphs, has(Direction::kRightToLeft)) >=
                           std::ranges::count_if(glyphs, has(Direction::kLeftToRight));
  for (size_t first = 0, end = 1; first < ordered.size(); ++end) {
    const auto place = [&](size_t index) { return content.PlaceOf(content.glyphs[glyphs[index]]); };
    if (end < ordered.size() && GapBetween(place(end - 1), place(end)) != Gap::kLine) continue;
    const std::span line = std::span(ordered).subspan(first, end - first);
    if (std::ranges::any_of(line, has(Direction::kRightToLeft))) LineOrderer(content, line).Order(rightToLeft);
    first = end;
  }
  return ordered;
}

/// Adds a glyph to the passage. A blank has no style of its own, and no part in a box.
void Append(Passage& passage, const PageContent& content, const Glyph& glyph) {
  const std::u16string_view text = content.TextOf(glyph);
  const GlyphPlace place = content.PlaceOf(glyph);
  const TextStyle& style = content.RunOf(glyph).style;
  std::vector<TextPiece>& pieces = passage.pieces;

  const Gap gap = pieces.empty() || glyph.absorbed ? Gap::kNone : GapBetween(passage.last, place);
  passage.last = place;
  if (pieces.empty()) {
    if (text.empty()) return;
    passage.first = place;
  } else if (gap != Gap::kNone) {
    if (gap == Gap::kLine && content.IsBlank(glyph) && pieces.back().text.ends_with(u' ')) return;
    PrepareToJoin(pieces.back().text, text.empty() ? u"\uFFFD" : text, gap);
  }

  const bool blank = content.IsBlank(glyph);
  if (pieces.empty() || (!text.empty() && !blank && style != pieces.back().style)) {
    pieces.push_back({.text = {}, .style = style, .box = content.BoxOf(glyph)});
  }
  pieces.back().text += text;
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
  if (gap == Gap::kLine && before.ends_with(kSoftHyphen)) {
    before.pop_back();
  } else if (NeedsBlank(before, after, gap)) {
    before += u' ';
  }
}

Passage ReadPassage(const PageContent& content, std::span<const uint32_t> glyphs) {
  const bool mixed = std::ranges::any_of(glyphs, [&](uint32_t glyph) {
    return std::ranges::any_of(content.TextOf(content.glyphs[glyph]), IsRightToLeft);
  });
  const std::vector<uint32_t> reordered = mixed ? InLogicalOrder(content, glyphs) : std::vector<uint32_t>();

  Passage passage;
  for (const uint32_t glyph : mixed ? std::span(reordered) : glyphs) Append(passage, content, content.glyphs[glyph]);
  std::erase_if(passage.pieces, [](const TextPiece& piece) { return piece.text.empty(); });
  return passage;
}

}  // namespace host
