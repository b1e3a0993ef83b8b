/*
 * Decides the fate of one marked-content sequence: content that is neither a box nor a keeper is
 * skipped and deleted, and the rest closes the open table, ruby and paragraph before it is laid
 * out. An artifact attached to both top and bottom is queued with its sides for later placement,
 * while the others go into the column at once. `ctx.artifacts` carries the current band from one
 * call to the next, so SetupArtifactData must have filled it before the first artifact of a page
 * is laid out.
 */
#include "reflow/engine/layout/artifacts.h"

#include <algorithm>
#include <utility>

#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/graphic_pieces.h"
#include "reflow/engine/layout/illustrations.h"
#include "reflow/engine/layout/paragraphs.h"

namespace {

constexpr KSFixed kGapBelowTable = 10 * kFixedOne;

// Top and bottom play no part. Left and right together give full width, and neither of them gives
// the centre.
KSAtom AlignmentOf(ArtifactSides sides) {
  if (sides.left) return sides.right ? FullWidth_K : Start_K;
  return sides.right ? End_K : Center_K;
}

/// Queues it for the end of the page, when the page's height is known.
void KeepAcrossPage(ContextRec& ctx, const ArtifactProperties& artifact, const DrawingOwner& owner) {
  // Raised before anything is parsed or queued, so the cutter never has to split a text object for
  // an artifact of this kind.
  if (ctx.tokens.GraphicsState().inTextObject) RAISE_ParseFailure(ParseErrors::kBDCInsideBTET);
  const ArtifactPlacement placement{NormalizeFixedRect(artifact.bbox), artifact.sides, ctx.page.rotation};
  for (const ReloX_Rec& piece : ParseIllustrationElements(ctx, owner, DrawingKind::kPageArtifact)) {
    ctx.reloc.CreateReloX_Artifact(piece, placement);
  }
}

void JoinRun(ContextRec& ctx) {
  ArtifactState& state = ctx.artifacts;
  if (!state.sawNonArtifact) state.sawTopArtifact = true;
  // The exchange returns the old flag, so the top is taken only when the run opens, and later
  // members keep it.
  if (!std::exchange(state.inArtifacts, true)) state.bandTop = ctx.reloc.column.top;
}

/// The column, or for an artifact at the right what is left of the band when it fits there.
KSFixedRect AreaFor(const ContextRec& ctx, const ArtifactProperties& artifact) {
  const ArtifactState& state = ctx.artifacts;
  KSFixedRect area = ctx.reloc.column;
  const KSFixed width = NeededToFrom(artifact.bbox, ctx.page.rotation, Start_K, kFixedMax).width;
  // With a column from 72 to 540 and a band taken up to 200, a width of 100 fits beside it, as 300
  // < 540. A width of 340 does not, and the whole column is returned.
  if (AlignmentOf(artifact.sides) == End_K && state.inArtifacts && FixedAdd(state.bandRight, width) < area.right) {
    area.left = state.bandRight;
    area.top = state.bandTop;
  }
  return area;
}

void LayIntoColumn(ContextRec& ctx, const ArtifactProperties& artifact, bool isKeeper, const DrawingOwner& owner) {
  RelocRec& reloc = ctx.reloc;
  ArtifactState& state = ctx.artifacts;
  reloc.MoveToDropCapBottom(0);
  // The gap is added once, before the first bottom artifact. It comes before JoinRun, so that a
  // band opened by this artifact starts below the gap.
  if (artifact.sides.bottom && !std::exchange(state.sawBottomArtifact, true)) {
    reloc.MoveTopDown(ctx.reflowTemplate.artifactGap);
  }
  if (isKeeper) JoinRun(ctx);

  const KSFixedRect area = AreaFor(ctx, artifact);
  const KSAtom alignment = AlignmentOf(artifact.sides);
  const IllustrationFit fit = NeededToFrom(artifact.bbox, ctx.page.rotation, alignment, RectWidth(area));
  // The top only ever moves down. If the band starts at 700 and the fit is 20 high, the top goes
  // to 680, but stays at 650 if a taller neighbour has already brought it there.
  reloc.MoveTopTo(std::min<WideFixed>(WideFixed{area.top} - fit.height, reloc.column.top));
  // A left head 80 wide in a column starting at 72 takes the band to 152, and a page number at the
  // right may then stand beside it. An artifact that is no keeper or touches the right takes the
  // band to its end, which leaves no room for another.
  state.bandRight = isKeeper && !artifact.sides.right ? FixedAdd(state.bandRight, fit.width) : area.right;
  if (isKeeper && alignment != Start_K) state.bandTop = reloc.column.top;

  // The centre of the source box lands on the centre of the fitted box, which holds for any page
  // rotation.
  const FigurePlacement placement{.reference = CenterOfBox(artifact.bbox),
                                  .scale = fit.scale,
                                  .rotation = ctx.page.rotation,
                                  .offset = {fit.width / 2, fit.height / 2}};
  for (const ReloX_Rec& piece : ParseIllustrationElements(ctx, owner)) reloc.CreateReloX_Block(piece, placement);
  const KSFixed left = artifact.sides.right ? FixedSub(area.right, fit.width) : FixedAdd(area.left, fit.alignmentShift);
  // Uses the top of the area, since the column's own top has already been moved below the
  // artifact.
  reloc.Process_BlockQ(ReloX_Q::kEveryOffset, {left, area.top});
}

}  // namespace

ArtifactSides AttachedSides(std::span<const KSAtom> names) {
  const std::span given(names.begin(), std::ranges::find(names, kNoAtom));
  const auto has = [&](KSAtom name) { return std::ranges::find(given, name) != given.end(); };
  return {.top = has(Top_K), .right = has(Right_K), .bottom = has(Bottom_K), .left = has(Left_K)};
}

bool IsFullPageArtifact(ArtifactSides sides) { return sides.top && sides.right && sides.bottom && sides.left; }

bool IsKeeperArtifact(KSAtom type, ArtifactSides sides) {
  return type == Pagination_K || (type == Background_K && IsFullPageArtifact(sides));
}

void SetupArtifactData(ContextRec& ctx) {
  ctx.artifacts = {.bandRight = ctx.reloc.column.left, .bandTop = ctx.reloc.column.top};
}

Reading ProcessArtifact(ContextRec& ctx, std::string_view tag, const ArtifactProperties& properties, bool isBDC,
                        int32_t sequenceStart) {
  const bool isBox = tag == "BBox";
  if (!isBDC || (!isBox && tag != "Artifact")) return Reading::kGoesOn;
  const bool isKeeper = !isBox && IsKeeperArtifact(properties.type, properties.sides);
  // An empty width deletes even a keeper, and that includes the zero box of an artifact that gave
  // none.
  if (properties.bbox.left == properties.bbox.right || (!isBox && !isKeeper)) {
    ctx.SkipMarkedContentThruEMC_Deleting();
    return Reading::kGoesOn;
  }

  // Read before the table is finished, since finishing may change the state.
  const bool endsTable = ctx.TableState() != PassState::kNone;
  if (ctx.FinishTableOrRubyProcessing() == Reading::kWentBack) return Reading::kWentBack;
  if (endsTable) ctx.reloc.MoveTopDown(kGapBelowTable);
  Para_Close(ctx);

  const DrawingOwner owner{.sequenceStart = sequenceStart};
  if (properties.sides.top && properties.sides.bottom) {
    KeepAcrossPage(ctx, properties, owner);
  } else {
    LayIntoColumn(ctx, properties, isKeeper, owner);
  }
  return Reading::kGoesOn;
}
