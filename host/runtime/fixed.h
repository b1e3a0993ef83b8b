// 16.16 numbers.
#pragma once

#include "sdk/types.h"

namespace host {

/// Rounds to nearest and saturates. NaN gives 0.
KSFixed ToFixed(double value);

constexpr double ToDouble(KSFixed value) { return static_cast<double>(value) / kFixedOne; }

}  // namespace host
