// Lays out the annotations that the structure tree puts right beside a piece of content.
#pragma once

#include <optional>

#include "reflow/content/objects/struct_elem.h"
#include "reflow/engine/annots/page_annots.h"
#include "reflow/engine/structure/ls_kid.h"

class ContextRec;

/// Lives for one reflow of one page, and lays each annotation out once.
class NeighbourAnnots {
 public:
  explicit NeighbourAnnots(ContextRec& ctx);

  /// Those among the kids before `leaf`, back to the content that was laid out last.
  void ProcessAnyAnnotsBeforeThisMCID(const LSKidRec& leaf);
  /// Those that follow `leaf` without anything else in between.
  void ProcessAnyAnnotsAfterThisMCID(const LSKidRec& leaf);
  void SetLastProcessedMCID(int32_t mcid) { lastProcessedMCID_ = mcid; }

 private:
  bool HasNothingToPlace() const;
  void Process(const StructElem& element);

  ContextRec& ctx_;
  PageAnnots annots_;
  MoxObjSet processed_;
  std::optional<int32_t> lastProcessedMCID_;
  /// For each element, the kid at which the latest walk back began. The next one ends there.
  miMap<MoxObj, int32_t, MoxObjLess> walkedBackFrom_;
};
