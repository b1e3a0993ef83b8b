// Text that stands in rows and columns as a table's does, and is no table: code in columns of its own, and drawings
// made of characters.
#pragma once

#include <span>
#include <vector>

#include "host/siblings/tagwright/fragments.h"

namespace host::tagwright {

/// A row of text in columns, as the finder of tables cut it.
struct RowOfColumns {
  std::span<const std::vector<size_t>> columns;  ///< The fragments of each column, by their index in the text.
  bool header = false;                           ///< Its text heads the columns below.
};

/// Numbered code: numbers set small, and not in fixed pitch, that count the lines they stand on by one before code
/// in fixed pitch, with only names in fixed pitch before them, as the margin of a documented source holds them, and
/// running text on the rows between; code in fixed pitch with a column of its own of comments, of the values it
/// gives, or of the ends of its statements; code whose blocks open on one line and close on a later one; or the rules
/// of a grammar.
bool IsCodeInColumns(const PageContent& content, std::span<const Fragment> text, std::span<const RowOfColumns> rows);

/// A drawing made of characters: a plot whose every row draws a line in strokes, or a tree of directories, whose
/// names end in a slash over the names indented under them.
bool IsDrawnInCharacters(const PageContent& content, std::span<const Fragment> text,
                         std::span<const RowOfColumns> rows);

}  // namespace host::tagwright
