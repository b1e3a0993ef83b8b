#include "export/core/elements/span.h"

#include <algorithm>
#include <utility>

#include "export/core/header/font_table.h"
#include "export/core/header/style_sheet.h"
#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/columns/page_mgr.h"
#include "foundation/atoms.h"
#include "sdk/mox.h"

namespace {

// In half-points
constexpr int32_t kLargestSize = 144;
/// From here on a size is written even when it is in effect.
constexpr int32_t kSmallestRepeatedSize = kDefaultRunFormat.size - 16;

// The height of a line in twips, for each half-point of its text's size
constexpr int64_t kUsualLineHeight = 11;
constexpr int64_t kTallestLineHeight = 13;

bool IsTextBlock(TrelliNode node) { return IsParagraphOrHeading(node) || HasType(node, {Sect_K}); }

}  // namespace

bool RTFSpan::Enter(RTFContext& ctx) {
  if (ctx.collecting) {
    DoFirstPass(ctx);
  } else if (ctx.spreadsheet) {
    ctx.workbook.cell.Append(actualText_, FillsCell(Node()));
  } else {
    CopyTag(ctx, EmitColumnsEnd(ctx));
    CopyTag(ctx, EmitFormat(ctx));
    OpenGroup(ctx);
    ctx.server.CopyText(actualText_, format_.font);
  }
  return actualText_.empty();
}

void RTFSpan::Exit(RTFContext& ctx) {
  if (ctx.spreadsheet) return;
  if (ctx.collecting) return RegisterCharStyle(ctx);

  if (std::exchange(groupOpen_, false)) CopyTag(ctx, "}");
  if (format_.bold) CopyTag(ctx, "\\b0");
  if (format_.italic) CopyTag(ctx, "\\i0");
  if (baselineOffset_ != 0) {
    CopyTag(ctx, "\\up0\\nosupersub");
    ctx.sizeRestore.pending = true;
  }
  if (Props().GetPropAsName(TextDecorationType_K) != kNoAtom) CopyTag(ctx, "\\ulnone\\strike0");
}

bool RTFSpan::FillsCell(TrelliNode node) {
  if (!HasType(node, {Span_K, ParagraphSpan_K})) return false;
  TrelliNode cell = TrelliNodeGetParent(node);
  if (!HasType(cell, {TD_K, TH_K})) return false;
  const Kids kids(cell);
  return kids.size() < 2 || (kids.size() == 2 && HasType(kids[0], {Span_K}) && HasType(kids[1], {Span_K}));
}

void RTFSpan::DoFirstPass(RTFContext& ctx) {
  actualText_ = CKSTextEnclose(TrelliNodeGetAttrText(Node(), ActualText_K, kNoAtom)).units();
  if (ctx.spreadsheet) return;
  stored_ = MoxObjGetType(TrelliNodeGetMoxObj(Node())) != MoxType::kNull;
  GetSpanAttributes(ctx);
  CheckSingleLineParagraph();
}

void RTFSpan::GetSpanAttributes(RTFContext& ctx) {
  format_ = ReadTextStyle(Node(), ctx);
  if (const auto shift = FindAttribute(Node(), BaselineShift_K, Layout_K)) {
    baselineOffset_ = RTFPropList::FixedToIntValInHalfPoints(GetMoxFixedValue(*shift));
  }
}

void RTFSpan::CheckSingleLineParagraph() const {
  TrelliNode parentNode = TrelliNodeGetParent(Node());
  RTFBaseLSE* parent = IsTextBlock(parentNode) ? ElementOf(parentNode) : nullptr;
  const int64_t tallestLine = format_.size * kTallestLineHeight + kTwipsPerPoint;
  if (parent != nullptr && HeightInTwips(NodeBox(parentNode)) <= tallestLine) parent->singleLine = true;
}

void RTFSpan::RegisterCharStyle(RTFContext& ctx) {
  if (!stored_ || TrelliNodeGetNumClasses(Node()) == 0) return;
  // What the text looks like is known to the made-up spans that hold it.
  const RTFSpan* autoSpan = TrelliNodeGetType(Node()) != AutoSpan_K ? GetChildAutoSpan(Node()) : nullptr;
  const RunFormat& look = autoSpan != nullptr ? autoSpan->format_ : format_;
  charStyle_ = RTFPropList::GetCharStyle(Node(), ctx, &look);
  if (RTFStyle* style = ctx.styleMgr->GetStyleAt(charStyle_.index)) {
    style->bold = look.bold;
    style->italic = look.italic;
  }
}

