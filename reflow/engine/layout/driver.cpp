/*
 * Routes each tagged sequence by the structure above it. Process_LSE_MCID first settles the table
 * phase, then the ruby phase, and only then lays the content out as a figure or as text. Either
 * phase may send the cursor back to an earlier point; kWentBack is then returned at once, before
 * anything of the sequence is laid out, because it will be read again. Annotations take a shorter
 * path of their own, which looks only for a figure or table above them.
 */
#include "reflow/engine/layout/driver.h"

#include "reflow/content/errors/debug_note.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/illustrations.h"
#include "reflow/engine/layout/paragraphs.h"
#include "reflow/engine/structure/ls_element.h"
#include "reflow/engine/text/text_object.h"
#include "reflow/engine/text/text_run.h"

namespace {

/// Ends the table or ruby that the sequence is no part of, and starts `table` when it is new.
Reading RunTablePhase(ContextRec& ctx, const RoleMatch& table, int32_t textObjectStart) {
  if (table && ctx.IsSameTable(table.element)) return Reading::kGoesOn;
  if (!table && ctx.TableState() == PassState::kNone) return Reading::kGoesOn;
  if (ctx.FinishTableOrRubyProcessing() == Reading::kWentBack) return Reading::kWentBack;
  // With table reflow off no scan starts, and LayOutContent then takes the table as a figure if no
  // table pass is running.
  if (!table || ctx.pageInfo.DontReflowTables()) return Reading::kGoesOn;
  return ctx.GuardTable([&] { ctx.StartScanningTable(table.element, textObjectStart); });
}

/// The same for ruby.
Reading RunRubyPhase(ContextRec& ctx, const Lineage& lineage) {
  const RoleMatch ruby = LSElement_GetRuby_MeOrEldestAncestor(ctx.roleMap, lineage);
  // On a no, the sequence goes on as ordinary content, and a ruby that is still open is not
  // finished here.
  if (!ctx.CanReflowThisRuby(ruby.element)) return Reading::kGoesOn;
  if (ruby && ctx.IsSameRuby(ruby.element)) {
    // Components are entered only on the second reading; during the scan the sequence just goes
    // on.
    if (ctx.RubyState() == PassState::kReflowing) ctx.EnterRubyComponent();
    return Reading::kGoesOn;
  }
  if (ctx.FinishRubyProcessing() == Reading::kWentBack) return Reading::kWentBack;
  if (!ruby) return Reading::kGoesOn;
  // An error raised while the ruby is built ends here as a code. The ruby is then handed over to
  // be set as inline text, and kWentBack keeps this reading from laying out the sequence.
  const KSErrorCode error = miTry([&] { ctx.ParseStructTreeAndCreateRuby(ruby.element); });
  if (error == 0) return Reading::kGoesOn;
  DebugKVAlertNoteForErrorCode(error);
  ctx.ReflowRubyAsInlineText(ruby.element);
  return Reading::kWentBack;
}

void LayOutFigure(ContextRec& ctx, const LSKidRec& kid, const RoleMatch& figure) {
  // Table_K is let through because LayOutContent passes a whole table as a figure when no table
  // pass is running.
  if (!ReflowRoleMapRec::IsRoleIllustrationLike(figure.role) && figure.role != Table_K) {
    RAISE_NotMarkedPDF(NotMarkedPDFErrors::kFigureWithoutLayout);
  }
  const LayoutStyleRec style(figure.element, ctx.classMap);
  if (style.HasNoBBox()) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kNoBBox);
  // Done before the ruby check, so the box counts towards the page's tagged area even while
  // scanning. BodyBand widens the body by that area.
  ctx.page.tagged.Add(NormalizeFixedRect(style.bbox));
  if (ctx.RubyState() == PassState::kScanning) {
    ctx.tokens.SkipMarkedContentThruEMC();
    return;
  }

  const RoleMatch block = LSElement_GetBLSE_MeOrAncestor(ctx.roleMap, figure.element);
  // In an active ruby annotation a figure is set inline whatever its placement says. Without a
  // block around it, an inline or Start figure falls through to block layout.
  if (block && (style.placement == Inline_K || ctx.IsRubyAnnotActive())) {
    Para_Enter(ctx, block.element, kid);
    Place_InlineIllustration(ctx, figure.element, style);
  } else if (block && style.placement == Start_K) {
    Para_Enter(ctx, block.element, kid);
    Place_DropCap(ctx, figure.element, style);
  } else {
    // The open paragraph must end first, since the illustration stands in the column by itself.
    Para_Close(ctx);
    Para_SwitchTo(ctx, figure.element, kid);
    Reflow_BlockIllustration(ctx, figure.element, style);
  }
}

