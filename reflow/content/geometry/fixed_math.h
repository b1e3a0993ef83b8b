// Sums and conversions of 16.16 numbers that saturate, as the host's products do.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sdk/types.h"

/// A raw 16.16 value that was computed in 64 bits.
constexpr KSFixed SaturateFixed(int64_t raw) {
  return static_cast<KSFixed>(std::clamp<int64_t>(raw, kFixedMin, kFixedMax));
}

constexpr KSFixed IntToFixed(int32_t value) { return SaturateFixed(int64_t{value} * kFixedOne); }
constexpr KSFixed FixedAdd(KSFixed a, KSFixed b) { return SaturateFixed(int64_t{a} + b); }
constexpr KSFixed FixedSub(KSFixed a, KSFixed b) { return SaturateFixed(int64_t{a} - b); }
constexpr KSFixed FixedNegate(KSFixed value) { return FixedSub(0, value); }
constexpr KSFixed FixedAbs(KSFixed value) { return value < 0 ? FixedNegate(value) : value; }

/// Whether the two differ by less than `tolerance`.
constexpr bool IsSloppyEqual(KSFixed a, KSFixed b, KSFixed tolerance) { return FixedAbs(FixedSub(a, b)) < tolerance; }