const RTFSpan* RTFSpan::GetChildAutoSpan(TrelliNode node, int depth) {
  CheckStructureDepth(depth);
  const Kids kids(node);
  for (TrelliNode kid : kids) {
    const RTFSpan* span = ElementAs<RTFSpan>(kid);
    if (span != nullptr && TrelliNodeGetType(kid) == AutoSpan_K) return span;
  }
  for (TrelliNode kid : kids) {
    if (const RTFSpan* span = GetChildAutoSpan(kid, depth + 1)) return span;
  }
  return nullptr;
}

miString RTFSpan::EmitColumnsEnd(RTFContext& ctx) const {
  // A made-up span begins wherever a page does, even in mid-sentence. The next paragraph ends the columns then.
  if (!stored_) return {};
  ColumnBlockState& block = ctx.columnBlock;
  const bool beginsBlock = ctx.IsFlowing() && Node() == block.firstNode && !block.sectionWritten;
  if (!beginsBlock || !block.multiColumnSectionOpen || ctx.pageMgr->CurrentBlock().ColumnCount() != 1) return {};
  block.multiColumnSectionOpen = false;
  return "\\sect\\sectd";
}

miString RTFSpan::EmitFormat(RTFContext& ctx) const {
  const RunFormat& current = ctx.Run();
  // After two shifted spans in a row, the size to come back to is still the one before the first.
  if (baselineOffset_ != 0 && !ctx.sizeRestore.pending) ctx.sizeRestore.size = current.size;

  miString out;
  if (format_.bold && !current.bold) out += "\\b";
  if (format_.italic && !current.italic) out += "\\i";
  if (format_.color != current.color || ctx.InTable() || ctx.server.insideInlineGroup) {
    AppendMarkup(out, "\\cf", format_.color);
  }
  out += EmitFontSize(ctx);
  if ((format_.font != current.font || ctx.InTable()) && !ctx.fontMgr->IsSymbolFont(format_.font)) {
    AppendMarkup(out, "\\f", format_.font);
  }
  if (baselineOffset_ != 0) AppendMarkup(out, baselineOffset_ > 0 ? "\\super\\up" : "\\sub\\up", baselineOffset_);
  return out;
}

miString RTFSpan::EmitFontSize(RTFContext& ctx) const {
  int32_t size = format_.size;
  if (size <= 0) return {};
  ctx.sizeRestore.pending = false;
  // A reader halves the size of two lines in one.
  if (ctx.insideWarichu) return Markup("\\fs", int64_t{size} * 2);
  if (!ctx.InTable() && size == ctx.Run().size && size < kSmallestRepeatedSize) return {};

  size = NeedToAdjustFontSize(size).value_or(size);
  if (size == kDefaultRunFormat.size) --size;
  return Markup("\\fs", FitFontSizeToFrame(std::clamp(size, 1, kLargestSize), ctx));
}

std::optional<int32_t> RTFSpan::NeedToAdjustFontSize(int32_t size) const {
  TrelliNode paragraph = TrelliNodeGetParent(Node());
  if (!HasType(paragraph, {P_K})) return std::nullopt;
  const KSFixedRect box = NodeBox(paragraph);
  const int64_t height = HeightInTwips(box);
  const int64_t line = size * kUsualLineHeight;
  if (height < 4 * line) return std::nullopt;

  TrelliNode neighbour = TrelliNodeGetPreviousSibling(paragraph);
  if (!IsTextBlock(neighbour)) neighbour = TrelliNodeGetNextSibling(paragraph);
  if (!IsTextBlock(neighbour)) return std::nullopt;
  const KSFixed neighbourTop = NodeBox(neighbour).top;
  if (neighbourTop <= box.bottom || TwipsBetween(box.bottom, neighbourTop) >= size) return std::nullopt;

  // The more lines there are, the more half-points the text loses.
  return size - (height > 5 * line) - (height > 10 * line) - (height > 20 * line);
}

void RTFSpan::OpenGroup(RTFContext& ctx) {
  if (charStyle_.index >= 0) {
    CopyTag(ctx, '{' + charStyle_.text);
    groupOpen_ = true;
  }
  if (!stored_) return;
  if (const miString properties = Props().GetElementProperty(ctx); !properties.empty()) {
    CopyTag(ctx, groupOpen_ ? properties : '{' + properties, CopyMode::kGroupStart);
    groupOpen_ = true;
  }
}