/// Content that is in no figure and no block is left to the page loop, which removes it. `lineage` is the kid's
/// element's.
void LayOutContent(ContextRec& ctx, const LSKidRec& kid, const Lineage& lineage, const RoleMatch& table) {
  // The table itself then serves as the figure, and no illustration is looked for. During a table
  // pass, a figure inside a cell is still found.
  const bool isTableAFigure = table && ctx.TableState() == PassState::kNone;
  const RoleMatch figure = isTableAFigure ? table : LSElement_GetIllustration_MeOrEldestAncestor(ctx.roleMap, lineage);
  if (figure) {
    // A figure wins over a block, so text inside a figure is drawn with it and not reflowed.
    LayOutFigure(ctx, kid, figure);
  } else if (const RoleMatch block = LSElement_GetBLSE_MeOrAncestor(ctx.roleMap, lineage)) {
    Reflow_MCIDText(ctx, kid, LSElement_GetPrimitive_MeOrAncestor(ctx.roleMap, lineage), block.element);
  }
}

}  // namespace

Reading Process_LSE_MCID(ContextRec& ctx, const LSKidRec& kid, int32_t sequenceStart, int32_t textObjectStart) {
  ctx.sequence.start = sequenceStart;
  // Every sequence asks its element's ancestors for its table, ruby, link, figure and block.
  const Lineage lineage = ctx.lineages.Of(kid.element);
  const RoleMatch table = LSElement_GetTable_MeOrEldestAncestor(ctx.roleMap, lineage);
  if (RunTablePhase(ctx, table, textObjectStart) == Reading::kWentBack) return Reading::kWentBack;
  // Ruby is asked for only outside tables, so the two phases are never both started by one
  // sequence.
  if (!table && RunRubyPhase(ctx, lineage) == Reading::kWentBack) return Reading::kWentBack;

  ctx.reloc.activeLink = ctx.links.Find(lineage);
  // EnterCell is called only while a table is being reflowed. When it refuses, a table without an
  // MCID has the sequence deleted.
  if (ctx.TableState() != PassState::kReflowing || ctx.EnterCell()) {
    LayOutContent(ctx, kid, lineage, table);
  } else if (ctx.GetTableMCID() == kNoMCID) {
    ctx.SkipMarkedContentThruEMC_Deleting();
  } else {
    Reflow_TextObject(ctx);  // The scan found no text here, so this only removes the graphics.
  }
  ctx.FinishReflowingMCID();
  return Reading::kGoesOn;
}

bool Process_LSE_Annot(ContextRec& ctx, const LSKidRec& kid, MoxObj annot) {
  // The second reading comes to it again.
  if (ctx.TableState() == PassState::kScanning || ctx.RubyState() == PassState::kScanning) return false;
  RoleMatch anchor = LSElement_GetIllustration_MeOrEldestAncestor(ctx.roleMap, kid.element);
  if (!anchor) anchor = LSElement_GetTable_MeOrEldestAncestor(ctx.roleMap, kid.element);
  if (!anchor) return false;

  const LayoutStyleRec style(anchor.element, ctx.classMap);
  if (style.HasNoBBox()) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kFigureWithoutLayout);
  ctx.reloc.activeLink = ctx.links.Find(kid.element);
  // Unlike an inline figure, an inline annotation without a block around it raises an error. Any
  // other placement, Start included, is set as a block.
  if (style.placement == Inline_K) {
    const RoleMatch block = LSElement_GetBLSE_MeOrAncestor(ctx.roleMap, anchor.element);
    if (!block) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kInlineOutsideParagraph);
    Para_Enter(ctx, block.element, kid);
    Place_InlineAnnot(ctx, anchor.element, style, annot);
  } else {
    Para_Close(ctx);
    Place_BlockAnnot(ctx, anchor.element, style, annot);
  }
  // The link holds for this annotation alone and must not pass to what is laid out next.
  ctx.reloc.ClearActiveLink();
  return true;
}
