#include "export/core/elements/marked_content.h"

#include <utility>

#include "export/core/elements/span.h"
#include "export/core/header/font_table.h"
#include "export/core/writer/markup.h"

bool RTFPdfMC::Enter(RTFContext& ctx) {
  if (ctx.collecting) return DoFirstPass(ctx);
  if (ctx.spreadsheet) {
    ctx.workbook.cell.Append(text_, /*mayBeNumber=*/!HasSibling());
    return true;
  }
  if (std::exchange(ctx.sizeRestore.pending, false)) CopyTag(ctx, Markup("\\fs", ctx.sizeRestore.size));
  WriteText(ctx);
  return true;
}

void RTFPdfMC::WriteText(RTFContext& ctx) const {
  // The writer takes a line feed near the end of a run for the end of its line, and drops it. The structure service
  // ends no line so: a line feed with text after it is a line that the page breaks.
  std::u16string_view rest = text_;
  for (size_t lineFeed = rest.find(u'\n'); lineFeed != rest.npos && lineFeed + 1 < rest.size();
       lineFeed = rest.find(u'\n')) {
    ctx.server.CopyText(rest.substr(0, lineFeed), fontIndex_);
    CopyTag(ctx, "\\line");
    rest.remove_prefix(lineFeed + 1);
  }
  ctx.server.CopyText(rest, fontIndex_);
}

TrelliPage RTFPdfMC::GetPage() const {
  TrelliContent content = TrelliNodeGetContent(Node());
  return content != nullptr ? TrelliContentGetPage(content) : nullptr;
}

bool RTFPdfMC::DoFirstPass(RTFContext& ctx) {
  if (!IsMarkedContent(Node())) return false;
  const uint32_t flags = NodeFlags(Node());
  if ((flags & kTrelliNodeHasText) == 0) return false;

  const CKSText text = NodeText(Node(), flags);
  text_ = text.units();
  const RTFSpan* span = text_.empty() ? nullptr : GetContainingSpan();
  if (span == nullptr) return true;

  fontIndex_ = span->Format().font;
  if (RTFFont* font = ctx.fontMgr->GetFontAtIndex(fontIndex_)) font->encoding = RTFFontMgr::FindBestFontEncoding(text);
  if (text_ == u"\n" && TrelliNodeGetNextSibling(span->Node()) == nullptr) text_.clear();
  return true;
}

const RTFSpan* RTFPdfMC::GetContainingSpan() const {
  for (TrelliNode node = TrelliNodeGetParent(Node()); node != nullptr; node = TrelliNodeGetParent(node)) {
    if (const RTFSpan* span = ElementAs<RTFSpan>(node)) return span;
  }
  return nullptr;
}

bool RTFPdfMC::HasSibling() const { return !RTFSpan::FillsCell(TrelliNodeGetParent(Node())); }
