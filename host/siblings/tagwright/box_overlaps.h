// Whether two sets of boxes overlap, in about n log n.
#pragma once

#include <vector>

#include "host/pdf/geometry.h"

namespace host::tagwright {

/// Whether a box of `some` and one of `others` share more than an edge: their insides meet, or a box of `some` without
/// width or height runs through the inside of one of `others`, as a line through text does. Each of `others` has both.
bool AnyOverlap(const std::vector<Rect>& some, const std::vector<Rect>& others);

}  // namespace host::tagwright
