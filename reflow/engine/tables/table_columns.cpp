// The widths of a table's columns, from what the scan measured.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/tables/table_rec.h"

namespace {

// An absent `rect` leaves `sum` alone, and an absent `sum` takes `rect` as it is, so nothing is
// united with a made-up empty rectangle.
void Unite(std::optional<KSFixedRect>& sum, const std::optional<KSFixedRect>& rect) {
  if (rect) sum = sum ? FixedRectUnion(*sum, *rect) : *rect;
}

WideFixed Sum(std::span<const WideFixed> widths) { return std::reduce(widths.begin(), widths.end()); }

/// The narrowest column takes from the widest, up to a third of what the others have on average.
void WidenNarrowest(std::span<WideFixed> widths) {
  const auto narrowest = std::ranges::min_element(widths);
  const auto widest = std::ranges::max_element(widths);
  // Two columns have no others to average, and the division below would be by zero. Equal
  // iterators mean that all widths are the same.
  if (widths.size() <= 2 || narrowest == widest) return;
  // For widths 10, 100, 200 and 390 the others average 150, a third of which is 50. So 40 moves
  // from the widest to the narrowest, giving 50 and 350, and the sum stays the same.
  const WideFixed third = (Sum(widths) - *widest - *narrowest) / (std::ssize(widths) - 2) / 3;
  if (*narrowest >= third) return;
  *widest -= third - *narrowest;
  *narrowest = third;
}

// Works in floating point, so the product cannot overflow an integer. `whole` must not be zero.
WideFixed Share(WideFixed amount, WideFixed part, WideFixed whole) {
  return std::llround(static_cast<double>(amount) * static_cast<double>(part) / static_cast<double>(whole));
}

void ScaleTo(std::span<WideFixed> widths, WideFixed available) {
  // Columns that measured nothing share the space equally. This also keeps the divisor in `Share`
  // from being zero.
  if (Sum(widths) == 0) std::ranges::fill(widths, kFixedOne);
  const WideFixed total = Sum(widths);
  for (WideFixed& width : widths) width = Share(available, width, total);
}

/// The columns with room to spare give it to those below their `least` width, when it is enough for all of them.
void MakeRoomForWords(std::span<WideFixed> widths, std::span<const WideFixed> least) {
  WideFixed lacking = 0;
  WideFixed spare = 0;
  for (size_t column = 0; column < widths.size(); ++column) {
    lacking += std::max<WideFixed>(least[column] - widths[column], 0);
    spare += std::max<WideFixed>(widths[column] - least[column], 0);
  }
  // When the spare room cannot serve every column in need, the widths stay as they were scaled.
  if (lacking == 0 || lacking > spare) return;
  for (size_t column = 0; column < widths.size(); ++column) {
    // Widths 100 and 20 with least widths 40 and 50 lack 30 and have 60 to spare. The first
    // becomes 40 + 30 = 70 and the second 50, so the sum is still 120.
    widths[column] =
        least[column] + Share(spare - lacking, std::max<WideFixed>(widths[column] - least[column], 0), spare);
  }
}

/// The left edge of each column, and the right edge of the last.
miVector<KSFixed> ColumnEdges(std::span<const WideFixed> widths, KSFixed left) {
  miVector<KSFixed> edges{left};
  for (const WideFixed width : widths) edges.push_back(SaturateFixed(edges.back() + width));
  return edges;
}

}  // namespace

void TableCellRec::AddExtent(const KSFixedRect& rect) { Unite(extent_, rect); }

WideFixed TableCellRec::GetWidth() const {
  // A nested table decides before a declared width does, and a cell without content asks for
  // nothing even if it declares a width.
  if (nested_) return nested_->GetWidth();
  if (content_.empty()) return 0;
  if (DeclaresWidth()) return declaredWidth_;
  return extent_ ? RectWidth(*extent_) : 0;
}

std::optional<KSFixedRect> TableCellRec::CollectExtents() {
  if (nested_) Unite(extent_, nested_->CollectExtents());
  return extent_;
}

void TableCellRec::CalculateColumnPositions(const KSFixedRect& extent) {
  extent_ = extent;
  if (nested_) nested_->CalculateColumnPositions(RectWidth(extent), extent.left, extent.top);
}

