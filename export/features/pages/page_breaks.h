// Prepares the writer for the page, or the half of a spread, that follows an element.
#pragma once

#include <cstdint>

#include "foundation/memory/containers.h"
#include "sdk/trelli.h"

class RTFContext;

/// What moves the paragraph that was just begun with \pard to a new page. With `ownParagraph` the break gets a
/// paragraph ahead of that one, as it must when that one is to stand in a frame.
miString EmitPageBreak(const RTFContext& ctx, bool ownParagraph);

/// Looks at what follows `node`, and tells the writer's page state of a break that is due and of the next page's size.
/// False for a null node.
bool CheckPageNumberChange(TrelliNode node, RTFContext& ctx);

/// Records the size of the crop box of the node's page. A node without a page keeps the record that there is. False
/// when no record results.
bool CheckCroppedPage(TrelliNode node, RTFContext& ctx);

/// Switches to writing two-page spreads when `width`, in twips, has wrapped around to below `kSpreadWidthLimit`.
void DoPaperWidth(int32_t width, RTFContext& ctx);
