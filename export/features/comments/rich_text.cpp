#include "export/features/comments/rich_text.h"

#include <optional>

#include "export/core/header/color_table.h"
#include "export/core/header/font_table.h"
#include "export/core/properties/text_style.h"
#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "export/features/links/hyperlink.h"
#include "foundation/atoms.h"
#include "foundation/values/cabinets.h"

namespace {

int32_t FontIndexOf(RTFContext& ctx, CAgg& span) {
  CAgg& family = span["fontFamily"];
  RTFFont font;
  font.family = family[0].toCKSText();
  font.altFamily = family[1].toCKSText();
  font.familyClass = family[2].toKSAtom();
  font.stretch = span["fontStretch"].toKSAtom();
  font.variant = span["fontVariant"].toKSAtom();
  font.encoding = RTFFontMgr::FindBestFontEncoding(span["text"].toCKSText());
  return ctx.fontMgr->FindOrAddFont(font);
}

CAgg::Vector SpansOf(KSCab spans) {
  CAgg value;
  KSCab2CAgg(value, spans);
  return std::move(value.toVector());
}

}  // namespace

RTFAnnotRichTextSpan::RTFAnnotRichTextSpan(RTFContext& ctx, CAgg span)
    : text_(EncodeLines(span["text"].toCKSText())),
      href_(span["href"].toCKSText()),
      bold_(span["fontWeight"].toKSInt32() > kHeaviestRegularWeight),
      italic_(span["fontStyle"].toKSAtom() == cssItalic_K),
      underline_(span["underline"].toKSBool()),
      strikeThrough_(span["strikethrough"].toKSBool()),
      superscript_(span["superscript"].toKSBool()),
      subscript_(span["subscript"].toKSBool()),
      endParagraph_(span["endParagraph"].toKSBool()),
      alignment_(span["alignment"].toKSInt32()),
      textSize_(span["textSize"].toKSInt32()),
      colorIndex_(ctx.colorMgr->FindOrAddColor(RTFColor(span["textColor"].toPDColorValueRec()))),
      fontIndex_(span["fontFamily"].toVector().empty() ? kNoFont : FontIndexOf(ctx, span)) {}

bool RTFAnnotRichTextSpan::IsPlain() const {
  return !bold_ && !italic_ && !underline_ && !strikeThrough_ && !superscript_ && !subscript_ && alignment_ == 0 &&
         textSize_ == 0 && href_.isEmpty();
}

miString RTFAnnotRichTextSpan::FlattenContents(const RTFAnnotRichTextSpan* base) const {
  const char* end = endParagraph_ ? "\\par " : "";
  // A plain first span states nothing, so there is nothing to differ from.
  const RTFAnnotRichTextSpan* inEffect = base != nullptr && !base->IsPlain() ? base : nullptr;
  if (IsPlain() && inEffect == nullptr) return text_ + end;

  const miString span =
      Markup(FlattenStyle(inEffect), FlattenFontProps(inEffect), href_.isEmpty() ? text_ : FlattenHref(), end);
  return base != nullptr ? Markup('{', span, '}') : span;
}

miString RTFAnnotRichTextSpan::FlattenStyle(const RTFAnnotRichTextSpan* base) const {
  using Span = RTFAnnotRichTextSpan;
  constexpr std::pair<bool Span::*, const char*> kToggles[] = {
      {&Span::bold_, "\\b"}, {&Span::italic_, "\\i"}, {&Span::underline_, "\\ul"}, {&Span::strikeThrough_, "\\strike"}};
  const auto differs = [&](bool Span::*flag) { return this->*flag != (base != nullptr && base->*flag); };

  miString words;
  for (const auto& [flag, word] : kToggles) {
    if (differs(flag)) AppendMarkup(words, word, this->*flag ? " " : "0 ");
  }
  if (differs(&Span::superscript_) || differs(&Span::subscript_)) {
    words += superscript_ ? "\\super " : subscript_ ? "\\sub " : "\\nosupersub ";
  }
  return words;
}

miString RTFAnnotRichTextSpan::FlattenFontProps(const RTFAnnotRichTextSpan* base) const {
  miString words;
  if (textSize_ != (base != nullptr ? base->textSize_ : 0)) {
    AppendMarkup(words, "\\fs", textSize_ > 0 ? KSInt32ToHalfPoints(textSize_) : kDefaultRunFormat.size, ' ');
  }
  if (base == nullptr || colorIndex_ != base->colorIndex_) AppendMarkup(words, "\\cf", colorIndex_, ' ');
  if (fontIndex_ != (base != nullptr ? base->fontIndex_ : kNoFont)) {
    AppendMarkup(words, "\\f", fontIndex_ != kNoFont ? fontIndex_ : kDefaultRunFormat.font, ' ');
  }
  return words;
}

miString RTFAnnotRichTextSpan::FlattenHref() const { return Markup(HyperlinkStart(href_), text_, kHyperlinkEnd); }

miString FlattenRichText(RTFContext& ctx, KSCab spans) {
  miString rtf;
  std::optional<RTFAnnotRichTextSpan> first;
  for (CAgg& value : SpansOf(spans)) {
    RTFAnnotRichTextSpan span(ctx, std::move(value));
    rtf += span.FlattenContents(first ? &*first : nullptr);
    if (!first) first = std::move(span);
  }
  return rtf;
}

CKSText RichTextCharacters(KSCab spans) {
  CKSText text;
  for (CAgg& span : SpansOf(spans)) {
    text += span["text"].toCKSText();
    if (span["endParagraph"].toKSBool()) text.appendNewLine();
  }
  return text;
}

miString EncodeLines(CKSText text) {
  text.normalizeEndOfLineFast();
  std::u16string_view rest = text.units();
  miString rtf;
  for (size_t end = 0; (end = rest.find(u'\n')) != std::u16string_view::npos; rest.remove_prefix(end + 1)) {
    AppendMarkup(rtf, GetUCSEncodedString(CKSText(rest.substr(0, end))), "\\line ");
  }
  return rtf + GetUCSEncodedString(CKSText(rest));
}
