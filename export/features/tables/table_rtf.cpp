// How tables, rows and cells write themselves as RTF.

#include <algorithm>
#include <cstdlib>

#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/pages/node_position.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/pages/page_number.h"
#include "export/features/tables/table.h"
#include "export/features/tables/table_mgr.h"
#include "export/features/tables/table_props.h"
#include "export/features/tables/table_row.h"
#include "foundation/atoms.h"

namespace {

// In twips. The text box is larger than its table, so that the reader's own metrics fit.
constexpr int32_t kBoxLeftAllowance = 200;
constexpr int32_t kBoxTopAllowance = 300;
constexpr int32_t kBoxWidthAllowance = 800;
constexpr int32_t kNearText = 500;
constexpr int32_t kLargestRowIndent = 180;

constexpr int32_t kWidthIsAutomatic = 1;
constexpr int32_t kWidthIsTwips = 3;

constexpr std::string_view kAnchoredToPage = R"(\shpfhdr0\shpbxpage\shpbypage)";
constexpr std::string_view kBehindText = R"(\shpwr5\shpwrk0\shpfblwtxt1)";
constexpr std::string_view kInvisibleTextBox =
    R"({\sp{\sn shapeType}{\sv 202}}{\sp{\sn fLine}{\sv 0}}{\sp{\sn fFilled}{\sv 0}})";
constexpr std::string_view kAsHighAsItsText =
    R"({\sp{\sn fFitShapeToText}{\sv 1}}{\sp{\sn dyTextTop}{\sv 0}}{\sp{\sn dyTextBottom}{\sv 0}})";

/// A height with what the reader's own fonts may add to it.
constexpr int64_t WithRoomToGrow(int64_t height) { return height + height / 5; }

int32_t LessAllowance(int32_t position, int32_t allowance) {
  return position > allowance ? position - allowance : position;
}

bool HoldsTable(TrelliNode node, int32_t page, int depth) {
  CheckStructureDepth(depth);
  if (GetPageNumberUtil(node) != page) return false;
  if (HasStandardType(node, Table_K)) return true;
  for (TrelliNode kid : Kids(node)) {
    if (HoldsTable(kid, page, depth + 1)) return true;
  }
  return false;
}

/// Whether a caption stands on the side of the row, or of its group, that `neighbour` leads to.
template <typename Neighbour>
bool HasCaptionBeside(TrelliNode row, const Neighbour& neighbour) {
  TrelliNode beside = neighbour(row);
  TrelliNode parent = TrelliNodeGetParent(row);
  if (beside == nullptr && HasType(parent, {THead_K, TBody_K, TFoot_K})) beside = neighbour(parent);
  return HasStandardType(beside, Caption_K);
}

}  // namespace

// Tables

void RTFTable::WriteStart(RTFContext& ctx) {
  SetFirstTableCell();
  // Among flowing text a table goes with its text, and a text box cannot go on to another page.
  inTextBox_ = IsNested() ? ctx.tableMgr->GetTopTable()->InTextBox()
                          : !ctx.IsFlowing() && !ctx.IsTextSelection() && !RunsOverPages();
  if (!IsNested() && BeginsPage(ctx)) {
    CopyTag(ctx, "\\par\\pard", CopyMode::kGroupStart);
    CopyTag(ctx, EmitPageBreak(ctx, /*ownParagraph=*/!inTextBox_));
  } else if (!inTextBox_ && (!IsNested() || ctx.server.Reader().ParagraphHasText())) {
    CopyTag(ctx, "\\par\\pard", CopyMode::kGroupStart);
  }
  if (!inTextBox_) return;
  if (IsNested()) KeepCellWordsApart(ctx);
  CopyTag(ctx, "\\par{\\shp{\\*\\shpinst ", CopyMode::kGroupStart);
  CopyTag(ctx, TextBoxProperties(GetFormartData(Node(), ctx), ctx));
}

bool RTFTable::BeginsPage(RTFContext& ctx) const {
  const bool isOnNextPage = ctx.server.page.TakeChange();
  // Flowing text keeps the pages of the document, and a box lies on the page of its anchor.
  if (inTextBox_ || (ctx.IsFlowing() && !ctx.IsTextSelection())) return isOnNextPage;
  if (ctx.IsFlowing()) return false;
  // Rows without a box begin at the top of the page, under the frames of whatever precedes them there.
  return isOnNextPage || (!ctx.IsTextSelection() && TrelliNodeGetPreviousSibling(Node()) != nullptr);
}

bool RTFTable::RunsOverPages() const {
  const int32_t page = GetPageNumber();
  return std::any_of(rows_.begin(), rows_.end(),
                     [page](const RTFTableRow* row) { return row->GetPageNumber() > page; });
}

