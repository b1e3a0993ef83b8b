// The case of ASCII letters, in which the locale has no say.
#pragma once

#include <string>
#include <string_view>

namespace host {

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

inline std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
  return lowered;
}

inline bool SameWord(std::string_view a, std::string_view b) { return Lowered(a) == Lowered(b); }

}  // namespace host
