/*
 * Collects a row's cells and lays them out in the table's grid. In the collecting pass the row
 * joins its table on entry, and its cells add themselves while it is open. On exit it settles its
 * size, merges in placeholders for cells that span from above, and measures from left to right.
 * Rows must be finished from top to bottom, because each takes its placeholders from the finished
 * cells of the row above.
 */
#include "export/features/tables/table_row.h"

#include <algorithm>
#include <utility>

#include "export/core/properties/units.h"
#include "export/features/pages/rects.h"
#include "export/features/tables/table.h"
#include "export/features/tables/table_mgr.h"
#include "foundation/atoms.h"

bool RTFTableRow::Enter(RTFContext& ctx) {
  ctx.tableMgr->PushTableRowStack(*this);
  if (ctx.collecting) {
    DoFirstPass(ctx);
  } else if (ctx.spreadsheet) {
    CopyTag(ctx, "  <Row>\r");
  } else {
    WriteStart(ctx);
  }
  return true;
}

void RTFTableRow::Exit(RTFContext& ctx) {
  ctx.tableMgr->PopTableRowStack();
  if (ctx.collecting) {
    // This has to wait for the exit, when all cells of the row have been added.
    AdjustProps(ctx);
  } else if (ctx.spreadsheet) {
    CopyTag(ctx, "  </Row>\r");
  } else {
    WriteEnd(ctx);
  }
}

void RTFTableRow::DoFirstPass(RTFContext& ctx) {
  table_ = ctx.tableMgr->GetCurrentTable();
  if (table_ != nullptr) index_ = table_->AddTableRow(*this);
  ReadDecoration(ctx, {Table_K});
  size_ = {LengthAttribute(Width_K), LengthAttribute(Height_K)};
}

int32_t RTFTableRow::AddTableCell(RTFTableCell& cell) {
  // The height of a cell that spans several rows is not this row's alone, so it does not count
  // here.
  if (cell.RowSpan() == 1) tallestCell_ = std::max(tallestCell_, cell.Height());
  cellWidthSum_ = CKSFixedAdd(cellWidthSum_, cell.Width());
  cell.SetLevel(Level());
  cells_.push_back(&cell);
  return static_cast<int32_t>(cells_.size()) - 1;
}

RTFTableCell* RTFTableRow::GetTableCellAt(int32_t position) const {
  // A negative position turns into a huge index and so gives null as well.
  const auto index = static_cast<size_t>(position);
  return index < cells_.size() ? cells_[index] : nullptr;
}

int32_t RTFTableRow::RowsBelow() const { return table_ != nullptr ? table_->RowCount() - 1 - index_ : 0; }

bool RTFTableRow::IsLastRow() const {
  if (table_ == nullptr) return false;
  for (int32_t below = index_ + 1; below < table_->RowCount(); ++below) {
    // Rows that are not written do not count, so a row can be the last one with such rows below
    // it.
    if (table_->GetTableRowAt(below)->IsWritten()) return false;
  }
  return true;
}

void RTFTableRow::AdjustProps(const RTFContext& ctx) {
  if (size_.width <= 0) FindSize(ctx);
  size_.height = std::max(size_.height, tallestCell_);
  if (table_ != nullptr && table_->StartIndent() > 0) leftIndent_ = PageLengthBetween(0, table_->StartIndent());

  AdjustForRowSpan();
  // Without cells there are no columns to divide the width by.
  if (cells_.empty()) return;
  const KSFixed columnWidth = KSFixedDiv(size_.width, SaturateToInt32(int64_t{ColumnCount()} * kFixedOne));
  int32_t edge = leftIndent_ - kHalfGap;
  for (RTFTableCell* cell : cells_) edge = cell->Measure(edge, columnWidth);
}

// Tries the row's own box first, then the sum of its cells' widths, then the table's box. Cells
// without a width add 0 to that sum, and placeholders are not in it yet.
void RTFTableRow::FindSize(const RTFContext& ctx) {
  if (const std::optional<KSFixedRect> stated = Props().GetBBox(); stated && IsBBoxValid(&*stated)) {
    size_ = NormalizePageRotate(*stated, *stated, ctx);
  } else if (cellWidthSum_ > 0) {
    size_ = {cellWidthSum_, tallestCell_};
  } else if (table_ != nullptr) {
    // A row of empty cells has no box, and is as wide as its table all the same.
    const KSFixedRect box = NodeBox(Node());
    const FixedSize found = NormalizePageRotate(table_->Box(), box, ctx);
    size_ = {found.width, IsBBoxValid(&box) ? found.height : size_.height};
  }
}

FixedSize RTFTableRow::NormalizePageRotate(const KSFixedRect& a, const KSFixedRect& b, const RTFContext& ctx) const {
  // A row without a page number is turned upright by the page of its table.
  TrelliNode onPage = GetPageNumber() >= 0 || table_ == nullptr ? Node() : table_->Node();
  return {UprightSize(a, onPage, ctx).width, UprightSize(b, onPage, ctx).height};
}

// Say the cell at column 1 above spans 2 rows, and this row has cells A and B. A goes to column 0,
// the placeholder to column 1, and B to column 2.
void RTFTableRow::AdjustForRowSpan() {
  if (const RTFTableRow* above = table_ != nullptr ? table_->GetTableRowAt(index_ - 1) : nullptr) {
    for (const RTFTableCell* cell : above->cells_) {
      if (cell->RowSpan() > 1) placeholders_.push_back(cell->MakePlaceholder(*this));
    }
  }

  const miVector<RTFTableCell*> own = std::exchange(cells_, {});
  const auto append = [this](RTFTableCell& cell, int32_t column, int32_t freeColumns) {
    cell.Place(static_cast<int32_t>(cells_.size()), column, freeColumns);
    cells_.push_back(&cell);
  };
  auto next = own.begin();
  for (const std::unique_ptr<RTFTableCell>& placeholder : placeholders_) {
    const int32_t taken = placeholder->Column();
    // An own cell stops short of the next placeholder: at column 0 with column 2 taken, a span of
    // 3 is cut to 2.
    for (; next != own.end() && ColumnCount() < taken; ++next) append(**next, ColumnCount(), taken - ColumnCount());
    append(*placeholder, taken, placeholder->ColumnSpan());
  }
  // Nothing is taken any more, and this limit cuts no span, since the first pass has already held
  // each to it.
  for (; next != own.end(); ++next) append(**next, ColumnCount(), RTFTableCell::kMostSpannedColumns);
}
