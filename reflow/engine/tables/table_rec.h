// A table as a grid of cells. Its content is read twice: a scan measures the cells, and a reflow fills them.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "reflow/engine/structure/role_map.h"
#include "reflow/engine/tables/table_row.h"

/// Every defect raises a `TableErrors` code.
class TableRec : public CmiAlloc {
 public:
  /// Between a cell's sides and its text.
  static constexpr KSFixed kCellInset = 5 * kFixedOne;

  /// The validated model of the structure element `table`. Of a long table it holds only the rows about one page, whose
  /// entry in the parent tree is `pageParents`.
  static std::unique_ptr<TableRec> ParseTable(MoxObj table, const ReflowRoleMapRec& roleMap,
                                              const ReflowClassMapRec& classMap, MoxObj pageParents);

  TableRec(MoxObj element, const ReflowClassMapRec& classMap) : classMap_(classMap), style_(element, classMap) {}

  // Building

  TableRowRec& AddRow(TableRowType type);
  void SetCaptionSpaces(const LayoutStyleRec& caption);
  void SetSurroundingCell(TableCellRec& cell) { surroundingCell_ = &cell; }
  /// Makes the grid and the way from an MCID to its cell. The grid's size comes off `positionsLeft`, and must not
  /// exceed it.
  void ValidateTable(int32_t& positionsLeft);

  // The model

  const LayoutStyleRec& Style() const { return style_; }
  const ReflowClassMapRec& ClassMap() const { return classMap_; }
  /// Null unless it is nested.
  TableCellRec* SurroundingCell() const { return surroundingCell_; }
  std::span<const std::unique_ptr<TableRowRec>> Rows() const { return rows_; }
  /// Null outside the range.
  TableRowRec* operator[](int32_t index) const;
  int32_t GetColumns() const { return columns_; }
  int32_t GetNestedColumns() const;
  bool DoAllRowsHaveTheSameNumberOfColumns() const;
  static bool IsCellLastInRow(const TableCellRec& cell);
  static bool IsCellFirstNonEmptyInRow(const TableCellRec& cell);

  /// The innermost cell that holds the sequence, or null.
  TableCellRec* GetCellByMCIDAndPage(int32_t mcid, MoxObj page) const;
  bool IsMCIDInTable(int32_t mcid, MoxObj page) const { return GetCellByMCIDAndPage(mcid, page) != nullptr; }

  // The scan

  /// Notes that the sequence has something to lay out, and that it is the latest of its cell to do so.
  void SetContentOrder(int32_t mcid, MoxObj page);
  bool HasContentOrder(int32_t mcid) const { return contentOrder_.contains(mcid); }
  /// What the cells of its first row ask for.
  WideFixed GetWidth() const;
  /// The width that each column asks for.
  miVector<WideFixed> CollectColumnWidths() const;
  /// The width that each column needs for its longest word.
  miVector<WideFixed> CollectLeastWidths() const;
  std::optional<KSFixedRect> CollectExtents();

  // The reflow

  /// Shares the `available` width among the columns, in proportion to what they ask for; but no word is cut that
  /// the other columns can make room for.
  void CalculateColumnPositions(WideFixed available, KSFixed left, KSFixed top);
  /// The top of `row`, which is settled by the first call.
  KSFixed SetupRow(TableRowRec& row);
  /// The column for the next content of `cell`; only its bottom is that of `column`.
  static KSFixedRect SetupCell(TableCellRec& cell, const KSFixedRect& column);
  /// Gives every row and cell its final height. Raises when content out of order made one row grow into the next.
  void UpdateUnfinishedRows();
  const KSFixedRect& Extent() const { return extent_; }

  // Operators in page space. A table draws its rows too.
  void BuildBackgroundPatchString(miString& text) const;
  void BuildBorderPatchString(miString& text) const;

 private:
  struct CellOnPage {
    MoxObj page;
    TableCellRec* cell = nullptr;
  };

  void CreateMCIDAccessTable();
  void GatherCellsByMCID(TableCellRec& cell);
  KSFixed HandleCaption(const TableRowRec& row, KSFixed top);

  const ReflowClassMapRec& classMap_;
  LayoutStyleRec style_;
  miVector<std::unique_ptr<TableRowRec>> rows_;
  int32_t columns_ = 0;
  TableCellRec* surroundingCell_ = nullptr;
  miMultimap<int32_t, CellOnPage> cellsByMCID_;
  miMap<int32_t, size_t> contentOrder_;
  KSFixed captionSpaceBefore_ = 0;
  KSFixed captionSpaceAfter_ = 0;
  KSFixedRect extent_;
  bool hasContent_ = false;  ///< Some row has been set up.
};
