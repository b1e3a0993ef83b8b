// How tables and cells write themselves as SpreadsheetML.

#include <algorithm>
#include <string_view>

#include "export/core/writer/markup.h"
#include "export/features/tables/border_mgr.h"
#include "export/features/tables/table.h"
#include "export/features/tables/table_row.h"
#include "foundation/atoms.h"

namespace {

constexpr int32_t kNarrowestColumn = 50;

constexpr std::string_view kWorksheetOptions =
    "</Table> \r"
    "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\r"
    " <PageSetup> \r"
    "  <Header x:Margin=\"0.3\"/> \r"
    "  <Footer x:Margin=\"0.3\"/> \r"
    "  <PageMargins x:Bottom=\"0.75\" x:Left=\"0.7\" x:Right=\"0.7\" x:Top=\"0.75\"/> \r"
    " </PageSetup> \r";
constexpr std::string_view kWorksheetEnd =
    "  <ProtectObjects>False</ProtectObjects> \r"
    "  <ProtectScenarios>False</ProtectScenarios> \r"
    " </WorksheetOptions> \r"
    " </Worksheet> \r";

constexpr std::u16string_view kWebPrefix = u"www.";
constexpr std::u16string_view kFullWebPrefix = u"http://www.";
constexpr size_t kShortestAddress = 11;
constexpr size_t kEarliestEnding = 6;
constexpr size_t kNowhere = std::u16string_view::npos;

bool IsWebAddress(std::u16string_view text) {
  size_t ending = kNowhere;
  for (const std::u16string_view candidate : {u".com", u".org", u".net"}) {
    if (ending == kNowhere) ending = text.find(candidate);
  }
  return ending != kNowhere && ending >= kEarliestEnding && text.size() >= kShortestAddress &&
         (text.starts_with(kWebPrefix) || text.starts_with(kFullWebPrefix)) && text.find(u' ') == kNowhere;
}

bool HoldsSecondAddress(std::u16string_view text) {
  return !text.starts_with(kFullWebPrefix) && text.find(kWebPrefix, kShortestAddress) != kNowhere;
}

/// The flags of the marked content with text that the node opens with, if it does.
std::optional<uint32_t> OpeningTextFlags(TrelliNode node, int depth) {
  CheckStructureDepth(depth);
  for (TrelliNode kid : Kids(node)) {
    if (IsMarkedContent(kid)) {
      if (const uint32_t flags = NodeFlags(kid); (flags & kTrelliNodeHasText) != 0) return flags;
    } else if (!HasType(kid, {PdfMC_K, MC_K})) {
      return OpeningTextFlags(kid, depth + 1);
    }
  }
  return std::nullopt;
}

}  // namespace

// Tables

void RTFTable::DoTableBorderSpreadsheet(RTFContext& ctx) const {
  for (const RTFTableRow* row : rows_) {
    for (const RTFTableCell* cell : row->Cells()) {
      if (!cell->IsPlaceholder()) cell->CollectBorderStyle(ctx);
    }
  }
}

bool RTFTable::DoEnterSpreadsheet(RTFContext& ctx) const {
  ctx.workbook.worksheetOpen = !rows_.empty();
  if (rows_.empty()) return false;
  const int32_t columnCount = std::max(GetMaxNumColumns(), 1);
  miString start = Markup("<Worksheet ss:Name= \"Sheet", ++ctx.workbook.sheetCount, "\">\r",
                          "<Table ss:ExpandedColumnCount=\"", columnCount, "\"  ss:ExpandedRowCount=\"", RowCount(),
                          "\"  x:FullColumns=\"1\" x:FullRows=\"1\" ss:DefaultRowHeight=\"14.4\"> \r");
  for (const int32_t width : GetMaxColumnWidth(columnCount)) {
    AppendMarkup(start, R"(  <Column ss:AutoFitWidth="0" ss:Width=")", std::max(width, kNarrowestColumn), "\"/>\r");
  }
  CopyTag(ctx, start, CopyMode::kGroupStart);
  return true;
}

void RTFTable::DoExitSpreadsheet(RTFContext& ctx) {
  if (!ctx.workbook.worksheetOpen) return;
  CopyTag(ctx, Markup(kWorksheetOptions, ctx.workbook.sheetCount == 1 ? " <Selected/> \r" : "", kWorksheetEnd));
}

// Cells

void RTFTableCell::CollectBorderStyle(RTFContext& ctx) const {
  if (const std::optional<SBorderStyle::Lines> lines = borders_.WorkbookLines()) {
    ctx.borderMgr->AddBorderStyle(*lines, number_);
  }
}

void RTFTableCell::BeginWorkbookCell(RTFContext& ctx) const {
  CopyTag(ctx, Markup("     <Cell", PlaceAttributes(), CheckBorderStyle(ctx)));
  ctx.workbook.cell.Begin();
  if (!HasEmptyMC(Node())) HasLinkInMC(ctx);
}

miString RTFTableCell::PlaceAttributes() const {
  miString attributes;
  if (row_ == nullptr) return attributes;
  // A worksheet has no cell for a placeholder, so the cell after one has to name its column.
  const RTFTableCell* before = row_->GetTableCellAt(position_ - 1);
  if (before != nullptr && before->IsPlaceholder()) AppendMarkup(attributes, " ss:Index=\"", column_ + 1, '"');
  if (columnSpan_ > 1) AppendMarkup(attributes, " ss:MergeAcross=\"", columnSpan_ - 1, '"');
  const int32_t moreRows = std::min(rowSpan_ - 1, row_->RowsBelow());
  if (moreRows > 0) AppendMarkup(attributes, " ss:MergeDown=\"", moreRows, '"');
  return attributes;
}

miString RTFTableCell::CheckBorderStyle(RTFContext& ctx) const {
  const std::optional<int32_t> position = ctx.borderMgr->TakeStyleOf(number_);
  return position ? Markup(" ss:StyleID=\"s", TableBorderMgr::kFirstStyleNumber + *position, '"') : miString();
}

bool RTFTableCell::HasLinkInMC(RTFContext& ctx) const {
  const std::optional<uint32_t> flags = OpeningTextFlags(Node(), 0);
  if (!flags) return false;
  CKSText text = NodeText(Node(), *flags);
  text.stripSpaces(false);
  const std::u16string_view address = text.units();
  if (!IsWebAddress(address)) return false;
  if (HoldsSecondAddress(address)) {
    ctx.workbook.cell.DeferLink();
  } else {
    CopyTag(ctx, HRefAttribute(address));
  }
  return true;
}

bool RTFTableCell::HasEmptyMC(TrelliNode node) {
  return !HasType(node, {TD_K, TH_K, THead_K, TBody_K}) || Kids(node).empty();
}
