#include "export/core/properties/text_style.h"

#include <string_view>

#include "export/core/header/color_table.h"
#include "export/core/header/font_table.h"
#include "export/core/properties/prop_list.h"
#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "foundation/atoms.h"
#include "sdk/mox.h"

namespace {

/// The name "Italic", or a string that this word begins with, in any case.
bool IsItalic(MoxObj style) {
  if (MoxObjGetType(style) != MoxType::kString) return MoxNameValue(style) == Italic_K;
  int32_t length = 0;
  const char* bytes = MoxStringValue(style, &length);
  return std::string_view("italic").starts_with(GetLowerCaseString({bytes, static_cast<size_t>(length)}));
}

}  // namespace

RunFormat ReadTextStyle(TrelliNode element, RTFContext& ctx) {
  const auto attribute = [&](KSAtom name) { return FindAttribute(element, name, AutoTextStyle_K); };
  RunFormat style = kUnknownTextStyle;
  if (const auto size = attribute(FontSize_K)) style.size = MoxObjToHalfPoints(*size);
  if (RTFPropList::GetInheritedPropAsInt(element, BaselineShift_K, Layout_K) != 0) style.size = kShiftedFontSize;
  if (const auto weight = attribute(FontWeight_K)) style.bold = MoxIntegerValue(*weight) > kHeaviestRegularWeight;
  if (const auto color = attribute(Color_K)) style.color = ctx.colorMgr->FindOrAddColor(RTFColor(*color));
  if (const auto slant = attribute(FontStyle_K)) style.italic = IsItalic(*slant);
  style.font = ctx.fontMgr->GetFontIndexForDomElement(element);
  return style;
}

int32_t FitFontSizeToFrame(int32_t halfPoints, const RTFContext& ctx) {
  constexpr int32_t kSmallSize = 20;
  constexpr int32_t kSmallSizeWhenCropped = 10;
  if (ctx.IsFlowing()) return halfPoints;
  if (halfPoints > kSmallSize) --halfPoints;
  if (halfPoints > kSmallSizeWhenCropped && ctx.server.page.cropped) --halfPoints;
  return halfPoints;
}

miString RTFPropList::SpanEntryWrappers(TrelliNode element, RTFContext& ctx) {
  miString out;
  if (TrelliNodeGetAttrs(element) == nullptr) return out;

  const RunFormat style = ReadTextStyle(element, ctx);
  const RunFormat& current = ctx.Run();
  const bool hasColor =
      MoxObjGetType(FindAttribute(element, Color_K, AutoTextStyle_K).value_or(MoxObj())) == MoxType::kArray;
  if (style.size > 0 && style.size != current.size) AppendMarkup(out, "\\fs", style.size);
  if (style.bold && !current.bold) out += "\\b";
  if (hasColor && style.color != current.color) AppendMarkup(out, "\\cf", style.color);
  if (style.italic && !current.italic) out += "\\i";
  if (style.font != current.font) AppendMarkup(out, "\\f", style.font);
  return out;
}
