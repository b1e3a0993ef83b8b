/*
 * Walks over the siblings of a piece of content in the structure tree and lays out the annotations
 * among them. Between calls, processed_ and walkedBackFrom_ keep later walks from repeating work,
 * and both walks do nothing while a table or ruby is being scanned.
 */
#include "reflow/engine/annots/neighbour_annots.h"

#include <utility>

#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/driver.h"

namespace {

bool IsAnnot(const StructElem& element) { return element.S() == "Form"; }

}  // namespace

NeighbourAnnots::NeighbourAnnots(ContextRec& ctx) : ctx_(ctx), annots_(ctx.page.page) {}

void NeighbourAnnots::ProcessAnyAnnotsBeforeThisMCID(const LSKidRec& leaf) {
  if (HasNothingToPlace()) return;
  const StructElem parent(leaf.element);
  // An element met for the first time starts at 0. After kid 5, a walk from kid 9 goes from 8 down
  // to 5.
  const int32_t first = std::exchange(walkedBackFrom_[leaf.element], leaf.index);
  StructElem item;
  for (int32_t index = leaf.index - 1; index >= first && parent.itemN(item, index); --index) {
    if (item.mcid() == lastProcessedMCID_) break;
    if (IsAnnot(item)) Process(item);
  }
}

void NeighbourAnnots::ProcessAnyAnnotsAfterThisMCID(const LSKidRec& leaf) {
  if (HasNothingToPlace()) return;
  const StructElem parent(leaf.element);
  StructElem item;
  for (int32_t index = leaf.index + 1; parent.itemN(item, index) && IsAnnot(item); ++index) Process(item);
}

/// What a scan places is taken back, so annotations wait for the second pass.
bool NeighbourAnnots::HasNothingToPlace() const {
  return annots_.All().empty() || ctx_.TableState() == PassState::kScanning || ctx_.RubyState() == PassState::kScanning;
}

void NeighbourAnnots::Process(const StructElem& element) {
  const MoxObj annot = element.Obj().object();
  if (!annots_.PageHasThisAnnot(annot) || processed_.contains(element.object())) return;
  // Recorded only on success, so a later walk can try again.
  if (Process_LSE_Annot(ctx_, {element.object(), 0}, annot)) processed_.insert(element.object());
}
