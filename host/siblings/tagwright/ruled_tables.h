// Finding the tables whose cells rules draw.
#pragma once

#include <vector>

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// The tables of level and upright rules that cross to make at least two rows and two columns of cells, with text in
/// cells of two rows and two columns at least. A rule is a line, a thin box or an edge of a box, as a cell's frame or
/// its shading has; where a rule between two cells is missing, one cell spans both. Their text moves out of `text`,
/// and a fragment that runs over the rule between two cells is cut there. `tablesText` gets the fragments that they
/// took, and `taken` tells, by drawing, those of the tables.
std::vector<FoundTable> FindRuledTables(const PageContent& content, const Rect& visible, Scope scope,
                                        std::vector<Fragment>& text, std::vector<bool>& taken,
                                        std::vector<Fragment>& tablesText);

}  // namespace host::tagwright
