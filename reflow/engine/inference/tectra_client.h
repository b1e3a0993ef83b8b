// Has Tagwright infer the structure of a page, and builds the objects that it calls for.
#pragma once

#include <memory>

#include "foundation/memory/containers.h"
#include "foundation/smart_page.h"
#include "reflow/content/objects/mox_wrappers.h"
#include "reflow/engine/inference/inferred_structure.h"
#include "sdk/tectra.h"

/// Serves one inference. The page itself stays as it is.
class CTectra : public CmiAlloc {
 public:
  /// Positions for `insertKid`, which takes the index of the kid that is to come before the new one.
  static constexpr int32_t kFirst = -1;
  static constexpr int32_t kLast = kMoxArrayEnd - 1;

  CTectra(PDDoc doc, int32_t pageNumber);

  /// Never null. Its contents are the null object when Tagwright is absent or has failed.
  std::unique_ptr<InferredStructure> generatePageStruct();

  MoxDoc getMoxDoc() const { return moxDoc_.get(); }
  MoxObj getRoot() const { return result_->root; }
  CMoxDict createElement(KSAtom type);
  CMoxDict createOBJR(MoxObj object) const;
  void insertKid(MoxObj parent, MoxObj kid, int32_t position) const;
  /// Makes `container` the last kid of `element`.
  void addContainer(MoxObj element, PDEContainer container);
  /// Gives `container` the next MCID, which it returns, with `element` as its owner.
  int32_t setParent(PDEContainer container, MoxObj element);
  /// Null for an MCID that was not handed out.
  PDEContainer findMCID(int32_t mcid) const;
  /// An owner of `kNoAtom` sets an entry of the element itself.
  void setAttribute(MoxObj element, KSAtom key, KSAtom owner, MoxObj value);
  void setContents(MoxObj contents, MoxObj resources);

 private:
  void setTectraOptions(TectraOptions& options);
  CMoxDict newIndirectDict(KSAtom key, KSAtom name);
  MoxObj attributesOf(MoxObj element, KSAtom owner);
  void insertInto(MoxObj dict, KSAtom key, MoxObj item, int32_t position) const;

  CSmartPDPage page_;
  CMoxDoc moxDoc_;
  std::unique_ptr<InferredStructure> result_;
  miVector<PDEContainer> containers_;  ///< By MCID.
};
