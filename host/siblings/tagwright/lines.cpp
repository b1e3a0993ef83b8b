/*
 * Turns the fragments of a region into lines of text and answers what a line's text suggests about
 * where paragraphs and list items begin and end. LinesOf groups neighbouring fragments, and LineOf
 * merges each group and measures its first word. The tests on a line read nothing but its trimmed
 * text, and are false for an empty one.
 */
#include "host/siblings/tagwright/lines.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"

namespace host::tagwright {
namespace {

/// In ems.
constexpr double kNarrowestCellGap = 2.5;
constexpr size_t kLongestNumbering = 5;

bool IsOneOf(char16_t character, std::u16string_view set) { return set.find(character) != set.npos; }

double FirstWordWidth(const PageContent& content, const Line& line) {
  std::optional<Rect> extent;
  const Glyph* previous = nullptr;
  for (size_t index = 0; index < line.glyphs.size(); ++index) {
    // Text that runs to the left is drawn from its end.
    const Glyph& glyph = content.glyphs[line.glyphs[line.rightToLeft ? line.glyphs.size() - 1 - index : index]];
    const bool blank = content.IsBlank(glyph);
    // A word ends at a blank or, where none is drawn, at a gap. Blanks before the first visible
    // glyph are passed over, as previous is still null.
    if (previous != nullptr && (blank || GapBetween(content.PlaceOf(*previous), content.PlaceOf(glyph)) != Gap::kNone))
      break;
    if (blank) continue;
    Extend(extent, {glyph.start, 0, glyph.end, 0});
    previous = &glyph;
    // A line may end after any such character, but not before punctuation.
    if (glyph.textLength > 0 && IsUnspaced(content.TextOf(glyph)[0])) return extent->Width() + line.size;
  }
  return extent.value_or(Rect{}).Width();
}

// The widest fragment gives the baseline and size, so that a short one beside it, such as a raised
// note mark, does not decide them. At least one fragment is needed, as the widest is read without
// a check.
Line LineOf(const PageContent& content, std::span<const Fragment> fragments) {
  const Fragment& longest =
      *std::ranges::max_element(fragments, {}, [](const Fragment& fragment) { return fragment.box.Width(); });
  Line line{.left = longest.box.x0,
            .right = longest.box.x1,
            .baseline = longest.baseline,
            .size = longest.size,
            .bold = true,
            .code = true};
  const Fragment* previous = nullptr;
  for (const Fragment& fragment : fragments) {
    line.left = std::min(line.left, fragment.box.x0);
    line.right = std::max(line.right, fragment.box.x1);
    line.bold = line.bold && fragment.bold;
    line.code = line.code && fragment.monospace;
    line.rightToLeft = line.rightToLeft || fragment.rightToLeft;
    if (previous != nullptr) {
      // The intersection of boxes that stand apart has a negative width, so its negation is the
      // gap between them. At a size of 10, a gap over 25 makes the line tabular.
      line.tabular = line.tabular || -Intersection(previous->box, fragment.box).Width() > kNarrowestCellGap * line.size;
    }
    previous = &fragment;
    for (uint32_t glyph = fragment.firstGlyph; glyph < fragment.endGlyph; ++glyph) line.glyphs.push_back(glyph);
  }

  std::u16string text;
  for (const TextPiece& piece : ReadPassage(content, line.glyphs).pieces) text += piece.text;
  line.text = Trimmed(text);
  line.firstWordWidth = FirstWordWidth(content, line);
  return line;
}

}  // namespace

bool Line::EndsSentence() const {
  const size_t last = text.find_last_not_of(u")]\"'\u201D\u2019\u00BB\u300D");
  return last != text.npos && IsOneOf(text[last], u".!?:\u3002\uFF01\uFF1F\u061F");
}

bool Line::StartsMidSentence() const {
  return !text.empty() && IsLetter(text[0]) && !IsUppercase(text[0]) && !StartsWithNumbering();
}

bool Line::StartsWithBullet() const {
  return !text.empty() && IsOneOf(text[0], u"\u2022\u2023\u2043\u25A0\u25AA\u25CB\u25CF\u25E6\u27A2\uF0A7");
}

bool Line::StartsWithNumbering() const {
  std::u16string_view label = std::u16string_view(text).substr(0, text.find(u' '));
  if (label == u"-" || label == u"\u2013") return true;
  // The label must end in a mark: 2.1. is numbering, 2.1 is not. The limit counts the marks too,
  // so (iii) just fits.
  if (label.size() < 2 || label.size() > kLongestNumbering || !IsOneOf(label.back(), u".)]")) return false;
  label.remove_suffix(1);
  if (IsOneOf(label[0], u"([")) label.remove_prefix(1);
  // Numbers of sections, such as 2.1, and roman numbers in either case.
  return label.size() == 1 ||
         std::ranges::all_of(label, [](char16_t c) { return IsDigit(c) || IsOneOf(c, u".ivx"); }) ||
         std::ranges::all_of(label, [](char16_t c) { return IsOneOf(c, u"IVX"); });
}

bool Line::EndsInBrokenWord() const {
  const std::u16string_view word = std::u16string_view(text).substr(text.rfind(u' ') + 1);
  // A word such as exam- passes. One with an earlier hyphen, such as well-known-, does not, as its
  // last hyphen may be its own.
  return word.size() >= 3 && IsHyphen(word.back()) && IsLowercase(word[word.size() - 2]) &&
         IsLetter(word[word.size() - 3]) && std::ranges::count_if(word, IsHyphen) == 1;
}

std::vector<Line> LinesOf(const PageContent& content, const Region& region, std::vector<const Fragment*>& placed) {
  std::vector<Line> lines;
  for (auto first = region.begin(); first != region.end();) {
    if (!first->IsText()) {
      placed.push_back(&*first++);
      continue;
    }
    // Fragments are compared with the first of the line and not with their neighbour, so small
    // shifts cannot add up along it.
    const auto end = std::find_if(first + 1, region.end(),
                                  [&](const Fragment& other) { return !other.IsText() || !OnSameLine(*first, other); });
    lines.push_back(LineOf(content, {first, end}));
    // Handing the list over empties it, so that each figure or table goes to one line only.
    lines.back().placedBefore = std::exchange(placed, {});
    first = end;
  }
  return lines;
}

}  // namespace host::tagwright
