// Finding the tables of a page, and laying each out as a table with its rows and cells.
#pragma once

#include <cstdint>
#include <vector>

#include "host/siblings/tagwright/fragments.h"

namespace host::tagwright {

/// A cell as found, with the text that stands in it. An empty cell holds none.
struct FoundCell {
  int32_t row = 0;  ///< Of its first row and column.
  int32_t column = 0;
  int32_t rowSpan = 1;
  int32_t colSpan = 1;
  Rect box;  ///< In user space.
  std::vector<Fragment> text;
};

/// A set of cells that line up in rows and columns; each place of its grid is covered by one cell.
struct FoundTable {
  Rect box;  ///< In user space.
  int32_t rowCount = 0;
  int32_t columnCount = 0;
  int32_t headerRows = 0;          ///< The rows at its top whose cells head the columns.
  double ruleThickness = 0;        ///< Of the rules around its cells, in points; 0 where no rules draw them.
  std::vector<FoundCell> cells;    ///< By their first row, then from the left.
  std::vector<uint32_t> drawings;  ///< Its rules and the boxes of its cells, which no figure takes.
};

/// Whether all the text of the first row is bold and that of the rows below is not, as a header row's is.
bool IsHeadedInBold(const FoundTable& table);

/// The tables of a page, and where each stands in its reading order.
struct Tables {
  std::vector<FoundTable> found;
  /// For each table, a figure that holds nothing and whose group is the table's number: it stands where the table is
  /// to stand in the reading order of the page.
  std::vector<Block> placeholders;
  std::vector<bool> drawings;  ///< By drawing: those that draw a table, which are no figures.
  std::vector<Fragment> text;  ///< What the tables took of the page's text, as it was found.
};

/// The tables among the text and the drawings within `visible`: ruled ones, from the rules that cross to make their
/// cells, and others from the columns of text that stay apart down their rows. Their text moves out of `text` into
/// theirs.
Tables FindTables(const PageContent& content, const Rect& visible, Scope scope, std::vector<Fragment>& text);

/// Replaces each placeholder among the blocks by its table, with its rows and cells, and the blocks of their text.
void LayOutTables(PageContent& content, const Tables& tables, Layout& layout);

}  // namespace host::tagwright
