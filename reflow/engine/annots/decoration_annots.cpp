/*
 * Moves or hides the annotations of a page whose crop box changes. HandleDecorationAnnots finds an
 * action through the top of the Parent chain and the subtype table, records the undo, and then
 * changes the hidden flag, the rectangle or both. A saved Rect entry exempts an annotation, so
 * whatever saves those has to run earlier.
 */
#include "reflow/engine/annots/decoration_annots.h"

#include <algorithm>
#include <string_view>

#include "foundation/atoms.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/annots/page_annots.h"
#include "reflow/engine/undo/page_undo.h"
#include "reflow/engine/undo/saved_entries.h"
#include "sdk/core.h"
#include "sdk/kest_support.h"
#include "sdk/pd_model.h"

namespace {

struct SubtypeAction {
  std::string_view subtype;
  AnnotAction action;
};

using enum AnnotAction;
constexpr SubtypeAction kActions[] = {
    {"Text", kMove},
    {"Link", kHide},
    {"FreeText", kMove},
    {"Line", kMove},
    {"Square", kHide},
    {"Circle", kMove},
    {"Polygon", kMove},
    {"PolyLine", kMove},
    {"Highlight", kHide},
    {"Underline", kHide},
    {"Squiggly", kHide},
    {"StrikeOut", kHide},
    {"Stamp", kMove},
    {"Caret", kHideAndRemove},
    {"Ink", kMove},
    {"Popup", kMove},
    {"FileAttachment", kMove},
    {"Sound", kMove},
    {"Movie", kMove},
    {"Widget", kHideAndRemove},
    {"Screen", kMove},
    {"PrinterMark", kHideAndRemove},
    {"TrapNet", kHideAndRemove},
};

constexpr KSFixed kOutOfSight = IntToFixed(-1000);

// A Popup without a Parent gets its own row, kMove, but one whose Parent is a Highlight is hidden
// along with it.
MoxObj TopOfParentChain(MoxObj annot) {
  constexpr int kMaxLength = 64;  // Ends a cycle.
  for (int length = 0; length < kMaxLength; ++length) {
    const auto parent = MoxDictGetDict(annot, Parent_K);
    if (!parent) break;
    annot = *parent;
  }
  return annot;
}

/// Takes an offset into one extent to the same share of another.
KSFixed Rescale(KSFixed offset, KSFixed from, KSFixed to) {
  // An offset of 100 in an extent of 400 becomes 50 in one of 200. For an empty extent the offset
  // is kept, which avoids a division by zero.
  return from == 0 ? offset : KSFixedMul(offset, KSFixedDiv(to, from));
}

// The left edge and the top are rescaled, the top as a height above the bottom of the box; width
// and height are put back unscaled. When a box from 0 to 600 shrinks to 300, a left of 120 with a
// width of 50 gives 60 to 110.
KSFixedRect MovedWithLayout(const KSFixedRect& rect, const KSFixedRect& before, const KSFixedRect& after) {
  const KSFixed left =
      FixedAdd(after.left, Rescale(FixedSub(rect.left, before.left), RectWidth(before), RectWidth(after)));
  const KSFixed top =
      FixedAdd(after.bottom, Rescale(FixedSub(rect.top, before.bottom), RectHeight(before), RectHeight(after)));
  return {left, top, FixedAdd(left, RectWidth(rect)), FixedSub(top, RectHeight(rect))};
}

}  // namespace

AnnotAction GetActionForAnnot(MoxObj annot) {
  const std::string_view subtype = KSAtomGetString(MoxDictGetName(annot, Subtype_K).value_or(kNoAtom));
  const auto* row = std::ranges::find(kActions, subtype, &SubtypeAction::subtype);
  return row != std::end(kActions) ? row->action : kLeave;
}

void HandleDecorationAnnots(PDPage page, const KSFixedRect& before, const KSFixedRect& after) {
  const PageAnnots annots(page);
  for (const MoxObj annot : annots.All()) {
    const bool isLaidOut = HasSavedEntry(annot, Rect_K);
    const AnnotAction action = isLaidOut ? kLeave : GetActionForAnnot(TopOfParentChain(annot));
    if (action == kLeave) continue;

    AddUndo(PDPageGetMoxObj(page), annot);
    const auto rect = MoxDictGetBBox(annot, Rect_K);
    // Without a readable Rect only kHide has an effect; the other two actions need the rectangle.
    if (action == kHide) {
      SetAnnotHiddenFlag(annot);
    } else if (rect && action == kMove) {
      SetAnnotRect(annot, MovedWithLayout(*rect, before, after));
    } else if (rect) {
      SetAnnotHiddenFlag(annot);
      SetAnnotRect(annot, {kOutOfSight, rect->top, kOutOfSight, rect->bottom});
    }
  }
}
