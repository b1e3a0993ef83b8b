/*
 * Finds out whether a node's page is turned by a quarter and, if so, whether its text runs
 * vertically. CheckPageRotate reads the page's angle and has CheckTextOrientation project the
 * blocks onto both axes, where one column with many rows means vertical text. The answer is kept
 * in the shared context, while UprightSize merely swaps the sides of a box.
 */
#include "export/features/pages/page_rotation.h"

#include "export/core/run/context.h"
#include "export/features/columns/histogram.h"
#include "export/features/pages/page_number.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"
#include "foundation/smart_page.h"
#include "sdk/pd_model.h"

namespace {

/// A stack of more rows than this is vertical text, and so is one with a row for each block, from the second count on.
constexpr int32_t kManyRows = 10;
constexpr int32_t kFewestSeparateRows = 5;

bool IsQuarterTurned(PDDoc doc, int32_t pageNumber) {
  if (doc == nullptr || pageNumber < 0) return false;
  const CSmartPDPage page(doc, pageNumber);
  if (page.get() == nullptr) return false;
  const int32_t angle = PDPageGetRotate(page);
  return angle == 90 || angle == 270;
}

/// The first block of text at or below `node`. Null when it lies too deep in sections.
TrelliNode FirstBlock(TrelliNode node) {
  // A node that is no section is its own first block. Otherwise at most two levels are descended;
  // a section found there gives null.
  if (!HasType(node, {Sect_K, StructTreeRoot_K})) return node;
  TrelliNode block = TrelliNodeGetFirstKid(node);
  if (HasStandardType(block, Sect_K)) block = TrelliNodeGetFirstKid(block);
  return HasStandardType(block, Sect_K) ? nullptr : block;
}

}  // namespace

FixedSize UprightSize(const KSFixedRect& box, TrelliNode node, const RTFContext& ctx) {
  if (IsQuarterTurned(ctx.doc, GetPageNumberUtil(node))) return {RectHeight(box), RectWidth(box)};
  return {RectWidth(box), RectHeight(box)};
}

bool CheckPageRotate(TrelliNode node, RTFContext& ctx) {
  if (node != nullptr) {
    const int32_t pageNumber = GetPageNumberUtil(node);
    // Returns before the reset below, so a node without a page keeps the earlier rotation. A null
    // node does reach the reset.
    if (pageNumber < 0 || ctx.doc == nullptr) return false;
    if (IsQuarterTurned(ctx.doc, pageNumber)) {
      CheckTextOrientation(node, ctx);
      // `rotated` is not set here; MeasureFrame does that once it has this answer.
      return true;
    }
  }
  ctx.rotation.rotated = false;
  ctx.rotation.verticalText = false;
  return false;
}

bool CheckTextOrientation(TrelliNode node, RTFContext& ctx) {
  TrelliNode first = FirstBlock(node);
  // Leaves the earlier `verticalText` in place, as nothing could be measured.
  if (first == nullptr) return false;

  RTFHistogram columns;
  RTFHistogram rows;
  int32_t blocks = 0;
  for (TrelliNode block = first; block != nullptr && OnSamePage(block, first);
       block = TrelliNodeGetNextSibling(block)) {
    // Figures and tables are counted but not projected. Among six blocks with one figure, five
    // separate rows do not equal six, so only the test for many rows can still succeed.
    ++blocks;
    if (HasStandardType(block, Figure_K) || HasStandardType(block, Table_K)) continue;
    const KSFixedRect box = NodeBox(block);
    columns.ProjectRect(box);
    rows.ProjectRect_Y(box);
  }
  // Five paragraphs in five rows pass, four in four do not; eleven rows pass whatever the number
  // of blocks.
  const bool tall = rows.GetSegNumber() > kManyRows || (rows.GetSegNumber() == blocks && blocks >= kFewestSeparateRows);
  return ctx.rotation.verticalText = columns.GetSegNumber() == 1 && tall;
}
