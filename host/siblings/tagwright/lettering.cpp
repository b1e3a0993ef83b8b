#include "host/siblings/tagwright/lettering.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "host/siblings/tagwright/drawing_measures.h"

namespace host::tagwright {
namespace {

/// Letters of one line differ in height by their ascenders and descenders, not by more.
constexpr double kMostLetterHeightRatio = 2;

/// A picture no larger than a line of text, as a printer that draws text as pictures draws a glyph.
bool IsGlyphSized(const Drawing& drawing) {
  return drawing.kind == Drawing::Kind::kImage && drawing.box.HasArea() &&
         std::max(drawing.box.Width(), drawing.box.Height()) < kSmallestDiagram;
}

/// Whether two glyph-sized pictures on one line, `left` beginning first, follow each other as letters do: of a like
/// height, no further apart than the taller one is high, and side by side rather than over each other.
bool FollowAsLetters(const Rect& left, const Rect& right) {
  const double lower = std::min(left.Height(), right.Height());
  const double higher = std::max(left.Height(), right.Height());
  return higher <= kMostLetterHeightRatio * lower && right.x0 - left.x1 <= higher &&
         right.x0 - left.x0 >= 0.5 * std::min(left.Width(), right.Width());
}

}  // namespace

std::vector<bool> FindLettering(const PageContent& content, const std::vector<uint32_t>& drawings) {
  std::vector<bool> lettering(content.drawings.size());
  std::vector<uint32_t> glyphs;
  std::ranges::copy_if(drawings, std::back_inserter(glyphs),
                       [&](uint32_t index) { return IsGlyphSized(content.drawings[index]); });
  const auto boxOf = [&](uint32_t index) -> const Rect& { return content.drawings[index].box; };
  std::ranges::sort(glyphs, {}, [&](uint32_t index) { return boxOf(index).y0; });
  for (size_t first = 0; first < glyphs.size();) {
    // A line goes on while each picture stands within half the height of the one before it.
    size_t end = first + 1;
    while (end < glyphs.size()) {
      const Rect& before = boxOf(glyphs[end - 1]);
      const Rect& next = boxOf(glyphs[end]);
      if (next.y0 - before.y0 > 0.5 * std::max(before.Height(), next.Height())) break;
      ++end;
    }
    const std::span line(glyphs.begin() + static_cast<ptrdiff_t>(first), glyphs.begin() + static_cast<ptrdiff_t>(end));
    std::ranges::sort(line, {}, [&](uint32_t index) { return boxOf(index).x0; });
    for (size_t i = 1; i < line.size(); ++i) {
      if (!FollowAsLetters(boxOf(line[i - 1]), boxOf(line[i]))) continue;
      lettering[line[i - 1]] = true;
      lettering[line[i]] = true;
    }
    first = end;
  }
  return lettering;
}

}  // namespace host::tagwright
