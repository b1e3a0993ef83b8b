// The tables and rows that are open during an export.
#pragma once

#include <cstdint>

#include "foundation/memory/containers.h"

class RTFContext;
class RTFTable;
class RTFTableCell;
class RTFTableRow;

/// To be called before a paragraph ends. Some readers join the paragraphs of a cell that stands in a text box, so there
/// it ends the paragraph's text with a blank.
void KeepCellWordsApart(RTFContext& ctx);

/// Through it a row finds its table, and a cell its row. It owns none of them.
class RTFTableMgr : public CmiAlloc {
 public:
  /// Opens the table, and tells it how deeply it is nested.
  void TableStart(RTFTable& table);
  void TableEnd();
  void CellStart(RTFTableCell& cell) { cells_.push_back(&cell); }
  void CellEnd();

  // Popping an empty stack does nothing.
  void PushTableStack(RTFTable& table) { tables_.push_back(&table); }
  void PopTableStack();
  void PushTableRowStack(RTFTableRow& row) { rows_.push_back(&row); }
  void PopTableRowStack();

  // Null when none is open.
  RTFTable* GetTopTable() const { return tables_.empty() ? nullptr : tables_.front(); }
  RTFTable* GetCurrentTable() const { return tables_.empty() ? nullptr : tables_.back(); }
  RTFTableRow* GetCurrentRow() const { return rows_.empty() ? nullptr : rows_.back(); }

  /// Whether a cell of the current table is open. A table may hold other elements besides its rows, and those stand
  /// between the rows, outside its cells.
  bool InCell() const { return !cellsOutside_.empty() && cells_.size() > cellsOutside_.back(); }
  /// What keeps a paragraph in the open cell, aligned as the cell says, after a \pard. Empty outside every cell.
  miString CellParagraphProperties() const;

 private:
  miVector<RTFTable*> tables_;
  miVector<RTFTableRow*> rows_;
  miVector<RTFTableCell*> cells_;
  /// For each open table, how many cells were open when it began.
  miVector<size_t> cellsOutside_;
};
