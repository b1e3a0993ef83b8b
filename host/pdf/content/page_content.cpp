/*
 * Works out upright boxes in a run's own text space, turns them into user space, and joins them
 * into the bounds of the page's visible content.
 */
#include "host/pdf/content/page_content.h"

#include <span>

namespace host {
namespace {

Rect UprightBox(const Glyph& glyph, const TextRun& run) {
  return {glyph.start, glyph.baseline - run.descent, glyph.end, glyph.baseline + run.ascent};
}

}  // namespace

Rect ToUserSpace(const Rect& upright, Point direction) {
  if (direction.x == 1 && direction.y == 0) return upright;
  // Mirroring y inverts the rotation of `ToTextSpace`: with direction (0, 1), the point (5, 0)
  // goes to (0, 5).
  return ToTextSpace({direction.x, -direction.y}).Apply(upright);
}

// The characters are appended, so the offsets that other glyphs hold into `text` stay valid.
void PageContent::SetText(Glyph& glyph, std::u16string_view characters) {
  glyph.textStart = static_cast<uint32_t>(text.size());
  glyph.textLength = static_cast<uint32_t>(characters.size());
  text += characters;
}

std::optional<Rect> PageContent::Bounds() const {
  std::optional<Rect> bounds;
  for (const TextRun& run : runs) {
    std::optional<Rect> upright;
    for (const Glyph& glyph : std::span(glyphs).subspan(run.firstGlyph, run.endGlyph - run.firstGlyph)) {
      if (!IsBlank(glyph)) Extend(upright, UprightBox(glyph, run));
    }
    if (upright) Extend(bounds, ToUserSpace(*upright, run.direction));
  }
  for (const Drawing& drawing : drawings) {
    if (!drawing.white) Extend(bounds, drawing.box);
  }
  return bounds;
}

}  // namespace host