void RTFTable::WriteEnd(RTFContext& ctx) const {
  // Only a box needs the definition of the row around it again: among rows in the flow of the text a reader would take
  // it for the start of another row.
  RTFTableRow* outerRow = IsNested() && inTextBox_ ? ctx.tableMgr->GetCurrentRow() : nullptr;
  if (outerRow != nullptr) CopyTag(ctx, outerRow->EmitRowHeader(ctx));
  CopyTag(ctx, Markup(inTextBox_ ? "}}}" : "", "\\pard\\plain", ctx.tableMgr->CellParagraphProperties()),
          CopyMode::kGroupStart);
  CheckPageNumberChange(Node(), ctx);
}

void RTFTable::SetFirstTableCell() {
  if (rows_.empty() || rows_.front()->Cells().empty()) return;
  rows_.front()->followsTable = CheckOtherTables(TrelliNodeGetPreviousSibling(Node()));
}

bool RTFTable::CheckOtherTables(TrelliNode start) const {
  const int32_t page = GetPageNumber();
  for (TrelliNode node = start; node != nullptr && GetPageNumberUtil(node) == page;
       node = TrelliNodeGetPreviousSibling(node)) {
    if (HoldsTable(node, page, 0)) return true;
  }
  return false;
}

miString RTFTable::TextBoxProperties(const PageFrame& frame, const RTFContext& ctx) const {
  const int64_t width = std::max({frame.width, GetMaxRowWidth(), GetMaxRowWidthFromDomNode()});
  const int32_t left = LessAllowance(frame.x, kBoxLeftAllowance);
  const int32_t top = NeedToAdjustTop(ctx).value_or(LessAllowance(frame.y, kBoxTopAllowance));
  return Markup("\\shpleft", left, "\\shptop", top, "\\shpright", left + width + kBoxWidthAllowance, "\\shpbottom",
                top + WithRoomToGrow(frame.height), kAnchoredToPage, kBehindText, kInvisibleTextBox, kAsHighAsItsText,
                "{\\shptxt");
}

std::optional<int32_t> RTFTable::NeedToAdjustTop(const RTFContext& ctx) const {
  TrelliNode previous = TrelliNodeGetPreviousSibling(Node());
  if (!IsParagraphOrHeading(previous) && !HasType(previous, {Sect_K})) return std::nullopt;
  const KSFixedRect table = NodeBox(Node());
  const KSFixedRect text = NodeBox(previous);
  const bool justAbove = table.top < text.bottom && TwipsBetween(table.top, text.bottom) < kNearText &&
                         std::abs(TwipsBetween(table.left, text.left)) < kNearText;
  return justAbove ? std::optional(KSFixedToTwips(BoxFromPageTop(text, ctx).top)) : std::nullopt;
}

// Rows

void RTFTableRow::WriteStart(RTFContext& ctx) {
  if (IsNested() || !IsWritten()) return;
  // What the table holds before the row stands in a paragraph of its own, or the row's first cell would take it in.
  const bool follows = index_ == 0 && HasCaptionBeside(Node(), TrelliNodeGetPreviousSibling);
  if (follows || ctx.server.Reader().ParagraphHasText()) CopyTag(ctx, "\\par");
  CopyTag(ctx, EmitRowHeader(ctx));
}

void RTFTableRow::WriteEnd(RTFContext& ctx) {
  if (!IsWritten()) return;
  WritePlaceholdersBefore(static_cast<int32_t>(cells_.size()), ctx);
  if (IsNested()) {
    CopyTag(ctx, Markup(R"({\*\nesttableprops)", EmitRowHeader(ctx), R"(\nestrow} {\nonesttables \par })"));
  } else {
    CopyTag(ctx, Markup("{", EmitRowHeader(ctx), "\\row}"));
  }
  if (IsLastRow() && HasCaptionBeside(Node(), TrelliNodeGetNextSibling)) CopyTag(ctx, "\\pard\\plain");
}

void RTFTableRow::WritePlaceholdersBefore(int32_t position, RTFContext& ctx) const {
  const auto end = cells_.begin() + position;
  auto first = end;
  while (first != cells_.begin() && first[-1]->IsPlaceholder()) --first;
  std::for_each(first, end, [&ctx](const RTFTableCell* placeholder) {
    placeholder->WriteStart(ctx);
    placeholder->WriteEnd(ctx);
  });
}

miString RTFTableRow::EmitRowHeader(const RTFContext& ctx) {
  miString header = EmitRowDef();
  for (RTFTableCell* cell : cells_) header += cell->EmitCellDef(ctx);
  return header;
}

