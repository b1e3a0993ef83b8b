// The characters of the standard dingbat font (ISO 32000-1, 9.6.2.2), whose glyph names are no Unicode names.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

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

/// Whether a simple font dictionary draws with the standard dingbat font or a subset of it.
bool IsDingbatFont(Object font);

/// The characters of a dingbat font without a map to Unicode: its built-in encoding, changed by its /Differences.
class DingbatCodes {
 public:
  explicit DingbatCodes(Object font);

  /// Nothing for a code without a glyph of the list.
  std::optional<char16_t> CharacterOf(int code) const;

 private:
  std::array<char16_t, 256> characters_{};
};

}  // namespace host
