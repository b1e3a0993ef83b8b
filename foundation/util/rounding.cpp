/*
 * Rounds doubles first and then saturates them to 32 bits; to the nearest, 2.5 gives 2 and -2.6
 * gives -3.
 */
#include "foundation/util/rounding.h"

#include <cmath>

int32_t miFloor(double value) { return TruncateToInt32(std::floor(value)); }

int32_t miCeil(double value) { return TruncateToInt32(std::ceil(value)); }

int32_t miRoundToInt(double value) {
  const double whole = std::trunc(value);
  return TruncateToInt32(std::abs(value - whole) > 0.5 ? whole + std::copysign(1.0, value) : whole);
}
