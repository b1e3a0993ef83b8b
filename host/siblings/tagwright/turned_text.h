// Text that runs another way than the page's lines, read as a page of its own, turned so that it runs to the right.
#pragma once

#include <optional>
#include <vector>

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// The tables that no rules divide, as `FindTextTables` finds them: first among the text as the page has it, then
/// among the text that is left of each way that runs a quarter, a half or three quarters of a turn from the page's
/// right, as a table printed sideways does, on the page turned so that it runs to the right. Their boxes are in user
/// space; their text, as all fragments, in the space in which it runs. `headBefore` is the head of the table that the
/// page before ends in.
std::vector<FoundTable> FindTextTablesEachWay(const PageContent& content, const Rect& visible, Scope scope,
                                              std::vector<Fragment>& text, std::vector<bool>& taken,
                                              std::vector<Fragment>& tablesText,
                                              const std::optional<TableHead>& headBefore = std::nullopt);

}  // namespace host::tagwright
