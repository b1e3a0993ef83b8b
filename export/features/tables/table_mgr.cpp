#include "export/features/tables/table_mgr.h"

#include "export/features/tables/table.h"

void KeepCellWordsApart(RTFContext& ctx) {
  const RTFTable* table = ctx.tableMgr->GetTopTable();
  if (table != nullptr && table->InTextBox() && ctx.server.Reader().ParagraphHasText()) ctx.server.CopyText(u" ");
}

void RTFTableMgr::TableStart(RTFTable& table) {
  table.SetLevel(tables_.empty() ? 0 : static_cast<int32_t>(tables_.size()) + 1);
  PushTableStack(table);
}

void RTFTableMgr::PopTableStack() {
  if (!tables_.empty()) tables_.pop_back();
}

void RTFTableMgr::PopTableRowStack() {
  if (!rows_.empty()) rows_.pop_back();
}

miString RTFTableMgr::CellParagraphProperties() const {
  return tables_.empty() ? miString() : tables_.back()->InTableProperties();
}
