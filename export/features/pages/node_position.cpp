/*
 * Computes where structure nodes lie on the page in twips, how far apart siblings are, and which
 * paragraphs a captioned figure covers. GetFormartData guards MeasureFrame, which tries the
 * writer's page matrix first and falls back to the node's own page for cropped, shifted or turned
 * pages; FrameProperties turns the result into markup. The page state and section offsets come
 * from the shared context, and measuring a turned page also records the rotation there.
 */
#include "export/features/pages/node_position.h"

#include <cstdlib>

#include "export/core/elements/base.h"
#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/columns/histogram.h"
#include "export/features/pages/page_number.h"
#include "export/features/pages/page_rotation.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "sdk/kest_support.h"

namespace {

/// Nodes side by side that together span more twips than this lie in different columns.
constexpr int32_t kColumnJump = 5000;

/// The distance from the top of the page, for a page that lies left of the first page's origin.
KSFixed DepthOnShiftedPage(const KSFixedRect& boxOnPage, const KSFixedRect& pageBox, const RTFContext& ctx) {
  // Widened to 64 bits so that neither the differences nor the doubled offset overflow; the result
  // is then clamped.
  return SaturateToInt32(int64_t{pageBox.bottom} - boxOnPage.bottom - 2 * int64_t{ctx.section.topOffset});
}

PageFrame FrameAt(const KSFixedRect& box, KSFixed x, KSFixed y) {
  return {WidthInTwips(box), HeightInTwips(box), KSFixedToTwips(x), KSFixedToTwips(y)};
}

PageFrame MeasureFrame(TrelliNode node, RTFContext& ctx) {
  const PageState& page = ctx.server.page;
  const KSFixedRect box = NodeBox(node);
  KSFixedRect placed = BoxFromPageTop(box, ctx);
  // The matrix result stands as it is when the box does not end left of the origin and no crop is
  // recorded.
  if (placed.right >= 0 && !page.cropped) return FrameAt(box, placed.left, placed.bottom);

  const KSFixedRect boxOnPage = NodeBoxOnPage(node);
  // Has to be read before PlaceByOwnPage overwrites the bottom edge it tests.
  const bool matrixFits = placed.bottom >= 0 && !page.cropped;
  PlaceByOwnPage(placed, boxOnPage, page.box, ctx);
  if (matrixFits) return FrameAt(box, placed.left, placed.bottom);
  if (!CheckPageRotate(node, ctx)) return FrameAt(boxOnPage, placed.left, placed.bottom);

  ctx.rotation.rotated = true;
  // On a turned page width and height change places, and so do the axes. The top edge used for x
  // is still the one from the matrix, since PlaceByOwnPage replaces only the left and bottom
  // edges.
  return {.width = HeightInTwips(boxOnPage),
          .height = WidthInTwips(boxOnPage),
          .x = ctx.section.pageHeight - KSFixedToTwips(placed.top),
          .y = KSFixedToTwips(placed.left)};
}

bool HasCaption(TrelliNode figure) {
  for (TrelliNode kid : Kids(figure)) {
    if (HasStandardType(kid, Caption_K)) return true;
  }
  return false;
}

void MarkCoveredParagraphs(TrelliNode node, const KSFixedRect& figureBox, int32_t page, int depth) {
  CheckStructureDepth(depth);
  const KSFixedRect box = NodeBox(node);
  // Ends the whole branch: kids of a node that misses the figure are not visited. A node whose box
  // has no area also counts as missing it.
  if (!IntersectRect(&box, &figureBox)) return;
  if (HasStandardType(node, P_K)) {
    if (RTFBaseLSE* paragraph = ElementOf(node)) paragraph->skipOutput = true;
    // Nothing below a paragraph is visited, whether or not an element was found for it.
    return;
  }
  for (TrelliNode kid : Kids(node)) {
    if (GetPageNumberUtil(kid) == page) MarkCoveredParagraphs(kid, figureBox, page, depth + 1);
  }
}

}  // namespace

KSFixedRect BoxFromPageTop(const KSFixedRect& box, const RTFContext& ctx) {
  KSFixedRect placed;
  KSFixedMatrixTransformRect(&placed, &ctx.server.page.matrix, &box);
  return placed;
}

void PlaceByOwnPage(KSFixedRect& placed, const KSFixedRect& boxOnPage, const KSFixedRect& pageBox,
                    const RTFContext& ctx) {
  const PageState& page = ctx.server.page;
  const bool shifted = placed.right < 0;
  placed.left = shifted ? CKSFixedAdd(ctx.section.leftOffset, boxOnPage.left) : boxOnPage.left;
  // A recorded crop height takes precedence, even on a shifted page. With y up, a box top at 700
  // on a crop 800 high lies 100 below the upper edge.
  if (page.cropped && page.croppedHeight > 0) {
    placed.bottom = CKSFixedSub(page.croppedHeight, boxOnPage.top);
  } else {
    placed.bottom = shifted ? DepthOnShiftedPage(boxOnPage, pageBox, ctx) : CKSFixedSub(pageBox.top, boxOnPage.top);
  }
}

PageFrame GetFormartData(TrelliNode node, RTFContext& ctx) {
  PageFrame frame;
  // The frame is assigned only once measuring has finished, so a failure midway leaves it all zero
  // rather than half filled.
  miTry([&] { frame = MeasureFrame(node, ctx); });
  return frame;
}

miString FrameProperties(const PageFrame& frame) {
  return Markup("\\absw", frame.width, "\\phpg\\posx", frame.x, "\\pvpg\\posy", frame.y);
}

std::optional<int32_t> GetDistanceToNextSibling(TrelliNode node) {
  TrelliNode next = TrelliNodeGetNextSibling(node);
  if (next == nullptr || !OnSamePage(node, next)) return std::nullopt;
  const KSFixedRect box = NodeBox(node);
  const KSFixedRect nextBox = NodeBox(next);
  const bool sideBySide = !RTFSegment{box.left, box.right}.Overlaps({nextBox.left, nextBox.right});
  // Boxes without a common horizontal range may be neighbours in a row or the end of one column
  // and the head of the next. A combined height above the limit is taken for the latter, where a
  // gap would mean nothing.
  if (sideBySide && std::abs(TwipsBetween(nextBox.bottom, box.top)) > kColumnJump) return std::nullopt;
  const int32_t distance = TwipsBetween(nextBox.top, box.bottom);
  // Touching or overlapping nodes give nothing, not zero.
  return distance > 0 ? std::optional(distance) : std::nullopt;
}

void CheckOverlappedElements(TrelliNode figure, TrelliNode start, bool walkSiblings, bool captionChecked) {
  // With `captionChecked` the caller vouches for the caption and the search is spared.
  if (figure == nullptr || !(captionChecked || HasCaption(figure))) return;
  const KSFixedRect figureBox = NodeBox(figure);
  const int32_t page = GetPageNumberUtil(figure);
  // Stops at the first sibling on another page, even if a later one were on the figure's page
  // again.
  for (TrelliNode node = start; node != nullptr && GetPageNumberUtil(node) == page;
       node = walkSiblings ? TrelliNodeGetNextSibling(node) : nullptr) {
    MarkCoveredParagraphs(node, figureBox, page, 0);
  }
}
