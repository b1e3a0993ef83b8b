// Turns the records of a finished line, block or page into patches and annotation rectangles.
#include <algorithm>

#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/annots/link_rects.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/relocation/patch_text.h"
#include "sdk/kest_support.h"

namespace {

// The x of ruby text is measured from the line's start already, and it takes up none of the line's
// width.
bool IsInLine(const ReloX_Rec& record) { return !record.text.rubyAnnot; }

std::optional<KSFixedRect> RectOf(MoxObj annot) {
  const std::optional<KSFixedRect> rect = MoxDictGetBBox(annot, Rect_K);
  return rect ? std::optional(NormalizeFixedRect(*rect)) : std::nullopt;
}

}  // namespace

void RelocRec::Process_TypesetQ(int32_t lastOffset, const LinePlace& place) {
  const std::span<const ReloX_Rec> records = typesetQ_.Through(lastOffset);
  auto next = std::ranges::find_if(records, IsInLine);
  // The running x grows through the whole paragraph, so the first record's x is taken off. Records
  // at 500, 540 and 590 in a line that uses 120 reach from 0 to 40, 40 to 90 and 90 to 120.
  const WideFixed shift = next == records.end() ? 0 : next->x;
  for (const ReloX_Rec& record : records) {
    WideFixed x = record.x;
    WideFixed end = x;
    if (IsInLine(record)) {
      // `next` stands on this very record here, so the search goes on behind it.
      next = std::find_if(next + 1, records.end(), IsInLine);
      x -= shift;
      // Trailing spaces lie beyond the used width, so no piece reaches further than that.
      end = next == records.end() ? place.used : std::min(next->x - shift, place.used);
    }
    SettlePiece(record, place, SaturateFixed(place.start + x), SaturateFixed(place.start + end));
  }
  typesetQ_.FreeThrough(lastOffset);
}

/// The piece reaches from `x` to `end`.
void RelocRec::SettlePiece(const ReloX_Rec& record, const LinePlace& place, KSFixed x, KSFixed end) {
  ContextRec& ctx = GetContext();
  if (record.how == ReloX_How::kTypeset) {
    ctx.Patch(record.start, 0, TextPatch(record, {x, place.baseline}, FixedSub(end, x)));
  } else if (record.how == ReloX_How::kAnnot) {
    PlaceInlineAnnot(record, place, x);
  } else {
    const KSFixedPoint offset = record.figure.offset;
    PatchGraphic(record, record.figure.To({FixedAdd(x, offset.h), FixedAdd(place.baseline, offset.v)}));
  }
  // Ruby text, and pieces that lie wholly in trailing spaces, are moved like the others but get no
  // box.
  if (x >= end) return;
  // The box is made from the line's top and height, so `SettleLine` may move below the line and
  // erase it only after this.
  const KSFixedRect box{
      .left = x, .top = column.top, .right = end, .bottom = SaturateFixed(column.top - flow.line.height)};
  ctx.AddTableRectangle(box, record.tableMCID);
  if (record.link) links_.push_back({*record.link, box});
}

/// An annotation wider than the line shrinks to it.
void RelocRec::PlaceInlineAnnot(const ReloX_Rec& record, const LinePlace& place, KSFixed x) {
  const std::optional<KSFixedRect> old = RectOf(record.annot);
  if (!old) return;
  KSFixed width = RectWidth(*old);
  KSFixed height = RectHeight(*old);
  // Only a width above `available`, and so above zero, reaches the division. An annotation of 200
  // by 50 in a line of 160 becomes 160 by 40.
  if (const KSFixed available = std::max(SaturateFixed(place.available), 0); width > available) {
    height = KSFixedMul(available, KSFixedDiv(height, width));
    width = available;
  }
  // With the reference at 110 and the old bottom at 100, the new bottom is 10 below the baseline.
  const KSFixed bottom = FixedSub(place.baseline, FixedSub(record.figure.reference.v, old->bottom));
  PlaceAnnot(record.annot, {.left = x, .top = FixedAdd(bottom, height), .right = FixedAdd(x, width), .bottom = bottom});
}

void RelocRec::PatchGraphic(const ReloX_Rec& record, const floatmatrix_s& move) const {
  if (record.how != ReloX_How::kSaveRestore && record.how != ReloX_How::kInverse) {
    RAISE_LogicError(LogicErrors::kBadReloxHow);
  }
  GetContext().Patch(record.start, 0, GraphicStartPatch(record, move));
  // For an end of 0 only the opening operators are written.
  if (record.end > 0) GetContext().Patch(record.end, 0, GraphicEndPatch(record, move));
}

void RelocRec::Process_BlockQ(int32_t lastOffset, KSFixedPoint target) {
  for (const ReloX_Rec& record : blockQ_.Through(lastOffset)) {
    const FigurePlacement& figure = record.figure;
    // Block offsets count down from the target, while those of a piece in a line count up from the
    // baseline.
    const KSFixedPoint place{FixedAdd(target.h, figure.offset.h), FixedSub(target.v, figure.offset.v)};
    if (record.how != ReloX_How::kAnnot) {
      PatchGraphic(record, figure.To(place));
    } else if (const std::optional<KSFixedRect> old = RectOf(record.annot)) {
      // The annotation's own left edge, not the record's horizontal reference, goes to the target,
      // and the figure's offset is left out.
      const FigurePlacement unscaled{.reference = {old->left, figure.reference.v}};
      PlaceAnnot(record.annot, unscaled.Move(*old, target));
    }
    ProcessLinkAroundBlockFigure(record, place);
  }
  blockQ_.FreeThrough(lastOffset);
}

/// The link goes wherever the figure does.
void RelocRec::ProcessLinkAroundBlockFigure(const ReloX_Rec& record, KSFixedPoint target) {
  if (!record.link) return;
  if (const std::optional<KSFixedRect> old = RectOf(*record.link)) {
    links_.push_back({*record.link, record.figure.Move(*old, target)});
  }
}

KSFixedRect RelocRec::SettleArtifacts(const KSFixedRect& area) {
  const KSFixedRect normal = NormalizeFixedRect(area);
  Process_ArtifactQ(normal);
  return normal;
}

void RelocRec::Process_ArtifactQ(const KSFixedRect& area) {
  for (const ReloX_Rec& record : artifactQ_.Through(ReloX_Q::kEveryOffset)) {
    if (record.how == ReloX_How::kTypeset) RAISE_LogicError(LogicErrors::kBadReloxType);
    PatchGraphic(record, record.artifact.Into(area));
  }
  // The queue is emptied, so settling again would not move the same artifacts twice.
  artifactQ_.FreeAll();
}

void RelocRec::MoveAnnots() const {
  for (const auto& [annot, rect] : annots_) GetContext().MoveAnnot(annot, rect);
}

void RelocRec::HandleLinkAndTextMarkupAnnots(PDPage page) const {
  LinkObjQ queue;
  // A link whose text runs over several lines or pieces has an entry for each, in the order in
  // which they were placed.
  for (const auto& [annot, rect] : links_) queue.Add(annot, rect);
  queue.HandleLinkAndTextMarkupAnnots(page);
}
