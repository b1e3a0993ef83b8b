// The tables of a page: what a finder makes of each, and how each is laid out as a table with its rows and cells.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/siblings/tagwright/fragments.h"

namespace host::tagwright {

/// A cell as found: the places of the grid that it covers, and the fragments of its table's text that stand in it.
struct FoundCell {
  int32_t row = 0;  ///< Of its first row and column; columns count as the rows read.
  int32_t column = 0;
  int32_t rowSpan = 1;
  int32_t colSpan = 1;
  Rect box;  ///< In user space.
  /// Its text: the table's fragments from the first to before the end, in the order in which they were found. An empty
  /// cell holds none.
  uint32_t firstFragment = 0;
  uint32_t endFragment = 0;
  bool leadsOn = false;  ///< Its text ends in leaders, which no cell holds, that lead to the next cell's.

  bool IsEmpty() const { return firstFragment == endFragment; }
};

/// A set of cells that line up in rows and columns; each place of its grid is covered by one cell. It owns its text:
/// each fragment stands in one cell, and the text of a cell follows that of the cell before it.
struct FoundTable {
  Rect box;  ///< In user space.
  int32_t rowCount = 0;
  int32_t columnCount = 0;
  int32_t headerRows = 0;    ///< The rows at its top whose cells head the columns.
  double ruleThickness = 0;  ///< Of the rules around its cells, in points; 0 where no rules draw them.
  /// By their first row, then as the row reads: from the left, or from the right where the text runs right to left.
  std::vector<FoundCell> cells;
  std::vector<Fragment> text;      ///< That of its cells, cell by cell.
  std::vector<uint32_t> drawings;  ///< Its rules and the boxes of its cells, which no figure takes.

  std::span<const Fragment> TextOf(const FoundCell& cell) const {
    return std::span(text).subspan(cell.firstFragment, cell.endFragment - cell.firstFragment);
  }

  /// Of each row from the top, the cells that begin in it; a row whose places the cells above span has none.
  std::vector<std::span<const FoundCell>> Rows() const;

  /// Adds a cell after the last, with its text.
  void AddCell(FoundCell cell, std::span<const Fragment> cellText);
};

/// The tables of a page, and what they took of its text and drawings.
struct Tables {
  std::vector<FoundTable> found;
  std::vector<bool> drawings;  ///< By drawing: those that draw a table, which are no figures.
  /// The page's fragments that the tables took, as the page had them: a ruled table cuts those that cross its rules.
  std::vector<Fragment> taken;
  /// The head of the table that the page ends in, the lowest of them, where it has one.
  std::optional<TableHead> tail;
};

/// The tables among the text and the drawings within `visible`: ruled ones, from the rules that cross to make their
/// cells, and others from the columns of text that stay apart down their rows. Their text moves out of `text` into
/// theirs. `headBefore` is the head of the table that the page before ends in, which its part on this page repeats.
Tables FindTables(const PageContent& content, const Rect& visible, Scope scope, std::vector<Fragment>& text,
                  const std::optional<TableHead>& headBefore = std::nullopt);

/// Appends the table's groups, in the order of its rows and of their cells, and the blocks of each cell's text, which
/// the group of its cell holds.
void LayOutTable(PageContent& content, const FoundTable& table, Layout& layout);

}  // namespace host::tagwright
