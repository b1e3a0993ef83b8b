// One row of a table that is reflowed as a grid.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "reflow/engine/tables/table_cell.h"

enum class TableRowType : int32_t { kCaption, kRow };

class TableRowRec : public CmiAlloc {
 public:
  TableRowRec(TableRec& table, int32_t index, TableRowType type) : table_(table), index_(index), type_(type) {}

  // The model

  TableRec& Table() const { return table_; }
  int32_t Index() const { return index_; }
  bool IsCaption() const { return type_ == TableRowType::kCaption; }
  /// Null behind the last.
  TableRowRec* GetNextRow() const;
  bool IsLastInTable() const { return GetNextRow() == nullptr; }
  bool IsPreviousRowCaption() const;

  void AddCell(std::unique_ptr<TableCellRec> cell) { cells_.push_back(std::move(cell)); }
  /// The cells that begin in this row.
  std::span<const std::unique_ptr<TableCellRec>> Cells() const { return cells_; }
  /// The sum of their column spans.
  int64_t CountColumns() const;
  /// Whether all of them declare a width. A caption need not.
  bool WidthsDeclared() const;
  /// Enters its cells into the grid, around those that reach down from above. Raises for one that finds no room.
  void ValidateCells(int32_t columns, int32_t rows);

  /// The cell that covers a column of the grid, or null.
  TableCellRec* operator[](int32_t column) const;
  /// The number of columns up to the last that is covered.
  int32_t Count() const { return static_cast<int32_t>(grid_.size()); }
  TableCellRec* GetLastCell() const { return (*this)[Count() - 1]; }
  int32_t GetNestedColumns() const;

  // The geometry

  /// The union of its cells' extents.
  std::optional<KSFixedRect> UpdateExtent();
  /// Puts its cells between the column `edges`. Until it has content it is as high as its tallest scanned line.
  void CalculateTableCellExtents(std::span<const KSFixed> edges);
  const std::optional<KSFixed>& Top() const { return top_; }
  void SetTop(KSFixed top) { top_ = top; }
  /// Where it ends when it begins at `top`.
  KSFixed BottomFrom(KSFixed top) const;
  /// Makes it reach down to `bottom` at least.
  void UpdateRowBottom(KSFixed bottom) { lowest_ = std::min(lowest_, bottom); }

  void BuildBackgroundPatchString(miString& text) const;
  void BuildBorderPatchString(miString& text) const;

 private:
  void InsertCell(TableCellRec& cell);

  TableRec& table_;
  int32_t index_ = 0;
  TableRowType type_ = TableRowType::kRow;
  miVector<std::unique_ptr<TableCellRec>> cells_;
  miVector<TableCellRec*> grid_;
  KSFixed scannedHeight_ = 0;
  std::optional<KSFixed> top_;
  KSFixed lowest_ = kFixedMax;  ///< Of the cells that end in this row.
};
