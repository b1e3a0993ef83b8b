// Comments: an "Annot" element becomes an RTF annotation, and its content the commented range.
#pragma once

#include <cstdint>
#include <optional>

#include "export/core/elements/base.h"

class RTFAnnot : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kAnnot;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// The date and time in the packed form of RTF.
  static uint32_t GetKSTimeAsDTTM(const KSTimeRec& time);

 private:
  bool DoFirstPass(RTFContext& ctx);
  void GetAnnotProperty(PDAnnot annot, RTFContext& ctx);
  void GetAnnotAuthor(PDAnnot annot);
  void GetAnnotContents(PDAnnot annot, RTFContext& ctx);
  void ProcessAnnot(PDAnnot annot);

  /// Without one the element only lets its content through.
  bool hasComment_ = false;
  /// Set when the element has content.
  std::optional<uint32_t> anchorId_;
  uint32_t date_ = 0;
  int32_t colorIndex_ = 0;

  // As RTF
  miString author_;
  miString initials_;
  miString contents_;
  /// What formats the commented range, and what ends that.
  miString markup_;
  const char* markupEnd_ = "";
};
