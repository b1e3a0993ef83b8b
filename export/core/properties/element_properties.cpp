// The emitters of `RTFPropList` for decoration, line spacing, columns and styles.

#include <algorithm>
#include <cstdlib>

#include "export/core/header/style_sheet.h"
#include "export/core/properties/prop_list.h"
#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/core/writer/markup.h"
#include "foundation/atoms.h"
#include "sdk/mox.h"

namespace {

/// The most columns that are spelled out, whatever count a document claims.
constexpr int32_t kMaxColumnCount = 256;

std::string_view DecorationWord(KSAtom decoration) {
  if (decoration == Underline_K) return "\\ul";
  if (decoration == LineThrough_K) return "\\strike";
  return decoration == None_K || decoration == Overline_K ? "\\ulnone" : "";
}

/// In twips. Where the page layout is kept, lines are set a little closer, so that they stay within their frame.
int64_t LineSpacing(MoxObj lineHeight, const RTFContext& ctx) {
  constexpr int64_t kCloseSpacing = 200;
  constexpr int64_t kCloseSpacingWhenCropped = 150;
  int64_t spacing = std::abs(int64_t{RTFPropList::GetIntValueInTwips(lineHeight)});
  if (ctx.IsFlowing()) return spacing;
  if (spacing > kCloseSpacing) spacing -= kTwipsPerPoint;
  if (spacing > kCloseSpacingWhenCropped && ctx.server.page.cropped) spacing -= kTwipsPerPoint;
  return spacing;
}

/// `style` is what a class gets that is new to the style sheet.
StyleReference GetStyleProperty(TrelliNode node, RTFStyleMgr& styles, RTFStyle style) {
  StyleReference reference;
  for (int32_t i = 0, count = TrelliNodeGetNumClasses(node); i < count; ++i) {
    style.className = TrelliNodeGetClass(node, i);
    reference.index = styles.FindStyle(style.className, style.kind);
    if (reference.index < 0) reference.index = styles.AddStyle(style);
    AppendMarkup(reference.text, style.kind == RTFStyleType::kParagraph ? "\\s" : "\\cs", reference.index + 1);
  }
  return reference;
}

}  // namespace

miString RTFPropList::GetElementProperty(const RTFContext& ctx) const {
  miString out(DecorationWord(GetPropAsName(TextDecorationType_K)));
  if (GetPropAsName(WritingMode_K) == LrTb_K) out += "\\stextflow0";
  if (const auto lineHeight = GetPropAsMoxObj(LineHeight_K); lineHeight && IsNumber(*lineHeight)) {
    AppendMarkup(out, "\\sl", LineSpacing(*lineHeight, ctx), "\\slmult0");
  }
  return out;
}

miString RTFPropList::GetColumnProperty() const {
  if (!GetPropAsMoxObj(ColumnCount_K)) return {};
  const int32_t count = std::clamp(GetPropAsInt(ColumnCount_K), 1, kMaxColumnCount);
  const auto lengths = [&](KSAtom name) {
    return MoxObjToFixedVector(GetPropAsMoxObj(name).value_or(MoxObj()), count);
  };
  const miVector<KSFixed> gaps = lengths(ColumnGap_K);
  const miVector<KSFixed> widths = lengths(ColumnWidths_K);

  miString out = Markup("\\cols", count);
  for (int32_t i = 0; i < count; ++i) {
    if (!widths.empty()) AppendMarkup(out, "\\colno", i + 1, "\\colw", KSFixedToTwips(widths[i]), ' ');
    if (!gaps.empty() && i + 1 < count) {
      AppendMarkup(out, "\\colsr", KSFixedToTwips(gaps[i]), widths.empty() ? " " : "");
    }
  }
  return out;
}

StyleReference RTFPropList::GetParaStyle(TrelliNode node, RTFContext& ctx) {
  return GetStyleProperty(node, *ctx.styleMgr, {.kind = RTFStyleType::kParagraph});
}

StyleReference RTFPropList::GetCharStyle(TrelliNode node, RTFContext& ctx, const RunFormat* run) {
  RTFStyle style{.kind = RTFStyleType::kCharacter};
  if (run != nullptr) {
    style.font = run->font;
    style.size = run->size;
    style.color = run->color;
  }
  return GetStyleProperty(node, *ctx.styleMgr, style);
}
