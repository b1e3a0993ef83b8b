// The grid of a table, and the way from a marked-content sequence to its cell.
#include <algorithm>
#include <utility>

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/tables/table_rec.h"

namespace {

/// Reads the two attributes alone: a long table is parsed anew for each of its pages.
KSFixed DeclaredWidth(MoxObj cell, const LayoutStyleRec& tableStyle) {
  // A numeric Width comes first. If it is missing or is no number, the width of the BBox stands
  // in, and zero means that neither is declared.
  if (const std::optional<MoxObj> attributes = tableStyle.GetLayoutDictThis(cell, Width_K)) {
    if (const std::optional<KSFixed> width = MoxDictGetFixed(*attributes, Width_K)) return *width;
  }
  const std::optional<MoxObj> attributes = tableStyle.GetLayoutDictThis(cell, BBox_K);
  if (!attributes) return 0;
  // Normalizing first lets the corners come in either order without giving a negative width.
  return RectWidth(NormalizeFixedRect(MoxDictGetBBox(*attributes, BBox_K).value_or(KSFixedRect{})));
}

template <typename Items>
bool HasIndex(const Items& items, int32_t index) {
  // The sign is tested first, and `cmp_less` then compares the signed index with the unsigned size
  // without a conversion that changes its value.
  return index >= 0 && std::cmp_less(index, items.size());
}

}  // namespace

// Cells

TableCellRec::TableCellRec(TableRowRec& row, MoxObj element, int32_t columnSpan, int32_t rowSpan)
    : row_(row),
      element_(element),
      columnSpan_(columnSpan),
      rowSpan_(rowSpan),
      declaredWidth_(DeclaredWidth(element, row.Table().Style())) {}

// Defined here, where `TableRec` is complete, because the header only declares it and `nested_`
// must be able to delete it.
TableCellRec::~TableCellRec() = default;

// Relies on `ValidateCells` having cut the row span to the table. Before that the index may lie
// past the last row, where the lookup gives null.
TableRowRec& TableCellRec::LastRow() const { return *row_.Table()[row_.Index() + rowSpan_ - 1]; }

void TableCellRec::SetGridPlace(int32_t column, int32_t columnSpan, int32_t rowSpan) {
  column_ = column;
  columnSpan_ = columnSpan;
  rowSpan_ = rowSpan;
}

bool TableCellRec::IsLastInTable() const { return row_.Table().Rows().back()->GetLastCell() == this; }

void TableCellRec::SetNestedTable(std::unique_ptr<TableRec> table) {
  nested_ = std::move(table);
  // The nested cells reach the outer ones through this link, to find their top and to pass on
  // their growth.
  nested_->SetSurroundingCell(*this);
  for (const auto& row : nested_->Rows()) {
    // Cells further in have already handed their content to the nested cells, so one level of
    // copying gathers it all.
    for (const auto& cell : row->Cells()) content_.insert(content_.end(), cell->content_.begin(), cell->content_.end());
  }
}

TableCellRec* TableCellRec::GetSurroundingTableCell() const { return row_.Table().SurroundingCell(); }

int32_t TableCellRec::GetNestedColumns() const { return nested_ ? nested_->GetNestedColumns() : 1; }

void TableCellRec::AddMCIDAndMoxPage(int32_t mcid, MoxObj page) {
  // Dropping `kNoMCID` here lets `HasValidMCIDs` test for an empty list alone.
  if (mcid != kNoMCID) content_.push_back({mcid, page});
}

int32_t TableCellRec::GetMCID(int32_t index) const {
  return HasIndex(content_, index) ? content_[static_cast<size_t>(index)].mcid : kNoMCID;
}

MoxObj TableCellRec::GetMoxPage(int32_t index) const {
  return HasIndex(content_, index) ? content_[static_cast<size_t>(index)].page : MoxObj{};
}

// Rows

TableRowRec* TableRowRec::GetNextRow() const { return table_[index_ + 1]; }

bool TableRowRec::IsPreviousRowCaption() const { return index_ > 0 && table_[index_ - 1]->IsCaption(); }

// Counts the cells that the row owns, not those that reach down into it. The sum is 64 bits wide
// because the spans come from the document and have not been cut yet.
int64_t TableRowRec::CountColumns() const {
  int64_t count = 0;
  for (const auto& cell : cells_) count += cell->ColumnSpan();
  return count;
}

bool TableRowRec::WidthsDeclared() const {
  // A caption does not stop the other rows from having their declared widths used.
  return IsCaption() || std::ranges::all_of(cells_, [](const auto& cell) { return cell->DeclaresWidth(); });
}

// Places the cells from left to right around those that reach down from rows above, so the rows
// have to be validated from the top. With three columns and column 0 taken from above, a first
// cell that asks for three columns starts at column 1 and gets two.
void TableRowRec::ValidateCells(int32_t columns, int32_t rows) {
  int32_t column = 0;
  for (const auto& cell : cells_) {
    while ((*this)[column] != nullptr) ++column;
    // A caption's single cell stretches over the whole table.
    const int32_t wanted = IsCaption() && cells_.size() == 1 ? columns : cell->ColumnSpan();
    int32_t columnSpan = 0;
    // Stops at the table's edge or at a position that is already taken, so no two cells overlap in
    // this row.
    while (columnSpan < wanted && column + columnSpan < columns && (*this)[column + columnSpan] == nullptr) {
      ++columnSpan;
    }
    const int32_t rowSpan = std::min(cell->RowSpan(), rows - index_);
    // Catches a cell that finds no free column as well as a span of zero or less from the
    // document.
    if (columnSpan < 1 || rowSpan < 1) RAISE_TableError(TableErrors::kInvalidCell);
    cell->SetGridPlace(column, columnSpan, rowSpan);
    // Entering the cell in the lower rows too makes their own cells step around it.
    for (int32_t row = index_; row < index_ + rowSpan; ++row) table_[row]->InsertCell(*cell);
  }
}

