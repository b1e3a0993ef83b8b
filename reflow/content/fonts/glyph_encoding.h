// The glyph that each code of a simple font selects.
#pragma once

#include <string_view>
#include <utility>

#include "reflow/content/fonts/font_data.h"
#include "reflow/content/fonts/font_tables.h"
#include "reflow/content/fonts/glyph_names.h"

/// What the font-program parsers give, and what the font's dictionary then amends.
class GlyphEncoding {
 public:
  /// Every code selects `kNotDefGlyph`.
  GlyphEncoding() : names_(kSimpleCodeCount, miString(kNotDefGlyph)) {}
  /// One of the encodings of the font tables.
  explicit GlyphEncoding(GlyphNameList names) : names_(names.begin(), names.end()) {}

  static bool IsCode(int64_t code) { return code >= 0 && std::cmp_less(code, kSimpleCodeCount); }

  std::string_view NameOf(uint8_t code) const { return names_[code]; }
  /// Drops the name's variant suffix, and ignores a code outside 0 to 255.
  void Set(int64_t code, std::string_view glyphName) {
    if (IsCode(code)) names_[code] = StripVariant(glyphName);
  }

  miVector<miString> TakeNames() && { return std::move(names_); }

 private:
  miVector<miString> names_;
};
