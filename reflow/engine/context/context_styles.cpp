// The styles of the current paragraph and text run.
#include "reflow/content/geometry/fixed_matrix.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/structure/ls_element.h"
#include "sdk/kest_support.h"

namespace {

using EdgeTest = bool (*)(MoxObj element, MoxObj parent);
using SpaceGetter = std::optional<KSFixed> (LayoutStyleRec::*)(MoxObj element) const;

/// The space of the blocks that begin, or end, with the first element of `lineage`.
KSFixed SpaceOfAncestors(const miVector<MoxObj>& lineage, const ReflowRoleMapRec& roleMap, const LayoutStyleRec& style,
                         EdgeTest isAtEdge, SpaceGetter spaceOf) {
  KSFixed sum = 0;
  // Level 0 is the element itself. The climb goes on while each element is the first, or last, kid
  // of its parent. Take a P that is first in a Div, which is first in a Sect, which is second in
  // its parent: spaces of 6 for the Div and 10 for the Sect give 16, and the climb stops there. An
  // ancestor that is not a block adds nothing but does not end it.
  for (size_t level = 1; level < lineage.size() && isAtEdge(lineage[level - 1], lineage[level]); ++level) {
    if (ReflowRoleMapRec::IsRoleBLSE(roleMap.GetPrimitiveRole(LSElement_GetSubtype(lineage[level])))) {
      sum = FixedAdd(sum, (style.*spaceOf)(lineage[level]).value_or(0));
    }
  }
  return sum;
}

}  // namespace

// Only one paragraph is kept. The reference is to a member, so a later call for another element
// changes what it refers to.
const LayoutStyleRec& ContextRec::GetParaStyle(MoxObj element) {
  if (RecentParaIs(element)) return paraStyle_;
  LayoutStyleRec style(element, classMap);
  const miVector<MoxObj> lineage = LSElement_MeAndAncestors(element);
  style.spaceBeforeSum =
      FixedAdd(style.spaceBefore, SpaceOfAncestors(lineage, roleMap, style, &LSElement_IsFirstKidOf,
                                                   &LayoutStyleRec::GetLayoutAttributesAC_SpaceBefore));
  style.spaceAfterSum = FixedAdd(style.spaceAfter, SpaceOfAncestors(lineage, roleMap, style, &LSElement_IsLastKidOf,
                                                                    &LayoutStyleRec::GetLayoutAttributesAC_SpaceAfter));
  // Set together once the style is complete, so a raise above leaves the former pair intact.
  recentPara_ = element;
  paraStyle_ = std::move(style);
  return paraStyle_;
}

LayoutStyleRec ContextRec::AdjustStyle(LayoutStyleRec style) const {
  // A column whose right edge lies left of its left edge counts as having no width. The style is a
  // copy, so the stored paragraph keeps its own indents.
  style.Adjust(std::max(RectWidth(reloc.column), 0), control.startMarginPercent, control.endMarginPercent);
  return style;
}

void ContextRec::PushInlineStyle(MoxObj element) {
  inlineStyles.Push(RecentParaIs(element) ? paraStyle_ : LayoutStyleRec(element, classMap));
}

KSFixed ContextRec::Calculate_5406_BaselineShift() const {
  // An active annotation implies a ruby, since both are cleared together.
  return FixedAdd(inlineStyles.BaselineShift(), ruby_.annotActive ? ruby_.ruby->GetRubyAnnotBaselineShift() : 0);
}

KSFixed ContextRec::Calculate_5406_LineHeight_Of_Fragment() const {
  const gs_s& state = tokens.GraphicsState();
  const KSFixed typeSize = KSDoubleToFixed(KSFixedToDouble(state.fontSize) * fonts.Em());
  const KSFixed size = ScaleFactorFromMatrices(typeSize, state.ctm, tokens.TextParams().textMatrix);
  // The usual height is the scaled type size and a fifth more: 10 gives 12. It counts only where
  // the styles set no height of their own.
  return inlineStyles.LineHeight(FixedAdd(size, size / 5));
}
