/*
 * Does the reading that rows and cells share: their borders, background and lengths, and the words
 * that keep a paragraph in a table.
 */
#include "export/features/tables/table_lse.h"

#include "export/core/header/color_table.h"
#include "export/core/writer/markup.h"
#include "foundation/atoms.h"
#include "sdk/mox.h"

miString RTFTableLSE::InTableProperties() const { return IsNested() ? Markup("\\intbl\\itap", level_) : "\\intbl"; }

void RTFTableLSE::ReadDecoration(RTFContext& ctx, std::initializer_list<KSAtom> types) {
  borders_.BuildBorderProps(*this, ctx);
  const MoxObj color = Props().GetInheritedPropAsMoxObj(Node(), types, BackgroundColor_K, Layout_K);
  // Any other type leaves the background as it was, which is unset for a newly made element.
  if (MoxObjGetType(color) == MoxType::kArray) backgroundColor_ = ctx.colorMgr->FindOrAddColor(RTFColor(color));
}

KSFixed RTFTableLSE::LengthAttribute(KSAtom name) const {
  const KSFixed length = Props().GetPropAsFixed(name);
  return length == kFixedMin ? 0 : length;
}
