// The rich text of comments and form fields as RTF.
#pragma once

#include <cstdint>

#include "export/core/run/context.h"
#include "foundation/memory/containers.h"
#include "foundation/text/ks_text.h"
#include "foundation/values/agg.h"

/// A stretch of text in one style.
class RTFAnnotRichTextSpan {
 public:
  /// `span` is a map with the keys that the host gives a span. Its colour and font join the run's tables.
  RTFAnnotRichTextSpan(RTFContext& ctx, CAgg span);

  /// Without a base, the span's formatting stays in effect behind it. With one, it is a group that states what differs.
  miString FlattenContents(const RTFAnnotRichTextSpan* base) const;

 private:
  static constexpr int32_t kNoFont = -1;

  /// A colour or a font alone does not count as formatting.
  bool IsPlain() const;
  miString FlattenStyle(const RTFAnnotRichTextSpan* base) const;
  miString FlattenFontProps(const RTFAnnotRichTextSpan* base) const;
  miString FlattenHref() const;

  miString text_;
  CKSText href_;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strikeThrough_ = false;
  bool superscript_ = false;
  bool subscript_ = false;
  bool endParagraph_ = false;
  int32_t alignment_ = 0;
  int32_t textSize_ = 0;  ///< In points; 0 when the span gives none.
  int32_t colorIndex_ = 0;
  int32_t fontIndex_ = kNoFont;
};

/// The RTF of the host's cabinet of spans: the first as it is, and the others against it.
miString FlattenRichText(RTFContext& ctx, KSCab spans);

/// The characters of those spans.
CKSText RichTextCharacters(KSCab spans);

/// The RTF of a text that may have several lines.
miString EncodeLines(CKSText text);
