// Columns of text set as a table's that hold no values: the lines of code set in columns, and the strokes of drawings
// made of characters.
#pragma once

#include <vector>

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// Of each column of the table, whether its cells are lines of a program, which hold no values: numbers set small,
/// and not in fixed pitch, that count the lines they stand on by one before code in fixed pitch, with only names in
/// fixed pitch before them, as the margin of a documented source holds them, and running text on the rows between,
/// with the code after them; in code in fixed pitch, a column of comments, of the values it gives, of the ends of its
/// statements, or of the signs of its syntax that end every line alike; code whose blocks open on one line and close
/// on a later one; or the signs of a grammar's rules.
std::vector<bool> ColumnsOfCode(const PageContent& content, const FoundTable& table);

/// Of each column of the table, whether its cells are strokes of a drawing made of characters: a plot whose every row
/// draws a line in strokes, or a tree of directories, whose names end in a slash over the names indented under them.
std::vector<bool> ColumnsDrawnInCharacters(const PageContent& content, const FoundTable& table);

}  // namespace host::tagwright
