#include "host/siblings/tagwright/tables.h"

#include <iterator>
#include <utility>

#include "host/siblings/tagwright/paragraphs.h"
#include "host/siblings/tagwright/reading_order.h"
#include "host/siblings/tagwright/ruled_tables.h"
#include "host/siblings/tagwright/text_tables.h"

namespace host::tagwright {
namespace {

bool IsPlaceholder(const Block& block) {
  return block.isFigure && block.group != kNoGroup && block.glyphs.empty() && block.drawings.empty();
}

/// Appends the table's groups, in the order of its rows and of their cells, and the blocks of each cell's text.
void AppendTable(PageContent& content, const FoundTable& table, std::vector<Block>& blocks,
                 std::vector<Group>& groups) {
  const auto tableGroup = static_cast<int32_t>(groups.size());
  groups.push_back({.type = "Table", .box = table.box});
  auto cell = table.cells.begin();
  for (int32_t row = 0; row < table.rowCount; ++row) {
    const auto rowGroup = static_cast<int32_t>(groups.size());
    groups.push_back({.type = "TR", .parent = tableGroup});
    for (; cell != table.cells.end() && cell->row == row; ++cell) {
      const bool header = row < table.headerRows;
      const auto cellGroup = static_cast<int32_t>(groups.size());
      groups.push_back({.type = header ? "TH" : "TD",
                        .parent = rowGroup,
                        .box = cell->box,
                        .rowSpan = cell->rowSpan,
                        .colSpan = cell->colSpan,
                        .scope = header ? "Column" : nullptr,
                        .borderThickness = table.ruleThickness});
      if (cell->text.empty()) continue;
      const size_t first = blocks.size();
      AppendBlocks(content, OrderForReading(cell->text), blocks);
      for (auto block = blocks.begin() + static_cast<ptrdiff_t>(first); block != blocks.end(); ++block)
        block->group = cellGroup;
    }
  }
}

}  // namespace

bool IsHeadedInBold(const FoundTable& table) {
  bool firstBold = true;
  bool restBold = true;
  bool firstHasText = false;
  for (const FoundCell& cell : table.cells) {
    for (const Fragment& fragment : cell.text) {
      if (cell.row == 0) {
        firstBold = firstBold && fragment.bold;
        firstHasText = true;
      } else {
        restBold = restBold && fragment.bold;
      }
    }
  }
  return table.rowCount > 1 && firstHasText && firstBold && !restBold;
}

Tables FindTables(const PageContent& content, const Rect& visible, Scope scope, std::vector<Fragment>& text) {
  Tables tables{.drawings = std::vector<bool>(content.drawings.size())};
  tables.found = FindRuledTables(content, visible, scope, text, tables.drawings, tables.text);
  std::vector<FoundTable> unruled = FindTextTables(content, visible, scope, text, tables.drawings, tables.text);
  std::ranges::move(unruled, std::back_inserter(tables.found));
  for (size_t index = 0; index < tables.found.size(); ++index) {
    tables.placeholders.push_back(
        {.isFigure = true, .box = tables.found[index].box, .group = static_cast<int32_t>(index)});
  }
  return tables;
}

void LayOutTables(PageContent& content, const Tables& tables, Layout& layout) {
  if (tables.found.empty()) return;
  std::vector<Block> blocks;
  for (Block& block : layout.blocks) {
    if (IsPlaceholder(block)) {
      AppendTable(content, tables.found[block.group], blocks, layout.groups);
    } else {
      blocks.push_back(std::move(block));
    }
  }
  layout.blocks = std::move(blocks);
}

}  // namespace host::tagwright
