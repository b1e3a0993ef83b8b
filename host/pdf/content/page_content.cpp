#include "host/pdf/content/page_content.h"

namespace host {

void PageContent::SetText(Glyph& glyph, std::u16string_view characters) {
  glyph.textStart = static_cast<uint32_t>(text.size());
  glyph.textLength = static_cast<uint32_t>(characters.size());
  text += characters;
}

GlyphPlace PageContent::PlaceOf(const Glyph& glyph) const {
  const TextRun& run = RunOf(glyph);
  return {run.direction, glyph.start, glyph.end, glyph.baseline, run.style.size};
}

Rect PageContent::BoxOf(const Glyph& glyph) const {
  const TextRun& run = RunOf(glyph);
  const Rect upright{glyph.start, glyph.baseline - run.descent, glyph.end, glyph.baseline + run.ascent};
  if (run.direction.x == 1 && run.direction.y == 0) return upright;
  return ToTextSpace({run.direction.x, -run.direction.y}).Apply(upright);
}

std::optional<Rect> PageContent::Bounds() const {
  std::optional<Rect> bounds;
  for (const Glyph& glyph : glyphs) {
    if (!IsBlank(glyph)) Extend(bounds, BoxOf(glyph));
  }
  for (const Drawing& drawing : drawings) {
    if (!drawing.white) Extend(bounds, drawing.box);
  }
  return bounds;
}

}  // namespace host