std::optional<KSFixedRect> TableRowRec::UpdateExtent() {
  std::optional<KSFixedRect> extent;
  for (const auto& cell : cells_) Unite(extent, cell->CollectExtents());
  return extent;
}

void TableRowRec::CalculateTableCellExtents(std::span<const KSFixed> edges) {
  // Must come before the loop below, which replaces the scanned extents that this height is taken
  // from.
  scannedHeight_ = RectHeight(UpdateExtent().value_or(KSFixedRect{}));
  for (const auto& cell : cells_) {
    // A cell at column 1 that spans two columns takes edges 1 to 3: its left is edge 1 and its
    // right is edge 3.
    const auto covered =
        edges.subspan(static_cast<size_t>(cell->Column()), static_cast<size_t>(cell->ColumnSpan()) + 1);
    cell->CalculateColumnPositions({.left = covered.front(), .right = covered.back()});
  }
}

WideFixed TableRec::GetWidth() const {
  WideFixed width = 0;
  if (rows_.empty()) return width;
  // Reads the first row alone and counts a cell's width once for every column that it spans.
  for (const auto& cell : rows_.front()->Cells()) width += cell->GetWidth() * cell->ColumnSpan();
  return SaturateFixed(width);
}

std::optional<KSFixedRect> TableRec::CollectExtents() {
  std::optional<KSFixedRect> extent;
  for (const auto& row : rows_) Unite(extent, row->UpdateExtent());
  return extent;
}

miVector<WideFixed> TableRec::CollectColumnWidths() const {
  miVector<WideFixed> widths(static_cast<size_t>(columns_));
  for (const auto& row : rows_) {
    for (const auto& cell : row->Cells()) {
      WideFixed& width = widths[static_cast<size_t>(cell->Column())];
      // The whole width of a spanning cell is asked of its first column. The further columns get
      // their widths from other cells.
      width = std::max(width, cell->GetWidth());
      if (const TableRec* nested = cell->NestedTable()) {
        width = std::max<WideFixed>(width, SaturateFixed(Sum(nested->CollectColumnWidths())));
      }
    }
  }
  // Widths that are declared throughout are returned as they are, without insets or evening out.
  if (std::ranges::all_of(rows_, [](const auto& row) { return row->WidthsDeclared(); })) return widths;

  for (WideFixed& width : widths) {
    if (width > 0) width += WideFixed{2} * kCellInset;
  }
  WidenNarrowest(widths);
  return widths;
}

miVector<WideFixed> TableRec::CollectLeastWidths() const {
  miVector<WideFixed> widths(static_cast<size_t>(columns_));
  for (const auto& row : rows_) {
    for (const auto& cell : row->Cells()) {
      // The insets that `SetupCell` takes off both sides are added, so that the word fits in what
      // remains.
      WideFixed least = cell->WidestWord() > 0 ? cell->WidestWord() + WideFixed{2} * kCellInset : 0;
      if (const TableRec* nested = cell->NestedTable()) least = std::max(least, Sum(nested->CollectLeastWidths()));
      WideFixed& width = widths[static_cast<size_t>(cell->Column())];
      // A spanning cell sets no least width, as its words have several columns to lie in.
      if (cell->ColumnSpan() == 1) width = std::max<WideFixed>(width, SaturateFixed(least));
    }
  }
  return widths;
}

void TableRec::CalculateColumnPositions(WideFixed available, KSFixed left, KSFixed top) {
  // Both width passes read what the scan left in the cells, so they run before the rows are given
  // their edges. Scaling comes before the room for words, which compares final widths with the
  // least ones.
  miVector<WideFixed> widths = CollectColumnWidths();
  ScaleTo(widths, std::max<WideFixed>(available, 0));
  MakeRoomForWords(widths, CollectLeastWidths());
  const miVector<KSFixed> edges = ColumnEdges(widths, left);
  // Also places nested tables, each within the width of its cell.
  for (const auto& row : rows_) row->CalculateTableCellExtents(edges);
  // The table has no height until `UpdateUnfinishedRows` sets its bottom.
  extent_ = {.left = left, .top = top, .right = edges.back(), .bottom = top};
}
