#include "export/features/tables/table.h"

#include <algorithm>

#include "export/core/properties/units.h"
#include "export/features/pages/page_number.h"
#include "export/features/pages/rects.h"
#include "export/features/tables/table_mgr.h"
#include "export/features/tables/table_row.h"
#include "foundation/atoms.h"

namespace {

/// In a table of more columns than this, a row of one cell is a title and tells nothing of their widths.
constexpr int32_t kFewColumns = 5;
constexpr int32_t kColumnAllowance = 10;

}  // namespace

bool RTFTable::Enter(RTFContext& ctx) {
  if (skipOutput) return true;
  ctx.tableMgr->TableStart(*this);
  if (ctx.collecting) {
    DoFirstPass();
  } else if (ctx.spreadsheet) {
    return DoEnterSpreadsheet(ctx);
  } else {
    WriteStart(ctx);
  }
  return true;
}

void RTFTable::Exit(RTFContext& ctx) {
  if (skipOutput) return;
  ctx.tableMgr->TableEnd();
  if (ctx.collecting) {
    if (ctx.spreadsheet) DoTableBorderSpreadsheet(ctx);
  } else if (ctx.spreadsheet) {
    DoExitSpreadsheet(ctx);
  } else {
    WriteEnd(ctx);
  }
}

void RTFTable::DoFirstPass() {
  startIndent_ = LengthAttribute(StartIndent_K);
  const std::optional<KSFixedRect> stated = Props().GetBBox();
  box_ = stated && IsBBoxValid(&*stated) ? *stated : NodeBox(Node());
}

int32_t RTFTable::AddTableRow(RTFTableRow& row) {
  row.SetLevel(Level());
  rows_.push_back(&row);
  return RowCount() - 1;
}

RTFTableRow* RTFTable::GetTableRowAt(int32_t position) const {
  return position >= 0 && position < RowCount() ? rows_[static_cast<size_t>(position)] : nullptr;
}

int32_t RTFTable::GetMaxNumColumns() const {
  int32_t most = 0;
  for (const RTFTableRow* row : rows_) most = std::max(most, row->ColumnCount());
  return most;
}

miVector<int32_t> RTFTable::GetMaxColumnWidth(int32_t columnCount) const {
  miVector<int32_t> widths(static_cast<size_t>(columnCount));
  for (const RTFTableRow* row : rows_) {
    if (row->Cells().size() == 1 && columnCount > kFewColumns) continue;
    for (const RTFTableCell* cell : row->Cells()) {
      const int32_t share = KSFixedToTwips(cell->Width() / cell->ColumnSpan()) / kTwipsPerPoint + kColumnAllowance;
      for (int32_t column = cell->Column(); column < std::min(cell->EndColumn(), columnCount); ++column) {
        int32_t& width = widths[static_cast<size_t>(column)];
        width = std::max(width, share);
      }
    }
  }
  return widths;
}

int32_t RTFTable::GetMaxRowWidth() const {
  int64_t widest = 0;
  for (const RTFTableRow* row : rows_) {
    int64_t width = 0;
    for (const RTFTableCell* cell : row->Cells()) width += KSFixedToTwips(cell->Width());
    widest = std::max(widest, width);
  }
  return SaturateToInt32(widest);
}

int32_t RTFTable::GetMaxRowWidthFromDomNode() const {
  if (!HasType(Node(), {Table_K, T_K})) return 0;
  int32_t widest = 0;
  for (TrelliNode kid : Kids(Node())) {
    if (HasStandardType(kid, TR_K) || HasStandardType(kid, TH_K)) widest = std::max(widest, WidthInTwips(NodeBox(kid)));
  }
  return widest;
}

bool RTFTable::AdjacentToPrevTable() const {
  TrelliNode previous = TrelliNodeGetPreviousSibling(Node());
  return HasStandardType(previous, Table_K) && OnSamePage(previous, Node());
}
