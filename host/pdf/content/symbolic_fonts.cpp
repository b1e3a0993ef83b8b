#include "host/pdf/content/symbolic_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

#include "host/runtime/ascii.h"

namespace host {
namespace {

/// Longer than any name of the list.
constexpr size_t kLongestGlyphName = 64;

char16_t CharacterOfName(std::string_view name) {
  const std::span<const DingbatName> names = DingbatNames();
  const auto found = std::ranges::lower_bound(names, name, {}, &DingbatName::name);
  return found != names.end() && found->name == name ? found->character : 0;
}

/// In lower case, without the prefix of a subset.
std::string FontNameOf(Object font) {
  constexpr size_t kSubsetPrefixLength = 7;  // Six capitals and a plus sign.
  std::string name = Lowered(font.Get("BaseFont").AsName());
  if (name.size() > kSubsetPrefixLength && name[kSubsetPrefixLength - 1] == '+') name.erase(0, kSubsetPrefixLength);
  return name;
}

}  // namespace

bool IsDingbatFont(Object font) {
  if (font.Get("Subtype").IsName("Type0")) return false;
  const std::string name = FontNameOf(font);
  // The standard name, and those that writers give the same font.
  return name == "zapfdingbats" || name == "dingbats" || name == "itczapfdingbats";
}

bool IsSymbolFont(Object font) {
  // The name of a composite font may have that of its encoding appended; the font that it holds has its own alone.
  if (font.Get("Subtype").IsName("Type0")) font = font.Get("DescendantFonts").At(0);
  std::string name = FontNameOf(font);
  // Some writers add a style after a comma.
  name.erase(std::min(name.find(','), name.size()));
  // The standard name, and that of the font that most systems carry in its place.
  return name == "symbol" || name == "symbolmt";
}

char32_t SymbolCharacterOf(char32_t character) {
  constexpr char32_t kCodesAt = 0xF000;
  constexpr char32_t kFirstCode = ' ';
  const std::span<const char16_t> encoding = SymbolEncoding();
  if (character < kCodesAt + kFirstCode || character >= kCodesAt + encoding.size()) return character;
  const char16_t read = encoding[character - kCodesAt];
  return read != 0 ? read : character;
}

DingbatCodes::DingbatCodes(Object font, const pdf_font_desc& loaded) {
  const auto face = static_cast<FT_Face>(loaded.font->ft_face);
  if (loaded.is_embedded != 0 && face != nullptr && FT_HAS_GLYPH_NAMES(face)) {
    for (int code = 0; code < std::ssize(characters_); ++code) {
      const int glyph = static_cast<size_t>(code) < loaded.cid_to_gid_len ? loaded.cid_to_gid[code] : code;
      std::array<char, kLongestGlyphName> name{};
      if (FT_Get_Glyph_Name(face, glyph, name.data(), name.size()) == 0) {
        characters_[code] = CharacterOfName(name.data());
      }
    }
    return;
  }
  std::ranges::copy(DingbatEncoding(), characters_.begin());
  // ISO 32000-1, 9.6.6.1: each number starts a run of codes, each name takes the next.
  int code = 0;
  for (const Object item : font.Get("Encoding").Get("Differences").Elements()) {
    if (item.IsInteger()) {
      code = item.AsInteger();
    } else if (item.IsName()) {
      if (code >= 0 && code < std::ssize(characters_)) characters_[code] = CharacterOfName(item.AsName());
      ++code;
    }
  }
}

std::optional<char16_t> DingbatCodes::CharacterOf(int code) const {
  if (code < 0 || code >= std::ssize(characters_) || characters_[code] == 0) return std::nullopt;
  return characters_[code];
}

}  // namespace host
