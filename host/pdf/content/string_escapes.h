// The escapes of a literal string in content (ISO 32000-1, 7.3.4.2), read alike by each reader of content's syntax.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace host {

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
