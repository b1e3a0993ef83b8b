// The Unicode value of each code of a font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/memory/containers.h"

/// The value of a code whose character is not known.
inline constexpr std::u16string_view kUnknownCharacter = u"\uFFFD";

/// A value is a run of UTF-16 units, and may be empty. Longer runs share one pool, which only grows.
class UnicodeTable {
 public:
  static constexpr size_t kMaxUnits = 255;

  UnicodeTable() = default;
  /// Every code starts as `kUnknownCharacter`.
  explicit UnicodeTable(size_t codeCount) : entries_(codeCount) {}

  size_t size() const { return entries_.size(); }

  /// Valid until the next `Set`. A code outside the table is `kUnknownCharacter`.
  std::u16string_view Get(size_t code) const;
  /// Cuts the value to `kMaxUnits`, and ignores a code outside the table. False, with nothing changed, when the pool
  /// has reached its limit. `units` must not come from this table.
  bool Set(size_t code, std::u16string_view units);

 private:
  struct Value {
    uint8_t count = 1;
    char16_t single = kUnknownCharacter.front();  ///< When `count` is 1.
    uint32_t poolIndex = 0;                       ///< When it is more.
  };

  miVector<Value> entries_;
  miVector<char16_t> pool_;
};
