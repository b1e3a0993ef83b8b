// Prepares the writer for the page, or the half of a spread, that follows an element.
#pragma once

#include <cstdint>

#include "sdk/trelli.h"

class RTFContext;

/// Looks at what follows `node`, and tells the writer's page state of a break that is due and of the next page's size.
/// False for a null node.
bool CheckPageNumberChange(TrelliNode node, RTFContext& ctx);

/// Records the size of the crop box of the node's page. A node without a page keeps the record that there is. False
/// when no record results.
bool CheckCroppedPage(TrelliNode node, RTFContext& ctx);

/// Switches to writing two-page spreads when `width`, in twips, has wrapped around to below `kSpreadWidthLimit`.
void DoPaperWidth(int32_t width, RTFContext& ctx);
