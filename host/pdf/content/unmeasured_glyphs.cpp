#include "host/pdf/content/unmeasured_glyphs.h"

#include "host/pdf/mupdf.h"

// The link (the linker's --wrap) puts `__wrap_fz_bound_glyph` in the place of every call to `fz_bound_glyph` that
// another part of the library makes; the library's own is `__real_fz_bound_glyph`.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" fz_rect __real_fz_bound_glyph(fz_context* context, fz_font* font, int glyph, fz_matrix matrix);
// NOLINTEND(bugprone-reserved-identifier)

namespace host {
namespace {

int gUnmeasured = 0;

}  // namespace

UnmeasuredGlyphs::UnmeasuredGlyphs() { ++gUnmeasured; }
UnmeasuredGlyphs::~UnmeasuredGlyphs() { --gUnmeasured; }

}  // namespace host

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" fz_rect __wrap_fz_bound_glyph(fz_context* context, fz_font* font, int glyph, fz_matrix matrix) {
  if (host::gUnmeasured > 0 && font != nullptr && font->t3procs == nullptr) return fz_empty_rect;
  return __real_fz_bound_glyph(context, font, glyph, matrix);
}
// NOLINTEND(bugprone-reserved-identifier)
