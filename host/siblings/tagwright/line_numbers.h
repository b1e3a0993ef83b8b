// Telling the numbers that a page sets in its margin beside the lines of its text from the numbers that the text holds.
#pragma once

#include <vector>

#include "host/siblings/tagwright/page_lines.h"

namespace host::tagwright {

/// The fragments of `lines` that are line numbers: a number alone before each of a column of lines, or some of them, in
/// the margin beside all other text, that counts down the page. A number after a line, as in a table of contents, is
/// the text's own. `inMargin` tells the lines that are running heads, feet or folios.
std::vector<size_t> FindLineNumbers(const PageContent& content, const std::vector<Fragment>& fragments,
                                    const PageLines& lines, const std::vector<bool>& inMargin);

}  // namespace host::tagwright
