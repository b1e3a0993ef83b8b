// Where structure nodes lie on their page, and how they lie to each other.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/memory/containers.h"
#include "sdk/trelli.h"

class RTFContext;

/// A place on the page in twips, from its top left corner.
struct PageFrame {
  int32_t width = 0;
  int32_t height = 0;
  int32_t x = 0;
  int32_t y = 0;
};

/// `box` under the writer's page matrix. As y then grows downward, its `bottom` is its upper edge.
KSFixedRect BoxFromPageTop(const KSFixedRect& box, const RTFContext& ctx);

/// Takes the left and the upper edge of `placed`, a result of `BoxFromPageTop`, from the node's box on its own page
/// instead. For pages that the first page's matrix does not fit.
void PlaceByOwnPage(KSFixedRect& placed, const KSFixedRect& boxOnPage, const KSFixedRect& pageBox,
                    const RTFContext& ctx);

/// The frame of a list, an item or a table. All zero when the host fails to tell.
PageFrame GetFormartData(TrelliNode node, RTFContext& ctx);

/// The paragraph properties that put a paragraph in the frame. Its height is left to its text.
miString FrameProperties(const PageFrame& frame);

/// The vertical gap to the next sibling in twips, if that follows below the node on the same page.
std::optional<int32_t> GetDistanceToNextSibling(TrelliNode node);

/// Makes the paragraphs at or below `start` that a captioned figure covers write no paragraph of their own. With
/// `walkSiblings`, also those of the siblings that follow `start` on the figure's page.
void CheckOverlappedElements(TrelliNode figure, TrelliNode start, bool walkSiblings, bool captionChecked);
