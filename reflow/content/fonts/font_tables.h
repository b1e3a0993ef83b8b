// The published tables of the font library, as tools/generate_font_tables.py derives them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

using GlyphNameList = std::span<const std::string_view>;
using UnicodeValueList = std::span<const std::u16string_view>;

inline constexpr std::string_view kNotDefGlyph = ".notdef";

// Encodings: the glyph of each of the 256 codes. Those of ISO 32000-1, annex D, have "nbspace" and "shy" where it has a
// second "space" and "hyphen".
GlyphNameList WinAnsiEncoding();
GlyphNameList MacRomanEncoding();
GlyphNameList MacExpertEncoding();
GlyphNameList PDFDocEncoding();
GlyphNameList StandardEncoding();
GlyphNameList ExpertEncoding();
GlyphNameList SymbolEncoding();
GlyphNameList ZapfDingbatsEncoding();

// The code of each byte of PDFDocEncoding in another encoding; the bullet's where that lacks the glyph.
std::span<const uint8_t> PDFDocToWinAnsi();
std::span<const uint8_t> PDFDocToMacRoman();
/// The character of each code of WinAnsiEncoding, and U+0095 where it has none.
std::span<const char16_t> WinAnsiCharacters();

// Glyph lists: names in ascending order, and the value of each.
GlyphNameList GNXGlyphNames();
UnicodeValueList GNXStdUVs();
GlyphNameList DingbatGlyphNames();
UnicodeValueList DingbatUVs();

// The Compact Font Format's standard strings, and its ISO, Expert and ExpertSubset charsets.
GlyphNameList CFFStdStrings();
GlyphNameList CFFStdEncs();
GlyphNameList CFFStdEncExps();
GlyphNameList CFFStdEncExpSubs();

// The 258 standard glyphs of the "post" table (ISO/IEC 14496-22), and the value of each.
GlyphNameList WGL4GlyphNames();
UnicodeValueList WGL4UVs();

/// The glyphs that every standard text font has.
GlyphNameList StdLatinGlyphNames();

struct GlyphWidth {
  std::string_view name;
  int16_t width = 0;  ///< In thousandths of text space.
};

// The standard fonts' widths, by ascending name. Each has `kNotDefGlyph`.
std::span<const GlyphWidth> HelveticaWidths();
std::span<const GlyphWidth> HelveticaBoldWidths();
std::span<const GlyphWidth> TimesRomanWidths();
std::span<const GlyphWidth> TimesBoldWidths();
std::span<const GlyphWidth> TimesItalicWidths();
std::span<const GlyphWidth> TimesBoldItalicWidths();
std::span<const GlyphWidth> SymbolWidths();
std::span<const GlyphWidth> ZapfDingbatsWidths();
