// Makes relocation records, and takes them back.
#include "reflow/content/errors/error_families.h"
#include "reflow/engine/context/context_rec.h"

namespace {

ReloX_Rec TypesetRecord(int32_t start, const KSFixedMatrix& ctm, WideFixed x, const TypesetText& text) {
  return {.how = ReloX_How::kTypeset, .start = start, .matrix = ctm, .x = x, .text = text};
}

}  // namespace

ContextRec& RelocRec::GetContext() const {
  if (context_ == nullptr) RAISE_LogicError(LogicErrors::kNullContext);
  return *context_;
}

ReloX_Rec RelocRec::GetFreeReloX(ReloX_Rec record) const {
  // The link and the MCID are taken now, because both may have changed by the time the record is
  // settled.
  record.link = activeLink;
  record.tableMCID = GetContext().GetTableMCID();
  return record;
}

void RelocRec::CreateReloX(int32_t start, const KSFixedMatrix& ctm, const TypesetText& text) {
  typesetQ_.Add(GetFreeReloX(TypesetRecord(start, ctm, flow.runningX, text)));
}

void RelocRec::ReloX_Stuff_Typeset_Text(int32_t start, const KSFixedMatrix& ctm, const TypesetText& text) {
  // The record keeps the x, link and MCID of the word's start, though `IntoThru` queues it only
  // later, or drops it when the word continues a line.
  flow.wordStart = GetFreeReloX(TypesetRecord(start, ctm, flow.runningX, text));
}

void RelocRec::CreateReloX_Inline(ReloX_Rec piece, const FigurePlacement& placement, WideFixed x, int32_t previousEnd) {
  piece.x = x;
  QueueGraphic(typesetQ_, piece, placement, previousEnd);
}

void RelocRec::CreateReloX_Block(const ReloX_Rec& piece, const FigurePlacement& placement, int32_t previousEnd) {
  QueueGraphic(blockQ_, piece, placement, previousEnd);
}

void RelocRec::QueueGraphic(ReloX_Q& queue, const ReloX_Rec& piece, const FigurePlacement& placement,
                            int32_t previousEnd) {
  // A joined piece only extends the record before it, so its own x, placement and link are not
  // used.
  if (queue.UpdateLastIndexAfter(previousEnd, piece)) return;
  ReloX_Rec record = GetFreeReloX(piece);
  record.figure = placement;
  queue.Add(record);
}

void RelocRec::CreateReloX_PseudoAnnot(int32_t start, MoxObj annot, KSFixedPoint reference, WideFixed x) {
  typesetQ_.Add(GetFreeReloX(
      {.how = ReloX_How::kAnnot, .start = start, .x = x, .figure = {.reference = reference}, .annot = annot}));
}

void RelocRec::CreateReloX_Artifact(ReloX_Rec piece, const ArtifactPlacement& placement) {
  // Artifacts bypass `GetFreeReloX`, so they take up neither the active link nor the table's MCID.
  piece.artifact = placement;
  artifactQ_.Add(piece);
}

void RelocRec::DiscardQs() {
  typesetQ_.FreeAll();
  blockQ_.FreeAll();
}

// The annotation lists only grow while content is laid out, so their counts are enough to cut them
// back.
RelocRec::Mark RelocRec::GetMark() const { return {flow, column, pendingSpace, links_.size(), annots_.size()}; }

void RelocRec::GoBackTo(const Mark& mark) {
  DiscardQs();
  flow = mark.flow;
  column = mark.column;
  pendingSpace = mark.pendingSpace;
  // The mark must be from an earlier moment of the same page, since a larger count would append
  // blank entries here.
  links_.resize(mark.linkCount);
  annots_.resize(mark.annotCount);
  dropCap.reset();
  afterLastToken = 0;
  ClearActiveLink();
}
