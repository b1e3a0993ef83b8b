// The characters of the standard symbolic fonts (ISO 32000-1, 9.6.2.2 and Annex D): the dingbats, whose glyph names
// are no Unicode names, and the Symbol font, whose codes some writers map to private characters.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "host/pdf/mupdf.h"
#include "host/pdf/object.h"

namespace host {

struct DingbatName {
  std::string_view name;
  char16_t character = 0;
};

/// The names of the published dingbat glyph list, in ascending order. Generated.
std::span<const DingbatName> DingbatNames();
/// The character of each of the 256 codes of the font's built-in encoding; 0 where it has none. Generated.
std::span<const char16_t> DingbatEncoding();

/// The character of each of the 256 codes of the Symbol font's built-in encoding; 0 where it has none, or only one
/// of private use. Generated.
std::span<const char16_t> SymbolEncoding();

/// Whether a simple font dictionary draws with the standard dingbat font or a subset of it.
bool IsDingbatFont(Object font);
/// Whether a simple or composite font dictionary draws with the Symbol font or a subset of it.
bool IsSymbolFont(Object font);

/// Some writers map each code of the Symbol font to a private character, the code plus F000. Such a character reads
/// as the font's encoding gives it, unless that gives none; every other character reads as it is.
char32_t SymbolCharacterOf(char32_t character);

/// The characters of a dingbat font without a map to Unicode. An embedded program that names its glyphs says which
/// glyph each code draws, by its own encoding or the one that the dictionary gives; otherwise the standard font's
/// encoding holds, changed by the dictionary's /Differences.
class DingbatCodes {
 public:
  DingbatCodes(Object font, const pdf_font_desc& loaded);

  /// Nothing for a code without a glyph of the list.
  std::optional<char16_t> CharacterOf(int code) const;

 private:
  std::array<char16_t, 256> characters_{};
};

}  // namespace host