void TableRowRec::InsertCell(TableCellRec& cell) {
  // The row grows just as far as its last cell. Positions that are skipped stay null, so a row can
  // be shorter than the table.
  grid_.resize(static_cast<size_t>(std::max(Count(), cell.Column() + cell.ColumnSpan())));
  std::fill_n(grid_.begin() + cell.Column(), cell.ColumnSpan(), &cell);
}

TableCellRec* TableRowRec::operator[](int32_t column) const {
  return HasIndex(grid_, column) ? grid_[static_cast<size_t>(column)] : nullptr;
}

int32_t TableRowRec::GetNestedColumns() const {
  int64_t count = 0;
  for (int32_t column = 0; column < Count(); ++column) {
    const TableCellRec* cell = (*this)[column];
    // A cell counts its nested columns at its first position, and other positions count as one. A
    // cell over two columns with three nested ones makes 3 + 1 = 4.
    count += cell != nullptr && cell->Column() == column ? cell->GetNestedColumns() : 1;
  }
  return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

// Tables

TableRowRec& TableRec::AddRow(TableRowType type) {
  // Rows are held by pointer, so the references that cells keep to them survive the growth of the
  // vector.
  return *rows_.emplace_back(std::make_unique<TableRowRec>(*this, static_cast<int32_t>(rows_.size()), type));
}

void TableRec::SetCaptionSpaces(const LayoutStyleRec& caption) {
  captionSpaceBefore_ = caption.spaceBeforeSum;
  captionSpaceAfter_ = caption.spaceAfterSum;
}

// `positionsLeft` is shared with the nested tables, which took their part when they were parsed.
// The checks run before any grid is filled, so that the spans of a document cannot ask for
// unbounded memory.
void TableRec::ValidateTable(int32_t& positionsLeft) {
  if (rows_.empty()) RAISE_TableError(TableErrors::kNoRows);
  const auto rows = static_cast<int32_t>(rows_.size());
  int64_t columns = 0;
  for (const auto& row : rows_) columns = std::max(columns, row->CountColumns());
  // Dividing avoids a product that could overflow, and the check above rules out zero rows. With
  // 1000 positions left, 10 rows may have up to 100 columns.
  if (columns > positionsLeft / rows) RAISE_TableError(TableErrors::kInvalidColumnCount);
  columns_ = static_cast<int32_t>(columns);
  positionsLeft -= columns_ * rows;
  for (const auto& row : rows_) row->ValidateCells(columns_, rows);

  // Nested tables have built their own access tables by now, and their entries are copied into
  // this one.
  CreateMCIDAccessTable();
  if (cellsByMCID_.empty()) RAISE_TableError(TableErrors::kNoMCIDs);
}

void TableRec::CreateMCIDAccessTable() {
  for (const auto& row : rows_) {
    for (const auto& cell : row->Cells()) GatherCellsByMCID(*cell);
  }
}

/// Of two entries for one sequence the earlier holds, so the cells of a nested table come before the one around it.
void TableRec::GatherCellsByMCID(TableCellRec& cell) {
  if (const TableRec* nested = cell.NestedTable()) {
    cellsByMCID_.insert(nested->cellsByMCID_.begin(), nested->cellsByMCID_.end());
  }
  for (const auto& [mcid, page] : cell.Content()) {
    // Content without a page could not be found again, since the lookup compares pages.
    if (!MoxIsNull(page)) cellsByMCID_.emplace(mcid, CellOnPage{page, &cell});
  }
}

TableCellRec* TableRec::GetCellByMCIDAndPage(int32_t mcid, MoxObj page) const {
  const auto [first, last] = cellsByMCID_.equal_range(mcid);
  // The same number can occur on several pages, so the page decides between the entries.
  const auto found = std::find_if(first, last, [&](const auto& entry) { return MoxObjEqual(entry.second.page, page); });
  return found == last ? nullptr : found->second.cell;
}

void TableRec::SetContentOrder(int32_t mcid, MoxObj page) {
  TableCellRec* cell = GetCellByMCIDAndPage(mcid, page);
  if (cell == nullptr) return;
  // Calls have to follow the order of the content stream, because the last one for a cell marks
  // where that cell ends.
  cell->SetContentOrderForMCID(mcid);
  contentOrder_.emplace(mcid, contentOrder_.size());
}

TableRowRec* TableRec::operator[](int32_t index) const {
  return HasIndex(rows_, index) ? rows_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TableRec::GetNestedColumns() const {
  int32_t columns = 0;
  for (const auto& row : rows_) columns = std::max(columns, row->GetNestedColumns());
  return columns;
}

bool TableRec::DoAllRowsHaveTheSameNumberOfColumns() const {
  // Finds rows that end early, since a row's grid reaches no further than its last cell.
  return std::ranges::all_of(rows_, [&](const auto& row) { return row->Count() == columns_; });
}

bool TableRec::IsCellLastInRow(const TableCellRec& cell) { return cell.Row().GetLastCell() == &cell; }

bool TableRec::IsCellFirstNonEmptyInRow(const TableCellRec& cell) {
  for (int32_t column = 0; column < cell.Column(); ++column) {
    // The grid also holds cells that reach down from rows above, so their content counts as coming
    // earlier in this row.
    const TableCellRec* other = cell.Row()[column];
    if (other != nullptr && other->HasValidMCIDs()) return false;
  }
  return cell.HasValidMCIDs();
}
