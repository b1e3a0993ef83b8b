// Pages that are turned by a quarter, and the direction of their text.
#pragma once

#include "sdk/trelli.h"

class RTFContext;

/// A width and a height.
struct FixedSize {
  KSFixed width = 0;
  KSFixed height = 0;
};

/// The size of `box` as the page of `node` is shown, that is with the page's rotation.
FixedSize UprightSize(const KSFixedRect& box, TrelliNode node, const RTFContext& ctx);

/// Whether the node's page is turned by 90 or 270 degrees. If it is, the context learns the direction of its text; if
/// not, the context forgets the rotation. A node without a page changes nothing.
bool CheckPageRotate(TrelliNode node, RTFContext& ctx);

/// Whether the blocks from `node` to the end of its page form one tall stack, which on a turned page is vertical text.
/// The context keeps the answer.
bool CheckTextOrientation(TrelliNode node, RTFContext& ctx);
