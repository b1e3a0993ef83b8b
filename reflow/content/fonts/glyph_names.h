// The names of fonts and glyphs, and the characters that glyph names stand for.
#pragma once

#include <string_view>

#include "foundation/memory/containers.h"
#include "reflow/content/fonts/unicode_table.h"

/// Without a tag such as "ABCDEF+".
std::string_view StripSubsetPrefix(std::string_view fontName);
/// Without a suffix such as ".sc".
std::string_view StripVariant(std::string_view glyphName);

// Font names from here on have no subset prefix.

bool IsLogoFont(std::string_view fontName);

struct GlyphValue {
  /// At most seven. Of a ligature that is not resolved, those of its first part.
  miBasicString<char16_t> units{kUnknownCharacter};
  bool resolved = false;
};

/// By the glyph lists, else as "uni" with groups of four hexadecimal digits, else as a ligature such as "f_f_i".
GlyphValue GlyphNameToUVs(std::string_view fontName, std::string_view glyphName);
