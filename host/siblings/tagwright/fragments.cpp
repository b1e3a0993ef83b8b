/*
 * Cuts the page's glyphs, taken in drawing order, into stretches that each lie on one line without
 * a wide gap. FindFragments grows a stretch glyph by glyph, and StandsApart decides where it
 * breaks by comparing the last inked glyph with the next one. FragmentOf then measures the
 * finished range and drops it when it is all blank. Lengths are in ems, so the limits scale with
 * the text.
 */
#include "host/siblings/tagwright/fragments.h"

#include <algorithm>
#include <optional>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"

namespace host::tagwright {
namespace {

// In ems.
constexpr double kWidestWordGap = 0.8;
constexpr double kWidestFormulaGap = 0.5;
constexpr double kHighestFormulaStep = 2;
constexpr double kBodyAscent = 0.7;
constexpr double kBodyDescent = 0.15;

/// The large brackets and signs of a formula leave the baseline, but not the line.
bool GoesOnInFormula(const GlyphPlace& first, const GlyphPlace& second) {
  const double em = std::max(first.size, second.size);
  // The second glyph must start past the middle of the first, so a return to a new line's start
  // does not pass. With both sizes 10, the gap may be 5 and the baselines 20 apart.
  return SameDirection(first.direction, second.direction) && second.start > (first.start + first.end) / 2 &&
         second.start - first.end <= kWidestFormulaGap * em &&
         std::abs(first.baseline - second.baseline) <= kHighestFormulaStep * em;
}

bool StandsApart(const PageContent& content, const Glyph& before, const Glyph& after) {
  if (after.absorbed) return false;
  const GlyphPlace first = content.PlaceOf(before);
  const GlyphPlace second = content.PlaceOf(after);
  // Code is set in fixed pitch, and a formula is not: a name in fixed pitch in the margin is no bracket of the line
  // below it.
  if (GapBetween(first, second) == Gap::kLine)
    return IsCode(content, before) || IsCode(content, after) || !GoesOnInFormula(first, second);
  // Measured both ways, since the next glyph may be drawn to the left; overlapping glyphs give a
  // negative distance.
  const double distance = std::max(second.start - first.end, first.start - second.end);
  // A blank never breaks a stretch by its distance. At size 10 a gap of 8 still joins, a wider one
  // parts.
  return !content.IsBlank(after) && distance > kWidestWordGap * std::max(first.size, second.size);
}

}  // namespace

bool IsCode(const PageContent& content, const Glyph& glyph) {
  const FontFace* face = content.RunOf(glyph).style.face;
  return face != nullptr && face->familyClass == FamilyClass::kMonospace;
}

std::optional<Fragment> FragmentOf(const PageContent& content, uint32_t first, uint32_t end) {
  Fragment fragment{.firstGlyph = first, .endGlyph = end, .bold = true, .monospace = true};
  std::optional<Rect> extent;
  uint32_t longestRun = 0;
  for (uint32_t index = first; index < end; ++index) {
    const Glyph& glyph = content.glyphs[index];
    if (content.IsBlank(glyph)) continue;
    // Only the horizontal extent counts here; the heights are set from the baseline below.
    Extend(extent, {glyph.start, 0, glyph.end, 0});
    const TextRun& run = content.RunOf(glyph);
    fragment.bold = fragment.bold && run.style.bold;
    fragment.monospace = fragment.monospace && IsCode(content, glyph);
    fragment.rightToLeft = fragment.rightToLeft || (glyph.textLength > 0 && IsRightToLeft(content.TextOf(glyph)[0]));
    // Scripts and drop caps are short, so the longest run is the line's own.
    if (const uint32_t length = std::min(run.endGlyph, end) - index; length > longestRun) {
      longestRun = length;
      fragment.baseline = glyph.baseline;
      fragment.size = std::max(run.style.size, 1.0);
    }
  }
  if (!extent) return std::nullopt;
  // Baseline 100 and size 10 give a box from 98.5 to 107, whatever the glyphs' own heights.
  fragment.box = {extent->x0, fragment.baseline - kBodyDescent * fragment.size, extent->x1,
                  fragment.baseline + kBodyAscent * fragment.size};
  return fragment;
}

std::vector<Fragment> FindFragments(const PageContent& content, const Rect& visible, Scope scope) {
  const auto counts = [&](const Glyph& glyph) {
    return InScope(content.RunOf(glyph).marking, scope) && ContainsCentre(visible, content.BoxOf(glyph));
  };
  std::vector<Fragment> fragments;
  const auto count = static_cast<uint32_t>(content.glyphs.size());
  // The glyph that ended one stretch is tried as the start of the next, so none is skipped.
  for (uint32_t first = 0, end = 1; first < count; first = end++) {
    const Glyph* inked = &content.glyphs[first];
    if (!counts(*inked)) continue;
    for (; end < count && counts(content.glyphs[end]) && !StandsApart(content, *inked, content.glyphs[end]); ++end) {
      // Blanks do not move the reference, so the gap across a run of spaces is measured whole.
      if (!content.IsBlank(content.glyphs[end])) inked = &content.glyphs[end];
    }
    if (const std::optional<Fragment> fragment = FragmentOf(content, first, end)) fragments.push_back(*fragment);
  }
  return fragments;
}

}  // namespace host::tagwright
