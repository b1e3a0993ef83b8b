/*
 * Enters the paragraph, collects the styles that apply to a marked-content sequence, and hands the
 * sequence to the text walker. While a ruby is being scanned, the sequence is only measured.
 * Otherwise it is laid out, with the element's /ActualText if that is short enough, and spaces at
 * the ends of that text become word breaks.
 */
#include "reflow/engine/text/text_run.h"

#include <algorithm>

#include "reflow/content/errors/error_families.h"
#include "reflow/content/text/characters.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/paragraphs.h"
#include "reflow/engine/text/text_object.h"

namespace {

/// A longer /ActualText describes the content, and does not stand for its characters one by one.
constexpr size_t kMaxActualTextBytes = 29;

// Goes from the innermost element outwards, with the block last: a Span in a Link in a P gives the
// three in that order. When the primitive role is not inline, only the block is pushed.
void PushInlineStyles(ContextRec& ctx, const RoleMatch& primitive, MoxObj block) {
  ctx.inlineStyles.Clear();
  if (ReflowRoleMapRec::IsRoleInline(primitive.role)) {
    for (const MoxObj element : LSElement_MeAndAncestors(primitive.element)) {
      if (MoxObjEqual(element, block)) break;
      if (ReflowRoleMapRec::IsRoleInline(ctx.roleMap.GetPrimitiveRole(LSElement_GetSubtype(element)))) {
        ctx.PushInlineStyle(element);
      }
    }
  }
  ctx.PushInlineStyle(block);
}

/// Up to its first zero.
miBasicString<char16_t> ActualTextOf(MoxObj element) {
  const std::string_view bytes = MoxDictGetString(element, ActualText_K).value_or("");
  miBasicString<char16_t> text;
  // Checked before the encoding, so a long text of odd length does not raise. Behind a byte order
  // mark, at most 13 units fit.
  if (bytes.size() > kMaxActualTextBytes) return text;
  const auto byte = [&](size_t index) { return static_cast<uint8_t>(bytes[index]); };
  if (bytes.starts_with("\xFE\xFF")) {
    if (bytes.size() % 2 != 0) RAISE_ParseFailure(ParseErrors::kIllegalUnicodeString);
    for (size_t index = 2; index < bytes.size(); index += 2) {
      // The high byte comes first: 00 41 gives U+0041.
      text += static_cast<char16_t>(byte(index) << 8U | byte(index + 1));
    }
  } else {
    for (size_t index = 0; index < bytes.size(); ++index) text += PDFDocEncoding_ToUnicode(byte(index));
  }
  // Without a zero, `find` returns npos, and the minimum is the full size.
  text.resize(std::min(text.find(u'\0'), text.size()));
  return text;
}

}  // namespace

void Reflow_MCIDText(ContextRec& ctx, const LSKidRec& kid, const RoleMatch& primitive, MoxObj block) {
  Para_Enter(ctx, block, kid);
  PushInlineStyles(ctx, primitive, block);
  if (ctx.RubyState() == PassState::kScanning) {
    Measure_TextObject(ctx);
    return;
  }

  // The text belongs to the whole element, so only the first kid takes it.
  const miBasicString<char16_t> actualText = kid.index == 0 ? ActualTextOf(kid.element) : u"";
  if (actualText.empty()) {
    Reflow_TextObject(ctx);
    return;
  }
  if (ctx.RubyState() == PassState::kReflowing && Unicode_IsNewline(actualText.back())) ctx.SetRubyEndsLine();
  if (Unicode_IsSpace(actualText.front())) ctx.reloc.ForceWordBreak();
  Reflow_TextObject(ctx, actualText);
  // The text ends where the element ends, so its last space counts here only if this kid is also
  // the last leaf.
  if (Unicode_IsSpace(actualText.back()) && LSElement_LastLeafKid(kid.element) == kid) ctx.reloc.ForceWordBreak();
}
