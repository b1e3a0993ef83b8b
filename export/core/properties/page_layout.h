// The rules for page sizes and margins that the document's header and its sections share. Lengths are in twips.
#pragma once

#include <cstdint>

#include "sdk/types.h"

/// The side margins of a spread.
inline constexpr int32_t kStandardMargin = 1440;

/// From one edge to the other, or a fixed margin where content reaches the edge of the page.
int32_t MarginBetween(KSFixed from, KSFixed to);

/// Whether a page of this size is written as a spread of two pages.
bool IsSpread(const KSFixedRect& pageBox);
