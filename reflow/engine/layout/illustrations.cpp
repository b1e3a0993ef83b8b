/*
 * Finds room for a figure on the reflowed page, as a block in the column, as a drop cap or inside
 * a line, and sends its drawing or an annotation there. The block and drop cap paths share the
 * list of placed figures, so a further sequence or annotation of an element reuses the first
 * placement and takes no more room. The inline paths know a repeat only by the last figure of the
 * line. In every path the room is taken first, because the relocation records are built from it.
 */
#include "reflow/engine/layout/illustrations.h"

#include <algorithm>
#include <utility>

#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/graphic_pieces.h"
#include "reflow/engine/layout/paragraphs.h"
#include "sdk/kest_support.h"

namespace {

/// With less than this share of the column left beside a drop cap, the text begins below it.
constexpr int kLeastShareBesideDropCap = 4;

KSFixed WidthBetweenIndents(const RelocRec& reloc, const LayoutStyleRec& style) {
  return FixedSub(RectWidth(reloc.column), FixedAdd(style.startIndent, style.endIndent));
}

IllustrationFit FitAsBlock(const ContextRec& ctx, const LayoutStyleRec& style) {
  return NeededToFrom(style.bbox, ctx.page.rotation, style.inlineAlign, WidthBetweenIndents(ctx.reloc, style));
}

/// Gives the figure the room below the column's top, `indent` from its left.
const ExistingIllustrationInfoRec& TakeRoom(ContextRec& ctx, MoxObj element, const KSFixedRect& box,
                                            const IllustrationFit& fit, KSFixed indent) {
  // A copy, because MoveTopDown changes the column while the landing point below is measured from
  // the old top.
  const KSFixedRect column = ctx.reloc.column;
  const KSFixed left = FixedAdd(column.left, FixedAdd(indent, fit.alignmentShift));
  ctx.reloc.MoveTopDown(fit.height);
  ctx.AddTableRectangle({.top = fit.height, .right = fit.width}, ctx.GetTableMCID());
  // The landing point is the centre of the room: with the column's top at 700, `left` at 50 and a
  // fit of 200 by 100, it is (150, 650).
  return ctx.placedIllustrations.Add(
      {.object = element,
       .placement = {.reference = CenterOfBox(box), .scale = fit.scale, .rotation = ctx.page.rotation},
       .placedAt = {FixedAdd(left, fit.width / 2), FixedSub(column.top, fit.height / 2)}});
}

const ExistingIllustrationInfoRec& Place_Illustration(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style) {
  // A repeat returns before the pending space is touched and before the column moves.
  if (const ExistingIllustrationInfoRec* placed = ctx.placedIllustrations.Find(element)) return *placed;
  // Left for the next paragraph: Para_SwitchTo sets the larger of this and that paragraph's own
  // space before it.
  ctx.reloc.pendingSpace = style.spaceAfter;
  return TakeRoom(ctx, element, style.bbox, FitAsBlock(ctx, style), style.startIndent);
}

/// Scaled to the column, through whichever of its sequences and annotations is met first.
const ExistingIllustrationInfoRec& Place_BlockIllustration(ContextRec& ctx, MoxObj element,
                                                           const LayoutStyleRec& style) {
  // Only these two placements go through AdjustStyle; for any other, the figure is fitted between
  // the indents of the style as it was passed in.
  const bool squeezed = style.placement == Block_K || style.placement == Start_K;
  return Place_Illustration(ctx, element, squeezed ? ctx.AdjustStyle(style) : style);
}

/// The room of a figure in a line.
struct InlineRoom {
  WideFixed x = 0;
  KSFixed shift = 0;  ///< Of its bottom above the baseline.
};

/// A further sequence or annotation of the figure that was placed last shares its room.
InlineRoom TakeRoomInLine(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style, KSFixed scale) {
  RelocRec& reloc = ctx.reloc;
  InlineFlow& flow = reloc.flow;
  KSFixed width = KSFixedMul(scale, style.GetWidth());
  KSFixed height = KSFixedMul(scale, style.GetHeight());
  // An odd rotation is a quarter turn, which makes the height of the box its width in the line.
  if (ctx.page.rotation % 2 != 0) std::swap(width, height);
  width = std::max(width, 1);  // A line without width would never be settled.
  // A figure that hangs below the baseline is set on it instead, since a negative shift counts as
  // zero.
  const KSFixed shift = KSFixedMul(scale, std::max(style.baselineShift, 0));

  // Whatever is laid out after a figure moves runningX away from xAfter. The same element then
  // takes new room, as does another element that follows at once.
  if (flow.lastFigure.xAfter != flow.runningX || !MoxObjEqual(flow.lastFigure.element, element)) {
    const KSFixed ascent = std::max(FixedAdd(height, shift), 0);
    // A line height given as a number is scaled with the figure. One given by name asks for the
    // figure's height and a fifth more, so a height of 50 asks for 60.
    const KSFixed asked =
        style.lineHeightName == kNoAtom ? KSFixedMul(scale, style.lineHeight) : FixedAdd(height, height / 5);
    reloc.ForceWordBreak();
    reloc.EnsureRoom(ctx.tokens.T().start - 1, width);
    // Inside an active link the figure counts with its bare ascent, and the line height it asks
    // for is left out.
    flow.word.AccumulateHeight(reloc.activeLink ? ascent : std::max(asked, ascent), ascent, 0);
    reloc.Advance(width, false);
    // Read after Advance, so that xAfter equals runningX until something else is set in the line.
    flow.lastFigure = {element, flow.runningX};
  }
  flow.pen.Lift();
  // New room and shared room alike end at runningX, so both start one width to the left of it.
  return {flow.runningX - width, shift};
}

}  // namespace

