// The element of "Quote", "BibEntry", "Code", "Note", "Reference" and "Formula".
#pragma once

#include "export/core/elements/base.h"

/// Wraps its content in a group that carries its properties.
class RTFInlineLSE : public RTFBaseLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kInline; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;
};
