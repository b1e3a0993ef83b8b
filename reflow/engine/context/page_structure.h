// The way from a page's content into the structure tree: the document's own, or the one inferred for the page.
#pragma once

#include <optional>

#include "foundation/memory/containers.h"
#include "reflow/engine/context/source_page.h"
#include "reflow/engine/inference/inferred_structure.h"
#include "reflow/engine/structure/ls_kid.h"
#include "sdk/pd_model.h"

/// Whatever is missing or malformed raises a `NotMarkedPDFErrors` code.
class PageStructure {
 public:
  void HandleTaggedPage(const SourcePage& page);
  void HandleUntaggedPage(const SourcePage& page, const InferredStructure& inferred);

  /// The kid that stands for `mcid` of the page.
  LSKidRec GetLeafKid(int32_t mcid);
  /// An array of the elements that own the page's content, or the only one.
  MoxObj PageParents() const { return pageParents_; }
  /// The element that owns an annotation.
  MoxObj LookupOBJR(MoxObj annot) const;

 private:
  MoxObj OwnerOf(int32_t mcid) const;
  void IndexKids(MoxObj element);

  MoxObj pageDict_;
  std::optional<PDNumTree> parentTree_;  ///< Only a tagged document has one.
  MoxObj pageParents_;                   ///< The owners of the page's content by MCID, or the single owner of MCID 0.
  miMap<int32_t, int32_t> kidIndexOfMCID_;
};
