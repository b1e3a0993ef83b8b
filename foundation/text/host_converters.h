// The host's converters between Unicode and other encodings.
#pragma once

#include <string_view>

#include "foundation/errors/guard.h"
#include "foundation/memory/containers.h"
#include "sdk/core_tool.h"

/// Imports their table, unless that was done before. False when the host has none.
bool HasConverters();

/// Runs `KSEncodedToUnicode` or `KSUnicodeToEncoded` over all of `input`.
template <typename Converter>
miString RunConverter(const Converter& converter, KSEncoding encoding, std::string_view input,
                      KSBool* lossy = nullptr) {
  return miGuarded([&] {
    const auto length = static_cast<int32_t>(input.size());
    const int32_t size = converter(encoding, input.data(), length, nullptr, 0, nullptr);
    miString output(static_cast<size_t>(size), '\0');
    converter(encoding, input.data(), length, output.data(), size + 1, lossy);
    return output;
  });
}
