#include "export/core/elements/paragraph.h"

#include <algorithm>
#include <utility>

#include "export/core/elements/span.h"
#include "export/core/header/font_table.h"
#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/tables/table_mgr.h"
#include "foundation/atoms.h"

namespace {

/// In half-points. Larger text gets a wider frame, lest another font make it wrap.
constexpr int32_t kLargestPlainSize = 71;

}  // namespace

bool RTFParagraph::Enter(RTFContext& ctx) {
  if (ctx.spreadsheet) {
    ctx.workbook.cell.BreakParagraph();
  } else if (ctx.collecting) {
    DoFirstPass(ctx);
  } else if (!skipOutput && !HasStandardType(Node(), TOC_K)) {
    if (!std::exchange(ctx.pageLayoutWritten, true)) CopyTag(ctx, RTFPropList::GetPageLayoutProperty(ctx, *this));
    if (ctx.tableMgr->InCell()) {
      BeginInTable(ctx);
    } else if (ctx.InTable()) {
      BeginBetweenRows(ctx);
    } else {
      BeginOutsideTable(ctx);
    }
    WriteElementProperties(ctx);
  }
  return true;
}

void RTFParagraph::Exit(RTFContext& ctx) {
  if (ctx.spreadsheet) return ctx.workbook.cell.BreakParagraph();
  if (ctx.collecting) return;

  ctx.insideListBody = false;
  if (ctx.InTable() && style_.index >= 0) return CopyTag(ctx, "\\b0\\i0");
  if (format_.bold || styleSetBold_) CopyTag(ctx, "\\b0");
  if (format_.italic || styleSetItalic_) CopyTag(ctx, "\\i0");
  if (!skipOutput) CopyTag(ctx, "\\ulnone\\strike0");
}

void RTFParagraph::DoFirstPass(RTFContext& ctx) {
  style_ = RTFPropList::GetParaStyle(Node(), ctx);
  GetParagraphAttributes(ctx);
  if (Props().GetStartIndentInTwips() < 0) ctx.writePageMargins = false;
}

void RTFParagraph::GetParagraphAttributes(RTFContext& ctx) {
  if (!paragraphSpan && TrelliNodeGetAttrs(Node()) == nullptr) return;
  const RunFormat style = ReadTextStyle(Node(), ctx);
  if (paragraphSpan) format_ = style;
}

void RTFParagraph::BeginInTable(RTFContext& ctx) {
  const bool follows = TrelliNodeGetPreviousSibling(Node()) != nullptr || ctx.server.Reader().ParagraphHasText();
  if (follows && !BeInsideOfLBody()) {
    KeepCellWordsApart(ctx);
    // What the paragraph before it set must not carry over.
    CopyTag(ctx, Markup("\\par\\pard\\plain", ctx.tableMgr->CellParagraphProperties()));
  }
  WriteStyle(ctx);
  CopyTag(ctx, Props().GetIndentProperty(Node()));
}

void RTFParagraph::BeginBetweenRows(RTFContext& ctx) {
  KeepCellWordsApart(ctx);
  const bool follows = ctx.server.Reader().ParagraphHasText();
  CopyTag(ctx, Markup(follows ? "\\par" : "", "\\pard\\plain", ctx.tableMgr->CellParagraphProperties()));
  WriteStyle(ctx);
  CopyTag(ctx, Props().GetIndentProperty(Node()));
}

void RTFParagraph::BeginOutsideTable(RTFContext& ctx) {
  const bool opensDocument = std::exchange(ctx.firstParagraph, false) && !ctx.server.Reader().ParagraphHasText();
  ctx.insideListBody = BeInsideOfLBody();
  if (!ctx.insideListBody) CopyTag(ctx, opensDocument ? "\\pard" : "\\par\\pard");

  // These breaks can reset the formatting, so they go ahead of the style.
  CopyTag(ctx, RTFPropList::GetSectionProperty(Node(), ctx));
  CopyTag(ctx, RTFPropList::GetPageBreakProperty(Node(), ctx));
  WriteStyle(ctx);
  if (paragraphSpan) {
    WriteSpanFormat(ctx);
  } else if (format_.color != ctx.Run().color && IsTaggedAsParagraphSpan()) {
    CopyTag(ctx, Markup("\\cf", format_.color));
  }

  Props().widen = ctx.server.page.cropped && GetParagraphFontSize() > kLargestPlainSize;
  CopyTag(ctx, Props().GetIndentProperty(Node(), {.widenByHeight = singleLine}, ctx));
  CheckPageNumberChange(Node(), ctx);
}

void RTFParagraph::WriteStyle(RTFContext& ctx) {
  if (style_.index < 0) return;
  const RunFormat before = ctx.Run();
  CopyTag(ctx, style_.text + RTFPropList::SpanEntryWrappers(Node(), ctx));
  styleSetBold_ = ctx.Run().bold && !before.bold;
  styleSetItalic_ = ctx.Run().italic && !before.italic;
}

void RTFParagraph::WriteSpanFormat(RTFContext& ctx) const {
  miString out = Markup(format_.bold ? "\\b" : "", format_.italic ? "\\i" : "", "\\cf", format_.color);
  if (format_.size > 0) {
    AppendMarkup(out, "\\fs", FitFontSizeToFrame(format_.size, ctx));
    ctx.sizeRestore.pending = false;
  }
  if (!ctx.fontMgr->IsSymbolFont(format_.font)) AppendMarkup(out, "\\f", format_.font);
  CopyTag(ctx, out);
}

void RTFParagraph::WriteElementProperties(RTFContext& ctx) const {
  miString properties = Props().GetElementProperty(ctx);
  if (properties.empty() && IsTaggedAsParagraphSpan()) {
    // The span stands in for its paragraph, which writes nothing itself.
    TrelliNode parentNode = TrelliNodeGetParent(Node());
    const RTFBaseLSE* parent = IsParagraphOrHeading(parentNode) ? ElementOf(parentNode) : nullptr;
    if (parent != nullptr && parent->skipOutput) properties = parent->Props().GetElementProperty(ctx);
  }
  CopyTag(ctx, properties);
}

bool RTFParagraph::BeInsideOfLBody() const {
  TrelliNode parent = TrelliNodeGetParent(Node());
  TrelliNode previous = TrelliNodeGetPreviousSibling(Node());
  if (HasType(parent, {LBody_K, Lbody_K})) return previous == nullptr;
  // An item may hold its paragraphs without a body around them.
  return HasType(parent, {LI_K}) && HasType(previous, {Lbl_K});
}

int32_t RTFParagraph::GetParagraphFontSize() const {
  for (TrelliNode kid : Kids(Node())) {
    if (const RTFSpan* span = ElementAs<RTFSpan>(kid)) return span->Format().size;
  }
  return format_.size;
}

bool RTFParagraph::IsTaggedAsParagraphSpan() const {
  return HasStandardType(Node(), Span_K) && TrelliNodeGetType(Node()) == ParagraphSpan_K;
}

int32_t RTFParagraph::GetMaxKidsNodeWidth(TrelliNode node, int depth) {
  CheckStructureDepth(depth);
  int32_t width = 0;
  for (TrelliNode kid : Kids(node)) {
    width = std::max({width, WidthInTwips(NodeBox(kid)), GetMaxKidsNodeWidth(kid, depth + 1)});
  }
  return width;
}
