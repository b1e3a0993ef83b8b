// Composes RTF control words and XML markup from texts and integers, whatever the locale.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "foundation/memory/containers.h"

void AppendDecimal(miString& out, int64_t value);

/// Appends each part in turn: a text or a character as it is, an integer in decimal.
template <typename... Parts>
void AppendMarkup(miString& out, const Parts&... parts) {
  const auto append = [&out]<typename Part>(const Part& part) {
    if constexpr (std::integral<Part> && !std::same_as<Part, char>) {
      AppendDecimal(out, static_cast<int64_t>(part));
    } else {
      out += part;
    }
  };
  (append(parts), ...);
}

/// `Markup("\\fs", 24, "\\b")` is `\fs24\b`.
template <typename... Parts>
miString Markup(const Parts&... parts) {
  miString out;
  AppendMarkup(out, parts...);
  return out;
}
