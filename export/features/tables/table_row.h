// The element of a table's row.
#pragma once

#include <cstdint>
#include <memory>

#include "export/features/pages/page_rotation.h"
#include "export/features/tables/table_cell.h"

class RTFTable;

class RTFTableRow : public RTFTableLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kTableRow;
  /// Half the space between two cells, in twips. A row begins this far left of its text.
  static constexpr int32_t kHalfGap = 108;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// Returns the cell's position. The row does not own it.
  int32_t AddTableCell(RTFTableCell& cell);
  /// From left to right, with the placeholders once the row is collected.
  const miVector<RTFTableCell*>& Cells() const { return cells_; }
  /// Null when there is no such cell.
  RTFTableCell* GetTableCellAt(int32_t position) const;
  int32_t ColumnCount() const { return cells_.empty() ? 0 : cells_.back()->EndColumn(); }
  /// How many rows of its table follow it.
  int32_t RowsBelow() const;
  /// Whether the RTF holds the row: only a row of a table that has cells, placeholders included, is one. The cells of
  /// another are written as the paragraphs that they hold, as the workbook, which holds only tables, leaves them out.
  bool IsWritten() const { return table_ != nullptr && !cells_.empty(); }

  /// The definitions of the row and of its cells.
  miString EmitRowHeader(const RTFContext& ctx);
  /// The row's preferred width, which its definition leaves to its cells.
  miString EmitRowWidth() const;
  /// Writes the placeholders that stand directly before `position`, as empty cells.
  void WritePlaceholdersBefore(int32_t position, RTFContext& ctx) const;

  /// It is the first row of a table that has another before it on the page.
  bool followsTable = false;

 private:
  void DoFirstPass(RTFContext& ctx);
  /// Settles the row's size, and the place of each cell.
  void AdjustProps(const RTFContext& ctx);
  void FindSize(const RTFContext& ctx);
  /// The width of `a` and the height of `b`, as the row's page is shown.
  FixedSize NormalizePageRotate(const KSFixedRect& a, const KSFixedRect& b, const RTFContext& ctx) const;
  /// Gives each cell its column, around a placeholder for each cell above that spans down.
  void AdjustForRowSpan();

  // RTF
  void WriteStart(RTFContext& ctx);
  void WriteEnd(RTFContext& ctx);
  /// The last of its table that the RTF holds.
  bool IsLastRow() const;
  const miString& EmitRowDef();
  miString EmitRowIndex() const;
  std::string_view EmitIsLastRow() const { return IsLastRow() ? "\\lastrow" : ""; }
  std::string_view EmitRowJust() const;
  static miString EmitRowHGap();
  miString EmitRowHeight() const;
  miString EmitRowLeftIndent() const;
  miString EmitBackgroundColor() const;

  RTFTable* table_ = nullptr;
  int32_t index_ = -1;
  miVector<RTFTableCell*> cells_;
  miVector<std::unique_ptr<RTFTableCell>> placeholders_;
  KSFixed tallestCell_ = 0;  ///< Of those that span no rows.
  KSFixed cellWidthSum_ = 0;
  FixedSize size_;
  int32_t leftIndent_ = 0;  ///< In twips.
};
