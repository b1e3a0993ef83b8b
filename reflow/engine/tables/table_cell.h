// One cell of a table that is reflowed as a grid.
#pragma once

#include <memory>
#include <optional>

#include "foundation/memory/containers.h"
#include "reflow/engine/relocation/relox_rec.h"
#include "reflow/engine/structure/layout_style.h"

class TableRec;
class TableRowRec;

/// A marked-content sequence, on whichever page.
struct TableContent {
  int32_t mcid = kNoMCID;
  MoxObj page;
};

/// Owned by the first row that it spans.
class TableCellRec : public CmiAlloc {
 public:
  TableCellRec(TableRowRec& row, MoxObj element, int32_t columnSpan, int32_t rowSpan);
  ~TableCellRec();

  // The model

  TableRowRec& Row() const { return row_; }
  /// The last row that it spans.
  TableRowRec& LastRow() const;
  int32_t Column() const { return column_; }
  int32_t ColumnSpan() const { return columnSpan_; }
  int32_t RowSpan() const { return rowSpan_; }
  void SetGridPlace(int32_t column, int32_t columnSpan, int32_t rowSpan);
  bool DeclaresWidth() const { return declaredWidth_ > 0; }
  bool IsLastInTable() const;

  /// Null when it holds none.
  TableRec* NestedTable() const { return nested_.get(); }
  /// Also takes the table's content for its own.
  void SetNestedTable(std::unique_ptr<TableRec> table);
  /// Null in a table that is not nested.
  TableCellRec* GetSurroundingTableCell() const;
  int32_t GetNestedColumns() const;

  void AddMCIDAndMoxPage(int32_t mcid, MoxObj page);
  const miVector<TableContent>& Content() const { return content_; }
  int32_t GetNumOfMCIDs() const { return static_cast<int32_t>(content_.size()); }
  bool HasValidMCIDs() const { return !content_.empty(); }
  /// `kNoMCID` outside the range.
  int32_t GetMCID(int32_t index) const;
  /// The null object outside the range.
  MoxObj GetMoxPage(int32_t index) const;

  // The scan

  /// Notes that `mcid` is the latest of its content to be met in the content stream.
  void SetContentOrderForMCID(int32_t mcid) { lastMCID_ = mcid; }
  bool IsLastInCell(int32_t mcid) const { return mcid == lastMCID_; }
  /// After the scan it is as wide as all the content on one line. Later it is the cell's place on the page.
  const std::optional<KSFixedRect>& Extent() const { return extent_; }
  void AddExtent(const KSFixedRect& rect);
  void AccumulateWidth(WideFixed width) { widestWord_ = std::max(widestWord_, width); }
  WideFixed WidestWord() const { return widestWord_; }
  /// The width that it asks for.
  WideFixed GetWidth() const;
  /// Its extent with that of a nested table.
  std::optional<KSFixedRect> CollectExtents();

  // The reflow

  void CalculateColumnPositions(const KSFixedRect& extent);
  /// Where its next content goes. The first call for a row settles that row's top.
  KSFixed CalculateTop();
  /// Notes that its content reaches down to `bottom`.
  void UpdateExtents(KSFixed bottom);
  /// Gives it the height of the rows that it spans, once all of them are settled.
  void SetTopAndBottom();

  void BuildBackgroundPatchString(miString& text) const;
  void BuildBorderPatchString(miString& text) const;

 private:
  /// False in a row that lies on another page.
  bool IsVisible() const;

  TableRowRec& row_;
  MoxObj element_;
  int32_t column_ = -1;
  int32_t columnSpan_ = 1;
  int32_t rowSpan_ = 1;
  KSFixed declaredWidth_ = 0;
  miVector<TableContent> content_;
  std::unique_ptr<TableRec> nested_;
  int32_t lastMCID_ = kNoMCID;
  WideFixed widestWord_ = 0;
  std::optional<KSFixedRect> extent_;
  std::optional<KSFixed> filledTo_;
};
