#include "host/siblings/tagwright/tables.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/page_lines.h"
#include "host/siblings/tagwright/paragraphs.h"
#include "host/siblings/tagwright/reading_order.h"
#include "host/siblings/tagwright/ruled_tables.h"
#include "host/siblings/tagwright/table_heads.h"
#include "host/siblings/tagwright/turned_text.h"

namespace host::tagwright {
namespace {

/// Gives the table `cells`, whose places have moved, by their rows and then their columns, each with the text that it
/// held.
void PutInReadingOrder(FoundTable& table, std::vector<FoundCell> cells) {
  std::ranges::stable_sort(cells, {}, [](const FoundCell& cell) { return std::pair(cell.row, cell.column); });
  const std::vector<Fragment> text = std::move(table.text);
  table.cells.clear();
  table.text.clear();
  for (const FoundCell& cell : cells)
    table.AddCell(cell, std::span(text).subspan(cell.firstFragment, cell.endFragment - cell.firstFragment));
}

/// Whether more of the text runs right to left than runs left to right; nothing where none of it tells, as numbers,
/// which run either way, do not.
std::optional<bool> ReadsRightToLeft(const PageContent& content, std::span<const Fragment> text) {
  ptrdiff_t balance = 0;
  bool told = false;
  for (const Fragment& fragment : text) {
    if (fragment.rightToLeft) {
      ++balance;
    } else if (std::ranges::any_of(TextOf(content, fragment), IsLetter)) {
      --balance;
    } else {
      continue;
    }
    told = true;
  }
  return told ? std::optional(balance > 0) : std::nullopt;
}

/// Sets the table's columns in the order in which its rows read from the right: its first cells are its rightmost.
void ReadFromTheRight(FoundTable& table) {
  std::vector<FoundCell> cells = std::move(table.cells);
  for (FoundCell& cell : cells) cell.column = table.columnCount - cell.column - cell.colSpan;
  PutInReadingOrder(table, std::move(cells));
}

/// That in which most of the text runs, as the grids of ruled tables are read.
Point MainWayOf(const PageContent& content, const std::vector<Fragment>& text) {
  std::vector<std::pair<Point, size_t>> ways;
  for (const Fragment& fragment : text) {
    const Point way = content.RunOf(content.glyphs[fragment.firstGlyph]).direction;
    auto found = std::ranges::find_if(ways, [&](const auto& known) { return SameDirection(known.first, way); });
    if (found == ways.end()) found = ways.insert(ways.end(), {way, 0});
    found->second += fragment.endGlyph - fragment.firstGlyph;
  }
  const auto most = std::ranges::max_element(ways, {}, &std::pair<Point, size_t>::second);
  return most == ways.end() ? Point{1, 0} : most->first;
}

/// The way in which all of the table's text runs, if it runs one way.
std::optional<Point> WayOfText(const PageContent& content, const FoundTable& table) {
  std::optional<Point> way;
  for (const Fragment& fragment : table.text) {
    const Point own = content.RunOf(content.glyphs[fragment.firstGlyph]).direction;
    if (way && !SameDirection(*way, own)) return std::nullopt;
    way = own;
  }
  return way;
}

/// The position, from the first, of the line among `lines` that stands nearest to `value`.
int32_t LineAt(const std::vector<double>& lines, double value) {
  return static_cast<int32_t>(std::ranges::min_element(lines, {}, [&](double line) { return std::abs(line - value); }) -
                              lines.begin());
}

/// Counts the rows and columns of a grid as the table's text reads them, where it runs `way`, as the text of a ruled
/// table turned on a page of upright text does: the page's columns of it are its rows.
void ReadAsItsTextRuns(const PageContent& content, FoundTable& table, Point way) {
  constexpr double kSameLine = 1;  // In points.
  const Matrix toText = ToTextSpace(way);
  std::vector<double> across;  ///< The grid's lines across the text, from the top.
  std::vector<double> down;    ///< Those down it, from the left.
  for (const FoundCell& cell : table.cells) {
    const Rect box = toText.Apply(cell.box);
    across.insert(across.end(), {box.y0, box.y1});
    down.insert(down.end(), {box.x0, box.x1});
  }
  for (std::vector<double>* lines : {&across, &down}) {
    std::ranges::sort(*lines);
    lines->erase(std::ranges::unique(*lines, [&](double a, double b) { return b - a <= kSameLine; }).begin(),
                 lines->end());
  }
  std::ranges::reverse(across);
  std::vector<FoundCell> cells = std::move(table.cells);
  for (FoundCell& cell : cells) {
    const Rect box = toText.Apply(cell.box);
    cell.row = LineAt(across, box.y1);
    cell.rowSpan = std::max(LineAt(across, box.y0) - cell.row, 1);
    cell.column = LineAt(down, box.x0);
    cell.colSpan = std::max(LineAt(down, box.x1) - cell.column, 1);
  }
  table.rowCount = std::max(static_cast<int32_t>(across.size()) - 1, 1);
  table.columnCount = std::max(static_cast<int32_t>(down.size()) - 1, 1);
  PutInReadingOrder(table, std::move(cells));
  table.headerRows = IsHeadedInBold(content, table) ? 1 : 0;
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

Tables FindTables(const PageContent& content, const Rect& visible, Scope scope, std::vector<Fragment>& text,
                  const std::optional<TableHead>& headBefore) {
  Tables tables{.drawings = std::vector<bool>(content.drawings.size())};
  const Point mainWay = MainWayOf(content, text);
  // A table of numbers alone reads as the page does.
  const bool pageReadsRightToLeft = ReadsRightToLeft(content, text).value_or(false);
  tables.found = FindRuledTables(content, visible, scope, text, tables.drawings, tables.taken);
  for (FoundTable& table : tables.found) {
    const std::optional<Point> way = WayOfText(content, table);
    if (way && !SameDirection(*way, mainWay)) ReadAsItsTextRuns(content, table, *way);
  }
  std::vector<FoundTable> unruled =
      FindTextTablesEachWay(content, visible, scope, text, tables.drawings, tables.taken, headBefore);
  std::ranges::move(unruled, std::back_inserter(tables.found));
  for (FoundTable& table : tables.found) {
    if (ReadsRightToLeft(content, table.text).value_or(pageReadsRightToLeft)) ReadFromTheRight(table);
  }
  const auto lowest = std::ranges::min_element(tables.found, {}, [](const FoundTable& table) { return table.box.y0; });
  if (lowest != tables.found.end()) tables.tail = HeadOf(content, *lowest);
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
