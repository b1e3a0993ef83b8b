// The rules for page sizes and margins that the document's header and its sections share. Lengths are in twips.
#pragma once

#include <cstdint>

#include "sdk/types.h"

/// The side margins of a spread; a bottom margin is written only when it is narrower.
inline constexpr int32_t kStandardMargin = 1440;

/// From one edge to the other, or a fixed margin where content reaches the edge of the page.
int32_t MarginBetween(KSFixed from, KSFixed to);
/// A left or right margin: a spread has standard ones.
int32_t SideMarginBetween(KSFixed from, KSFixed to, bool spread);
/// A wider bottom margin is left out, and the reader's default of one inch stands.
bool WritesBottomMargin(int32_t margin);

/// Whether a page of this size is written as a spread of two pages.
bool IsSpread(const KSFixedRect& pageBox);
