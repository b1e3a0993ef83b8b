// Warichu: two small lines of text in the space of one, between brackets.
#pragma once

#include "export/core/elements/inline.h"

/// The values are the parameters of \twoinone.
enum class WarichuBracket { kNone = 0, kRound = 1, kSquare = 2, kAngle = 3, kCurly = 4 };

/// Names the kind of bracket, which the reader draws, and is not written itself.
class RTFWarichuPunctuation : public RTFInlineLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kWarichuPunctuation;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext&) override {}

  WarichuBracket Bracket() const { return bracket_; }

 private:
  WarichuBracket bracket_ = WarichuBracket::kNone;
};

class RTFWarichuText : public RTFInlineLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kWarichuText;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

 private:
  /// The bracket of the nearest punctuation among the siblings on one side.
  std::optional<WarichuBracket> GetPunctuationType(bool backwards) const;

  std::optional<WarichuBracket> bracket_;  ///< Known once the text is written.
};

class RTFWarichuAssembly : public RTFInlineLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kWarichuAssembly; }
  bool Enter(RTFContext&) override { return true; }
  void Exit(RTFContext&) override {}
};
