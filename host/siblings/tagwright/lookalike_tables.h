// Text that stands in rows and columns as a table's does, and is no table: code in columns of its own, and drawings
// made of characters.
#pragma once

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// Numbered code: numbers set small, and not in fixed pitch, that count the lines they stand on by one before code
/// in fixed pitch, with only names in fixed pitch before them, as the margin of a documented source holds them, and
/// running text on the rows between; code in fixed pitch with a column of its own of comments, of the values it
/// gives, or of the ends of its statements; code whose blocks open on one line and close on a later one; or the rules
/// of a grammar.
bool IsCodeInColumns(const PageContent& content, const FoundTable& table);

/// A drawing made of characters: a plot whose every row draws a line in strokes, or a tree of directories, whose
/// names end in a slash over the names indented under them.
bool IsDrawnInCharacters(const PageContent& content, const FoundTable& table);

}  // namespace host::tagwright
