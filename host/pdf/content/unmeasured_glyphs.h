// Spares the library's run processor the box of every glyph it shows, while a page is read for its text and drawings.
// Private to this folder.
#pragma once

namespace host {

/// The run processor bounds each glyph, to bound each piece of text for the groups, clips and patterns that it sends
/// to a device. The device that reads a page keeps no group, no pattern and no clip of text, and measures each glyph
/// itself; while one of these lives, a glyph of an outline font has an empty box. A Type 3 glyph is measured still,
/// since measuring it runs its content. Instances nest.
class UnmeasuredGlyphs {
 public:
  UnmeasuredGlyphs();
  UnmeasuredGlyphs(const UnmeasuredGlyphs&) = delete;
  UnmeasuredGlyphs& operator=(const UnmeasuredGlyphs&) = delete;
  ~UnmeasuredGlyphs();
};

}  // namespace host
