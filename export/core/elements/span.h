// The element of "Span", which carries character formatting.
#pragma once

#include "export/core/elements/base.h"
#include "export/core/properties/text_style.h"

/// Writes the formatting of its content, and ends it again. A span with "ActualText" writes that in place of its
/// content.
class RTFSpan : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kSpan;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  const RunFormat& Format() const { return format_; }

  /// Whether `node`, which may be null, is a span that holds a table cell's text by itself or with one other span.
  static bool FillsCell(TrelliNode node);

 private:
  void DoFirstPass(RTFContext& ctx);
  void GetSpanAttributes(RTFContext& ctx);
  void CheckSingleLineParagraph() const;
  void RegisterCharStyle(RTFContext& ctx);
  /// The first span below `node` that the structure service made up, looking at all kids before their descendants.
  static const RTFSpan* GetChildAutoSpan(TrelliNode node, int depth = 0);

  miString EmitColumnsEnd(RTFContext& ctx) const;
  miString EmitFormat(RTFContext& ctx) const;
  miString EmitFontSize(RTFContext& ctx) const;
  /// A smaller size for the text of a long paragraph that nearly runs into its neighbour.
  std::optional<int32_t> NeedToAdjustFontSize(int32_t size) const;
  void OpenGroup(RTFContext& ctx);

  RunFormat format_ = kUnknownTextStyle;
  int32_t baselineOffset_ = 0;  ///< In half-points, positive upward.
  StyleReference charStyle_;
  miBasicString<char16_t> actualText_;
  bool stored_ = false;  ///< It is in the document, not made up by the structure service.
  bool groupOpen_ = false;
};
