#include "host/siblings/tagwright/tables.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/siblings/tagwright/page_lines.h"
#include "host/siblings/tagwright/paragraphs.h"
#include "host/siblings/tagwright/reading_order.h"
#include "host/siblings/tagwright/ruled_tables.h"
#include "host/siblings/tagwright/turned_text.h"

namespace host::tagwright {
namespace {

/// Whether more of the table's text runs right to left than runs left to right: numbers run either way, and tell
/// nothing.
bool ReadsRightToLeft(const PageContent& content, const FoundTable& table) {
  ptrdiff_t balance = 0;
  for (const Fragment& fragment : table.text) {
    if (fragment.rightToLeft) {
      ++balance;
    } else if (std::ranges::any_of(TextOf(content, fragment), IsLetter)) {
      --balance;
    }
  }
  return balance > 0;
}

/// Sets the table's columns in the order in which its rows read from the right: its first cells are its rightmost.
void ReadFromTheRight(FoundTable& table) {
  std::vector<FoundCell> cells = std::move(table.cells);
  for (FoundCell& cell : cells) cell.column = table.columnCount - cell.column - cell.colSpan;
  std::ranges::stable_sort(cells, {}, [](const FoundCell& cell) { return std::pair(cell.row, cell.column); });
  const std::vector<Fragment> text = std::move(table.text);
  table.cells.clear();
  table.text.clear();
  for (const FoundCell& cell : cells)
    table.AddCell(cell, std::span(text).subspan(cell.firstFragment, cell.endFragment - cell.firstFragment));
}

}  // namespace

std::vector<std::span<const FoundCell>> FoundTable::Rows() const {
  std::vector<std::span<const FoundCell>> rows;
  rows.reserve(rowCount);
  auto first = cells.begin();
  for (int32_t row = 0; row < rowCount; ++row) {
    auto end = first;
    while (end != cells.end() && end->row == row) ++end;
    rows.emplace_back(first, end);
    first = end;
  }
  return rows;
}

void FoundTable::AddCell(FoundCell cell, std::span<const Fragment> cellText) {
  cell.firstFragment = static_cast<uint32_t>(text.size());
  text.insert(text.end(), cellText.begin(), cellText.end());
  cell.endFragment = static_cast<uint32_t>(text.size());
  cells.push_back(cell);
}

Tables FindTables(const PageContent& content, const Rect& visible, Scope scope, std::vector<Fragment>& text) {
  Tables tables{.drawings = std::vector<bool>(content.drawings.size())};
  tables.found = FindRuledTables(content, visible, scope, text, tables.drawings, tables.taken);
  std::vector<FoundTable> unruled = FindTextTablesEachWay(content, visible, scope, text, tables.drawings, tables.taken);
  std::ranges::move(unruled, std::back_inserter(tables.found));
  for (FoundTable& table : tables.found) {
    if (ReadsRightToLeft(content, table)) ReadFromTheRight(table);
  }
  return tables;
}

void LayOutTable(PageContent& content, const FoundTable& table, Layout& layout) {
  std::vector<Group>& groups = layout.groups;
  const auto tableGroup = static_cast<int32_t>(groups.size());
  groups.push_back({.type = "Table", .box = table.box});
  const std::vector<std::span<const FoundCell>> rows = table.Rows();
  for (size_t row = 0; row < rows.size(); ++row) {
    const auto rowGroup = static_cast<int32_t>(groups.size());
    groups.push_back({.type = "TR", .parent = tableGroup});
    const bool header = static_cast<int32_t>(row) < table.headerRows;
    for (const FoundCell& cell : rows[row]) {
      const auto cellGroup = static_cast<int32_t>(groups.size());
      groups.push_back({.type = header ? "TH" : "TD",
                        .parent = rowGroup,
                        .box = cell.box,
                        .rowSpan = cell.rowSpan,
                        .colSpan = cell.colSpan,
                        .scope = header ? "Column" : nullptr,
                        .borderThickness = table.ruleThickness});
      if (cell.IsEmpty()) continue;
      const size_t first = layout.blocks.size();
      const std::span<const Fragment> text = table.TextOf(cell);
      AppendBlocks(content, OrderForReading({text.begin(), text.end()}), layout);
      for (auto block = layout.blocks.begin() + static_cast<ptrdiff_t>(first); block != layout.blocks.end(); ++block)
        block->group = cellGroup;
    }
  }
}

}  // namespace host::tagwright
