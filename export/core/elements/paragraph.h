// The element of paragraphs, headings, captions and the like.
#pragma once

#include "export/core/elements/block.h"
#include "export/core/properties/text_style.h"

class RTFParagraphLikeLSE : public RTFBlockLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kParagraphLike; }
  bool Enter(RTFContext&) override { return true; }
  void Exit(RTFContext&) override {}
};

/// Begins a paragraph and writes its properties. In a workbook it only keeps its text apart from its neighbours'.
class RTFParagraph : public RTFParagraphLikeLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kParagraph;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// The greatest width among the descendants, in twips.
  int32_t GetMaxWidthFromDomNode() const { return GetMaxKidsNodeWidth(Node()); }
  static int32_t GetMaxKidsNodeWidth(TrelliNode node, int depth = 0);

 private:
  void DoFirstPass(RTFContext& ctx);
  /// Brings the colour and the font into the header, and keeps the look of a paragraph span.
  void GetParagraphAttributes(RTFContext& ctx);
  void BeginInTable(RTFContext& ctx);
  /// A table may hold paragraphs besides its rows. Each stands on its own after the rows before it.
  void BeginBetweenRows(RTFContext& ctx);
  void BeginOutsideTable(RTFContext& ctx);
  void WriteStyle(RTFContext& ctx);
  void WriteSpanFormat(RTFContext& ctx) const;
  void WriteElementProperties(RTFContext& ctx) const;

  /// Whether this is the first paragraph of a list item, which the item has begun already.
  bool BeInsideOfLBody() const;
  /// That of the first span, or else its own, in half-points.
  int32_t GetParagraphFontSize() const;
  bool IsTaggedAsParagraphSpan() const;

  StyleReference style_;
  /// Known for a paragraph span only.
  RunFormat format_ = kUnknownTextStyle;
  bool styleSetBold_ = false;
  bool styleSetItalic_ = false;
};
