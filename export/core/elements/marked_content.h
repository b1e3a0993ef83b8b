// The element of one piece of marked content: the leaf that holds the characters.
#pragma once

#include "export/core/elements/base.h"

class RTFSpan;

class RTFPdfMC : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kPdfMC;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  TrelliPage GetPage() const override;

 private:
  /// False when the node has no text to give.
  bool DoFirstPass(RTFContext& ctx);
  /// Writes the text, with a line break where a line feed begins a line.
  void WriteText(RTFContext& ctx) const;
  /// The nearest span above, or null.
  const RTFSpan* GetContainingSpan() const;
  /// Whether the cell that this text is in may hold more than it.
  bool HasSibling() const;

  miBasicString<char16_t> text_;
  int32_t fontIndex_ = 0;
};
