// The characters of content's syntax (ISO 32000-1, 7.2.2 and 7.3.4), read alike by each reader of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

enum class SyntaxClass : uint8_t { kRegular, kWhite, kDelimiter };

inline constexpr std::array<SyntaxClass, 256> kSyntaxClasses = [] {
  std::array<SyntaxClass, 256> classes{};
  for (const char c : std::string_view("\0\t\n\f\r ", 6)) classes[static_cast<uint8_t>(c)] = SyntaxClass::kWhite;
  for (const char c : std::string_view("()<>[]{}/%")) classes[static_cast<uint8_t>(c)] = SyntaxClass::kDelimiter;
  return classes;
}();

/// How the syntax reads the character; a zero byte is white space.
inline SyntaxClass SyntaxClassOf(char c) { return kSyntaxClasses[static_cast<uint8_t>(c)]; }

/// Moves `at` past white space and comments. A zero byte, white space by the syntax, is one that readers take in ways
/// of their own: it stops there. Whether a byte other than a zero one is left.
inline bool SkipWhiteAndComments(std::string_view in, size_t& at) {
  while (at < in.size() && in[at] != '\0') {
    if (in[at] == '%') {
      while (at < in.size() && in[at] != '\r' && in[at] != '\n') ++at;
    } else if (SyntaxClassOf(in[at]) == SyntaxClass::kWhite) {
      ++at;
    } else {
      return true;
    }
  }
  return false;
}

inline constexpr uint8_t kNotHex = 0xFF;

inline constexpr std::array<uint8_t, 256> kHexValues = [] {
  std::array<uint8_t, 256> values{};
  values.fill(kNotHex);
  for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<uint8_t>(digit);
  for (int digit = 0; digit < 6; ++digit) values['a' + digit] = values['A' + digit] = static_cast<uint8_t>(10 + digit);
  return values;
}();

/// The value of a hex digit, or `kNotHex`.
inline uint8_t HexValueOf(char c) { return kHexValues[static_cast<uint8_t>(c)]; }

/// Reads the escape that follows a backslash at `at` in `in`, which must hold a byte there, and moves `at` past it: the
/// byte that it stands for, or nothing for a backslash before another byte, which readers take in ways of their own.
inline std::optional<char> ReadEscape(std::string_view in, size_t& at) {
  constexpr std::string_view kEscapes = "nrtbf()\\";
  constexpr std::string_view kMeanings = "\n\r\t\b\f()\\";
  const char escaped = in[at++];
  if (const size_t known = kEscapes.find(escaped); known != std::string_view::npos) return kMeanings[known];
  if (escaped < '0' || escaped > '7') return std::nullopt;
  int code = escaped - '0';
  for (int more = 0; more < 2 && at < in.size() && in[at] >= '0' && in[at] <= '7'; ++more)
    code = code * 8 + (in[at++] - '0');
  return static_cast<char>(code);
}

}  // namespace host
