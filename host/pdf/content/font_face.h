// What a font looks like, as far as its name and its descriptor tell.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "host/pdf/object.h"

namespace host {

enum class FamilyClass { kUnknown, kSerif, kSansSerif, kMonospace, kCursive, kSymbol };

struct FontFace {
  std::string name;    ///< Without a subset prefix.
  std::string family;  ///< As a font menu would list it.
  FamilyClass familyClass = FamilyClass::kUnknown;
  bool bold = false;
  bool italic = false;

  auto operator<=>(const FontFace&) const = default;
};

/// Describes a font dictionary.
FontFace DescribeFont(Object font);

}  // namespace host
