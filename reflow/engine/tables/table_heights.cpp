// How the rows and cells of a table grow while their content is laid out.
#include <algorithm>
#include <utility>

#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/engine/tables/table_rec.h"

// Further content goes below what the cell already holds. Only a cell that is still empty asks for
// the top of its row.
KSFixed TableCellRec::CalculateTop() { return filledTo_ ? *filledTo_ : row_.Table().SetupRow(row_); }

void TableCellRec::UpdateExtents(KSFixed bottom) {
  // Heights count upwards, so the smaller value is the lower one and the filled part can only grow
  // down.
  filledTo_ = std::min(filledTo_.value_or(bottom), bottom);
  LastRow().UpdateRowBottom(bottom);
  // The cells around a nested table must grow with it, at every level of nesting.
  if (TableCellRec* surrounding = GetSurroundingTableCell()) surrounding->UpdateExtents(bottom);
}

void TableCellRec::SetTopAndBottom() {
  KSFixedRect extent = extent_.value_or(KSFixedRect{});
  extent.top = row_.Top().value_or(0);
  extent.bottom = LastRow().BottomFrom(LastRow().Top().value_or(0));
  extent_ = extent;
  if (nested_) nested_->UpdateUnfinishedRows();
}

// With a top of 700, a scanned height of 20 and content down to 650 the row ends at 650. Content
// that stops at 690 leaves it at 680.
KSFixed TableRowRec::BottomFrom(KSFixed top) const { return std::min(FixedSub(top, scannedHeight_), lowest_); }

KSFixedRect TableRec::SetupCell(TableCellRec& cell, const KSFixedRect& column) {
  const KSFixedRect extent = cell.Extent().value_or(column);
  return {.left = FixedAdd(extent.left, kCellInset),
          .top = cell.CalculateTop(),
          .right = FixedSub(extent.right, kCellInset),
          .bottom = column.bottom};
}

KSFixed TableRec::SetupRow(TableRowRec& row) {
  if (const std::optional<KSFixed> top = row.Top()) return *top;
  // Runs once, for the first content. A nested table starts where its surrounding cell has got to,
  // and asking for that may settle the outer row too.
  if (!std::exchange(hasContent_, true) && surroundingCell_ != nullptr) extent_.top = surroundingCell_->CalculateTop();

  // The rows above that have had no content yet keep the height that the scan found for them.
  int32_t above = row.Index();
  while (above > 0 && !(*this)[above]->Top()) --above;
  KSFixed top = (*this)[above]->Top().value_or(extent_.top);
  // If row 0 ends at 650 and rows 1 and 2 are empty with 20 each, row 3 starts at 610.
  for (; above < row.Index(); ++above) top = (*this)[above]->BottomFrom(top);

  top = HandleCaption(row, top);
  row.SetTop(top);
  return top;
}

/// Returns `top` with the space that a caption asks for above `row`.
KSFixed TableRec::HandleCaption(const TableRowRec& row, KSFixed top) {
  const bool opensTable = row.Index() == 0 && style_.spaceBeforeSum == 0;
  if (captionSpaceBefore_ > 0 && row.IsCaption() && (opensTable || row.IsLastInTable())) {
    // The exchange clears the space, so that it is given once.
    top = FixedSub(top, std::exchange(captionSpaceBefore_, 0));
  }
  if (captionSpaceAfter_ <= 0) return top;
  if (row.IsPreviousRowCaption()) return FixedSub(top, std::exchange(captionSpaceAfter_, 0));
  if (row.IsCaption() && row.IsLastInTable() && style_.spaceAfterSum == 0) {
    // No row follows to take the space, so it becomes the table's own space after.
    style_.spaceAfterSum = std::exchange(captionSpaceAfter_, 0);
  }
  return top;
}

void TableRec::UpdateUnfinishedRows() {
  KSFixed y = extent_.top;
  TableRowRec* previous = nullptr;
  for (const auto& row : rows_) {
    const KSFixed top = row->Top().value_or(y);
    // A row may start below the end of the one above, but not above it.
    if (top > y) RAISE_TableError(TableErrors::kUnresolvedCellTop);
    row->SetTop(top);
    if (previous != nullptr) previous->UpdateRowBottom(top);
    previous = row.get();
    y = row->BottomFrom(top);
  }
  extent_.bottom = y;
  // A second pass, because a spanning cell needs the top and bottom of its last row, which the
  // first pass may not have reached yet.
  for (const auto& row : rows_) {
    for (const auto& cell : row->Cells()) cell->SetTopAndBottom();
  }
}
