// The style of a span of rich text (ISO 32000-1, table 225).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/types.h"

namespace host {

struct SpanStyle {
  static constexpr int kBoldWeight = 700;

  /// Takes over what it knows of a list of CSS declarations.
  void Apply(std::string_view declarations);
  /// Puts the entries that a span's cabinet has beside its text.
  void PutInto(KSCab span) const;

  std::vector<std::string> families;
  double size = 0;  ///< In points; 0 when it is not given.
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int rise = 0;       ///< Above 0 for a superscript, below for a subscript.
  int alignment = 0;  ///< Left, centre, right or justified, from 0.
  std::optional<std::array<double, 3>> color;
  std::string variant = "normal";
  std::string stretch = "normal";
  std::string href;
};

}  // namespace host
