/*
 * Looks at what follows an element and notes in the shared page state whether a break is due,
 * whether a spread is being written and which crop size applies. CheckPageNumberChange examines
 * the next sibling or, for a last child, the sibling after its parent. DoPaperWidth sets the split
 * position, and a value above zero switches on the tests for the right half of a spread.
 * EmitPageBreak supplies the markup for the break itself.
 */
#include "export/features/pages/page_breaks.h"

#include <cstdlib>

#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/core/writer/markup.h"
#include "export/features/pages/page_number.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"
#include "foundation/smart_page.h"
#include "sdk/pd_model.h"

namespace {

/// How far right of the middle of a spread its right half begins, in twips.
constexpr int32_t kSplitAllowance = 2000;

void ForgetCroppedPage(PageState& page) {
  page.cropped = false;
  page.croppedHeight = 0;
  page.croppedWidth = 0;
}

void TakePageSizeOf(TrelliNode node, RTFContext& ctx) {
  // A failed lookup leaves the old record untouched, so it has to be cleared here, or the size of
  // an earlier page would be applied to this one.
  if (!CheckCroppedPage(node, ctx)) ForgetCroppedPage(ctx.server.page);
}

void BreakSpread(PageState& page) {
  page.spread = true;
  page.breakDue = true;
}

bool IsOnCurrentPage(TrelliNode node, const PageState& page) { return GetPageNumberUtil(node) == page.current; }

bool BeginsInRightHalf(TrelliNode node, const PageState& page) {
  return KSFixedToTwips(NodeBox(node).left) > page.splitPosition;
}

/// A paragraph notices a new page by itself; a list has to be told.
void PrepareNextPage(TrelliNode next, RTFContext& ctx) {
  TakePageSizeOf(next, ctx);
  if (HasStandardType(next, L_K)) ctx.server.page.breakDue = true;
}

void LookAtSibling(TrelliNode node, TrelliNode next, RTFContext& ctx) {
  PageState& page = ctx.server.page;
  const bool inSpread = page.splitPosition > 0;
  if (!IsOnCurrentPage(next, page)) {
    PrepareNextPage(next, ctx);
    if (inSpread) BreakSpread(page);
  } else if (inSpread && BeginsInRightHalf(next, page)) {
    page.spread = true;
    // The break is due only when the node itself ends left of the split, that is at the step from
    // the left half to the right. Two neighbours that are both in the right half cause none.
    if (std::abs(KSFixedToTwips(NodeBox(node).right)) < page.splitPosition) page.breakDue = true;
  }
}

/// For a node that ends its parent.
void LookBeyondParent(TrelliNode node, RTFContext& ctx) {
  if (!HasType(node, {Figure_K, Table_K, List_K, L_K, TOC_K})) return;
  PageState& page = ctx.server.page;
  TrelliNode parent = TrelliNodeGetParent(node);
  TrelliNode next = parent != nullptr ? TrelliNodeGetNextSibling(parent) : nullptr;
  if (HasType(node, {Figure_K})) {
    // Also covers a figure without a parent, so the parent is known to exist below.
    if (next == nullptr) return ForgetCroppedPage(page);
    const bool inText = IsParagraphOrHeading(parent) || HasType(parent, {TH_K, TD_K, LI_K});
    // A figure inside running text, with more to come on the same page, changes neither the crop
    // record nor the break.
    if (inText && IsOnCurrentPage(next, page)) return;
  }

  // Records the node's own page first; PrepareNextPage replaces it if the text goes on to another
  // page outside a spread.
  TakePageSizeOf(node, ctx);
  if (next == nullptr) return;
  if (page.splitPosition > 0) {
    if (!IsOnCurrentPage(next, page) || BeginsInRightHalf(next, page)) BreakSpread(page);
  } else if (!IsOnCurrentPage(next, page)) {
    PrepareNextPage(next, ctx);
  }
}

}  // namespace

miString EmitPageBreak(const RTFContext& ctx, bool ownParagraph) {
  // A frame lies on the page of the next paragraph outside a frame, so the last ones need one ahead of the break.
  return Markup(ctx.server.Reader().FollowsFrame() ? "\\par\\pard" : "", "\\pagebb", ownParagraph ? "\\par\\pard" : "");
}

bool CheckPageNumberChange(TrelliNode node, RTFContext& ctx) {
  if (node == nullptr) return false;
  if (TrelliNode next = TrelliNodeGetNextSibling(node)) {
    LookAtSibling(node, next, ctx);
  } else {
    LookBeyondParent(node, ctx);
  }
  return true;
}

bool CheckCroppedPage(TrelliNode node, RTFContext& ctx) {
  if (node == nullptr || ctx.doc == nullptr) return false;
  PageState& state = ctx.server.page;
  const int32_t pageNumber = GetPageNumberUtil(node);
  // A page number of -1 keeps the record and reports whether there is one. Other negative numbers
  // report false, upon which TakePageSizeOf clears it.
  if (pageNumber < 0) return pageNumber == -1 && state.cropped;

  const CSmartPDPage page(ctx.doc, pageNumber);
  if (page.get() == nullptr) return false;
  KSFixedRect contentBox;
  KSFixedRect cropBox;
  PDPageGetBBox(page, &contentBox);
  PDPageGetCropBox(page, &cropBox);
  // Both boxes must have an area before anything is stored, so a failure leaves the state as it
  // was. The content box serves for this test alone.
  if (!IsBBoxValid(&contentBox) || !IsBBoxValid(&cropBox)) return false;

  state.cropped = true;
  state.croppedHeight = CKSFixedSub(cropBox.top, cropBox.bottom);
  state.croppedWidth = CKSFixedSub(cropBox.right, cropBox.left);
  return true;
}

void DoPaperWidth(int32_t width, RTFContext& ctx) {
  if (width >= kSpreadWidthLimit) return;
  BreakSpread(ctx.server.page);
  // The width is negative when it has wrapped, so the sign is turned: if -30000 is below the
  // limit, the split lies at 15000 + 2000 = 17000 twips.
  ctx.server.page.splitPosition = -(width / 2) + kSplitAllowance;
}
