// The encoding of a TrueType font program (ISO/IEC 14496-22).
#pragma once

#include <optional>
#include <string_view>

#include "reflow/content/fonts/glyph_encoding.h"

/// The glyphs of codes 0 to 255 by the "cmap" table, named by the "post" table. Nothing unless both can be used.
std::optional<GlyphEncoding> ParseType2Ex(std::string_view program);
