#include "export/core/header/style_sheet.h"

#include "export/core/run/context.h"
#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "foundation/errors/guard.h"

namespace {

miString EmitStyle(const RTFStyle& style, int32_t number, TrelliClassMap classMap, const RTFContext& ctx) {
  miString out = Markup(style.kind == RTFStyleType::kParagraph ? "{\\s" : "{\\*\\cs", number,
                        RTFStyleMgr::BuildClassPropList(style.className, classMap).GetElementProperty(ctx));
  if (style.font >= 0) AppendMarkup(out, "\\f", style.font, ' ');
  if (style.size > 0) AppendMarkup(out, "\\fs", style.size, ' ');
  if (style.color >= 0) AppendMarkup(out, "\\cf", style.color, ' ');
  if (style.bold) out += "\\b ";
  if (style.italic) out += "\\i ";
  const CKSText name = GetEncodedStringAsText(KSAtomGetString(style.className));
  AppendMarkup(out, "\\sbasedon0\\snext0 ", GetTableEntryName(name), ";}");
  return out;
}

}  // namespace

int32_t RTFStyleMgr::FindStyle(KSAtom className, RTFStyleType kind) const {
  const auto found = firstIndexes_.find({className, kind});
  return found != firstIndexes_.end() ? found->second : -1;
}

int32_t RTFStyleMgr::AddStyle(const RTFStyle& style) {
  const auto index = static_cast<int32_t>(styles_.size());
  styles_.push_back(style);
  firstIndexes_.try_emplace({style.className, style.kind}, index);
  return index;
}

RTFStyle* RTFStyleMgr::GetStyleAt(int32_t index) {
  return index >= 0 && index < std::ssize(styles_) ? &styles_[index] : nullptr;
}

miString RTFStyleMgr::EmitStyleTable(const RTFContext& ctx) const {
  miString out = Markup("{\\stylesheet{\\s0\\f", kDefaultRunFormat.font, "\\fs", kDefaultRunFormat.size, "\\cf",
                        kDefaultRunFormat.color, "\\sbasedon222\\snext0\\ql Default;}");
  if (TrelliClassMap classMap = ctx.structureDoc != nullptr ? TrelliDocGetClassMap(ctx.structureDoc) : nullptr) {
    for (int32_t number = 1; const RTFStyle& style : styles_) out += EmitStyle(style, number++, classMap, ctx);
  }
  return out + '}';
}

void RTFStyleMgr::GetClassAttributes(KSAtom className, TrelliClassMap classMap, RTFPropList& props) {
  if (className == 0) miRaise(kErrBadParameter);
  if (classMap != nullptr) props.AddAttributes(TrelliClassMapGetAttrs(classMap, className));
}

RTFPropList RTFStyleMgr::BuildClassPropList(KSAtom className, TrelliClassMap classMap) {
  RTFPropList props;
  GetClassAttributes(className, classMap, props);
  return props;
}
