#include "host/siblings/tagwright/drawn_characters.h"

#include <algorithm>
#include <tuple>

namespace host::tagwright {
namespace {

/// In points: what a stroke without thickness is drawn as.
constexpr double kThinnestStroke = 0.1;

}  // namespace

DrawnCharacters::DrawnCharacters(const PageContent& content, std::span<const Fragment> fragments) {
  for (const Fragment& fragment : fragments) {
    if (!fragment.IsText()) continue;
    for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
      const Glyph& glyph = content.glyphs[index];
      if (content.IsBlank(glyph) || glyph.end <= glyph.start) continue;
      const TextRun& run = content.RunOf(glyph);
      glyphs_.push_back({glyph.baseline, glyph.start, glyph.end, run.style.size, run.descent});
      deepest_ = std::max(deepest_, run.descent);
    }
  }
  std::ranges::sort(glyphs_, {}, [](const Placed& glyph) { return std::tuple(glyph.baseline, glyph.start); });
}

bool DrawnCharacters::Holds(const Rect& rule) const {
  const double thickness = std::max(rule.Height(), kThinnestStroke);
  if (rule.Width() <= thickness) return false;
  // Standing at a baseline: from the depth of the type below it to the stroke's own thickness above it.
  const double lowest = rule.y1 - 2 * thickness;
  const double highest = rule.y0 + deepest_ + thickness;
  auto line = std::ranges::lower_bound(glyphs_, lowest, {}, &Placed::baseline);
  while (line != glyphs_.end() && line->baseline <= highest) {
    const double baseline = line->baseline;
    const auto end = std::ranges::upper_bound(line, glyphs_.end(), baseline, {}, &Placed::baseline);
    // The glyph that the stroke comes after, and the one that it stands before, if any.
    const auto next = std::ranges::lower_bound(line, end, rule.x0, {}, &Placed::start);
    if (next != line) {
      const Placed& before = *(next - 1);
      const bool atBaseline = rule.y0 >= baseline - before.descent - thickness && rule.y1 <= baseline + 2 * thickness;
      const bool afterIt = before.end <= rule.x0 + thickness && rule.x0 - before.end <= rule.Width();
      const bool clearOfNext = next == end || next->start >= rule.x1 - thickness;
      if (atBaseline && afterIt && clearOfNext && rule.Width() <= before.size) return true;
    }
    line = end;
  }
  return false;
}

}  // namespace host::tagwright
