#include "export/features/tables/table_mgr.h"

#include <algorithm>

#include "export/core/writer/markup.h"
#include "export/features/tables/table.h"
#include "export/features/tables/table_cell.h"

void KeepCellWordsApart(RTFContext& ctx) {
  const RTFTable* table = ctx.tableMgr->GetTopTable();
  if (table != nullptr && table->InTextBox() && ctx.server.Reader().ParagraphHasText()) ctx.server.CopyText(u" ");
}

void RTFTableMgr::TableStart(RTFTable& table) {
  table.SetLevel(tables_.empty() ? 0 : static_cast<int32_t>(tables_.size()) + 1);
  PushTableStack(table);
  cellsOutside_.push_back(cells_.size());
}

void RTFTableMgr::TableEnd() {
  PopTableStack();
  if (!cellsOutside_.empty()) cellsOutside_.pop_back();
}

void RTFTableMgr::CellEnd() {
  if (!cells_.empty()) cells_.pop_back();
}

void RTFTableMgr::PopTableStack() {
  if (!tables_.empty()) tables_.pop_back();
}

void RTFTableMgr::PopTableRowStack() {
  if (!rows_.empty()) rows_.pop_back();
}

miString RTFTableMgr::CellParagraphProperties() const {
  // Cells that were open before the outermost table are no table's.
  const bool inTableCell = !cellsOutside_.empty() && cells_.size() > cellsOutside_.front();
  if (!inTableCell) return {};
  // The depth is spelt out, since a reader may keep that of a nested table after a \pard.
  return Markup("\\intbl\\itap", std::max(cells_.back()->Level(), 1), cells_.back()->EmitInlineAlign());
}
