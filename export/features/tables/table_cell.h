// The elements of a table's cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "export/features/tables/table_lse.h"

class RTFTableRow;

class RTFTableCell : public RTFTableLSE {
 public:
  /// No cell spans more columns than this, and none beyond this column spans anything.
  static constexpr int32_t kMostSpannedColumns = 256;

  RTFTableCell() = default;

  RTFLSEClass Class() const override { return RTFLSEClass::kTableCell; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// What stands for this cell in `rowBelow`, into which it spans. It has no node.
  std::unique_ptr<RTFTableCell> MakePlaceholder(RTFTableRow& rowBelow) const;
  bool IsPlaceholder() const { return origin_ != nullptr; }

  /// Its first column in the table's grid, and the one after its last.
  int32_t Column() const { return column_; }
  int32_t EndColumn() const { return column_ + columnSpan_; }
  int32_t ColumnSpan() const { return columnSpan_; }
  /// The rows that it covers from its own on.
  int32_t RowSpan() const { return rowSpan_; }
  KSFixed Width() const { return width_; }
  KSFixed Height() const { return height_; }

  /// Puts it at `position` among the row's cells, and at `column`, from which `freeColumns` are not taken.
  void Place(int32_t position, int32_t column, int32_t freeColumns);
  /// Sizes a cell without a width by `columnWidth`. Takes its left edge and returns its right one, in twips.
  int32_t Measure(int32_t leftEdge, KSFixed columnWidth);

  const miString& EmitCellDef(const RTFContext& ctx);
  /// The two halves of a cell in RTF, between which its content stands.
  void WriteStart(RTFContext& ctx) const;
  void WriteEnd(RTFContext& ctx) const;
  /// How the lines of its paragraphs align: by its InlineAlign, or else by its own TextAlign.
  std::string_view EmitInlineAlign() const;

  /// Gives the border manager its border, if it has one.
  void CollectBorderStyle(RTFContext& ctx) const;

  /// Enters and leaves the elements of its content, in the pass that is running.
  void WalkTDKids(RTFContext& ctx) const;

 private:
  RTFTableCell(const RTFTableCell& above, RTFTableRow& row);

  void DoFirstPass(RTFContext& ctx);
  /// A placeholder shares those of the cell that it stands for.
  const RTFPropList& Attributes() const { return IsPlaceholder() ? origin_->Props() : Props(); }

  // RTF
  std::string_view EmitRowSpan() const;
  std::string_view EmitVertAlign(const RTFContext& ctx) const;
  std::string_view EmitWritingMode() const;
  miString EmitWidth() const;
  miString EmitBackgroundColor() const;
  static std::string_view EmitCellShading() { return "\\clshdrawnil"; }
  miString EmitRightBoundary() const;

  // SpreadsheetML
  void BeginWorkbookCell(RTFContext& ctx) const;
  miString PlaceAttributes() const;
  /// The attribute that names its border's style; empty without one.
  miString CheckBorderStyle(RTFContext& ctx) const;
  /// Whether its text is a web address. If so, that becomes the target of the cell's link.
  bool HasLinkInMC(RTFContext& ctx) const;
  static bool HasEmptyMC(TrelliNode node);

  RTFTableRow* row_ = nullptr;
  const RTFTableCell* origin_ = nullptr;
  int32_t position_ = 0;
  int32_t column_ = 0;
  int32_t columnSpan_ = 1;
  int32_t rowSpan_ = 1;
  KSFixed width_ = 0;
  KSFixed height_ = 0;
  int32_t rightBoundary_ = 0;
  /// Among all cells of a workbook, from 1.
  int32_t number_ = 0;
};

class RTFTableData : public RTFTableCell {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kTableData;

  RTFLSEClass Class() const override { return kClass; }
};

class RTFTableHeader : public RTFTableCell {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kTableHeader;

  RTFLSEClass Class() const override { return kClass; }
};
