// The encoding of a program in the Compact Font Format.
#pragma once

#include <optional>
#include <string_view>

#include "reflow/content/fonts/glyph_encoding.h"
#include "reflow/content/fonts/programs/cff_font.h"

/// Fills `font`, and gives the encoding of the set's first font with glyphs. Nothing when the program is damaged.
std::optional<GlyphEncoding> ParseCFF1Ex(_t_CFFFont& font, std::string_view program);

/// Fills `font` and walks the whole set, down to the first operator of each glyph. False when it is damaged.
bool ParseCFF1(_t_CFFFont& font, std::string_view program);
