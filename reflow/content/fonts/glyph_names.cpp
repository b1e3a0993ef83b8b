/*
 * Turns glyph names into UTF-16 units. `GlyphNameToUVs` cuts a name at its underscores and looks
 * up each part in the lists for the font, then in the supplement, then as hexadecimal digits after
 * "uni". The first hit wins, so the order of these steps decides the result. The tests on font
 * names compare their start, so a subset prefix must be gone by then.
 */
#include "reflow/content/fonts/glyph_names.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "reflow/content/fonts/font_tables.h"
#include "reflow/content/fonts/private_use.h"

namespace {

using Units = miBasicString<char16_t>;

// Bounds both kinds of long name: a "uni" name loses its further units, while a ligature that
// would exceed it counts as unresolved.
constexpr size_t kMaxUnits = 7;

struct NamedValue {
  std::string_view name;
  std::u16string_view value;
};

constexpr NamedValue kLogoGlyphs[] = {
    {"space", u" "},  {"cb", u"\uF631\uF632\uF633"}, {"b", u"\uF631"}, {"c", u"\uF632\uF633"}, {"d", u"\uF632"},
    {"f", u"\uF633"},
};

constexpr NamedValue kSupplementGlyphs[] = {
    {kNotDefGlyph, kUnknownCharacter}, {"nbspace", u"\u00A0"}, {"shy", u"\u00AD"}, {"blank", u" "}, {"DEL", u"\x7F"},
    {"thinspace", u"\u2009"},          {"orn", u"\u2022"},
};

/// The names of U+0000 to U+001F.
constexpr std::string_view kControlNames[] = {
    "NUL", "STX", "BOT", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT", "LF",  "VT",  "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US",
};

// `names` and `values` run in parallel, and the binary search needs `names` in ascending order.
std::optional<Units> InSortList(GlyphNameList names, UnicodeValueList values, std::string_view name) {
  const auto found = std::ranges::lower_bound(names, name);
  if (found == names.end() || *found != name) return std::nullopt;
  return ReplacePrivateUse(values[found - names.begin()]);
}

std::optional<Units> InUnSortList(std::span<const NamedValue> glyphs, std::string_view name) {
  const auto found = std::ranges::find(glyphs, name, &NamedValue::name);
  // Searched one by one, as these tables are not sorted. The values skip `ReplacePrivateUse`, so
  // the logo's private-use units stay as they are.
  return found == glyphs.end() ? std::nullopt : std::optional(Units(found->value));
}

// A name that the dingbat list lacks is not sought in the general one, whereas a logo font falls
// back to it.
std::optional<Units> InListOfFont(std::string_view fontName, std::string_view name) {
  if (fontName.starts_with("ZapfDingbats")) return InSortList(DingbatGlyphNames(), DingbatUVs(), name);
  if (IsLogoFont(fontName)) {
    if (std::optional<Units> units = InUnSortList(kLogoGlyphs, name)) return units;
  }
  return InSortList(GNXGlyphNames(), GNXStdUVs(), name);
}

// Letters are left out, so a name such as "A" must come from the glyph lists.
bool IsDigitOrPunctuation(char c) { return (c >= '!' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~'); }

std::optional<Units> InSupplement(std::string_view name) {
  if (name.size() == 1 && IsDigitOrPunctuation(name.front())) return Units{static_cast<char16_t>(name.front())};
  const auto* control = std::ranges::find(kControlNames, name);
  // The position in the table is the character: "HT" is at index 9 and gives U+0009.
  if (control != std::end(kControlNames)) return Units{static_cast<char16_t>(control - kControlNames)};
  return InUnSortList(kSupplementGlyphs, name);
}

/// Nothing unless `digits` are one or more groups of four hexadecimal digits.
std::optional<Units> HexToUVs(std::string_view digits) {
  constexpr size_t kDigitsPerUnit = 4;
  if (digits.empty() || digits.size() % kDigitsPerUnit != 0) return std::nullopt;
  Units units;
  for (; !digits.empty(); digits.remove_prefix(kDigitsPerUnit)) {
    const char* const end = digits.data() + kDigitsPerUnit;
    uint16_t unit = 0;
    // Parsing stops at the first character that is no digit, so "00G1" ends early and the whole
    // name is refused.
    if (std::from_chars(digits.data(), end, unit, 16).ptr != end) return std::nullopt;
    // Eight groups give seven units, but the digits of the eighth are still checked.
    if (units.size() < kMaxUnits) units.push_back(unit);
  }
  return units;
}

std::optional<Units> SingleGlyphValue(std::string_view fontName, std::string_view name) {
  if (std::optional<Units> units = InListOfFont(fontName, name)) return units;
  if (std::optional<Units> units = InSupplement(name)) return units;
  return name.starts_with("uni") || name.starts_with("UNI") ? HexToUVs(name.substr(3)) : std::nullopt;
}

/// Takes the first glyph from the front of a name that may be a ligature's.
std::optional<Units> TakeComponent(std::string_view fontName, std::string_view& name) {
  const size_t separator = name.find('_');
  // A final underscore belongs to the part before it, so "_" alone is looked up whole and gives
  // U+005F.
  const bool isLast = separator == std::string_view::npos || separator + 1 == name.size();
  const std::string_view component = isLast ? name : name.substr(0, separator);
  // Emptying the name after the last part is what ends the loop in `GlyphNameToUVs`.
  name = isLast ? std::string_view() : name.substr(separator + 1);
  return SingleGlyphValue(fontName, component);
}

}  // namespace

std::string_view StripSubsetPrefix(std::string_view fontName) {
  constexpr size_t kTagLength = 6;
  return fontName.size() > kTagLength && fontName[kTagLength] == '+' ? fontName.substr(kTagLength + 1) : fontName;
}

std::string_view StripVariant(std::string_view glyphName) {
  const size_t period = glyphName.find('.');
  // A period at either end keeps the name whole, which preserves ".notdef". Without a period,
  // `substr` takes everything; "a.sc" becomes "a".
  return period == 0 || period + 1 == glyphName.size() ? glyphName : glyphName.substr(0, period);
}

bool IsLogoFont(std::string_view fontName) { return fontName.starts_with("TorvaneCorpID-Torvane"); }

GlyphValue GlyphNameToUVs(std::string_view fontName, std::string_view glyphName) {
  const std::optional<Units> first = TakeComponent(fontName, glyphName);
  if (!first) return {};

  Units all = *first;
  while (!glyphName.empty()) {
    const std::optional<Units> next = TakeComponent(fontName, glyphName);
    // One unknown part, or too many units, gives up the ligature and leaves the first part as an
    // approximation.
    if (!next || all.size() + next->size() > kMaxUnits) return {*first, false};
    all += *next;
  }
  return {all, true};
}
