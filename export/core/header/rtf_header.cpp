#include "export/core/header/rtf_header.h"

#include "export/core/header/color_table.h"
#include "export/core/header/font_table.h"
#include "export/core/header/metadata.h"
#include "export/core/header/style_sheet.h"
#include "export/core/properties/page_layout.h"
#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/core/writer/markup.h"
#include "export/features/lists/list_mgr.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/pages/rects.h"

namespace {

/// The document's paper: "\\paperh" and "\\paperw", of the first page.
miString EmitDocumentPaperSize(RTFContext& ctx) {
  const KSFixedRect& box = ctx.server.page.box;
  if (!IsBBoxValid(&box)) return {};

  int32_t width = PageLengthBetween(box.left, box.right);
  int32_t height = PageLengthBetween(box.bottom, box.top);
  if (ctx.rotation.rotated) std::swap(width, height);
  if (IsSpread(box)) {
    DoPaperWidth(WidthInTwips(box), ctx);
    width = ctx.server.page.splitPosition;
  }
  return Markup("\\paperh", height, "\\paperw", width);
}

/// The document's margins: "\\margt", "\\margb", "\\margr" and "\\margl", of the first page.
miString EmitDocumentMargins(const RTFContext& ctx) {
  const PageState& page = ctx.server.page;
  if (!IsBBoxValid(&page.contentBox) || !ctx.writePageMargins) return {};

  miString out = Markup("\\margt", MarginBetween(page.contentBox.top, page.box.top));
  const int32_t bottom = PageLengthBetween(page.box.bottom, page.contentBox.bottom);
  if (WritesBottomMargin(bottom)) AppendMarkup(out, "\\margb", bottom);
  AppendMarkup(out, "\\margr", SideMarginBetween(page.contentBox.right, page.box.right, page.spread));
  AppendMarkup(out, "\\margl", SideMarginBetween(page.box.left, page.contentBox.left, page.spread));
  return out;
}

}  // namespace

miString EmitRTFHeader(RTFContext& ctx) {
  miString out = "{\\rtf1\\ansi\\uc1\\deff0 ";
  out += ctx.fontMgr->EmitFontTable();
  out += ctx.colorMgr->EmitColorTable();
  out += ctx.styleMgr->EmitStyleTable(ctx);
  out += ctx.listMgr->EmitListTable();
  out += ctx.listMgr->EmitListOverrideTable();
  out += ctx.metadataMgr->EmitAllMetadata(ctx);
  AppendMarkup(out, "\\pard\\plain\\ql\\f", kDefaultRunFormat.font, "\\fs", kDefaultRunFormat.size, "\\cf",
               kDefaultRunFormat.color, ' ');
  out += EmitDocumentPaperSize(ctx);
  out += EmitDocumentMargins(ctx);
  return out;
}
