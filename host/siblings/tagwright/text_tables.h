// Finding the tables that no rules divide, from the columns of their text.
#pragma once

#include <optional>
#include <vector>

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// The tables whose text stands in columns that stay apart, with the gaps between them clear of text, down at least
/// three rows that follow each other as closely as lines do. Lines at the top that cross a gap between the columns
/// below are header rows, whose cells span the columns that their text covers. Running text set in columns, a list
/// whose labels stand in a column, a form's labels and the labels of a chart are no tables. Their text moves out of
/// `text`; `tablesText` gets the fragments that they took, and `taken` tells, by drawing, the rules of the tables, such
/// as those above and below a header. Where `text` was turned so that it runs to the right, as a table printed sideways
/// is read, `across` is the text that runs a quarter turn from it, up or down across its lines, which may head the
/// columns of a table as a sheet turns narrow columns' heads; what of it no table takes comes back in `text` too. A
/// table whose first rows repeat `headBefore`, the head of the table that the page before ends in, is that table's part
/// on this page, headed as it is.
std::vector<FoundTable> FindTextTables(const PageContent& content, const Rect& visible, Scope scope,
                                       std::vector<Fragment>& text, std::vector<bool>& taken,
                                       std::vector<Fragment>& tablesText, const std::vector<Fragment>* across = nullptr,
                                       const std::optional<TableHead>& headBefore = std::nullopt);

}  // namespace host::tagwright
