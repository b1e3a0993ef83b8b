// The element of a table.
#pragma once

#include <cstdint>
#include <optional>

#include "export/features/pages/node_position.h"
#include "export/features/tables/table_lse.h"

class RTFTableRow;

/// In RTF a table stands in the flow of the text. Where the page's layout is kept, a table of one page stands in a text
/// box that is anchored to that page instead. In a workbook a table is a worksheet.
/// With `skipOutput` it only lets the table inside it through.
class RTFTable : public RTFTableLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kTable;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// Returns the row's position. The table does not own it.
  int32_t AddTableRow(RTFTableRow& row);
  /// Null when there is no such row.
  RTFTableRow* GetTableRowAt(int32_t position) const;
  int32_t RowCount() const { return static_cast<int32_t>(rows_.size()); }

  /// Known once the writing pass has entered it.
  bool InTextBox() const { return inTextBox_; }
  const KSFixedRect& Box() const { return box_; }
  KSFixed StartIndent() const { return startIndent_; }

  int32_t GetMaxNumColumns() const;
  /// The width that each of the columns needs in a worksheet, in points.
  miVector<int32_t> GetMaxColumnWidth(int32_t columnCount) const;
  /// The widest row in twips: by the widths of its cells, and by the box of its content.
  int32_t GetMaxRowWidth() const;
  int32_t GetMaxRowWidthFromDomNode() const;
  /// Whether it follows directly on another table on the same page.
  bool AdjacentToPrevTable() const;

 private:
  void DoFirstPass();

  // RTF
  void WriteStart(RTFContext& ctx);
  void WriteEnd(RTFContext& ctx) const;
  bool RunsOverPages() const;
  /// Takes a pending change of page.
  bool BeginsPage(RTFContext& ctx) const;
  void SetFirstTableCell();
  /// Whether a table lies at or below `start`, or an earlier sibling of it, on this table's page.
  bool CheckOtherTables(TrelliNode start) const;
  miString TextBoxProperties(const PageFrame& frame, const RTFContext& ctx) const;
  /// The lower edge of the text just above the table, in twips from the top of the page, if there is such text.
  std::optional<int32_t> NeedToAdjustTop(const RTFContext& ctx) const;

  // SpreadsheetML
  void DoTableBorderSpreadsheet(RTFContext& ctx) const;
  bool DoEnterSpreadsheet(RTFContext& ctx) const;
  static void DoExitSpreadsheet(RTFContext& ctx);

  KSFixedRect box_;
  KSFixed startIndent_ = 0;
  miVector<RTFTableRow*> rows_;
  bool inTextBox_ = false;
};
