// The elements that group a document's content: "Document", "Part", "Art" and "Sect".
#pragma once

#include "export/core/elements/base.h"

/// An outermost block writes the page layout of its content, and closes its last paragraph.
class RTFBlockLSE : public RTFBaseLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kBlock; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// Copies the column attributes that the block lacks from the blocks around it.
  void InheritColumnProps();

 private:
  void FetchInheritedProp(KSAtom name, KSAtom owner, std::initializer_list<KSAtom> types);
  void WritePageLayout(RTFContext& ctx) const;

  bool nested_ = false;
};

class RTFSect : public RTFBlockLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kSect; }
};