// Turns the box first and scales it afterwards. A box of 300 by 200 in a target of 150 gets the
// scale 0.5 and becomes 150 by 100; with an odd rotation it is 200 by 300, gets 0.75 and becomes
// 150 by 225.
IllustrationFit NeededToFrom(const KSFixedRect& box, int32_t rotation, KSAtom alignment, KSFixed target) {
  const KSFixedRect normal = NormalizeFixedRect(box);
  IllustrationFit fit{.width = RectWidth(normal), .height = RectHeight(normal)};
  if (rotation % 2 != 0) std::swap(fit.width, fit.height);
  // Indents wider than the column would make the target zero or negative, and the scale with it.
  target = std::max(target, kFixedOne);

  if (fit.width > target || (alignment == FullWidth_K && fit.width > 0)) {
    // The division cannot meet a zero width, as both conditions above need a positive one. The
    // lower limit keeps the scale of a very wide box from rounding to zero.
    fit.scale = std::max(KSFixedDiv(target, fit.width), 1);
    fit.width = KSFixedMul(fit.scale, fit.width);
    fit.height = KSFixedMul(fit.scale, fit.height);
  } else if (alignment == Center_K) {
    // A box that was scaled fills the target and needs no shift. One of 100 in a target of 160
    // moves by 30 here, and by 60 when it is aligned to the end.
    fit.alignmentShift = (target - fit.width) / 2;
  } else if (alignment == End_K) {
    fit.alignmentShift = target - fit.width;
  }
  return fit;
}

void Reflow_BlockIllustration(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style) {
  // The placement must exist before the sequence is parsed, since each piece is recorded against
  // it. Where the centre lands is handed over once, after the last piece.
  const ExistingIllustrationInfoRec& figure = Place_BlockIllustration(ctx, element, style);
  for (const ReloX_Rec& piece : ParseIllustrationElements(ctx, {ctx.sequence.start, element})) {
    ctx.reloc.CreateReloX_Block(piece, figure.placement);
  }
  ctx.reloc.Process_BlockQ(ReloX_Q::kEveryOffset, figure.placedAt);
}

void Place_DropCap(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style) {
  RelocRec& reloc = ctx.reloc;
  // A further sequence of a drop cap that has its room only adds its drawing; the indent and the
  // column stay as the first one left them.
  if (ctx.placedIllustrations.Find(element) != nullptr) {
    Reflow_BlockIllustration(ctx, element, style);
    return;
  }
  reloc.MoveToDropCapBottom(kDropCapGap);
  // Read between the two moves: after an earlier drop cap has been passed, and before this figure
  // takes its room. The bottom is read from the same field afterwards.
  const KSFixed top = reloc.column.top;
  Reflow_BlockIllustration(ctx, element, style);
  reloc.dropCap = {.width = FitAsBlock(ctx, ctx.AdjustStyle(style)).width,
                   .indent = reloc.flow.paragraph.style.startIndent,
                   .top = top,
                   .bottom = reloc.column.top};
  // Placing the figure has moved the column's top below it, and the lines of the paragraph have to
  // start beside it again.
  reloc.MoveToDropCapTop();
  // In a column 400 wide the text needs at least 100 beside the drop cap. With less it starts
  // below, with no gap added.
  if (reloc.GetAvailableWidth(reloc.flow.paragraph.style) < RectWidth(reloc.column) / kLeastShareBesideDropCap) {
    reloc.MoveToDropCapBottom(0);
  }
}

void Place_InlineIllustration(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style) {
  // The indents are those of the paragraph around the figure, not of the figure's own style.
  const KSFixed available = WidthBetweenIndents(ctx.reloc, ctx.reloc.flow.paragraph.style);
  // With the start alignment the figure can only shrink; it is neither enlarged nor shifted.
  const IllustrationFit fit = NeededToFrom(style.bbox, ctx.page.rotation, Start_K, available);
  const InlineRoom room = TakeRoomInLine(ctx, element, style, fit.scale);
  // The offset leads from the left end of the room on the baseline to the figure's centre: a fit
  // of 40 by 20 with a shift of 5 gives (20, 15).
  const FigurePlacement placement{.reference = CenterOfBox(style.bbox),
                                  .scale = fit.scale,
                                  .rotation = ctx.page.rotation,
                                  .offset = {fit.width / 2, FixedAdd(fit.height / 2, room.shift)}};
  for (const ReloX_Rec& piece : ParseIllustrationElements(ctx, {ctx.sequence.start, element})) {
    ctx.reloc.CreateReloX_Inline(piece, placement, room.x);
  }
}

void Place_BlockAnnot(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style, MoxObj annot) {
  const ExistingIllustrationInfoRec& figure = Place_BlockIllustration(ctx, element, style);
  // Without a rectangle the annotation stays where it is, but the figure has taken its room all
  // the same.
  if (const std::optional<KSFixedRect> rect = MoxDictGetBBox(annot, Rect_K)) {
    ctx.reloc.PlaceAnnot(annot, figure.placement.Move(*rect, figure.placedAt));
  }
}

void Place_InlineAnnot(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style, MoxObj annot) {
  // Taken at full size, without a fit to the column's width.
  const InlineRoom room = TakeRoomInLine(ctx, element, style, kFixedOne);
  // The point of the box that comes to stand on the baseline: a bottom at 100 with a shift of 3
  // gives 97.
  const KSFixedPoint reference{style.bbox.left, FixedSub(style.bbox.bottom, style.baselineShift)};
  ctx.reloc.CreateReloX_PseudoAnnot(ctx.tokens.T().start - 1, annot, reference, room.x);
  ctx.reloc.afterLastToken = ctx.tokens.T().end;
}
