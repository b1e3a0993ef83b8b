// A bound on the work that the ranges of one font may ask for.
#pragma once

#include <cstddef>

#include "reflow/content/fonts/font_data.h"
#include "reflow/content/fonts/font_error.h"

/// A range of a few bytes can cover every code. A sound font covers each code a few times at most.
class WorkBudget {
 public:
  /// Fails the font when `codeCount` more would be too many.
  void Spend(size_t codeCount) {
    if (codeCount > remaining_) throw FontFailure{FontError::kMalformed};
    remaining_ -= codeCount;
  }

 private:
  size_t remaining_ = 32 * kCompositeCodeCount;
};
