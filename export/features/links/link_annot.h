// The element of a link, which writes its content as the result of a HYPERLINK field.
#pragma once

#include "export/core/elements/base.h"

/// A link that leads to no URI, and every link of a copied selection, only lets its content through.
class RTFLinkAnnot : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kLinkAnnot;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

 private:
  void DoFirstPass();
  /// Takes the target from the dictionary of a link annotation. False when it has none.
  bool FindLinkDest(MoxObj annotation);

  CKSText target_;
};
