// Ruby: small annotation text that is set over its base text.
#pragma once

#include <memory>

#include "export/core/elements/inline.h"
#include "export/core/writer/write_stream.h"

/// Keeps the RTF of its content for the ruby to write, since the field wants the annotation ahead of the base.
class RTFRubyPart : public RTFInlineLSE {
 public:
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// False when the content was written as it came: outside a ruby, or while the output was redirected already.
  bool HasCollected() const { return collected_.has_value(); }

 protected:
  miString Collected() const { return collected_.value_or(miString()); }

 private:
  std::unique_ptr<CKSWriteStm> side_;
  std::optional<miString> collected_;
};

class RTFRubyBase : public RTFRubyPart {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kRubyBase;

  RTFLSEClass Class() const override { return kClass; }
  miString GetRubyBase() const { return Collected(); }
};

class RTFRubyText : public RTFRubyPart {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kRubyText;

  RTFLSEClass Class() const override { return kClass; }
  miString GetRubyText() const { return Collected(); }
};

/// The parentheses for readers that cannot set ruby, which are left out.
class RTFRubyPunctuation : public RTFInlineLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kRubyPunctuation; }
  bool Enter(RTFContext&) override { return false; }
  void Exit(RTFContext&) override {}
};

/// Writes each pair of base and annotation as an EQ field, and a part without a partner as it is.
class RTFRubyWrapper : public RTFInlineLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kRubyWrapper;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext&) override { return true; }
  void Exit(RTFContext& ctx) override;

 private:
  /// Either part may be null.
  static void EmitRubyAssembly(RTFContext& ctx, const RTFRubyBase* base, const RTFRubyText* text);
};
