/*
 * Turns glyphs into reading order where right-to-left text is among them. The glyphs are cut into
 * lines at line gaps; a line with such text is sorted from left to right, then its stretches are
 * reversed according to the direction of each glyph. Other lines keep the order they came in. Each
 * glyph is returned with the gap before it, measured between neighbours on the line rather than in
 * reading order.
 */
#include "host/pdf/content/logical_order.h"

#include <algorithm>

#include "host/pdf/content/characters.h"

namespace host {
namespace {

enum class Direction { kNeutral, kBlank, kLeftToRight, kNumber, kRightToLeft };

/// A glyph of a line.
struct Slot {
  Direction direction = Direction::kNeutral;
  size_t position = 0;  ///< From the left.
};

// The first UTF-16 unit decides for the whole glyph, even where its text is longer.
Direction DirectionOf(const PageContent& content, uint32_t glyph) {
  const std::u16string_view text = content.TextOf(content.glyphs[glyph]);
  if (text.empty()) return Direction::kNeutral;
  if (IsRightToLeft(text[0])) return Direction::kRightToLeft;
  if (IsDigit(text[0])) return Direction::kNumber;
  if (IsSpace(text[0])) return Direction::kBlank;
  return IsLetter(text[0]) ? Direction::kLeftToRight : Direction::kNeutral;
}

/// Reverses a stretch that runs to the left, but for the words and numbers in it that run to the right.
void ReadLeftward(std::span<Slot> slots) {
  // With digits 1 2, a blank and right-to-left letters B A at positions 0 to 4, this gives A B
  // blank 2 1; the loop then turns the number back, for the order 4 3 2 0 1.
  std::ranges::reverse(slots);
  for (size_t first = 0; first < slots.size(); ++first) {
    if (slots[first].direction != Direction::kLeftToRight && slots[first].direction != Direction::kNumber) continue;
    size_t last = first;
    // True once a blank has followed the last word or number glyph. For "34 12" the reversed slots
    // are 2 1 blank 4 3; the blank ends the first stretch, so 12 is read before 34. Words across a
    // blank stay in one stretch.
    bool spaced = false;
    for (size_t next = first; next < slots.size() && slots[next].direction != Direction::kRightToLeft; ++next) {
      // A number behind a blank keeps its place.
      const Direction direction = slots[next].direction;
      if (direction == Direction::kNumber && spaced) break;
      if (direction == Direction::kLeftToRight || direction == Direction::kNumber) last = next;
      spaced = last != next && (spaced || direction == Direction::kBlank);
    }
    std::ranges::reverse(slots.subspan(first, last - first + 1));
    first = last;
  }
}

/// Finds the stretches that run to the left in a line that runs to the right.
void ReadRightward(std::span<Slot> slots) {
  for (size_t first = 0; first < slots.size(); ++first) {
    if (slots[first].direction != Direction::kRightToLeft) continue;
    size_t last = first;
    // Blanks, numbers and neutral glyphs join the stretch only when another right-to-left glyph
    // follows them before a left-to-right one; trailing ones stay outside.
    for (size_t next = first; next < slots.size() && slots[next].direction != Direction::kLeftToRight; ++next) {
      if (slots[next].direction == Direction::kRightToLeft) last = next;
    }
    ReadLeftward(slots.subspan(first, last - first + 1));
    first = last;
  }
}

bool IsFramedByRightToLeft(std::span<const Slot> slots) {
  const auto isLetter = [](const Slot& slot) {
    return slot.direction == Direction::kLeftToRight || slot.direction == Direction::kRightToLeft;
  };
  const auto first = std::ranges::find_if(slots, isLetter);
  // The search from the back is reached only when a letter was found from the front, so it can be
  // dereferenced.
  return first != slots.end() && first->direction == Direction::kRightToLeft &&
         std::find_if(slots.rbegin(), slots.rend(), isLetter)->direction == Direction::kRightToLeft;
}

void AppendLine(const PageContent& content, std::vector<uint32_t> line, bool leftward,
                std::vector<OrderedGlyph>& ordered) {
  const bool mixed = HasRightToLeftText(content, line);
  if (mixed) {
    // Start plus end is twice the middle, which orders as the middle does. Glyphs with the same
    // middle keep their order.
    std::ranges::stable_sort(line, {},
                             [&](uint32_t glyph) { return content.glyphs[glyph].start + content.glyphs[glyph].end; });
  }
  std::vector<Slot> slots;
  slots.reserve(line.size());
  for (const uint32_t glyph : line) slots.push_back({DirectionOf(content, glyph), slots.size()});
  if (mixed) (leftward || IsFramedByRightToLeft(slots) ? ReadLeftward : ReadRightward)(slots);

  const auto gapRightOf = [&](size_t position) {
    return GapBetween(content.PlaceOf(content.glyphs[line[position]]),
                      content.PlaceOf(content.glyphs[line[position + 1]]));
  };
  // `line` must not be empty. Its first glyph is given a line gap, even at the very beginning of
  // the text.
  ordered.push_back({line[slots[0].position], Gap::kLine});
  for (size_t index = 1; index < slots.size(); ++index) {
    // Where the direction turns, the reader skips a stretch, and the gap is at one of its ends.
    const auto [left, right] = std::minmax(slots[index - 1].position, slots[index].position);
    ordered.push_back({line[slots[index].position], std::max(gapRightOf(left), gapRightOf(right - 1))});
  }
}

}  // namespace

bool HasRightToLeftText(const PageContent& content, std::span<const uint32_t> glyphs) {
  return std::ranges::any_of(glyphs, [&](uint32_t index) {
    const Glyph& glyph = content.glyphs[index];
    return content.RunOf(glyph).amidRightToLeft || std::ranges::any_of(content.TextOf(glyph), IsRightToLeft);
  });
}

std::vector<OrderedGlyph> InLogicalOrder(const PageContent& content, std::span<const uint32_t> glyphs) {
  const auto count = [&](Direction direction) {
    return std::ranges::count(glyphs, direction, [&](uint32_t glyph) { return DirectionOf(content, glyph); });
  };
  // Counted over all glyphs, not per line. A tie, even of none, goes to the left, which matters
  // only for lines that are reordered.
  const bool leftward = count(Direction::kRightToLeft) >= count(Direction::kLeftToRight);
  const auto endsLine = [&](uint32_t glyph, uint32_t next) {
    return GapBetween(content.PlaceOf(content.glyphs[glyph]), content.PlaceOf(content.glyphs[next])) == Gap::kLine;
  };

  std::vector<OrderedGlyph> ordered;
  for (auto first = glyphs.begin(); first != glyphs.end();) {
    const auto last = std::adjacent_find(first, glyphs.end(), endsLine);
    // The glyph before the gap belongs to this line, so each line has at least one glyph and the
    // loop advances.
    const auto end = last == glyphs.end() ? last : last + 1;
    AppendLine(content, {first, end}, leftward, ordered);
    first = end;
  }
  return ordered;
}

}  // namespace host