const miString& RTFTableRow::EmitRowDef() {
  if (definition_.empty()) {
    definition_ = Markup("\\trowd", EmitRowIndex(), EmitIsLastRow(), EmitRowJust(), EmitRowHGap(), EmitRowHeight(),
                         EmitRowLeftIndent(), EmitBackgroundColor(), borders_.EmitBorder(kRowBorderWords));
  }
  return definition_;
}

miString RTFTableRow::EmitRowIndex() const {
  return index_ >= 0 ? Markup("\\irow", index_, "\\irowband", index_) : miString();
}

std::string_view RTFTableRow::EmitRowJust() const {
  return GetTableProp_Name(TextAlign_K, Props().GetPropAsName(TextAlign_K));
}

miString RTFTableRow::EmitRowHGap() { return Markup("\\trgaph", kHalfGap); }

miString RTFTableRow::EmitRowHeight() const { return Markup("\\trrh", PageLengthBetween(0, size_.height / 2)); }

miString RTFTableRow::EmitRowLeftIndent() const {
  return Markup("\\trleft", std::min(leftIndent_, kLargestRowIndent) - kHalfGap);
}

miString RTFTableRow::EmitBackgroundColor() const {
  return backgroundColor_ ? Markup("\\trcbpat", *backgroundColor_) : miString();
}

miString RTFTableRow::EmitRowWidth() const {
  if (size_.width <= 0) return Markup("\\trftsWidth", kWidthIsAutomatic, "\\trautofit1");
  return Markup("\\trftsWidth", kWidthIsTwips, "\\trwWidth", PageLengthBetween(0, size_.width), "\\trautofit0");
}

// Cells

void RTFTableCell::WriteStart(RTFContext& ctx) const {
  if (row_ != nullptr && !row_->IsWritten()) return;
  // A nested row has its definition at its end, so only its first cell can follow other text of the outer cell.
  const bool follows = ctx.server.Reader().ParagraphHasText();
  CopyTag(ctx, Markup(follows ? "\\par" : "", "\\pard\\plain", InTableProperties(), EmitInlineAlign()));
}

void RTFTableCell::WriteEnd(RTFContext& ctx) const {
  if (row_ != nullptr && !row_->IsWritten()) return;
  if (IsNested()) {
    CopyTag(ctx, Markup(R"(\nestcell{\nonesttables \par} \pard\plain)", InTableProperties()));
  } else {
    CopyTag(ctx, R"(\cell {\pard\plain\intbl})");
  }
}

const miString& RTFTableCell::EmitCellDef(const RTFContext& ctx) {
  if (definition_.empty()) {
    definition_ = Markup(EmitRowSpan(), EmitVertAlign(ctx), borders_.EmitBorder(kCellBorderWords), EmitWritingMode(),
                         EmitWidth(), EmitBackgroundColor(), EmitRightBoundary());
  }
  return definition_;
}

std::string_view RTFTableCell::EmitRowSpan() const {
  if (IsPlaceholder()) return "\\clvmrg";
  return rowSpan_ > 1 ? "\\clvmgf" : "";
}

std::string_view RTFTableCell::EmitVertAlign(const RTFContext& ctx) const {
  KSAtom align = Attributes().GetPropAsName(BlockAlign_K);
  const RTFTableRow* row = ctx.tableMgr->GetCurrentRow();
  if (row != nullptr && row->followsTable && (align == kNoAtom || align == Before_K)) align = Middle_K;
  return GetTableProp_Name(BlockAlign_K, align);
}

std::string_view RTFTableCell::EmitInlineAlign() const {
  if (const KSAtom inlineAlign = Attributes().GetPropAsName(InlineAlign_K); inlineAlign != kNoAtom) {
    return GetTableProp_Name(InlineAlign_K, inlineAlign);
  }
  // Some producers align the lines of a cell by its TextAlign, which the cell's paragraphs inherit.
  return AlignmentWord(Attributes().GetPropAsName(TextAlign_K));
}

std::string_view RTFTableCell::EmitWritingMode() const {
  return GetTableProp_Name(WritingMode_K, Attributes().GetPropAsName(WritingMode_K));
}

miString RTFTableCell::EmitWidth() const {
  const KSFixed stated = Attributes().GetPropAsFixed(Width_K);
  if (stated <= 0 || stated == kFixedMax) return Markup("\\clftsWidth", kWidthIsAutomatic);
  return Markup("\\clftsWidth", kWidthIsTwips, "\\clwWidth", PageLengthBetween(0, stated));
}

miString RTFTableCell::EmitBackgroundColor() const {
  return backgroundColor_ ? Markup("\\clcbpat", *backgroundColor_) : miString(EmitCellShading());
}

miString RTFTableCell::EmitRightBoundary() const { return Markup("\\cellx", rightBoundary_); }
