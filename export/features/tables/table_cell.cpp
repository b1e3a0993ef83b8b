/*
 * Reads a cell's spans and lengths in the collecting pass and hands the cell to the open row,
 * which later places it in the grid and measures it. The writing pass enters the same object again
 * and sends out a worksheet cell or the two halves of an RTF cell from what was collected.
 */
#include "export/features/tables/table_cell.h"

#include <algorithm>

#include "export/core/properties/units.h"
#include "export/features/pages/rects.h"
#include "export/features/tables/table_mgr.h"
#include "export/features/tables/table_row.h"
#include "foundation/atoms.h"

namespace {

void WalkKids(TrelliNode node, RTFContext& ctx, int depth) {
  CheckStructureDepth(depth);
  for (TrelliNode kid : Kids(node)) {
    RTFBaseLSE* element = ElementOf(kid);
    if (element == nullptr || !element->IsValid()) continue;
    if (element->Enter(ctx)) WalkKids(kid, ctx, depth + 1);
    // Exit also runs when Enter returned false, which only keeps the walk out of the kids.
    element->Exit(ctx);
  }
}

}  // namespace

// A cell that spans 3 rows gets a placeholder with 2 left and, through that one, another with 1,
// where the chain stops. Both have the real cell as their origin.
RTFTableCell::RTFTableCell(const RTFTableCell& above, RTFTableRow& row)
    : RTFTableLSE(above),
      row_(&row),
      origin_(above.IsPlaceholder() ? above.origin_ : &above),
      column_(above.column_),
      columnSpan_(above.columnSpan_),
      rowSpan_(above.rowSpan_ - 1),
      width_(above.width_),
      height_(above.height_),
      rightBoundary_(above.rightBoundary_) {}

std::unique_ptr<RTFTableCell> RTFTableCell::MakePlaceholder(RTFTableRow& rowBelow) const {
  return std::unique_ptr<RTFTableCell>(new RTFTableCell(*this, rowBelow));
}

bool RTFTableCell::Enter(RTFContext& ctx) {
  ctx.tableMgr->CellStart(*this);
  if (ctx.spreadsheet) number_ = ++ctx.workbook.cellNumber;
  if (ctx.collecting) {
    DoFirstPass(ctx);
  } else if (ctx.spreadsheet) {
    BeginWorkbookCell(ctx);
  } else {
    if (row_ != nullptr) row_->WritePlaceholdersBefore(position_, ctx);
    WriteStart(ctx);
  }
  return true;
}

void RTFTableCell::Exit(RTFContext& ctx) {
  ctx.tableMgr->CellEnd();
  if (ctx.collecting) return;
  if (ctx.spreadsheet) {
    ctx.workbook.cell.End(ctx.server);
  } else {
    WriteEnd(ctx);
  }
}

void RTFTableCell::DoFirstPass(RTFContext& ctx) {
  ReadDecoration(ctx, {TR_K, Table_K});
  columnSpan_ = std::clamp(Props().GetPropAsInt(ColSpan_K), 1, kMostSpannedColumns);
  rowSpan_ = std::max(Props().GetPropAsInt(RowSpan_K), 1);
  width_ = LengthAttribute(Width_K);
  height_ = LengthAttribute(Height_K);
  row_ = ctx.tableMgr->GetCurrentRow();
  // The row reads the row span and the lengths while it adds the cell, so they must be set by now.
  if (row_ != nullptr) position_ = row_->AddTableCell(*this);
}

void RTFTableCell::Place(int32_t position, int32_t column, int32_t freeColumns) {
  position_ = position;
  column_ = column;
  columnSpan_ = std::min(columnSpan_, freeColumns);
  // A row span of 1 also means that no placeholder for this cell is made in the row below.
  if (column >= kMostSpannedColumns) columnSpan_ = rowSpan_ = 1;
}

int32_t RTFTableCell::Measure(int32_t leftEdge, KSFixed columnWidth) {
  // With columns of 75 points, a cell that spans 2 of them gets 150.
  if (width_ <= 0) width_ = SaturateToInt32(int64_t{columnSpan_} * columnWidth);
  const int32_t rightEdge = SaturateToInt32(int64_t{leftEdge} + PageLengthBetween(0, width_));
  // A placeholder stays exactly under the cell that it stands for.
  if (!IsPlaceholder()) rightBoundary_ = rightEdge;
  return rightEdge;
}

void RTFTableCell::WalkTDKids(RTFContext& ctx) const { WalkKids(Node(), ctx, 0); }
