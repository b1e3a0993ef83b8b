// The operators of a content stream (ISO 32000-1, annex A).
#pragma once

#include <cstdint>
#include <string_view>

enum class OperatorClass : uint8_t {
  kUnknown,
  kOther,
  kState,          ///< Sets the graphics or text state, and paints nothing.
  kPath,           ///< Adds to the path under construction.
  kClosePath,      ///< "h", which counts both as constructing and as painting.
  kPaint,          ///< Paints, clips or ends a path.
  kCompatibility,  ///< "BX" and "EX".
};

struct OperatorTraits {
  OperatorClass kind = OperatorClass::kUnknown;
  uint8_t pathOperands = 0;
};

OperatorTraits TraitsOfOperator(std::string_view name);
inline bool OperatorIsPDF(std::string_view name) { return TraitsOfOperator(name).kind != OperatorClass::kUnknown; }
/// "Tj", "TJ" and the two quotes.
inline bool OperatorShowsText(std::string_view name) {
  return name == "Tj" || name == "TJ" || name == "'" || name == "\"";
}
