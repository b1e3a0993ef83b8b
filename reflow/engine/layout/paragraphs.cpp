/*
 * Leads the column from one paragraph to the next. Para_SwitchFrom sets the last line and leaves
 * the space below it pending; Para_SwitchTo starts a new flow and spends that space. Para_Enter
 * decides whether to go on or to close and switch.
 */
#include "reflow/engine/layout/paragraphs.h"

#include <algorithm>
#include <utility>

#include "reflow/engine/context/context_rec.h"

void Para_SwitchTo(ContextRec& ctx, MoxObj element, const LSKidRec& kid) {
  RelocRec& reloc = ctx.reloc;
  if (MoxObjEqual(element, reloc.flow.paragraph.element)) {
    reloc.flow.paragraph.kid = kid;
    return;
  }
  reloc.MoveToDropCapBottom(kDropCapGap);
  // This replaces the whole flow, so the lines of the old paragraph must be settled by now;
  // Para_Enter does so through Para_Close.
  reloc.flow = {.paragraph = {.element = element,
                              .kid = kid,
                              .style = ctx.AdjustStyle(ctx.GetParaStyle(element)),
                              .onFirstLine = LSElement_FirstLeafKid(element) == kid}};
  if (!reloc.flow.paragraph.onFirstLine || ctx.TableState() != PassState::kNone) return;

  // The spaces between two paragraphs collapse to the larger.
  const KSFixed space = std::max(reloc.pendingSpace, reloc.flow.paragraph.style.spaceBeforeSum);
  if (space > 0) {
    reloc.MoveTopDown(space);
    reloc.pendingSpace = 0;
  }
}

void Para_SwitchFrom(ContextRec& ctx) {
  Settle_AllLines(ctx.reloc);
  Paragraph& paragraph = ctx.reloc.flow.paragraph;
  if (!paragraph.kid.IsNull() && !MoxIsNull(paragraph.element)) {
    // A paragraph that is left before its last kid is only interrupted, and gets no space below
    // it.
    if (LSElement_LastLeafKid(paragraph.element) == paragraph.kid) {
      paragraph.onFirstLine = true;
      if (ctx.TableState() == PassState::kNone) ctx.reloc.pendingSpace = paragraph.style.spaceAfterSum;
    }
    // Otherwise Para_SwitchTo would take the same element for the current paragraph and only
    // change its kid.
    paragraph.element = {};
    paragraph.kid = LSKidRec::Null();
  }
  ctx.reloc.flow.lastFigure = {};
}

void Para_Enter(ContextRec& ctx, MoxObj element, const LSKidRec& kid) {
  if (ctx.RecentParaIs(element) || ctx.IsRubyAnnotActive()) {
    ctx.reloc.flow.paragraph.kid = kid;
    return;
  }
  Para_Close(ctx);
  Para_SwitchTo(ctx, element, kid);
}

void Para_Close(ContextRec& ctx) {
  Para_SwitchFrom(ctx);
  ctx.ClearRecentPara();
}

bool Settle_AllLines(RelocRec& reloc) {
  // The pending word has to join the line before the line's width is tested.
  reloc.IntoThru();
  InlineFlow& flow = reloc.flow;
  flow.needsRecord = true;
  flow.pen.Lift();
  if (flow.line.width == 0) {
    // A soft hyphen that stands alone makes no line.
    reloc.DropHyphen();
    reloc.DiscardQs();
    return false;
  }
  reloc.SettleLine(reloc.afterLastToken, reloc.GetAvailableWidth(flow.paragraph.style), flow.line.inkWidth);
  return true;
}
