// Doubles as 32-bit integers and as 16.16 numbers. Every conversion saturates, and NaN gives 0.
#pragma once

#include <cstdint>

#include "sdk/entry.h"
#include "sdk/types.h"

/// Truncates toward zero.
constexpr int32_t TruncateToInt32(double value) {
  if (value >= INT32_MAX) return INT32_MAX;
  if (value > INT32_MIN) return static_cast<int32_t>(value);
  return value < 0 ? INT32_MIN : 0;
}

constexpr int32_t SaturateToInt32(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

/// Rounds to single precision, so about seven digits are kept.
constexpr float FixedToFloat(KSFixed value) { return static_cast<float>(static_cast<double>(value) / kFixedOne); }

/// Adds half a step and truncates toward zero, so a negative value comes out one step high.
constexpr KSFixed FloatToFixed(double value) { return TruncateToInt32(value * kFixedOne + 0.5); }

KX_EXPORT int32_t miFloor(double value);
KX_EXPORT int32_t miCeil(double value);
/// Halves go toward zero.
KX_EXPORT int32_t miRoundToInt(double value);
